; label: layers
; MoveAnim at DEFAULTSPEED (-4) keeps each frame for its own delay (100, 30 and 500 ms, the fourth
; none) on the fake clock: the async move, drawn directly, steps once a call, and each line shows
; the frame drawn (by its colour under the anim's path) after a step, named by the milliseconds
; waited since the move began (Wait's unit 1 is MILLISECONDS). With layers on MoveAnim drives the
; top-most layer that shows the anim (the lower layer of the same anim, the brush layers and
; another anim's layer stay where they are) and inserts the anim as a new top layer only where no
; layer shows it. GetAttribute: DISPLAY (21) 6 layers; LAYER (22) 7 x, 8 y, 9 type.
call ExitOnError(false)
function shown()
c = ReadPixel(15, 8)
if c == $FF0000 then
return 1
end
if c == $00FF00 then
return 2
end
if c == $0000FF then
return 3
end
if c == $FFFF00 then
return 4
end
return c
end
call LoadAnim(1, "strip.png", {width = 16, height = 16, frames = 4})
call LoadAnim(2, "strip.png", {width = 16, height = 16, frames = 4})
call LoadAnim(3, "strip.png", {width = 16, height = 16, frames = 4})
call SetAnimFrameDelay(1, 1, 100)
call SetAnimFrameDelay(1, 2, 30)
call SetAnimFrameDelay(1, 3, 500)
h = MoveAnim(1, 0, 0, 300, 0, {speed = 1, animspeed = -4, async = true})
call AsyncDrawFrame(h)
print "0", shown()
call Wait(90, 1)
call AsyncDrawFrame(h)
print "90", shown()
call Wait(20, 1)
call AsyncDrawFrame(h)
print "110", shown()
call AsyncDrawFrame(h)
print "110", shown()
call Wait(25, 1)
call AsyncDrawFrame(h)
print "135", shown()
call Wait(10, 1)
call AsyncDrawFrame(h)
print "145", shown()
call AsyncDrawFrame(h)
print "145", shown()
call Wait(400, 1)
call AsyncDrawFrame(h)
print "545", shown()
call Wait(150, 1)
call AsyncDrawFrame(h)
print "695", shown()
call AsyncDrawFrame(h)
print "695", shown()
call AsyncDrawFrame(h)
print "695", shown()
call CancelAsyncDraw(h)
call CreateBrush(4, 8, 8, $FF00FF)
call EnableLayers()
call DisplayAnimFrame(1, 10, 40, 1)
call DisplayBrush(4, 200, 40)
call DisplayAnimFrame(2, 10, 70, 1)
call DisplayAnimFrame(1, 10, 100, 1)
call DisplayBrush(4, 200, 100)
print "before", GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8)
call MoveAnim(1, 10, 100, 100, 100, 10, -2)
print "after", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 3, 7), GetAttribute(22, 3, 8), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8), GetAttribute(22, 5, 7)
call MoveAnim(3, 10, 140, 100, 140)
print "inserted", GetAttribute(21, 0, 6), GetAttribute(22, 6, 7), GetAttribute(22, 6, 8), GetAttribute(22, 6, 9)

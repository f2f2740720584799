; label: layers
; MoveAnim at DEFAULTSPEED (-4) keeps each frame for its own delay (100, 30 and 500 ms, the fourth
; none) on the fake clock: the async move, drawn directly, steps once a call, and each line shows
; the frame drawn (by its colour under the anim's path) after a step, named by the milliseconds
; waited since the move began (Wait's unit 1 is MILLISECONDS). With layers on MoveAnim drives the
; top-most layer that shows the anim (the lower layer of the same anim, the brush layers and
; another anim's layer stay where they are) and inserts the anim as a new top layer only where no
; layer shows it. GetAttribute: DISPLAY (21) 6 layers; LAYER (22) 7 x, 8 y, 9 type.
; call ExitOnError(false)
; function shown()
; c = ReadPixel(15, 8)
; if c == $FF0000 then
; return 1
; end
; if c == $00FF00 then
; return 2
; end
; if c == $0000FF then
; return 3
; end
; if c == $FFFF00 then
; return 4
; end
; return c
; end
; call LoadAnim(1, "strip.png", {width = 16, height = 16, frames = 4})
; call LoadAnim(2, "strip.png", {width = 16, height = 16, frames = 4})
; call LoadAnim(3, "strip.png", {width = 16, height = 16, frames = 4})
; call SetAnimFrameDelay(1, 1, 100)
; call SetAnimFrameDelay(1, 2, 30)
; call SetAnimFrameDelay(1, 3, 500)
; h = MoveAnim(1, 0, 0, 300, 0, {speed = 1, animspeed = -4, async = true})
; call AsyncDrawFrame(h)
; print "0", shown()
; call Wait(90, 1)
; call AsyncDrawFrame(h)
; print "90", shown()
; call Wait(20, 1)
; call AsyncDrawFrame(h)
; print "110", shown()
; call AsyncDrawFrame(h)
; print "110", shown()
; call Wait(25, 1)
; call AsyncDrawFrame(h)
; print "135", shown()
; call Wait(10, 1)
; call AsyncDrawFrame(h)
; print "145", shown()
; call AsyncDrawFrame(h)
; print "145", shown()
; call Wait(400, 1)
; call AsyncDrawFrame(h)
; print "545", shown()
; call Wait(150, 1)
; call AsyncDrawFrame(h)
; print "695", shown()
; call AsyncDrawFrame(h)
; print "695", shown()
; call AsyncDrawFrame(h)
; print "695", shown()
; call CancelAsyncDraw(h)
; call CreateBrush(4, 8, 8, $FF00FF)
; call EnableLayers()
; call DisplayAnimFrame(1, 10, 40, 1)
; call DisplayBrush(4, 200, 40)
; call DisplayAnimFrame(2, 10, 70, 1)
; call DisplayAnimFrame(1, 10, 100, 1)
; call DisplayBrush(4, 200, 100)
; print "before", GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8)
; call MoveAnim(1, 10, 100, 100, 100, 10, -2)
; print "after", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 3, 7), GetAttribute(22, 3, 8), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8), GetAttribute(22, 5, 7)
; call MoveAnim(3, 10, 140, 100, 140)
; print "inserted", GetAttribute(21, 0, 6), GetAttribute(22, 6, 7), GetAttribute(22, 6, 8), GetAttribute(22, 6, 9)
.source "@moveobject_anim.q"
  .maxstack 15
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 2
  CLOSURE r0 f0
  SETGLOBAL r0 "shown"
.lineno 18
  GETGLOBAL r0 "loadanim"
  LOADK r1 #1
  LOADK r2 "strip.png"
  NEWTABLE r3 0 4
  LOADK r4 #16
  SETTABLE r3 "width" r4
  LOADK r4 #16
  SETTABLE r3 "height" r4
  LOADK r4 #4
  SETTABLE r3 "frames" r4
  CALL r0 4 2
.lineno 19
  GETGLOBAL r0 "loadanim"
  LOADK r1 #2
  LOADK r2 "strip.png"
  NEWTABLE r3 0 4
  LOADK r4 #16
  SETTABLE r3 "width" r4
  LOADK r4 #16
  SETTABLE r3 "height" r4
  LOADK r4 #4
  SETTABLE r3 "frames" r4
  CALL r0 4 2
.lineno 20
  GETGLOBAL r0 "loadanim"
  LOADK r1 #3
  LOADK r2 "strip.png"
  NEWTABLE r3 0 4
  LOADK r4 #16
  SETTABLE r3 "width" r4
  LOADK r4 #16
  SETTABLE r3 "height" r4
  LOADK r4 #4
  SETTABLE r3 "frames" r4
  CALL r0 4 2
.lineno 21
  GETGLOBAL r0 "setanimframedelay"
  LOADK r1 #1
  LOADK r2 #1
  LOADK r3 #100
  CALL r0 4 2
.lineno 22
  GETGLOBAL r0 "setanimframedelay"
  LOADK r1 #1
  LOADK r2 #2
  LOADK r3 #30
  CALL r0 4 2
.lineno 23
  GETGLOBAL r0 "setanimframedelay"
  LOADK r1 #1
  LOADK r2 #3
  LOADK r3 #500
  CALL r0 4 2
.lineno 24
  GETGLOBAL r0 "moveanim"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #300
  LOADK r5 #0
  NEWTABLE r6 0 4
  LOADK r7 #1
  SETTABLE r6 "speed" r7
  LOADK r7 #-4
  SETTABLE r6 "animspeed" r7
  LOADBOOL r7 1 0
  SETTABLE r6 "async" r7
  CALL r0 7 2
  SETGLOBAL r0 "h"
.lineno 25
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "0"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "wait"
  LOADK r1 #90
  LOADK r2 #1
  CALL r0 3 2
.lineno 28
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 29
  GETGLOBAL r0 "debugprint"
  LOADK r1 "90"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 30
  GETGLOBAL r0 "wait"
  LOADK r1 #20
  LOADK r2 #1
  CALL r0 3 2
.lineno 31
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 32
  GETGLOBAL r0 "debugprint"
  LOADK r1 "110"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 33
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 34
  GETGLOBAL r0 "debugprint"
  LOADK r1 "110"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 35
  GETGLOBAL r0 "wait"
  LOADK r1 #25
  LOADK r2 #1
  CALL r0 3 2
.lineno 36
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 37
  GETGLOBAL r0 "debugprint"
  LOADK r1 "135"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 38
  GETGLOBAL r0 "wait"
  LOADK r1 #10
  LOADK r2 #1
  CALL r0 3 2
.lineno 39
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 40
  GETGLOBAL r0 "debugprint"
  LOADK r1 "145"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 41
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 42
  GETGLOBAL r0 "debugprint"
  LOADK r1 "145"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 43
  GETGLOBAL r0 "wait"
  LOADK r1 #400
  LOADK r2 #1
  CALL r0 3 2
.lineno 44
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 45
  GETGLOBAL r0 "debugprint"
  LOADK r1 "545"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 46
  GETGLOBAL r0 "wait"
  LOADK r1 #150
  LOADK r2 #1
  CALL r0 3 2
.lineno 47
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 48
  GETGLOBAL r0 "debugprint"
  LOADK r1 "695"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 49
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 50
  GETGLOBAL r0 "debugprint"
  LOADK r1 "695"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 51
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 52
  GETGLOBAL r0 "debugprint"
  LOADK r1 "695"
  GETGLOBAL r2 "shown"
  CALL r2 1 0
  CALL r0 0 2
.lineno 53
  GETGLOBAL r0 "cancelasyncdraw"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 54
  GETGLOBAL r0 "createbrush"
  LOADK r1 #4
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16711935
  CALL r0 5 2
.lineno 55
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 56
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #40
  LOADK r4 #1
  CALL r0 5 2
.lineno 57
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #4
  LOADK r2 #200
  LOADK r3 #40
  CALL r0 4 2
.lineno 58
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #2
  LOADK r2 #10
  LOADK r3 #70
  LOADK r4 #1
  CALL r0 5 2
.lineno 59
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #100
  LOADK r4 #1
  CALL r0 5 2
.lineno 60
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #4
  LOADK r2 #200
  LOADK r3 #100
  CALL r0 4 2
.lineno 61
  GETGLOBAL r0 "debugprint"
  LOADK r1 "before"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #0
  LOADK r5 #6
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #7
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #1
  LOADK r7 #8
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #4
  LOADK r8 #7
  CALL r5 4 2
  GETGLOBAL r6 "getattribute"
  LOADK r7 #22
  LOADK r8 #4
  LOADK r9 #8
  CALL r6 4 0
  CALL r0 0 2
.lineno 62
  GETGLOBAL r0 "moveanim"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #100
  LOADK r4 #100
  LOADK r5 #100
  LOADK r6 #10
  LOADK r7 #-2
  CALL r0 8 2
.lineno 63
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #21
  LOADK r5 #0
  LOADK r6 #6
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #1
  LOADK r7 #7
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #1
  LOADK r8 #8
  CALL r5 4 2
  GETGLOBAL r6 "getattribute"
  LOADK r7 #22
  LOADK r8 #3
  LOADK r9 #7
  CALL r6 4 2
  GETGLOBAL r7 "getattribute"
  LOADK r8 #22
  LOADK r9 #3
  LOADK r10 #8
  CALL r7 4 2
  GETGLOBAL r8 "getattribute"
  LOADK r9 #22
  LOADK r10 #4
  LOADK r11 #7
  CALL r8 4 2
  GETGLOBAL r9 "getattribute"
  LOADK r10 #22
  LOADK r11 #4
  LOADK r12 #8
  CALL r9 4 2
  GETGLOBAL r10 "getattribute"
  LOADK r11 #22
  LOADK r12 #5
  LOADK r13 #7
  CALL r10 4 0
  CALL r0 0 2
.lineno 64
  GETGLOBAL r0 "moveanim"
  LOADK r1 #3
  LOADK r2 #10
  LOADK r3 #140
  LOADK r4 #100
  LOADK r5 #140
  CALL r0 6 2
.lineno 65
  GETGLOBAL r0 "debugprint"
  LOADK r1 "inserted"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #0
  LOADK r5 #6
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #6
  LOADK r6 #7
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #6
  LOADK r7 #8
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #6
  LOADK r8 #9
  CALL r5 4 0
  CALL r0 0 2
  RETURN r0 1
.function
  .params 0
  .maxstack 8
.lineno 3
  GETGLOBAL r0 "readpixel"
  LOADK r1 #15
  LOADK r2 #8
  CALL r0 3 2
  SETGLOBAL r0 "c"
.lineno 4
  GETGLOBAL r0 "c"
  LOADK r1 #16711680
  EQ 0 r0 r1
  JMP @L2
.lineno 5
  LOADK r0 #1
  RETURN r0 2
.lineno 6
L2:
.lineno 7
  GETGLOBAL r0 "c"
  LOADK r1 #65280
  EQ 0 r0 r1
  JMP @L4
.lineno 8
  LOADK r0 #2
  RETURN r0 2
.lineno 9
L4:
.lineno 10
  GETGLOBAL r0 "c"
  LOADK r1 #255
  EQ 0 r0 r1
  JMP @L6
.lineno 11
  LOADK r0 #3
  RETURN r0 2
.lineno 12
L6:
.lineno 13
  GETGLOBAL r0 "c"
  LOADK r1 #16776960
  EQ 0 r0 r1
  JMP @L8
.lineno 14
  LOADK r0 #4
  RETURN r0 2
.lineno 15
L8:
.lineno 16
  GETGLOBAL r0 "c"
  RETURN r0 2
.lineno 17
  RETURN r0 1
.end

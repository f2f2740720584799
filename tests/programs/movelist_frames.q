; label: layers
; Frames of NEXTFRAME (29, by anim) and NEXTFRAME2 (34, by layer) move-list entries on a layer that
; already shows the anim count as NextFrame's do: 1..count, 0 the next (after the last the first),
; -1 the last, anything else ERR_ANIMFRAME (1094); the layer then shows that frame. The anim has
; three frames, red, green and blue. Each row: kind, frame, error, ATTRCURFRAME (12); the display
; is saved after each (step_N.png, judged by the check). The last step makes a new layer, whose
; frame 0 is the second, after a frame past the last that leaves no layer behind. Then the same on a layer of another picture selected with its layers.
call ExitOnError(0)
call CreateBrush(1, 30, 10, $FF0000)
call SelectBrush(1)
call SetFillStyle(1)
call Box(10, 0, 10, 10, $00FF00)
call Box(20, 0, 10, 10, $0000FF)
call EndSelect()
call CreateAnim(3, 1, 10, 10, 3, 3)
call EnableLayers()
call DisplayAnimFrame(3, 20, 20, 1)
n = 0
function step(kind, target, frame)
  l = AddMove(nil, kind, target, 20, 20, frame)
  call DoMove(l)
  print kind, frame, GetLastError(), GetAttribute(22, 1, 12)
  call ClearMove(l)
  call VWait()
  n = n + 1
  call SaveSnapshot("step_" .. n .. ".png", 1, 1)
end
call step(34, 1, 2)
call step(34, 1, 1)
call step(34, 1, 0)
call step(34, 1, -1)
call step(34, 1, 0)
call step(34, 1, 4)
call step(29, 3, 3)
call step(29, 3, 1)
call step(29, 3, 0)
call step(29, 3, -1)
call step(29, 3, -2)
call RemoveLayer(1)
l = AddMove(nil, 29, 3, 20, 20, 4)
call DoMove(l)
print "no layer, frame 4", GetLastError(), GetAttribute(21, 1, 6)
call ClearMove(l)
call step(29, 3, 0)
-- A layer of another picture selected with its layers, by DoMove and by NextFrame.
call CreateBGPic(2, 40, 40, $000000)
call SelectBGPic(2, 2)
call DisplayAnimFrame(3, 0, 0, 1)
l = AddMove(nil, 34, 1, 0, 0, 3)
call DoMove(l)
print "picture 2", GetLastError(), GetAttribute(22, 1, 12)
call NextFrame(1)
print "NextFrame", GetLastError(), GetAttribute(22, 1, 12)
call EndSelect()

; label: display
; A double-buffered display in automatic scale mode that the user resizes: its front buffer takes
; the new scale size, black until the next Flip, which fills the whole resized window. The same
; while a brush is selected, which suspends double buffering: the window shows the black front
; buffer, not the display's grey picture.
call SetDisplayAttributes({scalemode = 1, scalewidth = 320, scaleheight = 240})
call SetFillStyle(1)
call Box(0, 0, 640, 480, $808080)
call BeginDoubleBuffer()
call Box(0, 0, 640, 480, $FF0000)
call Flip()
call SaveSnapshot("before.png", 0, 1)
-- The input script counts its time from this first look at the events.
call CheckEvent()
while GetAttribute(21, 0, 44) ~= 400 do
  call Wait(1)
end
call SaveSnapshot("resized.png", 0, 1)
call Box(0, 0, 640, 480, $00FF00)
call Flip()
call SaveSnapshot("after.png", 0, 1)
call CreateBrush(2, 8, 8)
call SelectBrush(2)
-- The second resize comes once the brush is selected.
call CheckEvent()
while GetAttribute(21, 0, 44) ~= 480 do
  call Wait(1)
end
call SaveSnapshot("selected.png", 0, 1)
call EndSelect()
call Box(0, 0, 640, 480, $0000FF)
call Flip()
call SaveSnapshot("ended.png", 0, 1)
print "double buffer", GetAttribute(21, 0, 55), GetAttribute(21, 0, 44), GetAttribute(21, 0, 45)

; label: display
; A double-buffered display in automatic scale mode that the user resizes: its front buffer takes
; the new scale size, black until the next Flip, which fills the whole resized window.
call SetDisplayAttributes({scalemode = 1, scalewidth = 320, scaleheight = 240})
call SetFillStyle(1)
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
print "double buffer", GetAttribute(21, 0, 55), GetAttribute(21, 0, 44), GetAttribute(21, 0, 45)

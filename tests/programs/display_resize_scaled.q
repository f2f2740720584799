; label: display
; A display in a scale mode takes the user's new window size by scaling its picture: it is laid out
; at the new size, its picture keeps its size and the program hears of no resize. Once the scale
; mode is off, the next resize reaches the sizewindow handler.
function sized(msg)
  print "size", msg.width, msg.height
end
call SetDisplayAttributes({sizeable = true, scalemode = 1, scalewidth = 640, scaleheight = 480})
call InstallEventHandler({sizewindow = sized})
-- The input script counts its time from this first look at the events.
call CheckEvent()
while GetAttribute(21, 1, 44) ~= 400 do
  call Wait(1)
end
print "scaled", GetAttribute(21, 1, 44), GetAttribute(21, 1, 45), GetAttribute(21, 1, 0), GetAttribute(21, 1, 1)
call SetDisplayAttributes({scalemode = 0})
-- A resize queued for the scaled display would reach the handler here; this look also lets the
-- input script go on to its second resize.
call CheckEvent()
while GetAttribute(21, 1, 0) ~= 500 do
  call WaitEvent()
end
print "display", GetAttribute(21, 1, 0), GetAttribute(21, 1, 1)

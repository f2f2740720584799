; label: display
; A size that the user gives the window but the display cannot take (30000 x 30000 passes the
; largest picture) is no resize: the window goes back to the display's size and the program hears
; nothing of it. The size after it is taken as usual.
function sized(msg)
  print "size", msg.width, msg.height
  print "display", GetAttribute(21, 1, 0), GetAttribute(21, 1, 1)
end
call SetDisplayAttributes({sizeable = true})
call InstallEventHandler({sizewindow = sized})
call CheckEvent()
while GetAttribute(21, 1, 0) ~= 400 do
  call WaitEvent()
end
call SaveSnapshot("window.png", 0, 1)

; A sizeable display that the user resizes: each size reaches the sizewindow handler, which
; prints the display's size. The script ends the program through a file, and the program prints
; the size that the display ended at.
function sized(msg)
  print "size", msg.width, msg.height
end
call SetDisplayAttributes({title = "Quillmere resize", sizeable = true})
call InstallEventHandler({sizewindow = sized})
while Exists("done") == 0 do
  call CheckEvent()
  call Wait(2)
end
print "display", GetAttribute(21, 1, 0), GetAttribute(21, 1, 1)

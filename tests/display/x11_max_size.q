; A sizeable display tells the window manager how large the user may make it: no larger than the
; display can take. The script ends the program through a file once it has read the hints.
call SetDisplayAttributes({title = "Quillmere max size", sizeable = true})
while Exists("done") == 0 do
  call Wait(2)
end

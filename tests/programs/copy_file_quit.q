; label: stdlib.dos
; A move on one line, CopyFile and then DeleteFile of its source, where the copy's callback waits
; as one that shows the progress would: a quit during the copy ends the program there, so the
; source is never deleted and the target that was there stays as it was. The callback's own stop
; ends the copy as a success, and its line goes on.
pieces = 0
function stop(msg)
return 1
end
function progress(msg)
if msg.action == 1 then
return 1
end
pieces = pieces + 1
if pieces == 2 then
call Wait(1000)
end
return 0
end
call CopyFile("src.bin", "dst", nil, stop); print "stopped"
call CheckEvent(); call CopyFile("src.bin", "dst", nil, progress); call DeleteFile("src.bin"); print "moved"

; label: stdlib.dos
; DeleteFile of a folder, whose callback waits before the third file as one that shows the
; progress would, and on the same line DeleteFile of another file: a quit during the first ends
; the program there, so the second never runs and the files the first had not reached stay.
calls = 0
function progress(msg)
calls = calls + 1
if calls == 3 then
call Wait(1000)
end
return 0
end
call CheckEvent(); call DeleteFile("tree", progress); call DeleteFile("keep.txt"); print "deleted"

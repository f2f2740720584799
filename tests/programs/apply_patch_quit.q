; label: stdlib.dos
; ApplyPatch, whose callback waits half-way as one that shows the progress would, and on the same
; line DeleteFile of the source that the patched file is to replace: a quit during the patch ends
; the program there, so the source stays.
MODE_WRITE = 1006
function progress(msg)
if msg.progress >= 50 then
call Wait(1000)
end
end
call OpenFile(1, "old.bin"); call OpenFile(2, "patch.bin"); call OpenFile(3, "new.bin", MODE_WRITE)
call CheckEvent(); call ApplyPatch(1, 2, 3, progress); call DeleteFile("old.bin"); print "patched"

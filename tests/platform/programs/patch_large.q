; A program that patches a large file byte by byte into a file of its own; a quit during the patch
; ends the program before the rest of the patch's line runs.
MODE_WRITE = 1006
call OpenFile(1, "large.bin")
call OpenFile(2, "small.bin")
call OpenFile(3, "patched.bin", MODE_WRITE)
print "start"
call ApplyPatch(1, 2, 3); print "patched"

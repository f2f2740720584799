; A program that moves a large file over one that is there, on one line: a quit during the copy
; ends the program before the source goes.
print "start"
call CopyFile("large.bin", ".", "out.bin"); call DeleteFile("large.bin"); print "copied"

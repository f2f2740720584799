; A program that copies a large file over one that is there.
print "start"
call CopyFile("large.bin", ".", "out.bin")
print "copied"

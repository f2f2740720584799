; Whole-file writes that the file-size limit cuts short, over files that are there, and one into a
; pipe, which has no size limit.
call ExitOnError(0)
s = FileToString("small.bin")
call StringToFile(s, "string.bin")
print "string", GetLastError()
call CopyFile("small.bin", ".", "copy.bin")
print "copy", GetLastError()
call StringToFile(s, "fifo")
print "fifo", GetLastError()

; label: stdlib.dos
; CopyFile without a callback over a large file: the copy replaces the target with the same bytes
; and the source's date and protection bits. A window of the file from an odd offset, defined as a
; virtual file, copies the window's bytes; a string defined as a file copies too.
call CopyFile("big.bin", ".", "out.bin")
print "out.bin", FileSize("out.bin"), GetFileAttributes("out.bin").time
v = DefineVirtualFile("big.bin", 12345, 20000000, "part.bin")
call CopyFile(v, "sub")
print "part.bin", FileSize("sub/part.bin")
s = DefineVirtualFileFromString("held in memory", "memory.txt")
call CopyFile(s, "sub")
print "memory.txt", FileToString("sub/memory.txt")

; A program that packs a large file over one that is there.
print "start"
call CompressFile("large.bin", "out.pak")
print "packed"

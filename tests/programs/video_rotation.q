; label: video
; Movies whose display matrix turns them by 0, 90, 180 and 270 degrees (as a phone records a
; portrait video) report their upright size and give their frames upright, which the check
; holds against FFmpeg's own turned decode.
call ExitOnError(0)
call OpenVideo(1, "r0.mov")
print "r0", GetAttribute(50, 1, 0), GetAttribute(50, 1, 1)
call GetVideoFrame(1, 1, 1)
call SaveBrush(1, "f0.bmp")
call OpenVideo(2, "r90.mov")
print "r90", GetAttribute(50, 2, 0), GetAttribute(50, 2, 1)
call GetVideoFrame(2, 1, 2)
call SaveBrush(2, "f90.bmp")
call OpenVideo(3, "r180.mov")
print "r180", GetAttribute(50, 3, 0), GetAttribute(50, 3, 1)
call GetVideoFrame(3, 1, 3)
call SaveBrush(3, "f180.bmp")
call OpenVideo(4, "r270.mov")
print "r270", GetAttribute(50, 4, 0), GetAttribute(50, 4, 1)
call GetVideoFrame(4, 1, 4)
call SaveBrush(4, "f270.bmp")
print "done", GetLastError()

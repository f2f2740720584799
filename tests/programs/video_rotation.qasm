; label: video
; Movies whose display matrix turns them by 0, 90, 180 and 270 degrees (as a phone records a
; portrait video) report their upright size and give their frames upright, which the check
; holds against FFmpeg's own turned decode.
; call ExitOnError(0)
; call OpenVideo(1, "r0.mov")
; print "r0", GetAttribute(50, 1, 0), GetAttribute(50, 1, 1)
; call GetVideoFrame(1, 1, 1)
; call SaveBrush(1, "f0.bmp")
; call OpenVideo(2, "r90.mov")
; print "r90", GetAttribute(50, 2, 0), GetAttribute(50, 2, 1)
; call GetVideoFrame(2, 1, 2)
; call SaveBrush(2, "f90.bmp")
; call OpenVideo(3, "r180.mov")
; print "r180", GetAttribute(50, 3, 0), GetAttribute(50, 3, 1)
; call GetVideoFrame(3, 1, 3)
; call SaveBrush(3, "f180.bmp")
; call OpenVideo(4, "r270.mov")
; print "r270", GetAttribute(50, 4, 0), GetAttribute(50, 4, 1)
; call GetVideoFrame(4, 1, 4)
; call SaveBrush(4, "f270.bmp")
; print "done", GetLastError()
.source "@video_rotation.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "r0.mov"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "debugprint"
  LOADK r1 "r0"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #50
  LOADK r4 #1
  LOADK r5 #0
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #50
  LOADK r5 #1
  LOADK r6 #1
  CALL r3 4 0
  CALL r0 0 2
.lineno 4
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #1
  LOADK r2 #1
  LOADK r3 #1
  CALL r0 4 2
.lineno 5
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "f0.bmp"
  CALL r0 3 2
.lineno 6
  GETGLOBAL r0 "openvideo"
  LOADK r1 #2
  LOADK r2 "r90.mov"
  CALL r0 3 2
.lineno 7
  GETGLOBAL r0 "debugprint"
  LOADK r1 "r90"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #50
  LOADK r4 #2
  LOADK r5 #0
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #50
  LOADK r5 #2
  LOADK r6 #1
  CALL r3 4 0
  CALL r0 0 2
.lineno 8
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #2
  LOADK r2 #1
  LOADK r3 #2
  CALL r0 4 2
.lineno 9
  GETGLOBAL r0 "savebrush"
  LOADK r1 #2
  LOADK r2 "f90.bmp"
  CALL r0 3 2
.lineno 10
  GETGLOBAL r0 "openvideo"
  LOADK r1 #3
  LOADK r2 "r180.mov"
  CALL r0 3 2
.lineno 11
  GETGLOBAL r0 "debugprint"
  LOADK r1 "r180"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #50
  LOADK r4 #3
  LOADK r5 #0
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #50
  LOADK r5 #3
  LOADK r6 #1
  CALL r3 4 0
  CALL r0 0 2
.lineno 12
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #3
  LOADK r2 #1
  LOADK r3 #3
  CALL r0 4 2
.lineno 13
  GETGLOBAL r0 "savebrush"
  LOADK r1 #3
  LOADK r2 "f180.bmp"
  CALL r0 3 2
.lineno 14
  GETGLOBAL r0 "openvideo"
  LOADK r1 #4
  LOADK r2 "r270.mov"
  CALL r0 3 2
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "r270"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #50
  LOADK r4 #4
  LOADK r5 #0
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #50
  LOADK r5 #4
  LOADK r6 #1
  CALL r3 4 0
  CALL r0 0 2
.lineno 16
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #4
  LOADK r2 #1
  LOADK r3 #4
  CALL r0 4 2
.lineno 17
  GETGLOBAL r0 "savebrush"
  LOADK r1 #4
  LOADK r2 "f270.bmp"
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "done"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

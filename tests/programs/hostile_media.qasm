; label: video
; Files that claim far more than they hold are refused at once, without the memory of their
; claims (the run is stopped past 1.5 GB): an AVI whose header holds an INFO list claiming
; 3.5 GB, a QuickTime movie claiming 85 million frames in a compressed header, a fragmented MP4
; claiming as many in one fragment, and a QuickTime sound claiming 85 million samples.
; call ExitOnError(0)
; call OpenVideo(1, "list.avi")
; print "list in hdrl", GetLastError()
; call OpenVideo(2, "cmov.mov")
; print "compressed header", GetLastError()
; call OpenVideo(3, "trun.mp4")
; print "fragment", GetLastError()
; call LoadSample(1, "samples.mov")
; print "sound samples", GetLastError()
.source "@hostile_media.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "list.avi"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "debugprint"
  LOADK r1 "list in hdrl"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 4
  GETGLOBAL r0 "openvideo"
  LOADK r1 #2
  LOADK r2 "cmov.mov"
  CALL r0 3 2
.lineno 5
  GETGLOBAL r0 "debugprint"
  LOADK r1 "compressed header"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 6
  GETGLOBAL r0 "openvideo"
  LOADK r1 #3
  LOADK r2 "trun.mp4"
  CALL r0 3 2
.lineno 7
  GETGLOBAL r0 "debugprint"
  LOADK r1 "fragment"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 8
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "samples.mov"
  CALL r0 3 2
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "sound samples"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

; label: video
; Files that claim far more than they hold are refused at once, without the memory of their
; claims (the run is stopped past 1.5 GB): an AVI whose header holds an INFO list claiming
; 3.5 GB, a QuickTime movie claiming 85 million frames in a compressed header, a fragmented MP4
; claiming as many in one fragment, and a QuickTime sound claiming 85 million samples.
call ExitOnError(0)
call OpenVideo(1, "list.avi")
print "list in hdrl", GetLastError()
call OpenVideo(2, "cmov.mov")
print "compressed header", GetLastError()
call OpenVideo(3, "trun.mp4")
print "fragment", GetLastError()
call LoadSample(1, "samples.mov")
print "sound samples", GetLastError()

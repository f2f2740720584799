; label: sound
; WAVE_FORMAT_EXTENSIBLE files of 3 to 8 channels, each channel named by the low bits of the
; mask as writers set them (five channels FL FR FC LFE BL, seven FL FR FC LFE BL BR FLC, which
; have a back or side channel without its pair) load, mixed down to stereo, and are saved again.
; call ExitOnError(0)
; call LoadSample(3, "ch3.wav")
; print "ch3", GetLastError()
; call SaveSample(3, "out3.wav")
; call LoadSample(4, "ch4.wav")
; print "ch4", GetLastError()
; call SaveSample(4, "out4.wav")
; call LoadSample(5, "ch5.wav")
; print "ch5", GetLastError()
; call SaveSample(5, "out5.wav")
; call LoadSample(6, "ch6.wav")
; print "ch6", GetLastError()
; call SaveSample(6, "out6.wav")
; call LoadSample(7, "ch7.wav")
; print "ch7", GetLastError()
; call SaveSample(7, "out7.wav")
; call LoadSample(8, "ch8.wav")
; print "ch8", GetLastError()
; call SaveSample(8, "out8.wav")
.source "@sound_channels.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "loadsample"
  LOADK r1 #3
  LOADK r2 "ch3.wav"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ch3"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 4
  GETGLOBAL r0 "savesample"
  LOADK r1 #3
  LOADK r2 "out3.wav"
  CALL r0 3 2
.lineno 5
  GETGLOBAL r0 "loadsample"
  LOADK r1 #4
  LOADK r2 "ch4.wav"
  CALL r0 3 2
.lineno 6
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ch4"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 7
  GETGLOBAL r0 "savesample"
  LOADK r1 #4
  LOADK r2 "out4.wav"
  CALL r0 3 2
.lineno 8
  GETGLOBAL r0 "loadsample"
  LOADK r1 #5
  LOADK r2 "ch5.wav"
  CALL r0 3 2
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ch5"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 10
  GETGLOBAL r0 "savesample"
  LOADK r1 #5
  LOADK r2 "out5.wav"
  CALL r0 3 2
.lineno 11
  GETGLOBAL r0 "loadsample"
  LOADK r1 #6
  LOADK r2 "ch6.wav"
  CALL r0 3 2
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ch6"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "savesample"
  LOADK r1 #6
  LOADK r2 "out6.wav"
  CALL r0 3 2
.lineno 14
  GETGLOBAL r0 "loadsample"
  LOADK r1 #7
  LOADK r2 "ch7.wav"
  CALL r0 3 2
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ch7"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 16
  GETGLOBAL r0 "savesample"
  LOADK r1 #7
  LOADK r2 "out7.wav"
  CALL r0 3 2
.lineno 17
  GETGLOBAL r0 "loadsample"
  LOADK r1 #8
  LOADK r2 "ch8.wav"
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ch8"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 19
  GETGLOBAL r0 "savesample"
  LOADK r1 #8
  LOADK r2 "out8.wav"
  CALL r0 3 2
  RETURN r0 1

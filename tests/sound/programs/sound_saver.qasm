; label: sound
; SaveSample with a format that a sample-saver plug-in registered: smpsave (7) writes a line of
; what it was handed and the frames, smpfail (8) reports failure. Signed 16-bit stereo, unsigned
; 8-bit, signed 8-bit from CreateSample (MONO8) and big-endian 16-bit from IFF.
; call ExitOnError(0)
; print "formats", GetConstant("#SMPFMT_SMPSAVE"), GetConstant("#SMPFMT_SMPFAIL")
; call LoadSample(1, "tone.wav")
; call SaveSample(1, "tone.smp", 7)
; call LoadSample(2, "low.wav")
; call SaveSample(2, "low.smp", 7)
; call CreateSample(3, {-128, 0, 127, 5}, 8000, 0)
; call SaveSample(3, "made.smp", 7)
; call LoadSample(4, "be.16sv")
; call SaveSample(4, "be.smp", 7)
; print "saved", GetLastError()
; call SaveSample(3, "old.smp", 8)
; print "failing saver", GetLastError()
; call SaveSample(3, "none.smp", 9)
; print "no saver", GetLastError()
; call SaveSample(3, "none.smp", -7)
; print "negative", GetLastError()
.source "@sound_saver.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "debugprint"
  LOADK r1 "formats"
  GETGLOBAL r2 "getconstant"
  LOADK r3 "#SMPFMT_SMPSAVE"
  CALL r2 2 2
  GETGLOBAL r3 "getconstant"
  LOADK r4 "#SMPFMT_SMPFAIL"
  CALL r3 2 0
  CALL r0 0 2
.lineno 3
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "tone.wav"
  CALL r0 3 2
.lineno 4
  GETGLOBAL r0 "savesample"
  LOADK r1 #1
  LOADK r2 "tone.smp"
  LOADK r3 #7
  CALL r0 4 2
.lineno 5
  GETGLOBAL r0 "loadsample"
  LOADK r1 #2
  LOADK r2 "low.wav"
  CALL r0 3 2
.lineno 6
  GETGLOBAL r0 "savesample"
  LOADK r1 #2
  LOADK r2 "low.smp"
  LOADK r3 #7
  CALL r0 4 2
.lineno 7
  GETGLOBAL r0 "createsample"
  LOADK r1 #3
  NEWTABLE r2 0 4
  LOADK r3 #-128
  SETTABLE r2 #0 r3
  LOADK r3 #0
  SETTABLE r2 #1 r3
  LOADK r3 #127
  SETTABLE r2 #2 r3
  LOADK r3 #5
  SETTABLE r2 #3 r3
  LOADK r3 #8000
  LOADK r4 #0
  CALL r0 5 2
.lineno 8
  GETGLOBAL r0 "savesample"
  LOADK r1 #3
  LOADK r2 "made.smp"
  LOADK r3 #7
  CALL r0 4 2
.lineno 9
  GETGLOBAL r0 "loadsample"
  LOADK r1 #4
  LOADK r2 "be.16sv"
  CALL r0 3 2
.lineno 10
  GETGLOBAL r0 "savesample"
  LOADK r1 #4
  LOADK r2 "be.smp"
  LOADK r3 #7
  CALL r0 4 2
.lineno 11
  GETGLOBAL r0 "debugprint"
  LOADK r1 "saved"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 12
  GETGLOBAL r0 "savesample"
  LOADK r1 #3
  LOADK r2 "old.smp"
  LOADK r3 #8
  CALL r0 4 2
.lineno 13
  GETGLOBAL r0 "debugprint"
  LOADK r1 "failing saver"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 14
  GETGLOBAL r0 "savesample"
  LOADK r1 #3
  LOADK r2 "none.smp"
  LOADK r3 #9
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no saver"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 16
  GETGLOBAL r0 "savesample"
  LOADK r1 #3
  LOADK r2 "none.smp"
  LOADK r3 #-7
  CALL r0 4 2
.lineno 17
  GETGLOBAL r0 "debugprint"
  LOADK r1 "negative"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

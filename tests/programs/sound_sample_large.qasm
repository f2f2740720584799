; label: sound
; A sample large enough to be read into large pages ahead of the reads, then copied, mixed alone at
; its own pitch and saved: every file must hold the source's bytes as they were. Format 3 is
; STEREO16.
; call LoadSample(1, "big.wav")
; call SaveSample(1, "saved.wav")
; call CopySample(1, 2)
; call SaveSample(2, "copied.wav")
; call MixSample(3, GetAttribute(2, 1, 11), 44100, 3, 1, {})
; call SaveSample(3, "mixed.wav")
; print "frames", GetAttribute(2, 1, 11), GetAttribute(2, 3, 11)
.source "@sound_sample_large.q"
  .maxstack 10
.lineno 1
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "big.wav"
  CALL r0 3 2
.lineno 2
  GETGLOBAL r0 "savesample"
  LOADK r1 #1
  LOADK r2 "saved.wav"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "copysample"
  LOADK r1 #1
  LOADK r2 #2
  CALL r0 3 2
.lineno 4
  GETGLOBAL r0 "savesample"
  LOADK r1 #2
  LOADK r2 "copied.wav"
  CALL r0 3 2
.lineno 5
  GETGLOBAL r0 "mixsample"
  LOADK r1 #3
  GETGLOBAL r2 "getattribute"
  LOADK r3 #2
  LOADK r4 #1
  LOADK r5 #11
  CALL r2 4 2
  LOADK r3 #44100
  LOADK r4 #3
  LOADK r5 #1
  NEWTABLE r6 0 4
  CALL r0 7 2
.lineno 6
  GETGLOBAL r0 "savesample"
  LOADK r1 #3
  LOADK r2 "mixed.wav"
  CALL r0 3 2
.lineno 7
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frames"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #2
  LOADK r4 #1
  LOADK r5 #11
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #2
  LOADK r5 #3
  LOADK r6 #11
  CALL r3 4 0
  CALL r0 0 2
  RETURN r0 1

; A file loaded whole and saved again: the player's side of bench_sound's save.
; call LoadSample(1, "big.wav")
; call SaveSample(1, "ours.wav")
.source "@load_save.q"
  .maxstack 4
.lineno 1
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "big.wav"
  CALL r0 3 2
.lineno 2
  GETGLOBAL r0 "savesample"
  LOADK r1 #1
  LOADK r2 "ours.wav"
  CALL r0 3 2
  RETURN r0 1

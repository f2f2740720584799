; One file loaded whole: the player's side of a bench_sound load.
; call LoadSample(1, "big.wav")
.source "@load_wave.q"
  .maxstack 4
.lineno 1
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "big.wav"
  CALL r0 3 2
  RETURN r0 1

; The audio device brought up and nothing else: the start-up and exit of a program that uses sound,
; beside bench_sound's empty program.
; call IsSound()
.source "@audio_up.q"
  .maxstack 2
.lineno 1
  GETGLOBAL r0 "issound"
  CALL r0 1 2
  RETURN r0 1

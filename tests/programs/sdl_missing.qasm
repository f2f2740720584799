; label: platform
; Without SDL the player says why and that no window opens, before the program runs; a listing,
; which opens nothing, still works.
; print "never"
.source "@sdl_missing.q"
  .maxstack 4
.lineno 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "never"
  CALL r0 2 1
  RETURN r0 1

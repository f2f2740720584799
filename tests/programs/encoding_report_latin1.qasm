; label: runtime.errors
; The error report on standard error is UTF-8 for a Latin-1 program (no box can show headless).
; Error("Grüße")
.maxstack 4
.lineno 1
  GETGLOBAL r0 "error"
  LOADK r1 "Gr\xfc\xdfe"
  CALL r0 2 1
  RETURN r0 1

; label: runtime.errors
; The debug device's error line of a Latin-1 program is UTF-8 on standard output.
; DebugPrint("Grüße")  Error("Grüße")
.maxstack 4
.lineno 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "Gr\xfc\xdfe"
  CALL r0 2 1
.lineno 2
  GETGLOBAL r0 "error"
  LOADK r1 "Gr\xfc\xdfe"
  CALL r0 2 1
  RETURN r0 1

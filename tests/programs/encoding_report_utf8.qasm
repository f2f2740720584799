; label: runtime.errors
; The error report on standard error is UTF-8 for a UTF-8 program (no box can show headless).
; SetDefaultEncoding(1)  Error("Grüße")
.maxstack 4
.lineno 1
  GETGLOBAL r0 "setdefaultencoding"
  LOADK r1 #1
  CALL r0 2 1
  GETGLOBAL r0 "error"
  LOADK r1 "Gr\xc3\xbc\xc3\x9fe"
  CALL r0 2 1
  RETURN r0 1

; label: stdlib.system
; Text leaves the player as UTF-8 in the program's encoding: DebugPrint, the window title and the
; debug device's error line, first in Latin-1, then after SetDefaultEncoding(1) in UTF-8, where a
; byte that begins no UTF-8 sequence is taken as Latin-1.
; DebugPrint("Grüße")              -- Latin-1
; SetTitle("Grüße")
; SetDefaultEncoding(1)
; DebugPrint("Grüße", "caf\xe9")   -- UTF-8, and a lone Latin-1 byte
; SetTitle("Grüße")
; Error("Grüße")
.maxstack 4
.lineno 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "Gr\xfc\xdfe"
  CALL r0 2 1
.lineno 2
  GETGLOBAL r0 "settitle"
  LOADK r1 "Gr\xfc\xdfe"
  CALL r0 2 1
.lineno 3
  GETGLOBAL r0 "setdefaultencoding"
  LOADK r1 #1
  CALL r0 2 1
.lineno 4
  GETGLOBAL r0 "debugprint"
  LOADK r1 "Gr\xc3\xbc\xc3\x9fe"
  LOADK r2 "caf\xe9"
  CALL r0 3 1
.lineno 5
  GETGLOBAL r0 "settitle"
  LOADK r1 "Gr\xc3\xbc\xc3\x9fe"
  CALL r0 2 1
.lineno 6
  GETGLOBAL r0 "error"
  LOADK r1 "Gr\xc3\xbc\xc3\x9fe"
  CALL r0 2 1
  RETURN r0 1

; A program that writes a large string over a file that is there:
; s = FileToString("text.bin")
; DebugPrint("start")  StringToFile(s, "out.bin")  DebugPrint("saved")   (one line: no line hook
; between them, so that a signal sent once "start" is out reaches the write)
.source "@string_large.qasm"
.maxstack 4
.lineno 1
  GETGLOBAL r0 "filetostring"
  LOADK r1 "text.bin"
  CALL r0 2 2
  SETGLOBAL r0 "s"
.lineno 2
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
  GETGLOBAL r0 "stringtofile"
  GETGLOBAL r1 "s"
  LOADK r2 "out.bin"
  CALL r0 3 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "saved"
  CALL r0 2 1
  RETURN r0 1

; A program that loads a large picture: DebugPrint("start")  CheckEvent()
; LoadBrush(1, "large.png") DebugPrint("loaded")   (one line: no line hook between the two)
.source "@load_large.qasm"
.maxstack 4
.lineno 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
  GETGLOBAL r0 "checkevent"
  CALL r0 1 1
.lineno 2
  GETGLOBAL r0 "loadbrush"
  LOADK r1 #1
  LOADK r2 "large.png"
  CALL r0 3 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "loaded"
  CALL r0 2 1
  RETURN r0 1

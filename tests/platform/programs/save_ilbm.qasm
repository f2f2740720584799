; A program that saves a large gradient brush as IFF ILBM over a file that is there:
; CreateGradientBrush(1, 8192, 8192, 2, $FF2000, $1040FF)
; DebugPrint("start")  SaveBrush(1, "out.iff", 0, 4)  DebugPrint("saved")   (one line: no line
; hook between them, so that a quit asked for once "start" is out is the save's to answer; the
; save writes its temporary only after most of its work, too late for a poll of the folder)
.source "@save_ilbm.qasm"
.maxstack 7
.lineno 1
  GETGLOBAL r0 "creategradientbrush"
  LOADK r1 #1
  LOADK r2 #8192
  LOADK r3 #8192
  LOADK r4 #2
  LOADK r5 #16719872
  LOADK r6 #1065215
  CALL r0 7 1
.lineno 2
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "out.iff"
  LOADK r3 #0
  LOADK r4 #4
  CALL r0 5 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "saved"
  CALL r0 2 1
  RETURN r0 1

; A program that deletes a folder of many files:
; DebugPrint("start")  DeleteFile("tree")  DebugPrint("deleted")   (one line: no line hook between
; them, so that a quit asked for once "start" is out is the delete's to answer, and it ends the
; program before the rest of the line runs)
.source "@delete_tree.qasm"
.maxstack 3
.lineno 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
  GETGLOBAL r0 "deletefile"
  LOADK r1 "tree"
  CALL r0 2 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "deleted"
  CALL r0 2 1
  RETURN r0 1

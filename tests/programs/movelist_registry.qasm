; label: layers
; Move lists are objects of the program like the others (type 51): ATTRCOUNT (60) counts them,
; GetObjectType names an automatic one, and they hold data items, which go with the list when
; ClearMove frees it and at the end of the program (lists 2 and h keep theirs until then).
; call ExitOnError(0)
; call CreateBrush(1, 10, 10, $FF0000)
; print "no lists", GetAttribute(51, 0, 60)
; call AddMove(1, 3, 1, 0, 0)
; call AddMove(2, 3, 1, 0, 0)
; h = AddMove(nil, 3, 1, 5, 5)
; print "three lists", GetAttribute(51, 0, 60), "type", GetObjectType(h)
; call SetObjectData(51, 1, "k", "one")
; call SetObjectData(51, h, "k", "automatic")
; print "items", GetObjectData(51, 1, "k"), GetObjectData(51, h, "k"), GetLastError()
; call CopyObjectData(51, 1, 51, 2)
; print "copied", GetObjectData(51, 2, "k")
; call ClearObjectData(51, 2)
; call GetObjectData(51, 2, "k")
; print "cleared", GetLastError()
; call SetObjectData(51, 2, "k", "two")
; call ClearMove(1)
; n = GetAttribute(51, 0, 60)
; call GetObjectData(51, 1, "k")
; print "after ClearMove", n, GetLastError()
; call AddMove(1, 3, 1, 0, 0)
; call GetObjectData(51, 1, "k")
; print "a new list 1 has no items", GetLastError()
.source "@movelist_registry.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #10
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 3
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no lists"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #51
  LOADK r4 #0
  LOADK r5 #60
  CALL r2 4 0
  CALL r0 0 2
.lineno 4
  GETGLOBAL r0 "addmove"
  LOADK r1 #1
  LOADK r2 #3
  LOADK r3 #1
  LOADK r4 #0
  LOADK r5 #0
  CALL r0 6 2
.lineno 5
  GETGLOBAL r0 "addmove"
  LOADK r1 #2
  LOADK r2 #3
  LOADK r3 #1
  LOADK r4 #0
  LOADK r5 #0
  CALL r0 6 2
.lineno 6
  GETGLOBAL r0 "addmove"
  LOADNIL r1 r1
  LOADK r2 #3
  LOADK r3 #1
  LOADK r4 #5
  LOADK r5 #5
  CALL r0 6 2
  SETGLOBAL r0 "h"
.lineno 7
  GETGLOBAL r0 "debugprint"
  LOADK r1 "three lists"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #51
  LOADK r4 #0
  LOADK r5 #60
  CALL r2 4 2
  LOADK r3 "type"
  GETGLOBAL r4 "getobjecttype"
  GETGLOBAL r5 "h"
  CALL r4 2 0
  CALL r0 0 2
.lineno 8
  GETGLOBAL r0 "setobjectdata"
  LOADK r1 #51
  LOADK r2 #1
  LOADK r3 "k"
  LOADK r4 "one"
  CALL r0 5 2
.lineno 9
  GETGLOBAL r0 "setobjectdata"
  LOADK r1 #51
  GETGLOBAL r2 "h"
  LOADK r3 "k"
  LOADK r4 "automatic"
  CALL r0 5 2
.lineno 10
  GETGLOBAL r0 "debugprint"
  LOADK r1 "items"
  GETGLOBAL r2 "getobjectdata"
  LOADK r3 #51
  LOADK r4 #1
  LOADK r5 "k"
  CALL r2 4 2
  GETGLOBAL r3 "getobjectdata"
  LOADK r4 #51
  GETGLOBAL r5 "h"
  LOADK r6 "k"
  CALL r3 4 2
  GETGLOBAL r4 "getlasterror"
  CALL r4 1 0
  CALL r0 0 2
.lineno 11
  GETGLOBAL r0 "copyobjectdata"
  LOADK r1 #51
  LOADK r2 #1
  LOADK r3 #51
  LOADK r4 #2
  CALL r0 5 2
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "copied"
  GETGLOBAL r2 "getobjectdata"
  LOADK r3 #51
  LOADK r4 #2
  LOADK r5 "k"
  CALL r2 4 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "clearobjectdata"
  LOADK r1 #51
  LOADK r2 #2
  CALL r0 3 2
.lineno 14
  GETGLOBAL r0 "getobjectdata"
  LOADK r1 #51
  LOADK r2 #2
  LOADK r3 "k"
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "cleared"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 16
  GETGLOBAL r0 "setobjectdata"
  LOADK r1 #51
  LOADK r2 #2
  LOADK r3 "k"
  LOADK r4 "two"
  CALL r0 5 2
.lineno 17
  GETGLOBAL r0 "clearmove"
  LOADK r1 #1
  CALL r0 2 2
.lineno 18
  GETGLOBAL r0 "getattribute"
  LOADK r1 #51
  LOADK r2 #0
  LOADK r3 #60
  CALL r0 4 2
  SETGLOBAL r0 "n"
.lineno 19
  GETGLOBAL r0 "getobjectdata"
  LOADK r1 #51
  LOADK r2 #1
  LOADK r3 "k"
  CALL r0 4 2
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after ClearMove"
  GETGLOBAL r2 "n"
  GETGLOBAL r3 "getlasterror"
  CALL r3 1 0
  CALL r0 0 2
.lineno 21
  GETGLOBAL r0 "addmove"
  LOADK r1 #1
  LOADK r2 #3
  LOADK r3 #1
  LOADK r4 #0
  LOADK r5 #0
  CALL r0 6 2
.lineno 22
  GETGLOBAL r0 "getobjectdata"
  LOADK r1 #51
  LOADK r2 #1
  LOADK r3 "k"
  CALL r0 4 2
.lineno 23
  GETGLOBAL r0 "debugprint"
  LOADK r1 "a new list 1 has no items"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

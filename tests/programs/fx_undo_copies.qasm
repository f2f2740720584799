; label: fx
; UndoFX finds the layers that show an object by the object they were made from, as Undo does: a
; layer that keeps a copy of its brush after a change, or of its text object after a free, is still
; that object's, and counts for the undo level. Effect 0 is HSTRIPES; object types 3 brush, 8 text
; object; GetAttribute(21, 0, 6) counts the display's layers, ATTRXPOS (7) of layer 1 shows which
; layer stayed.
; call ExitOnError(0)
; call EnableLayers()
; call CreateBrush(1, 20, 20, $FF0000)
; call DisplayBrush(1, 10, 10)
; call WriteBrushPixel(1, 0, 0, $00FF00)
; call DisplayBrush(1, 40, 10)
; call UndoFX(3, 1, {type = 0, speed = 10, undolevel = 2})
; print "level 2, the changed brush's layer", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7)
; call WriteBrushPixel(1, 1, 0, $0000FF)
; call UndoFX(3, 1, 0, 10)
; print "level 1 after another change", GetLastError(), GetAttribute(21, 0, 6)
; call UndoFX(3, 1, 0, 10)
; print "none left", GetLastError()
; call CreateTextObject(4, "xy")
; call DisplayTextObject(4, 0, 0)
; call FreeTextObject(4)
; call UndoFX(8, 4, 0, 10)
; print "text object freed while shown", GetLastError(), GetAttribute(21, 0, 6)
.source "@fx_undo_copies.q"
  .maxstack 9
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 3
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #20
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 4
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #10
  CALL r0 4 2
.lineno 5
  GETGLOBAL r0 "writebrushpixel"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #65280
  CALL r0 5 2
.lineno 6
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #40
  LOADK r3 #10
  CALL r0 4 2
.lineno 7
  GETGLOBAL r0 "undofx"
  LOADK r1 #3
  LOADK r2 #1
  NEWTABLE r3 0 4
  LOADK r4 #0
  SETTABLE r3 "type" r4
  LOADK r4 #10
  SETTABLE r3 "speed" r4
  LOADK r4 #2
  SETTABLE r3 "undolevel" r4
  CALL r0 4 2
.lineno 8
  GETGLOBAL r0 "debugprint"
  LOADK r1 "level 2, the changed brush's layer"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #21
  LOADK r5 #0
  LOADK r6 #6
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #1
  LOADK r7 #7
  CALL r4 4 0
  CALL r0 0 2
.lineno 9
  GETGLOBAL r0 "writebrushpixel"
  LOADK r1 #1
  LOADK r2 #1
  LOADK r3 #0
  LOADK r4 #255
  CALL r0 5 2
.lineno 10
  GETGLOBAL r0 "undofx"
  LOADK r1 #3
  LOADK r2 #1
  LOADK r3 #0
  LOADK r4 #10
  CALL r0 5 2
.lineno 11
  GETGLOBAL r0 "debugprint"
  LOADK r1 "level 1 after another change"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #21
  LOADK r5 #0
  LOADK r6 #6
  CALL r3 4 0
  CALL r0 0 2
.lineno 12
  GETGLOBAL r0 "undofx"
  LOADK r1 #3
  LOADK r2 #1
  LOADK r3 #0
  LOADK r4 #10
  CALL r0 5 2
.lineno 13
  GETGLOBAL r0 "debugprint"
  LOADK r1 "none left"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 14
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #4
  LOADK r2 "xy"
  CALL r0 3 2
.lineno 15
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #4
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 16
  GETGLOBAL r0 "freetextobject"
  LOADK r1 #4
  CALL r0 2 2
.lineno 17
  GETGLOBAL r0 "undofx"
  LOADK r1 #8
  LOADK r2 #4
  LOADK r3 #0
  LOADK r4 #10
  CALL r0 5 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "text object freed while shown"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #21
  LOADK r5 #0
  LOADK r6 #6
  CALL r3 4 0
  CALL r0 0 2
  RETURN r0 1

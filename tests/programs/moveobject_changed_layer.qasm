; label: layers
; MoveBrush and MoveTextObject with layers on drive the layer made from the object also after the
; object changed while shown (the layer then shows its own copy of the old picture): no second
; layer is inserted, and the old layer moves to the end point (attribute 6 the layer count, 7 and
; 8 the layer's position).
; call ExitOnError(false)
; call EnableLayers()
; call CreateBrush(1, 20, 20, $FF0000)
; call DisplayBrush(1, 10, 10)
; call MoveBrush(1, 10, 10, 40, 10, 50)
; print "brush unchanged", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7)
; call WriteBrushPixel(1, 0, 0, $00FF00)
; call MoveBrush(1, 40, 10, 80, 10, 50)
; print "brush changed", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7)
; call CreateTextObject(2, "moved")
; call DisplayTextObject(2, 10, 60)
; call RotateTextObject(2, 90)
; call MoveTextObject(2, 10, 60, 10, 100, 50)
; print "text changed", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 2, 8)
.source "@moveobject_changed_layer.q"
  .maxstack 9
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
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
  GETGLOBAL r0 "movebrush"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #10
  LOADK r4 #40
  LOADK r5 #10
  LOADK r6 #50
  CALL r0 7 2
.lineno 6
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush unchanged"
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
.lineno 7
  GETGLOBAL r0 "writebrushpixel"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #65280
  CALL r0 5 2
.lineno 8
  GETGLOBAL r0 "movebrush"
  LOADK r1 #1
  LOADK r2 #40
  LOADK r3 #10
  LOADK r4 #80
  LOADK r5 #10
  LOADK r6 #50
  CALL r0 7 2
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush changed"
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
.lineno 10
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #2
  LOADK r2 "moved"
  CALL r0 3 2
.lineno 11
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #2
  LOADK r2 #10
  LOADK r3 #60
  CALL r0 4 2
.lineno 12
  GETGLOBAL r0 "rotatetextobject"
  LOADK r1 #2
  LOADK r2 #90
  CALL r0 3 2
.lineno 13
  GETGLOBAL r0 "movetextobject"
  LOADK r1 #2
  LOADK r2 #10
  LOADK r3 #60
  LOADK r4 #10
  LOADK r5 #100
  LOADK r6 #50
  CALL r0 7 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "text changed"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #21
  LOADK r5 #0
  LOADK r6 #6
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #2
  LOADK r7 #8
  CALL r4 4 0
  CALL r0 0 2
  RETURN r0 1

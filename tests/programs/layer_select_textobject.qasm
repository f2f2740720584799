; label: layers.commands
; SelectLayer on a text object's layer: the layer takes its own copy of the text and becomes a
; brush layer (GetAttribute LAYER (22) 9: the type, 3) that shows what is drawn into it, while the
; text object stays as it was; a copy that only the layer kept (the object turned while shown) goes
; then (GetAttribute TEXTOBJECT (8) 0 60: the count). quill's "I": its top bar spans columns 2..4.
; call EnableLayers()
; call SetFontColor($FFFFFF)
; call CreateBrush(9, 2, 2, $FF0000)
; call CreateTextObject(1, "I")
; call DisplayTextObject(1, 10, 10)
; call SelectLayer(1)
; call DisplayBrush(9, 2, 0)
; call EndSelect()
; print "selected", GetAttribute(22, 1, 9), GetAttribute(8, 0, 60)
; call DisplayTextObject(1, 30, 10)
; call SaveSnapshot("a.png", 0, 1)
; call CreateTextObject(2, "I")
; call DisplayTextObject(2, 10, 25)
; call RotateTextObject(2, 90)
; print "turned", GetAttribute(8, 0, 60)
; call SelectLayer(3)
; call EndSelect()
; print "copy collected", GetAttribute(22, 3, 9), GetAttribute(8, 0, 60)
.declare display 1 width=64 height=40 color=$000040
.maxstack 8
.lineno 7
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 1
.lineno 8
  GETGLOBAL r0 "setfontcolor"
  LOADK r1 #16777215
  CALL r0 2 1
.lineno 9
  GETGLOBAL r0 "createbrush"
  LOADK r1 #9
  LOADK r2 #2
  LOADK r3 #2
  LOADK r4 #16711680
  CALL r0 5 1
.lineno 10
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #1
  LOADK r2 "I"
  CALL r0 3 1
.lineno 11
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #10
  CALL r0 4 1
.lineno 12
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #1
  CALL r0 2 1
.lineno 13
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #9
  LOADK r2 #2
  LOADK r3 #0
  CALL r0 4 1
.lineno 14
  GETGLOBAL r0 "endselect"
  CALL r0 1 1
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "selected"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #22
  LOADK r4 #1
  LOADK r5 #9
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #8
  LOADK r5 #0
  LOADK r6 #60
  CALL r3 4 2
  CALL r0 4 1
.lineno 16
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #30
  LOADK r3 #10
  CALL r0 4 1
.lineno 17
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "a.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 1
.lineno 18
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #2
  LOADK r2 "I"
  CALL r0 3 1
.lineno 19
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #2
  LOADK r2 #10
  LOADK r3 #25
  CALL r0 4 1
.lineno 20
  GETGLOBAL r0 "rotatetextobject"
  LOADK r1 #2
  LOADK r2 #90
  CALL r0 3 1
.lineno 21
  GETGLOBAL r0 "debugprint"
  LOADK r1 "turned"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #8
  LOADK r4 #0
  LOADK r5 #60
  CALL r2 4 2
  CALL r0 3 1
.lineno 22
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #3
  CALL r0 2 1
.lineno 23
  GETGLOBAL r0 "endselect"
  CALL r0 1 1
.lineno 24
  GETGLOBAL r0 "debugprint"
  LOADK r1 "copy collected"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #22
  LOADK r4 #3
  LOADK r5 #9
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #8
  LOADK r5 #0
  LOADK r6 #60
  CALL r3 4 2
  CALL r0 4 1
  RETURN r0 1

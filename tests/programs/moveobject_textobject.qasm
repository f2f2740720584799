; label: layers
; Text objects moved and made into sprites. The object has a green hard edge of 2, so its image lies
; 2 pixels left of and above the point it is shown at: MoveTextObject places it so at both ends, as
; DisplayTextObject does, drawn directly and as a layer, and holds the object while it moves (a
; change is refused with 1314). With layers on it drives the top-most layer that shows the object
; (a brush layer lies between, and the lower layer of the object stays) and inserts the object as a
; new top layer only where none shows it. CreateSprite with type 8 (TEXTOBJECT) takes the object's
; image as its one frame. The .check compares each moved image and the sprite with the object shown
; by DisplayTextObject beside it (x 20). GetAttribute: DISPLAY (21) 6 layers; LAYER (22) 7 x, 8 y,
; 9 type; SPRITE (32) and TEXTOBJECT (8) 0 width, 1 height, 11 frames.
; call ExitOnError(false)
; call SetFillStyle(1)
; call CreateBGPic(1, 240, 220, $203040)
; call DisplayBGPic(1)
; call SetFontColor($FFFFFF)
; call SetFontStyle(64, $00FF00, 2)
; call CreateTextObject(1, "II")
; call DisplayTextObject(1, 20, 10)
; call MoveTextObject(1, 60, 10, 100, 10)
; print "moved", GetLastError()
; call CreateSprite(1, 8, 1)
; print "sprite", GetLastError(), GetAttribute(32, 1, 0), GetAttribute(32, 1, 1), GetAttribute(32, 1, 11), GetAttribute(8, 1, 0), GetAttribute(8, 1, 1)
; call DisplayTextObject(1, 20, 50)
; call DisplaySprite(1, 98, 48)
; call RemoveSprites(1)
; call CreateSprite(2, 8, 9)
; print "no such object", GetLastError()
; call DisplayTextObject(1, 20, 90)
; call DisplayTextObject(1, 20, 130)
; call DisplayTextObject(1, 20, 170)
; call EnableLayers()
; call CreateBrush(2, 8, 8, $FF0000)
; call DisplayTextObject(1, 60, 90)
; call DisplayBrush(2, 220, 200)
; call DisplayTextObject(1, 60, 130)
; print "before", GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 3, 7), GetAttribute(22, 3, 8)
; call MoveTextObject(1, 60, 130, 100, 130)
; print "after", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 3, 7), GetAttribute(22, 3, 8)
; call CreateTextObject(2, "II")
; h = MoveTextObject(2, 60, 170, 80, 170, {async = true})
; print "inserted", GetAttribute(21, 0, 6), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8), GetAttribute(22, 4, 9)
; call RotateTextObject(2, 90)
; print "held", GetLastError()
; done = 0
; while done == 0 do
; done = AsyncDrawFrame(h)
; end
; call MoveTextObject(2, 80, 170, 100, 170)
; print "moved on", GetAttribute(21, 0, 6), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8)
; call FreeTextObject(2)
; print "let go", GetLastError()
; call SaveSnapshot("moved.png", 0)
.source "@moveobject_textobject.q"
  .maxstack 12
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "setfillstyle"
  LOADK r1 #1
  CALL r0 2 2
.lineno 3
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #1
  LOADK r2 #240
  LOADK r3 #220
  LOADK r4 #2109504
  CALL r0 5 2
.lineno 4
  GETGLOBAL r0 "displaybgpic"
  LOADK r1 #1
  CALL r0 2 2
.lineno 5
  GETGLOBAL r0 "setfontcolor"
  LOADK r1 #16777215
  CALL r0 2 2
.lineno 6
  GETGLOBAL r0 "setfontstyle"
  LOADK r1 #64
  LOADK r2 #65280
  LOADK r3 #2
  CALL r0 4 2
.lineno 7
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #1
  LOADK r2 "II"
  CALL r0 3 2
.lineno 8
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #10
  CALL r0 4 2
.lineno 9
  GETGLOBAL r0 "movetextobject"
  LOADK r1 #1
  LOADK r2 #60
  LOADK r3 #10
  LOADK r4 #100
  LOADK r5 #10
  CALL r0 6 2
.lineno 10
  GETGLOBAL r0 "debugprint"
  LOADK r1 "moved"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 11
  GETGLOBAL r0 "createsprite"
  LOADK r1 #1
  LOADK r2 #8
  LOADK r3 #1
  CALL r0 4 2
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "sprite"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #32
  LOADK r5 #1
  LOADK r6 #0
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #32
  LOADK r6 #1
  LOADK r7 #1
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #32
  LOADK r7 #1
  LOADK r8 #11
  CALL r5 4 2
  GETGLOBAL r6 "getattribute"
  LOADK r7 #8
  LOADK r8 #1
  LOADK r9 #0
  CALL r6 4 2
  GETGLOBAL r7 "getattribute"
  LOADK r8 #8
  LOADK r9 #1
  LOADK r10 #1
  CALL r7 4 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #50
  CALL r0 4 2
.lineno 14
  GETGLOBAL r0 "displaysprite"
  LOADK r1 #1
  LOADK r2 #98
  LOADK r3 #48
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "removesprites"
  LOADK r1 #1
  CALL r0 2 2
.lineno 16
  GETGLOBAL r0 "createsprite"
  LOADK r1 #2
  LOADK r2 #8
  LOADK r3 #9
  CALL r0 4 2
.lineno 17
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no such object"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 18
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #90
  CALL r0 4 2
.lineno 19
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #130
  CALL r0 4 2
.lineno 20
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #170
  CALL r0 4 2
.lineno 21
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 22
  GETGLOBAL r0 "createbrush"
  LOADK r1 #2
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 23
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #60
  LOADK r3 #90
  CALL r0 4 2
.lineno 24
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #2
  LOADK r2 #220
  LOADK r3 #200
  CALL r0 4 2
.lineno 25
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #60
  LOADK r3 #130
  CALL r0 4 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "before"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #0
  LOADK r5 #6
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #7
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #1
  LOADK r7 #8
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #3
  LOADK r8 #7
  CALL r5 4 2
  GETGLOBAL r6 "getattribute"
  LOADK r7 #22
  LOADK r8 #3
  LOADK r9 #8
  CALL r6 4 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "movetextobject"
  LOADK r1 #1
  LOADK r2 #60
  LOADK r3 #130
  LOADK r4 #100
  LOADK r5 #130
  CALL r0 6 2
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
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
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #1
  LOADK r8 #8
  CALL r5 4 2
  GETGLOBAL r6 "getattribute"
  LOADK r7 #22
  LOADK r8 #3
  LOADK r9 #7
  CALL r6 4 2
  GETGLOBAL r7 "getattribute"
  LOADK r8 #22
  LOADK r9 #3
  LOADK r10 #8
  CALL r7 4 0
  CALL r0 0 2
.lineno 29
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #2
  LOADK r2 "II"
  CALL r0 3 2
.lineno 30
  GETGLOBAL r0 "movetextobject"
  LOADK r1 #2
  LOADK r2 #60
  LOADK r3 #170
  LOADK r4 #80
  LOADK r5 #170
  NEWTABLE r6 0 4
  LOADBOOL r7 1 0
  SETTABLE r6 "async" r7
  CALL r0 7 2
  SETGLOBAL r0 "h"
.lineno 31
  GETGLOBAL r0 "debugprint"
  LOADK r1 "inserted"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #0
  LOADK r5 #6
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #4
  LOADK r6 #7
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #4
  LOADK r7 #8
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #4
  LOADK r8 #9
  CALL r5 4 0
  CALL r0 0 2
.lineno 32
  GETGLOBAL r0 "rotatetextobject"
  LOADK r1 #2
  LOADK r2 #90
  CALL r0 3 2
.lineno 33
  GETGLOBAL r0 "debugprint"
  LOADK r1 "held"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 34
  LOADK r0 #0
  SETGLOBAL r0 "done"
.lineno 35
L1:
  GETGLOBAL r0 "done"
  LOADK r1 #0
  EQ 0 r0 r1
  JMP @L2
.lineno 36
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
  SETGLOBAL r0 "done"
.lineno 37
  JMP @L1
L2:
.lineno 38
  GETGLOBAL r0 "movetextobject"
  LOADK r1 #2
  LOADK r2 #80
  LOADK r3 #170
  LOADK r4 #100
  LOADK r5 #170
  CALL r0 6 2
.lineno 39
  GETGLOBAL r0 "debugprint"
  LOADK r1 "moved on"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #0
  LOADK r5 #6
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #4
  LOADK r6 #7
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #4
  LOADK r7 #8
  CALL r4 4 0
  CALL r0 0 2
.lineno 40
  GETGLOBAL r0 "freetextobject"
  LOADK r1 #2
  CALL r0 2 2
.lineno 41
  GETGLOBAL r0 "debugprint"
  LOADK r1 "let go"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 42
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "moved.png"
  LOADK r2 #0
  CALL r0 3 2
  RETURN r0 1

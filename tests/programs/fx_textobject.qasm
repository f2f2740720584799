; label: fx
; Text objects shown with transitions through the player, sync and async, with layers off and on:
; each ends as DisplayTextObject shows the same object, which stands beside it (x 20 against 100),
; so the .check compares the two. The object has a green hard edge of 2, so its image lies 2
; pixels left of and above the point it is shown at and has a mask. While an async effect shows it
; the object is held: a change is refused (1314). GetAttribute LAYER (22): 7 x, 8 y, 9 type.
; call ExitOnError(false)
; call SetFillStyle(1)
; call CreateBGPic(1, 200, 160, $203040)
; call DisplayBGPic(1)
; call SetFontColor($FFFFFF)
; call SetFontStyle(64, $00FF00, 2)
; call CreateTextObject(1, "II")
; call DisplayTextObject(1, 20, 10)
; call DisplayTextObjectFX(1, 100, 10, 7, 5)
; print "sync", GetLastError(), ReadPixel(100, 10), ReadPixel(98, 10), ReadPixel(102, 10)
; call DisplayTextObject(1, 20, 40)
; h = DisplayTextObjectFX(1, 100, 40, {type = 0, speed = 3, async = 1})
; call RotateTextObject(1, 90)
; print "held", GetLastError()
; done = 0
; while done == 0 do
; done = AsyncDrawFrame(h)
; end
; call RotateTextObject(1, 0)
; print "let go", GetLastError()
; call DisplayTextObjectFX(9, 0, 0)
; print "missing", GetLastError()
; call SaveSnapshot("off.bmp", 0)
; call EnableLayers()
; call DisplayTextObject(1, 20, 80)
; call DisplayTextObjectFX(1, 100, 80, 7, 5)
; print "layer", GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 2, 7), GetAttribute(22, 2, 8), GetAttribute(22, 2, 9)
; call DisplayTextObject(1, 20, 120)
; h = DisplayTextObjectFX(1, 100, 120, {type = 0, speed = 3, async = 1})
; call FreeTextObject(1)
; print "held", GetLastError()
; done = 0
; while done == 0 do
; done = AsyncDrawFrame(h)
; end
; print "layers", GetAttribute(21, 0, 6)
; call SaveSnapshot("on.bmp", 0)
.source "@fx_textobject.q"
  .maxstack 11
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
  LOADK r2 #200
  LOADK r3 #160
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
  GETGLOBAL r0 "displaytextobjectfx"
  LOADK r1 #1
  LOADK r2 #100
  LOADK r3 #10
  LOADK r4 #7
  LOADK r5 #5
  CALL r0 6 2
.lineno 10
  GETGLOBAL r0 "debugprint"
  LOADK r1 "sync"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "readpixel"
  LOADK r4 #100
  LOADK r5 #10
  CALL r3 3 2
  GETGLOBAL r4 "readpixel"
  LOADK r5 #98
  LOADK r6 #10
  CALL r4 3 2
  GETGLOBAL r5 "readpixel"
  LOADK r6 #102
  LOADK r7 #10
  CALL r5 3 0
  CALL r0 0 2
.lineno 11
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #40
  CALL r0 4 2
.lineno 12
  GETGLOBAL r0 "displaytextobjectfx"
  LOADK r1 #1
  LOADK r2 #100
  LOADK r3 #40
  NEWTABLE r4 0 4
  LOADK r5 #0
  SETTABLE r4 "type" r5
  LOADK r5 #3
  SETTABLE r4 "speed" r5
  LOADK r5 #1
  SETTABLE r4 "async" r5
  CALL r0 5 2
  SETGLOBAL r0 "h"
.lineno 13
  GETGLOBAL r0 "rotatetextobject"
  LOADK r1 #1
  LOADK r2 #90
  CALL r0 3 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "held"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 15
  LOADK r0 #0
  SETGLOBAL r0 "done"
.lineno 16
L1:
  GETGLOBAL r0 "done"
  LOADK r1 #0
  EQ 0 r0 r1
  JMP @L2
.lineno 17
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
  SETGLOBAL r0 "done"
.lineno 18
  JMP @L1
L2:
.lineno 19
  GETGLOBAL r0 "rotatetextobject"
  LOADK r1 #1
  LOADK r2 #0
  CALL r0 3 2
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "let go"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 21
  GETGLOBAL r0 "displaytextobjectfx"
  LOADK r1 #9
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 22
  GETGLOBAL r0 "debugprint"
  LOADK r1 "missing"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 23
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "off.bmp"
  LOADK r2 #0
  CALL r0 3 2
.lineno 24
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 25
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #80
  CALL r0 4 2
.lineno 26
  GETGLOBAL r0 "displaytextobjectfx"
  LOADK r1 #1
  LOADK r2 #100
  LOADK r3 #80
  LOADK r4 #7
  LOADK r5 #5
  CALL r0 6 2
.lineno 27
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layer"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #22
  LOADK r4 #1
  LOADK r5 #7
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #8
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #2
  LOADK r7 #7
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #2
  LOADK r8 #8
  CALL r5 4 2
  GETGLOBAL r6 "getattribute"
  LOADK r7 #22
  LOADK r8 #2
  LOADK r9 #9
  CALL r6 4 0
  CALL r0 0 2
.lineno 28
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #120
  CALL r0 4 2
.lineno 29
  GETGLOBAL r0 "displaytextobjectfx"
  LOADK r1 #1
  LOADK r2 #100
  LOADK r3 #120
  NEWTABLE r4 0 4
  LOADK r5 #0
  SETTABLE r4 "type" r5
  LOADK r5 #3
  SETTABLE r4 "speed" r5
  LOADK r5 #1
  SETTABLE r4 "async" r5
  CALL r0 5 2
  SETGLOBAL r0 "h"
.lineno 30
  GETGLOBAL r0 "freetextobject"
  LOADK r1 #1
  CALL r0 2 2
.lineno 31
  GETGLOBAL r0 "debugprint"
  LOADK r1 "held"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 32
  LOADK r0 #0
  SETGLOBAL r0 "done"
.lineno 33
L3:
  GETGLOBAL r0 "done"
  LOADK r1 #0
  EQ 0 r0 r1
  JMP @L4
.lineno 34
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
  SETGLOBAL r0 "done"
.lineno 35
  JMP @L3
L4:
.lineno 36
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layers"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #0
  LOADK r5 #6
  CALL r2 4 0
  CALL r0 0 2
.lineno 37
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "on.bmp"
  LOADK r2 #0
  CALL r0 3 2
  RETURN r0 1

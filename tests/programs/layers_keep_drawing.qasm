; label: layers.commands
; What the display drew with layers off stays under its layers once EnableLayers() switches them
; on, one family of drawing command in each 32-pixel column of a navy picture: Print, TextOut,
; Box, DisplayBrush, Plot and a transition (DisplayBrushFX type 7). A layer added afterwards
; (a 4x4 white brush at 180, 30) is composed over them. The picture itself keeps its own image:
; its pixels under the drawing read navy through BGPicToBrush.
; call CreateBGPic(2, 192, 40, $000040)
; call DisplayBGPic(2)
; call CreateBrush(1, 8, 8, $00FF00)
; call CreateBrush(2, 8, 8, $00FFFF)
; call CreateBrush(3, 4, 4, $FFFFFF)
; call Locate(4, 2)
; call Print("AB")
; call TextOut(36, 2, "AB")
; call Box(68, 4, 8, 8, $FF0000)
; call DisplayBrush(1, 100, 4)
; call Plot(132, 4, $FFFF00)
; call DisplayBrushFX(2, 164, 4, 7, 5)
; call EnableLayers()
; call DisplayBrush(3, 180, 30)
; call VWait()
; call SaveSnapshot("display.png", 1, 1)
; call SaveSnapshot("window.png", 0, 1)
; call BGPicToBrush(2, 9)
; call SelectBrush(9)
; print "picture", ReadPixel(68, 4), ReadPixel(100, 4), ReadPixel(132, 4), ReadPixel(164, 4)
; call EndSelect()
.source "@layers_keep_drawing.q"
  .maxstack 9
.lineno 1
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #2
  LOADK r2 #192
  LOADK r3 #40
  LOADK r4 #64
  CALL r0 5 2
.lineno 2
  GETGLOBAL r0 "displaybgpic"
  LOADK r1 #2
  CALL r0 2 2
.lineno 3
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #65280
  CALL r0 5 2
.lineno 4
  GETGLOBAL r0 "createbrush"
  LOADK r1 #2
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #65535
  CALL r0 5 2
.lineno 5
  GETGLOBAL r0 "createbrush"
  LOADK r1 #3
  LOADK r2 #4
  LOADK r3 #4
  LOADK r4 #16777215
  CALL r0 5 2
.lineno 6
  GETGLOBAL r0 "locate"
  LOADK r1 #4
  LOADK r2 #2
  CALL r0 3 2
.lineno 7
  GETGLOBAL r0 "print"
  LOADK r1 "AB"
  CALL r0 2 2
.lineno 8
  GETGLOBAL r0 "textout"
  LOADK r1 #36
  LOADK r2 #2
  LOADK r3 "AB"
  CALL r0 4 2
.lineno 9
  GETGLOBAL r0 "box"
  LOADK r1 #68
  LOADK r2 #4
  LOADK r3 #8
  LOADK r4 #8
  LOADK r5 #16711680
  CALL r0 6 2
.lineno 10
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #100
  LOADK r3 #4
  CALL r0 4 2
.lineno 11
  GETGLOBAL r0 "plot"
  LOADK r1 #132
  LOADK r2 #4
  LOADK r3 #16776960
  CALL r0 4 2
.lineno 12
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #2
  LOADK r2 #164
  LOADK r3 #4
  LOADK r4 #7
  LOADK r5 #5
  CALL r0 6 2
.lineno 13
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 14
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #3
  LOADK r2 #180
  LOADK r3 #30
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "vwait"
  CALL r0 1 2
.lineno 16
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "display.png"
  LOADK r2 #1
  LOADK r3 #1
  CALL r0 4 2
.lineno 17
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "window.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 18
  GETGLOBAL r0 "bgpictobrush"
  LOADK r1 #2
  LOADK r2 #9
  CALL r0 3 2
.lineno 19
  GETGLOBAL r0 "selectbrush"
  LOADK r1 #9
  CALL r0 2 2
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "picture"
  GETGLOBAL r2 "readpixel"
  LOADK r3 #68
  LOADK r4 #4
  CALL r2 3 2
  GETGLOBAL r3 "readpixel"
  LOADK r4 #100
  LOADK r5 #4
  CALL r3 3 2
  GETGLOBAL r4 "readpixel"
  LOADK r5 #132
  LOADK r6 #4
  CALL r4 3 2
  GETGLOBAL r5 "readpixel"
  LOADK r6 #164
  LOADK r7 #4
  CALL r5 3 0
  CALL r0 0 2
.lineno 21
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
  RETURN r0 1

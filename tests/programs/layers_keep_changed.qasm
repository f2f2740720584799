; label: layers.commands
; Layers keep showing what they showed when a brush or a background picture changes in place or is
; freed under them: a brush changed pixel by pixel and then freed, a brush part whose brush is
; modulated, a brush pixelated and then turned as a layer, a picture part whose picture is scaled
; and then freed, and one whose picture is freed. Every layer is drawn again afterwards (hidden and
; shown), the .check reads their old colours in the snapshot, and each layer answers Collision,
; SelectLayer, a part change, a transition and UndoFX as before the change.
; -- The constants of the libraries, which the assembler does not know.
; SNAPWINDOW = 0
; IMGFMT_PNG = 1
; LAYER_VS_BOX = 47
; LAYER = 22
; ATTRRAWWIDTH = 67
; BRUSH = 3
; ATTRLAYERS = 6
; call ExitOnError(false)
; call CreateBGPic(10, 96, 32, $000040)
; call DisplayBGPic(10)
; call EnableLayers()
; call CreateBrush(1, 8, 8, $FF0000)
; call DisplayBrush(1, 0, 0)
; call CreateBrush(2, 8, 8, $00FF00)
; call DisplayBrushPart(2, 0, 0, 16, 0, 8, 8)
; call CreateBrush(3, 8, 8, $0000FF)
; call WriteBrushPixel(3, 0, 0, $FFFFFF)
; call DisplayBrush(3, 32, 0)
; call CreateBGPic(11, 8, 8, $FFFF00)
; call DisplayBGPicPart(11, 0, 0, 8, 8, 48, 0)
; call CreateBGPic(12, 8, 8, $FF00FF)
; call DisplayBGPicPart(12, 0, 0, 8, 8, 64, 0)
; call WriteBrushPixel(1, 0, 0, $FFFFFF)
; call FreeBrush(1)
; call CreateBrush(1, 4, 4, $FFFFFF)
; print "brush 1 made again", GetLastError()
; call ModulateBrush(2, 0.5, 1, 1)
; call PixelateBrush(3, 4)
; call ScaleBGPic(11, 4, 4)
; call FreeBGPic(11)
; call FreeBGPic(12)
; print "changed", GetLastError()
; for n = 1, 5 do
;   call HideLayer(n)
;   call ShowLayer(n)
; end
; call SaveSnapshot("kept.png", SNAPWINDOW, IMGFMT_PNG)
; for n = 1, 5 do
;   print "collision", n, Collision(LAYER_VS_BOX, n, 16 * n - 13, 3, 2, 2), GetLastError()
; end
; call RotateLayer(3, 180)
; print "turned", GetLastError()
; call SetLayerStyle(2, {partwidth = 4})
; print "part", GetLastError(), GetAttribute(LAYER, 2, ATTRRAWWIDTH)
; call SaveSnapshot("turned.png", SNAPWINDOW, IMGFMT_PNG)
; call HideLayer(5)
; call ShowLayerFX(5, 7, 5)
; print "shown with a transition", GetLastError()
; call SaveSnapshot("shown.png", SNAPWINDOW, IMGFMT_PNG)
; call UndoFX(BRUSH, 3, 7, 5)
; print "undone with a transition", GetLastError(), GetAttribute(LAYER, 1, ATTRLAYERS)
; for n = 1, 4 do
;   call SelectLayer(n)
;   print "selected", n, GetLastError()
;   call EndSelect()
; end
.source "@layers_keep_changed.q"
  .maxstack 38
.lineno 2
  LOADK r0 #0
  SETGLOBAL r0 "snapwindow"
.lineno 3
  LOADK r0 #1
  SETGLOBAL r0 "imgfmt_png"
.lineno 4
  LOADK r0 #47
  SETGLOBAL r0 "layer_vs_box"
.lineno 5
  LOADK r0 #22
  SETGLOBAL r0 "layer"
.lineno 6
  LOADK r0 #67
  SETGLOBAL r0 "attrrawwidth"
.lineno 7
  LOADK r0 #3
  SETGLOBAL r0 "brush"
.lineno 8
  LOADK r0 #6
  SETGLOBAL r0 "attrlayers"
.lineno 9
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 10
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #10
  LOADK r2 #96
  LOADK r3 #32
  LOADK r4 #64
  CALL r0 5 2
.lineno 11
  GETGLOBAL r0 "displaybgpic"
  LOADK r1 #10
  CALL r0 2 2
.lineno 12
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 13
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 14
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "createbrush"
  LOADK r1 #2
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #65280
  CALL r0 5 2
.lineno 16
  GETGLOBAL r0 "displaybrushpart"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #16
  LOADK r5 #0
  LOADK r6 #8
  LOADK r7 #8
  CALL r0 8 2
.lineno 17
  GETGLOBAL r0 "createbrush"
  LOADK r1 #3
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #255
  CALL r0 5 2
.lineno 18
  GETGLOBAL r0 "writebrushpixel"
  LOADK r1 #3
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #16777215
  CALL r0 5 2
.lineno 19
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #3
  LOADK r2 #32
  LOADK r3 #0
  CALL r0 4 2
.lineno 20
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #11
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16776960
  CALL r0 5 2
.lineno 21
  GETGLOBAL r0 "displaybgpicpart"
  LOADK r1 #11
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #8
  LOADK r5 #8
  LOADK r6 #48
  LOADK r7 #0
  CALL r0 8 2
.lineno 22
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #12
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16711935
  CALL r0 5 2
.lineno 23
  GETGLOBAL r0 "displaybgpicpart"
  LOADK r1 #12
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #8
  LOADK r5 #8
  LOADK r6 #64
  LOADK r7 #0
  CALL r0 8 2
.lineno 24
  GETGLOBAL r0 "writebrushpixel"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #16777215
  CALL r0 5 2
.lineno 25
  GETGLOBAL r0 "freebrush"
  LOADK r1 #1
  CALL r0 2 2
.lineno 26
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #4
  LOADK r3 #4
  LOADK r4 #16777215
  CALL r0 5 2
.lineno 27
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush 1 made again"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 28
  GETGLOBAL r0 "modulatebrush"
  LOADK r1 #2
  LOADK r2 #0.5
  LOADK r3 #1
  LOADK r4 #1
  CALL r0 5 2
.lineno 29
  GETGLOBAL r0 "pixelatebrush"
  LOADK r1 #3
  LOADK r2 #4
  CALL r0 3 2
.lineno 30
  GETGLOBAL r0 "scalebgpic"
  LOADK r1 #11
  LOADK r2 #4
  LOADK r3 #4
  CALL r0 4 2
.lineno 31
  GETGLOBAL r0 "freebgpic"
  LOADK r1 #11
  CALL r0 2 2
.lineno 32
  GETGLOBAL r0 "freebgpic"
  LOADK r1 #12
  CALL r0 2 2
.lineno 33
  GETGLOBAL r0 "debugprint"
  LOADK r1 "changed"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 34
  LOADK r20 #1
  LOADK r21 #5
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L1
L2:
  SETGLOBAL r20 "n"
.lineno 35
  GETGLOBAL r27 "hidelayer"
  GETGLOBAL r28 "n"
  CALL r27 2 2
.lineno 36
  GETGLOBAL r27 "showlayer"
  GETGLOBAL r28 "n"
  CALL r27 2 2
.lineno 37
L1:
  FORLOOP r20 @L2
.lineno 38
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "kept.png"
  GETGLOBAL r2 "snapwindow"
  GETGLOBAL r3 "imgfmt_png"
  CALL r0 4 2
.lineno 39
  LOADK r20 #1
  LOADK r21 #5
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L3
L4:
  SETGLOBAL r20 "n"
.lineno 40
  GETGLOBAL r27 "debugprint"
  LOADK r28 "collision"
  GETGLOBAL r29 "n"
  GETGLOBAL r30 "collision"
  GETGLOBAL r31 "layer_vs_box"
  GETGLOBAL r32 "n"
  LOADK r33 #16
  GETGLOBAL r34 "n"
  MUL r33 r33 r34
  LOADK r34 #13
  SUB r33 r33 r34
  LOADK r34 #3
  LOADK r35 #2
  LOADK r36 #2
  CALL r30 7 2
  GETGLOBAL r31 "getlasterror"
  CALL r31 1 0
  CALL r27 0 2
.lineno 41
L3:
  FORLOOP r20 @L4
.lineno 42
  GETGLOBAL r0 "rotatelayer"
  LOADK r1 #3
  LOADK r2 #180
  CALL r0 3 2
.lineno 43
  GETGLOBAL r0 "debugprint"
  LOADK r1 "turned"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 44
  GETGLOBAL r0 "setlayerstyle"
  LOADK r1 #2
  NEWTABLE r2 0 4
  LOADK r3 #4
  SETTABLE r2 "partwidth" r3
  CALL r0 3 2
.lineno 45
  GETGLOBAL r0 "debugprint"
  LOADK r1 "part"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  GETGLOBAL r4 "layer"
  LOADK r5 #2
  GETGLOBAL r6 "attrrawwidth"
  CALL r3 4 0
  CALL r0 0 2
.lineno 46
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "turned.png"
  GETGLOBAL r2 "snapwindow"
  GETGLOBAL r3 "imgfmt_png"
  CALL r0 4 2
.lineno 47
  GETGLOBAL r0 "hidelayer"
  LOADK r1 #5
  CALL r0 2 2
.lineno 48
  GETGLOBAL r0 "showlayerfx"
  LOADK r1 #5
  LOADK r2 #7
  LOADK r3 #5
  CALL r0 4 2
.lineno 49
  GETGLOBAL r0 "debugprint"
  LOADK r1 "shown with a transition"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 50
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "shown.png"
  GETGLOBAL r2 "snapwindow"
  GETGLOBAL r3 "imgfmt_png"
  CALL r0 4 2
.lineno 51
  GETGLOBAL r0 "undofx"
  GETGLOBAL r1 "brush"
  LOADK r2 #3
  LOADK r3 #7
  LOADK r4 #5
  CALL r0 5 2
.lineno 52
  GETGLOBAL r0 "debugprint"
  LOADK r1 "undone with a transition"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  GETGLOBAL r4 "layer"
  LOADK r5 #1
  GETGLOBAL r6 "attrlayers"
  CALL r3 4 0
  CALL r0 0 2
.lineno 53
  LOADK r20 #1
  LOADK r21 #4
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L5
L6:
  SETGLOBAL r20 "n"
.lineno 54
  GETGLOBAL r27 "selectlayer"
  GETGLOBAL r28 "n"
  CALL r27 2 2
.lineno 55
  GETGLOBAL r27 "debugprint"
  LOADK r28 "selected"
  GETGLOBAL r29 "n"
  GETGLOBAL r30 "getlasterror"
  CALL r30 1 0
  CALL r27 0 2
.lineno 56
  GETGLOBAL r27 "endselect"
  CALL r27 1 2
.lineno 57
L5:
  FORLOOP r20 @L6
  RETURN r0 1

; label: layers.commands
; A picture part layer belongs to its background picture only: an anim and a text object that
; share the picture's number are other objects, and making them again, changing them or freeing
; them leaves the part as it was. Picture 11's part stays yellow (judged by the .check), answers
; Collision and SelectLayer, and the one layer is all there is.
; SNAPWINDOW = 0
; IMGFMT_PNG = 1
; LAYER_VS_BOX = 47
; LAYER = 22
; ATTRLAYERS = 6
; call ExitOnError(false)
; call CreateBGPic(10, 32, 16, $000040)
; call DisplayBGPic(10)
; call EnableLayers()
; call CreateBGPic(11, 8, 8, $FFFF00)
; call DisplayBGPicPart(11, 0, 0, 8, 8, 8, 4)
; call CreateTextObject(11, "x")
; call CreateTextObject(11, "y")
; call FreeTextObject(11)
; print "text object made twice and freed", GetLastError()
; call CreateBrush(1, 4, 4, $FF0000)
; call CreateAnim(11, 1, 4, 4, 1, 1)
; call ScaleAnim(11, 8, 8)
; call FreeAnim(11)
; print "anim made, scaled and freed", GetLastError()
; call HideLayer(1)
; call ShowLayer(1)
; call SaveSnapshot("part.png", SNAPWINDOW, IMGFMT_PNG)
; print "collision", Collision(LAYER_VS_BOX, 1, 10, 6, 2, 2), GetLastError()
; call SelectLayer(1)
; print "selected", GetLastError()
; call EndSelect()
; print "layers", GetAttribute(LAYER, 1, ATTRLAYERS)
.source "@layers_part_other_kinds.q"
  .maxstack 10
.lineno 1
  LOADK r0 #0
  SETGLOBAL r0 "snapwindow"
.lineno 2
  LOADK r0 #1
  SETGLOBAL r0 "imgfmt_png"
.lineno 3
  LOADK r0 #47
  SETGLOBAL r0 "layer_vs_box"
.lineno 4
  LOADK r0 #22
  SETGLOBAL r0 "layer"
.lineno 5
  LOADK r0 #6
  SETGLOBAL r0 "attrlayers"
.lineno 6
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 7
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #10
  LOADK r2 #32
  LOADK r3 #16
  LOADK r4 #64
  CALL r0 5 2
.lineno 8
  GETGLOBAL r0 "displaybgpic"
  LOADK r1 #10
  CALL r0 2 2
.lineno 9
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 10
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #11
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16776960
  CALL r0 5 2
.lineno 11
  GETGLOBAL r0 "displaybgpicpart"
  LOADK r1 #11
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #8
  LOADK r5 #8
  LOADK r6 #8
  LOADK r7 #4
  CALL r0 8 2
.lineno 12
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #11
  LOADK r2 "x"
  CALL r0 3 2
.lineno 13
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #11
  LOADK r2 "y"
  CALL r0 3 2
.lineno 14
  GETGLOBAL r0 "freetextobject"
  LOADK r1 #11
  CALL r0 2 2
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "text object made twice and freed"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 16
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #4
  LOADK r3 #4
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 17
  GETGLOBAL r0 "createanim"
  LOADK r1 #11
  LOADK r2 #1
  LOADK r3 #4
  LOADK r4 #4
  LOADK r5 #1
  LOADK r6 #1
  CALL r0 7 2
.lineno 18
  GETGLOBAL r0 "scaleanim"
  LOADK r1 #11
  LOADK r2 #8
  LOADK r3 #8
  CALL r0 4 2
.lineno 19
  GETGLOBAL r0 "freeanim"
  LOADK r1 #11
  CALL r0 2 2
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "anim made, scaled and freed"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 21
  GETGLOBAL r0 "hidelayer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 22
  GETGLOBAL r0 "showlayer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 23
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "part.png"
  GETGLOBAL r2 "snapwindow"
  GETGLOBAL r3 "imgfmt_png"
  CALL r0 4 2
.lineno 24
  GETGLOBAL r0 "debugprint"
  LOADK r1 "collision"
  GETGLOBAL r2 "collision"
  GETGLOBAL r3 "layer_vs_box"
  LOADK r4 #1
  LOADK r5 #10
  LOADK r6 #6
  LOADK r7 #2
  LOADK r8 #2
  CALL r2 7 2
  GETGLOBAL r3 "getlasterror"
  CALL r3 1 0
  CALL r0 0 2
.lineno 25
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "selected"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layers"
  GETGLOBAL r2 "getattribute"
  GETGLOBAL r3 "layer"
  LOADK r4 #1
  GETGLOBAL r5 "attrlayers"
  CALL r2 4 0
  CALL r0 0 2
  RETURN r0 1

; label: display.targets
; GetAttribute(21, 1, 54) (#DISPLAY, #ATTROUTPUTDEVICE) names where drawing goes: the object type
; of the selected object (brush 3, anim 4, background picture 1, layer 22; 0 on the display and
; on a background picture's layers), its id (the display's own on the display; an automatic id
; as the same light user data) and the output type (picture 3, mask 28, alpha channel 30; 0 on
; the display and on a background picture's layers); while double buffering 0 0 0.
; function id_of(type, id, output)
; return id
; end
; call ExitOnError(0)
; print "display", GetAttribute(21, 1, 54)
; call CreateBrush(10, 8, 8, $FF0000)
; call CreateBrush(11, 8, 8, $00FF00)
; call CreateBrush(12, 8, 8, $0000FF)
; call CreateAnim(7, 10, 4, 4, 2, 2)
; call CreateBGPic(20, 8, 8, $000000)
; call SelectBrush(10)
; print "brush", GetAttribute(21, 1, 54)
; call SelectMask(11)
; print "brush mask", GetAttribute(21, 1, 54)
; call SelectAlphaChannel(12)
; print "brush alpha", GetAttribute(21, 1, 54)
; call SelectAnim(7, 2)
; print "anim frame", GetAttribute(21, 1, 54)
; call SelectMask(7, 4, 1)
; print "anim mask", GetAttribute(21, 1, 54)
; call SelectAlphaChannel(7, 4, 2)
; print "anim alpha", GetAttribute(21, 1, 54)
; call SelectBGPic(20, 0)
; print "bgpic", GetAttribute(21, 1, 54)
; call SelectMask(20, 1)
; print "bgpic mask", GetAttribute(21, 1, 54)
; h = CreateBrush(nil, 4, 4, $FFFFFF)
; call SelectBrush(h)
; if id_of(GetAttribute(21, 1, 54)) == h then
; print "automatic id"
; else
; print "another id", GetAttribute(21, 1, 54)
; end
; call EndSelect()
; print "ended", GetAttribute(21, 1, 54)
; call BeginDoubleBuffer()
; print "double buffer", GetAttribute(21, 1, 54)
; call SelectBrush(10)
; print "brush while double buffering", GetAttribute(21, 1, 54)
; call EndSelect()
; call EndDoubleBuffer()
; call EnableLayers()
; call DisplayBrush(10, 0, 0)
; call SelectLayer(1)
; print "layer", GetAttribute(21, 1, 54)
; call SelectMask(1, 22)
; print "layer mask", GetAttribute(21, 1, 54)
; call SelectAlphaChannel(1, 22)
; print "layer alpha", GetAttribute(21, 1, 54)
; call SelectBGPic(20)
; print "bgpic layers", GetAttribute(21, 1, 54)
; call EndSelect()
; print "end", GetLastError()
.source "@output_device.q"
  .maxstack 8
.lineno 1
  CLOSURE r0 f0
  SETGLOBAL r0 "id_of"
.lineno 4
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 5
  GETGLOBAL r0 "debugprint"
  LOADK r1 "display"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 6
  GETGLOBAL r0 "createbrush"
  LOADK r1 #10
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 7
  GETGLOBAL r0 "createbrush"
  LOADK r1 #11
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #65280
  CALL r0 5 2
.lineno 8
  GETGLOBAL r0 "createbrush"
  LOADK r1 #12
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #255
  CALL r0 5 2
.lineno 9
  GETGLOBAL r0 "createanim"
  LOADK r1 #7
  LOADK r2 #10
  LOADK r3 #4
  LOADK r4 #4
  LOADK r5 #2
  LOADK r6 #2
  CALL r0 7 2
.lineno 10
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #20
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #0
  CALL r0 5 2
.lineno 11
  GETGLOBAL r0 "selectbrush"
  LOADK r1 #10
  CALL r0 2 2
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "selectmask"
  LOADK r1 #11
  CALL r0 2 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush mask"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 15
  GETGLOBAL r0 "selectalphachannel"
  LOADK r1 #12
  CALL r0 2 2
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush alpha"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 17
  GETGLOBAL r0 "selectanim"
  LOADK r1 #7
  LOADK r2 #2
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "anim frame"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 19
  GETGLOBAL r0 "selectmask"
  LOADK r1 #7
  LOADK r2 #4
  LOADK r3 #1
  CALL r0 4 2
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "anim mask"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 21
  GETGLOBAL r0 "selectalphachannel"
  LOADK r1 #7
  LOADK r2 #4
  LOADK r3 #2
  CALL r0 4 2
.lineno 22
  GETGLOBAL r0 "debugprint"
  LOADK r1 "anim alpha"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 23
  GETGLOBAL r0 "selectbgpic"
  LOADK r1 #20
  LOADK r2 #0
  CALL r0 3 2
.lineno 24
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bgpic"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 25
  GETGLOBAL r0 "selectmask"
  LOADK r1 #20
  LOADK r2 #1
  CALL r0 3 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bgpic mask"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "createbrush"
  LOADNIL r1 r1
  LOADK r2 #4
  LOADK r3 #4
  LOADK r4 #16777215
  CALL r0 5 2
  SETGLOBAL r0 "h"
.lineno 28
  GETGLOBAL r0 "selectbrush"
  GETGLOBAL r1 "h"
  CALL r0 2 2
.lineno 29
  GETGLOBAL r0 "id_of"
  GETGLOBAL r1 "getattribute"
  LOADK r2 #21
  LOADK r3 #1
  LOADK r4 #54
  CALL r1 4 0
  CALL r0 0 2
  GETGLOBAL r1 "h"
  EQ 0 r0 r1
  JMP @L2
.lineno 30
  GETGLOBAL r0 "debugprint"
  LOADK r1 "automatic id"
  CALL r0 2 2
.lineno 31
  JMP @L3
L2:
.lineno 32
  GETGLOBAL r0 "debugprint"
  LOADK r1 "another id"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 33
L3:
.lineno 34
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 35
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ended"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 36
  GETGLOBAL r0 "begindoublebuffer"
  CALL r0 1 2
.lineno 37
  GETGLOBAL r0 "debugprint"
  LOADK r1 "double buffer"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 38
  GETGLOBAL r0 "selectbrush"
  LOADK r1 #10
  CALL r0 2 2
.lineno 39
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush while double buffering"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 40
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 41
  GETGLOBAL r0 "enddoublebuffer"
  CALL r0 1 2
.lineno 42
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 43
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #10
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 44
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 45
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layer"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 46
  GETGLOBAL r0 "selectmask"
  LOADK r1 #1
  LOADK r2 #22
  CALL r0 3 2
.lineno 47
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layer mask"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 48
  GETGLOBAL r0 "selectalphachannel"
  LOADK r1 #1
  LOADK r2 #22
  CALL r0 3 2
.lineno 49
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layer alpha"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 50
  GETGLOBAL r0 "selectbgpic"
  LOADK r1 #20
  CALL r0 2 2
.lineno 51
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bgpic layers"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #1
  LOADK r5 #54
  CALL r2 4 0
  CALL r0 0 2
.lineno 52
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 53
  GETGLOBAL r0 "debugprint"
  LOADK r1 "end"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1
.function
  .params 3
  .maxstack 8
.lineno 2
  MOVE r3 r1
  RETURN r3 2
.lineno 3
  RETURN r0 1
.end

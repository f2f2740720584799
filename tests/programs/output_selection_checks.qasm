; label: layers
; What the commands that want the display, or its layers, as the output answer while a selection
; takes the drawing: one row per selection, one column per command. An anim's frame names
; SelectAnim (1339), any other selected picture SelectBrush (1082: a brush, a layer, a background
; picture selected to be drawn into), a mask 1147 and an alpha channel 1167, also an anim's; the
; sprite commands and InKeyStr name any background picture selection SelectBGPic (1056).
; GetAttribute LAYER (22) ATTRWIDTH (0) reads the display's own layers while a picture, mask or alpha
; channel is drawn into. With the display's layers selected (the last row) the layer commands and
; AsyncDrawFrame work, and PlayVideo goes on to look for its video (1449).
; Columns: ShowLayer, SetLayerStyle, GetAttribute (error, width), DisplaySprite, RemoveSprites,
; InKeyStr, PlayVideo, AsyncDrawFrame.
; call ExitOnError(0)
; call EnableLayers()
; call CreateBrush(1, 20, 30, $FF0000)
; call CreateBGPic(2, 40, 40, $00FF00)
; call CreateAnim(3, 1, 10, 10, 2, 2)
; call CreateSprite(5, 3, 1)
; call CreateBrush(6, 8, 8, $FFFFFF)
; call DisplayBrush(1, 10, 10)
; h = MoveBrush(6, 10, 50, 50, 50, {async = 1})
; function pick(s)
;   name = "?"
;   if s == 1 then
;     call SelectBrush(1)
;     name = "brush"
;   end
;   if s == 2 then
;     call SelectAnim(3, 1)
;     name = "anim frame"
;   end
;   if s == 3 then
;     call SelectLayer(1)
;     name = "layer"
;   end
;   if s == 4 then
;     call SelectBGPic(2, 0)
;     name = "picture, mode 0"
;   end
;   if s == 5 then
;     call SelectMask(3, 4, 1)
;     name = "anim's mask"
;   end
;   if s == 6 then
;     call SelectAlphaChannel(3, 4, 1)
;     name = "anim's alpha channel"
;   end
;   if s == 7 then
;     call SelectMask(1)
;     name = "brush's mask"
;   end
;   if s == 8 then
;     call SelectBGPic(nil, 2)
;     name = "display's layers"
;   end
;   ok = GetLastError()
;   if ok ~= 0 then
;     print name, "not selected", ok
;   end
;   return ok
; end
; for s = 1, 8 do
;   ok = pick(s)
;   if ok == 0 then
;     call ShowLayer(1)
;     a = GetLastError()
;     call SetLayerStyle(1, {hidden = 0})
;     b = GetLastError()
;     w = GetAttribute(22, 1, 0)
;     c = GetLastError()
;     call DisplaySprite(5, 0, 0)
;     d = GetLastError()
;     call RemoveSprites()
;     e = GetLastError()
;     call InKeyStr(0)
;     f = GetLastError()
;     call PlayVideo(1)
;     g = GetLastError()
;     call AsyncDrawFrame(h)
;     print name, a, b, c, w, d, e, f, g, GetLastError()
;   end
;   call EndSelect()
; end
.source "@output_selection_checks.q"
  .maxstack 39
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
  LOADK r3 #30
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 4
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #2
  LOADK r2 #40
  LOADK r3 #40
  LOADK r4 #65280
  CALL r0 5 2
.lineno 5
  GETGLOBAL r0 "createanim"
  LOADK r1 #3
  LOADK r2 #1
  LOADK r3 #10
  LOADK r4 #10
  LOADK r5 #2
  LOADK r6 #2
  CALL r0 7 2
.lineno 6
  GETGLOBAL r0 "createsprite"
  LOADK r1 #5
  LOADK r2 #3
  LOADK r3 #1
  CALL r0 4 2
.lineno 7
  GETGLOBAL r0 "createbrush"
  LOADK r1 #6
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16777215
  CALL r0 5 2
.lineno 8
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #10
  CALL r0 4 2
.lineno 9
  GETGLOBAL r0 "movebrush"
  LOADK r1 #6
  LOADK r2 #10
  LOADK r3 #50
  LOADK r4 #50
  LOADK r5 #50
  NEWTABLE r6 0 4
  LOADK r7 #1
  SETTABLE r6 "async" r7
  CALL r0 7 2
  SETGLOBAL r0 "h"
.lineno 10
  CLOSURE r0 f0
  SETGLOBAL r0 "pick"
.lineno 50
  LOADK r20 #1
  LOADK r21 #8
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L19
L20:
  SETGLOBAL r20 "s"
.lineno 51
  GETGLOBAL r27 "pick"
  GETGLOBAL r28 "s"
  CALL r27 2 2
  SETGLOBAL r27 "ok"
.lineno 52
  GETGLOBAL r27 "ok"
  LOADK r28 #0
  EQ 0 r27 r28
  JMP @L22
.lineno 53
  GETGLOBAL r27 "showlayer"
  LOADK r28 #1
  CALL r27 2 2
.lineno 54
  GETGLOBAL r27 "getlasterror"
  CALL r27 1 2
  SETGLOBAL r27 "a"
.lineno 55
  GETGLOBAL r27 "setlayerstyle"
  LOADK r28 #1
  NEWTABLE r29 0 4
  LOADK r30 #0
  SETTABLE r29 "hidden" r30
  CALL r27 3 2
.lineno 56
  GETGLOBAL r27 "getlasterror"
  CALL r27 1 2
  SETGLOBAL r27 "b"
.lineno 57
  GETGLOBAL r27 "getattribute"
  LOADK r28 #22
  LOADK r29 #1
  LOADK r30 #0
  CALL r27 4 2
  SETGLOBAL r27 "w"
.lineno 58
  GETGLOBAL r27 "getlasterror"
  CALL r27 1 2
  SETGLOBAL r27 "c"
.lineno 59
  GETGLOBAL r27 "displaysprite"
  LOADK r28 #5
  LOADK r29 #0
  LOADK r30 #0
  CALL r27 4 2
.lineno 60
  GETGLOBAL r27 "getlasterror"
  CALL r27 1 2
  SETGLOBAL r27 "d"
.lineno 61
  GETGLOBAL r27 "removesprites"
  CALL r27 1 2
.lineno 62
  GETGLOBAL r27 "getlasterror"
  CALL r27 1 2
  SETGLOBAL r27 "e"
.lineno 63
  GETGLOBAL r27 "inkeystr"
  LOADK r28 #0
  CALL r27 2 2
.lineno 64
  GETGLOBAL r27 "getlasterror"
  CALL r27 1 2
  SETGLOBAL r27 "f"
.lineno 65
  GETGLOBAL r27 "playvideo"
  LOADK r28 #1
  CALL r27 2 2
.lineno 66
  GETGLOBAL r27 "getlasterror"
  CALL r27 1 2
  SETGLOBAL r27 "g"
.lineno 67
  GETGLOBAL r27 "asyncdrawframe"
  GETGLOBAL r28 "h"
  CALL r27 2 2
.lineno 68
  GETGLOBAL r27 "debugprint"
  GETGLOBAL r28 "name"
  GETGLOBAL r29 "a"
  GETGLOBAL r30 "b"
  GETGLOBAL r31 "c"
  GETGLOBAL r32 "w"
  GETGLOBAL r33 "d"
  GETGLOBAL r34 "e"
  GETGLOBAL r35 "f"
  GETGLOBAL r36 "g"
  GETGLOBAL r37 "getlasterror"
  CALL r37 1 0
  CALL r27 0 2
.lineno 69
L22:
.lineno 70
  GETGLOBAL r27 "endselect"
  CALL r27 1 2
.lineno 71
L19:
  FORLOOP r20 @L20
  RETURN r0 1
.function
  .params 1
  .maxstack 8
.lineno 11
  LOADK r1 "?"
  SETGLOBAL r1 "name"
.lineno 12
  MOVE r1 r0
  LOADK r2 #1
  EQ 0 r1 r2
  JMP @L2
.lineno 13
  GETGLOBAL r1 "selectbrush"
  LOADK r2 #1
  CALL r1 2 2
.lineno 14
  LOADK r1 "brush"
  SETGLOBAL r1 "name"
.lineno 15
L2:
.lineno 16
  MOVE r1 r0
  LOADK r2 #2
  EQ 0 r1 r2
  JMP @L4
.lineno 17
  GETGLOBAL r1 "selectanim"
  LOADK r2 #3
  LOADK r3 #1
  CALL r1 3 2
.lineno 18
  LOADK r1 "anim frame"
  SETGLOBAL r1 "name"
.lineno 19
L4:
.lineno 20
  MOVE r1 r0
  LOADK r2 #3
  EQ 0 r1 r2
  JMP @L6
.lineno 21
  GETGLOBAL r1 "selectlayer"
  LOADK r2 #1
  CALL r1 2 2
.lineno 22
  LOADK r1 "layer"
  SETGLOBAL r1 "name"
.lineno 23
L6:
.lineno 24
  MOVE r1 r0
  LOADK r2 #4
  EQ 0 r1 r2
  JMP @L8
.lineno 25
  GETGLOBAL r1 "selectbgpic"
  LOADK r2 #2
  LOADK r3 #0
  CALL r1 3 2
.lineno 26
  LOADK r1 "picture, mode 0"
  SETGLOBAL r1 "name"
.lineno 27
L8:
.lineno 28
  MOVE r1 r0
  LOADK r2 #5
  EQ 0 r1 r2
  JMP @L10
.lineno 29
  GETGLOBAL r1 "selectmask"
  LOADK r2 #3
  LOADK r3 #4
  LOADK r4 #1
  CALL r1 4 2
.lineno 30
  LOADK r1 "anim's mask"
  SETGLOBAL r1 "name"
.lineno 31
L10:
.lineno 32
  MOVE r1 r0
  LOADK r2 #6
  EQ 0 r1 r2
  JMP @L12
.lineno 33
  GETGLOBAL r1 "selectalphachannel"
  LOADK r2 #3
  LOADK r3 #4
  LOADK r4 #1
  CALL r1 4 2
.lineno 34
  LOADK r1 "anim's alpha channel"
  SETGLOBAL r1 "name"
.lineno 35
L12:
.lineno 36
  MOVE r1 r0
  LOADK r2 #7
  EQ 0 r1 r2
  JMP @L14
.lineno 37
  GETGLOBAL r1 "selectmask"
  LOADK r2 #1
  CALL r1 2 2
.lineno 38
  LOADK r1 "brush's mask"
  SETGLOBAL r1 "name"
.lineno 39
L14:
.lineno 40
  MOVE r1 r0
  LOADK r2 #8
  EQ 0 r1 r2
  JMP @L16
.lineno 41
  GETGLOBAL r1 "selectbgpic"
  LOADNIL r2 r2
  LOADK r3 #2
  CALL r1 3 2
.lineno 42
  LOADK r1 "display's layers"
  SETGLOBAL r1 "name"
.lineno 43
L16:
.lineno 44
  GETGLOBAL r1 "getlasterror"
  CALL r1 1 2
  SETGLOBAL r1 "ok"
.lineno 45
  GETGLOBAL r1 "ok"
  LOADK r2 #0
  EQ 1 r1 r2
  JMP @L18
.lineno 46
  GETGLOBAL r1 "debugprint"
  GETGLOBAL r2 "name"
  LOADK r3 "not selected"
  GETGLOBAL r4 "ok"
  CALL r1 4 2
.lineno 47
L18:
.lineno 48
  GETGLOBAL r1 "ok"
  RETURN r1 2
.lineno 49
  RETURN r0 1
.end

; label: layers
; Frames of NEXTFRAME (29, by anim) and NEXTFRAME2 (34, by layer) move-list entries on a layer that
; already shows the anim count as NextFrame's do: 1..count, 0 the next (after the last the first),
; -1 the last, anything else ERR_ANIMFRAME (1094); the layer then shows that frame. The anim has
; three frames, red, green and blue. Each row: kind, frame, error, ATTRCURFRAME (12); the display
; is saved after each (step_N.png, judged by the check). The last step makes a new layer, whose
; frame 0 is the second, after a frame past the last that leaves no layer behind. Then the same on a layer of another picture selected with its layers.
; call ExitOnError(0)
; call CreateBrush(1, 30, 10, $FF0000)
; call SelectBrush(1)
; call SetFillStyle(1)
; call Box(10, 0, 10, 10, $00FF00)
; call Box(20, 0, 10, 10, $0000FF)
; call EndSelect()
; call CreateAnim(3, 1, 10, 10, 3, 3)
; call EnableLayers()
; call DisplayAnimFrame(3, 20, 20, 1)
; n = 0
; function step(kind, target, frame)
;   l = AddMove(nil, kind, target, 20, 20, frame)
;   call DoMove(l)
;   print kind, frame, GetLastError(), GetAttribute(22, 1, 12)
;   call ClearMove(l)
;   call VWait()
;   n = n + 1
;   call SaveSnapshot("step_" .. n .. ".png", 1, 1)
; end
; call step(34, 1, 2)
; call step(34, 1, 1)
; call step(34, 1, 0)
; call step(34, 1, -1)
; call step(34, 1, 0)
; call step(34, 1, 4)
; call step(29, 3, 3)
; call step(29, 3, 1)
; call step(29, 3, 0)
; call step(29, 3, -1)
; call step(29, 3, -2)
; call RemoveLayer(1)
; l = AddMove(nil, 29, 3, 20, 20, 4)
; call DoMove(l)
; print "no layer, frame 4", GetLastError(), GetAttribute(21, 1, 6)
; call ClearMove(l)
; call step(29, 3, 0)
; -- A layer of another picture selected with its layers, by DoMove and by NextFrame.
; call CreateBGPic(2, 40, 40, $000000)
; call SelectBGPic(2, 2)
; call DisplayAnimFrame(3, 0, 0, 1)
; l = AddMove(nil, 34, 1, 0, 0, 3)
; call DoMove(l)
; print "picture 2", GetLastError(), GetAttribute(22, 1, 12)
; call NextFrame(1)
; print "NextFrame", GetLastError(), GetAttribute(22, 1, 12)
; call EndSelect()
.source "@movelist_frames.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #30
  LOADK r3 #10
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 3
  GETGLOBAL r0 "selectbrush"
  LOADK r1 #1
  CALL r0 2 2
.lineno 4
  GETGLOBAL r0 "setfillstyle"
  LOADK r1 #1
  CALL r0 2 2
.lineno 5
  GETGLOBAL r0 "box"
  LOADK r1 #10
  LOADK r2 #0
  LOADK r3 #10
  LOADK r4 #10
  LOADK r5 #65280
  CALL r0 6 2
.lineno 6
  GETGLOBAL r0 "box"
  LOADK r1 #20
  LOADK r2 #0
  LOADK r3 #10
  LOADK r4 #10
  LOADK r5 #255
  CALL r0 6 2
.lineno 7
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 8
  GETGLOBAL r0 "createanim"
  LOADK r1 #3
  LOADK r2 #1
  LOADK r3 #10
  LOADK r4 #10
  LOADK r5 #3
  LOADK r6 #3
  CALL r0 7 2
.lineno 9
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 10
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #3
  LOADK r2 #20
  LOADK r3 #20
  LOADK r4 #1
  CALL r0 5 2
.lineno 11
  LOADK r0 #0
  SETGLOBAL r0 "n"
.lineno 12
  CLOSURE r0 f0
  SETGLOBAL r0 "step"
.lineno 21
  GETGLOBAL r0 "step"
  LOADK r1 #34
  LOADK r2 #1
  LOADK r3 #2
  CALL r0 4 2
.lineno 22
  GETGLOBAL r0 "step"
  LOADK r1 #34
  LOADK r2 #1
  LOADK r3 #1
  CALL r0 4 2
.lineno 23
  GETGLOBAL r0 "step"
  LOADK r1 #34
  LOADK r2 #1
  LOADK r3 #0
  CALL r0 4 2
.lineno 24
  GETGLOBAL r0 "step"
  LOADK r1 #34
  LOADK r2 #1
  LOADK r3 #-1
  CALL r0 4 2
.lineno 25
  GETGLOBAL r0 "step"
  LOADK r1 #34
  LOADK r2 #1
  LOADK r3 #0
  CALL r0 4 2
.lineno 26
  GETGLOBAL r0 "step"
  LOADK r1 #34
  LOADK r2 #1
  LOADK r3 #4
  CALL r0 4 2
.lineno 27
  GETGLOBAL r0 "step"
  LOADK r1 #29
  LOADK r2 #3
  LOADK r3 #3
  CALL r0 4 2
.lineno 28
  GETGLOBAL r0 "step"
  LOADK r1 #29
  LOADK r2 #3
  LOADK r3 #1
  CALL r0 4 2
.lineno 29
  GETGLOBAL r0 "step"
  LOADK r1 #29
  LOADK r2 #3
  LOADK r3 #0
  CALL r0 4 2
.lineno 30
  GETGLOBAL r0 "step"
  LOADK r1 #29
  LOADK r2 #3
  LOADK r3 #-1
  CALL r0 4 2
.lineno 31
  GETGLOBAL r0 "step"
  LOADK r1 #29
  LOADK r2 #3
  LOADK r3 #-2
  CALL r0 4 2
.lineno 32
  GETGLOBAL r0 "removelayer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 33
  GETGLOBAL r0 "addmove"
  LOADNIL r1 r1
  LOADK r2 #29
  LOADK r3 #3
  LOADK r4 #20
  LOADK r5 #20
  LOADK r6 #4
  CALL r0 7 2
  SETGLOBAL r0 "l"
.lineno 34
  GETGLOBAL r0 "domove"
  GETGLOBAL r1 "l"
  CALL r0 2 2
.lineno 35
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no layer, frame 4"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #21
  LOADK r5 #1
  LOADK r6 #6
  CALL r3 4 0
  CALL r0 0 2
.lineno 36
  GETGLOBAL r0 "clearmove"
  GETGLOBAL r1 "l"
  CALL r0 2 2
.lineno 37
  GETGLOBAL r0 "step"
  LOADK r1 #29
  LOADK r2 #3
  LOADK r3 #0
  CALL r0 4 2
.lineno 39
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #2
  LOADK r2 #40
  LOADK r3 #40
  LOADK r4 #0
  CALL r0 5 2
.lineno 40
  GETGLOBAL r0 "selectbgpic"
  LOADK r1 #2
  LOADK r2 #2
  CALL r0 3 2
.lineno 41
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #3
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #1
  CALL r0 5 2
.lineno 42
  GETGLOBAL r0 "addmove"
  LOADNIL r1 r1
  LOADK r2 #34
  LOADK r3 #1
  LOADK r4 #0
  LOADK r5 #0
  LOADK r6 #3
  CALL r0 7 2
  SETGLOBAL r0 "l"
.lineno 43
  GETGLOBAL r0 "domove"
  GETGLOBAL r1 "l"
  CALL r0 2 2
.lineno 44
  GETGLOBAL r0 "debugprint"
  LOADK r1 "picture 2"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #12
  CALL r3 4 0
  CALL r0 0 2
.lineno 45
  GETGLOBAL r0 "nextframe"
  LOADK r1 #1
  CALL r0 2 2
.lineno 46
  GETGLOBAL r0 "debugprint"
  LOADK r1 "NextFrame"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #12
  CALL r3 4 0
  CALL r0 0 2
.lineno 47
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
  RETURN r0 1
.function
  .params 3
  .maxstack 12
.lineno 13
  GETGLOBAL r3 "addmove"
  LOADNIL r4 r4
  MOVE r5 r0
  MOVE r6 r1
  LOADK r7 #20
  LOADK r8 #20
  MOVE r9 r2
  CALL r3 7 2
  SETGLOBAL r3 "l"
.lineno 14
  GETGLOBAL r3 "domove"
  GETGLOBAL r4 "l"
  CALL r3 2 2
.lineno 15
  GETGLOBAL r3 "debugprint"
  MOVE r4 r0
  MOVE r5 r2
  GETGLOBAL r6 "getlasterror"
  CALL r6 1 2
  GETGLOBAL r7 "getattribute"
  LOADK r8 #22
  LOADK r9 #1
  LOADK r10 #12
  CALL r7 4 0
  CALL r3 0 2
.lineno 16
  GETGLOBAL r3 "clearmove"
  GETGLOBAL r4 "l"
  CALL r3 2 2
.lineno 17
  GETGLOBAL r3 "vwait"
  CALL r3 1 2
.lineno 18
  GETGLOBAL r3 "n"
  LOADK r4 #1
  ADD r3 r3 r4
  SETGLOBAL r3 "n"
.lineno 19
  GETGLOBAL r3 "savesnapshot"
  LOADK r4 "step_"
  GETGLOBAL r5 "n"
  CONCAT r4 r4 r5
  LOADK r5 ".png"
  CONCAT r4 r4 r5
  LOADK r5 #1
  LOADK r6 #1
  CALL r3 4 2
.lineno 20
  RETURN r0 1
.end

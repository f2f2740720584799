; label: layers.commands
; SelectLayer, SelectMask and SelectAlphaChannel of an anim layer with a frame (1-based) draw into
; that frame of the layer's own copy of the anim: the layer stays an anim layer, a drawn frame
; that is not shown shows when the layer steps to it, a drawn frame that is shown shows at the
; select's end, and the anim itself keeps its frames. The refusals: a frame past the last
; (1094), an anim layer without a frame (1014), a frame of a brush layer (1155) and a frame of an
; anim read from disk (1338). Layer kinds are printed as GetAttribute(22, n, 9); 11 and 12 are
; the frame count and the shown frame.
; call ExitOnError(0)
; call EnableLayers()
; call LoadAnim(1, "strip.png", {width = 16, height = 16, frames = 3})
; call DisplayAnimFrame(1, 10, 10, 1)
; call CreateBrush(2, 4, 4, $FFFFFF)
; call SelectLayer(1, 0, 2)
; call DisplayBrush(2, 0, 0)
; call EndSelect()
; print "drawn into frame 2", GetLastError(), GetAttribute(22, 1, 9), GetAttribute(22, 1, 11), GetAttribute(22, 1, 12)
; call SaveSnapshot("shown1.png", 0, 1)
; call SetLayerStyle(1, {frame = 2})
; call SaveSnapshot("shown2.png", 0, 1)
; call SelectLayer(1, 0, 2)
; call DisplayBrush(2, 12, 12)
; call EndSelect()
; call SaveSnapshot("drawn2.png", 0, 1)
; call SetLayerStyle(1, {frame = 1})
; print "stepped back", GetAttribute(22, 1, 9), GetAttribute(22, 1, 12)
; call DisplayAnimFrame(1, 40, 10, 2)
; call SelectMask(1, 22, 3)
; call SetMaskMode(1)
; call Cls()
; call SetMaskMode(0)
; call EndSelect()
; call SetLayerStyle(1, {frame = 3})
; print "mask of frame 3", GetLastError(), GetAttribute(22, 1, 9), GetAttribute(22, 1, 12)
; call SaveSnapshot("masked3.png", 0, 1)
; call SelectAlphaChannel(1, 22, 2)
; print "alpha of frame 2", GetLastError(), ReadPixel(0, 0)
; call EndSelect()
; call SelectLayer(1, 0, 4)
; print "frame past the last", GetLastError()
; call SelectMask(1, 22, 4)
; print "mask past the last", GetLastError()
; call SelectLayer(1)
; print "no frame", GetLastError()
; call SelectAlphaChannel(1, 22)
; print "alpha without a frame", GetLastError()
; call DisplayBrush(2, 100, 10)
; call SelectLayer(3, 0, 1)
; print "brush layer frame", GetLastError()
; call SelectMask(3, 22, 1)
; print "brush layer mask frame", GetLastError()
; call LoadAnim(4, "strip.gif", {fromdisk = true})
; call DisplayAnimFrame(4, 120, 10, 1)
; call SelectLayer(4, 0, 1)
; print "disk anim frame", GetLastError()
.source "@layer_select_frames.q"
  .maxstack 10
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 3
  GETGLOBAL r0 "loadanim"
  LOADK r1 #1
  LOADK r2 "strip.png"
  NEWTABLE r3 0 4
  LOADK r4 #16
  SETTABLE r3 "width" r4
  LOADK r4 #16
  SETTABLE r3 "height" r4
  LOADK r4 #3
  SETTABLE r3 "frames" r4
  CALL r0 4 2
.lineno 4
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #10
  LOADK r4 #1
  CALL r0 5 2
.lineno 5
  GETGLOBAL r0 "createbrush"
  LOADK r1 #2
  LOADK r2 #4
  LOADK r3 #4
  LOADK r4 #16777215
  CALL r0 5 2
.lineno 6
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #2
  CALL r0 4 2
.lineno 7
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 8
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "drawn into frame 2"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #9
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #1
  LOADK r7 #11
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #22
  LOADK r7 #1
  LOADK r8 #12
  CALL r5 4 0
  CALL r0 0 2
.lineno 10
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "shown1.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 11
  GETGLOBAL r0 "setlayerstyle"
  LOADK r1 #1
  NEWTABLE r2 0 4
  LOADK r3 #2
  SETTABLE r2 "frame" r3
  CALL r0 3 2
.lineno 12
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "shown2.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 13
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #2
  CALL r0 4 2
.lineno 14
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #2
  LOADK r2 #12
  LOADK r3 #12
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 16
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "drawn2.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 17
  GETGLOBAL r0 "setlayerstyle"
  LOADK r1 #1
  NEWTABLE r2 0 4
  LOADK r3 #1
  SETTABLE r2 "frame" r3
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "stepped back"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #22
  LOADK r4 #1
  LOADK r5 #9
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #12
  CALL r3 4 0
  CALL r0 0 2
.lineno 19
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #40
  LOADK r3 #10
  LOADK r4 #2
  CALL r0 5 2
.lineno 20
  GETGLOBAL r0 "selectmask"
  LOADK r1 #1
  LOADK r2 #22
  LOADK r3 #3
  CALL r0 4 2
.lineno 21
  GETGLOBAL r0 "setmaskmode"
  LOADK r1 #1
  CALL r0 2 2
.lineno 22
  GETGLOBAL r0 "cls"
  CALL r0 1 2
.lineno 23
  GETGLOBAL r0 "setmaskmode"
  LOADK r1 #0
  CALL r0 2 2
.lineno 24
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 25
  GETGLOBAL r0 "setlayerstyle"
  LOADK r1 #1
  NEWTABLE r2 0 4
  LOADK r3 #3
  SETTABLE r2 "frame" r3
  CALL r0 3 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "mask of frame 3"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #22
  LOADK r5 #1
  LOADK r6 #9
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #22
  LOADK r6 #1
  LOADK r7 #12
  CALL r4 4 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "masked3.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 28
  GETGLOBAL r0 "selectalphachannel"
  LOADK r1 #1
  LOADK r2 #22
  LOADK r3 #2
  CALL r0 4 2
.lineno 29
  GETGLOBAL r0 "debugprint"
  LOADK r1 "alpha of frame 2"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "readpixel"
  LOADK r4 #0
  LOADK r5 #0
  CALL r3 3 0
  CALL r0 0 2
.lineno 30
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 31
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #4
  CALL r0 4 2
.lineno 32
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frame past the last"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 33
  GETGLOBAL r0 "selectmask"
  LOADK r1 #1
  LOADK r2 #22
  LOADK r3 #4
  CALL r0 4 2
.lineno 34
  GETGLOBAL r0 "debugprint"
  LOADK r1 "mask past the last"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 35
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 36
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no frame"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 37
  GETGLOBAL r0 "selectalphachannel"
  LOADK r1 #1
  LOADK r2 #22
  CALL r0 3 2
.lineno 38
  GETGLOBAL r0 "debugprint"
  LOADK r1 "alpha without a frame"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 39
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #2
  LOADK r2 #100
  LOADK r3 #10
  CALL r0 4 2
.lineno 40
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #3
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 41
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush layer frame"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 42
  GETGLOBAL r0 "selectmask"
  LOADK r1 #3
  LOADK r2 #22
  LOADK r3 #1
  CALL r0 4 2
.lineno 43
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush layer mask frame"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 44
  GETGLOBAL r0 "loadanim"
  LOADK r1 #4
  LOADK r2 "strip.gif"
  NEWTABLE r3 0 4
  LOADBOOL r4 1 0
  SETTABLE r3 "fromdisk" r4
  CALL r0 4 2
.lineno 45
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #4
  LOADK r2 #120
  LOADK r3 #10
  LOADK r4 #1
  CALL r0 5 2
.lineno 46
  GETGLOBAL r0 "selectlayer"
  LOADK r1 #4
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 47
  GETGLOBAL r0 "debugprint"
  LOADK r1 "disk anim frame"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

; label: display.brush
; "insertpos" names a layer of the current picture, as a layer number does: the new layer goes in
; at that layer's place, the name found whatever its case. A name that no layer has ends only the
; command, so ExitOnError(False) holds.
; call ExitOnError(False)
; call CreateBGPic(10, 64, 48, $204080)
; call DisplayBGPic(10)
; call EnableLayers()
; call CreateBrush(1, 6, 4, $FF0000)
; call DisplayBrush(1, 2, 3, {name = "low"})
; call DisplayBrush(1, 20, 10, {name = "high"})
; call DisplayBrush(1, 40, 30, {name = "mid", insertpos = "HIGH"})
; call DumpLayers()
; call DisplayBrush(1, 0, 0, {insertpos = "nobody"})
; -- GetAttribute(#BGPIC, 10, #ATTRLAYERS): nothing was inserted
; print GetLastError(), GetAttribute(1, 10, 6)
.source "@show_brush_insertpos_name.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #10
  LOADK r2 #64
  LOADK r3 #48
  LOADK r4 #2113664
  CALL r0 5 2
.lineno 3
  GETGLOBAL r0 "displaybgpic"
  LOADK r1 #10
  CALL r0 2 2
.lineno 4
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 5
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #6
  LOADK r3 #4
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 6
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #2
  LOADK r3 #3
  NEWTABLE r4 0 4
  LOADK r5 "low"
  SETTABLE r4 "name" r5
  CALL r0 5 2
.lineno 7
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #10
  NEWTABLE r4 0 4
  LOADK r5 "high"
  SETTABLE r4 "name" r5
  CALL r0 5 2
.lineno 8
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #40
  LOADK r3 #30
  NEWTABLE r4 0 4
  LOADK r5 "mid"
  SETTABLE r4 "name" r5
  LOADK r5 "HIGH"
  SETTABLE r4 "insertpos" r5
  CALL r0 5 2
.lineno 9
  GETGLOBAL r0 "dumplayers"
  CALL r0 1 2
.lineno 10
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  NEWTABLE r4 0 4
  LOADK r5 "nobody"
  SETTABLE r4 "insertpos" r5
  CALL r0 5 2
.lineno 12
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "getlasterror"
  CALL r1 1 2
  GETGLOBAL r2 "getattribute"
  LOADK r3 #1
  LOADK r4 #10
  LOADK r5 #6
  CALL r2 4 0
  CALL r0 0 2
  RETURN r0 1

; label: display
; A sizeable window that the program makes full screen (twice, at two sizes) and then a window
; again is sizeable again, with neither border nor fixed position of the full screen.
; @DISPLAY 1 sizeable
; Function p() DebugPrint(GetAttribute(#DISPLAY, 0, #ATTRBORDERLESS), GetAttribute(#DISPLAY, 0, #ATTRFIXED), GetAttribute(#DISPLAY, 0, #ATTRSIZEABLE)) EndFunction
; p()  ChangeDisplayMode(2, 800, 600)  p()  ChangeDisplayMode(2, 1024, 768)  p()  ChangeDisplayMode(1)  p()
.declare display 1 width=320 height=200 flags=0x2
.source "@display_mode_frame.qasm"
.maxstack 8
  CLOSURE r0 f0
  SETGLOBAL r0 "p"
  GETGLOBAL r0 "p"
  CALL r0 1 1
  GETGLOBAL r0 "changedisplaymode"
  LOADK r1 #2
  LOADK r2 #800
  LOADK r3 #600
  CALL r0 4 1
  GETGLOBAL r0 "p"
  CALL r0 1 1
  GETGLOBAL r0 "changedisplaymode"
  LOADK r1 #2
  LOADK r2 #1024
  LOADK r3 #768
  CALL r0 4 1
  GETGLOBAL r0 "p"
  CALL r0 1 1
  GETGLOBAL r0 "changedisplaymode"
  LOADK r1 #1
  CALL r0 2 1
  GETGLOBAL r0 "p"
  CALL r0 1 1
  RETURN r0 1
.function
  .maxstack 8
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "getattribute"
  LOADK r2 #21
  LOADK r3 #0
  LOADK r4 #46
  CALL r1 4 2
  GETGLOBAL r2 "getattribute"
  LOADK r3 #21
  LOADK r4 #0
  LOADK r5 #47
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #21
  LOADK r5 #0
  LOADK r6 #48
  CALL r3 4 0
  CALL r0 0 1
  RETURN r0 1
.end

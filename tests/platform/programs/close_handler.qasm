; A program whose closewindow handler only prints:
; InstallEventHandler({CloseWindow = Function() DebugPrint("close") EndFunction})
; DebugPrint("start")  Repeat WaitEvent() Forever
.declare display 1 title="Quillmere close handler" width=320 height=200 color=0x3060A0
.source "@close_handler.qasm"
.maxstack 4
.lineno 1
  GETGLOBAL r0 "installeventhandler"
  NEWTABLE r1 0 0
  CLOSURE r2 f0
  SETTABLE r1 "closewindow" r2
  CALL r0 2 1
.lineno 2
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
loop:
.lineno 3
  GETGLOBAL r0 "waitevent"
  CALL r0 1 1
  JMP @loop
  RETURN r0 1
.function
  .params 1
  .maxstack 3
  GETGLOBAL r1 "debugprint"
  LOADK r2 "close"
  CALL r1 2 1
  RETURN r0 1
.end

; label: events
; No host has message ports: the error names the port the message was for.
; DebugPrint("before")  SendMessage("REXXPORT", "QUIT")
.source "@event_sendmessage_port.qasm"
.maxstack 4
.lineno 3
  GETGLOBAL r0 "debugprint"
  LOADK r1 "before"
  CALL r0 2 1
  GETGLOBAL r0 "sendmessage"
  LOADK r1 "REXXPORT"
  LOADK r2 "QUIT"
  CALL r0 3 1
  RETURN r0 1

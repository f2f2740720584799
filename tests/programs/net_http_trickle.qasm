; label: net.transfer
; A peer that sends a byte every 100 ms holds a download with a time-out of 300 ms for as long as
; it sends (the time-out is for idle time), and a quit ends that download at once: the program
; ends without its last line.
; SetNetworkTimeout(300)
; DebugPrint("start")
; CheckEvent()  -- the quit is timed from this first look at the events
; DownloadFile("http://127.0.0.1:" .. FileToString("port.txt") .. "/trickle")
; DebugPrint("not reached")
.source "@net_http_trickle.qasm"
.maxstack 6
.lineno 5
  GETGLOBAL r0 "setnetworktimeout"
  LOADK r1 #300
  CALL r0 2 1
.lineno 6
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
.lineno 7
  GETGLOBAL r0 "checkevent"
  CALL r0 1 1
.lineno 8
  GETGLOBAL r0 "downloadfile"
  LOADK r1 "http://127.0.0.1:"
  GETGLOBAL r2 "filetostring"
  LOADK r3 "port.txt"
  CALL r2 2 2
  LOADK r3 "/trickle"
  CONCAT r1 r1 r3
  CALL r0 2 1
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "not reached"
  CALL r0 2 1
  RETURN r0 1

; label: events
; A WaitEvent loop with nothing else going on is woken by every event that the program does not
; raise itself: each row starts one source and waits until its handler runs, then prints the
; event and "woken", or "late" and by how much it came after its time (the movie's or sample's
; length, the timer's delay, the peer's 200 ms pause). The loop is woken within 20 ms of the
; event; the two seconds of slack are for sanitizer builds on a loaded machine, where a movie's
; sound may start half a second late. A source that never wakes the loop hangs the program, which
; wake_sources.timeout ends. Both movies end after their last picture, so only the idle step's
; look ends them: one's sound plays on for 0.3 s, the other's last picture comes 10 ms after the
; one before. PlayAnim and DownloadFile raise no events: the program drives them.
; function hit(msg)  done = msg.action  endfunction
; function data(msg)  ReceiveData(msg.id, 0, False)  done = msg.action  endfunction
; function udp(msg)  ReceiveUDPData(msg.id)  done = msg.action  endfunction
; function tick(msg)  ; an interval ticks at once, then after each period
;   ticks = ticks + 1  If ticks = 2 Then ClearInterval(msg.id)  done = msg.action  EndIf
; endfunction
; function run(start, due)
;   done = ""  StartTimer(1)  start()
;   Repeat WaitEvent() Until done <> ""
;   late = GetTimer(1) - due
;   If late < 2000 Then DebugPrint(done, "woken") Else DebugPrint(done, "late", late)
; endfunction
; InstallEventHandler({onvideoend = hit, onsampleend = hit, onmusicend = hit})
; OpenVideo(1, "sound.mp4")  OpenVideo(2, "silent.mp4")  LoadSample(1, "short.wav")
; OpenMusic(1, "short.wav")
; CreateServer(2, 0, "127.0.0.1")  CreateUDPObject(3, 0, "127.0.0.1")
; OpenConnection(4, "127.0.0.1", ToNumber(FileToString("port.txt")))
; SendData(4, GetLocalPort(2, 115) .. " " .. GetLocalPort(3, 117) .. "\n")
; run(Function() PlayVideo(1) EndFunction, 500)
; run(Function() PlayVideo(2) EndFunction, 370)
; run(Function() PlaySample(1) EndFunction, 300)
; run(Function() PlayMusic(1) EndFunction, 300)
; run(Function() SetTimeout(1, hit, 200) EndFunction, 200)
; run(Function() ticks = 0  SetInterval(1, tick, 200) EndFunction, 200)
; ; a network handler runs the 20 ms service interval, which would wake the loops above; the
; ; sockets wake these rows too (net_wake times that)
; InstallEventHandler({onconnect = hit, ondisconnect = hit, onreceivedata = data, onreceiveudpdata = udp})
; run(Function() SendData(4, "c") EndFunction, 200)
; run(Function() SendData(4, "d") EndFunction, 200)
; run(Function() SendData(4, "x") EndFunction, 200)
; run(Function() SendData(4, "u") EndFunction, 200)
.source "@wake_sources.qasm"
.maxstack 10
.lineno 1
  CLOSURE r0 f:hit
  SETGLOBAL r0 "hit"
  CLOSURE r0 f:data
  SETGLOBAL r0 "data"
  CLOSURE r0 f:udp
  SETGLOBAL r0 "udp"
  CLOSURE r0 f:tick
  SETGLOBAL r0 "tick"
  CLOSURE r0 f:run
  SETGLOBAL r0 "run"
.lineno 2
  GETGLOBAL r0 "installeventhandler"
  NEWTABLE r1 0 4
  GETGLOBAL r2 "hit"
  SETTABLE r1 "onvideoend" r2
  SETTABLE r1 "onsampleend" r2
  SETTABLE r1 "onmusicend" r2
  CALL r0 2 1
.lineno 3
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "sound.mp4"
  CALL r0 3 1
  GETGLOBAL r0 "openvideo"
  LOADK r1 #2
  LOADK r2 "silent.mp4"
  CALL r0 3 1
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "short.wav"
  CALL r0 3 1
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "short.wav"
  CALL r0 3 1
.lineno 4
  GETGLOBAL r0 "createserver"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 "127.0.0.1"
  CALL r0 4 1
  GETGLOBAL r0 "createudpobject"
  LOADK r1 #3
  LOADK r2 #0
  LOADK r3 "127.0.0.1"
  CALL r0 4 1
.lineno 5
  GETGLOBAL r0 "openconnection"
  LOADK r1 #4
  LOADK r2 "127.0.0.1"
  GETGLOBAL r3 "tonumber"
  GETGLOBAL r4 "filetostring"
  LOADK r5 "port.txt"
  CALL r4 2 2
  CALL r3 2 2
  CALL r0 4 1
.lineno 6
  GETGLOBAL r0 "senddata"
  LOADK r1 #4
  GETGLOBAL r2 "getlocalport"
  LOADK r3 #2
  LOADK r4 #115
  CALL r2 3 2
  LOADK r3 " "
  GETGLOBAL r4 "getlocalport"
  LOADK r5 #3
  LOADK r6 #117
  CALL r4 3 2
  LOADK r5 "\n"
  CONCAT r2 r2 r5
  CALL r0 3 1
.lineno 7
  GETGLOBAL r0 "run"
  CLOSURE r1 f:movie
  LOADK r2 #500
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:silentmovie
  LOADK r2 #370
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:sample
  LOADK r2 #300
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:music
  LOADK r2 #300
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:timeout
  LOADK r2 #200
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:interval
  LOADK r2 #200
  CALL r0 3 1
.lineno 8
  GETGLOBAL r0 "installeventhandler"
  NEWTABLE r1 0 4
  GETGLOBAL r2 "hit"
  SETTABLE r1 "onconnect" r2
  SETTABLE r1 "ondisconnect" r2
  GETGLOBAL r2 "data"
  SETTABLE r1 "onreceivedata" r2
  GETGLOBAL r2 "udp"
  SETTABLE r1 "onreceiveudpdata" r2
  CALL r0 2 1
.lineno 9
  GETGLOBAL r0 "run"
  CLOSURE r1 f:connect
  LOADK r2 #200
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:send
  LOADK r2 #200
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:close
  LOADK r2 #200
  CALL r0 3 1
  GETGLOBAL r0 "run"
  CLOSURE r1 f:datagram
  LOADK r2 #200
  CALL r0 3 1
  RETURN r0 1
.function hit
  .params 1
  .maxstack 3
  GETTABLE r1 r0 "action"
  SETGLOBAL r1 "done"
  RETURN r0 1
.end
.function data
  .params 1
  .maxstack 6
  GETGLOBAL r1 "receivedata"
  GETTABLE r2 r0 "id"
  LOADK r3 #0
  LOADBOOL r4 0 0
  CALL r1 4 1
  GETTABLE r1 r0 "action"
  SETGLOBAL r1 "done"
  RETURN r0 1
.end
.function udp
  .params 1
  .maxstack 4
  GETGLOBAL r1 "receiveudpdata"
  GETTABLE r2 r0 "id"
  CALL r1 2 1
  GETTABLE r1 r0 "action"
  SETGLOBAL r1 "done"
  RETURN r0 1
.end
.function tick
  .params 1
  .maxstack 4
  GETGLOBAL r1 "ticks"
  ADD r1 r1 #1
  SETGLOBAL r1 "ticks"
  EQ 0 r1 #2
  JMP @first
  GETGLOBAL r1 "clearinterval"
  GETTABLE r2 r0 "id"
  CALL r1 2 1
  GETTABLE r1 r0 "action"
  SETGLOBAL r1 "done"
first:
  RETURN r0 1
.end
.function run
  .params 2
  .maxstack 8
  LOADK r2 ""
  SETGLOBAL r2 "done"
  GETGLOBAL r2 "starttimer"
  LOADK r3 #1
  CALL r2 2 1
  MOVE r2 r0
  CALL r2 1 1
wait:
  GETGLOBAL r2 "waitevent"
  CALL r2 1 1
  GETGLOBAL r2 "done"
  EQ 1 r2 ""
  JMP @wait
  GETGLOBAL r2 "gettimer"
  LOADK r3 #1
  CALL r2 2 2
  SUB r2 r2 r1
  GETGLOBAL r3 "debugprint"
  GETGLOBAL r4 "done"
  LT 0 r2 #2000
  JMP @late
  LOADK r5 "woken"
  CALL r3 3 1
  RETURN r0 1
late:
  LOADK r5 "late"
  MOVE r6 r2
  CALL r3 4 1
  RETURN r0 1
.end
.function movie
  .maxstack 3
  GETGLOBAL r0 "playvideo"
  LOADK r1 #1
  CALL r0 2 1
  RETURN r0 1
.end
.function silentmovie
  .maxstack 3
  GETGLOBAL r0 "playvideo"
  LOADK r1 #2
  CALL r0 2 1
  RETURN r0 1
.end
.function sample
  .maxstack 3
  GETGLOBAL r0 "playsample"
  LOADK r1 #1
  CALL r0 2 1
  RETURN r0 1
.end
.function music
  .maxstack 3
  GETGLOBAL r0 "playmusic"
  LOADK r1 #1
  CALL r0 2 1
  RETURN r0 1
.end
.function timeout
  .maxstack 4
  GETGLOBAL r0 "settimeout"
  LOADK r1 #1
  GETGLOBAL r2 "hit"
  LOADK r3 #200
  CALL r0 4 1
  RETURN r0 1
.end
.function interval
  .maxstack 4
  LOADK r0 #0
  SETGLOBAL r0 "ticks"
  GETGLOBAL r0 "setinterval"
  LOADK r1 #1
  GETGLOBAL r2 "tick"
  LOADK r3 #200
  CALL r0 4 1
  RETURN r0 1
.end
.function connect
  .maxstack 3
  GETGLOBAL r0 "senddata"
  LOADK r1 #4
  LOADK r2 "c"
  CALL r0 3 1
  RETURN r0 1
.end
.function send
  .maxstack 3
  GETGLOBAL r0 "senddata"
  LOADK r1 #4
  LOADK r2 "d"
  CALL r0 3 1
  RETURN r0 1
.end
.function close
  .maxstack 3
  GETGLOBAL r0 "senddata"
  LOADK r1 #4
  LOADK r2 "x"
  CALL r0 3 1
  RETURN r0 1
.end
.function datagram
  .maxstack 3
  GETGLOBAL r0 "senddata"
  LOADK r1 #4
  LOADK r2 "u"
  CALL r0 3 1
  RETURN r0 1
.end

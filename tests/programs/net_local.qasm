; label: net
; GetLocalIP answers the address a socket is bound to: a connection's is the one its peer sees it
; come from (the peer writes back what getpeername told it), a server's, an accepted client's and
; a UDP object's the address each was bound to or reached at, "0.0.0.0" for any address. The type
; picks the list: 99 connections (1409), 117 UDP objects (1429), any other the servers (1412).
; call ExitOnError(0)
; accepted = nil
; function onconnect(msg)
;   accepted = msg.clientid
; end
; call InstallEventHandler({onconnect = onconnect})
; porttext = FileToString("port.txt")
; port = ToNumber(porttext)
; call OpenConnection(1, "127.0.0.1", port)
; seen = ReceiveData(1, 2)
; mine = GetLocalIP(1) .. " " .. GetLocalPort(1)
; print "connection", GetLocalIP(1), GetLocalIP(1, 99)
; if seen == mine then
;   print "as its peer sees it"
; else
;   print "the peer sees", seen, "not", mine
; end
; call CreateServer(2, 0, "127.0.0.2")
; print "server", GetLocalIP(2, 115), GetLocalIP(2, 7)
; call OpenConnection(3, "127.0.0.2", GetLocalPort(2, 115))
; while accepted == nil do
;   call WaitEvent()
; end
; print "accepted", GetLocalIP(accepted)
; call CreateServer(4)
; print "any address", GetLocalIP(4, 115)
; call CreateUDPObject(5, 0, "127.0.0.3")
; print "udp", GetLocalIP(5, 117)
; call GetLocalIP(2)
; print "no connection 2", GetLastError()
; call GetLocalIP(5, 115)
; print "no server 5", GetLastError()
; call GetLocalIP(2, 117)
; print "no udp object 2", GetLastError()
.source "@net_local.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  LOADNIL r0 r0
  SETGLOBAL r0 "accepted"
.lineno 3
  CLOSURE r0 f0
  SETGLOBAL r0 "onconnect"
.lineno 6
  GETGLOBAL r0 "installeventhandler"
  NEWTABLE r1 0 4
  GETGLOBAL r2 "onconnect"
  SETTABLE r1 "onconnect" r2
  CALL r0 2 2
.lineno 7
  GETGLOBAL r0 "filetostring"
  LOADK r1 "port.txt"
  CALL r0 2 2
  SETGLOBAL r0 "porttext"
.lineno 8
  GETGLOBAL r0 "tonumber"
  GETGLOBAL r1 "porttext"
  CALL r0 2 2
  SETGLOBAL r0 "port"
.lineno 9
  GETGLOBAL r0 "openconnection"
  LOADK r1 #1
  LOADK r2 "127.0.0.1"
  GETGLOBAL r3 "port"
  CALL r0 4 2
.lineno 10
  GETGLOBAL r0 "receivedata"
  LOADK r1 #1
  LOADK r2 #2
  CALL r0 3 2
  SETGLOBAL r0 "seen"
.lineno 11
  GETGLOBAL r0 "getlocalip"
  LOADK r1 #1
  CALL r0 2 2
  LOADK r1 " "
  CONCAT r0 r0 r1
  GETGLOBAL r1 "getlocalport"
  LOADK r2 #1
  CALL r1 2 2
  CONCAT r0 r0 r1
  SETGLOBAL r0 "mine"
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "connection"
  GETGLOBAL r2 "getlocalip"
  LOADK r3 #1
  CALL r2 2 2
  GETGLOBAL r3 "getlocalip"
  LOADK r4 #1
  LOADK r5 #99
  CALL r3 3 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "seen"
  GETGLOBAL r1 "mine"
  EQ 0 r0 r1
  JMP @L2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "as its peer sees it"
  CALL r0 2 2
.lineno 15
  JMP @L3
L2:
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "the peer sees"
  GETGLOBAL r2 "seen"
  LOADK r3 "not"
  GETGLOBAL r4 "mine"
  CALL r0 5 2
.lineno 17
L3:
.lineno 18
  GETGLOBAL r0 "createserver"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 "127.0.0.2"
  CALL r0 4 2
.lineno 19
  GETGLOBAL r0 "debugprint"
  LOADK r1 "server"
  GETGLOBAL r2 "getlocalip"
  LOADK r3 #2
  LOADK r4 #115
  CALL r2 3 2
  GETGLOBAL r3 "getlocalip"
  LOADK r4 #2
  LOADK r5 #7
  CALL r3 3 0
  CALL r0 0 2
.lineno 20
  GETGLOBAL r0 "openconnection"
  LOADK r1 #3
  LOADK r2 "127.0.0.2"
  GETGLOBAL r3 "getlocalport"
  LOADK r4 #2
  LOADK r5 #115
  CALL r3 3 0
  CALL r0 0 2
.lineno 21
L4:
  GETGLOBAL r0 "accepted"
  LOADNIL r1 r1
  EQ 0 r0 r1
  JMP @L5
.lineno 22
  GETGLOBAL r0 "waitevent"
  CALL r0 1 2
.lineno 23
  JMP @L4
L5:
.lineno 24
  GETGLOBAL r0 "debugprint"
  LOADK r1 "accepted"
  GETGLOBAL r2 "getlocalip"
  GETGLOBAL r3 "accepted"
  CALL r2 2 0
  CALL r0 0 2
.lineno 25
  GETGLOBAL r0 "createserver"
  LOADK r1 #4
  CALL r0 2 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "any address"
  GETGLOBAL r2 "getlocalip"
  LOADK r3 #4
  LOADK r4 #115
  CALL r2 3 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "createudpobject"
  LOADK r1 #5
  LOADK r2 #0
  LOADK r3 "127.0.0.3"
  CALL r0 4 2
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "udp"
  GETGLOBAL r2 "getlocalip"
  LOADK r3 #5
  LOADK r4 #117
  CALL r2 3 0
  CALL r0 0 2
.lineno 29
  GETGLOBAL r0 "getlocalip"
  LOADK r1 #2
  CALL r0 2 2
.lineno 30
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no connection 2"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 31
  GETGLOBAL r0 "getlocalip"
  LOADK r1 #5
  LOADK r2 #115
  CALL r0 3 2
.lineno 32
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no server 5"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 33
  GETGLOBAL r0 "getlocalip"
  LOADK r1 #2
  LOADK r2 #117
  CALL r0 3 2
.lineno 34
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no udp object 2"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1
.function
  .params 1
  .maxstack 8
.lineno 4
  MOVE r1 r0
  GETTABLE r1 r1 "clientid"
  SETGLOBAL r1 "accepted"
.lineno 5
  RETURN r0 1
.end

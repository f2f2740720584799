; label: net
; GetLocalIP answers the address a socket is bound to: a connection's is the one its peer sees it
; come from (the peer writes back what getpeername told it), a server's, an accepted client's and
; a UDP object's the address each was bound to or reached at, "0.0.0.0" for any address. The type
; picks the list: 99 connections (1409), 117 UDP objects (1429), any other the servers (1412).
call ExitOnError(0)
accepted = nil
function onconnect(msg)
  accepted = msg.clientid
end
call InstallEventHandler({onconnect = onconnect})
porttext = FileToString("port.txt")
port = ToNumber(porttext)
call OpenConnection(1, "127.0.0.1", port)
seen = ReceiveData(1, 2)
mine = GetLocalIP(1) .. " " .. GetLocalPort(1)
print "connection", GetLocalIP(1), GetLocalIP(1, 99)
if seen == mine then
  print "as its peer sees it"
else
  print "the peer sees", seen, "not", mine
end
call CreateServer(2, 0, "127.0.0.2")
print "server", GetLocalIP(2, 115), GetLocalIP(2, 7)
call OpenConnection(3, "127.0.0.2", GetLocalPort(2, 115))
while accepted == nil do
  call WaitEvent()
end
print "accepted", GetLocalIP(accepted)
call CreateServer(4)
print "any address", GetLocalIP(4, 115)
call CreateUDPObject(5, 0, "127.0.0.3")
print "udp", GetLocalIP(5, 117)
call GetLocalIP(2)
print "no connection 2", GetLastError()
call GetLocalIP(5, 115)
print "no server 5", GetLastError()
call GetLocalIP(2, 117)
print "no udp object 2", GetLastError()

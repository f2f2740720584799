; label: net
; A server holding many clients that connect and say nothing spends no processor time on them
; while it waits for events: its peer (net_idle.server) connects them all, times the player's
; processor over two seconds once every one is accepted (net_idle.check judges it), and then one
; client's line is answered and five closes are reported, one event each.
porttext = FileToString("port.txt")
control = ToNumber(porttext)
peer = OpenConnection(nil, "127.0.0.1", control)
call CreateServer(2, 0, "127.0.0.1", 4096)
call SendData(peer, GetLocalPort(2, 115) .. Chr(10))
line = ReceiveData(peer, 2)
want = ToNumber(line)
accepted = 0
closed = 0
done = 0
function onconnect(msg)
  accepted = accepted + 1
  if accepted == want then
    call SendData(peer, "held" .. Chr(10))
  end
end
function onreceive(msg)
  text = ReceiveData(msg.id, 2)
  if msg.id == peer then
    done = 1
  else
    call SendData(msg.id, "echo " .. text .. Chr(10))
  end
end
function ondisconnect(msg)
  closed = closed + 1
  call CloseConnection(msg.id)
  call SendData(peer, "closed" .. Chr(10))
end
call InstallEventHandler({onconnect = onconnect, onreceivedata = onreceive, ondisconnect = ondisconnect})
while done == 0 do
  call WaitEvent()
end
if accepted == want then
  print "every client accepted"
else
  print "accepted", accepted, "of", want
end
print "closed", closed

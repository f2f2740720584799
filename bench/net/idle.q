; The server of bench_net_idle, as a program with a WaitEvent loop writes one: onconnect counts
; the clients and onreceivedata answers a line. Its listen queue holds every client, so that the
; time to accept them is the server's own and not that of the clients' retries after a full queue
; (the peer's holds as many). The driver (idle.py) listens on the port in
; port.txt; the program tells it the port of its own server there, learns how many clients to
; expect, says "held" once it has accepted them all and ends at "quit".
porttext = FileToString("port.txt")
control = ToNumber(porttext)
driver = OpenConnection(nil, "127.0.0.1", control)
call CreateServer(1, 0, "127.0.0.1", 2048)
call SendData(driver, GetLocalPort(1, 115) .. Chr(10))
line = ReceiveData(driver, 2)
want = ToNumber(line)
accepted = 0
done = 0
function onconnect(msg)
  accepted = accepted + 1
  if accepted == want then
    call SendData(driver, "held" .. Chr(10))
  end
end
function onreceive(msg)
  text = ReceiveData(msg.id, 2)
  if msg.id == driver then
    done = 1
  else
    call SendData(msg.id, text .. Chr(10))
  end
end
call InstallEventHandler({onconnect = onconnect, onreceivedata = onreceive})
while done == 0 do
  call WaitEvent()
end

; The receiver of bench_net_keep: 10,000 messages of 40,000 bytes from the peer whose port is in
; port.txt, each kept in a list, as a program that collects what a server sends keeps it.
porttext = FileToString("port.txt")
port = ToNumber(porttext)
call SetNetworkTimeout(0)
call OpenConnection(1, "127.0.0.1", port)
kept = {}
for i = 0, 9999 do
  kept[i] = ReceiveData(1, 1, 40000)
end
call CloseConnection(1)

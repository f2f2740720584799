# The peer of bench_net_idle: the server of idle.q written over Python's selectors (epoll here),
# with the same listen queue.
import selectors, socket

control = socket.create_connection(("127.0.0.1", int(open("port.txt").read())))
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(2048)
server.setblocking(False)
control.sendall(b"%d\n" % server.getsockname()[1])
lines = control.makefile("rb")
want = int(lines.readline())
control.setblocking(False)
sel = selectors.DefaultSelector()
sel.register(server, selectors.EVENT_READ)
sel.register(control, selectors.EVENT_READ)
clients = []
done = False
while not done:
    for key, _ in sel.select():
        s = key.fileobj
        if s is server:
            try:
                c, _ = server.accept()
            except BlockingIOError:
                continue
            c.setblocking(False)
            clients.append(c)
            sel.register(c, selectors.EVENT_READ)
            if len(clients) == want:
                control.sendall(b"held\n")
        elif s is control:
            done = True
        else:
            data = s.recv(8192)
            if data:
                s.sendall(data)
            else:
                sel.unregister(s)
                s.close()

# Drives bench_net_idle: starts a server (ours: the player running idle.q; the peer: idle_peer.py),
# connects CLIENTS clients to it and times until the server has accepted them all, then takes the
# server's processor time over SECONDS of wall time while they sit silent. Ours and the peer run in
# interleaved pairs after a warm-up pair, each pair with a run of ours holding one client beside
# it: what the silent clients cost is the difference. Each row gives the medians with their spread
# and the load average, against the goals (2,000 accepts in under 2 s, silent clients under 1 % of
# a core).
#   idle.py CLIENTS SECONDS PAIRS OURS PEER
# Both servers run on processor QM_BENCH_CPU and the clients on QM_BENCH_DRIVER_CPU. The player
# runs in a window when there is a display, and offscreen beside it, a row each.
import os
import resource
import shlex
import socket
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import benchlib  # noqa: E402

clients, seconds, pairs = int(sys.argv[1]), float(sys.argv[2]), max(int(sys.argv[3]), 5)
ours, peer = sys.argv[4:6]
server_cpu = benchlib.processor()
driver_cpu = int(os.environ["QM_BENCH_DRIVER_CPU"])
if not benchlib.pin(driver_cpu):
    print("NOT PINNED: the system refused to keep the clients on one processor", flush=True)
# Each side holds a descriptor for every client: both get the hard limit, as `ulimit -n` gives it.
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
if hard < clients + 100:
    clients = max(int(hard) - 100, 1)
    print(f"NOTE: the descriptor limit holds {clients} clients only", flush=True)


def server_setup():
    benchlib.pin(server_cpu)


def cpu_seconds(pid):
    """The processor time of every thread of pid, from the scheduler's nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e9


def run(command, env, clients=clients):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(60)
    with open("port.tmp", "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename("port.tmp", "port.txt")
    child = subprocess.Popen(shlex.split(command), env=env, stdout=subprocess.DEVNULL,
                             preexec_fn=server_setup)
    control, _ = listener.accept()
    control.settimeout(60)
    lines = control.makefile("rb")
    port = int(lines.readline())
    control.sendall(b"%d\n" % clients)
    start = time.monotonic()
    held = [socket.create_connection(("127.0.0.1", port)) for _ in range(clients)]
    if lines.readline() != b"held\n":
        sys.exit(f"'{command}' did not accept {clients} clients")
    accepting = time.monotonic() - start
    # One line answered: the server is back in its loop, serving.
    held[0].settimeout(60)
    held[0].sendall(b"x\n")
    held[0].recv(16)
    time.sleep(0.5)
    before, start = cpu_seconds(child.pid), time.monotonic()
    time.sleep(seconds)
    idle = (cpu_seconds(child.pid) - before) / (time.monotonic() - start)
    control.sendall(b"quit\n")
    if child.wait(60) != 0:
        sys.exit(f"'{command}' failed")
    for s in held + [control, listener]:
        s.close()
    return accepting, idle


def spread(values, scale=1.0, digits=2):
    values = [v * scale for v in values]
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}-{max(values):.{digits}f})")


def compare(place, env):
    run(ours, env)
    run(peer, env)
    times = [(run(ours, env), run(peer, env), run(ours, env, 1)) for _ in range(pairs)]
    load = os.getloadavg()[0]
    where = (f"{pairs} interleaved pairs; load {load:.2f}, "
             f"{'quiet' if load < 1.5 else 'NOT QUIET'}")
    accept_ours = [o[0] for o, _, _ in times]
    ratios = [o[0] / p[0] for o, p, _ in times]
    median = statistics.median(accept_ours)
    print(f"accepts of {clients} clients, the player {place}: ours {spread(accept_ours)} s, "
          f"python3 selectors {spread([p[0] for _, p, _ in times])} s, ratio median "
          f"{spread(ratios)} ({where}) (goal: ours under 2 s: "
          f"{'met' if median < 2 else 'MISSED'})", flush=True)
    idle_ours = [o[1] for o, _, _ in times]
    median = statistics.median(idle_ours) * 100
    print(f"{clients} silent clients over {seconds:g} s, the player {place}: ours "
          f"{spread(idle_ours, 100)} % of a core (with one client "
          f"{spread([one[1] for _, _, one in times], 100)} %), python3 selectors "
          f"{spread([p[1] for _, p, _ in times], 100)} % ({where}) (goal: ours under 1 %: "
          f"{'met' if median < 1 else 'MISSED'})", flush=True)


for place, env in benchlib.places():
    compare(place, env)

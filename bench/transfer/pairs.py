# Times two whole commands in interleaved pairs (ours, peer, ours, peer, ...) after one warm-up
# pair, and prints the median of the pairs' ratios with their spread, the median times and the
# machine's load average (quiet under 1.5, as bench/pairs.h has it).
#   pairs.py LABEL GOAL PAIRS OURS PEER [PREPARE_OURS PREPARE_PEER]
# The peer is named by its command's first word.
# A side's PREPARE runs before each of its runs, untimed (it removes the file that the side's run
# wrote, so that every run makes a new file). GOAL "-" prints the ratio without a goal.
import os
import statistics
import subprocess
import sys
import time

label, goal, pairs, ours, peer = sys.argv[1:6]
# Both sides on one processor (QM_BENCH_CPU, else the last this process may run on): this host's
# processors differ in speed. The commands started inherit it.
cpu = int(os.environ.get("QM_BENCH_CPU", max(os.sched_getaffinity(0))))
os.sched_setaffinity(0, {cpu})
prepare = dict(zip((ours, peer), sys.argv[6:8]))


def run(command):
    if prepare.get(command):
        subprocess.run(prepare[command], shell=True, check=True)
    start = time.monotonic()
    child = subprocess.Popen(command, shell=True, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.monotonic() - start
    if status != 0:
        sys.exit(f"{label}: '{command}' failed ({status})")
    return elapsed, usage.ru_utime + usage.ru_stime


run(ours)
run(peer)
# A median of fewer than five pairs says little about a loaded machine.
pairs = max(int(pairs), 5)
times = [(run(ours), run(peer)) for _ in range(pairs)]
ratios = [o[0] / p[0] for o, p in times]
ratio = statistics.median(ratios)
load = os.getloadavg()[0]
ours_s = statistics.median(o[0] for o, _ in times)
peer_s = statistics.median(p[0] for _, p in times)
ours_cpu = statistics.median(o[1] for o, _ in times)
peer_cpu = statistics.median(p[1] for _, p in times)
peer_name = peer.split()[0]
text = (f"{label}: ours {ours_s:.3f} s ({ours_cpu:.2f} s processor), {peer_name} {peer_s:.3f} s "
        f"({peer_cpu:.2f} s processor)")
text += (f", ratio median {ratio:.2f} ({min(ratios):.2f}-{max(ratios):.2f} over {pairs} interleaved pairs; "
         f"load {load:.2f}, {'quiet' if load < 1.5 else 'NOT QUIET'})")
text += f" (goal <= {goal})" if goal != "-" else ""
print(text, flush=True)

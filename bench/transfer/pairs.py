# Times two whole commands in interleaved pairs (ours, peer, ours, peer, ...) after one warm-up
# pair, and prints the median of the pairs' ratios with the median times.
#   pairs.py LABEL GOAL PAIRS OURS PEER [PREPARE_OURS PREPARE_PEER]
# A side's PREPARE runs before each of its runs, untimed (it removes the file that the side's run
# wrote, so that every run makes a new file). GOAL "-" prints the ratio without a goal.
import os
import statistics
import subprocess
import sys
import time

label, goal, pairs, ours, peer = sys.argv[1:6]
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
times = [(run(ours), run(peer)) for _ in range(int(pairs))]
ratio = statistics.median(o[0] / p[0] for o, p in times)
ours_s = statistics.median(o[0] for o, _ in times)
peer_s = statistics.median(p[0] for _, p in times)
ours_cpu = statistics.median(o[1] for o, _ in times)
peer_cpu = statistics.median(p[1] for _, p in times)
text = (f"{label}: ours {ours_s:.3f} s ({ours_cpu:.2f} s processor), curl {peer_s:.3f} s "
        f"({peer_cpu:.2f} s processor)")
text += f", ratio {ratio:.2f}" + (f" (goal <= {goal})" if goal != "-" else "")
print(f"{text}, median of {pairs} interleaved pairs", flush=True)

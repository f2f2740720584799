# Times two whole commands in interleaved pairs (ours, peer, ours, peer, ...) after one warm-up
# pair, and prints the median of the pairs' ratios with their spread, the median times (user and
# system time apart: a side that handles much fresh memory spends its system time clearing pages,
# which decides the ratio on a host where they are dear) and the machine's load average (quiet
# under 1.5, as bench/pairs.h has it), against the goal with met or MISSED.
#   pairs.py LABEL GOAL PAIRS OURS PEER [PREPARE_OURS PREPARE_PEER]
# The peer is named by its command's program. OURS runs the player: in a window as users run
# it when there is a display, and offscreen (SDL's offscreen driver) beside it, each place a line
# of its own.
# A side's PREPARE runs before each of its runs, untimed (it removes the file that the side's run
# wrote, so that every run makes a new file). GOAL "-" prints the ratio without a goal.
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import benchlib  # noqa: E402

label, goal, pairs, ours, peer = sys.argv[1:6]
# Both sides on one processor; the commands started inherit it. QM_BENCH_UNPINNED leaves them
# free, for a figure as users meet it beside the pinned one.
if os.environ.get("QM_BENCH_UNPINNED"):
    os.sched_setaffinity(0, range(os.cpu_count()))
    pinned = "NOT PINNED: both sides free on every processor"
else:
    cpu = benchlib.processor()
    pinned = f"both sides on processor {cpu}" if benchlib.pin(cpu) else "NOT PINNED"
prepare = dict(zip((ours, peer), sys.argv[6:8]))
peer_name = os.path.basename(peer.split()[0])


def run(command, env):
    if prepare.get(command):
        subprocess.run(prepare[command], shell=True, check=True)
    start = time.monotonic()
    child = subprocess.Popen(command, shell=True, stdout=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.monotonic() - start
    if status != 0:
        sys.exit(f"{label}: '{command}' failed ({status})")
    return elapsed, usage.ru_utime, usage.ru_stime


def compare(place, env):
    run(ours, env)
    run(peer, env)
    # A median of fewer than five pairs says little about a loaded machine.
    count = max(int(pairs), 5)
    times = [(run(ours, env), run(peer, env)) for _ in range(count)]
    ratios = [o[0] / p[0] for o, p in times]
    ratio = statistics.median(ratios)
    load = os.getloadavg()[0]

    def median(side, field):
        return statistics.median(t[side][field] for t in times)

    text = (f"{label}, the player {place}: ours {median(0, 0):.3f} s (user {median(0, 1):.2f} s, "
            f"system {median(0, 2):.2f} s), {peer_name} {median(1, 0):.3f} s "
            f"(user {median(1, 1):.2f} s, system {median(1, 2):.2f} s)")
    text += (f", ratio median {ratio:.2f} ({min(ratios):.2f}-{max(ratios):.2f} over {count} "
             f"interleaved pairs; load {load:.2f}, {'quiet' if load < 1.5 else 'NOT QUIET'}; "
             f"{pinned})")
    if goal != "-":
        text += f" (goal at most {goal}: {'met' if ratio <= float(goal) else 'MISSED'})"
    print(text, flush=True)


for place, env in benchlib.places():
    compare(place, env)

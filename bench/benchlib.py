# Shared by the benchmarks written in Python (bench/transfer/pairs.py, bench/net/idle.py), as
# bench/pairs.h and bench/window.h are by those in C++.
import os


def processor():
    """The processor every side runs on: QM_BENCH_CPU, else the last this process may run on.
    This host's processors differ in speed, so that two sides on two of them compare the
    processors as much as the programs."""
    return int(os.environ.get("QM_BENCH_CPU", max(os.sched_getaffinity(0))))


def pin(cpu):
    """Keeps this process, and the commands it starts from now on, on cpu; False when the system
    refused."""
    try:
        os.sched_setaffinity(0, {cpu})
        return True
    except OSError:
        return False


def places():
    """(place, environment) for each place the player runs in: in a window, as users run it, when
    there is a display, and offscreen (SDL's offscreen driver) beside it, so that a figure never
    stands for the other."""
    offscreen = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        shown = {k: v for k, v in os.environ.items() if k != "SDL_VIDEODRIVER"}
        return [("in a window", shown), ("offscreen", offscreen)]
    return [("offscreen (no display: not run in a window)", offscreen)]

#!/usr/bin/env bash
# bench_net: 1 GB over loopback TCP, the median of 5 interleaved pairs after a warm-up pair
# (bench/transfer/pairs.py), with their spread and the load average.
# Receiving: the player takes ReceiveData RECEIVEBYTES in 1 MB pieces from
# `socat -u FILE:big TCP-LISTEN`, against socat reading from the same sender into /dev/null.
# Sending: the player's SendData of 1 MB pieces into a socat listener, against socat sending the
# file. Prints the time ratios (ours over socat's, goal <= 1.25: a throughput of at least 0.8 of
# socat's), the user and system seconds of both, and system calls per MB (strace -c). The player
# runs in a window (on a display) and offscreen, a line each.
set -euo pipefail
player=${QUILLMERE:-@QUILLMERE@}
qmasm=${QMASM:-@QMASM@}
here=${BENCH_DIR:-@BENCH_DIR@}
. "$here/../common.sh"
bench_scratch bench_net
bench_processors
echo "the other end on processor $other, both sides on processor $sides"
bench_program "$here/recv.qasm" recv.qmb
bench_program "$here/send.qasm" send.qmb
truncate -s 1G big
# The file's pages into the cache before any run: the first sender to read it paid for them (a
# gigabyte of fresh memory), which made the first run of the side timed first twice as long.
cat big > /dev/null
port=$(free_port)
printf %s "$port" > port.txt
sender=$(listener "FILE:big TCP-LISTEN:$port,reuseaddr")
receiver=$(listener "TCP-LISTEN:$port,reuseaddr OPEN:/dev/null")

# compare LABEL PREPARE OURS PEER: the listener started before every run of either side, untimed.
# A time ratio of at most 1.25 is a throughput of at least 0.80 of socat's.
compare() {
  python3 "$here/../transfer/pairs.py" "$1" 1.25 5 "$3" "$4" "$2" "$2"
}

# The player offscreen here: its window's set-up is no part of a transfer's calls.
calls_per_mb() {
  bash -c "$2"
  if ! SDL_VIDEODRIVER=offscreen strace -f -c -o strace.txt bash -c "$3" > /dev/null 2>&1; then
    echo "  $1: strace cannot trace here"
    return
  fi
  awk -v label="$1" '/total/ { printf "  %s: %.1f system calls per MB\n", label, $4 / 1024 }' strace.txt
}

compare "receive 1 GB" "$sender" "$player -quiet recv.qmb" "socat -u TCP:127.0.0.1:$port OPEN:/dev/null"
calls_per_mb "ours receiving" "$sender" "$player -quiet recv.qmb"
calls_per_mb "socat receiving" "$sender" "socat -u TCP:127.0.0.1:$port OPEN:/dev/null"
compare "send 1 GB" "$receiver" "$player -quiet send.qmb" "socat -u FILE:big TCP:127.0.0.1:$port"
calls_per_mb "ours sending" "$receiver" "$player -quiet send.qmb"
calls_per_mb "socat sending" "$receiver" "socat -u FILE:big TCP:127.0.0.1:$port"

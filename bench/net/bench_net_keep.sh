#!/usr/bin/env bash
# bench_net_keep: the player keeps 10,000 messages of 40,000 bytes from a peer on loopback
# (ReceiveData into a list), once of messages that differ only in a counter in their last ten
# bytes and once of random bytes, in interleaved pairs after a warm-up pair (bench/transfer/
# pairs.py), with their spread and the load average. Each new string is looked up among those
# kept before it: the ratio of the counted messages' time to the random ones' holds that lookup to
# what random data costs (goal at most 1.5). The peer is socat sending a file of the messages.
set -euo pipefail
player=${QUILLMERE:-@QUILLMERE@}
qmasm=${QMASM:-@QMASM@}
here=${BENCH_DIR:-@BENCH_DIR@}
work=$(mktemp -d /tmp/bench_net_keep.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy
sides=${QM_BENCH_CPU:-$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | sed 's/.*-//' | sort -n | tail -1)}
online=$(getconf _NPROCESSORS_ONLN)
server=${QM_BENCH_SERVER_CPU:-$(( sides > 0 ? sides - 1 : (online > 1 ? 1 : 0) ))}
export QM_BENCH_CPU=$sides
echo "the peer on processor $server, both sides on processor $sides"
python3 "$here/../../tests/programs/qgen.py" "$here/keep.q" keep.qasm
"$qmasm" keep.qasm -o counted.qmb
cp counted.qmb random.qmb
python3 - <<'PY'
import os
base = os.urandom(39990)
with open("counted.bin", "wb") as f:
    for i in range(10000):
        f.write(base + b"%010d" % i)
with open("random.bin", "wb") as f:
    for _ in range(1000):
        f.write(os.urandom(400000))
PY
cat counted.bin random.bin > /dev/null
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf %s "$port" > port.txt
# A peer that serves one connection, started before each run and ready when the run begins.
send() {
  local hex
  hex=$(printf %04X "$port")
  echo "setsid taskset -c $server socat -u FILE:$1 TCP-LISTEN:$port,reuseaddr >/dev/null 2>&1 & \
        for i in \$(seq 100); do grep -q ':$hex 00000000:0000 0A' /proc/net/tcp && break; sleep 0.02; done"
}
python3 "$here/../transfer/pairs.py" "keep 10,000 messages of 40 KB, counted over random" 1.5 5 \
  "$player -quiet counted.qmb" "$player -quiet random.qmb" "$(send counted.bin)" "$(send random.bin)"

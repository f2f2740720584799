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
. "$here/../common.sh"
bench_scratch bench_net_keep
bench_processors
echo "the peer on processor $other, both sides on processor $sides"
bench_program "$here/keep.q" counted.qmb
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
port=$(free_port)
printf %s "$port" > port.txt
python3 "$here/../transfer/pairs.py" "keep 10,000 messages of 40 KB, counted over random" 1.5 5 \
  "$player -quiet counted.qmb" "$player -quiet random.qmb" \
  "$(listener "FILE:counted.bin TCP-LISTEN:$port,reuseaddr")" \
  "$(listener "FILE:random.bin TCP-LISTEN:$port,reuseaddr")"

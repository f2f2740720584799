#!/usr/bin/env bash
# bench_net_idle: a server program (CreateServer, onconnect, onreceivedata, a WaitEvent loop)
# against the same server over Python's selectors: how long 2,000 clients take to be accepted, and
# what the server's processor spends while they sit connected and silent (idle.py).
set -euo pipefail
player=${QUILLMERE:-@QUILLMERE@}
qmasm=${QMASM:-@QMASM@}
here=${BENCH_DIR:-@BENCH_DIR@}
. "$here/../common.sh"
bench_scratch bench_net_idle
bench_processors QM_BENCH_DRIVER_CPU
export QM_BENCH_DRIVER_CPU=$other
echo "the clients on processor $other, both servers on processor $sides"
bench_program "$here/idle.q" idle.qmb
python3 "$here/idle.py" 2000 3 5 "$player -quiet idle.qmb" "python3 $here/idle_peer.py"

#!/usr/bin/env bash
# bench_net_idle: a server program (CreateServer, onconnect, onreceivedata, a WaitEvent loop)
# against the same server over Python's selectors: how long 2,000 clients take to be accepted, and
# what the server's processor spends while they sit connected and silent (idle.py).
set -euo pipefail
player=${QUILLMERE:-@QUILLMERE@}
qmasm=${QMASM:-@QMASM@}
here=${BENCH_DIR:-@BENCH_DIR@}
work=$(mktemp -d /tmp/bench_net_idle.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy
sides=${QM_BENCH_CPU:-$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | sed 's/.*-//' | sort -n | tail -1)}
online=$(getconf _NPROCESSORS_ONLN)
driver=${QM_BENCH_DRIVER_CPU:-$(( sides > 0 ? sides - 1 : (online > 1 ? 1 : 0) ))}
export QM_BENCH_CPU=$sides QM_BENCH_DRIVER_CPU=$driver
echo "the clients on processor $driver, both servers on processor $sides"
python3 "$here/../../tests/programs/qgen.py" "$here/idle.q" idle.qasm
"$qmasm" idle.qasm -o idle.qmb
python3 "$here/idle.py" 2000 3 5 "$player -quiet idle.qmb" "python3 $here/idle_peer.py"

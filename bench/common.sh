# Sourced by the benchmarks written as shell scripts (bench_net, bench_net_idle, bench_net_keep,
# bench_transfer), after they have set player, qmasm and here (their build's player and
# assembler, their source folder):
#   bench_scratch NAME: a scratch folder /tmp/NAME.XXXXXX as $work, made current; at exit every
#     server whose pid the script added to the array pids is stopped and the folder removed.
#   bench_processors [VAR]: $sides, the one processor of both sides (QM_BENCH_CPU, else the last
#     this script may run on), exported as QM_BENCH_CPU for what it starts (bench/benchlib.py
#     pins to it), and $other, a processor of their own for the servers or clients at the other
#     end (the variable VAR names, QM_BENCH_SERVER_CPU unless given, else the one before): an end
#     that shares the sides' processor adds its work to both sides alike, which pulls every ratio
#     towards 1.
#   bench_program SOURCE OUT: SOURCE (a script, NAME.q, or assembler, NAME.qasm) assembled as OUT.
#   free_port: a loopback port that is free now.
#   listener SOCAT_ADDRESSES: the command that starts socat on $other, serving one connection on
#     $port, and returns once it listens: run before each run, so that it is ready when the run
#     begins.
bench_scratch() {
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  pids=()
  # A background job killed before it has started its program runs this trap as well (bash's
  # children keep it until then): only the script's own shell cleans up.
  trap '[ "$BASHPID" = "$$" ] || exit; for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
  cd "$work"
  export SDL_AUDIODRIVER=dummy
}
bench_processors() {
  local named=${1:-QM_BENCH_SERVER_CPU} online
  sides=${QM_BENCH_CPU:-$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | sed 's/.*-//' | sort -n | tail -1)}
  online=$(getconf _NPROCESSORS_ONLN)
  other=${!named:-$(( sides > 0 ? sides - 1 : (online > 1 ? 1 : 0) ))}
  export QM_BENCH_CPU=$sides
}
bench_program() {
  case $1 in
    *.q)
      python3 "$here/../../tests/programs/qgen.py" "$1" "${2%.*}.qasm"
      "$qmasm" "${2%.*}.qasm" -o "$2"
      ;;
    *) "$qmasm" "$1" -o "$2" ;;
  esac
}
free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
listener() {
  local hex
  hex=$(printf %04X "$port")
  echo "setsid taskset -c $other socat -u $1 >/dev/null 2>&1 & \
        for i in \$(seq 100); do grep -q ':$hex 00000000:0000 0A' /proc/net/tcp && break; sleep 0.02; done"
}

#!/usr/bin/env bash
# quit_path.sh PLAYER QMASM DIR: the real player and the ways a program is told to end: a quit
# event from the input script, the window's close request and Control+C, SIGTERM and SIGINT (also
# past a closewindow handler that only prints), a quit during a long Wait or during a picture's
# load; and a listing run with no display server at all.
set -u
player=$1 qmasm=$2 dir=$3
work=$(mktemp -d)
# A background job killed before it has started its program runs this trap as well (bash's
# children keep it until then): only the script's own shell cleans up.
trap '[ "$BASHPID" = "$$" ] && rm -rf "$work"' EXIT
fail=0
for p in loop_forever long_wait close_handler load_large; do
  "$qmasm" "$dir/$p.qasm" -o "$work/$p.qmb" || { echo "assembling $p failed"; exit 1; }
done

# expect NAME STATUS WANT_STATUS OUTPUT WANT_OUTPUT
expect() {
  if [ "$2" != "$3" ] || [ "$4" != "$5" ]; then
    echo "$1: status $2 (want $3), output [$4] (want [$5])"; fail=1
  fi
}

# The scripts count their time from the program's first look at its events (right after it
# printed "start"): a quit that came during a slow start-up would end the player before the
# program's first line.
# The input script's quit reaches the quit path of a program that never waits.
printf 'at 0 wait events\nat 300 quit\n' > "$work/quit.events"
out=$(cd "$work" && QM_EVENT_SCRIPT="$work/quit.events" timeout 20 "$player" -quiet loop_forever.qmb)
expect "scripted quit" $? 0 "$out" "start"

# The window's close box and Control+C end a program that installed no closewindow handler and
# left CtrlCQuit on.
printf 'at 0 wait events\nat 300 close 1\n' > "$work/close.events"
printf 'at 0 wait events\nat 300 key down ctrl\nkey down c\n' > "$work/ctrlc.events"
for e in close ctrlc; do
  out=$(cd "$work" && QM_EVENT_SCRIPT="$work/$e.events" timeout 20 "$player" -quiet loop_forever.qmb)
  expect "$e" $? 0 "$out" "start"
done

# A quit during a long wait ends the wait at once with a user abort.
start=$(date +%s)
out=$(cd "$work" && QM_EVENT_SCRIPT="$work/quit.events" timeout 20 "$player" -quiet long_wait.qmb)
expect "quit during Wait" $? 0 "$out" "start"
[ $(( $(date +%s) - start )) -lt 10 ] || { echo "the wait was not cut short"; fail=1; }

# A quit during the load of a large picture (10000 x 10000, seconds of decoding) ends the load:
# the program never prints "loaded".
python3 - "$work/large.png" <<'PY'
import struct, sys, zlib
w = h = 10000
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
z = zlib.compressobj(1)
idat = b''.join(z.compress(b'\0' + bytes([y & 255, 64, 128]) * w) for y in range(h)) + z.flush()
with open(sys.argv[1], 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)))
    f.write(chunk(b'IDAT', idat) + chunk(b'IEND', b''))
PY
printf 'at 0 wait events\nat 200 quit\n' > "$work/load.events"
out=$(cd "$work" && QM_EVENT_SCRIPT="$work/load.events" timeout 60 "$player" -quiet load_large.qmb)
expect "quit during a picture's load" $? 0 "$out" "start"

# signalled NAME PROGRAM SIGNAL LINES [EVENTS]: runs the program (with the input script EVENTS),
# sends the signal once it has printed LINES lines and expects it to end with status 0 within 20 s.
# A loaded machine may take seconds to start the player: it has a minute to print its lines, and
# a signal sent before then would reach a shell that has not started it.
signalled() {
  local name=$1 program=$2 sig=$3 lines=$4 events=${5:-}
  # The folder went once between two cases, under a loaded run of every test: say so at once,
  # with the case it went before, rather than wait a minute for each case left.
  [ -d "$work" ] || { echo "$name: the work folder $work was removed before this case"; exit 1; }
  (cd "$work" && QM_EVENT_SCRIPT=$events exec "$player" -quiet "$program.qmb" > "$work/out.$sig") &
  pid=$!
  local printed=0
  for _ in $(seq 1200); do
    printed=$(wc -l 2> /dev/null < "$work/out.$sig" || echo 0)
    [ "$printed" -ge "$lines" ] && break
    sleep 0.05
  done
  [ "$printed" -ge "$lines" ] || echo "$name: $printed of $lines lines printed after a minute"
  sleep 20 > /dev/null &
  sleeper=$!
  kill -"$sig" "$pid"
  wait -n -p first "$pid" "$sleeper"
  status=$?
  if [ "$first" = "$sleeper" ]; then kill -KILL "$pid"; status=timeout; else kill "$sleeper"; fi
  output=$(cat "$work/out.$sig")
}

# SIGTERM and SIGINT take the same path.
for sig in TERM INT; do
  signalled "SIG$sig" loop_forever "$sig" 1
  expect "SIG$sig" "$status" 0 "$output" "start"
done

# A closewindow handler that only prints keeps the program running after the window's close and
# the window system's quit, but a signal is the program's quit request: WaitEvent returns and the
# player ends.
printf 'at 0 wait events\nat 100 close 1\nat 200 quit\n' > "$work/closes.events"
for sig in TERM INT; do
  signalled "SIG$sig past a close handler" close_handler "$sig" 3 "$work/closes.events"
  expect "SIG$sig past a close handler" "$status" 0 "$output" "$(printf 'start\nclose\nclose')"
done

# A listing needs no display server.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$player" -EXPORTCOMMANDS cmds.txt > /dev/null)
expect "listing without a display" $? 0 "$(grep -c '^Wait$' "$work/cmds.txt")" 1

exit $fail

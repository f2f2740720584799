#!/usr/bin/env bash
# x11_keys.sh PLAYER DIR NAME...: each bundled example DIR/NAME.qma opens its window on a real X
# server and ends soon after a key, long before it would end by itself.
set -u
player=$1 dir=$2
shift 2
. "$(dirname "$0")/../platform/windows/x11_program.sh"
x11_scratch
fail_shows=("$work/err.txt")
cd "$work" || exit 1
for name in "$@"; do
  "$player" -quiet "$dir/$name.qma" > out.txt 2> err.txt &
  pid=$!
  wid=$(x11_search 200 --name '^Quillmere')
  [ -n "$wid" ] || fail "$name: no window"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  sleep 0.5
  xdotool key space
  x11_until 25 x11_player_ended || fail "$name: still running 2.5 seconds after a key"
  wait "$pid" || fail "$name: ended with status $?"
  pid=
done
exit 0

#!/usr/bin/env bash
# Runs a test once on a virtual X server of its own (Xvfb, 1280x1024x24) with openbox on it, as a
# desktop would, or with no window manager after --no-wm.
# Usage: run_x11_test.sh [--no-wm] <test command> [arguments...]
#
# Only the start-up is tried again, up to three times in all: a server that does not come up or a
# window manager that does not take the screen within 10 s is the machine's failure (another X
# server on the same number, a starved start), and before it nothing of the test has run. Each try
# again prints a line starting "x11 start-up tried again", which scripts/retry-summary counts at
# the end of the run. The server picks a free display number itself (-displayfd), so that servers
# started at once never race for one.
set -u
wm_wanted=1
if [ "${1:-}" = --no-wm ]; then
  wm_wanted=0
  shift
fi
xvfb= wm= dir=$(mktemp -d)
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  wm= xvfb=
}
trap 'stop; rm -rf "$dir"' EXIT

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Starts the server (and the window manager); on failure says why and answers 1.
start() {
  : > "$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$dir/display" 2> "$dir/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    grep -q '^[0-9]' "$dir/display" && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q '^[0-9]' "$dir/display"; then
    why="Xvfb did not start: $(tail -n 1 "$dir/xvfb.log")"
    return 1
  fi
  export DISPLAY=:$(head -n 1 "$dir/display")
  [ $wm_wanted -eq 1 ] || return 0
  openbox > /dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    wm_running && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  why="openbox did not take the screen $DISPLAY"
  return 1
}

for try in 1 2 3; do
  why=
  start && break
  stop
  if [ $try -eq 3 ]; then
    echo "x11 start-up failed three times, the last: $why"
    exit 1
  fi
  echo "x11 start-up tried again ($why)"
done
"$@"

# Sourced by the scripts that run the player on an X server (under run_x11_test.sh: Xvfb with a
# window manager).
#   x11_scratch: a scratch folder ($work); at exit the player ($pid) and a window manager started
#     by the script ($wm) are stopped and the folder removed. fail MESSAGE ends the test with the
#     program's output.
#   x11_assemble QMASM PROGRAM: the program as prog.qmb in the scratch folder, which becomes current.
#   x11_start PLAYER [OPTIONS...]: the player on it in the background, standard output in out.txt,
#     standard error in err.txt; sets $pid.
#   x11_search TENTHS XDOTOOL-SEARCH-ARGS...: the first window that `xdotool search` finds, asked
#     every tenth of a second for up to TENTHS tries; empty when none came.
#   x11_window TITLE: waits for a window of that exact title; sets $wid.
#   x11_program PLAYER QMASM PROGRAM TITLE: all four in a row.
#   x11_program_ends MESSAGE: waits for the player to end by itself and succeed, else fails.
#   x11_wait_wm: waits until a window manager has taken the root window.
#   x11_until TENTHS COMMAND...: runs COMMAND every tenth of a second until it succeeds (status 0)
#     or TENTHS tries have failed (status 1).
. "$(dirname "${BASH_SOURCE[0]}")/../../programs/checks.sh"
x11_scratch() {
  work=$(mktemp -d)
  fail_shows=("$work/out.txt" "$work/err.txt")
  pid=
  wm=
  # A player that does not end on SIGTERM gets SIGKILL a moment later.
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null && sleep 0.2 && kill -9 "$pid" 2>/dev/null
        [ -n "$wm" ] && kill "$wm" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
}
x11_assemble() {
  "$1" "$2" -o "$work/prog.qmb" || fail "assembling $2 failed"
  cd "$work" || fail "no scratch folder"
}
x11_start() {
  local player=$1
  shift
  "$player" -quiet "$@" prog.qmb > out.txt 2> err.txt &
  pid=$!
}
# xdotool walks the window tree, and a window that another program destroys during the walk
# makes it die of the X error (BadWindow on QueryTree): such a search is asked again, as one that
# found nothing yet is.
x11_search() {
  local tries=$1 found=
  shift
  for _ in $(seq "$tries"); do
    found=$(timeout 5 xdotool search "$@" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
x11_window() {
  wid=$(x11_search 200 --name "^$1\$")
  [ -n "$wid" ] || fail "no window with the title $1"
}
x11_program() {
  x11_scratch
  x11_assemble "$2" "$3"
  x11_start "$1"
  x11_window "$4"
}
x11_until() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
x11_player_ended() { ! kill -0 "$pid" 2>/dev/null; }
x11_program_ends() {
  x11_until 100 x11_player_ended || fail "$1"
  wait "$pid" || fail "the program failed with status $?"
  pid=
}
x11_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
x11_wait_wm() { x11_until 50 x11_wm_running || true; }

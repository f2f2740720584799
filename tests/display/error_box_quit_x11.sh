#!/usr/bin/env bash
# error_box_quit_x11.sh PLAYER QMASM PROGRAM: a quit signal while the error report's message box is
# shown ends the player at once and takes the box with it; a player killed outright takes its box
# along too.
set -u
. "$(dirname "$0")/../platform/windows/x11_program.sh"
x11_scratch
x11_assemble "$2" "$3"

# The box names itself in a form xdotool's name search does not read: xwininfo finds it.
box_window() { xwininfo -root -tree | awk '/"QuillmerePlayer"/ {print $1; exit}'; }
box_shown() {
  for _ in $(seq 200); do
    [ -n "$(box_window)" ] && return 0
    sleep 0.1
  done
  fail "no message box"
}
box_gone() {
  for _ in $(seq 50); do
    [ -z "$(box_window)" ] && return 0
    sleep 0.1
  done
  fail "$1: the message box is still shown"
}

for sig in TERM INT KILL; do
  x11_start "$1"
  box_shown
  kill -"$sig" "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "SIG$sig did not end the player"
  wait "$pid"
  status=$?
  pid=
  # An error's run ends with status 1; SIGKILL's with the signal's.
  want=1
  [ "$sig" = KILL ] && want=137
  [ "$status" = "$want" ] || fail "SIG$sig: the player ended with status $status (want $want)"
  box_gone "SIG$sig"
done
exit 0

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
box_present() { [ -n "$(box_window)" ]; }
box_absent() { [ -z "$(box_window)" ]; }

for sig in TERM INT KILL; do
  x11_start "$1"
  x11_until 200 box_present || fail "no message box"
  kill -"$sig" "$pid"
  x11_until 50 x11_player_ended || fail "SIG$sig did not end the player"
  wait "$pid"
  status=$?
  pid=
  # An error's run ends with status 1; SIGKILL's with the signal's.
  want=1
  [ "$sig" = KILL ] && want=137
  [ "$status" = "$want" ] || fail "SIG$sig: the player ended with status $status (want $want)"
  x11_until 50 box_absent || fail "SIG$sig: the message box is still shown"
done
exit 0

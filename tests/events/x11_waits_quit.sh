#!/usr/bin/env bash
# x11_waits_quit.sh PLAYER QMASM PROGRAM: on an X server, Escape (with EscapeQuit on) or a close
# of the window while the program waits in a waiting command ends the program there: the
# statement after the wait on the same line does not run, whichever command waits.
set -u
. "$(dirname "$0")/../platform/windows/x11_program.sh"
player=$1
x11_scratch
x11_assemble "$2" "$3"
sox -n -r 8000 -b 16 -c 1 long.wav synth 30 sine 440 vol 0.1 || fail "sox could not write the sample"
# slow.mod: one pattern whose first row sets speed 31 and tempo 32 (about 2.4 s a row).
python3 - <<'PY' || fail "the module could not be written"
header = bytearray(1084)
header[0:4] = b"slow"
header[950] = 1      # song length
header[951] = 127
header[1080:1084] = b"M.K."
pattern = bytearray(1024)
pattern[0:4] = bytes([0, 0, 0x0F, 31])
pattern[4:8] = bytes([0, 0, 0x0F, 32])
open("slow.mod", "wb").write(header + pattern)
PY

# wait_ends WAIT HOW [HOLD]: the program waits in WAIT, with HOLD held first (left or right
# button, the key a, or the mouse over the legacy button), and HOW (esc or close) must end it.
wait_ends() {
  local wait=$1 how=$2 hold=${3:-}
  QM_WAIT=$wait x11_start "$player"
  x11_window 'Quillmere waits quit'
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  case $hold in
    left) xdotool mousemove --window "$wid" 50 50 mousedown 1 ;;
    right) xdotool mousemove --window "$wid" 50 50 mousedown 3 ;;
    key) xdotool keydown a ;;
    over) xdotool mousemove --window "$wid" 50 50 ;;
  esac
  x11_until 150 grep -q '^waiting$' out.txt || fail "$wait: the program did not reach its wait"
  case $how in
    esc) xdotool key Escape ;;
    close) xdotool key alt+F4 ;;
  esac
  x11_until 100 x11_player_ended
  case $hold in
    left) xdotool mouseup 1 ;;
    right) xdotool mouseup 3 ;;
    key) xdotool keyup a ;;
  esac
  x11_program_ends "$wait: the program did not end on $how"
  ! grep -q '^after$' out.txt || fail "$wait: the statement after the wait ran after $how"
}

for wait in WaitKeyDown WaitLeftMouse WaitRightMouse WaitMidMouse WaitEvent WaitSampleEnd \
            WaitPatternPosition WaitSongPosition VWait; do
  wait_ends "$wait" esc
done
wait_ends WhileMouseDown esc left
wait_ends WhileRightMouseDown esc right
wait_ends WhileKeyDown esc key
wait_ends WhileMouseOn esc over
wait_ends WaitKeyDown close
wait_ends WaitEvent close
exit 0

#!/usr/bin/env bash
# fullscreen_x11.sh PLAYER QMASM PROGRAM DESTROY: full screen on a screen that lists only its own
# size (Xvfb's 1280x1024), by -FULLSCREEN, by ChangeDisplayMode(2, 640, 480) and by the hotkey on
# a 400x300 display: the display shows centred on black and stays in front when the black is
# clicked; back in a window there is exactly one window of the player, framed, at its size. With
# a listed 640x480 the switched screen is letterboxed onto the desktop. A window that another
# client destroys closes the player without an X error.
set -u
. "$(dirname "$0")/../platform/windows/x11_program.sh"
player=$1 destroy=$4
x11_scratch
x11_assemble "$2" "$3"
title='^Quillmere full screen$'

start() {
  x11_start "$player" "$@"
  [ -n "$(x11_search 100 --onlyvisible --name "$title")" ] || fail "no window"
  sleep 0.5
}
window() { x11_search 10 --onlyvisible --name "$title"; }
focus() { xdotool windowactivate --sync "$(window)" 2>/dev/null || xdotool windowfocus --sync "$(window)"; }
# The key, and the program's line that says the switch is done.
switch_key() {
  local lines
  lines=$(wc -l < out.txt)
  focus
  xdotool key "$1"
  for _ in $(seq 100); do [ "$(wc -l < out.txt)" -gt "$lines" ] && break; sleep 0.1; done
  [ "$(wc -l < out.txt)" -gt "$lines" ] || fail "no switch on the key $1"
  sleep 0.5
}
# Command-Return, held while Return goes up; then the mode settles.
hotkey() {
  focus
  xdotool keydown super keydown Return keyup Return keyup super
  sleep 1.5
}
pixel() { convert shot.ppm -format "%[hex:p{$1,$2}]" info:- | cut -c1-6; }
shot() { xwd -root -silent | convert xwd:- -depth 8 shot.ppm || fail "xwd failed"; }

# Full screen: the display centred at 1:1 on black, and still in front after a click on the black.
expect_full() {
  kill -0 "$pid" 2>/dev/null || fail "$1: the player ended"
  shot
  [ "$(pixel 640 512)" = FF0000 ] || fail "$1: no display at the screen's centre"
  [ "$(pixel 441 363)" = FF0000 ] && [ "$(pixel 438 360)" = 000000 ] || fail "$1: not centred at 1:1"
  [ "$(pixel 5 5)" = 000000 ] || fail "$1: the desktop is not covered"
  xdotool mousemove 5 5 click 1
  sleep 0.5
  shot
  [ "$(pixel 640 512)" = FF0000 ] || fail "$1: a click on the black hid the display"
}
# Windowed: one window of the player, framed by the window manager, 400x300.
expect_window() {
  kill -0 "$pid" 2>/dev/null || fail "$1: the player ended"
  local ids
  ids=$(xdotool search --onlyvisible --pid "$pid")
  [ "$(echo "$ids" | wc -w)" = 1 ] || fail "$1: $(echo "$ids" | wc -w) windows of the player are shown"
  geometry=$(xwininfo -id "$ids" | awk '/ Width:/ {w = $2} / Height:/ {h = $2} END {print w "x" h}')
  [ "$geometry" = 400x300 ] || fail "$1: the window is $geometry"
  top=$(xprop -id "$ids" _NET_FRAME_EXTENTS | awk -F', ' '{print $3}')
  [ "${top:-0}" -gt 0 ] || fail "$1: the window has no frame"
}

# A switch settles in its own time, on a busy machine later than the pauses above allow: a check
# that does not hold yet is made again for a few seconds before it fails.
settled() {
  for _ in $(seq 15); do
    ("$@") > /dev/null 2>&1 && return 0
    sleep 0.4
  done
  "$@"
}

start -fullscreen
settled expect_full "-FULLSCREEN"
hotkey
settled expect_window "hotkey from -FULLSCREEN"
switch_key f
settled expect_full "ChangeDisplayMode(2, 640, 480)"
switch_key w
settled expect_window "ChangeDisplayMode(1)"
hotkey
settled expect_full "hotkey"
hotkey
settled expect_window "hotkey back"

# Closed by another client: the player ends as on a close request, status 0, no X error.
"$destroy" "$(window)" || fail "the window could not be destroyed"
x11_program_ends "the player runs on without its window"
grep -q "X Error" err.txt && fail "an X error"
printf 'full\nwindowed\n' | diff -u - out.txt || fail "other switches than asked"

# A listed 640x480 is scaled into its letterbox: 2x, 1280x960 at y 32; the display centred in it.
QM_SCREEN_MODES=640x480,1280x1024 start
switch_key f
expect_letterbox() {
  shot
  [ "$(pixel 240 212)" = FF0000 ] && [ "$(pixel 1039 811)" = FF0000 ] || fail "letterbox: display not at 240,212 800x600"
  [ "$(pixel 238 212)" = 000000 ] && [ "$(pixel 1041 811)" = 000000 ] || fail "letterbox: display larger than 800x600"
}
settled expect_letterbox
exit 0

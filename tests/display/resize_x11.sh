#!/usr/bin/env bash
# resize_x11.sh PLAYER QMASM PROGRAM: on an X server with a window manager, the user resizes a
# sizeable display far past the largest size it takes (the window manager keeps the window to
# that size, whose relayout takes seconds) and, while it is laid out, to 700 x 500: the display
# ends at 700 x 500, under a window of that size, with a sizewindow call for it. A quit signal
# during such a relayout ends the player within a bound that catches a relayout that ignores it
# (the answer time itself is bench_resize_quit's figure).
set -u
. "$(dirname "$0")/../platform/windows/x11_program.sh"
x11_program "$1" "$2" "$3" 'Quillmere resize'
xdotool windowsize "$wid" 20000 15000 || fail "xdotool could not resize the window"
sleep 0.3
xdotool windowsize "$wid" 700 500 || fail "xdotool could not resize the window"
x11_until 300 grep -qx "size 700 500" out.txt || fail "no sizewindow call for 700 x 500"
geometry=$(xdotool getwindowgeometry "$wid")
touch done
x11_program_ends "the program did not end"
grep -q "Geometry: 700x500" <<<"$geometry" || fail "the window is not 700 x 500: $geometry"
[ "$(tail -1 out.txt)" = "display 700 500" ] || fail "the display did not end at 700 x 500"

# The exit's leak scan (sanitizer builds) is not what is bounded here.
rm -f done
export ASAN_OPTIONS=detect_leaks=0
x11_start "$1"
x11_window 'Quillmere resize'
xdotool windowsize "$wid" 20000 15000 || fail "xdotool could not resize the window"
sleep 0.3
kill -TERM "$pid"
start=$(date +%s%N)
x11_until 50 x11_player_ended || fail "a quit signal during the relayout did not end the player within 5 s"
echo "the quit signal ended the player after $(( ($(date +%s%N) - start) / 1000000 )) ms"
wait "$pid"
status=$?
pid=
[ "$status" = 0 ] || fail "the player ended with status $status after the quit signal"
exit 0

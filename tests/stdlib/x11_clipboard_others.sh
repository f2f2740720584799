#!/usr/bin/env bash
# x11_clipboard_others.sh PLAYER QMASM PROGRAM: x11_clipboard_others.q against an owner with a long
# list of targets on an X server.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../platform/windows/x11_program.sh"
x11_program "$1" "$2" "$3" 'Quillmere clipboard others'
go() {
  rm -f "done_$1"
  : > "go_$1"
  x11_until 150 test -e "done_$1" || fail "step $1 did not end"
}

# An owner that lists 400,001 targets: the kind comes within the clipboard's step bound (1.5 s),
# and a quit while the program keeps asking is answered within 0.5 s: the window is gone (the
# process's own end takes longer under the sanitizers). The bounds here allow for a loaded
# machine: without the bound on the targets looked at, each took about 20 s.
# The owner is let go, so that the scratch folder's end does not wait for it; the server's end
# ends it.
timeout 60 python3 "$here/x11_clipboard_peer.py" targets 400001 > owner.txt 2>&1 &
owner=$!
disown
x11_until 300 grep -q ready owner.txt || fail "the owner of 400,001 targets did not start"
start=$(date +%s%N)
go peek
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -lt 3000 ] || fail "PeekClipboard of 400,001 targets took $took ms"
[ "$(tail -1 out.txt)" = 4 ] || fail "400,001 targets of no known kind are no kind 4"
: > go_ask
x11_until 50 test -e asking || fail "the program did not start asking"
sleep 0.5
window_gone() { ! xdotool getwindowname "$wid" > /dev/null 2>&1; }
start=$(date +%s%N)
kill -TERM "$pid"
x11_until 100 window_gone || fail "the program did not answer SIGTERM"
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -lt 2000 ] || fail "the quit took $took ms"
x11_program_ends "the program did not end on SIGTERM"
kill "$owner" 2>/dev/null
exit 0

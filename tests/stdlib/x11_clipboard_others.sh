#!/usr/bin/env bash
# x11_clipboard_others.sh PLAYER QMASM PROGRAM: x11_clipboard_others.q against xclip, xlogo and an
# owner with a long list of targets on an X server.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../platform/windows/x11_program.sh"
x11_program "$1" "$2" "$3" 'Quillmere clipboard others'
clip() { timeout 10 xclip -selection clipboard "$@"; }
lines() { grep -cx "$1" out.txt; }
# The other programs are let go, so that the scratch folder's end does not wait for them; the
# server's end ends them.
timeout 60 xlogo > /dev/null 2>&1 &
logo_pid=$!
disown
logo=$(x11_search 100 --onlyvisible --classname xlogo)
[ -n "$logo" ] || fail "xlogo opened no window"
# Another program's window takes the focus, then the player's window gets it back: the player is
# activated once its handler has run.
activate() {
  local before
  before=$(lines ActiveWindow)
  xdotool windowactivate --sync "$logo" 2>/dev/null || xdotool windowfocus --sync "$logo"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  x11_until 50 test "$(lines ActiveWindow)" -gt "$before" || fail "the window was not activated"
}
changes() { [ "$(lines ClipboardChange)" = "$1" ] || fail "$2: $(lines ClipboardChange) changes"; }
# xclip owns the clipboard once it offers the text.
copy() {
  printf %s "$1" | clip -i
  x11_until 100 test "$(clip -o 2>/dev/null)" = "$1" || fail "xclip does not offer $1"
}
go() {
  rm -f "done_$1"
  : > "go_$1"
  x11_until 150 test -e "done_$1" || fail "step $1 did not end"
}

activate
changes 0 "a first activation with the clipboard as it was"
copy one
activate
changes 1 "another program's copy"
copy two
activate
changes 2 "another program's second copy"
activate
changes 2 "an activation with no copy between"
go copy
changes 3 "the program's own copy"
activate
changes 3 "an activation after the program's own copy"
copy three
activate
changes 4 "another program's copy that took the clipboard from the player"
go clear
changes 5 "the program's own clear"
activate
changes 5 "an activation after the program's own clear"
copy four
go peek
[ "$(tail -1 out.txt)" = 1 ] || fail "another program's text is no kind 1"
activate
changes 5 "an activation after the program read another program's copy"

# An owner that lists 400,001 targets: the kind comes within the clipboard's step bound (1.5 s),
# and a quit while the program keeps asking is answered within 0.5 s: the window is gone (the
# process's own end takes longer under the sanitizers). The bounds here allow for a loaded
# machine: without the bound on the targets looked at, each took about 20 s.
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
kill "$owner" "$logo_pid" 2>/dev/null
exit 0

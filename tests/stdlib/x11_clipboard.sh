#!/usr/bin/env bash
# x11_clipboard.sh PLAYER QMASM PROGRAM: the clipboard of a real X server between the player and
# xclip. x11_clipboard.q says what each step does; here each is set up, let go and judged.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../platform/windows/x11_program.sh"
x11_scratch
x11_assemble "$2" "$3"
clip() { timeout 10 xclip -selection clipboard "$@"; }
# xclip takes the clipboard after it went into the background: a step starts once the targets
# are xclip's own (TARGETS and the one target; the player's list is longer).
offers() { [ "$(clip -o -t TARGETS 2>/dev/null)" = "$(printf 'TARGETS\n%s' "$1")" ]; }
offer() {
  local target=$1
  shift
  clip -t "$target" -i "$@"
  x11_until 100 offers "$target" || fail "xclip does not offer $target"
}
go() {
  : > "go$1"
  x11_until 150 test -e "done$1" || fail "step $1 did not end"
}
same_pixels() {
  cmp -s <(pngtopam -alphapam "$1") <(pngtopam -alphapam "$2") || fail "$2 differs from $1"
}
# Half-transparent pixels with one opaque pixel of another colour, and noise that makes a PNG
# larger than one request of ours (256 KiB) and of xclip (1 MiB) takes: both send it in pieces.
convert -size 4x3 xc:'rgba(255,128,0,0.5)' -fill 'rgba(0,0,255,1)' -draw 'point 1,1' \
  PNG32:small.png
convert -size 800x600 xc: +noise Random PNG24:large.png
[ "$(stat -c %s large.png)" -gt 1100000 ] || fail "large.png is too small to go in pieces"
sox -n -r 8000 -c 1 sound.wav synth 0.1 sine 440

# 1: another program's picture.
offer image/png small.png
x11_start "$1"
go 1
same_pixels small.png pasted.png
# 2 and 3: ours for another program, the large one in pieces.
go 2
clip -o -t TARGETS | grep -qx image/png || fail "the player offers no image/png"
clip -o -t image/png > copied.png || fail "xclip read no picture"
same_pixels small.png copied.png
go 3
clip -o -t image/png > copied_large.png || fail "xclip read no large picture"
same_pixels large.png copied_large.png
# 4: a large picture from another program, in pieces.
offer image/png large.png
go 4
same_pixels large.png pasted_large.png
# 5: sound is data of another kind.
offer audio/x-wav sound.wav
go 5
# 6: text with line ends of every kind in, text with line feeds out (UTF-8 on the clipboard).
printf 'a\r\nb\rc\n\xc3\xa9' | offer UTF8_STRING
go 6
[ "$(clip -o -t UTF8_STRING | od -An -tx1)" = "$(printf 'eins\nzwei\ndrei \xc3\xa9' | od -An -tx1)" ] ||
  fail "xclip read other text: $(clip -o | od -c)"
# 7: the player's own text with carriage returns reads back with line feeds; then cleared, the
# clipboard has no owner.
go 7
clip -o -t TARGETS > /dev/null 2>&1 && fail "the cleared clipboard still has an owner"
# 8: an owner that never answers.
timeout 60 python3 "$here/x11_clipboard_peer.py" silent > silent.txt &
mute=$!
x11_until 50 grep -q ready silent.txt || fail "the silent owner did not start"
start=$(date +%s%N)
go 8
took=$((($(date +%s%N) - start) / 1000000))
kill "$mute"
[ "$took" -lt 10000 ] || fail "the read of a silent owner took $took ms"
# 9: at its end the player hands its picture to a clipboard manager.
timeout 20 python3 "$here/x11_clipboard_peer.py" manager > manager.txt 2>&1 &
manager=$!
x11_until 50 grep -q ready manager.txt || fail "the clipboard manager did not start"
go 9
x11_program_ends "the program did not end"
wait "$manager" || fail "the clipboard manager failed: $(cat manager.txt)"
same_pixels small.png saved.png
printf '2\n4 3\n4\n4\n1 a\nb\nc\n\xc3\xa9\na<LF>b<LF>c\n0\n1365\n' | diff -u - out.txt || fail "other output"
exit 0

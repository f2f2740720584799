#!/usr/bin/env bash
# qmdis_inputs.sh QMASM QMDIS: qmdis prints the chunk of a plain chunk file and the chunk inside an
# applet (plain or compressed), the applet's named in a first comment line; a cut applet is refused
# with the applet reader's error. The program is the same in every case, its applet directives on
# its last lines, so every chunk it prints is the plain one's.
set -u
qmasm=$1 qmdis=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
body='.maxstack 4
  GETGLOBAL r0 "debugprint"
  LOADK r1 "hello"
  CALL r0 2 1
  RETURN r0 1'
fails=0
# case | applet directives | cut the file to this many bytes (0: whole) | status | first line
while IFS='|' read -r name directives cut status first; do
  mkdir "$work/$name"
  printf '%s\n%b' "$body" "$directives" > "$work/$name/prog.qasm"
  (cd "$work/$name" && "$qmasm" prog.qasm -o prog.bin) || { echo "$name: qmasm failed"; fails=$((fails + 1)); continue; }
  [ "$cut" -gt 0 ] && truncate -s "$cut" "$work/$name/prog.bin"
  "$qmdis" "$work/$name/prog.bin" > "$work/$name/out" 2> "$work/$name/err"
  got=$?
  if [ "$got" != "$status" ]; then
    echo "$name: status $got, expected $status: $(cat "$work/$name/err")"; fails=$((fails + 1)); continue
  fi
  if [ "$status" != 0 ]; then
    grep -qF "$first" "$work/$name/err" || { echo "$name: said $(cat "$work/$name/err"), expected $first"; fails=$((fails + 1)); }
    continue
  fi
  if [ -n "$first" ]; then
    [ "$(head -n 1 "$work/$name/out")" = "$first" ] || { echo "$name: first line $(head -n 1 "$work/$name/out")"; fails=$((fails + 1)); }
    tail -n +2 "$work/$name/out" > "$work/$name/chunk.qasm"
  else
    cp "$work/$name/out" "$work/$name/chunk.qasm"
  fi
  cmp -s "$work/$name/chunk.qasm" "$work/chunk/chunk.qasm" || { echo "$name: not the plain chunk's text:"; diff "$work/$name/chunk.qasm" "$work/chunk/chunk.qasm"; fails=$((fails + 1)); }
done <<'CASES'
chunk||0|0|
applet|.applet\n.meta title "Demo"\n|0|0|; an applet of format 5.0, titled "Demo": the bytecode chunk it holds
compressed|.compress\n|0|0|; an applet of format 5.0, compressed: the bytecode chunk it holds
cut|.applet\n|30|1|an applet that cannot be read: 
CASES
# The text of a chunk reassembles to the same bytes.
(cd "$work/chunk" && "$qmasm" chunk.qasm -o again.qmb && cmp -s again.qmb prog.bin) || { echo "the disassembly does not reassemble to the chunk"; fails=$((fails + 1)); }
[ "$fails" = 0 ] && echo "qmdis: every input as expected"
exit "$fails"

#!/usr/bin/env bash
# save_quit.sh PLAYER QMASM DIR: the real player's long saves, copies and deletes, told to quit
# and killed. A SIGTERM during a save (a large brush as PNG, JPEG and IFF ILBM, an anim of 65535
# frames as GIF, a long sample as RIFF WAVE), a copy or a packing is answered within the bound,
# and the file that was there stays with no temporary beside it; one during a delete of many files
# leaves those not reached yet; one during a join or a sort of a long list is answered within the
# bound too. The quit ends the program there: where the command's line goes on (a copy's source
# deleted, a print), the rest of it never runs.
# A SIGKILL during a save leaves its temporary, which the next save of the target sweeps, and never
# a part of the new file in place of the old. Whole-file writes that the file-size limit cuts short
# keep the old file. A brush saved in every built-in format costs no second picture of its size.
set -u
player=$1 qmasm=$2 dir=$3
work=$(mktemp -d)
# A background job killed before it has started its program runs this trap as well (bash's
# children keep it until then): only the script's own shell cleans up.
trap '[ "$BASHPID" = "$$" ] && rm -rf "$work"' EXIT
fail=0
for p in save_png save_jpeg save_ilbm save_anim save_sample save_small brush_made brush_saved \
         copy_large compress_large string_large delete_tree full_disk patch_large \
         concat_large sort_large; do
  asm=$dir/$p.qasm
  if [ -f "$dir/$p.q" ]; then
    asm=$work/$p.qasm
    python3 "$dir/../../programs/qgen.py" "$dir/$p.q" "$asm" || { echo "qgen $p failed"; exit 1; }
  fi
  "$qmasm" "$asm" -o "$work/$p.qmb" || { echo "assembling $p failed"; exit 1; }
done
# 20 minutes of 8-bit signed stereo (106 MB): WAVE wants its values unsigned.
sox -n -r 44100 -c 2 -b 8 -e signed "$work/long.8svx" synth 1200 sine 440 || exit 1
# Sources of a copy (1 GB) and of a string (256 MB) that take seconds to write, holes on disk.
truncate -s 1G "$work/large.bin" && truncate -s 256M "$work/text.bin" || exit 1

# A user's bound is 0.5 s; under the sanitizers the exit after a picture of 256 MB or a sample of
# 106 MB takes seconds on a busy machine, most of it the leak check, which the signalled runs
# leave out. Without the quit checks the saves run on for seconds to minutes and replace the file.
bound_ms=3000
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

temporaries() { (cd "$work" && ls -A | grep -c -- "^\..*-$1\$"); }
# saving PROGRAM TARGET [WAIT]: runs the program in the work folder (pid in $pid, its output on fd 3)
# until its save of the target has begun: it printed its first line and the temporary file is
# there. With WAIT "start", the first line alone: a program that prints it on the save's own line,
# for a save that a fast machine ends before a poll of the folder would see its temporary. With
# WAIT "early", 50 ms after the first line: inside a save that runs for a few hundred ms, past
# its first writes. The output comes through a pipe, so that the first line is seen the moment
# it is written.
saving() {
  rm -f "$work/pipe"
  mkfifo "$work/pipe" || return 1
  (cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
     exec "$player" -quiet "$1.qmb" > "$work/pipe" 2> "$work/err.txt") &
  pid=$!
  exec 3< "$work/pipe"
  first=
  read -r -t 120 first <&3 || return 1
  [ "${3:-}" = start ] && return 0
  [ "${3:-}" = early ] && { sleep 0.05; return 0; }
  local deadline=$(( $(now_ms) + 120000 ))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ "$(temporaries "$2")" != 0 ] && return 0
    kill -0 "$pid" 2> /dev/null || return 1
    sleep 0.01
  done
  return 1
}
# output: the program's whole output once it has ended.
output() { printf '%s' "$first"; [ -n "$first" ] && printf '\n'; cat <&3; }
# ends: waits up to 60 s for $pid to end; its status in $status, "timeout" when it did not.
ends() {
  local deadline=$(( $(now_ms) + 60000 ))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    kill -0 "$pid" 2> /dev/null || { wait "$pid" 2> /dev/null; status=$?; return; }
    sleep 0.01
  done
  kill -KILL "$pid"; wait "$pid" 2> /dev/null; status=timeout
}
# quit_answered PROGRAM: sends $pid the quit and fails the test unless it ends within the bound,
# with status 0 and only its first line printed.
quit_answered() {
  kill -TERM "$pid"
  local sent out took
  sent=$(now_ms)
  ends
  took=$(( $(now_ms) - sent ))
  out=$(output)
  exec 3<&-
  if [ "$status" != 0 ] || [ "$out" != start ] || [ "$took" -gt "$bound_ms" ]; then
    echo "$1: status $status (want 0), output [$out] (want [start]),"\
         "quit answered after $took ms (bound $bound_ms)"
    fail=1
  fi
}

# Each save runs for seconds without the quit checks; the signal comes once it has begun.
printf 'the file that was there\n' > "$work/old"
while read -r program target wait; do
  cp "$work/old" "$work/$target"
  if ! saving "$program" "$target" "$wait"; then
    echo "$program: did not start"; kill -KILL "$pid" 2> /dev/null; wait "$pid" 2> /dev/null
    exec 3<&-; cat "$work/err.txt"; fail=1; continue
  fi
  quit_answered "$program"
  cmp -s "$work/old" "$work/$target" || { echo "$program: $target was replaced"; fail=1; }
  [ "$(temporaries "$target")" = 0 ] || { echo "$program: a temporary of $target is left"; fail=1; }
  rm -f "$work/$target"
done <<'TABLE'
save_png out.png
save_jpeg out.jpg early
save_ilbm out.iff start
save_anim out.gif
save_sample out.wav start
copy_large out.bin
compress_large out.pak
TABLE

# A kill inside a save leaves the temporary (nothing can remove it then); the next save of the
# target sweeps it, its process being gone.
cp "$work/old" "$work/out.png"
if saving save_png out.png; then
  kill -KILL "$pid"
  ends
  exec 3<&-
  left=$(temporaries out.png)
  [ "$left" = 1 ] || { echo "a killed save left $left temporaries (want 1)"; fail=1; }
  (cd "$work" && "$player" -quiet save_small.qmb) || { echo "save_small failed"; fail=1; }
  left=$(temporaries out.png)
  [ "$left" = 0 ] || { echo "the next save left $left temporaries (want 0)"; fail=1; }
  [ "$(head -c 4 "$work/out.png" | tail -c 3)" = PNG ] || { echo "out.png is no PNG"; fail=1; }
else
  echo "save_png did not start"; fail=1
fi

# A kill inside a copy over a file, or inside a string's write over it, never leaves a part of
# the new file in its place: the old one stays whole, or the string replaced it whole.
cp "$work/old" "$work/out.bin"
if saving copy_large out.bin; then
  kill -KILL "$pid"
  ends
  exec 3<&-
  cmp -s "$work/old" "$work/out.bin" || { echo "a killed copy replaced out.bin"; fail=1; }
else
  echo "copy_large did not start"; fail=1
fi
if saving string_large out.bin start; then
  kill -KILL "$pid"
  ends
  exec 3<&-
  cmp -s "$work/old" "$work/out.bin" || cmp -s "$work/text.bin" "$work/out.bin" ||
    { echo "a killed StringToFile left a part of out.bin"; fail=1; }
else
  echo "string_large did not start"; fail=1
fi
rm -f "$work/out.bin" "$work"/.*-out.bin

# A quit during a delete of a folder of many files ends it within the bound.
mkdir "$work/tree" && (cd "$work/tree" && seq 20000 | xargs touch) || exit 1
if saving delete_tree tree start; then
  quit_answered delete_tree
  left=$(ls "$work/tree" 2> /dev/null | wc -l)
  [ "$left" != 0 ] || { echo "delete_tree: no file is left"; fail=1; }
else
  echo "delete_tree did not start"; fail=1
fi
rm -rf "$work/tree"

# A string and a copy of 1 MB over files that are there, under a file-size limit of 256 KB: both
# fail with 1005 and leave the old files whole with no temporary. A pipe, which has no size
# limit, is written in place.
head -c 1048576 /dev/urandom > "$work/small.bin"
cp "$work/old" "$work/string.bin" && cp "$work/old" "$work/copy.bin" || exit 1
mkfifo "$work/fifo" || exit 1
timeout 60 cat "$work/fifo" > "$work/got" &
reader=$!
out=$(cd "$work" && ulimit -f 256 && trap '' XFSZ && exec "$player" -quiet full_disk.qmb 2>&1)
wait "$reader"
want=$(printf 'string 1005\ncopy 1005\nfifo 0')
[ "$out" = "$want" ] || { echo "full_disk: output [$out], want [$want]"; fail=1; }
for f in string.bin copy.bin; do
  cmp -s "$work/old" "$work/$f" || { echo "full_disk: $f was not kept"; fail=1; }
  [ "$(temporaries "$f")" = 0 ] || { echo "full_disk: a temporary of $f is left"; fail=1; }
done
cmp -s "$work/small.bin" "$work/got" || { echo "full_disk: the pipe got other bytes"; fail=1; }

# A quit during ApplyPatch of the 1 GB source, a byte at a time, ends it within the bound.
if saving patch_large patched.bin start; then
  quit_answered patch_large
else
  echo "patch_large did not start"; fail=1
fi
rm -f "$work/patched.bin"

# A quit during a join of eight million numbers ends it within the bound.
if saving concat_large none start; then
  quit_answered concat_large
else
  echo "concat_large did not start"; fail=1
fi

# A quit during a sort of eight million numbers, with no compare function, ends it within the
# bound. The count of the list before the sort takes a fraction of a second, and the sort itself
# seconds: the quit comes a second after the first line, inside the sort.
if saving sort_large none start; then
  sleep 1
  quit_answered sort_large
else
  echo "sort_large did not start"; fail=1
fi

# The brush (64 MB of pixels) saved as BMP, PNG, JPEG, GIF and ILBM: the writers take its rows one
# at a time, and only the GIF's palette indices (16 MB) hold the whole picture.
peak_kb() {
  (cd "$work" && python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$player" -quiet "$1.qmb")
}
made=$(peak_kb brush_made) saved=$(peak_kb brush_saved)
for f in 0 1 2 3 4; do
  [ -s "$work/out$f" ] || { echo "brush_saved: out$f was not written"; fail=1; }
done
if [ -z "$made" ] || [ -z "$saved" ] || [ $(( saved - made )) -gt 32768 ]; then
  echo "saving took $(( ${saved:-0} - ${made:-0} )) KB more at the peak than making the brush"\
       "(bound 32768 KB)"
  fail=1
fi
exit $fail

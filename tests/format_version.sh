#!/usr/bin/env bash
# scripts/check-format given a clang-format of another major version says which one it needs, in
# one line, and fails without judging the tree; given none that runs, it says the same.
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '#!/bin/sh\necho "Ubuntu clang-format version 15.0.7"\necho "reformatted" >&2\n' > "$dir/clang-format"
chmod +x "$dir/clang-format"
status=0
for tool in "$dir/clang-format" "$dir/missing"; do
  out=$("$script" "$tool" 2>&1)
  rc=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  if [ "$rc" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -q 'needs clang-format 14 ' <<<"$out"; then
    echo "FAIL $tool: exit $rc, $lines lines:"
    printf '%s\n' "$out"
    status=1
  fi
done
exit $status

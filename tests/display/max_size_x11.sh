#!/usr/bin/env bash
# max_size_x11.sh PLAYER QMASM PROGRAM: on an X server with a window manager, the window of a
# sizeable display carries a maximum size in its size hints, as xprop reads them: a square of the
# largest area the display takes, so that no size the window manager grants is refused.
set -u
. "$(dirname "$0")/../platform/windows/x11_program.sh"
x11_program "$1" "$2" "$3" 'Quillmere max size'
hints=$(xprop -id "$wid" WM_NORMAL_HINTS) || fail "xprop could not read the size hints"
touch done
x11_program_ends "the program did not end"
grep -q "program specified maximum size: 8192 by 8192" <<<"$hints" || fail "size hints: $hints"
exit 0

# Sourced by the scripts that judge what the player did: the NAME.check scripts here (`.
# "$src_dir/checks.sh"`), the drivers of the bundled examples and the real-window scripts
# (tests/platform/windows/x11_program.sh).
#   fail MESSAGE...: says what is wrong, then what the files named in the array fail_shows hold
#     (a driver names the program's output there), and ends the check.
#   fault MESSAGE...: says what is wrong and lets the check go on to name the rest; it sets
#     status to 1, which the check ends with.
#   px FILE X Y: the pixel's red, green and blue as six lowercase hex digits, from a PNG or any
#     picture ImageMagick reads.
fail() {
  echo "$*"
  [ -z "${fail_shows+set}" ] || cat "${fail_shows[@]}" 2> /dev/null
  exit 1
}
fault() {
  echo "$*"
  status=1
}
px() {
  # netpbm reads a PNG in a fraction of ImageMagick's start-up; a check may ask for dozens.
  case $1 in
    *.png) pngtopam "$1" ;;
    *) convert "$1" -depth 8 ppm:- ;;
  esac | pamcut -left "$2" -top "$3" -width 1 -height 1 | tail -c 3 | od -An -tx1 | tr -d ' \n'
}

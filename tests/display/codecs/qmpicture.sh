#!/bin/sh
# qmpicture: good pictures of every format, made by ImageMagick (ILBM, which it cannot write, by
# hand), and damaged copies of them, each refused with the player's code and the reader's reason.
# $1 is qmpicture.
set -eu
qmpicture=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

convert -size 5x3 xc:orange -type TrueColor BMP3:good.bmp
convert -size 5x3 xc:orange good.jpg
convert -size 5x3 xc:orange -compress none good.tif
convert -size 5x3 gradient:red-blue good.gif
convert -size 5x3 xc:"rgba(255,0,0,0.5)" PNG32:good.png
# 2 x 2, one plane, raw: BMHD, CMAP (black, white), BODY.
printf 'FORM\0\0\0\072ILBMBMHD\0\0\0\024\0\002\0\002\0\0\0\0\001\0\0\0\0\0\001\001\0\002\0\002' > good.ilbm
printf 'CMAP\0\0\0\006\0\0\0\377\377\377BODY\0\0\0\004\200\0\100\0' >> good.ilbm

"$qmpicture" good.bmp good.jpg good.tif good.gif good.png good.ilbm > report
cat > want <<'END'
good.bmp: bmp 5x3 alpha 0
good.jpg: jpeg 5x3 alpha 0
good.tif: tiff 5x3 alpha 0
good.gif: gif 5x3 alpha 0
good.png: png 5x3 alpha 1
good.ilbm: ilbm 2x2 alpha 0
END
diff want report

# copy SOURCE NAME [truncate BYTES | patch OFFSET OCTAL-ESCAPES]
damage() {
  cp "$1" "$2"
  case $3 in
    truncate) truncate -s "$4" "$2" ;;
    patch) printf "$5" | dd of="$2" bs=1 seek="$4" conv=notrunc status=none ;;
  esac
}
# clang-format off
# name          source     damage                       reason
while read -r name source how at bytes reason; do
  damage "$source" "$name" "$how" "$at" "$bytes"
  if "$qmpicture" "$name" > out; then echo "$name: not refused"; exit 1; fi
  grep -qx "$name: error 1358 (.*): $reason" out || { cat out; exit 1; }
done <<'END'
short.bmp     good.bmp   truncate 20 -               file shorter than its header
sig.bmp       good.bmp   patch 1 X                   first bytes of no known format
info.bmp      good.bmp   patch 14 \014\0\0\0         info header shorter than 40 bytes
height0.bmp   good.bmp   patch 22 \0\0\0\0           height 0
topdown.bmp   good.bmp   patch 22 \375\377\377\377   rows stored top-down
depth.bmp     good.bmp   patch 28 \002\0             bits per pixel not 1, 4, 8, 16, 24 or 32
rle4.bmp      good.bmp   patch 30 \002\0\0\0         compression not read at this depth
cut.bmp       good.bmp   truncate 70 -               pixel data ends early
cut.png       good.png   truncate 40 -               file ends early
crc.png       good.png   patch 29 \0\0\0\0           damaged png data
width0.gif    good.gif   patch 6 \0\0                width or height 0
table.gif     good.gif   truncate 14 -               global colour table runs past the file
cut.jpg       good.jpg   truncate 200 -              file ends early
cut.tif       good.tif   truncate 12 -               damaged tiff header
planes.ilbm   good.ilbm  patch 28 \011               planes not 1 to 8, 24 or 32
nobmhd.ilbm   good.ilbm  patch 12 XXXX               no BMHD chunk
body.ilbm     good.ilbm  truncate 64 -               body ends early
nocmap.ilbm   good.ilbm  patch 40 XXXX               no CMAP chunk
END
# clang-format on

# A missing file gives the player's code and no reason; one refusal among good files fails the run.
! "$qmpicture" missing.png good.png > out
grep -qx "missing.png: error 1045 (.*missing.png.*): no reason given" out
grep -qx "good.png: png 5x3 alpha 1" out
# A folder is named as one, not as a file that cannot be read.
mkdir folder
! "$qmpicture" folder > out
grep -qx "folder: a folder, not a picture file" out
echo "qmpicture judged"

#!/usr/bin/env python3
# retune_font.py SOURCE [--inside] TARGET UNITS[,ASCENDER,DESCENDER,LINEGAP] ...: broken faces
# made from a real one. Each TARGET is a copy of the TrueType file SOURCE with UNITS as the units
# per em of its 'head' table and, when they are given, new 'hhea' line metrics. With --inside,
# TARGET is an existing file that holds SOURCE's bytes once (an applet that links it), patched
# where they lie.
import struct
import sys


def retune(font, at, units, line):
    count = struct.unpack_from('>H', font, at + 4)[0]
    for i in range(count):
        tag, _, offset, _ = struct.unpack_from('>4sIII', font, at + 12 + 16 * i)
        if tag == b'head':
            struct.pack_into('>H', font, at + offset + 18, units)
        elif tag == b'hhea' and line:
            struct.pack_into('>hhh', font, at + offset + 4, *line)


def main(argv):
    source, jobs = argv[0], argv[1:]
    original = open(source, 'rb').read()
    while jobs:
        inside = jobs[0] == '--inside'
        if inside:
            jobs = jobs[1:]
        target, numbers, jobs = jobs[0], [int(v) for v in jobs[1].split(',')], jobs[2:]
        if inside:
            data = bytearray(open(target, 'rb').read())
            at = data.find(original)
            assert at >= 0 and data.find(original, at + 1) < 0, 'the source must lie in the target once'
        else:
            data, at = bytearray(original), 0
        retune(data, at, numbers[0], tuple(numbers[1:4]))
        open(target, 'wb').write(data)


if __name__ == '__main__':
    main(sys.argv[1:])

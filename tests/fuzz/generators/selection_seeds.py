#!/usr/bin/env python3
# selection_seeds.py CORPUS: seeds of the clipboard's property readers (fuzz_selection.cpp says
# the layout) into CORPUS/selection: TARGETS lists well-formed and broken (8-bit, a count the
# buffer does not hold, nothing but meta targets), MULTIPLE pairs of even and odd length and one
# naming the request's own property, INCR transfers whole, past the ceiling in pieces and with a
# huge announced size, and text with CRLF, NULs and UTF-8 with invalid sequences.
import os
import struct
import sys

TARGETS, MULTIPLE, INCR, WHOLE = 0, 1, 2, 3
UTF8, PLAIN_UTF8, PLAIN, STRING, TEXT, PNG, META, OWN = 1, 2, 3, 31, 5, 6, 7, 40


def value(fmt, items, count=None):
    if fmt == 32:
        body = b''.join(struct.pack('<Q', i & 0xFFFFFFFFFFFFFFFF) for i in items)
    else:
        body = bytes(items)
    n = len(items) if count is None else count
    return struct.pack('<BIH', fmt, n, len(body)) + body


def pieces(data, size):
    return b''.join(value(8, data[i:i + size]) for i in range(0, len(data), size)) + value(8, b'')


SEEDS = {
    'targets_text': (TARGETS, value(32, [META, 8, STRING, UTF8, TEXT])),
    'targets_png_after_other': (TARGETS, value(32, [META, 101, 100, PNG])),
    'targets_picture_not_png': (TARGETS, value(32, [100, 102])),
    'targets_other_only': (TARGETS, value(32, [META, 8, 9, 101])),
    'targets_none_atoms': (TARGETS, value(32, [0, 0, UTF8])),
    'targets_8bit': (TARGETS, value(8, b'\x01\x02\x1f')),
    'targets_count_past_buffer': (TARGETS, value(32, [UTF8, PNG], count=1000)),
    'targets_16bit': (TARGETS, value(16, b'\x01\x00\x06\x00')),
    'targets_bad_format': (TARGETS, value(24, b'\x01\x02\x03')),
    'pairs_even': (MULTIPLE, value(32, [UTF8, 50, PNG, 51, 999, 0])),
    'pairs_odd': (MULTIPLE, value(32, [UTF8, 50, PNG])),
    'pairs_own_property': (MULTIPLE, value(32, [UTF8, OWN, STRING, 52])),
    'pairs_8bit': (MULTIPLE, value(8, b'\x01\x32')),
    'incr_text': (INCR, value(32, [11]) + pieces('caf\u00e9\r\nbar\r'.encode(), 4)),
    'incr_past_ceiling': (INCR, value(32, [100]) + pieces(bytes(range(256)) * 20, 1000)),
    'incr_huge_size': (INCR, value(32, [0xFFFFFFFF]) + pieces(b'abc', 2)),
    'incr_no_size': (INCR, value(32, []) + pieces(b'abc', 2)),
    'incr_32bit_piece': (INCR, value(32, [8]) + value(32, [1, 2]) + value(8, b'')),
    'incr_unended': (INCR, value(32, [4]) + value(8, b'ab') + value(8, b'cd')),
    'utf8_invalid': (WHOLE, value(8, b'a\xc3\x28b\xe2\x82\xff\xf0\x9f\x98\x80\xc0\xafz\xed\xa0\x80')),
    'utf8_cut_short': (WHOLE, value(8, b'ok \xe2\x82')),
    'text_nul_and_cr': (WHOLE, value(8, b'one\r\ntwo\rthree\x00hidden')),
    'whole_32bit': (WHOLE, value(32, [65, 66])),
    'whole_png_head': (WHOLE, value(8, b'\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR')),
}


def main():
    folder = os.path.join(sys.argv[1], 'selection')
    os.makedirs(folder, exist_ok=True)
    for name, (mode, body) in SEEDS.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(bytes([mode]) + body)


main()

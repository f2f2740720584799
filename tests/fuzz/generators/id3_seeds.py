#!/usr/bin/env python3
# id3_seeds.py CORPUS: seeds with ID3v2 tags where FFmpeg reads them, built on the corpus's own
# sounds and movies and written into CORPUS/audiofile and CORPUS/movie, and all of them with the
# corpora's files of other claims too large into CORPUS/container_claims: ahead of an MP3, AVI and
# MP4, in an AIFF's 'ID3 ' chunk, in a WAVE's 'id3 ' chunk after the sound (both also behind a
# tag of their own), between ADTS frames;
# v2.3 and v2.4 tags, with an extended header, unsynchronisation, a footer, and a v2.4 frame
# size written as a plain number. Each place once with a compressed frame that declares 1 GB
# (refused) and once with one of a true length (read); and the corpora's files of other claims
# too large behind a tag, where the readers meet them too. All small: the fuzzer grows them.
# id3_seeds.py --hostile CORPUS FOLDER: the same places with a frame of 1 MB of deflated zeros
# declaring 1 GB (FFmpeg unpacks it whole) and the true ones beside them, and the files of other
# claims behind a tag, for a program.
import os
import struct
import sys
import zlib

GB = 0x40000000


def syncsafe(n):
    return bytes(((n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F))


def frame(name, data, version=4, flags=0, declared=None, plain_size=False):
    body = (struct.pack('>I', declared) if flags & 1 else b'') + data
    if version == 4 and not plain_size:
        size = syncsafe(len(body))
    else:
        size = struct.pack('>I', len(body))
    return name + size + struct.pack('>H', flags) + body


def tag(frames, version=4, flags=0, extended=b''):
    body = extended + b''.join(frames)
    footer = b'3DI' + bytes((version, 0, flags)) + syncsafe(len(body)) if flags & 0x10 else b''
    return b'ID3' + bytes((version, 0, flags)) + syncsafe(len(body)) + body + footer


def compressed(text, declared=None, version=4, **kw):
    packed = zlib.compress(text)
    return frame(b'TIT2', packed, version, 0x0009, len(text) if declared is None else declared,
                 **kw)


def zeros_deflated(n):
    z = zlib.compressobj(9)
    block = bytes(1 << 20)
    out = [z.compress(block) for _ in range(n >> 20)]
    return b''.join(out) + z.flush()


def title(text):
    return b'\x00' + text + b'\x00'


def aiff_with(aiff, chunk):
    """The AIFF with `chunk` after its first chunk (COMM)."""
    at = 12 + 8 + struct.unpack_from('>I', aiff, 16)[0]
    body = aiff[8:at] + chunk + aiff[at:]
    return b'FORM' + struct.pack('>I', len(body)) + body


def wave_with(wave, chunk):
    body = wave[8:] + chunk
    return b'RIFF' + struct.pack('<I', len(body)) + body


def chunk(cid, data, big_endian):
    size = struct.pack('>I' if big_endian else '<I', len(data))
    return cid + size + data + (b'\0' if len(data) & 1 else b'')


def adts_with(aac, t, after=1):
    """The ADTS stream with the tag between its frames, after the first `after`."""
    at = 0
    for _ in range(after):
        at += ((aac[at + 3] & 3) << 11) | (aac[at + 4] << 3) | (aac[at + 5] >> 5)
    return aac[:at] + t + aac[at:]


def places(corpus, t):
    """Each place FFmpeg reads a tag, holding t: (name, folder, bytes)."""
    def read(p):
        with open(os.path.join(corpus, p), 'rb') as f:
            return f.read()
    return [
        ('lead.mp3', 'audiofile', t + read('audiofile/tone.mp3')),
        ('chunk.aiff', 'audiofile', aiff_with(read('audiofile/tone.aiff'), chunk(b'ID3 ', t, True))),
        ('chunk.wav', 'audiofile', wave_with(read('audiofile/tone.wav'), chunk(b'id3 ', t, False))),
        # three times over, so that FFmpeg's probe finds the three frames in a row it asks for
        ('between_frames.aac', 'audiofile', adts_with(read('audiofile/tone.aac') * 3, t)),
        ('lead.avi', 'movie', t + read('movie/tiny.avi')),
        ('lead.mp4', 'movie', t + read('movie/tiny.mp4')),
    ]


def behind_a_tag(corpus, t):
    """An AIFF and a WAVE whose chunks hold t, behind a tag of their own: their readers begin
    where the tags ahead of the file end."""
    lead = tag([frame(b'TIT2', title(b'Lead'))])
    return [(name, folder, lead + data) for name, folder, data in places(corpus, t)
            if name in ('chunk.aiff', 'chunk.wav')]


def seeds(corpus):
    text = title(b'A title that repeats. ' * 8)
    kinds = {
        'v24_claims_1gb': tag([compressed(text, GB)]),
        'v24_true': tag([compressed(text)]),
        'v23_ext_unsync_claims_1gb': tag([compressed(text, GB, 3)], 3, 0xC0,
                                         struct.pack('>IHI', 6, 0, 0)),
        'v24_footer_plain_size_claims_1gb': tag(
            [frame(b'TPE1', title(b'x' * 200), plain_size=True), compressed(text, GB)], 4, 0x10),
    }
    for kind, t in kinds.items():
        behind = [('behind_tag_' + name, folder, data) for name, folder, data in behind_a_tag(corpus, t)]
        for name, folder, data in places(corpus, t) + behind:
            stem, ext = name.split('.')
            if folder == 'movie' and kind not in ('v24_claims_1gb', 'v24_true'):
                continue
            write_seed(corpus, folder, 'id3_%s_%s.%s' % (stem, kind, ext), data)
    for folder, name, data in claims_behind_a_tag(corpus):
        write_seed(corpus, folder, 'id3_' + name, data)
    for folder, name in CLAIMS:
        with open(os.path.join(corpus, folder, name), 'rb') as f:
            write_seed(corpus, None, name, f.read())


def write_seed(corpus, folder, name, data):
    """Into the folder's corpus (none: only the next) and the claims checks' own."""
    for into in ([folder] if folder else []) + ['container_claims']:
        os.makedirs(os.path.join(corpus, into), exist_ok=True)
        with open(os.path.join(corpus, into, name), 'wb') as f:
            f.write(data)


# The corpora's files of other claims too large, which FFmpeg's readers meet as well behind a tag.
CLAIMS = [('audiofile', 'list_claims_3gb.wav'), ('movie', 'list_inside_hdrl_claims_3gb.avi'),
          ('movie', 'stsz_claims_85m_frames.mov')]


def claims_behind_a_tag(corpus):
    lead = tag([frame(b'TIT2', title(b'Lead'))])
    for folder, name in CLAIMS:
        with open(os.path.join(corpus, folder, name), 'rb') as f:
            yield folder, 'behind_tag_' + name, lead + f.read()


def hostile(corpus, out):
    bomb = tag([frame(b'TIT2', zeros_deflated(GB), 4, 0x0009, GB)])
    fine = tag([compressed(title(b'Tone'))])
    for prefix, t in (('bomb_', bomb), ('fine_', fine)):
        for name, _, data in places(corpus, t):
            with open(os.path.join(out, prefix + name), 'wb') as f:
                f.write(data)
    for _, name, data in claims_behind_a_tag(corpus):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    if sys.argv[1] == '--hostile':
        hostile(sys.argv[2], sys.argv[3])
    else:
        seeds(sys.argv[1])

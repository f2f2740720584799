// What a sound or movie file claims, checked against its size before FFmpeg reads it: some of
// FFmpeg's readers take a claimed size or count at its word and fill that much memory, so that a
// file of a few hundred bytes could make the player take gigabytes.
#pragma once

#include <cstdint>

#include "platform/audiofile.h"

namespace qm {

// False when the file (read through io) claims what no real file of its size needs: a RIFF
// chunk of metadata that runs past the end, more chunks than any real file has, QuickTime
// sample counts without the bytes to hold them, or a compressed QuickTime header or ID3v2 frame
// that would unpack beyond reason. `adts`: FFmpeg's ADTS reader may open the file (and read the
// tags between its frames). Files of other formats pass.
bool container_claims_fit(const qmAudioFileIO& io, bool adts);

// The ID3v2 part of the check above (id3_claims.cpp).
bool id3_claims_fit(const qmAudioFileIO& io, bool adts);
// Where the ID3v2 tags ahead of the file end: where FFmpeg's readers begin, and the checks of
// RIFF and QuickTime claims with them.
int64_t id3_leading_tags_end(const qmAudioFileIO& io);

// A chunk's or box's four-character name as the big-endian number its bytes make.
constexpr uint32_t fourcc(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 |
         uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

// n bytes at `at` into out: false where the file ends before them or cannot be read.
bool container_read_at(const qmAudioFileIO& io, int64_t at, uint8_t* out, int64_t n);

// Whether the file is a RIFF file (WAVE, AVI, RF64), behind the ID3v2 tags ahead of it.
bool container_is_riff(const qmAudioFileIO& io);

// What the checks above cannot see, as FFmpeg's readers step through a RIFF file in their own
// ways: in the bytes handed to FFmpeg, every metadata list (LIST INFO) that claims to run more
// than a cut file's slack past the end is made to end there, so that none of its tags can claim
// more than the file holds.
class RiffListClamp {
 public:
  // After the bytes [at, at + n) of the file were read into `bytes`, which the clamp may
  // change; the file is left at at + n.
  void apply(const qmAudioFileIO& io, int64_t at, uint8_t* bytes, int64_t n);

 private:
  static constexpr int64_t kEdge = 11;  // a list's first bytes that may lie in the next read
  uint8_t tail_[kEdge] = {};
  int64_t tail_n_ = 0;
  int64_t tail_end_ = -1;
};

}  // namespace qm

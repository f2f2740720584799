#include "platform/container_claims.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/endian.h"

namespace qm {

namespace {

bool is_riff(const uint8_t* first4) {
  return std::memcmp(first4, "RIFF", 4) == 0 || std::memcmp(first4, "RF64", 4) == 0 ||
         std::memcmp(first4, "BW64", 4) == 0;
}

constexpr int64_t kCutSlack = int64_t(1) << 20;

// FFmpeg's RIFF readers take a metadata list (LIST INFO and its tags) into cleared memory at the
// sizes the file claims, checked only against the list's own claimed end: an 8 KB WAVE whose
// LIST claims 3.5 GB made it take 2 GB before it gave up. So in a RIFF file (WAVE, AVI, RF64)
// every chunk but the sound or picture data must end within the file, or a little past it where
// the file was cut; else the file is not handed to FFmpeg. The WAVE reader steps from chunk to
// chunk of the first level; the AVI reader walks into every list before the frames (hdrl, strl)
// and meets an INFO list at any depth there (a 320-byte AVI with such a list inside hdrl took
// 2 GB): the file is walked both ways. What either walk misses, RiffListClamp catches as FFmpeg
// reads.
bool riff_walk_fits(const qmAudioFileIO& io, bool into_lists) {
  constexpr int32_t kMostChunks = 100000;
  uint8_t h[12];
  int64_t at = 12;
  for (int32_t n = 0; n < kMostChunks && at + 12 <= io.size; ++n) {
    if (!container_read_at(io, at, h, 12)) return true;
    const int64_t size = get_le32(h + 4);
    // The data, and an AVI's frames, index and further segments (RIFF AVIX), may run past
    // the end of a cut file by any amount.
    const bool data = std::memcmp(h, "data", 4) == 0 || std::memcmp(h, "idx1", 4) == 0 ||
                      std::memcmp(h, "RIFF", 4) == 0 ||
                      (std::memcmp(h, "LIST", 4) == 0 && std::memcmp(h + 8, "movi", 4) == 0);
    const int64_t end = at + 8 + size + (size & 1);
    if (end > io.size) {
      if (data) return true;  // the rest is cut
      if (end - io.size > kCutSlack) return false;
    }
    // A list that was cut is walked into as well.
    const bool list = std::memcmp(h, "LIST", 4) == 0 && size >= 4;
    at = into_lists && list && !data ? at + 12 : end;
  }
  return true;
}

bool riff_claims_fit(const qmAudioFileIO& io) {
  uint8_t h[4];
  if (!container_read_at(io, 0, h, 4)) return true;  // too short for FFmpeg to take as RIFF anyway
  if (!is_riff(h)) return true;
  return riff_walk_fits(io, false) && riff_walk_fits(io, true);
}

constexpr int64_t kPiece = 65536;

// FFmpeg's QuickTime reader makes an index entry for every sample a track claims, and the count
// needs no table where all samples have one size (stsz) or take their fragment's default (trun):
// a 593-byte movie claiming 85 million frames made OpenVideo take 3.4 GB and 6 s. Those boxes
// are found by their names in the bytes fed, piece after piece, rather than by walking the boxes
// that hold them, as FFmpeg reads them inside other boxes too (a sample description's
// extensions). Where a compressed header (cmov) begins is kept for a look inside.
class SampleClaims {
 public:
  // `from`: where in the file the first byte fed lies.
  explicit SampleClaims(int64_t from) : at_(from) {}
  void feed(const uint8_t* p, size_t n) {
    work_.insert(work_.end(), p, p + n);
    size_t i = 0;
    for (; i + 16 <= work_.size(); ++i) {  // a box's name and the twelve bytes after it
      const uint8_t* t = work_.data() + i;
      const uint32_t type = get_be32(t);
      if (type == fourcc("stsz")) {
        if (get_be32(t + 8) != 0) claimed += get_be32(t + 12);  // one size for every sample
      } else if (type == fourcc("trun")) {
        claimed += get_be32(t + 8);
      } else if (type == fourcc("cmov")) {
        compressed.push_back(at_ + int64_t(i) - 4);
      }
    }
    work_.erase(work_.begin(), work_.begin() + std::ptrdiff_t(i));
    at_ += int64_t(i);
  }
  int64_t claimed = 0;
  std::vector<int64_t> compressed;

 private:
  std::vector<uint8_t> work_;
  int64_t at_;
};

// A compressed header: cmov holding dcom (zlib) and cmvd (the header's size, then the deflated
// header), which FFmpeg unpacks into memory of the size claimed and reads as the header. Its
// sample counts are added to *claimed. False for a header that claims more than any real one
// (a deflated 64 MB is a few hundred KB of file) or holds another compressed header.
bool compressed_claims_fit(const qmAudioFileIO& io, int64_t at, int64_t* claimed) {
  constexpr uint32_t kMostHeader = 64u << 20;
  uint8_t h[32];
  if (at < 0 || at > io.size - 32 || !container_read_at(io, at, h, 32)) return true;
  if (get_be32(h + 4) != fourcc("cmov") || get_be32(h + 12) != fourcc("dcom") ||
      get_be32(h + 16) != fourcc("zlib") || get_be32(h + 24) != fourcc("cmvd"))
    return true;  // FFmpeg reads no header out of it
  const uint32_t header_size = get_be32(h + 28);
  if (header_size > kMostHeader) return false;
  const int64_t packed = std::min<int64_t>(int64_t(get_be32(h)) - 32, io.size - at - 32);
  if (packed <= 0) return true;
  if (packed > int64_t(kMostHeader)) return false;
  std::vector<uint8_t> in(static_cast<size_t>(packed));
  if (!container_read_at(io, at + 32, in.data(), packed)) return true;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return true;
  z.next_in = in.data();
  z.avail_in = uInt(packed);
  std::vector<uint8_t> out(kPiece);
  SampleClaims inner(-1);
  uint32_t left = header_size;
  int r = Z_OK;
  while (r == Z_OK && left > 0) {
    z.next_out = out.data();
    z.avail_out = uInt(std::min<uint32_t>(left, uint32_t(kPiece)));
    const uInt asked = z.avail_out;
    r = inflate(&z, Z_NO_FLUSH);
    const uInt made = asked - z.avail_out;
    inner.feed(out.data(), made);
    left -= made;
    if (made == 0 && r == Z_OK) break;  // no progress: the stream is cut
  }
  inflateEnd(&z);
  *claimed += inner.claimed;
  return inner.compressed.empty();
}

// Whether a box's name is four printable characters, as those of every box FFmpeg reads.
bool printable(uint32_t type) {
  for (int32_t shift = 0; shift < 32; shift += 8) {
    const uint32_t c = type >> shift & 0xFF;
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// The boxes of the first level, one after the other as FFmpeg's QuickTime reader steps through
// them: false after the last.
struct TopBox {
  int64_t at = 0, end = 0;
  uint32_t type = 0;
};

bool next_top_box(const qmAudioFileIO& io, TopBox* box) {
  const int64_t at = box->end;
  uint8_t h[16];
  if (at > io.size - 8 || !container_read_at(io, at, h, 8)) return false;
  int64_t size = get_be32(h);
  int64_t header = 8;
  if (size == 1) {
    if (at > io.size - 16 || !container_read_at(io, at + 8, h + 8, 8)) return false;
    const uint64_t large = get_be64(h + 8);
    size = large > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(large);
    header = 16;
  } else if (size == 0) {
    size = io.size - at;  // to the end of the file
  }
  if (size < header) return false;  // FFmpeg reads no further
  box->at = at;
  box->end = size > io.size - at ? io.size : at + size;
  box->type = get_be32(h + 4);
  return true;
}

// Whether FFmpeg may take the file for a QuickTime file: its probe looks for any of these boxes
// on the first level, wherever they stand.
bool may_be_quicktime(const qmAudioFileIO& io) {
  constexpr uint32_t kKnown[] = {fourcc("moov"), fourcc("mdat"), fourcc("pnot"), fourcc("udta"),
                                 fourcc("ftyp"), fourcc("ediw"), fourcc("wide"), fourcc("free"),
                                 fourcc("junk"), fourcc("pict"), fourcc("skip"), fourcc("uuid"),
                                 fourcc("prfl"), fourcc("moof"), fourcc("styp"), 0x82827f7d};
  TopBox box;
  while (next_top_box(io, &box))
    if (std::find(std::begin(kKnown), std::end(kKnown), box.type) != std::end(kKnown)) return true;
  return false;
}

// The QuickTime checks. The sample counts together may come to at most the samples the file's
// bytes can hold, with a cut file's slack: QuickTime's compressed sound counts the samples it
// unpacks to, up to six a byte (MACE 6:1).
bool quicktime_claims_fit(const qmAudioFileIO& io) {
  constexpr int64_t kSamplesPerByte = 8;
  if (!may_be_quicktime(io)) return true;
  const int64_t most = io.size > (INT64_MAX - kCutSlack) / kSamplesPerByte
                           ? INT64_MAX
                           : io.size * kSamplesPerByte + kCutSlack;
  std::vector<uint8_t> piece(kPiece);
  int64_t claimed = 0;
  TopBox box;
  while (next_top_box(io, &box)) {
    // The pictures and sound, free space, and boxes of names FFmpeg has no reader for (a file's
    // padding of zeros is one, to its end) are never read as boxes.
    if (box.type == fourcc("mdat") || box.type == fourcc("free") || box.type == fourcc("skip") ||
        box.type == fourcc("wide") || box.type == fourcc("junk") || !printable(box.type))
      continue;
    SampleClaims claims(box.at);
    for (int64_t from = box.at; from < box.end; from += kPiece) {
      const int64_t n = std::min(kPiece, box.end - from);
      if (!container_read_at(io, from, piece.data(), n)) return true;
      claims.feed(piece.data(), size_t(n));
    }
    claimed += claims.claimed;
    for (int64_t c : claims.compressed)
      if (!compressed_claims_fit(io, c, &claimed)) return false;
    if (claimed > most) return false;
  }
  return true;
}

}  // namespace

bool container_read_at(const qmAudioFileIO& io, int64_t at, uint8_t* out, int64_t n) {
  if (io.seek(io.opaque, at) != at) return false;
  for (int64_t got = 0; got < n;) {
    const int64_t r = io.read(io.opaque, out + got, n - got);
    if (r <= 0) return false;
    got += r;
  }
  return true;
}

namespace {

// The file from `base` on, as FFmpeg's readers see it behind the ID3v2 tags ahead of it.
struct Behind {
  const qmAudioFileIO* io;
  int64_t base;
  static int64_t read(void* self, uint8_t* buffer, int64_t n) {
    const auto* b = static_cast<Behind*>(self);
    return b->io->read(b->io->opaque, buffer, n);
  }
  static int64_t seek(void* self, int64_t offset) {
    const auto* b = static_cast<Behind*>(self);
    const int64_t at = b->io->seek(b->io->opaque, b->base + offset);
    return at < 0 ? at : at - b->base;
  }
  qmAudioFileIO view() {
    qmAudioFileIO v;
    v.opaque = this;
    v.read = read;
    v.seek = seek;
    v.size = io->size - base;
    return v;
  }
};

}  // namespace

bool container_claims_fit(const qmAudioFileIO& io, bool adts) {
  Behind behind{&io, id3_leading_tags_end(io)};
  const qmAudioFileIO file = behind.view();
  return riff_claims_fit(file) && quicktime_claims_fit(file) && id3_claims_fit(io, adts);
}

bool container_is_riff(const qmAudioFileIO& io) {
  uint8_t h[4];
  return container_read_at(io, id3_leading_tags_end(io), h, 4) && is_riff(h);
}

void RiffListClamp::apply(const qmAudioFileIO& io, int64_t at, uint8_t* bytes, int64_t n) {
  constexpr int64_t kPattern = 12;  // "LIST", the size, "INFO"
  // The bytes just before these (kept from the last read when it ended here) and just after
  // (read when a list may begin among the last ones here), for lists across the edges.
  uint8_t before[kEdge];
  int64_t before_n = 0;
  bool moved = false;  // the file read elsewhere
  if (tail_end_ == at && tail_n_ == std::min<int64_t>(kEdge, at)) {
    before_n = tail_n_;
    std::memcpy(before, tail_, size_t(tail_n_));
  } else if (at > 0) {
    before_n = std::min<int64_t>(kEdge, at);
    moved = true;
    if (!container_read_at(io, at - before_n, before, before_n)) before_n = 0;
  }
  uint8_t after[kEdge];
  int64_t after_n = -1;                      // not read yet
  const auto byte = [&](int64_t i) -> int {  // i from -before_n; -1 past what there is
    if (i < 0) return before[before_n + i];
    if (i < n) return bytes[i];
    if (after_n < 0) {
      after_n = std::min<int64_t>(kEdge, io.size - at - n);
      moved = true;
      if (after_n < 0 || !container_read_at(io, at + n, after, after_n)) after_n = 0;
    }
    return i - n < after_n ? after[i - n] : -1;
  };
  const auto check = [&](int64_t i) {
    for (int32_t k = 0; k < 4; ++k)
      if (byte(i + k) != "LIST"[k] || byte(i + 8 + k) != "INFO"[k]) return;
    uint8_t size[4];
    for (int32_t k = 0; k < 4; ++k) size[k] = uint8_t(byte(i + 4 + k));
    const int64_t most = std::max<int64_t>(io.size + kCutSlack - (at + i) - 8, 4);
    if (int64_t(get_le32(size)) <= most) return;
    put_le32(size, uint32_t(most));
    for (int32_t k = 0; k < 4; ++k)  // the size's bytes that lie in this read
      if (i + 4 + k >= 0 && i + 4 + k < n) bytes[i + 4 + k] = size[k];
  };
  // Keep the last bytes, as read, for the next read.
  const int64_t kept = std::min<int64_t>(kEdge, before_n + n);
  for (int64_t k = 0; k < kept; ++k) tail_[k] = uint8_t(byte(n - kept + k));
  tail_n_ = kept;
  tail_end_ = at + n;
  for (int64_t i = -before_n; i < std::min<int64_t>(0, n); ++i) check(i);
  for (int64_t i = 0; i + kPattern <= n;) {
    const void* l = std::memchr(bytes + i, 'L', size_t(n - kPattern + 1 - i));
    if (!l) break;
    i = static_cast<const uint8_t*>(l) - bytes;
    check(i);
    ++i;
  }
  for (int64_t i = std::max<int64_t>(0, n - kPattern + 1); i < n; ++i) {
    if (bytes[i] == 'L') check(i);
  }
  if (moved) io.seek(io.opaque, at + n);
}

}  // namespace qm

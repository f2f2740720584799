// ID3v2 tags as FFmpeg's reader meets them, checked before FFmpeg opens the file.
//
// FFmpeg's ID3v2 reader unpacks a compressed frame (frame flags 0x0008, with 0x0001 its data
// length before the data) into memory of the length the frame declares, and fills it: one TIT2
// frame of 1 MB of deflated zeros that declared 1 GB made a 1 s MP3 take 1 GB and 12-18 s. The
// reader runs wherever FFmpeg meets a tag: ahead of every file (tag after tag, whatever the format
// behind them), in an AIFF's 'ID3 ' chunks, in a WAVE's 'ID3 ' and 'id3 ' chunks of the first
// level, and between the frames of an ADTS stream. The frames are walked here as that reader walks
// them, quirks included: it reads v2.3 frame flags as v2.4's, sizes the extended header
// sync-safe in both, and takes a v2.4 frame size as a plain number where the sync-safe reading of
// it does not land on a frame name.
#include <algorithm>
#include <vector>

#include "engine/endian.h"
#include "platform/container_claims.h"

namespace qm {

namespace {

constexpr int64_t kTagHeader = 10;

// A window on the file for walks of many short steps; bytes past `limit` read as missing. It takes
// no more memory than the file has bytes: every open makes three, and a seek near the start opens
// the file again, so that clearing 64 KB each time cost a file of a few KB more than its walks.
class Window {
 public:
  explicit Window(const qmAudioFileIO& io)
      : io_(io), bytes_(size_t(std::clamp<int64_t>(io.size, 0, kSize))) {}
  // The n bytes (at most kSize) at `at`, or null where they do not all lie before `limit`.
  const uint8_t* get(int64_t at, int64_t n, int64_t limit) {
    limit = std::min(limit, io_.size);
    if (at < 0 || n > limit - at) return nullptr;
    if (at < from_ || at + n > from_ + n_) {
      from_ = at;
      n_ = std::min(kSize, io_.size - at);
      if (!container_read_at(io_, from_, bytes_.data(), n_)) {
        n_ = 0;
        return nullptr;
      }
    }
    return bytes_.data() + (at - from_);
  }
  // n bytes (at most 4) at `at` into out, those past the limit as zeros, as FFmpeg reads them at
  // the end of its input.
  void get_padded(int64_t at, int64_t n, int64_t limit, uint8_t* out) {
    for (int64_t i = 0; i < n; ++i) {
      const uint8_t* b = get(at + i, 1, limit);
      out[i] = b ? *b : 0;
    }
  }
  int64_t size() const { return io_.size; }

 private:
  static constexpr int64_t kSize = 65536;
  const qmAudioFileIO& io_;
  std::vector<uint8_t> bytes_;
  int64_t from_ = 0, n_ = 0;
};

int64_t syncsafe(const uint8_t* p) {
  return int64_t(p[0] & 0x7F) << 21 | int64_t(p[1] & 0x7F) << 14 | int64_t(p[2] & 0x7F) << 7 |
         (p[3] & 0x7F);
}

bool tag_header(const uint8_t* h) {
  return h[0] == 'I' && h[1] == 'D' && h[2] == '3' && h[3] != 0xFF && h[4] != 0xFF &&
         ((h[6] | h[7] | h[8] | h[9]) & 0x80) == 0;
}

// What the compressed frames met so far declare, against the bytes that hold them. Deflate
// cannot expand more than about 1032 to 1 (a run of one byte), so a claim beyond that is a lie;
// but a claim within it still makes FFmpeg take the memory claimed and the time to fill it, 1 GB
// from a 1 MB frame. What tags really carry deflates far less: text to a third or a quarter,
// pictures hardly at all, being compressed already. So the compressed frames of a file together
// may declare at most 16 times the bytes they take, and 1 MB more for short text of any ratio:
// a 10 MB file makes FFmpeg unpack at most 161 MB, a few tenths of a second.
struct Inflation {
  static constexpr int64_t kRatio = 16;
  static constexpr int64_t kFree = int64_t(1) << 20;
  int64_t declared = 0;
  int64_t stored = 0;
  bool fits() const { return declared <= kFree + kRatio * stored; }
};

// FFmpeg's test of the 4 bytes where a v2.4 frame size would end the frame: 1 when they are a
// frame name (capitals and digits) or padding (zeros), 0 when not, -1 where the input ends.
int32_t frame_name_at(Window& w, int64_t at, int64_t limit) {
  const uint8_t* p = w.get(at, 4, limit);
  if (!p) return -1;
  if (get_be32(p) == 0) return 1;
  for (int32_t i = 0; i < 4; ++i) {
    if ((p[i] < 'A' || p[i] > 'Z') && (p[i] < '0' || p[i] > '9')) return 0;
  }
  return 1;
}

// The frames of the tag whose header is at `at`, reads stopping at `limit`; the compressed ones
// go into *inflation. Returns where the reader goes on after the tag.
int64_t walk_tag(Window& w, int64_t at, int64_t limit, Inflation* inflation) {
  uint8_t h[kTagHeader];
  w.get_padded(at, 4, limit, h);  // only a matched header comes here: all ten bytes are there
  w.get_padded(at + 4, 4, limit, h + 4);
  w.get_padded(at + 8, 2, limit, h + 8);
  const int32_t version = h[3];
  const uint8_t flags = h[5];
  int64_t len = syncsafe(h + 6);
  int64_t end = at + kTagHeader + len;
  const bool v34 = version == 3 || version == 4;
  if (!v34 && !(version == 2 && !(flags & 0x40))) return end;  // skipped whole
  int64_t pos = at + kTagHeader;
  if (v34 && flags & 0x40) {  // the extended header, skipped
    uint8_t e[4];
    w.get_padded(pos, 4, limit, e);
    int64_t ext = syncsafe(e);
    if (version == 4) ext -= 4;  // v2.4 counts the size field too
    if (ext < 0) return end;
    pos += 4 + ext;
    len -= ext + 4;
    if (len < 0) return end;
  }
  const int64_t head = v34 ? 10 : 6;
  while (len >= head) {
    uint8_t name[4] = {};
    if (!w.get(pos, v34 ? 4 : 3, limit)) break;
    w.get_padded(pos, v34 ? 4 : 3, limit, name);
    uint8_t f[6];
    w.get_padded(pos + (v34 ? 4 : 3), v34 ? 6 : 3, limit, f);
    int64_t size = 0;
    uint32_t frame_flags = 0;
    if (v34) {
      size = get_be32(f);
      if (version == 4 && size > 0x7F) {
        const int64_t after_size = pos + 8;
        if (size < len) {
          if (frame_name_at(w, after_size + 2 + syncsafe(f), limit) == 1) {
            size = syncsafe(f);
          } else if (frame_name_at(w, after_size + 2 + size, limit) != 1) {
            break;
          }
        } else {
          size = syncsafe(f);
        }
      }
      frame_flags = get_be16(f + 4);
    } else {
      size = int64_t(f[0]) << 16 | f[1] << 8 | f[2];
    }
    if (size > int64_t(1) << 28) break;
    len -= head + size;
    if (len < 0) break;
    const int64_t data = pos + head;
    pos = data + size;
    if (size == 0) continue;
    int64_t declared = size, stored_at = data, stored = size;
    if (frame_flags & 0x0001) {  // the data length indicator
      if (size < 4) break;
      uint8_t d[4];
      w.get_padded(data, 4, limit, d);
      declared = get_be32(d);
      stored_at += 4;
      stored -= 4;
    }
    if (frame_flags & 0x0004) continue;  // encrypted: skipped
    if (name[0] == 0) break;             // padding
    if (frame_flags & 0x0008) {
      inflation->declared += declared;
      inflation->stored += std::clamp<int64_t>(std::min(limit, w.size()) - stored_at, 0, stored);
    }
  }
  if (version == 4 && flags & 0x10) end += kTagHeader;  // the footer
  return end;
}

// Tag after tag from `at`, as long as one begins there; `search`, when not 0, the bytes from
// `at` in which a tag may begin. Returns where the reader goes on.
int64_t walk_tags(Window& w, int64_t at, int64_t search, Inflation* inflation) {
  const int64_t start = at;
  for (;;) {
    if (search && at - start >= search - kTagHeader) break;
    const uint8_t* h = w.get(at, kTagHeader, w.size());
    if (!h || !tag_header(h)) break;
    at = walk_tag(w, at, w.size(), inflation);
  }
  return at;
}

// The AIFF reader's chunks of the file that begins at `base`, walked to the end of the file: it
// reads the tags of an 'ID3 ' chunk and goes on after the chunk or after the last tag, whichever
// ends later.
void walk_aiff(Window& w, int64_t base, Inflation* inflation) {
  int64_t at = base + 12;
  while (inflation->fits()) {
    const uint8_t* c = w.get(at, 8, w.size());
    if (!c) break;
    const int64_t size = get_be32(c + 4);
    const bool id3 = get_be32(c) == fourcc("ID3 ");
    const int64_t data = at + 8;
    int64_t next = data + size;
    if (id3) next = std::max(next, walk_tags(w, data, size, inflation));
    at = next + (size & 1);
  }
}

// The WAVE reader's chunks of the first level of the file that begins at `base`, the sound data
// stepped over by its size (from 'ds64' where an RF64 or BW64 file gives it there). RIFX files
// give their sizes big-endian.
void walk_wave(Window& w, int64_t base, bool big_endian, Inflation* inflation) {
  int64_t at = base + 12;
  int64_t data_size = -1;
  while (inflation->fits()) {
    const uint8_t* c = w.get(at, 8, w.size());
    if (!c) break;
    const uint32_t id = get_be32(c);
    int64_t size = big_endian ? get_be32(c + 4) : get_le32(c + 4);
    if (id == fourcc("ds64")) {
      if (const uint8_t* d = w.get(at + 16, 8, w.size())) {
        const uint64_t n = get_le64(d);
        data_size = n > uint64_t(INT64_MAX / 2) ? INT64_MAX / 2 : int64_t(n);
      }
    } else if (id == fourcc("data") && size == 0xFFFFFFFF && data_size >= 0) {
      size = data_size;
    } else if (id == fourcc("ID3 ") || id == fourcc("id3 ")) {
      walk_tags(w, at + 8, 0, inflation);
    }
    if (size > w.size()) break;
    at += 8 + size + (size & 1);
  }
}

// Whether an ADTS frame header begins at `at` in `limit`, and its size.
bool adts_frame(Window& w, int64_t at, int64_t limit, int64_t* size) {
  const uint8_t* h = w.get(at, 7, limit);
  if (!h || (get_be16(h) & 0xFFF6) != 0xFFF0) return false;
  *size = (get_be32(h + 3) >> 13) & 0x1FFF;
  return *size >= 7;
}

// Whether FFmpeg's probe may take the file for an ADTS stream: a frame where the file begins
// behind its tags, or three frames in a row in the first megabyte after them.
bool may_be_adts(Window& w, int64_t start) {
  constexpr int64_t kProbe = int64_t(1) << 20;
  const int64_t limit = start > w.size() - kProbe ? w.size() : start + kProbe;
  int64_t size = 0;
  if (adts_frame(w, start, limit, &size)) return true;
  for (int64_t at = start; at + 7 <= limit; ++at) {
    int64_t next = at;
    int32_t frames = 0;
    while (frames < 3 && adts_frame(w, next, limit, &size)) {
      next += size;
      ++frames;
    }
    if (frames == 3) return true;
  }
  return false;
}

// The first byte of the next ADTS sync word from `at`, or the end of the file.
int64_t adts_resync(Window& w, int64_t at) {
  for (; at + 2 <= w.size(); ++at) {
    const uint8_t* p = w.get(at, 2, w.size());
    if (p[0] == 0xFF && (p[1] & 0xF0) == 0xF0) return at;
  }
  return w.size();
}

// The ADTS reader's frames from `at`: where one does not begin, a tag may, read on its own;
// else the reader seeks the next sync word.
void walk_adts(Window& w, int64_t at, Inflation* inflation) {
  at = adts_resync(w, at);
  while (inflation->fits()) {
    const uint8_t* h = w.get(at, 7, w.size());
    if (!h) break;
    if (get_be16(h) >> 4 == 0xFFF) {
      const int64_t size = (get_be32(h + 3) >> 13) & 0x1FFF;
      if (size < 7) break;
      at += size;
      continue;
    }
    h = w.get(at, kTagHeader, w.size());
    if (!h) break;
    if (!tag_header(h)) {
      at = adts_resync(w, at + kTagHeader);
      continue;
    }
    const int64_t len = kTagHeader + syncsafe(h + 6) + (h[5] & 0x10 ? kTagHeader : 0);
    const int64_t end = len > w.size() - at ? w.size() : at + len;
    walk_tag(w, at, end, inflation);
    at = end;
  }
}

}  // namespace

int64_t id3_leading_tags_end(const qmAudioFileIO& io) {
  Window w(io);
  Inflation ignored;
  return walk_tags(w, 0, 0, &ignored);
}

bool id3_claims_fit(const qmAudioFileIO& io, bool adts) {
  Window w(io);
  Inflation inflation;
  // Every reader begins where the tags ahead of the file end.
  const int64_t start = walk_tags(w, 0, 0, &inflation);
  if (const uint8_t* h = w.get(start, 12, io.size)) {
    const uint32_t form = get_be32(h), type = get_be32(h + 8);
    if (form == fourcc("FORM") && (type == fourcc("AIFF") || type == fourcc("AIFC")))
      walk_aiff(w, start, &inflation);
    if ((form == fourcc("RIFF") || form == fourcc("RIFX") || form == fourcc("RF64") ||
         form == fourcc("BW64")) &&
        type == fourcc("WAVE"))
      walk_wave(w, start, form == fourcc("RIFX"), &inflation);
  }
  if (adts && inflation.fits() && may_be_adts(w, start)) walk_adts(w, start, &inflation);
  return inflation.fits();
}

}  // namespace qm

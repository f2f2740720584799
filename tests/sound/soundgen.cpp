/*
 * Builds sound files in memory byte by byte: iff and wave each write a format chunk, any extra
 * chunks and a data chunk into a body, then riff_like wraps that body in a FORM or RIFF header.
 * IFF integers go out big-endian and WAVE integers little-endian, through put32 and put16, and
 * every id goes through put_id. ramp makes test data, and write_file and read_file move the bytes
 * to and from disk.
 */
#include "soundgen.h"

#include <fstream>
#include <iterator>

namespace soundgen {

namespace {

// For 0x01020304, big writes 01 02 03 04 and little writes 04 03 02 01.
void put32(Bytes& b, uint32_t v, bool big) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (big ? 24 - 8 * i : 8 * i)));
}
void put16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Byte by byte: GCC 12 cannot follow a vector::insert of four bytes through its reallocation and
// warns of a write past the new storage.
void put_id(Bytes& b, const std::string& id) {
  // The id must hold at least four characters, and longer ids are cut at four.
  for (size_t i = 0; i < 4; ++i) b.push_back(uint8_t(id[i]));
}

void put_chunk(Bytes& b, const Chunk& c, bool big) {
  put_id(b, c.id);
  put32(b, uint32_t(c.data.size()), big);
  b.insert(b.end(), c.data.begin(), c.data.end());
  // The size field keeps the odd length, and the pad byte after it is not counted; pad false
  // leaves it out.
  if ((c.data.size() & 1) && c.pad) b.push_back(0);
}

Bytes riff_like(const std::string& form, const std::string& type, const Bytes& body, bool big) {
  Bytes out;
  put_id(out, form);
  // The size counts the four-byte type that follows, plus the body.
  put32(out, uint32_t(body.size() + 4), big);
  put_id(out, type);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

Bytes iff(const Iff& f, const Bytes& frames) {
  const size_t sample_bytes = f.type == "16SV" ? 2 : 1;
  const size_t channels = size_t(f.channels);
  // Frames per channel: 8 bytes of 16SV stereo give 8 / (2 * 2) = 2, and bytes of a partial last
  // frame are dropped.
  const size_t count = frames.size() / (sample_bytes * channels);
  Bytes b;
  put_id(b, "VHDR");
  // 20 is the byte count of the fields below: 4 + 4 + 4 + 2 + 1 + 1 + 4.
  put32(b, 20, true);
  put32(b, uint32_t(count), true);  // one-shot part
  put32(b, 0, true);
  put32(b, 0, true);
  b.push_back(uint8_t(f.rate >> 8));
  b.push_back(uint8_t(f.rate));
  b.push_back(1);  // octaves
  b.push_back(uint8_t(f.compression));
  put32(b, 0x10000, true);  // volume 1.0
  if (channels == 2) put_chunk(b, {"CHAN", {0, 0, 0, 6}}, true);
  for (const Chunk& c : f.before) put_chunk(b, c, true);
  put_id(b, "BODY");
  put32(b, uint32_t(f.body_size < 0 ? int64_t(frames.size()) : f.body_size), true);
  for (size_t ch = 0; ch < channels; ++ch) {
    for (size_t i = 0; i < count; ++i) {
      // With 2 channels of 1 byte, channel 0 takes bytes 0, 2, 4 and so on, then channel 1 takes
      // bytes 1, 3, 5.
      const size_t at = (i * channels + ch) * sample_bytes;
      b.insert(b.end(), frames.begin() + long(at), frames.begin() + long(at + sample_bytes));
    }
  }
  return riff_like("FORM", f.type, b, true);
}

Bytes wave(const Wave& f, const Bytes& data) {
  Bytes b;
  put_id(b, "fmt ");
  put32(b, uint32_t(f.fmt_size), false);
  put16(b, uint16_t(f.tag));
  put16(b, uint16_t(f.channels));
  put32(b, uint32_t(f.rate), false);
  // Two channels of 16 bits give align 4, so the byte rate at 8000 Hz is 32000.
  const int align = f.channels * f.bits / 8;
  put32(b, uint32_t(f.rate * align), false);
  put16(b, uint16_t(align));
  put16(b, uint16_t(f.bits));
  // A fmt_size of 18 adds two zero bytes after the bits field.
  b.resize(b.size() + size_t(f.fmt_size - 16), 0);
  for (const Chunk& c : f.before) put_chunk(b, c, false);
  put_id(b, "data");
  put32(b, uint32_t(f.data_size < 0 ? int64_t(data.size()) : f.data_size), false);
  b.insert(b.end(), data.begin(), data.end());
  return riff_like("RIFF", "WAVE", b, false);
}

Bytes ramp(size_t n, uint8_t first) {
  Bytes b(n);
  // The byte wraps: ramp(3, 254) gives 254, 255, 0.
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(first + i);
  return b;
}

bool write_file(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace soundgen

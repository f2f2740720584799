/*
 * Encodes applet pieces as big-endian bytes. The payload helpers build one declaration payload
 * each in a local Bytes buffer, choosing fields by the applet version. AppletWriter appends tagged
 * sections to a single growing vector that starts with the magic. Offsets returned by data() are
 * positions in that vector, so declarations and linked_files write their data sections first and
 * only then their own tables, which need those offsets. compress_applet wraps a finished plain
 * applet in one zlib stream behind an 8-byte header.
 */
#include "tools/asm/applet.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/endian.h"

namespace qm::asmx {

namespace {

// A standalone buffer with the same big-endian writers as AppletWriter. Payloads are built in it
// and later copied whole into a declaration.
struct Bytes {
  std::vector<uint8_t> v;
  void u8(uint8_t x) { v.push_back(x); }
  void u16(uint16_t x) {
    uint8_t b[2];
    put_be16(b, x);
    for (uint8_t c : b) v.push_back(c);
  }
  void u32(uint32_t x) {
    uint8_t b[4];
    put_be32(b, x);
    for (uint8_t c : b) v.push_back(c);
  }
  // Fixed point in millionths, rounded half up. For example, 0.5 is written as 500000 and 0.25 as
  // 250000.
  void millionths(double d) { u32(uint32_t(d * 1000000.0 + 0.5)); }
};

// Layout: the style byte, four fixed-point fields, a one-byte stop count, then a 32-bit colour and
// a fixed-point position for each stop. With no stops this comes to 1 + 16 + 1 = 18 bytes.
void gradient(Bytes& b, const GradientFields& g) {
  b.u8(g.style);
  b.millionths(g.centre_x);
  b.millionths(g.centre_y);
  b.millionths(g.balance);
  b.millionths(g.border);
  b.u8(uint8_t(g.stops.size()));
  for (const auto& s : g.stops) {
    b.u32(s.first);
    b.millionths(s.second);
  }
}

}  // namespace

// Before version 407 the payload is empty. From 407 it holds the 23 bytes of fill fields. From 500
// the gradient follows, so version 500 with no stops gives 23 + 18 = 41 bytes.
std::vector<uint8_t> payload_bgpic(int32_t version, uint8_t fill_style, uint32_t color,
                                   uint32_t end_color, int16_t angle, int32_t texture_brush,
                                   int32_t texture_x, int32_t texture_y, const GradientFields& g) {
  Bytes b;
  if (version >= 407) {
    b.u8(fill_style);
    b.u32(color);
    b.u32(end_color);
    b.u16(uint16_t(angle));
    b.u32(uint32_t(texture_brush));
    b.u32(uint32_t(texture_x));
    b.u32(uint32_t(texture_y));
  }
  if (version >= 500) gradient(b, g);
  return b.v;
}

// Five 16-bit fields (10 bytes). From version 500 a hardware byte follows, making 11.
std::vector<uint8_t> payload_brush(int32_t version, int16_t w, int16_t h, int16_t x, int16_t y,
                                   int16_t global_alpha, uint8_t hardware) {
  Bytes b;
  for (int16_t v : {w, h, x, y, global_alpha}) b.u16(uint16_t(v));
  if (version >= 500) b.u8(hardware);
  return b.v;
}

// Six 16-bit fields, 12 bytes, with no version dependence. payload_anim reuses this layout.
std::vector<uint8_t> payload_sprite(int16_t w, int16_t h, int16_t frames, int16_t fpr, int16_t x,
                                    int16_t y) {
  Bytes b;
  for (int16_t v : {w, h, frames, fpr, x, y}) b.u16(uint16_t(v));
  return b.v;
}

// From version 300 the payload starts with the from_disk byte. From 401 the sprite fields follow.
// So version 400 gives 1 byte and version 401 gives 13.
std::vector<uint8_t> payload_anim(int32_t version, uint8_t from_disk, int16_t w, int16_t h,
                                  int16_t frames, int16_t fpr, int16_t x, int16_t y) {
  Bytes b;
  if (version >= 300) b.u8(from_disk);
  if (version >= 401) {
    std::vector<uint8_t> rest = payload_sprite(w, h, frames, fpr, x, y);
    b.v.insert(b.v.end(), rest.begin(), rest.end());
  }
  return b.v;
}

std::vector<uint8_t> payload_button(int16_t a, int16_t b2, int16_t c, int16_t d) {
  Bytes b;
  for (int16_t v : {a, b2, c, d}) b.u16(uint16_t(v));
  return b.v;
}

// Layout: ten 32-bit head fields, then the drag regions and then the size regions, each group a
// 32-bit count followed by five 32-bit values per region. Next comes the title with a 16-bit
// length and no NUL. The version fields match payload_bgpic's, minus the start colour, which is
// already in the head.
std::vector<uint8_t> payload_display(int32_t version, const DisplayFields& d) {
  Bytes b;
  for (uint32_t v :
       {uint32_t(d.bgpic), uint32_t(d.x), uint32_t(d.y), uint32_t(d.width), uint32_t(d.height),
        d.color, d.flags, d.given_mask, uint32_t(d.scale_width), uint32_t(d.scale_height)})
    b.u32(v);
  for (const auto* regions : {&d.drag, &d.size}) {
    b.u32(uint32_t(regions->size()));
    for (const RegionFields& r : *regions)
      for (int32_t v : {r.type, r.x, r.y, r.width, r.height}) b.u32(uint32_t(v));
  }
  b.u16(uint16_t(d.title.size()));
  b.v.insert(b.v.end(), d.title.begin(), d.title.end());
  if (version >= 407) {
    b.u8(d.fill_style);
    b.u32(d.end_color);
    b.u16(uint16_t(d.angle));
    b.u32(uint32_t(d.texture_brush));
    b.u32(uint32_t(d.texture_x));
    b.u32(uint32_t(d.texture_y));
  }
  if (version >= 500) gradient(b, d.gradient);
  return b.v;
}

// Every later section is appended after these four magic bytes, so the first section starts at
// offset 4.
AppletWriter::AppletWriter() {
  raw("QMA\0", 4);
}

void AppletWriter::raw(const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  out_.insert(out_.end(), b, b + n);
}

void AppletWriter::u16(uint16_t v) {
  uint8_t b[2];
  put_be16(b, v);
  raw(b, 2);
}

void AppletWriter::u32(uint32_t v) {
  uint8_t b[4];
  put_be32(b, v);
  raw(b, 4);
}

void AppletWriter::f64(double v) {
  uint8_t b[8];
  put_be64(b, std::bit_cast<uint64_t>(v));
  raw(b, 8);
}

void AppletWriter::cstring(std::string_view s) {
  raw(s.data(), s.size());
  u8(0);
}

// Writes tag 0, a 32-bit length, then the bytes. It returns the offset of the bytes themselves,
// after the 5-byte head. On a fresh writer the first call returns 4 + 5 = 9.
uint32_t AppletWriter::data(std::string_view bytes) {
  u8(0);
  u32(uint32_t(bytes.size()));
  uint32_t at = uint32_t(out_.size());
  raw(bytes.data(), bytes.size());
  return at;
}

void AppletWriter::bytecode(const std::vector<uint8_t>& chunk) {
  u8(1);
  u32(uint32_t(chunk.size()));
  raw(chunk.data(), chunk.size());
}

// All name and linked data sections are written before tag 2, so their offsets are known when the
// table is written. An empty string is recorded as offset 0 and size 0. Each entry is 33 fixed
// bytes followed by the payload with no length, so a reader must derive the payload size from the
// type and version.
void AppletWriter::declarations(const std::vector<DeclRecord>& decls) {
  std::vector<std::pair<uint32_t, uint32_t>> names, linked;
  for (const DeclRecord& d : decls) {
    names.emplace_back(d.name.empty() ? 0 : data(d.name), uint32_t(d.name.size()));
    linked.emplace_back(d.linked.empty() ? 0 : data(d.linked), uint32_t(d.linked.size()));
  }
  u8(2);
  u32(uint32_t(decls.size()));
  for (size_t i = 0; i < decls.size(); ++i) {
    const DeclRecord& d = decls[i];
    u8(d.type);
    u32(uint32_t(d.id));
    u32(names[i].first);
    u32(names[i].second);
    u32(linked[i].first);
    u32(linked[i].second);
    u32(uint32_t(d.arg1));
    u32(uint32_t(d.arg2));
    u32(uint32_t(d.context));
    raw(d.payload.data(), d.payload.size());
  }
}

// Tag 10 followed by the two version bytes, with no length field.
void AppletWriter::version(uint8_t major, uint8_t minor) {
  u8(10);
  u8(major);
  u8(minor);
}

void AppletWriter::text(uint8_t tag, std::string_view s) {
  u8(tag);
  cstring(s);
}

// Each label is written as its 32-bit value followed by its NUL-terminated name, the reverse of
// the pair order.
void AppletWriter::labels(const std::vector<std::pair<std::string, int32_t>>& labels) {
  u8(9);
  u32(uint32_t(labels.size()));
  for (const auto& [name, value] : labels) {
    u32(uint32_t(value));
    cstring(name);
  }
}

// Tag 31, the name, a kind byte of 0 for a number, the 8-byte big-endian double, then a closing 0
// byte.
void AppletWriter::number_constant(std::string_view name, double v) {
  u8(31);
  cstring(name);
  u8(0);
  f64(v);
  u8(0);
}

void AppletWriter::string_constant(std::string_view name, std::string_view v) {
  u8(31);
  cstring(name);
  u8(1);
  cstring(v);
  u8(0);
}

// Each record is first, last and offset as 32-bit values, followed by the NUL-terminated file
// name.
void AppletWriter::includes(const std::vector<IncludeRecord>& records) {
  u8(8);
  u32(uint32_t(records.size()));
  for (const IncludeRecord& r : records) {
    u32(uint32_t(r.first));
    u32(uint32_t(r.last));
    u32(uint32_t(r.offset));
    cstring(r.name);
  }
}

// Data for files stored elsewhere is written first as tag-0 sections, so offsets[i] holds their
// addresses. Other files get 0 there. After the tag, the count and a 32-bit zero, each file is its
// name followed by either the marker 0xFFFFFFFF, the size and the offset, or the size and the
// bytes inline.
void AppletWriter::linked_files(const std::vector<LinkedEntry>& files) {
  std::vector<uint32_t> offsets;
  for (const LinkedEntry& f : files) offsets.push_back(f.stored_elsewhere ? data(f.data) : 0);
  u8(26);
  u32(uint32_t(files.size()));
  u32(0);
  for (size_t i = 0; i < files.size(); ++i) {
    const LinkedEntry& f = files[i];
    cstring(f.name);
    if (f.stored_elsewhere) {
      u32(0xFFFFFFFFu);
      u32(uint32_t(f.data.size()));
      u32(offsets[i]);
    } else {
      u32(uint32_t(f.data.size()));
      raw(f.data.data(), f.data.size());
    }
  }
}

// The buffer is sized to zlib's worst case plus the header. compress2 lowers room to the real
// compressed size, and the resize cuts the tail. Any zlib error throws std::runtime_error rather
// than returning a partial applet.
std::vector<uint8_t> compress_applet(const std::vector<uint8_t>& plain) {
  uLongf room = compressBound(uLong(plain.size()));
  std::vector<uint8_t> out(8 + room);
  // Copies "QMZ" followed by five NUL bytes: the header's fourth byte plus the four reserved
  // bytes.
  std::copy_n("QMZ\0\0\0\0\0", 8, out.begin());
  if (compress2(out.data() + 8, &room, plain.data(), uLong(plain.size()), Z_DEFAULT_COMPRESSION) !=
      Z_OK)
    throw std::runtime_error("compression failed");
  out.resize(8 + room);
  return out;
}

}  // namespace qm::asmx

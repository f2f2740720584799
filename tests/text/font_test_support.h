// What the font tests share: a folder of their own, and a plane that text is drawn into.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/endian.h"
#include "gfx/bitmap.h"
#include "platform/font.h"

// A new folder under the test's temporary folder, removed with its contents at the end.
struct TempFolder {
  std::string path;
  explicit TempFolder(const std::string& name)
      : path(::testing::TempDir() + "qm_" + name + "_" + std::to_string(getpid())) {
    EXPECT_EQ(std::system(("rm -rf '" + path + "' && mkdir -p '" + path + "'").c_str()), 0);
  }
  ~TempFolder() { EXPECT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0); }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// A broken face made from a real one at test time: DejaVu Sans with the units per em of its 'head'
// table changed and, when line is given, its 'hhea' ascender, descender and line gap.
inline std::vector<uint8_t> retuned_dejavu(uint16_t units_per_em, const int16_t* line = nullptr) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  std::vector<uint8_t> font{std::istreambuf_iterator<char>(in), {}};
  EXPECT_GT(font.size(), 12u);
  if (font.size() < 12) return font;
  const uint16_t tables = qm::get_be16(&font[4]);
  for (size_t i = 0; i < tables && 12 + 16 * i + 16 <= font.size(); ++i) {
    const uint8_t* record = &font[12 + 16 * i];
    const size_t at = qm::get_be32(record + 8);
    if (std::string(record, record + 4) == "head") qm::put_be16(&font[at + 18], units_per_em);
    if (std::string(record, record + 4) == "hhea" && line) {
      for (int k = 0; k < 3; ++k) qm::put_be16(&font[at + 4 + 2 * k], uint16_t(line[k]));
    }
  }
  return font;
}

// A plane of w x h: 8-bit coverage when antialiased, else a 1-bit mask; pixels read as 0..255.
struct Plane {
  int32_t w, h, row;
  bool aa;
  std::vector<uint8_t> bytes;
  Plane(int32_t width, int32_t height, bool antialias = false, uint8_t fill = 0)
      : w(width),
        h(height),
        row(antialias ? width : qm::mask_bytes_per_row(width)),
        aa(antialias),
        bytes(size_t(row) * size_t(height), fill) {}
  qmFontTarget target() {
    qmFontTarget t;
    t.plane = bytes.data();
    t.bytes_per_row = row;
    t.width = w;
    t.height = h;
    return t;
  }
  uint8_t at(int32_t x, int32_t y) const {
    const uint8_t* r = bytes.data() + size_t(y) * size_t(row);
    return aa ? r[x] : (qm::mask_bit(r, x) ? 255 : 0);
  }
  // Draws a pixel as text does: the larger coverage wins; outside pixels are dropped.
  void merge(int32_t x, int32_t y, uint8_t v) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* r = bytes.data() + size_t(y) * size_t(row);
    if (aa)
      r[x] = std::max(r[x], v);
    else if (v)
      qm::mask_bit_set(r, x);
  }
  // Rows of '#' (set) and '.'.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int32_t y = 0; y < h; ++y) {
      std::string r;
      for (int32_t x = 0; x < w; ++x) r += at(x, y) ? '#' : '.';
      out.push_back(r);
    }
    return out;
  }
  bool operator==(const Plane& o) const { return bytes == o.bytes; }
};

// The glyph caches of the outline engines (the inbuilt one and the platform's): glyphs drawn from
// the cache give the pixels of a fresh render in every style and mode, also at another scale and
// past the cache's bound, and the cache stays within its bound, empties when freed and is off
// with the open's cache flag off.
#include "platform/glyph_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "platform/fonts.h"
#include "tests/text/font_test_support.h"
#include "text/font_driver.h"

using namespace qm;

namespace {

struct Engine {
  const char* what;
  int32_t engine;
  int32_t kind;
};
constexpr Engine kEngines[] = {{"inbuilt", FONTENGINE_INBUILT, FONTKIND_INBUILT},
                               {"platform", FONTENGINE_NATIVE, FONTKIND_PLATFORM}};

std::string utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6)), s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xE0 | (cp >> 12)), s += char(0x80 | ((cp >> 6) & 0x3F)),
        s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

// One text drawn by a font into a fresh target: its plane's bytes, or its bitmap's pixels when
// drawn in a colour.
struct Drawn {
  std::vector<uint8_t> plane;
  std::vector<uint32_t> pixels;
  bool operator==(const Drawn&) const = default;
  friend void PrintTo(const Drawn& d, std::ostream* os) {
    *os << d.plane.size() << " plane bytes, " << d.pixels.size() << " pixels";
  }
};

class GlyphCacheTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override { ASSERT_EQ(font_init(), 0); }
  void TearDown() override {
    for (qmFont* f : fonts_) font_close(f);
    font_shutdown();
  }
  qmFont* open(int32_t size, bool cache) {
    qmFont* f = nullptr;
    EXPECT_EQ(font_open("Bitstream Vera Sans", size, GetParam().engine, cache ? 1 : 0, 0, &f), 0);
    if (f) {
      EXPECT_EQ(f->kind, GetParam().kind);
      fonts_.push_back(f);
    }
    return f;
  }
  static Drawn draw(qmFont* f, const std::string& text, int32_t style, int32_t encoding,
                    int32_t mode, int32_t w = 400, int32_t h = 60) {
    const bool aa = (style & FONTSTYLE_ANTIALIAS) != 0;
    Plane plane(w, h, aa, mode >= 0 ? 0x5A : 0);  // a mask mode combines with what is there
    qmFontTarget t = plane.target();
    qmBitmap* bitmap = nullptr;
    if (mode == FONTRENDER_COLOUR) {
      bitmap = qmos_alloc_bitmap(w, h);
      qmos_fill_bitmap_rect(bitmap, 0, 0, w, h, 0x102030);
      t.bitmap = bitmap;
      t.colour = 0xFFC040;
    }
    EXPECT_EQ(font_render(f, t, 3, 5, text.data(), text.size(), style, encoding,
                          qmClipRect{0, 0, w, h}, mode),
              0);
    Drawn d;
    d.plane = plane.bytes;
    if (bitmap) {
      for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = bitmap->pixels + ptrdiff_t(y) * (bitmap->bytes_per_row / 4);
        d.pixels.insert(d.pixels.end(), row, row + w);
      }
      qmos_free_bitmap(bitmap);
    }
    return d;
  }
  std::vector<qmFont*> fonts_;
};

TEST_P(GlyphCacheTest, CachedGlyphsDrawAsFreshOnesInEveryStyleAndMode) {
  qmFont* fresh = open(18, false);
  qmFont* cached = open(18, true);
  ASSERT_TRUE(fresh && cached);
  EXPECT_EQ(font_glyph_cache(fresh), nullptr);  // the cache flag off keeps nothing
  // Kerned pairs, a repeated letter, a blank and a code past Latin-1.
  const std::string text = "AVATAR To ff\xC3\xA9 " + utf8(0x20AC) + " Wyo";
  const int32_t aa = FONTSTYLE_ANTIALIAS;
  const struct {
    int32_t style, mode;
  } cases[] = {
      {aa, FONTRENDER_COVERAGE},
      {0, FONTRENDER_COVERAGE},
      {aa | FONTSTYLE_BOLD, FONTRENDER_COVERAGE},
      {FONTSTYLE_ITALIC, FONTRENDER_COVERAGE},
      {aa | FONTSTYLE_BOLD | FONTSTYLE_ITALIC | FONTSTYLE_UNDERLINED, FONTRENDER_COVERAGE},
      {0, MASKXOR},
      {0, MASKINVISIBLE},
      {aa, FONTRENDER_COLOUR},
      {FONTSTYLE_BOLD, FONTRENDER_COLOUR},
  };
  for (const auto& c : cases) {
    const Drawn want = draw(fresh, text, c.style, FONTENCODING_UTF8, c.mode);
    EXPECT_EQ(draw(cached, text, c.style, FONTENCODING_UTF8, c.mode), want)
        << "rendered, style " << c.style << " mode " << c.mode;
    EXPECT_EQ(draw(cached, text, c.style, FONTENCODING_UTF8, c.mode), want)
        << "from the cache, style " << c.style << " mode " << c.mode;
    qmFontExtent a, b;
    ASSERT_EQ(font_measure(fresh, text.data(), text.size(), c.style, FONTENCODING_UTF8, &a), 0);
    ASSERT_EQ(font_measure(cached, text.data(), text.size(), c.style, FONTENCODING_UTF8, &b), 0);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "measure, style " << c.style;
  }
  const GlyphCache* kept = font_glyph_cache(cached);
  ASSERT_NE(kept, nullptr);
  EXPECT_GT(kept->glyphs(), 0u);
  font_free_glyph_cache(cached);
  EXPECT_EQ(kept->glyphs(), 0u);
  EXPECT_EQ(kept->bytes(), 0u);
}

TEST_P(GlyphCacheTest, AnotherScaleNeverDrawsTheGlyphsOfTheLast) {
  qmFont* fresh = open(18, false);
  qmFont* cached = open(18, true);
  ASSERT_TRUE(fresh && cached);
  const std::string text = "Scaled Wg";
  draw(cached, text, FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE);
  // Back and forth between two scales, as a turned text does at each drawing, and on to others.
  for (const double s : {2.0, 1.0, 2.0, 0.75, 1.0, 0.75}) {
    font_set_scale(fresh, s, s);
    font_set_scale(cached, s, s);
    for (const int32_t style : {FONTSTYLE_ANTIALIAS, 0})
      EXPECT_EQ(draw(cached, text, style, 0, FONTRENDER_COVERAGE),
                draw(fresh, text, style, 0, FONTRENDER_COVERAGE))
          << "scale " << s << " style " << style;
  }
}

TEST_P(GlyphCacheTest, KeepsTheGlyphsOfTheScaleBefore) {
  qmFont* cached = open(18, true);
  ASSERT_TRUE(cached);
  const GlyphCache* kept = font_glyph_cache(cached);
  ASSERT_NE(kept, nullptr);
  // The glyphs kept at a scale after drawing "Tu" there (the cache counts what it holds).
  auto after_tu = [&](double x, double y) {
    font_set_scale(cached, x, y);
    draw(cached, "Tu", FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE);
    return kept->glyphs();
  };
  draw(cached, "Turned", FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE);
  draw(cached, "Turn", FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE);
  ASSERT_EQ(kept->glyphs(), 6u);
  font_set_scale(cached, 1.5, 0.5);
  draw(cached, "Turn", FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE);
  // Back and forth, as a turned text does at each drawing: both scales keep theirs.
  for (int32_t round = 0; round < 2; ++round) {
    EXPECT_EQ(after_tu(1.0, 1.0), 6u) << "round " << round;
    EXPECT_EQ(after_tu(1.5, 0.5), 4u) << "round " << round;
  }
  // A third scale takes the place of the older.
  EXPECT_EQ(after_tu(3.0, 3.0), 2u);
  EXPECT_EQ(after_tu(1.5, 0.5), 4u);
  EXPECT_EQ(after_tu(1.0, 1.0), 2u);
  // Freeing the cache frees the glyphs of both scales.
  font_free_glyph_cache(cached);
  EXPECT_EQ(after_tu(1.5, 0.5), 2u);
}

TEST_P(GlyphCacheTest, StaysWithinItsBoundAndDrawsPastIt) {
  // More distinct glyphs than the cache keeps, in texts of under 16384 bytes (the platform
  // engine's limit): each has no glyph in Vera and draws its box.
  qmFont* cached = open(12, true);
  ASSERT_TRUE(cached);
  const GlyphCache* kept = font_glyph_cache(cached);
  ASSERT_NE(kept, nullptr);
  uint32_t cp = 0x4E00;
  size_t most = 0;
  for (int32_t part = 0; part < 3; ++part) {
    std::string text;
    for (int32_t i = 0; i < 4000; ++i) text += utf8(cp++);
    draw(cached, text, FONTSTYLE_ANTIALIAS, FONTENCODING_UTF8, FONTRENDER_COVERAGE, 64, 20);
    most = std::max(most, kept->glyphs());
    EXPECT_LE(kept->glyphs(), GlyphCache::kMaxGlyphs);
    EXPECT_LE(kept->bytes(), GlyphCache::kMaxBytes);
  }
  EXPECT_EQ(most, GlyphCache::kMaxGlyphs);
  // The next text finds the cache full and starts it again.
  draw(cached, "abc", FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE);
  EXPECT_EQ(kept->glyphs(), 3u);

  // Large glyphs reach the byte bound first; those the cache cannot keep still draw right.
  qmFont* big = open(640, true);
  qmFont* big_fresh = open(640, false);
  ASSERT_TRUE(big && big_fresh);
  std::string latin1;
  for (uint32_t c = 0x30; c < 0x100; ++c)
    if (c < 0x7B || c >= 0xC0) latin1 += char(c);
  const std::string tail = latin1.substr(latin1.size() - 4);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(draw(big, latin1, FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE, 300, 240),
              draw(big_fresh, latin1, FONTSTYLE_ANTIALIAS, 0, FONTRENDER_COVERAGE, 300, 240));
    EXPECT_LE(font_glyph_cache(big)->bytes(), GlyphCache::kMaxBytes);
    EXPECT_LT(font_glyph_cache(big)->glyphs(), latin1.size());
    EXPECT_EQ(draw(big, tail, 0, 0, FONTRENDER_COVERAGE, 300, 240),
              draw(big_fresh, tail, 0, 0, FONTRENDER_COVERAGE, 300, 240));
  }
}

// fontconfig keeps its configuration until the platform's exit.
class FontconfigFinish : public ::testing::Environment {
 public:
  void TearDown() override { platform_fontconfig_finish(); }
};
const auto* const g_finish = ::testing::AddGlobalTestEnvironment(new FontconfigFinish);

INSTANTIATE_TEST_SUITE_P(Engines, GlyphCacheTest, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

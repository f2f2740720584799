// Platform fonts: found through fontconfig (fonts-dejavu-core), measured and drawn with FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "platform/fonts.h"
#include "runtime/vfile.h"
#include "tests/text/font_test_support.h"

using namespace qm;

namespace {

// Each test starts with DejaVu Sans opened at 20 pixels in font_ and closes it afterwards; draw
// renders into a kW x kH plane, 120 x 40 pixels.
class Font : public ::testing::Test {
 protected:
  void SetUp() override {
    // Zeroed first, since Google Test still runs TearDown, which closes font_, when the open below
    // fails.
    std::memset(&font_, 0, sizeof font_);
    ASSERT_EQ(platform_font_open("DejaVu Sans", 20, nullptr, &font_), 1);
  }
  void TearDown() override { platform_font_close(&font_); }

  // An 8-bit plane (or a 1-bit mask) of w x h with the text drawn at (x, y) through the clip.
  std::vector<uint8_t> draw(const char* text, int32_t style, int32_t x, int32_t y, qmClipRect clip,
                            bool mask, int32_t* result = nullptr) {
    // A mask packs eight pixels a byte, so 120 / 8 + 1 gives 16 bytes a row, one more than the 15
    // that 120 bits need.
    const int32_t row = mask ? kW / 8 + 1 : kW;
    std::vector<uint8_t> plane(size_t(row) * kH, 0);
    qmFontTarget t;
    t.plane = plane.data();
    t.bytes_per_row = row;
    t.width = kW;
    t.height = kH;
    int32_t r = platform_font_render(&font_, t, x, y, text, std::strlen(text), style, 0, clip, -1);
    if (result) *result = r;
    return plane;
  }
  static constexpr int32_t kW = 120, kH = 40;
  // The whole target, so nothing is clipped.
  static constexpr qmClipRect kAll{0, 0, kW, kH};
  qmFont font_;
};

TEST(FontOpen, ByFullNameFamilyOrNotAtAll) {
  qmFont f{};
  ASSERT_EQ(platform_font_open("DejaVu Sans Bold", 16, nullptr, &f), 1);  // a full name
  EXPECT_STREQ(f.name, "DejaVu Sans Bold");
  EXPECT_EQ(f.kind, FONTKIND_PLATFORM);
  EXPECT_EQ(f.size, 16);
  EXPECT_GT(f.baseline, 0);
  EXPECT_LT(f.baseline, f.height);
  EXPECT_EQ(f.x_scale, 1.0);
  platform_font_close(&f);
  EXPECT_EQ(f.engine, nullptr);
  qmFont g{};
  EXPECT_EQ(platform_font_open("dejavu sans mono", 12, nullptr, &g), 1);  // a family, any case
  platform_font_close(&g);
  qmFont h{};
  EXPECT_EQ(platform_font_open("No Such Font Anywhere", 12, nullptr, &h), 0);
  EXPECT_EQ(h.engine, nullptr);
  EXPECT_EQ(platform_font_open(":::chunk0:10*x.ttf/nowhere", 12, nullptr, &h), 0);  // no reader
}

TEST(FontOpen, LinkedFontDataTakesTheFacesName) {
  // The font's bytes inside a larger file, as an applet links them, read the way the player does.
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(bytes.empty());
  // Named by process id, so test binaries run side by side write different files.
  const std::string host = ::testing::TempDir() + "qm_linked_font_" + std::to_string(getpid());
  std::ofstream(host, std::ios::binary) << "applet head" << bytes << "tail";
  char name[VFILE_NAME_SIZE];
  // The chunk starts at offset 11, the length of "applet head", and runs the font's length, so the
  // reader gets exactly the font's bytes.
  ASSERT_EQ(vfile_make_chunk_name("mono.ttf", name, sizeof name, 11, bytes.size(), 0, host.c_str()),
            1);
  platform_set_font_data_reader(file_read_whole);
  qmFont f{};
  ASSERT_EQ(platform_font_open(name, 14, nullptr, &f), 1);
  // The font's name comes from the face itself, not from the chunk's file name.
  EXPECT_STREQ(f.name, "DejaVu Sans Mono Book");
  qmFontExtent e;
  EXPECT_EQ(platform_font_measure(&f, "ab", 2, 0, 0, &e), 0);  // the face reads the kept copy
  platform_font_close(&f);
  qmFont g{};
  EXPECT_EQ(platform_font_open((std::string(name) + ".gone").c_str(), 14, nullptr, &g), 0);
  // Cleared so that the reader set here does not reach later tests.
  platform_set_font_data_reader(nullptr);
  std::remove(host.c_str());
}

TEST(FontOpen, GlyphsFarPastTheLineAreSkippedUnrendered) {
  // DejaVu Sans told that its em is 16 units and its line one unit tall: a line of 20 pixels
  // takes 320 points, where a capital is some 30000 pixels high. Rendered, one such glyph took
  // seconds and hundreds of megabytes; it is skipped instead, its advance kept.
  static std::vector<uint8_t> face;
  const int16_t line[3] = {1, 0, 0};
  face = retuned_dejavu(16, line);
  // The lambda captures nothing and reaches face only because face is static; it hands out the
  // same bytes whatever name it is given.
  platform_set_font_data_reader([](const char*, std::vector<uint8_t>* out) {
    *out = face;
    return true;
  });
  qmFont f{};
  // The name only goes to the reader above, which ignores it.
  ASSERT_EQ(platform_font_open(":::chunk0:1*tall.ttf/tall", 20, nullptr, &f), 1);
  EXPECT_EQ(f.height, 20);
  // Underlined, a line of 16000 such glyphs runs some 400 million pixels: only what shows of it is
  // composed (the underline alone took gigabytes).
  std::string long_line;
  // 8000 copies of "Hi" make 16000 glyphs.
  for (int i = 0; i < 8000; ++i) long_line += "Hi";
  const struct {
    std::string text;
    int32_t style;
  } cases[] = {{"Hi", 0},
               {"Hi", FONTSTYLE_ANTIALIAS | FONTSTYLE_BOLD | FONTSTYLE_ITALIC},
               {long_line, FONTSTYLE_ANTIALIAS | FONTSTYLE_UNDERLINED}};
  for (const auto& c : cases) {
    qmFontExtent e;
    ASSERT_EQ(platform_font_measure(&f, c.text.data(), c.text.size(), c.style, 0, &e), 0);
    // Each glyph advances over 10000 pixels, so "Hi" must measure above 20000: the advances are
    // kept though the glyphs are not drawn.
    EXPECT_GT(e.advance, int32_t(c.text.size()) * 10000);
    // Underlined text has ink from the underline, so only the other cases must have none.
    if (!(c.style & FONTSTYLE_UNDERLINED)) {
      EXPECT_EQ(e.ink_right - e.ink_left, 0);
    }
    std::vector<uint8_t> plane(64 * 32, 0);
    qmFontTarget t;
    t.plane = plane.data();
    // An 8-bit plane, one byte a pixel, 64 x 32 = 2048 bytes.
    t.bytes_per_row = t.width = 64;
    t.height = 32;
    EXPECT_EQ(platform_font_render(&f, t, 0, 0, c.text.data(), c.text.size(), c.style, 0,
                                   qmClipRect{0, 0, 64, 32}, -1),
              0);
    EXPECT_EQ(std::count(plane.begin(), plane.end(), 0), 64 * 32);
  }
  platform_font_close(&f);
  platform_set_font_data_reader(nullptr);
}

TEST(FontOpen, SizeSearchStepsOneWayAndStops) {
  struct Case {
    const char* what;
    int32_t target, start, scale, offset, result;  // measure(size) = size * scale + offset
  } cases[] = {
      {"hit at once", 20, 20, 1, 0, 20},
      {"grows to the height", 20, 17, 1, -1, 21},
      {"grows past it: the first size above", 21, 10, 2, 0, 11},
      {"shrinks to the height", 20, 15, 2, 0, 10},
      {"shrinks past it: the first size below", 21, 15, 2, 0, 10},
      {"never large enough: the upper bound", 5, 4090, 0, 0, 4096},
      {"always too large: size 1", 5, 3, 0, 1000, 1},
  };
  for (const Case& c : cases) {
    int32_t params[2] = {c.scale, c.offset};
    // Captures nothing; the scale and offset reach it through the context pointer.
    auto measure = [](void* ctx, int32_t size) {
      auto* p = static_cast<int32_t*>(ctx);
      return size * p[0] + p[1];
    };
    // For "grows past it", start 10 measures 20, below 21, and 11 measures 22, above it, so the
    // search returns 11; for "shrinks past it", 15 measures 30 and the search steps down to 10,
    // which measures 20.
    EXPECT_EQ(font_size_search(c.target, c.start, measure, params), c.result) << c.what;
  }
}

TEST_F(Font, HeightsFollowTheRequestedPixels) {
  // The measured line (ascender + descender) at the size found is the request or just past it.
  for (int32_t px : {9, 12, 20, 33, 64}) {
    qmFont f{};
    ASSERT_EQ(platform_font_open("DejaVu Sans", px, nullptr, &f), 1);
    // At 20 pixels the height must lie between 19 and 22.
    EXPECT_GE(f.height, px - 1) << px;
    EXPECT_LE(f.height, px + 2) << px;
    platform_font_close(&f);
  }
}

TEST_F(Font, MeasuresUpTo16383Bytes) {
  qmFontExtent e;
  std::string text(16383, 'a');
  EXPECT_EQ(platform_font_measure(&font_, text.data(), text.size(), 0, 1, &e), 0);
  // At 20 pixels each 'a' advances more than 5 pixels.
  EXPECT_GT(e.advance, 16383 * 5);
  text += 'a';
  EXPECT_EQ(platform_font_measure(&font_, text.data(), text.size(), 0, 1, &e), ERR_INTERNAL);
}

TEST_F(Font, MetricsOfStylesAndKerning) {
  qmFontExtent plain, bold, underlined, av, a, v;
  ASSERT_EQ(platform_font_measure(&font_, "Hello", 5, 0, 0, &plain), 0);
  EXPECT_EQ(plain.height, font_.height);
  EXPECT_LT(plain.ink_top, 0);  // above the baseline
  EXPECT_GE(plain.ink_left, 0);
  ASSERT_EQ(platform_font_measure(&font_, "Hello", 5, FONTSTYLE_BOLD, 0, &bold), 0);
  EXPECT_GT(bold.advance, plain.advance);
  ASSERT_EQ(platform_font_measure(&font_, "Hello", 5, FONTSTYLE_UNDERLINED, 0, &underlined), 0);
  EXPECT_GT(underlined.ink_bottom, plain.ink_bottom);
  ASSERT_EQ(platform_font_measure(&font_, "AV", 2, 0, 0, &av), 0);
  ASSERT_EQ(platform_font_measure(&font_, "A", 1, 0, 0, &a), 0);
  ASSERT_EQ(platform_font_measure(&font_, "V", 1, 0, 0, &v), 0);
  // DejaVu kerns the pair A V closer, so the pair measures less than the two letters one by one.
  const int32_t kern = platform_font_kerning(&font_, "AV", 2, 0, 0);
  EXPECT_LT(kern, 0);
  EXPECT_LT(av.advance, a.advance + v.advance);
}

TEST_F(Font, UnderlineRunsTheAdvanceWithinTheClip) {
  // The clip shows columns 10 to 49, while the text starts at -5, partly left of it.
  const qmClipRect clip{10, 0, 40, kH};
  const std::vector<uint8_t> plain = draw("Hi", FONTSTYLE_ANTIALIAS, -5, 2, clip, false);
  const std::vector<uint8_t> under =
      draw("Hi", FONTSTYLE_ANTIALIAS | FONTSTYLE_UNDERLINED, -5, 2, clip, false);
  qmFontExtent e;
  ASSERT_EQ(platform_font_measure(&font_, "Hi", 2, FONTSTYLE_ANTIALIAS, 0, &e), 0);
  int32_t bar_rows = 0;
  for (int32_t y = 0; y < kH; y++) {
    bool differs = false;
    for (int32_t x = 0; x < kW; x++)
      differs |= under[size_t(y * kW + x)] != plain[size_t(y * kW + x)];
    if (!differs) continue;
    ++bar_rows;
    for (int32_t x = 0; x < kW; x++) {
      // The bar runs from the clip's left edge to whichever comes first, the clip's right edge at
      // 50 or the text's end at -5 plus its advance.
      const bool bar = x >= 10 && x < std::min(50, -5 + e.advance);
      // Bar pixels are fully covered; every other pixel matches the plain drawing.
      EXPECT_EQ(under[size_t(y * kW + x)], bar ? 255 : plain[size_t(y * kW + x)]) << x << "," << y;
    }
  }
  EXPECT_GE(bar_rows, 1);
}

TEST_F(Font, MonoRendersSetWholeBitsInsideTheInk) {
  std::vector<uint8_t> mask = draw("Wg", 0, 2, 2, kAll, true);
  std::vector<uint8_t> smooth = draw("Wg", FONTSTYLE_ANTIALIAS, 2, 2, kAll, false);
  qmFontExtent ink;
  ASSERT_EQ(platform_font_measure(&font_, "Wg", 2, 0, 0, &ink), 0);
  // 16 bytes a row, as draw uses for a mask.
  const int32_t row = kW / 8 + 1;
  int32_t bits = 0, inked = 0, partial = 0;
  for (int32_t y = 0; y < kH; y++)
    for (int32_t x = 0; x < kW; x++) {
      // Pixel x sits in byte x / 8 with the first pixel in the top bit: x = 9 is bit 6 of byte 1.
      const bool bit = (mask[size_t(y * row + x / 8)] >> (7 - x % 8)) & 1;
      const uint8_t cover = smooth[size_t(y * kW + x)];
      bits += bit;
      inked += cover != 0;
      partial += cover != 0 && cover != 255;
      // The ink box is relative to the pen at the baseline, so it is moved by the draw origin (2,
      // 2) and down by the baseline.
      const bool in_ink = x >= 2 + ink.ink_left && x < 2 + ink.ink_right &&
                          y >= 2 + font_.baseline + ink.ink_top &&
                          y < 2 + font_.baseline + ink.ink_bottom;
      if (bit) {
        EXPECT_TRUE(in_ink) << x << "," << y;
      }
    }
  // The smooth text has partial edges; the mask takes whole pixels only, so it covers fewer than
  // every pixel the smooth text touches.
  EXPECT_GT(bits, 20);
  EXPECT_GT(partial, 0);
  EXPECT_LT(bits, inked);
}

TEST_F(Font, ClippingLosesColumnsNotPosition) {
  const std::vector<uint8_t> whole = draw("MW", FONTSTYLE_ANTIALIAS, 0, 0, kAll, false);
  // The clip is x, y, width, height: columns 6 to 25 and rows 3 to 12.
  const std::vector<uint8_t> clipped = draw("MW", FONTSTYLE_ANTIALIAS, 0, 0, {6, 3, 20, 10}, false);
  for (int32_t y = 0; y < kH; y++)
    for (int32_t x = 0; x < kW; x++) {
      const bool inside = x >= 6 && x < 26 && y >= 3 && y < 13;
      EXPECT_EQ(clipped[size_t(y * kW + x)], inside ? whole[size_t(y * kW + x)] : 0)
          << x << "," << y;
    }
  // Drawn partly off the target's left edge: what stays is shifted, not squeezed.
  const std::vector<uint8_t> shifted = draw("MW", FONTSTYLE_ANTIALIAS, -5, 0, kAll, false);
  // Drawn at x = -5, pixel x shows what the unshifted drawing has at x + 5; the last five columns
  // are not compared.
  for (int32_t y = 0; y < kH; y++)
    for (int32_t x = 0; x + 5 < kW; x++)
      ASSERT_EQ(shifted[size_t(y * kW + x)], whole[size_t(y * kW + x + 5)]);
}

TEST_F(Font, BlanksDrawNothingAndColoursBlend) {
  int32_t r = -1;
  // Starts at -1 so that the expected 0 can only come from the render.
  std::vector<uint8_t> blank = draw("   ", FONTSTYLE_ANTIALIAS, 0, 0, kAll, false, &r);
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](uint8_t b) { return b == 0; }));
  qmBitmap* bm = qmos_alloc_bitmap(kW, kH);
  ASSERT_NE(bm, nullptr);
  // A black bitmap, so untouched pixels read 0 and fully covered ones the colour.
  qmos_fill_bitmap_rect(bm, 0, 0, kW, kH, 0x000000);
  qmFontTarget t;
  t.bitmap = bm;
  t.width = kW;
  t.height = kH;
  // Drawn onto the bitmap in green rather than into a coverage plane.
  ASSERT_EQ(platform_font_render(&font_, t, 0, 0, "I", 1, FONTSTYLE_ANTIALIAS, 0, kAll, 0x00FF00),
            0);
  const std::vector<uint8_t> cover = draw("I", FONTSTYLE_ANTIALIAS, 0, 0, kAll, false);
  int32_t full = 0;
  for (int32_t y = 0; y < kH; y++)
    for (int32_t x = 0; x < kW; x++) {
      // Only the low 24 colour bits are compared.
      const uint32_t px = qmos_read_pixel(bm, x, y) & 0xFFFFFF;
      // The coverage plane of the same text picks the pixels: full coverage must give pure green,
      // none must leave black, and partial blends are not checked.
      if (cover[size_t(y * kW + x)] == 255) {
        EXPECT_EQ(px, 0x00FF00u) << x << "," << y;
        full++;
      } else if (cover[size_t(y * kW + x)] == 0) {
        EXPECT_EQ(px, 0u) << x << "," << y;
      }
    }
  EXPECT_GT(full, 10);
  qmos_free_bitmap(bm);
}

// The engine opens its faces with a FreeType library handed to it, as the font driver does;
// FreeType and fontconfig end with the run.
struct Library : ::testing::Environment {
  // Runs once before all tests: the font engine gets this FreeType library to open its faces with.
  void SetUp() override {
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    platform_font_set_library(library);
  }
  void TearDown() override {
    // The engine is shut down before the library it was given is freed, and fontconfig is finished
    // last.
    platform_font_shutdown();
    FT_Done_FreeType(library);
    platform_fontconfig_finish();
  }
  FT_Library library = nullptr;
};
// Registered during static initialization so the environment is in place before the tests run;
// Google Test owns it and deletes it.
const auto* const kShutdown = ::testing::AddGlobalTestEnvironment(new Library);

}  // namespace

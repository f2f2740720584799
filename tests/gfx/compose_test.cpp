// Transformed copies, pattern fills, scan-converted shapes, the shape merge and the style rules,
// with a fake brush lookup and rasteriser.
#include "gfx/compose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/errcodes.h"
#include "gfx/blitpixels.h"
#include "gfx_test_util.h"

namespace qm {
namespace {

using test::AlphaPtr;
using test::BitmapPtr;
using test::MaskPtr;

using test::tag;
// Each pixel of the returned bitmap holds tag(x, y) of its own position, so a pixel found in a
// transformed copy names the source pixel it came from.
BitmapPtr make_source(int32_t w, int32_t h) {
  return test::make_tagged(w, h);
}

// Gathers everything one bitmap_transform_new call hands back; w and h start at -1 so a call that
// refuses its input and writes no size can be told apart from one that does.
struct Transformed {
  int32_t result;
  BitmapPtr bitmap;
  MaskPtr mask;
  AlphaPtr alpha;
  int32_t w = -1, h = -1;
};

// Passes the planes, the rectangle (x, y, w, h) inside them and the 2 x 2 matrix straight through.
// Each returned plane then goes into an owning pointer, so it is freed whether or not the test
// passes; a plane the call does not make stays null.
Transformed transform(const qmBitmap* b, const qmMask* m, const qmAlphaChannel* a, int32_t x,
                      int32_t y, int32_t w, int32_t h, const double* matrix, int32_t smooth = 0) {
  Transformed t;
  qmBitmap* ob = nullptr;
  qmMask* om = nullptr;
  qmAlphaChannel* oa = nullptr;
  t.result = bitmap_transform_new(b, m, a, x, y, w, h, matrix, smooth, &ob, &om, &oa, &t.w, &t.h);
  t.bitmap.reset(ob);
  t.mask.reset(om);
  t.alpha.reset(oa);
  return t;
}

TEST(Compose, TransformIdentityTurnAlphaOnlyAndSingular) {
  const double identity[4] = {1, 0, 0, 1};
  BitmapPtr src = make_source(12, 7);
  // The rectangle starts at (1, 1), so output (x, y) must show source (x + 1, y + 1); output (0,
  // 0), for example, is tag(1, 1).
  Transformed id = transform(src.get(), nullptr, nullptr, 1, 1, 10, 5, identity);
  ASSERT_EQ(id.result, 0);
  EXPECT_EQ(id.w, 10);
  EXPECT_EQ(id.h, 5);
  ASSERT_TRUE(id.bitmap && id.mask);
  EXPECT_FALSE(id.alpha);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 10; ++x) {
      ASSERT_EQ(*test::pixel(id.bitmap.get(), x, y), tag(x + 1, y + 1));
      ASSERT_EQ(qmos_read_pixel(id.mask.get(), x, y), 1u);  // made even without a source mask
    }

  // A quarter turn of a 4 x 11 source is 11 x 4 with (0, 0) at (10, 0).
  const double turn[4] = {0, 1, -1, 0};
  BitmapPtr tall = make_source(4, 11);
  Transformed q = transform(tall.get(), nullptr, nullptr, 0, 0, 4, 11, turn);
  ASSERT_EQ(q.result, 0);
  EXPECT_EQ(q.w, 11);
  EXPECT_EQ(q.h, 4);
  // With this matrix source (x, y) lands at (10 - y, x): source (0, 0) goes to (10, 0) and source
  // (3, 10) goes to (0, 3).
  EXPECT_EQ(*test::pixel(q.bitmap.get(), 10, 0), tag(0, 0));
  EXPECT_EQ(*test::pixel(q.bitmap.get(), 0, 3), tag(3, 10));

  // Only an alpha plane: an alpha plane comes back, no bitmap and no mask.
  AlphaPtr a(qmos_alloc_alpha(6, 4, 1));
  // Bytes vary with position (i * 7 taken modulo 256), so a byte copied from the wrong place is
  // likely to differ.
  for (int32_t i = 0; i < 4 * a->bytes_per_row; ++i) a->data[i] = uint8_t(i * 7);
  Transformed ao = transform(nullptr, nullptr, a.get(), 1, 1, 5, 3, identity);
  ASSERT_EQ(ao.result, 0);
  EXPECT_FALSE(ao.bitmap);
  EXPECT_FALSE(ao.mask);
  ASSERT_TRUE(ao.alpha);
  // The rectangle again starts at (1, 1): output byte (0, 0) is source (1, 1), and output (4, 2)
  // is source (5, 3).
  EXPECT_EQ(ao.alpha->data[0], a->data[a->bytes_per_row + 1]);
  EXPECT_EQ(ao.alpha->data[ao.alpha->bytes_per_row * 2 + 4], a->data[a->bytes_per_row * 3 + 5]);

  // A singular or non-finite matrix: a 1 x 1 result with nothing visible.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The second matrix has determinant 1 * 4 - 2 * 2 = 0, the third holds a NaN, and in the last
  // 1e308 * 1e308 overflows to infinity, so none has a finite inverse.
  const double singular[][4] = {{0, 0, 0, 0}, {1, 2, 2, 4}, {nan, 0, 0, 1}, {1e308, 0, 0, 1e308}};
  for (const auto& m : singular) {
    Transformed s = transform(src.get(), nullptr, nullptr, 0, 0, 12, 7, m);
    ASSERT_EQ(s.result, 0) << m[0];
    // The loop runs over whatever size came back, so it checks that every mask bit of the result
    // is clear without assuming that size.
    for (int32_t y = 0; y < s.h; ++y)
      for (int32_t x = 0; x < s.w; ++x) ASSERT_EQ(qmos_read_pixel(s.mask.get(), x, y), 0u) << m[0];
  }
  // Only the NaN matrix is checked for the 1 x 1 size.
  Transformed nn = transform(src.get(), nullptr, nullptr, 0, 0, 12, 7, singular[2]);
  EXPECT_EQ(nn.w, 1);
  EXPECT_EQ(nn.h, 1);

  // A rectangle outside the source is refused and nothing is written.
  Transformed bad = transform(src.get(), nullptr, nullptr, 5, 0, 10, 5, identity);
  // x = 5 plus width 10 reaches column 15 of a 12-column source; w keeps its starting -1 because
  // nothing is written.
  EXPECT_EQ(bad.result, ERR_WRONGUSAGE);
  EXPECT_EQ(bad.w, -1);
}

// --- fakes -----------------------------------------------------------------------------------

qmBitmap* g_brush = nullptr;

// Installs a fake brush lookup in the shared gfx services before each test. Afterwards it restores
// the services and the blit globals, so neither the fake nor any blit state carries into other
// tests.
class ComposeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    qmGfxServices& s = gfx_services();
    // A captureless lambda that reads the file-level g_brush. Only brush number 5 resolves, and
    // only while g_brush is set; it hands back the brush bitmap with no mask or alpha, at its own
    // size. Any other lookup gives ERR_FINDBRUSH.
    s.brush_find = [](qmState*, const ObjectId& id, qmBrushPlanes* out) {
      if (id.number != 5 || !g_brush) return ERR_FINDBRUSH;
      *out = {g_brush, nullptr, nullptr, g_brush->width, g_brush->height};
      return 0;
    };
  }
  void TearDown() override {
    gfx_services_reset();
    blit_globals() = qmBlitGlobals{};
  }
};

TEST_F(ComposeServices, PathFillPatternScalesByTheDiagonalMagnitudes) {
  BitmapPtr brush = make_source(3, 2);
  g_brush = brush.get();
  qmShapeStyle style{};
  style.texture_brush.number = 5;
  BitmapPtr target(qmos_alloc_bitmap(12, 8));
  qmos_fill_bitmap_rect(target.get(), 0, 0, 12, 8, 0);
  // A mirrored doubling tiles the brush at twice its size, unmirrored.
  const double m[4] = {-2, 0.3, 0.7, 2};
  ASSERT_EQ(path_fill_pattern(nullptr, target.get(), 0, 0, 12, 8, &style, m), 0);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 12; ++x)
      ASSERT_EQ(*test::pixel(target.get(), x, y), tag((x / 2) % 3, (y / 2) % 2)) << x << "," << y;
  // Without a matrix the offsets shift the pattern.
  style.texture_x = 1;
  // With no matrix the brush is drawn at its own size, and texture_x = 1 starts the first target
  // column at brush column 1.
  ASSERT_EQ(path_fill_pattern(nullptr, target.get(), 0, 0, 12, 8, &style, nullptr), 0);
  EXPECT_EQ(*test::pixel(target.get(), 0, 0), tag(1, 0));
  // A scale below one pixel draws nothing; an unknown brush is the lookup's error.
  qmos_fill_bitmap_rect(target.get(), 0, 0, 12, 8, 0);
  // A horizontal scale of 0.1 makes the 3-pixel brush less than one pixel wide, so the call
  // succeeds without touching the cleared target.
  const double tiny[4] = {0.1, 0, 0, 1};
  EXPECT_EQ(path_fill_pattern(nullptr, target.get(), 0, 0, 12, 8, &style, tiny), 0);
  EXPECT_EQ(*test::pixel(target.get(), 0, 0), 0u);
  // Number 6 fails the fake lookup, and its ERR_FINDBRUSH is what path_fill_pattern returns.
  style.texture_brush.number = 6;
  EXPECT_EQ(path_fill_pattern(nullptr, target.get(), 0, 0, 12, 8, &style, nullptr), ERR_FINDBRUSH);
  // The brush bitmap is freed when brush leaves scope, so the global pointer is cleared before
  // that happens.
  g_brush = nullptr;
}

// One row of four pixels, grey levels only: target 64 everywhere, alpha 0, fill plane
// {0, 64, 200, 255}, edge plane {255, 128, 0, 0}; fill colour 200, edge 100, shadow 0; the
// shadow falls one pixel to the right. Expected values worked out from the blend
// c + (((n - c) * a) >> 8) and the alpha copy and combine modes.
TEST(Compose, ShapeMergeAlphaGoldenValues) {
  struct Case {
    const char* name;
    int32_t shadow, edge, shadow_tr, edge_tr, fill_tr;
    int want_pixels[4];
    int want_alpha[4];
  } cases[] = {
      {"neither, opaque", 0, 0, 0, 0, 0, {64, 200, 200, 200}, {0, 64, 200, 255}},
      {"neither, fill transparency 55", 0, 0, 0, 0, 55, {64, 200, 200, 200}, {0, 50, 156, 200}},
      {"edge, all opaque", 0, 1, 0, 0, 0, {100, 125, 170, 200}, {255, 128, 0, 0}},
      {"edge 55, fill 100", 0, 1, 0, 55, 100, {100, 125, 170, 200}, {200, 96, 102, 155}},
      {"shadow without edge", 1, 0, 0, 0, 0, {64, 200, 156, 199}, {0, 64, 170, 254}},
      {"shadow and edge", 1, 1, 0, 0, 0, {100, 87, 156, 200}, {255, 191, 128, 0}},
  };
  // The fill and edge planes are only read, so every case shares them; the target and its alpha
  // plane are made fresh for each case.
  const uint8_t fill_v[4] = {0, 64, 200, 255}, edge_v[4] = {255, 128, 0, 0};
  AlphaPtr fill(qmos_alloc_alpha(4, 1, 1)), edge(qmos_alloc_alpha(4, 1, 1));
  for (int i = 0; i < 4; ++i) fill->data[i] = fill_v[i], edge->data[i] = edge_v[i];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapPtr target(qmos_alloc_bitmap(4, 1));
    qmos_fill_bitmap_rect(target.get(), 0, 0, 4, 1, 0x404040);
    AlphaPtr ta(qmos_alloc_alpha(4, 1, 1));
    qmShapeMerge m{};
    m.fill = fill.get();
    m.edge = edge.get();
    m.target = target.get();
    m.target_alpha = ta.get();
    m.shadow = c.shadow;
    m.edge_on = c.edge;
    m.shadow_x = 1;
    m.edge_width = m.fill_width = m.target_width = 4;
    m.edge_height = m.fill_height = m.target_height = 1;
    m.fill_colour = 0xC8C8C8;
    m.edge_colour = 0x646464;
    m.shadow_colour = 0;
    m.shadow_transparency = c.shadow_tr;
    m.edge_transparency = c.edge_tr;
    m.fill_transparency = c.fill_tr;
    shape_merge_alpha(m);
    for (int i = 0; i < 4; ++i) {
      const uint32_t p = qmos_read_pixel(target.get(), i, 0);
      // Grey levels are expanded to all three channels, e.g. 200 * 0x010101 = 0xC8C8C8.
      EXPECT_EQ(p, uint32_t(c.want_pixels[i]) * 0x010101u) << i;
      EXPECT_EQ(ta->data[i], c.want_alpha[i]) << i;
    }
  }
}

TEST(Compose, StyleRules) {
  int32_t l, t, r, b;
  // The offsets pad the side the shadow falls toward: southeast adds 5 on the right and bottom,
  // northwest adds 5 on the left and top, and direction 8 adds nothing.
  anchor_offset(5, SHDWSOUTHEAST, &l, &t, &r, &b);
  EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{0, 0, 5, 5}));
  anchor_offset(5, SHDWNORTHWEST, &l, &t, &r, &b);
  EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{5, 5, 0, 0}));
  anchor_offset(5, 8, &l, &t, &r, &b);
  EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{0, 0, 0, 0}));
  int32_t w = 10, h = 10;
  // The adjustment adds to the sizes passed in, so the changes accumulate. North grows only the
  // height, to 15, then east grows only the width, to 15, and direction 9 leaves the width as it
  // is.
  anchor_adjust_xy(SHDWNORTH, 5, &w, &h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 15);
  anchor_adjust_xy(SHDWEAST, 5, &w, &h);
  EXPECT_EQ(w, 15);
  EXPECT_EQ(h, 15);
  anchor_adjust_xy(9, 5, &w, &h);
  EXPECT_EQ(w, 15);

  qmShapeStyle s{};
  s.fill_style = 7;
  s.effects = {100, 0, 0, 9, 0, 0};
  // After the fix the expectations show the edge size held at 64, the shadow size and line width
  // at 1, the shadow direction southeast, and fill style 7 replaced by FILLNONE.
  style_fix_counts(&s);
  EXPECT_EQ(s.effects.edge_size, 64);
  EXPECT_EQ(s.effects.shadow_size, 1);
  EXPECT_EQ(s.effects.shadow_direction, SHDWSOUTHEAST);
  EXPECT_EQ(s.effects.line_width, 1);
  EXPECT_EQ(s.fill_style, FILLNONE);

  int32_t corners[4] = {-5, 150, 0, 100};
  // Each corner is clamped into 0 to 100: -5 becomes 0 and 150 becomes 100.
  corners_clamp(corners);
  EXPECT_EQ((std::vector<int32_t>(corners, corners + 4)), (std::vector<int32_t>{0, 100, 0, 100}));
}

}  // namespace
}  // namespace qm

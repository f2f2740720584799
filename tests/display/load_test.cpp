// LoadBrush and LoadBGPic on pictures that netpbm made: source rectangles cut to the picture,
// transparent colours, alpha channels and global alpha, fills behind transparent pictures,
// palette tables and the argument errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include "display/codecs/imagecache.h"
#include "display/graphics.h"
#include "engine/errcodes.h"
#include "runtime/attributes.h"
#include "runtime/declare.h"
#include "tests/display/netpbm_util.h"
#include "tests/display/picture_harness.h"

using namespace qm;
using namespace qmtest;

namespace {

// Only pixel (3, 2) of the fixture has this colour, so tests can see where transparency applies.
constexpr uint32_t kKey = 0xFF00FF;

uint32_t fixture_colour(int32_t x, int32_t y) {
  // Every other pixel is red x*40, green y*60, blue 7, so (5, 3) is 0xC8B407; blue 7 keeps them
  // all apart from kKey.
  return x == 3 && y == 2 ? kKey : uint32_t(x * 40) << 16 | uint32_t(y * 60) << 8 | 7;
}

class Load : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    // The pid in the name stops test processes that run at the same time from sharing files.
    base = testing::TempDir() + "load_" + std::to_string(getpid());
    netpbm_write(base + ".ppm", 6, 4, 3, fixture_colour);
    // This grey image becomes the alpha plane: column x has alpha x*50, from 0 to 250.
    netpbm_write(base + ".pgm", 6, 4, 1, [](int32_t x, int32_t) { return uint32_t(x * 50); });
    png = base + ".png";
    alpha_png = base + "_alpha.png";
    // pnmtopng must be on the PATH; a non-zero exit fails the setup.
    ASSERT_EQ(std::system(("pnmtopng " + base + ".ppm > " + png + " 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system(("pnmtopng -alpha=" + base + ".pgm " + base + ".ppm > " + alpha_png +
                           " 2>/dev/null")
                              .c_str()),
              0);
  }
  void TearDown() override {
    for (const char* ext : {".ppm", ".pgm", ".png", "_alpha.png"})
      std::remove((base + ext).c_str());
    PictureTest::TearDown();
  }
  std::string base, png, alpha_png;
};

TEST_F(Load, BrushRectangleAndTransparentColour) {
  // A rectangle at (2, 1), 10 wide and 2 high, on the 6-wide picture is cut to 6 - 2 = 4 columns.
  ASSERT_EQ(call_table("LoadBrush", {1.0, png},
                       [&] {
                         set_number("x", 2), set_number("y", 1), set_number("width", 10),
                             set_number("height", 2);
                         set_number("transparency", kKey);
                       })
                .code,
            0);
  qmBrush* b = brush(1);
  ASSERT_EQ(b->width, 4);  // cut to the picture
  ASSERT_EQ(b->height, 2);
  ASSERT_TRUE(b->mask);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      EXPECT_EQ(qmos_read_pixel(b->bitmap, x, y), fixture_colour(x + 2, y + 1));
      // Brush pixel (x, y) is picture pixel (x+2, y+1), so the key pixel (3, 2) lands at (1, 1),
      // the only one masked out.
      EXPECT_EQ(qmos_read_pixel(b->mask, x, y), x == 1 && y == 1 ? 0u : 1u);
    }
  EXPECT_EQ(first("GetAttribute", {3.0, 1.0, double(ATTRTRANSPARENTCOLOR)}), std::to_string(kKey));

  // The number form, an automatic id, and the five-argument form with its loader parameters.
  Outcome automatic = call("LoadBrush", {Nil{}, png, double(kKey)});
  // A Nil id gets a new automatic id, returned as a non-number value.
  ASSERT_EQ(automatic.code, 0);
  EXPECT_EQ(automatic.results, std::vector<std::string>{"other"});
  // With -1 in the transparency position, no mask is made.
  ASSERT_EQ(code("LoadBrush", {2.0, png, -1.0, -1.0, 0.0}), 0);
  EXPECT_EQ(brush(2)->mask, nullptr);
  EXPECT_EQ(brush(2)->width, 6);
}

TEST_F(Load, BrushErrors) {
  struct Case {
    std::function<void()> fields;
    int32_t code;
  };
  // x = 6 and y = 4 equal the picture's size and so lie outside it; transparency conflicts with
  // both alpha options, and loadalpha on a picture without alpha fails.
  const Case cases[] = {
      {[&] { set_number("x", -1); }, ERR_NEGCOORDS},
      {[&] { set_number("x", 6); }, ERR_COORDSRANGE},
      {[&] { set_number("y", 4); }, ERR_COORDSRANGE},
      {[&] { set_number("transparency", 1), set_flag("loadalpha"); }, ERR_MASKNALPHA},
      {[&] { set_number("transparency", 1), set_number("globalalpha", 9); }, ERR_MASKNALPHA},
      {[&] { set_flag("loadalpha"); }, ERR_NOALPHA},
  };
  for (const Case& c : cases) EXPECT_EQ(call_table("LoadBrush", {1.0, png}, c.fields).code, c.code);
  EXPECT_NE(code("LoadBrush", {1.0, base + ".missing"}), 0);
  EXPECT_EQ(brush(1), nullptr);  // nothing of a failed load stays
}

TEST_F(Load, BrushAlphaAndGlobalAlpha) {
  ASSERT_EQ(call_table("LoadBrush", {1.0, alpha_png}, [&] { set_flag("loadalpha"); }).code, 0);
  ASSERT_EQ(call_table("LoadBrush", {2.0, alpha_png},
                       [&] { set_flag("loadalpha"), set_number("globalalpha", 51); })
                .code,
            0);
  ASSERT_EQ(call_table("LoadBrush", {3.0, png}, [&] { set_number("globalalpha", 300); }).code, 0);
  for (int32_t x = 0; x < 6; ++x) {
    EXPECT_EQ(brush(1)->alpha->data[brush(1)->alpha->bytes_per_row + x], x * 50);
    // The global alpha scales each value with integer division: at x = 5, 250 * 51 / 255 = 50.
    EXPECT_EQ(brush(2)->alpha->data[x], x * 50 * 51 / 255);
    // The picture has no alpha, so the global alpha alone makes a plane of one value, 300 held to
    // 255.
    EXPECT_EQ(brush(3)->alpha->data[x], 255);  // clamped
  }
  EXPECT_EQ(first("GetAttribute", {3.0, 3.0, double(ATTRHASALPHA)}), "1");
}

TEST_F(Load, DeclaredBrushesShareTheImageCache) {
  // The brush is made as the start-up's declarations make it.
  runtime_flags().word6 = 1;  // the start-up sets this while it makes the declared objects
  // x = 1 cuts the width to 5, while the cache keeps the whole decoded picture.
  ASSERT_EQ(
      call_table("LoadBrush", {1.0, alpha_png},
                 [&] { set_string("cache", "shared"), set_flag("cachealpha"), set_number("x", 1); })
          .code,
      0);
  EXPECT_EQ(brush(1)->alpha, nullptr);  // the alpha plane went to the cache only
  EXPECT_EQ(brush(1)->width, 5);
  const std::string missing = base + ".gone";
  // The file is missing, yet the load succeeds from the cache entry stored as "shared"; the
  // upper-case name still finds it, and it gives the full width of 6.
  ASSERT_EQ(call_table("LoadBrush", {2.0, missing},
                       [&] { set_string("cachedload", "SHARED"), set_flag("loadalpha"); })
                .code,
            0);
  EXPECT_EQ(brush(2)->width, 6);
  // Column 5 alpha from the cached plane: 5 * 50 = 250.
  EXPECT_EQ(brush(2)->alpha->data[5], 250);
  EXPECT_EQ(qmos_read_pixel(brush(2)->bitmap, 5, 3), fixture_colour(5, 3));
  // A cache name with no entry fails even while declaring.
  EXPECT_EQ(
      call_table("LoadBrush", {3.0, missing}, [&] { set_string("cachedload", "other"); }).code,
      ERR_CACHEERROR);
  runtime_flags().word6 = 0;
  // Outside the declarations the cache is not asked: the file itself is loaded.
  EXPECT_NE(
      call_table("LoadBrush", {3.0, missing}, [&] { set_string("cachedload", "shared"); }).code, 0);
  // Freeing the cache means later tests do not get these entries.
  imagecache_free_all();
}

// The start-up's declarations call LoadBrush and LoadBGPic by name; two brushes of one file share
// one decoded picture through the image cache, each realised with its own source rectangle.
TEST_F(Load, DeclaredPicturesAreRealisedWithTheirRectangles) {
  vm_push_value(L, QM_GLOBALSINDEX);
  const qmCommand no_display[] = {{"CreateDisplay", [](qmState*) { return 0; }},
                                  {nullptr, nullptr}};
  // The stub CreateDisplay returns 0, so the declarations do not open a display.
  vm_register_commands(L, nullptr, no_display, 0);
  vm_set_top(L, 0);
  auto declared = [&](int32_t type, int32_t id, int32_t arg1) {
    Declaration d;
    d.type = type;
    d.id = id;
    d.has_name = true;
    d.source_name = png;
    d.arg1 = arg1;
    d.words[PIC_GLOBALALPHA] = -1;
    return d;
  };
  std::vector<Declaration> list;
  // arg1 carries the transparent colour; the rectangle is 3 by 2 at (2, 1).
  Declaration corner = declared(DECL_BRUSH, 1, int32_t(kKey));
  corner.words[PIC_X] = 2, corner.words[PIC_Y] = 1, corner.words[PIC_WIDTH] = 3,
  corner.words[PIC_HEIGHT] = 2;
  list.push_back(corner);
  list.push_back(declared(DECL_BRUSH, 2, -1));  // no size given: the whole picture
  list.push_back(declared(DECL_BGPIC, 1, -1));
  // Hits are counted from here, so a rise of at least one shows that a later declaration reused
  // the picture.
  const int64_t hits = imagecache_hits();
  DeclareContext quiet;
  quiet.quiet_forced = true;
  ASSERT_EQ(declarations_create(L, &list, quiet), 0);
  EXPECT_GE(imagecache_hits(), hits + 1);
  ASSERT_TRUE(brush(1) && brush(2) && bgpic(1));
  EXPECT_EQ(brush(1)->width, 3);
  EXPECT_EQ(brush(1)->height, 2);
  // Brush pixel (1, 1) is picture (3, 2), the key, so the mask is 0 there.
  EXPECT_EQ(qmos_read_pixel(brush(1)->bitmap, 1, 1), kKey);
  EXPECT_EQ(qmos_read_pixel(brush(1)->mask, 1, 1), 0u);
  EXPECT_EQ(brush(2)->width, 6);
  EXPECT_EQ(qmos_read_pixel(brush(2)->bitmap, 5, 3), fixture_colour(5, 3));
  EXPECT_EQ(bgpic(1)->height, 4);
  imagecache_free_all();
}

TEST_F(Load, BGPicFillsBehindItsTransparentPixels) {
  ASSERT_EQ(call_table("LoadBGPic", {1.0, png},
                       [&] {
                         // Fill style 1 paints the transparent pixels with fillcolor and drops the
                         // mask, as the next lines check.
                         set_number("transparency", kKey), set_number("fillstyle", 1),
                             set_number("fillcolor", 0x00FF00);
                       })
                .code,
            0);
  qmBGPic* pic = bgpic(1);
  EXPECT_EQ(pic->current.mask, nullptr);
  EXPECT_EQ(qmos_read_pixel(pic->current.bitmap, 3, 2), 0x00FF00u);
  EXPECT_EQ(qmos_read_pixel(pic->current.bitmap, 4, 2), fixture_colour(4, 2));
  ASSERT_EQ(call_table("LoadBGPic", {2.0, png}, [&] { set_number("transparency", kKey); }).code, 0);
  // Without a fill style the mask is kept, and GetAttribute reports it.
  EXPECT_NE(bgpic(2)->current.mask, nullptr);  // no fill: the mask stays
  EXPECT_EQ(first("GetAttribute", {1.0, 2.0, double(ATTRHASMASK)}), "1");

  EXPECT_EQ(call_table("LoadBGPic", {3.0, png},
                       [&] { set_number("transparency", 1), set_flag("loadalpha"); })
                .code,
            ERR_MASKNALPHA);
  // Only known fill styles are accepted.
  EXPECT_EQ(call_table("LoadBGPic", {3.0, png}, [&] { set_number("fillstyle", 9); }).code,
            ERR_WRONGUSAGE);
  // A palette table may hold fewer than 256 colours: it ends at its first nil.
  EXPECT_EQ(call_table("LoadBGPic", {3.0, png, Nil{}},
                       [&] { set_index(0, 0x112233), set_index(1, 0x445566); })
                .code,
            0);
  // The two-colour palette is accepted, and the picture keeps its size.
  EXPECT_EQ(bgpic(3)->width, 6);
  // A string in the palette table makes the load fail.
  EXPECT_NE(call_table("LoadBGPic", {4.0, png, Nil{}},
                       [&] { vm_push_number(L, 0), vm_push_string(L, "red"), vm_set_table(L, -3); })
                .code,
            0);
}

}  // namespace

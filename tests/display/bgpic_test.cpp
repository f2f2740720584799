// BGPic commands and gradient and texture fills: style mapping and key errors, pictures made
// again at a new size instead of stretched, textures that outlive their brush, and the copy,
// scale and free rules.
#include <gtest/gtest.h>

#include <cstring>

#include "display/fill.h"
#include "display/graphics.h"
#include "engine/errcodes.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"
#include "tests/display/picture_harness.h"

using namespace qm;
using namespace qmtest;

namespace {

// Fixture that runs picture commands through PictureTest's helpers against the shared VM state L.
// It adds a pixel-by-pixel comparison of two bitmaps and a writer for the "colors" options table.
class BGPic : public PictureTest {
 protected:
  // True when the two bitmaps hold the same pixels.
  static bool same_pixels(const qmBitmap* a, const qmBitmap* b) {
    // Bitmaps of different sizes count as different, so the loop below never reads outside the
    // smaller bitmap.
    if (a->width != b->width || a->height != b->height) return false;
    for (int32_t y = 0; y < a->height; ++y)
      for (int32_t x = 0; x < a->width; ++x)
        if (qmos_read_pixel(a, x, y) != qmos_read_pixel(b, x, y)) return false;
    return true;
  }
  // Runs inside a call_table fill callback. It pushes the key "colors" and a new table, and writes
  // the values at indices 0, 1, 2 and so on. The vm_set_table call then stores the pair into the
  // options table, which sits three slots down. For example, {0xFF0000, 0.0, 0x00FF00, 1.0}
  // becomes two colour/position pairs.
  void set_colors(std::initializer_list<double> values) {
    vm_push_string(L, "colors");
    vm_new_table(L);
    int32_t i = 0;
    for (double v : values) set_index(i++, v);
    vm_set_table(L, -3);
  }
};

TEST_F(BGPic, GradientStylesAndKeyErrors) {
  // Style 1 is linear at 90 degrees whatever the angle argument holds.
  ASSERT_EQ(code("CreateGradientBGPic", {1.0, 1.0, 0.0, double(0xFFFFFF), 16.0, 12.0, 33.0}), 0);
  // The reference for picture 1: a style-2 gradient drawn at an explicit 90 degrees over the same
  // 16 x 12 white range.
  ASSERT_EQ(code("CreateGradientBGPic", {2.0, 2.0, 0.0, double(0xFFFFFF), 16.0, 12.0, 90.0}), 0);
  // Style 0 is given angle 90 here, yet it must match picture 4, a style-2 gradient made without
  // an angle argument.
  ASSERT_EQ(code("CreateGradientBGPic", {3.0, 0.0, 0.0, double(0xFFFFFF), 16.0, 12.0, 90.0}), 0);
  ASSERT_EQ(code("CreateGradientBGPic", {4.0, 2.0, 0.0, double(0xFFFFFF), 16.0, 12.0}), 0);
  EXPECT_TRUE(same_pixels(bgpic(1)->current.bitmap, bgpic(2)->current.bitmap));
  EXPECT_TRUE(same_pixels(bgpic(3)->current.bitmap, bgpic(4)->current.bitmap));  // style 0: angle 0
  // Guards against all four pictures coming out the same: the 90-degree and 0-degree linear
  // gradients must differ.
  EXPECT_FALSE(same_pixels(bgpic(1)->current.bitmap, bgpic(3)->current.bitmap));
  EXPECT_EQ(bgpic(1)->fill.kind, FILLGRADIENT);
  // The attribute query returns its answer as text, so it is compared as a string.
  EXPECT_EQ(first("GetAttribute", {1.0, 1.0, double(ATTRTYPE)}), "1");

  const Arg radial = 3.0, linear = 2.0;
  // Every call rebuilds picture 9 at 8 x 8 from colour 0 to 255 with angle 0, filling the options
  // table through the callback. Only the error code is kept.
  auto with_table = [&](Arg style, const std::function<void()>& fill) {
    return call_table("CreateGradientBGPic", {9.0, style, 0.0, 255.0, 8.0, 8.0, 0.0}, fill).code;
  };
  EXPECT_EQ(with_table(linear, [&] { set_colors({0xFF0000, 0.5}); }), ERR_WRONGUSAGE);  // one pair
  // Two pairs, but the second stop's position 1.5 lies above 1.0, so the table is refused.
  EXPECT_EQ(with_table(linear,
                       [&] {
                         set_colors({0xFF0000, 0.0, 0x00FF00, 1.5});
                       }),
            ERR_WRONGUSAGE);
  // A colour with no position after it is reported as a missing parameter rather than as wrong
  // usage.
  EXPECT_EQ(with_table(linear, [&] { set_colors({0xFF0000}); }), ERR_MISSINGPARAMTR);
  EXPECT_EQ(with_table(linear, [&] { set_colors({0xFF0000, 0.0, 0x00FF00, 1.0}); }), 0);
  // Two valid pairs are stored as two gradient stops.
  EXPECT_EQ(bgpic(9)->fill.gradient.stop_count, 2);
  // With 130 entries, the loop stepping i by 2 writes 65 pairs and the call fails. The next case
  // writes 128 entries, 64 pairs, and succeeds, so 64 is the largest stop count accepted.
  EXPECT_EQ(with_table(linear,
                       [&] {
                         vm_push_string(L, "colors");
                         vm_new_table(L);
                         for (int32_t i = 0; i < 130; i += 2)
                           set_index(i, 0x123456), set_index(i + 1, 0.5);
                         vm_set_table(L, -3);
                       }),
            ERR_INTERNAL);  // 65 pairs
  EXPECT_EQ(with_table(linear,
                       [&] {
                         vm_push_string(L, "colors");
                         vm_new_table(L);
                         for (int32_t i = 0; i < 128; i += 2)
                           set_index(i, 0x123456), set_index(i + 1, 0.5);
                         vm_set_table(L, -3);
                       }),
            0);  // 64 pairs
  EXPECT_EQ(with_table(linear,
                       [&] {
                         vm_push_string(L, "colors");
                         vm_new_table(L);
                         // A string placed at index 0 of the inner colors table, which is then
                         // stored under "colors" in the options table.
                         vm_push_number(L, 0), vm_push_string(L, "red"), vm_set_table(L, -3);
                         vm_set_table(L, -3);
                       }),
            ERR_NUMTABLEARG);
  char text[256];
  err_get_text(ERR_NUMTABLEARG, text, sizeof text);
  // The error text for a non-number table entry must name the "colors" key.
  EXPECT_NE(std::string(text).find("colors"), std::string::npos) << text;
  // centerx at 1.5 is refused for a radial gradient.
  EXPECT_EQ(with_table(radial, [&] { set_number("centerx", 1.5); }), ERR_WRONGUSAGE);
  EXPECT_EQ(with_table(linear, [&] { set_number("centerx", 1.5); }), 0);  // not read for linear
  // Style 7 is outside the known styles.
  EXPECT_EQ(code("CreateGradientBGPic", {9.0, 7.0, 0.0, 0.0, 8.0, 8.0}), ERR_WRONGUSAGE);
  EXPECT_EQ(code("CreateGradientBGPic", {9.0, 2.0, 0.0, 0.0, 0.0, 8.0}), ERR_BADDIMENSIONS);
  // With width and height left out, the call needs a current picture. With none, it fails as bad
  // dimensions.
  EXPECT_EQ(code("CreateGradientBGPic", {9.0, 2.0, 0.0, 0.0}),
            ERR_BADDIMENSIONS);  // no current picture
}

TEST_F(BGPic, GradientsAreMadeAgainNotStretched) {
  // For each style, picture 1 is made at 20 x 10 and scaled to 64 x 48. It must match picture 2,
  // made directly at 64 x 48, which shows the scale redraws the gradient rather than stretching
  // its pixels.
  for (double style : {2.0, 3.0, 4.0}) {
    ASSERT_EQ(code("CreateGradientBGPic",
                   {1.0, style, double(0xFF0000), double(0x0000FF), 20.0, 10.0, 30.0}),
              0);
    ASSERT_EQ(code("ScaleBGPic", {1.0, 64.0, 48.0}), 0);
    ASSERT_EQ(code("CreateGradientBGPic",
                   {2.0, style, double(0xFF0000), double(0x0000FF), 64.0, 48.0, 30.0}),
              0);
    EXPECT_TRUE(same_pixels(bgpic(1)->current.bitmap, bgpic(2)->current.bitmap)) << style;
    // The picture keeps the width it was made at, 20, after the scale.
    EXPECT_EQ(bgpic(1)->unscaled_width, 20);
    // The brush form makes the same pixels.
    ASSERT_EQ(code("CreateGradientBrush",
                   {1.0, 64.0, 48.0, style, double(0xFF0000), double(0x0000FF), 30.0}),
              0);
    // The brush command takes id, width and height first, then style, colours and angle. Each pass
    // makes brush 1 again over the one from the last pass.
    EXPECT_TRUE(same_pixels(brush(1)->bitmap, bgpic(2)->current.bitmap)) << style;
  }
}

TEST_F(BGPic, TextureTilesAfterItsBrushIsFreed) {
  ASSERT_EQ(code("CreateBrush", {1.0, 3.0, 2.0}), 0);
  // Each texture cell gets a distinct value y*16+x+1; for example, cell (2, 1) holds 19.
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x)
      qmos_write_pixel(brush(1)->bitmap, x, y, uint32_t(y * 16 + x + 1));
  // Arguments: picture id, brush id, width 7, height 5, x offset -4, y offset 3.
  ASSERT_EQ(code("CreateTexturedBGPic", {1.0, 1.0, 7.0, 5.0, -4.0, 3.0}), 0);
  ASSERT_EQ(code("CreateTexturedBrush", {2.0, 1.0, 7.0, 5.0, -4.0, 3.0}), 0);
  // The scale after this free must still draw the tiles, so the picture cannot depend on brush 1
  // still existing.
  ASSERT_EQ(code("FreeBrush", {1.0}), 0);
  ASSERT_EQ(code("ScaleBGPic", {1.0, 11.0, 9.0}), 0);
  // ASSERT inside this void lambda leaves only the lambda at the first mismatch.
  auto expect_tiles = [](const qmBitmap* bm) {
    for (int32_t y = 0; y < bm->height; ++y)
      for (int32_t x = 0; x < bm->width; ++x) {
        // Worked example for pixel (0, 0): (0-4)%3 is -1 in C++, and (-1+3)%3 = 2, so tx is 2. ty
        // is 3%2 = 1. The expected value is 1*16+2+1 = 19.
        const int32_t tx = ((x - 4) % 3 + 3) % 3, ty = (y + 3) % 2;  // offsets wrap non-negatively
        ASSERT_EQ(qmos_read_pixel(bm, x, y), uint32_t(ty * 16 + tx + 1)) << x << "," << y;
      }
  };
  // The scaled 11 x 9 picture and the 7 x 5 brush follow the same tiling formula.
  expect_tiles(bgpic(1)->current.bitmap);
  expect_tiles(brush(2)->bitmap);
  // Brush 1 is gone, so a new texture from it fails to find its brush.
  EXPECT_EQ(code("CreateTexturedBGPic", {3.0, 1.0, 4.0, 4.0}), ERR_FINDBRUSH);
}

TEST_F(BGPic, ScaleCopyAndConversionRules) {
  ASSERT_EQ(code("CreateBGPic", {1.0, 40.0, 20.0, double(0x102030)}), 0);
  const qmBitmap* before = bgpic(1)->current.bitmap;
  EXPECT_EQ(code("ScaleBGPic", {1.0, 40.0, 20.0}), 0);
  // Scaling to the current size keeps the same bitmap rather than making a new one.
  EXPECT_EQ(bgpic(1)->current.bitmap, before);
  // Percent strings scale each side: 50% of 40 x 20 is 20 x 10.
  EXPECT_EQ(code("ScaleBGPic", {1.0, std::string("50%"), std::string("50%")}), 0);
  EXPECT_EQ(bgpic(1)->width, 20);
  EXPECT_EQ(bgpic(1)->current.bitmap->height, 10);
  EXPECT_EQ(bgpic(1)->unscaled_width, 40);  // plain pictures scale from their unscaled image
  // 100000 keeps the aspect ratio: height 30 on a 2:1 picture gives width 60.
  EXPECT_EQ(code("ScaleBGPic", {1.0, 100000.0, 30.0}), 0);
  EXPECT_EQ(bgpic(1)->width, 60);
  EXPECT_EQ(code("CreateBGPic", {2.0, 0.0, 3.0}), ERR_WRONGUSAGE);

  // Copying a picture onto its own id is refused.
  EXPECT_EQ(code("CopyBGPic", {1.0, 1.0}), ERR_WRONGUSAGE);
  ASSERT_EQ(code("CopyBGPic", {1.0, 2.0}), 0);
  qmBGPic* copy = bgpic(2);
  EXPECT_EQ(copy->width, 60);
  EXPECT_EQ(copy->unscaled_width, 40);
  // The copy owns a separate bitmap holding the same pixels, and it keeps both the scaled and the
  // unscaled width.
  EXPECT_NE(copy->current.bitmap, bgpic(1)->current.bitmap);
  EXPECT_TRUE(same_pixels(copy->current.bitmap, bgpic(1)->current.bitmap));
  EXPECT_EQ(code("FreeBGPic", {1.0}), 0);
  // A second free of the same id no longer finds it.
  EXPECT_EQ(code("FreeBGPic", {1.0}), ERR_FINDBGPIC);

  ASSERT_EQ(code("BGPicToBrush", {2.0, 5.0}), 0);
  EXPECT_EQ(brush(5)->width, 60);
  ASSERT_EQ(code("BrushToBGPic", {5.0, 3.0}), 0);
  EXPECT_EQ(bgpic(3)->width, 60);
  // A gradient picture at another size than it was made is refused as a brush.
  ASSERT_EQ(code("CreateGradientBGPic", {4.0, 2.0, 0.0, 255.0, 8.0, 8.0}), 0);
  ASSERT_EQ(code("ScaleBGPic", {4.0, 9.0, 9.0}), 0);
  // Picture 4 was made 8 x 8 and scaled to 9 x 9, so the conversion is refused.
  EXPECT_EQ(code("BGPicToBrush", {4.0, 6.0}), ERR_TFVBGPICBRUSH);

  // The hook marks picture 3 as shown by the display, and scaling it then fails.
  output_hooks().shown_by_display = [](const qmBGPic* p) { return p->header.id.number == 3; };
  EXPECT_EQ(code("ScaleBGPic", {3.0, 5.0, 5.0}), ERR_SCALEBGPIC);
}

TEST_F(BGPic, FreedPicturesStayWhileShownAndLayersKeepTheOldImage) {
  FakeLayers::install();
  ASSERT_EQ(code("CreateBGPic", {1.0, 4.0, 4.0, double(0x00FF00)}), 0);
  ASSERT_EQ(code("CreateBGPic", {2.0, 4.0, 4.0}), 0);
  qmBGPic* shown = bgpic(1);
  // Static so that the captureless hook lambda can read it.
  static const qmBGPic* on_display;
  on_display = shown;
  output_hooks().shown_by_display = [](const qmBGPic* p) { return p == on_display; };
  ASSERT_EQ(code("FreeBGPic", {1.0}), 0);
  EXPECT_EQ(bgpic(1), nullptr);
  // Freeing a shown picture succeeds: the id stops answering, while the record stays, marked
  // temporary.
  EXPECT_TRUE(shown->temporary);
  ASSERT_EQ(code("CreateBGPic", {1.0, 2.0, 2.0}), 0);  // the number is free again
  bgpic_collect(L);
  // A collection while it is still shown keeps it. The count is 3: the new picture 1, picture 2
  // and the temporary record.
  EXPECT_EQ(first("GetAttribute", {1.0, 0.0, double(ATTRCOUNT)}), "3");
  on_display = nullptr;
  bgpic_collect(L);
  // Once nothing shows it, a collection frees it and the count drops to 2.
  EXPECT_EQ(first("GetAttribute", {1.0, 0.0, double(ATTRCOUNT)}), "2");

  // Scaling a picture that a layer shows: the layer moves to a copy of the old image.
  FakeLayers::shown = {{OBJ_BGPIC, ObjectId{2, nullptr}}};
  ASSERT_EQ(code("ScaleBGPic", {2.0, 8.0, 8.0}), 0);
  qmBGPic* copy = nullptr;
  // The layer's id now leads to a temporary copy, reachable only with BGPICFIND_TEMPORARY. The
  // copy keeps the old 4-pixel width while picture 2 becomes 8 wide.
  ASSERT_EQ(bgpic_find(FakeLayers::shown[0].second, BGPICFIND_TEMPORARY, &copy), 0);
  EXPECT_TRUE(copy->temporary);
  EXPECT_EQ(copy->width, 4);
  EXPECT_EQ(bgpic(2)->width, 8);
}

}  // namespace

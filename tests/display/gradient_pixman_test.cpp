// Gradient brushes beside pixman's gradients of the same geometry and stops: every pixel within a
// small tolerance per channel.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>

#include "tests/display/picture_harness.h"

using namespace qm;
using namespace qmtest;

namespace {

// The brush and the pixman destination share this 96 by 64 size, and render's stride of kW * 4
// bytes follows from x8r8g8b8 using four bytes per pixel.
constexpr int32_t kW = 96, kH = 64;
// Colour and offset pairs as 0xRRGGBB then position, giving red at 0, green at 0.4 and blue at 1;
// ours copies all six numbers into the colors table by index, while stops() reads them two at a
// time.
const double kStops[] = {0xFF0000, 0.0, 0x00FF00, 0.4, 0x0000FF, 1.0};

class GradientPixman : public PictureTest {
 protected:
  // Our brush of the style with the three stops.
  const qmBitmap* ours(double style, double angle) {
    // The arguments are id 1, the brush size, the style, two zeros and the angle; the lambda then
    // adds the colors table to the options table.
    Outcome o = call_table("CreateGradientBrush",
                           {1.0, double(kW), double(kH), style, 0.0, 0.0, angle}, [&] {
                             vm_push_string(L, "colors");
                             vm_new_table(L);
                             for (int32_t i = 0; i < 6; ++i) set_index(i, kStops[i]);
                             // The options table sits at -3, below the key string and the new
                             // colors table, so this stores colors in it.
                             vm_set_table(L, -3);
                           });
    // EXPECT rather than ASSERT: a failed create still reaches brush(1).
    EXPECT_EQ(o.code, 0);
    // The bitmap stays owned by brush 1 and is freed in TearDown, so the pointer is valid only
    // until the test ends.
    return brush(1)->bitmap;
  }

  // The pixman image of the gradient, rendered into x8r8g8b8 pixels.
  static std::vector<uint32_t> render(pixman_image_t* gradient) {
    std::vector<uint32_t> pixels(size_t(kW) * kH);
    // pixman writes straight into the vector's buffer, so pixels must outlive dest, which is
    // released before returning.
    pixman_image_t* dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, pixels.data(), kW * 4);
    // PIXMAN_OP_SRC replaces every destination pixel with the gradient instead of blending it with
    // the zeroed buffer.
    pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, dest, 0, 0, 0, 0, 0, 0, kW, kH);
    pixman_image_unref(dest);
    // render takes the gradient's reference, so callers never unref g themselves.
    pixman_image_unref(gradient);
    return pixels;
  }

  static std::vector<pixman_gradient_stop_t> stops() {
    std::vector<pixman_gradient_stop_t> s;
    for (int32_t i = 0; i < 6; i += 2) {
      const uint32_t c = uint32_t(kStops[i]);
      // pixman colours use 16 bits per channel; times 257 maps 0..255 onto 0..65535, so 0xFF
      // becomes 0xFFFF, and alpha is fully opaque.
      s.push_back({pixman_double_to_fixed(kStops[i + 1]),
                   {uint16_t((c >> 16 & 0xFF) * 257), uint16_t((c >> 8 & 0xFF) * 257),
                    uint16_t((c & 0xFF) * 257), 0xFFFF}});
    }
    return s;
  }

  // The largest channel difference over all pixels.
  static int32_t worst(const qmBitmap* a, const std::vector<uint32_t>& b) {
    int32_t worst = 0;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        // The x8 byte of pixman's output is not set by the format, so it is masked off and only
        // the colour bytes are compared.
        const uint32_t p = qmos_read_pixel(a, x, y), q = b[size_t(y) * kW + size_t(x)] & 0xFFFFFF;
        for (int32_t shift : {0, 8, 16})
          worst =
              std::max(worst, std::abs(int32_t(p >> shift & 0xFF) - int32_t(q >> shift & 0xFF)));
      }
    return worst;
  }
};

TEST_F(GradientPixman, Linear) {
  const qmBitmap* bm = ours(2.0, 0.0);
  const auto s = stops();
  // A vertical line from the top row to row kH - 1 = 63, the geometry compared with style 2 at
  // angle 0.
  pixman_point_fixed_t p1{0, 0}, p2{0, pixman_int_to_fixed(kH - 1)};
  pixman_image_t* g = pixman_image_create_linear_gradient(&p1, &p2, s.data(), int(s.size()));
  // PAD keeps the end colours past the two endpoints instead of leaving them transparent.
  pixman_image_set_repeat(g, PIXMAN_REPEAT_PAD);
  EXPECT_LE(worst(bm, render(g)), 2);
}

TEST_F(GradientPixman, Radial) {
  const qmBitmap* bm = ours(3.0, 0.0);
  const auto s = stops();
  const pixman_point_fixed_t c{pixman_int_to_fixed(kW / 2), pixman_int_to_fixed(kH / 2)};
  // Half the diagonal, 0.5 * sqrt(96*96 + 64*64) = about 57.7, so the last stop falls on the
  // corners when measured from the centre (48, 32).
  const double radius = 0.5 * std::sqrt(double(kW) * kW + double(kH) * kH);
  // Both circles share the centre, and the inner one has radius 0.
  pixman_image_t* g = pixman_image_create_radial_gradient(&c, &c, 0, pixman_double_to_fixed(radius),
                                                          s.data(), int(s.size()));
  pixman_image_set_repeat(g, PIXMAN_REPEAT_PAD);
  EXPECT_LE(worst(bm, render(g)), 2);
}

TEST_F(GradientPixman, Conical) {
  const qmBitmap* bm = ours(4.0, 0.0);
  const auto s = stops();
  const pixman_point_fixed_t c{pixman_int_to_fixed(kW / 2), pixman_int_to_fixed(kH / 2)};
  // The conical gradient starts at angle 0 about the centre; no repeat is set because the angle
  // covers the whole turn.
  pixman_image_t* g = pixman_image_create_conical_gradient(&c, 0, s.data(), int(s.size()));
  EXPECT_LE(worst(bm, render(g)), 2);
}

}  // namespace

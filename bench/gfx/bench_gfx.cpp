// Graphics core throughput in Mpixel/s beside pixman and memcpy, measured in the same run. The
// two sides of a pair work on the same pictures and are timed in interleaved samples after a
// warm-up pair (ours, peer, ours, peer, ...: bench/pairs.h), each sample as many calls as take
// about 20 ms of ours, so that a load that comes and goes meets both sides alike. Each line prints
// the median rates and the median of the pairs' ratios ours / peer (above 1.0: we are faster).
// Names on the command line pick pairs (`bench_gfx blend copy`).
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "bench/pairs.h"
#include "gfx/alpha.h"
#include "gfx/bitmap.h"
#include "gfx/blit.h"
#include "gfx/compose.h"
#include "gfx/gradient.h"
#include "gfx/scale.h"
#include "gfx/transform.h"

namespace {

using namespace qm;

constexpr int32_t kW = 1920, kH = 1080;

struct Owned {
  qmBitmap* b;
  explicit Owned(int32_t w, int32_t h) : b(qmos_alloc_bitmap(w, h)) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        b->pixels[size_t(y) * size_t(b->bytes_per_row / 4) + size_t(x)] =
            uint32_t((x * 7 + y * 13) & 0xFF) << 24 | uint32_t((x ^ y) & 0xFF) << 16 |
            uint32_t((x + 3 * y) & 0xFF) << 8;
  }
  ~Owned() { qmos_free_bitmap(b); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
};

// A pixman image over one of our bitmaps (same rows), read as x8r8g8b8: the byte order does
// not change the work either library does.
pixman_image_t* wrap(qmBitmap* b) {
  return pixman_image_create_bits(PIXMAN_x8r8g8b8, b->width, b->height, b->pixels,
                                  b->bytes_per_row);
}

constexpr int kPairs = 15;  // odd, so that the printed inverse is the median of the inverses
constexpr double kSampleSeconds = 0.02;

// Times one call of ours against one of the peer, each making `items` pixels (or calls), and
// prints the table's line.
void compare(const char* name, const char* peer_name, int64_t items, std::function<void()> ours,
             std::function<void()> peer) {
  const qmbench::Pairs t = qmbench::interleaved_calls(
      qmbench::timed(std::move(ours)), qmbench::timed(std::move(peer)), kPairs, kSampleSeconds);
  std::printf("%-22s %12.1f %12.1f %8.2f  vs %s, %s\n", name, double(items) / t.ours / 1e6,
              double(items) / t.peer / 1e6, t.ratio > 0 ? 1 / t.ratio : 0.0, peer_name,
              qmbench::spread(t, true).c_str());
  std::fflush(stdout);
}

// --- copy and fill -----------------------------------------------------------------------------

void copy(const char* name) {
  Owned s(kW, kH), d(kW, kH);
  const size_t n = size_t(s.b->bytes_per_row) * kH;
  compare(
      name, "memcpy", int64_t(kW) * kH, [&] { BLTBITMAP(s.b, 0, 0, d.b, 0, 0, kW, kH); },
      [&] { std::memcpy(d.b->pixels, s.b->pixels, n); });
}
void fill(const char* name) {
  Owned d(kW, kH);
  compare(
      name, "pixman", int64_t(kW) * kH, [&] { qmos_fill_bitmap_rect(d.b, 0, 0, kW, kH, 0x336699); },
      [&] { pixman_fill(d.b->pixels, d.b->bytes_per_row / 4, 32, 0, 0, kW, kH, 0x99663300); });
}

// --- alpha blend through an 8-bit plane -------------------------------------------------------

struct Plane {
  qmAlphaChannel* a;
  Plane(int32_t w, int32_t h) : a(qmos_alloc_alpha(w, h, 1)) {
    // A third each of transparent, opaque and partial coverage, in runs as glyphs and shapes
    // give them.
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const int32_t k = (x / 16 + y / 16) % 3;
        a->data[size_t(y) * size_t(a->bytes_per_row) + size_t(x)] =
            uint8_t(k == 0   ? 0
                    : k == 1 ? 255
                             : (x * 5 + y) & 0xFF);
      }
  }
  ~Plane() { qmos_free_alpha(a); }
};

// pixman's OVER of s through the plane onto d; ours is given by `blend`.
void blend_pair(const char* name, int32_t w, int32_t h,
                const std::function<void(Owned&, Owned&, Plane&)>& blend) {
  Owned s(w, h), d(w, h);
  Plane p(w, h);
  pixman_image_t* src = wrap(s.b);
  pixman_image_t* dst = wrap(d.b);
  pixman_image_t* mask = pixman_image_create_bits(
      PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(p.a->data), p.a->bytes_per_row);
  compare(
      name, "pixman", int64_t(w) * h, [&] { blend(s, d, p); },
      [&] { pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, w, h); });
  pixman_image_unref(mask);
  pixman_image_unref(dst);
  pixman_image_unref(src);
}

void blend(const char* name) {
  blend_pair(name, kW, kH, [](Owned& s, Owned& d, Plane& p) {
    const qmAlphaBlendRequest r{s.b->pixels, 0,
                                0,           0,
                                0,           s.b->bytes_per_row / 4,
                                d.b->pixels, 0,
                                0,           d.b->bytes_per_row / 4,
                                kW,          kH,
                                p.a->data,   p.a->bytes_per_row,
                                PIXFMT_BGRX};
    alpha_blend_pixels(r);
  });
}

// --- scaling ------------------------------------------------------------------------------------

void scale(const char* name, int32_t nw, int32_t nh, int32_t interpolate, pixman_filter_t filter,
           int32_t sw = kW, int32_t sh = kH) {
  Owned s(sw, sh), d(nw, nh);
  pixman_image_t* src = wrap(s.b);
  pixman_image_t* dst = wrap(d.b);
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(double(sw) / nw),
                              pixman_double_to_fixed(double(sh) / nh));
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, filter, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  compare(
      name, "pixman", int64_t(nw) * nh,
      [&] {
        bitmap_draw(s.b, nullptr, nullptr, 0, 0, d.b, sw, sh, nw, nh, interpolate, nullptr, nullptr,
                    nullptr);
      },
      [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, nw, nh);
      });
  pixman_image_unref(dst);
  pixman_image_unref(src);
}

// --- affine rotation of 1024 x 1024 by 30 degrees ---------------------------------------------

constexpr int32_t kR = 1024;
const double kAngle = 30.0 * 3.141592653589793 / 180.0;

// The turn, the size of the turned picture and where its corner goes.
struct Turn {
  double m[4] = {std::cos(kAngle), std::sin(kAngle), -std::sin(kAngle), std::cos(kAngle)};
  int32_t w = 0, h = 0;
  double mx = 0, my = 0;
  Turn() { rect_transform_corners(m, kR, kR, &w, &h, &mx, &my); }
};

// A pixman image over s that reads it turned into the turn's w x h.
pixman_image_t* turned_source(Owned& s, const Turn& r, pixman_filter_t filter) {
  pixman_image_t* src = wrap(s.b);
  // Destination to source: the inverse rotation after undoing the offset.
  const double c = r.m[0], sn = r.m[1];
  pixman_f_transform ft;
  pixman_f_transform_init_identity(&ft);
  ft.m[0][0] = c, ft.m[0][1] = sn, ft.m[0][2] = c * r.mx + sn * r.my;
  ft.m[1][0] = -sn, ft.m[1][1] = c, ft.m[1][2] = -sn * r.mx + c * r.my;
  pixman_transform_t t;
  pixman_transform_from_pixman_f_transform(&t, &ft);
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, filter, nullptr, 0);
  return src;
}

// The resampling alone, into a target made once.
void rotate(const char* name, int32_t smooth, pixman_filter_t filter) {
  const Turn r;
  Owned s(kR, kR), d(r.w, r.h);
  const double block[6] = {r.m[0], r.m[1], r.m[2], r.m[3], -r.mx, -r.my};
  qmTransformJob j{};
  j.source = s.b->pixels;
  j.dest = d.b->pixels;
  j.source_width = j.source_height = kR;
  j.source_ppr = s.b->bytes_per_row / 4;
  j.dest_width = r.w;
  j.dest_height = r.h;
  j.dest_ppr = d.b->bytes_per_row / 4;
  j.transform = block;
  j.smooth = smooth;
  j.format = PIXFMT_BGRX;
  j.bytes_per_pixel = 4;
  pixman_image_t* src = turned_source(s, r, filter);
  pixman_image_t* dst = wrap(d.b);
  compare(
      name, "pixman", int64_t(r.w) * r.h, [&] { transform_pixels(j); },
      [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, r.w, r.h);
      });
  pixman_image_unref(dst);
  pixman_image_unref(src);
}

// The whole turned copy as a program's call makes it: each side makes a new picture that marks
// the corners outside the turned one as transparent (ours a mask beside the bitmap, pixman's the
// alpha of its pixels) and frees it.
void transform_new(const char* name, int32_t smooth, pixman_filter_t filter) {
  const Turn r;
  Owned s(kR, kR);
  pixman_image_t* src = turned_source(s, r, filter);
  compare(
      name, "pixman", int64_t(r.w) * r.h,
      [&] {
        qmBitmap* b = nullptr;
        qmMask* mask = nullptr;
        bitmap_transform_new(s.b, nullptr, nullptr, 0, 0, kR, kR, r.m, smooth, &b, &mask, nullptr,
                             nullptr, nullptr);
        qmos_free_bitmap(b);
        qmos_free_mask(mask);
      },
      [&] {
        qmBitmap* b = qmos_alloc_bitmap(r.w, r.h);
        pixman_image_t* dst =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, r.w, r.h, b->pixels, b->bytes_per_row);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, r.w, r.h);
        pixman_image_unref(dst);
        qmos_free_bitmap(b);
      });
  pixman_image_unref(src);
}

// --- gradients ---------------------------------------------------------------------------------

constexpr int32_t kG = 1024;

void gradient(const char* name, int32_t type, int32_t angle) {
  Owned d(kG, kG);
  qmGradient g{};
  g.type = type;
  g.angle = angle;
  g.start_colour = 0xFF8000;
  g.end_colour = 0x0040C0;
  g.centre_x = g.centre_y = 0.5;
  g.balance = 0.5;
  const qmGradientRequest r{d.b->pixels, 4, PIXFMT_BGRX, 0, 0, kG, kG, d.b->bytes_per_row / 4, &g};
  pixman_gradient_stop_t stops[2] = {{pixman_int_to_fixed(0), {0xFFFF, 0x8080, 0, 0xFFFF}},
                                     {pixman_int_to_fixed(1), {0, 0x4040, 0xC0C0, 0xFFFF}}};
  pixman_image_t* pg = nullptr;
  const pixman_point_fixed_t centre = {pixman_int_to_fixed(kG / 2), pixman_int_to_fixed(kG / 2)};
  if (type == GRADIENT_LINEAR) {
    const pixman_point_fixed_t a = {0, 0}, b = {pixman_int_to_fixed(kG), pixman_int_to_fixed(kG)};
    pg = pixman_image_create_linear_gradient(&a, &b, stops, 2);
  } else if (type == GRADIENT_RADIAL) {
    pg = pixman_image_create_radial_gradient(&centre, &centre, 0,
                                             pixman_double_to_fixed(kG * 0.7071), stops, 2);
  } else {
    pg = pixman_image_create_conical_gradient(&centre, 0, stops, 2);
  }
  pixman_image_t* dst = wrap(d.b);
  compare(
      name, "pixman", int64_t(kG) * kG, [&] { gradient_render(r); },
      [&] { pixman_image_composite32(PIXMAN_OP_SRC, pg, nullptr, dst, 0, 0, 0, 0, 0, 0, kG, kG); });
  pixman_image_unref(dst);
  pixman_image_unref(pg);
}

// --- the blit layer ----------------------------------------------------------------------------

// SAFEBLT with a display as the current output and no sprites, the way drawing commands call it.
struct Output {
  qmBlitOutput display{};
  qmBlitPicture picture{kW, kH, nullptr, nullptr};
  Output() {
    display.object_type = kOutputDisplay;
    display.picture = &picture;
    blit_globals().current = &display;
  }
  ~Output() { blit_globals().current = nullptr; }
};

// Bookkeeping per call: 16 x 16 sprite-sized blits spread over the target, against the raw copy.
// One call of either side is kCalls blits.
constexpr int32_t kCalls = 1024;
void safeblt16(const char* name) {
  Owned s(64, 64), d(640, 480);
  Output o;
  compare(
      name, "raw", kCalls,
      [&] {
        for (int32_t i = 0; i < kCalls; ++i)
          SAFEBLT(nullptr,
                  {.bitmap = s.b, .width = 64, .height = 64, .x = (i * 3) & 31, .y = (i * 5) & 31},
                  {.bitmap = d.b,
                   .width = 640,
                   .height = 480,
                   .x = (i * 37) % 624,
                   .y = (i * 11) % 464},
                  16, 16, 0, nullptr);
      },
      [&] {
        for (int32_t i = 0; i < kCalls; ++i)
          BLTBITMAP(s.b, (i * 3) & 31, (i * 5) & 31, d.b, (i * 37) % 624, (i * 11) % 464, 16, 16);
      });
}

void safeblt640(const char* name) {
  Owned s(640, 480), d(640, 480);
  Output o;
  const size_t n = size_t(s.b->bytes_per_row) * 480;
  compare(
      name, "memcpy", 640 * 480,
      [&] {
        SAFEBLT(nullptr, {.bitmap = s.b, .width = 640, .height = 480},
                {.bitmap = d.b, .width = 640, .height = 480}, 640, 480, 0, nullptr);
      },
      [&] { std::memcpy(d.b->pixels, s.b->pixels, n); });
}

// A bitmap through its alpha plane onto the output, against pixman's OVER with an a8 mask.
void safebltalpha(const char* name) {
  Output o;
  blend_pair(name, 640, 480, [](Owned& s, Owned& d, Plane& p) {
    SAFEBLT(nullptr, {.bitmap = s.b, .alpha = p.a, .width = 640, .height = 480},
            {.bitmap = d.b, .width = 640, .height = 480}, 640, 480, 0, nullptr);
  });
}

const qmbench::Line kLines[] = {
    {"copy", copy},
    {"fill", fill},
    {"blend", blend},
    {"nearest_down", [](const char* n) { scale(n, 1280, 720, 0, PIXMAN_FILTER_NEAREST); }},
    {"nearest_up2", [](const char* n) { scale(n, 2 * kW, 2 * kH, 0, PIXMAN_FILTER_NEAREST); }},
    {"bilinear_down", [](const char* n) { scale(n, 1280, 720, 1, PIXMAN_FILTER_BILINEAR); }},
    {"bilinear_up2", [](const char* n) { scale(n, 2 * kW, 2 * kH, 1, PIXMAN_FILTER_BILINEAR); }},
    // The scaling alone of ScaleBrush's 4096 x 4096 to 1920 x 1080, without making the picture.
    {"bilinear_4096",
     [](const char* n) { scale(n, kW, kH, 1, PIXMAN_FILTER_BILINEAR, 4096, 4096); }},
    {"rotate_nearest", [](const char* n) { rotate(n, 0, PIXMAN_FILTER_NEAREST); }},
    {"rotate_bilinear", [](const char* n) { rotate(n, 1, PIXMAN_FILTER_BILINEAR); }},
    {"linear", [](const char* n) { gradient(n, GRADIENT_LINEAR, 45); }},
    {"radial", [](const char* n) { gradient(n, GRADIENT_RADIAL, 0); }},
    {"conical", [](const char* n) { gradient(n, GRADIENT_CONICAL, 0); }},
    {"safeblt16", safeblt16},
    {"safeblt640", safeblt640},
    {"safebltalpha", safebltalpha},
    {"transform_new_nearest", [](const char* n) { transform_new(n, 0, PIXMAN_FILTER_NEAREST); }},
    {"transform_new_smooth", [](const char* n) { transform_new(n, 1, PIXMAN_FILTER_BILINEAR); }},
};

}  // namespace

int main(int argc, char** argv) {
  qmbench::pin_and_say();
  std::printf("%-22s %12s %12s %8s  (Mpixel/s; safeblt16 in M calls/s)\n", "operation", "ours",
              "peer", "ratio");
  return qmbench::run_lines(argc, argv, kLines) ? 0 : 1;
}

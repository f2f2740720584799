// Brush commands called through the engine as a program calls them: ScaleBrush from 4096 x 4096
// to 1920 x 1080 (nearest and smooth) beside pixman's scaled composite and SDL's software
// stretch, FloodFill over 4096 x 4096, and a 1920 x 1080 gradient brush beside pixman's
// gradients. Each pair is timed in interleaved samples after a warm-up pair (ours, peer, ours,
// peer, ...: bench/pairs.h), each sample as many calls as take about 20 ms of ours, so that a
// load that comes and goes meets both sides alike; each line prints the median rates and the
// median of the pairs' ratios ours / peer (above 1.0: we are faster). Names on the command line
// pick lines (`bench_brush scale_smooth floodfill`).
#include <SDL.h>
#include <pixman.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "bench/pairs.h"
#include "display/bgpic.h"
#include "display/brush.h"
#include "display/graphics.h"
#include "engine/object_id.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/scale.h"
#include "runtime/errors.h"

namespace {

using namespace qm;

constexpr int32_t kBig = 4096, kW = 1920, kH = 1080;
constexpr int kPairs = 15;  // odd, so that the printed inverse is the median of the inverses
constexpr double kSampleSeconds = 0.02;

qmState* g_L = nullptr;

// Calls the command with number arguments; a failure ends the benchmark.
void command(const char* name, std::initializer_list<double> args) {
  std::string lower(name);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  vm_push_string(g_L, lower.c_str());
  vm_get_table(g_L, QM_GLOBALSINDEX);
  for (double a : args) vm_push_number(g_L, a);
  if (int32_t err = vm_pcall(g_L, int32_t(args.size()), 0, 0)) {
    std::fprintf(stderr, "bench_brush: %s failed with %d\n", name, err);
    std::exit(1);
  }
  vm_set_top(g_L, 0);
}

qmBrush* brush(int32_t n) {
  qmBrush* b = nullptr;
  brush_find(ObjectId{n, nullptr}, 0, &b);
  return b;
}

// Brush 1: a 4096 x 4096 pattern.
void make_source() {
  command("CreateBrush", {1, kBig, kBig});
  qmBitmap* bm = brush(1)->bitmap;
  for (int32_t y = 0; y < kBig; ++y)
    for (int32_t x = 0; x < kBig; ++x)
      bm->pixels[size_t(y) * size_t(bm->bytes_per_row / 4) + size_t(x)] =
          uint32_t((x ^ y) & 0xFF) << 24 | uint32_t((x + y) & 0xFF) << 16 |
          uint32_t((x * 3) & 0xFF) << 8;
}

// Times ours against the peer, one call of each making `pixels` pixels and returning the seconds
// of its own part, and prints the table's line.
void compare(const char* name, const char* peer_name, int64_t pixels,
             const std::function<double()>& ours, const std::function<double()>& peer) {
  const qmbench::Pairs t = qmbench::interleaved_calls(ours, peer, kPairs, kSampleSeconds);
  std::printf("%-20s %12.1f %12.1f %8.2f  vs %s, %s\n", name, double(pixels) / t.ours / 1e6,
              double(pixels) / t.peer / 1e6, t.ratio > 0 ? 1 / t.ratio : 0.0, peer_name,
              qmbench::spread(t, true).c_str());
  std::fflush(stdout);
}

double seconds_of(std::function<void()> work) {
  return qmbench::timed(std::move(work))();
}

// --- ScaleBrush ----------------------------------------------------------------------------------

// ScaleBrush on a fresh copy of brush 1 (CopyBrush, outside the timing).
std::function<double()> scale_ours(double smooth) {
  return [smooth] {
    command("CopyBrush", {1, 2});
    return seconds_of([smooth] { command("ScaleBrush", {2, kW, kH, smooth}); });
  };
}

// The peers do what ScaleBrush does around the scaling: each call makes the new picture and frees
// the old one (a fresh copy of the source, made outside the timing, as CopyBrush is for ours).
std::function<double()> scale_peer(std::function<void(const qmBitmap*, qmBitmap*)> scale) {
  return [scale = std::move(scale)] {
    const qmBitmap* s = brush(1)->bitmap;
    qmBitmap* copy = qmos_alloc_bitmap(kBig, kBig);
    std::memcpy(copy->pixels, s->pixels, size_t(s->bytes_per_row) * kBig);
    qmBitmap* made = nullptr;
    const double t = seconds_of([&] {
      made = qmos_alloc_bitmap(kW, kH);
      scale(copy, made);
      qmos_free_bitmap(copy);
    });
    qmos_free_bitmap(made);
    return t;
  };
}

// pixman's transform from the kW x kH target back to the kBig x kBig source.
pixman_transform_t pixman_down_scale() {
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(double(kBig) / kW),
                              pixman_double_to_fixed(double(kBig) / kH));
  return t;
}

// The kBig x kBig source s scaled by pixman into the kW x kH target d.
void pixman_scale(const qmBitmap* s, qmBitmap* d, pixman_filter_t filter) {
  static const pixman_transform_t t = pixman_down_scale();
  pixman_image_t* src =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kBig, kBig, s->pixels, s->bytes_per_row);
  pixman_image_t* dst =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, d->pixels, d->bytes_per_row);
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, filter, nullptr, 0);
  pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}

std::function<double()> scale_pixman(pixman_filter_t filter) {
  return scale_peer([filter](const qmBitmap* s, qmBitmap* d) { pixman_scale(s, d, filter); });
}

std::function<double()> scale_sdl(bool linear) {
  return scale_peer([linear](const qmBitmap* s, qmBitmap* d) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        s->pixels, kBig, kBig, 32, s->bytes_per_row, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(d->pixels, kW, kH, 32, d->bytes_per_row,
                                                          SDL_PIXELFORMAT_XRGB8888);
    const int rc = linear ? SDL_SoftStretchLinear(src, nullptr, dst, nullptr)
                          : SDL_SoftStretch(src, nullptr, dst, nullptr);
    if (rc != 0) {
      std::fprintf(stderr, "bench_brush: %s\n", SDL_GetError());
      std::exit(1);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  });
}

void scale(const char* name, double smooth) {
  compare(name, "pixman", int64_t(kW) * kH, scale_ours(smooth),
          scale_pixman(smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST));
  compare(name, "sdl", int64_t(kW) * kH, scale_ours(smooth), scale_sdl(smooth != 0));
}

// The resampling alone, without the allocation work around it that both sides share (first
// touches of the new picture, unmapping the old one): into a target made once, from a fresh copy
// of the source each time (so that it comes from memory, as in ScaleBrush).
void scale_kernel(const char* name, int32_t smooth) {
  const qmBitmap* s = brush(1)->bitmap;
  qmBitmap* target = qmos_alloc_bitmap(kW, kH);
  std::memset(target->pixels, 0, size_t(target->bytes_per_row) * kH);
  qmBitmap* copy = qmos_alloc_bitmap(kBig, kBig);
  const auto side = [&](std::function<void()> scale) {
    return [&, scale = std::move(scale)] {
      std::memcpy(copy->pixels, s->pixels, size_t(s->bytes_per_row) * kBig);
      return seconds_of(scale);
    };
  };
  const auto ours = side([&] {
    bitmap_draw(copy, nullptr, nullptr, 0, 0, target, kBig, kBig, kW, kH, smooth, nullptr, nullptr,
                nullptr);
  });
  const auto peer = side(
      [&] { pixman_scale(copy, target, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST); });
  compare(name, "pixman", int64_t(kW) * kH, ours, peer);
  qmos_free_bitmap(copy);
  qmos_free_bitmap(target);
}

// --- FloodFill -----------------------------------------------------------------------------------

// The whole 4096 x 4096 brush but a frame and one diagonal wall with a gap, filled alternately
// with two colours so that every call fills the whole area. It has no peer: the median of single
// calls after a first one.
void floodfill(const char* name) {
  command("CreateBrush", {3, kBig, kBig, 0xFFFFFF});
  qmBitmap* bm = brush(3)->bitmap;
  for (int32_t i = 0; i < kBig - 64; ++i) qmos_write_pixel(bm, i, i, 0x000000);
  double colour = 0x123456;
  const auto fill = qmbench::timed([&] {
    command("FloodFill", {3, kBig - 1, 0, 0x000000, colour});
    colour = colour == 0x123456 ? 0x654321 : 0x123456;
  });
  std::printf("%-20s %12.1f\n", name, double(kBig) * kBig / qmbench::alone(fill, kPairs) / 1e6);
  std::fflush(stdout);
  command("FreeBrush", {3});
}

// --- gradients -----------------------------------------------------------------------------------

void gradient(const char* name, int32_t style, double angle = 0) {
  const auto ours = qmbench::timed([=] {
    command("CreateGradientBrush", {3, kW, kH, double(style), 0xFF8000, 0x0040C0, angle});
  });
  const pixman_gradient_stop_t stops[] = {{0, {0xFFFF, 0x8080, 0, 0xFFFF}},
                                          {pixman_int_to_fixed(1), {0, 0x4040, 0xC0C0, 0xFFFF}}};
  const pixman_point_fixed_t c{pixman_int_to_fixed(kW / 2), pixman_int_to_fixed(kH / 2)};
  // A turned linear gradient runs from corner to corner.
  const pixman_point_fixed_t top{0, 0};
  const pixman_point_fixed_t bottom{angle != 0 ? pixman_int_to_fixed(kW - 1) : 0,
                                    pixman_int_to_fixed(kH - 1)};
  const double radius = 0.5 * std::sqrt(double(kW) * kW + double(kH) * kH);
  const auto peer = qmbench::timed([&] {
    // Like CreateGradientBrush, each call makes the picture anew.
    qmBitmap* d = qmos_alloc_bitmap(kW, kH);
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, d->pixels, d->bytes_per_row);
    pixman_image_t* g =
        style == GRADIENT_LINEAR   ? pixman_image_create_linear_gradient(&top, &bottom, stops, 2)
        : style == GRADIENT_RADIAL ? pixman_image_create_radial_gradient(
                                         &c, &c, 0, pixman_double_to_fixed(radius), stops, 2)
                                   : pixman_image_create_conical_gradient(&c, 0, stops, 2);
    pixman_image_set_repeat(g, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, g, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
    pixman_image_unref(g);
    pixman_image_unref(dst);
    qmos_free_bitmap(d);
  });
  compare(name, "pixman", int64_t(kW) * kH, ours, peer);
  command("FreeBrush", {3});
}

const qmbench::Line kLines[] = {
    {"scale_nearest", [](const char* n) { scale(n, 0); }},
    {"scale_smooth", [](const char* n) { scale(n, 1); }},
    {"scale_kernel_smooth", [](const char* n) { scale_kernel(n, 1); }},
    {"scale_kernel_nearest", [](const char* n) { scale_kernel(n, 0); }},
    {"floodfill", floodfill},
    {"gradient_linear", [](const char* n) { gradient(n, GRADIENT_LINEAR); }},
    {"gradient_linear45", [](const char* n) { gradient(n, GRADIENT_LINEAR, 45); }},
    {"gradient_radial", [](const char* n) { gradient(n, GRADIENT_RADIAL); }},
    {"gradient_conical", [](const char* n) { gradient(n, GRADIENT_CONICAL); }},
};

}  // namespace

int main(int argc, char** argv) {
  qmbench::pin_and_say();
  g_L = vm_open();
  err_install(g_L);
  if (graphics_init(g_L) || brush_init(g_L) || bgpic_init(g_L)) return 1;
  vm_set_top(g_L, 0);
  make_source();
  std::printf("%-20s %12s %12s %8s  (Mpixel/s)\n", "operation", "ours", "peer", "ratio");
  if (!qmbench::run_lines(argc, argv, kLines)) return 1;
  brush_free_all();
  vm_close_state(g_L);
  return 0;
}

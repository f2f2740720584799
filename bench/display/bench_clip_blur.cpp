// Two measurements beside their peers in one run:
// - a 1920x1080 brush drawn into a 1920x1080 picture through the blit layer with a full-size
//   shaped clip region, against the same blit without a region, in interleaved rounds (ratio =
//   plain time / shaped time, the median of the rounds'; the shaped path should stay within 1.5x
//   of the plain one, so the ratio above 0.67);
// - the blur behind BlurBrush (radius 5) on a 1024x1024 picture, against ImageMagick's
//   `convert -blur 5x1.667` on the same picture on one thread, as bench_gfx_effects times it: the
//   command with the blur less the same command without it (start-up, reading the picture from
//   its own cache format in $TMPDIR, writing to null:). Each round runs ours, the command with the
//   blur and the command without it (bench/pairs.h, interleaved_less), after a warm-up round; the
//   times are medians, the ratio (peer / ours; above 1.0 we are faster) the median of the rounds'.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "gfx/bitmap.h"
#include "gfx/blit.h"
#include "gfx/effects.h"

namespace {

using namespace qm;

// `what` against the plain path: t.ours is the plain path, t.peer `what`, in milliseconds.
void clip_row(const char* what, const qmbench::Pairs& t) {
  std::printf("%-34s %10.3f %10.3f  vs the plain path (ms), ratio %s\n", what, t.peer, t.ours,
              qmbench::spread(t).c_str());
}

void row(const char* what, double ours, double peer, double ratio, const char* peer_name) {
  std::printf("%-34s %10.3f %10.3f %7.2f  vs %s\n", what, ours, peer, ratio, peer_name);
}

void fill(qmBitmap* b) {
  const int32_t ppr = b->bytes_per_row / 4;
  for (int32_t y = 0; y < b->height; ++y)
    for (int32_t x = 0; x < b->width; ++x)
      b->pixels[size_t(y) * size_t(ppr) + size_t(x)] = uint32_t((x * 7 + y * 13) & 0xFF) << 24 |
                                                       uint32_t((x ^ y) & 0xFF) << 16 |
                                                       uint32_t((x + 3 * y) & 0xFF) << 8;
}

void clip_bench() {
  constexpr int32_t kW = 1920, kH = 1080;
  qmBitmap* source = qmos_alloc_bitmap(kW, kH);
  qmBitmap* target = qmos_alloc_bitmap(kW, kH);
  qmMask* shape = qmos_alloc_mask(kW, kH, 1);
  fill(source);
  // A disc with a ragged rim: every row has a run of visible pixels, as a typical shape.
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      const int64_t dx = x - kW / 2, dy = y - kH / 2;
      if (dx * dx + dy * dy < int64_t(500 + (x % 7)) * 500)
        mask_bit_set(shape->data + size_t(y) * shape->bytes_per_row, x);
    }
  const qmClipRegion region{0, 0, kW, kH, shape, shape->bytes_per_row};
  // The same region with every pixel visible: nothing to skip, so the mask is pure cost.
  qmMask* whole = qmos_alloc_mask(kW, kH, 1);
  std::memset(whole->data, 0xFF, size_t(whole->bytes_per_row) * kH);
  const qmClipRegion whole_region{0, 0, kW, kH, whole, whole->bytes_per_row};
  // A selected offscreen picture as the current output: the blit draws into `target` only.
  qmBlitOutput output{};
  output.object_type = 3;
  blit_globals().current = &output;
  auto blit = [&](const qmClipRegion* clip) {
    SAFEBLT(nullptr, {.bitmap = source, .width = kW, .height = kH},
            {.bitmap = target, .width = kW, .height = kH}, kW, kH, BLIT_DESTONLY, clip);
  };
  // Five calls to a side, in milliseconds per call.
  const auto side = [](const std::function<void()>& op) {
    return [op] {
      return qmbench::timed([&op] {
               for (int k = 0; k < 5; ++k) op();
             })() *
             1e3 / 5;
    };
  };
  const std::vector<qmbench::Pairs> t = qmbench::interleaved_rounds(
      side([&] { blit(nullptr); }),
      {side([&] { blit(&region); }), side([&] { blit(&whole_region); })}, 9);
  clip_row("DisplayBrush 1920x1080, SHAPE clip", t[0]);
  clip_row("  SHAPE clip, all of it visible", t[1]);
  std::printf(
      "  the SHAPE path takes %.2fx (disc) and %.2fx (all visible) the plain path's time "
      "(medians); bound 1.5x: %s\n",
      1 / t[0].ratio, 1 / t[1].ratio,
      qmbench::verdict(1 / t[0].ratio <= 1.5 && 1 / t[1].ratio <= 1.5));
  blit_globals().current = nullptr;
  qmos_free_mask(shape);
  qmos_free_mask(whole);
  qmos_free_bitmap(source);
  qmos_free_bitmap(target);
  blit_free_scratch();
}

// Rounds of ours, convert with the blur and convert without it: odd, so that the median of the
// rounds' peer / ours is the inverse of the median of their ours / peer.
constexpr int kBlurRounds = 9;

void blur_bench() {
  constexpr int32_t kS = 1024;
  qmBitmap* picture = qmos_alloc_bitmap(kS, kS);
  fill(picture);
  const auto ours = qmbench::timed(
      [&] { bitmap_convolve(CONVOLVE_BLUR, picture, nullptr, kS, kS, 5.0, 5.0 / 3.0, nullptr); });
  const char* dir = std::getenv("TMPDIR");
  const std::string base = dir ? dir : "/tmp";
  const std::string in = base + "/qm_bench_blur_in.ppm", mpc = base + "/qm_bench_blur_in.mpc";
  const std::string cache = base + "/qm_bench_blur_in.cache";  // the pixels of the MPC
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", kS, kS);
    for (int32_t y = 0; y < kS; ++y)
      for (int32_t x = 0; x < kS; ++x) {
        const unsigned char rgb[3] = {uint8_t((x ^ y) & 0xFF), uint8_t((x + 3 * y) & 0xFF),
                                      uint8_t((x * 7 + y * 13) & 0xFF)};
        std::fwrite(rgb, 1, 3, f);
      }
    std::fclose(f);
  }
  const std::string base_cmd = "convert -limit thread 1 " + mpc + " ";
  const std::string with = base_cmd + "-blur 5x1.667 null: 2>/dev/null",
                    without = base_cmd + "null: 2>/dev/null";
  const char* what = "BlurBrush radius 5, 1024x1024";
  if (std::system(("convert " + in + " " + mpc + " 2>/dev/null").c_str()) == 0) {
    bool failed = false;
    auto run = [&](const std::string& cmd) {
      return qmbench::timed([&failed, cmd] { failed |= std::system(cmd.c_str()) != 0; });
    };
    const qmbench::LessPairs t =
        qmbench::interleaved_less(ours, run(with), run(without), kBlurRounds);
    if (failed) {
      std::printf("%-34s %10.3f  (ImageMagick's convert failed)\n", what, t.ours * 1e3);
    } else {
      row(what, t.ours * 1e3, t.peer * 1e3, 1 / t.ratio, "convert -blur, one thread (ms)");
      std::printf("%-34s %10.3f ms, its start-up and reading %.3f ms taken off; speed ratio %s\n",
                  "  convert -blur, whole command", t.with * 1e3, t.without * 1e3,
                  qmbench::spread(t, true).c_str());
    }
  } else {
    std::printf("%-34s %s (ImageMagick's convert not found)\n", what,
                qmbench::spread(qmbench::runs(ours, kBlurRounds), 1e3, "ms").c_str());
  }
  qmos_free_bitmap(picture);
  for (const std::string& f : {in, mpc, cache}) std::remove(f.c_str());
}

}  // namespace

int main() {
  qmbench::pin_and_say();
  std::printf("%-34s %10s %10s %7s\n", "case", "ours", "peer", "ratio");
  clip_bench();
  blur_bench();
  return 0;
}

// Throughput of the effects, the quantiser and the distortion on a 1024 x 1024 picture, each
// against a peer measured in the same run: ImageMagick's convert (one thread; its time is the
// command with the operation less the same command without it) and libjpeg-turbo's two-pass
// quantiser (one thread; decoding with it less decoding without it). Our quantiser runs on up to
// four threads, as it does for every save. Each round runs ours, the peer with the
// operation and the peer without it (bench/pairs.h, interleaved_less), after a warm-up round; the
// throughputs are of the median times, the ratio the median of the rounds'.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "gfx/bitmap.h"
#include "gfx/distort.h"
#include "gfx/effects.h"
#include "gfx/quantize.h"

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

using namespace qm;

constexpr int kSize = 1024;
constexpr double kMpix = kSize * double(kSize) / 1e6;
// Rounds of ours, the peer with the operation and the peer without it: odd, so that the median of
// the rounds' peer / ours is the inverse of the median of their ours / peer.
constexpr int kRounds = 7;

// Our side of a round: prepare() runs outside the timing, then work() is timed.
std::function<double()> ours_side(std::function<void()> prepare, std::function<void()> work) {
  return [prepare = std::move(prepare), work = qmbench::timed(std::move(work))] {
    prepare();
    return work();
  };
}

// A photo-like picture: smooth colour fields, a few hard shapes and fine grain.
std::vector<uint8_t> make_picture() {
  std::vector<uint8_t> rgb(size_t(kSize) * kSize * 3);
  uint32_t s = 1;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      s = s * 1664525u + 1013904223u;
      const int grain = int(s >> 28) - 8;
      double r = 128 + 100 * std::sin(x * 0.011) * std::cos(y * 0.007);
      double g = 128 + 90 * std::sin((x + y) * 0.005);
      double b = 128 + 110 * std::cos(std::hypot(x - 400, y - 600) * 0.02);
      if ((x / 128 + y / 160) % 5 == 0) r = 220, g = 200, b = 40;
      uint8_t* p = &rgb[(size_t(y) * kSize + x) * 3];
      p[0] = uint8_t(std::clamp(int(r) + grain, 0, 255));
      p[1] = uint8_t(std::clamp(int(g) + grain, 0, 255));
      p[2] = uint8_t(std::clamp(int(b) + grain, 0, 255));
    }
  return rgb;
}

void fill_bitmap(qmBitmap* bm, const std::vector<uint8_t>& rgb) {
  const int ppr = bm->bytes_per_row / 4;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint8_t* p = &rgb[(size_t(y) * kSize + x) * 3];
      bm->pixels[size_t(y) * ppr + x] =
          uint32_t(p[2]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 8;
    }
}

struct Scratch {
  std::string dir, ppm, mpc, jpg;
};

bool run_quiet(const std::string& cmd) {
  return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

// Ours against ImageMagick's operation, single-threaded, in rounds; the peer is 0 where
// ImageMagick is missing or one of its runs failed.
qmbench::Pairs against_magick(const Scratch* s, const std::function<double()>& ours,
                              const std::string& op) {
  if (s == nullptr) return qmbench::Pairs{qmbench::alone(ours, kRounds), 0, 0};
  bool failed = false;
  auto command = [&failed](const std::string& cmd) {
    return qmbench::timed([&failed, cmd] { failed |= !run_quiet(cmd); });
  };
  const std::string base = "convert -limit thread 1 " + s->mpc + " ";
  qmbench::Pairs t = qmbench::interleaved_less(ours, command(base + op + " null:"),
                                               command(base + "null:"), kRounds);
  if (failed) t.peer = t.ratio = 0;
  return t;
}

void report(const char* name, const qmbench::Pairs& t, const char* peer_name) {
  std::printf("%-26s %8.1f Mpixel/s", name, kMpix / t.ours);
  if (t.peer > 0)
    std::printf("   %-22s %8.1f Mpixel/s   speed ratio %s\n", peer_name, kMpix / t.peer,
                qmbench::spread(t, true).c_str());
  else
    std::printf("   (%s not available)\n", peer_name);
}

// libjpeg-turbo's side of a round: decoding with its two-pass quantiser (256 colours, no
// dithering), or the plain decoding that interleaved_less takes off.
std::function<double()> jpeg_decode(const std::string& path, bool quantize) {
  return qmbench::timed([path, quantize] {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    if (quantize) {
      cinfo.quantize_colors = TRUE;
      cinfo.two_pass_quantize = TRUE;
      cinfo.dither_mode = JDITHER_NONE;
      cinfo.desired_number_of_colors = 256;
    }
    jpeg_start_decompress(&cinfo);
    std::vector<uint8_t> line(size_t(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = line.data();
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
  });
}

}  // namespace

int main() {
  qmbench::pin_and_say();
  const std::vector<uint8_t> rgb = make_picture();
  Scratch s;
  char dir[] = "/tmp/qmbenchXXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  s.dir = dir, s.ppm = s.dir + "/in.ppm", s.mpc = s.dir + "/in.mpc", s.jpg = s.dir + "/in.jpg";
  if (FILE* f = std::fopen(s.ppm.c_str(), "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", kSize, kSize);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    std::fclose(f);
  }
  const bool magick = run_quiet("convert " + s.ppm + " " + s.mpc) &&
                      run_quiet("convert " + s.ppm + " -quality 95 -sampling-factor 1x1 " + s.jpg);

  qmBitmap* bm = qmos_alloc_bitmap(kSize, kSize);
  auto restore = [&] { fill_bitmap(bm, rgb); };
  std::printf(
      "1024 x 1024, the peers on one thread, ours too but the quantiser (up to four, as SaveBrush "
      "runs "
      "it); ratio = peer time / our time (above 1: we are faster)\n");

  struct Effect {
    const char* name;
    std::function<void()> run;
    std::string magick_op;
  };
  const Effect effects[] = {
      {"blur 3x1.5",
       [&] { bitmap_convolve(CONVOLVE_BLUR, bm, nullptr, kSize, kSize, 3, 1.5, nullptr); },
       "-blur 3x1.5"},
      {"sharpen 2x1",
       [&] { bitmap_convolve(CONVOLVE_SHARPEN, bm, nullptr, kSize, kSize, 2, 1, nullptr); },
       "-sharpen 2x1"},
      {"oil paint radius 2", [&] { bitmap_oilpaint(bm, kSize, kSize, 2); }, "-paint 2"},
      {"oil paint radius 5", [&] { bitmap_oilpaint(bm, kSize, kSize, 5); }, "-paint 5"},
  };
  const Scratch* peer = magick ? &s : nullptr;
  for (const Effect& e : effects)
    report(e.name, against_magick(peer, ours_side(restore, e.run), e.magick_op), "ImageMagick");

  {
    std::vector<uint8_t> indices(size_t(kSize) * kSize);
    uint32_t palette[257];
    restore();
    const auto ours = qmbench::timed([&] {
      int32_t count = 256;
      argb_quantize(bm->pixels, bm->format, 4, kSize, kSize, bm->bytes_per_row / 4, indices.data(),
                    palette, &count, -1, 0, 0);
    });
    report("quantise to 256 colours",
           magick ? qmbench::interleaved_less(ours, jpeg_decode(s.jpg, true),
                                              jpeg_decode(s.jpg, false), kRounds)
                  : qmbench::Pairs{qmbench::alone(ours, kRounds), 0, 0},
           "libjpeg-turbo");
  }

  for (int smooth = 0; smooth < 2; ++smooth) {
    restore();
    const double values[4] = {0.1, -0.05, 0.02, 0.93};
    const auto ours = qmbench::timed([&] {
      qmBitmap* ob = nullptr;
      qmMask* om = nullptr;
      qmAlphaChannel* oa = nullptr;
      int32_t w = 0, h = 0;
      if (bitmap_distort(bm, nullptr, nullptr, kSize, kSize, DISTORT_BARREL, 4, values, smooth, &ob,
                         &om, &oa, &w, &h) == 0) {
        qmos_free_bitmap(ob);
        qmos_free_mask(om);
        qmos_free_alpha(oa);
      }
    });
    const std::string op =
        smooth ? "-distort Barrel '0.1 -0.05 0.02 0.93'"
               : "-filter point -interpolate nearest -distort Barrel '0.1 -0.05 0.02 0.93'";
    report(smooth ? "barrel, filtered" : "barrel, nearest", against_magick(peer, ours, op),
           "ImageMagick");
  }

  qmos_free_bitmap(bm);
  std::remove(s.ppm.c_str());
  std::remove(s.mpc.c_str());
  std::remove((s.dir + "/in.cache").c_str());
  std::remove(s.jpg.c_str());
  rmdir(dir);
  return 0;
}

// The effects on small fixtures against an independent double-precision reference written from
// the formulas (direct sums with clamped coordinates, no edge-extended copies, no tables), the
// short-cuts as one table, and the bitmap, mask and plane builders.
#include "gfx/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "gfx/blitpixels.h"

namespace {

using namespace qm;
using Rgb = std::array<int, 3>;

// An image as plain RGB triples, row by row.
struct Img {
  // Pixels are stored row-major at index y * w + x; each Rgb holds red, green and blue in 0 to
  // 255.
  int w = 0, h = 0;
  std::vector<Rgb> px;
  // The size_t cast keeps y * w from being computed in int.
  Rgb& at(int x, int y) { return px[size_t(y) * w + x]; }
  const Rgb& at(int x, int y) const { return px[size_t(y) * w + x]; }
  // Clamped access: the border repeats.
  const Rgb& ext(int x, int y) const {
    // Coordinates outside the image clamp to the nearest edge, e.g. ext(-2, 3) reads at(0, 3). The
    // reference windows get their border handling from this.
    return at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
  }
};

// A deterministic, varied fixture with smooth parts and edges.
Img fixture(int w, int h) {
  Img img{w, h, std::vector<Rgb>(size_t(w) * h)};
  // A fixed seed makes every run build the same image.
  uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A linear congruential step in 32-bit unsigned arithmetic, wrapping on overflow.
      s = s * 1103515245u + 12345u;
      // Bits 16 to 21 of the state give noise n in 0 to 63.
      int n = int((s >> 16) & 63);
      // Red climbs 20 per column and green 30 per row, both capped at 255. Blue jumps between a
      // high band and a low band along every third diagonal, so the image has smooth gradients as
      // well as sharp edges.
      img.at(x, y) = {std::min(255, 20 * x + n), std::min(255, 30 * y + n / 2),
                      (x + y) % 3 == 0 ? 230 - n : 40 + n};
    }
  return img;
}

// Packs each pixel with blue in the top byte, then green, then red, and the low byte 0: (10, 20,
// 30) becomes 0x1E140A00. The caller frees the bitmap.
qmBitmap* to_bitmap(const Img& img) {
  qmBitmap* bm = qmos_alloc_bitmap(img.w, img.h);
  // Rows may be longer than the width, so the stride in 32-bit words comes from bytes_per_row.
  const int ppr = bm->bytes_per_row / 4;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const Rgb& c = img.at(x, y);
      bm->pixels[y * ppr + x] = uint32_t(c[2]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[0]) << 8;
    }
  return bm;
}

// Unpacks the layout that to_bitmap writes, ignoring the low byte.
Img from_bitmap(const qmBitmap* bm) {
  Img img{bm->width, bm->height, std::vector<Rgb>(size_t(bm->width) * bm->height)};
  const int ppr = bm->bytes_per_row / 4;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      uint32_t v = bm->pixels[y * ppr + x];
      img.at(x, y) = {int((v >> 8) & 255), int((v >> 16) & 255), int(v >> 24)};
    }
  return img;
}

int clampc(double v) {
  // Clamps to 0 to 255, then truncates toward zero: 254.9 gives 254 and -3 gives 0.
  return v < 0 ? 0 : v > 255 ? 255 : int(v);
}
double lum(const Rgb& c) {
  // The Rec. 601 luma weights for red, green and blue; callers truncate the result with int().
  return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

// Runs an effect on a bitmap made from img and returns the result (asserting success).
Img apply(const Img& img, const std::function<int32_t(qmBitmap*)>& fx) {
  qmBitmap* bm = to_bitmap(img);
  // EXPECT rather than ASSERT, so a failing call still yields an image to compare; the bitmap is
  // freed before returning.
  EXPECT_EQ(fx(bm), 0);
  Img out = from_bitmap(bm);
  qmos_free_bitmap(bm);
  return out;
}

// Channel-wise agreement within tol; reports the first difference.
void expect_near(const Img& got, const Img& want, int tol, const char* what) {
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(got.at(x, y)[c] - want.at(x, y)[c]) > tol) {
          ADD_FAILURE() << what << " at " << x << "," << y << " channel " << c << ": got "
                        << got.at(x, y)[c] << ", want " << want.at(x, y)[c];
          // Stops at the first difference, so one case adds at most one failure.
          return;
        }
}

template <typename Fn>
Img per_pixel(const Img& img, Fn fn) {
  Img out = img;
  for (Rgb& c : out.px) c = fn(c);
  return out;
}

// --- reference formulas -----------------------------------------------------------------------

Rgb ref_contrast(Rgb c, int sign) {
  // Converts to HSV, changes only the value, and rebuilds RGB with the same hue and saturation.
  double r = c[0], g = c[1], b = c[2];
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // A black pixel gets saturation 0 rather than a division by zero.
  double v = mx / 255.0, s = mx == 0 ? 0 : (mx - mn) / mx, h = 0;
  if (mx != mn) {
    if (mx == r)
      h = (g - b) / (mx - mn);
    else if (mx == g)
      h = (b - r) / (mx - mn) + 2;
    else
      h = (r - g) / (mx - mn) + 4;
    h /= 6;
    // Hue is kept in turns, in [0, 1).
    if (h < 0) h += 1;
  }
  // Moves v half way toward an S-curve. For v = 0.25 the curve gives (sin(-0.25 pi) + 1) / 2 =
  // 0.146, so sign +1 lowers v to about 0.198 and sign -1 raises it to about 0.302.
  v = std::clamp(v + sign * 0.5 * ((std::sin((v - 0.5) * M_PI) + 1) * 0.5 - v), 0.0, 1.0);
  // Without saturation the result is grey at the new value.
  if (s == 0) return {clampc(v * 255), clampc(v * 255), clampc(v * 255)};
  double hf = 6 * (h - std::floor(h));
  int sector = int(hf);
  double f = hf - sector, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  // The six HSV sectors, each row giving red, green and blue for its part of the hue circle.
  double out[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  return {clampc(out[sector][0] * 255), clampc(out[sector][1] * 255), clampc(out[sector][2] * 255)};
}

// Converts to HSL, turns the hue by (hue - 1) / 2 of a turn, multiplies saturation and lightness,
// and converts back. Hue 1.5 turns a quarter turn; brightness 1.2 raises lightness 0.5 to 0.6.
Rgb ref_modulate(Rgb c, double bri, double sat, double hue) {
  double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b}), l = (mx + mn) / 2, d = mx - mn;
  double h = 0, s = 0;
  if (d != 0) {
    // HSL saturation uses a different denominator above and below half lightness.
    s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    // hue in turns: the sector of the largest channel plus the offset within it
    if (mx == r)
      h = (g - b) / d / 6;
    else if (mx == g)
      h = (b - r) / d / 6 + 1.0 / 3;
    else
      h = (r - g) / d / 6 + 2.0 / 3;
    if (h < 0) h += 1;
  }
  h += (hue - 1) * 0.5;
  // Brings the turned hue back into 0 to 1.
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  s *= sat;
  l *= bri;
  if (s == 0) return {clampc(l * 255), clampc(l * 255), clampc(l * 255)};
  double q = l <= 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
  // Maps a hue position to one channel's level: rising from p to q over the first sixth, staying
  // at q up to one half, falling back to p by two thirds, and p after that.
  auto ch = [&](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (6 * t < 1) return p + (q - p) * 6 * t;
    if (2 * t < 1) return q;
    if (3 * t < 2) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  // Red is read a third of a turn ahead of the hue and blue a third behind it.
  return {clampc(ch(h + 1.0 / 3) * 255), clampc(ch(h) * 255), clampc(ch(h - 1.0 / 3) * 255)};
}

// Level stretch built from a histogram of truncated luma. lo is the first level where more than
// black pixels have been counted from the bottom. hi is the first level where more than n - white
// have been counted from the top. Each channel is then mapped linearly from lo..hi to 0..255.
Img ref_stretch(const Img& img, double black, double white) {
  std::vector<long> hist(256);
  for (const Rgb& c : img.px) ++hist[size_t(lum(c))];
  long n = long(img.px.size()), run = 0;
  int lo = 256, hi = 1;
  for (int i = 0; i < 256; ++i)
    if ((run += hist[size_t(i)]) > long(black)) {
      lo = i;
      break;
    }
  run = 0;
  for (int i = 255; i >= 1; --i)
    if ((run += hist[size_t(i)]) > n - long(white)) {
      hi = i;
      break;
    }
  // Equal bounds would divide by zero, so the image is returned as it is.
  if (lo == hi) return img;
  return per_pixel(img, [&](Rgb c) {
    // Each channel is stretched on its own: with lo 20 and hi 220, a value of 120 gives 100 * 255
    // / 200 = 127.
    for (int& v : c) v = v < lo ? 0 : v > hi ? 255 : (v - lo) * 255 / (hi - lo);
    return c;
  });
}

// Direct convolution with an n x n row-major window, centred on the pixel by the n / 2 offset.
// Border pixels read clamped neighbours, and each sum is clamped and truncated.
Img ref_convolve(const Img& img, const std::vector<double>& k, int n) {
  Img out = img;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int v = 0; v < n; ++v)
          for (int u = 0; u < n; ++u)
            sum += k[size_t(v * n + u)] * img.ext(x + u - n / 2, y + v - n / 2)[c];
        out.at(x, y)[c] = clampc(sum);
      }
  return out;
}

// The blur as one two-dimensional window: the outer product of the sub-sampled Gaussian.
std::vector<double> ref_blur_window(int n, double sigma) {
  std::vector<double> k1(static_cast<size_t>(n), 0.0);
  for (int tap = 0; tap < n; ++tap)
    for (int sub = 0; sub < 3; ++sub) {
      // Each tap is sampled at three sub-steps of a third of a pixel, so d counts thirds and
      // exp(-d * d / (18 sigma^2)) is the Gaussian at d / 3 pixels. 3 * n / 2 is integer division:
      // 7 for n = 5, so d runs from -7 to 7.
      double d = 3 * tap + sub - 3 * n / 2;  // sub-step distance from the centre
      if (std::fabs(d) <= 3 * n / 2) k1[size_t(tap)] += std::exp(-d * d / (18 * sigma * sigma));
    }
  double s = 0;
  for (double v : k1) s += v;
  std::vector<double> k(static_cast<size_t>(n * n), 0.0);
  for (int v = 0; v < n; ++v)
    for (int u = 0; u < n; ++u) k[size_t(v * n + u)] = k1[size_t(u)] * k1[size_t(v)] / (s * s);
  return k;
}

// 'g' is the edge window: n * n - 1 at the centre and -1 elsewhere. 's' is the sharpen window: the
// negated Gaussian, with the centre replaced by twice the magnitude of its negative sum. 'e' is
// the emboss window, nonzero only on the anti-diagonal u == -v. Its centre gets 8 times the
// Gaussian and every other cell -8 times it, since off the centre one of u and v is negative.
std::vector<double> ref_square_window(char kind, int n, double sigma) {
  std::vector<double> k(static_cast<size_t>(n * n), 0.0);
  int h = n / 2;
  for (int v = -h; v <= h; ++v)
    for (int u = -h; u <= h; ++u) {
      double g = std::exp(-(u * u + v * v) / (2 * sigma * sigma)) / (2 * M_PI * sigma * sigma);
      double& e = k[size_t((v + h) * n + u + h)];
      if (kind == 'g') e = (u == 0 && v == 0) ? n * n - 1 : -1;
      if (kind == 's') e = -g;
      if (kind == 'e') e = u == -v ? ((u < 0 || v < 0) ? -8 : 8) * g : 0;
    }
  if (kind == 's') {
    double s = 0;
    for (double e : k) s += e;
    k[size_t(n * n / 2)] = -2 * s;
  }
  double s = 0;
  for (double e : k) s += e;
  // A window whose weights sum to about zero, as the 'g' window always does, is left unnormalised
  // instead of being divided by zero.
  if (std::fabs(s) >= 1e-10)
    for (double& e : k) e /= s;
  return k;
}

// Each output pixel takes the colour of a window pixel from the most common truncated-luma bucket.
// A count must exceed the best so far, so the pixel kept is the one whose arrival last raised the
// top count, with the window scanned row by row.
Img ref_oilpaint(const Img& img, int n) {
  Img out = img;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      int hist[256] = {}, best = 0;
      Rgb pick{};
      for (int v = 0; v < n; ++v)
        for (int u = 0; u < n; ++u) {
          const Rgb& c = img.ext(x + u - n / 2, y + v - n / 2);
          if (++hist[int(lum(c))] > best) best = hist[int(lum(c))], pick = c;
        }
      out.at(x, y) = pick;
    }
  return out;
}

Img ref_swirl(const Img& img, int degrees) {
  Img out = img;
  // The swirl centre is the middle of the image and R is half its longer side. The shorter axis is
  // stretched by sx or sy so the swirled area is round: for 16 x 11, sx = 1 and sy = 16 / 11.
  double W = img.w, H = img.h, cx = W / 2, cy = H / 2, R = std::max(cx, cy);
  double t = degrees * M_PI / 180, sx = W <= H ? H / W : 1, sy = W <= H ? 1 : W / H;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      double dx = sx * (x - cx), dy = sy * (y - cy), d2 = dx * dx + dy * dy;
      // Pixels on or beyond the circle keep their own colour.
      if (d2 >= R * R) continue;
      // f falls from 1 at the centre toward 0 at the rim, using the whole-number distance.
      double f = 1 - std::floor(std::sqrt(std::floor(d2))) / R;
      double turn =
          degrees < 0 ? t * f * f : std::min(std::trunc(f * t * f / 0.001), 6299.0) * 0.001;
      double s = std::sin(turn), c = std::cos(turn);
      // The rotated offset is unstretched, shifted back, truncated to a pixel and clamped into the
      // image.
      int ux = std::clamp(int((dx * c - dy * s) / sx + cx), 0, img.w - 1);
      int uy = std::clamp(int((dx * s + dy * c) / sy + cy), 0, img.h - 1);
      out.at(x, y) = img.at(ux, uy);
    }
  return out;
}

// --- tests --------------------------------------------------------------------------------------

TEST(Effects, ColourEffectsMatchTheReference) {
  const Img img = fixture(9, 7);
  struct Case {
    const char* name;
    std::function<int32_t(qmBitmap*)> fx;
    Img want;
  };
  const Case cases[] = {
      {"grey", [](qmBitmap* b) { return bitmap_to_gray(b, 9, 7, 0, nullptr); },
       per_pixel(img,
                 [](Rgb c) {
                   int v = int(lum(c));
                   return Rgb{v, v, v};
                 })},
      {"black and white", [](qmBitmap* b) { return bitmap_to_gray(b, 9, 7, 1, nullptr); },
       per_pixel(img,
                 [](Rgb c) {
                   int v = int(lum(c)) > 128 ? 255 : 0;
                   return Rgb{v, v, v};
                 })},
      {"monochrome mode 0", [](qmBitmap* b) { return bitmap_monochrome(b, 9, 7, 0); },
       per_pixel(img,
                 [](Rgb c) {
                   int v = int(lum(c)) > 128 ? 255 : 0;
                   return Rgb{v, v, v};
                 })},
      {"solarize 100", [](qmBitmap* b) { return bitmap_solarize(b, 9, 7, 100); },
       per_pixel(img,
                 [](Rgb c) {
                   for (int& v : c) v = v > 100 ? 255 - v : v;
                   return c;
                 })},
      {"tint", [](qmBitmap* b) { return bitmap_tint(b, 2, 1, 5, 4, 0x3080F0, 100); },
       [&] {
         Img o = img;
         const Rgb t{0x30, 0x80, 0xF0};
         // Only the rectangle x 2 to 6, y 1 to 4 changes. floor rounds negative moves down: a
         // channel of 200 tinted toward 48 at level 100 moves by floor(-152 * 100 / 256) = -60, to
         // 140.
         for (int y = 1; y < 5; ++y)
           for (int x = 2; x < 7; ++x)
             for (int c = 0; c < 3; ++c)
               o.at(x, y)[c] += int(std::floor((t[c] - o.at(x, y)[c]) * 100 / 256.0));
         return o;
       }()},
      {"gamma", [](qmBitmap* b) { return bitmap_gamma(b, 9, 7, 2.2, 1.0, 0.0); },
       per_pixel(img,
                 [](Rgb c) {
                   // Red gets the 1/2.2 power with rounding, green is kept for factor 1.0, and
                   // blue becomes 0 for factor 0.0.
                   return Rgb{int(std::pow(c[0] / 255.0, 1 / 2.2) * 255 + 0.5), c[1], 0};
                 })},
      {"contrast up x2", [](qmBitmap* b) { return bitmap_contrast(b, 9, 7, 1, 2, nullptr); },
       per_pixel(img, [](Rgb c) { return ref_contrast(ref_contrast(c, 1), 1); })},
      {"contrast down", [](qmBitmap* b) { return bitmap_contrast(b, 9, 7, 0, 1, nullptr); },
       per_pixel(img, [](Rgb c) { return ref_contrast(c, -1); })},
      {"modulate", [](qmBitmap* b) { return bitmap_modulate(b, 9, 7, 1.2, 0.5, 1.5); },
       per_pixel(img, [](Rgb c) { return ref_modulate(c, 1.2, 0.5, 1.5); })},
      {"sepia 180", [](qmBitmap* b) { return bitmap_sepiatone(b, 9, 7, 180); },
       [&] {
         const double T = 180;
         Img s = per_pixel(img, [&](Rgb c) {
           double i = lum(c);
           // Each channel is a luma ramp with its own threshold: T for red, 7T/6 for green and T/6
           // for blue.
           Rgb o{i > T ? 255 : clampc(i + 255 - T),
                 i > 7 * T / 6 ? 255 : clampc(i + 255 - 7 * T / 6),
                 i < T / 6 ? 0 : clampc(i - T / 6)};
           // Green and blue are raised to at least clampc(180 / 7) = 25.
           for (int k = 1; k < 3; ++k)
             if (o[k] < T / 7) o[k] = clampc(T / 7);
           return o;
         });
         // The stretch counts the 63 pixels of the 9 x 7 fixture: black = trunc(1.26) = 1 and
         // white = trunc(62.37) = 62. One contrast-up step follows.
         return per_pixel(ref_stretch(s, std::trunc(0.02 * 63), std::trunc(0.99 * 63)),
                          [](Rgb c) { return ref_contrast(c, 1); });
       }()},
  };
  // Modulate goes through hue, saturation and lightness in a different order of operations
  // here; a truncated channel may land one lower or higher.
  for (const Case& c : cases)
    expect_near(apply(img, c.fx), c.want, std::string(c.name) == "modulate" ? 1 : 0, c.name);
}

TEST(Effects, NeighbourhoodEffectsMatchTheReference) {
  // Truncation of sums that land within rounding of a whole number may differ by one.
  const Img img = fixture(12, 10);
  struct Case {
    const char* name;
    std::function<int32_t(qmBitmap*)> fx;
    Img want;
  };
  // Builds a bitmap_convolve call for one window letter, radius and sigma over the whole 12 x 10
  // image, with no alpha plane and no lock.
  auto conv = [](int32_t letter, double r, double s) {
    return [=](qmBitmap* b) { return bitmap_convolve(letter, b, nullptr, 12, 10, r, s, nullptr); };
  };
  // The window sizes follow the case names: radius r gives 2r + 1 taps rounded up to odd (1.5
  // gives 5, 2.5 gives 7), radius 0 gives 3 taps except in the blur case, and sharpen sigma 0 is
  // compared as sigma 1.
  const Case cases[] = {
      {"blur r2 s1", conv(CONVOLVE_BLUR, 2, 1), ref_convolve(img, ref_blur_window(5, 1), 5)},
      {"blur r0 (sigma 1, window 7)", conv(CONVOLVE_BLUR, 0, 3),
       ref_convolve(img, ref_blur_window(7, 1), 7)},
      {"edge r1", conv(CONVOLVE_EDGE, 1, 0), ref_convolve(img, ref_square_window('g', 3, 1), 3)},
      {"edge r0 (window 3)", conv(CONVOLVE_EDGE, 0, 0),
       ref_convolve(img, ref_square_window('g', 3, 1), 3)},
      {"sharpen r1.5 s0.8", conv(CONVOLVE_SHARPEN, 1.5, 0.8),
       ref_convolve(img, ref_square_window('s', 5, 0.8), 5)},
      {"sharpen sigma 0 counts as 1", conv(CONVOLVE_SHARPEN, 1, 0),
       ref_convolve(img, ref_square_window('s', 3, 1), 3)},
      {"emboss r2 s1", conv(CONVOLVE_EMBOSS, 2, 1),
       ref_convolve(img, ref_square_window('e', 5, 1), 5)},
      {"oil paint r1", [](qmBitmap* b) { return bitmap_oilpaint(b, 12, 10, 1); },
       ref_oilpaint(img, 3)},
      {"oil paint r0 (window 3)", [](qmBitmap* b) { return bitmap_oilpaint(b, 12, 10, 0); },
       ref_oilpaint(img, 3)},
      {"oil paint r2.5", [](qmBitmap* b) { return bitmap_oilpaint(b, 12, 10, 2.5); },
       ref_oilpaint(img, 7)},
  };
  for (const Case& c : cases) {
    // Oil paint copies existing pixels, so it must match exactly; convolution sums may land one
    // level apart after truncation.
    const bool exact = std::string(c.name).rfind("oil", 0) == 0;
    expect_near(apply(img, c.fx), c.want, exact ? 0 : 1, c.name);
  }
}

TEST(Effects, SwirlMatchesTheReference) {
  // A wide image, a tall one with a negative angle and a square one, so both stretched axes and
  // both angle paths are compared.
  for (auto [w, h, deg] :
       {std::tuple{16, 11, 150}, std::tuple{9, 14, -200}, std::tuple{12, 12, 359}}) {
    const Img img = fixture(w, h);
    expect_near(
        apply(img, [&](qmBitmap* b) { return bitmap_swirl(b, nullptr, nullptr, w, h, deg); }),
        ref_swirl(img, deg), 0, "swirl");
  }
}

TEST(Effects, ShortCutsAndIdentities) {
  const Img img = fixture(8, 6);
  struct Case {
    const char* name;
    std::function<int32_t(qmBitmap*)> fx;
  };
  // Each call here must leave the image exactly as it was. They cover limits of an argument's
  // range, rectangles that are empty or lie beside the bitmap, windows larger than the image, and
  // flips that cancel.
  const Case unchanged[] = {
      {"solarize 255", [](qmBitmap* b) { return bitmap_solarize(b, 8, 6, 255); }},
      {"solarize 999 (as 255)", [](qmBitmap* b) { return bitmap_solarize(b, 8, 6, 999); }},
      {"pixelate 1", [](qmBitmap* b) { return bitmap_pixelate(b, nullptr, nullptr, 8, 6, 1); }},
      {"tint level 0", [](qmBitmap* b) { return bitmap_tint(b, 0, 0, 8, 6, 0xFF0000, 0); }},
      {"tint of a rectangle left of the bitmap",
       [](qmBitmap* b) { return bitmap_tint(b, -20, 0, 20, 6, 0xFF0000, 200); }},
      {"swirl 0", [](qmBitmap* b) { return bitmap_swirl(b, nullptr, nullptr, 8, 6, 0); }},
      {"contrast count 0", [](qmBitmap* b) { return bitmap_contrast(b, 8, 6, 1, 0, nullptr); }},
      {"edge window wider than the image",
       [](qmBitmap* b) { return bitmap_convolve(CONVOLVE_EDGE, b, nullptr, 8, 6, 4, 0, nullptr); }},
      {"sharpen window higher than the image",
       [](qmBitmap* b) {
         // Radius 3 gives 7 taps, taller than the 6 rows, just as radius 4 in the edge case gives
         // 9 taps, wider than the 8 columns.
         return bitmap_convolve(CONVOLVE_SHARPEN, b, nullptr, 8, 6, 3, 1, nullptr);
       }},
      {"emboss with a huge radius",
       [](qmBitmap* b) {
         // A radius of 1e300 succeeds here and leaves the image as it is, while blur and oil paint
         // refuse such radii with ERR_MEM.
         return bitmap_convolve(CONVOLVE_EMBOSS, b, nullptr, 8, 6, 1e300, 1, nullptr);
       }},
      {"water ripple wave length 0",
       [](qmBitmap* b) {
         return bitmap_waterripple(b, nullptr, nullptr, 8, 6, 0, 5, 0, 0.5, 0.5);
       }},
      {"water ripple radius 0",
       [](qmBitmap* b) { return bitmap_waterripple(b, nullptr, nullptr, 8, 6, 16, 5, 0, 0, 0); }},
      {"water ripple amplitude 0",
       [](qmBitmap* b) {
         return bitmap_waterripple(b, nullptr, nullptr, 8, 6, 16, 0, 3, 0.3, 0.7);
       }},
      {"flip twice",
       [](qmBitmap* b) {
         bitmap_flip(b, nullptr, nullptr, 8, 6, 1);
         return bitmap_flip(b, nullptr, nullptr, 8, 6, 1);
       }},
      {"modulate 1, 1, 1", [](qmBitmap* b) { return bitmap_modulate(b, 8, 6, 1, 1, 1); }},
      {"gamma 1, 1, 1", [](qmBitmap* b) { return bitmap_gamma(b, 8, 6, 1, 1, 1); }},
      {"a zero-sized rectangle", [](qmBitmap* b) { return bitmap_invert(b, 0, 6, nullptr); }},
  };
  for (const Case& c : unchanged) expect_near(apply(img, c.fx), img, 0, c.name);

  // Equal results.
  auto same = [&](const char* what, const std::function<int32_t(qmBitmap*)>& a,
                  const std::function<int32_t(qmBitmap*)>& b) {
    // Each side runs on its own fresh bitmap of the same fixture.
    expect_near(apply(img, a), apply(img, b), 0, what);
  };
  same(
      "swirl 720 acts as 359",
      [](qmBitmap* b) { return bitmap_swirl(b, nullptr, nullptr, 8, 6, 720); },
      [](qmBitmap* b) { return bitmap_swirl(b, nullptr, nullptr, 8, 6, 359); });
  same(
      "solarize 0 inverts every channel above 0",
      [](qmBitmap* b) { return bitmap_solarize(b, 8, 6, 0); },
      [](qmBitmap* b) { return bitmap_invert(b, 8, 6, nullptr); });

  // Monochrome with a nonzero mode leaves two colours.
  Img mono = apply(img, [](qmBitmap* b) { return bitmap_monochrome(b, 8, 6, 1); });
  std::vector<Rgb> colours(mono.px);
  // Sorting brings equal colours together, so std::unique can count the distinct ones.
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(std::unique(colours.begin(), colours.end()) - colours.begin(), 2);

  // Gamma and modulate with all factors 1.0 return before locking: even a missing bitmap is fine.
  EXPECT_EQ(bitmap_gamma(nullptr, 8, 6, 1, 1, 1), 0);
  EXPECT_EQ(bitmap_modulate(nullptr, 8, 6, 1, 1, 1), 0);
}

TEST(Effects, EveryThirtyTwoBitFormatAndTheCallersLock) {
  // One pixel (200, 100, 50) tinted halfway to black gives (100, 50, 25) in each layout; the
  // spare byte of the written word is 0.
  for (int32_t format = 10; format <= 13; ++format) {
    qmBitmap* bm = qmos_alloc_bitmap(1, 1);
    bm->format = format;
    // The spare byte is the top byte in formats 10 and 13 and the low byte in 11 and 12. It is
    // filled with 0xAB, so a result that kept it would fail.
    bm->pixels[0] = color_to_pixel_format(0xC86432, format) |
                    (format == 10 || format == 13 ? 0xAB000000u : 0xABu);
    ASSERT_EQ(bitmap_tint(bm, 0, 0, 1, 1, 0x000000, 128), 0);
    EXPECT_EQ(bm->pixels[0], color_to_pixel_format(0x643219, format)) << format;
    qmos_free_bitmap(bm);
  }
  // Rows long enough for whole vector steps and a tail, in every layout: each channel as the
  // rule gives it, the spare byte 0, and the words left of the rectangle untouched.
  for (int32_t format = 10; format <= 13; ++format) {
    // 41 columns; the rectangle starts at column 3 and spans 38 columns, up to column 40.
    qmBitmap* wide = qmos_alloc_bitmap(41, 2);
    wide->format = format;
    const int32_t ppr = wide->bytes_per_row / 4;
    std::vector<uint32_t> colours;
    for (int32_t i = 0; i < 2 * ppr; ++i) {
      // Multiplying by 2654435761 and keeping the low 24 bits spreads the colours, so the channels
      // differ from pixel to pixel.
      const uint32_t c = uint32_t(i * 2654435761u) & 0xFFFFFF;
      colours.push_back(c);
      wide->pixels[i] =
          color_to_pixel_format(c, format) | (format == 10 || format == 13 ? 0xAB000000u : 0xABu);
    }
    const std::vector<uint32_t> before(wide->pixels, wide->pixels + 2 * ppr);
    ASSERT_EQ(bitmap_tint(wide, 3, 0, 38, 2, 0x3080F0, 77), 0);
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 41; ++x) {
        const int32_t i = y * ppr + x;
        if (x < 3) {
          EXPECT_EQ(wide->pixels[i], before[size_t(i)]) << format << " at " << x;
          continue;
        }
        const uint32_t c = colours[size_t(i)], t = 0x3080F0;
        uint32_t want = 0;
        // Shifts 16, 8 and 0 pick red, green and blue out of a 0xRRGGBB colour.
        for (int32_t shift : {16, 8, 0}) {
          const int v = int(c >> shift & 255), to = int(t >> shift & 255);
          // The right shift rounds a negative product down: red 200 toward 48 at level 77 gives
          // (-152 * 77) >> 8 = -11704 >> 8 = -46, so 154.
          want |= uint32_t(v + (((to - v) * 77) >> 8)) << shift;
        }
        EXPECT_EQ(wide->pixels[i], color_to_pixel_format(want, format))
            << format << " at " << x << "," << y;
      }
    qmos_free_bitmap(wide);
  }
  // A lock handed in is used as it is: here one that limits the effect to the first row.
  const Img img = fixture(6, 4);
  qmBitmap* bm = to_bitmap(img);
  qmBitmapLock lock{};
  // The lock is filled by qmos_lock_bitmap and then cut to height 1. invert is asked for 6 x 4 but
  // works through this lock, so only row 0 changes.
  qmos_lock_bitmap(bm, &lock);
  lock.height = 1;
  ASSERT_EQ(bitmap_invert(bm, 6, 4, &lock), 0);
  Img out = from_bitmap(bm);
  EXPECT_EQ(out.at(2, 0),
            (Rgb{255 - img.at(2, 0)[0], 255 - img.at(2, 0)[1], 255 - img.at(2, 0)[2]}));
  EXPECT_EQ(out.at(2, 1), img.at(2, 1));
  qmos_free_bitmap(bm);
}

TEST(Effects, FailuresLeaveTheBitmapAlone) {
  // A null bitmap fails at the lock; gamma factor 2 keeps it off the all-ones short cut.
  EXPECT_EQ(bitmap_invert(nullptr, 4, 4, nullptr), ERR_LOCKBMAP);
  EXPECT_EQ(bitmap_convolve(CONVOLVE_BLUR, nullptr, nullptr, 4, 4, 1, 1, nullptr), ERR_LOCKBMAP);
  EXPECT_EQ(bitmap_gamma(nullptr, 4, 4, 2, 1, 1), ERR_LOCKBMAP);
  const Img img = fixture(8, 6);
  // Each radius is too large for a window: blur and oil paint give ERR_MEM, and the shadow builder
  // gives null. The bitmap is then compared against the fixture.
  for (double r : {1e6, 1e300, std::numeric_limits<double>::infinity()}) {
    qmBitmap* bm = to_bitmap(img);
    EXPECT_EQ(bitmap_convolve(CONVOLVE_BLUR, bm, nullptr, 8, 6, r, 1, nullptr), ERR_MEM);
    EXPECT_EQ(bitmap_oilpaint(bm, 8, 6, r), ERR_MEM);
    EXPECT_EQ(shadow_alpha_new(nullptr, nullptr, 0, 0, 8, 6, r, 1, 255, 0, 0), nullptr);
    expect_near(from_bitmap(bm), img, 0, "after a refused radius");
    qmos_free_bitmap(bm);
  }
  // Sizes beyond the bitmap are limited to it.
  expect_near(apply(img, [](qmBitmap* b) { return bitmap_invert(b, 1000, 1000, nullptr); }),
              per_pixel(img,
                        [](Rgb c) {
                          return Rgb{255 - c[0], 255 - c[1], 255 - c[2]};
                        }),
              0, "invert of an oversized rectangle");
}

TEST(Effects, DisplacementsCarryMaskAndAlpha) {
  // Every pixel names its own position (red = 10 x, green = 10 y), so the source of each moved
  // pixel can be read back; its mask bit and alpha byte (= red) must have come with it.
  Img img{16, 12, std::vector<Rgb>(16 * 12)};
  // Red 10x reaches 150 and green 10y reaches 110, both within a byte, so every position decodes
  // exactly.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) img.at(x, y) = {10 * x, 10 * y, 77};
  for (int which = 0; which < 2; ++which) {
    qmBitmap* bm = to_bitmap(img);
    qmMask* m = qmos_alloc_mask(16, 12, 1);
    qmAlphaChannel* a = qmos_alloc_alpha(16, 12, 1);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        // Mask bits form a checkerboard where x + y is even, and each alpha byte equals the
        // pixel's red.
        if ((x + y) % 2 == 0) mask_bit_set(m->data + y * m->bytes_per_row, x);
        a->data[y * a->bytes_per_row + x] = uint8_t(10 * x);
      }
    ASSERT_EQ(which == 0 ? bitmap_waterripple(bm, m, a, 16, 12, 6, 3, 1, 0.4, 0.6)
                         : bitmap_swirl(bm, m, a, 16, 12, 200),
              0);
    Img out = from_bitmap(bm);
    int moved = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        // The colour decodes to the source position. The alpha byte and mask bit found here must
        // be the ones stored for that source pixel.
        const int sx = out.at(x, y)[0] / 10, sy = out.at(x, y)[1] / 10;
        EXPECT_EQ(a->data[y * a->bytes_per_row + x], 10 * sx);
        EXPECT_EQ(mask_bit(m->data + y * m->bytes_per_row, x), (sx + sy) % 2 == 0);
        moved += sx != x || sy != y;
      }
    // More than ten moved pixels shows the effect really displaced pixels, so the checks above are
    // not passing trivially.
    EXPECT_GT(moved, 10) << which;
    qmos_free_mask(m);
    qmos_free_alpha(a);
    qmos_free_bitmap(bm);
  }
}

TEST(Effects, MixLevels) {
  const Img src = fixture(6, 4), dst = per_pixel(fixture(6, 4), [](Rgb c) {
                                   return Rgb{c[2], c[0], c[1]};
                                 });
  // Mixes the 5 x 3 source rectangle at (0, 0) into the destination at (1, 1) on 6 x 4 bitmaps;
  // each call starts from fresh bitmaps.
  auto mix = [&](int level, const qmMask* mask, const qmAlphaChannel* alpha) {
    qmBitmap* s = to_bitmap(src);
    qmBitmap* d = to_bitmap(dst);
    EXPECT_EQ(bitmap_mix(d, s, mask, 1, 1, 0, 0, 5, 3, level, alpha, 6, 4), 0);
    Img out = from_bitmap(d);
    qmos_free_bitmap(s);
    qmos_free_bitmap(d);
    return out;
  };
  auto want = [&](int level, auto use) {
    Img o = dst;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        if (!use(x, y)) continue;
        for (int c = 0; c < 3; ++c) {
          int s = src.at(x, y)[c], d = dst.at(x + 1, y + 1)[c];
          // Plain mixing moves from the source toward the destination by (255 - level) / 256.
          // Source 100 and destination 200 at level 90 give 100 + floor(100 * 165 / 256) = 164.
          o.at(x + 1, y + 1)[c] = s + int(std::floor((d - s) * (255 - level) / 256.0));
        }
      }
    return o;
  };
  auto all = [](int, int) { return true; };
  expect_near(mix(255, nullptr, nullptr), want(255, all), 0, "level 255 copies the source");
  expect_near(mix(0, nullptr, nullptr), want(0, all), 0, "level 0 keeps 1/256 of the source");
  expect_near(mix(90, nullptr, nullptr), want(90, all), 0, "level 90");

  qmMask* m = qmos_alloc_mask(6, 4, 1);
  for (int y = 0; y < 4; ++y) mask_bit_set(m->data + y * m->bytes_per_row, 2);
  // The mask is read at source coordinates: only source column 2, which lands on destination
  // column 3, is mixed.
  expect_near(mix(200, m, nullptr), want(200, [](int x, int) { return x == 2; }), 0, "masked");
  qmos_free_mask(m);

  // Through an alpha plane of 255 scaled by level 128: weight 128 everywhere.
  qmAlphaChannel* a = qmos_alloc_alpha(6, 4, 0);
  std::fill(a->data, a->data + a->bytes_per_row * 4, uint8_t(255));
  Img through = mix(128, nullptr, a);
  Img expect = dst;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      for (int c = 0; c < 3; ++c) {
        int s = src.at(x, y)[c], d = dst.at(x + 1, y + 1)[c];
        // Through the alpha plane the direction reverses: the destination moves toward the source
        // by 128 / 256, from alpha 255 at level 128.
        expect.at(x + 1, y + 1)[c] = d + int(std::floor((s - d) * 128 / 256.0));
      }
  expect_near(through, expect, 0, "through the alpha plane");
  qmos_free_alpha(a);
}

TEST(Effects, BuildersOfBitmapsMasksAndShadows) {
  const Img img = fixture(10, 8);
  qmBitmap* bm = to_bitmap(img);

  // A mask clear exactly where the colour matches, whatever the pixel's spare byte holds.
  const Rgb key = img.at(3, 2);
  // Sets the low spare byte of the key pixel, so the match has to ignore it.
  bm->pixels[2 * (bm->bytes_per_row / 4) + 3] |= 0x7F;
  // The key is passed as 0xRRGGBB, with red in the high byte.
  qmMask* m = bitmap_mask_from_color(bm, 10, 8, uint32_t(key[0] << 16 | key[1] << 8 | key[2]));
  ASSERT_NE(m, nullptr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(mask_bit(m->data + y * m->bytes_per_row, x), img.at(x, y) != key);

  // A new bitmap with both planes from a source rectangle.
  qmAlphaChannel* a = qmos_alloc_alpha(10, 8, 1);
  a->data[3 * a->bytes_per_row + 4] = 77;
  qmBitmap* nb = nullptr;
  qmMask* nm = nullptr;
  qmAlphaChannel* na = nullptr;
  // Copies the 5 x 4 rectangle at (2, 1) from all three planes; the alpha byte set at (4, 3) must
  // appear at (2, 2) of the new plane.
  ASSERT_EQ(bitmap_new_with_parts(bm, m, a, 2, 1, 5, 4, 0, &nb, &nm, &na), 0);
  Img part = from_bitmap(nb);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(part.at(x, y), img.at(x + 2, y + 1));
      EXPECT_EQ(mask_bit(nm->data + y * nm->bytes_per_row, x),
                mask_bit(m->data + (y + 1) * m->bytes_per_row, x + 2));
    }
  EXPECT_EQ(na->data[2 * na->bytes_per_row + 2], 77);
  qmos_free_bitmap(nb);
  qmos_free_mask(nm);
  qmos_free_alpha(na);

  // A shadow plane: the shape padded by the radius and blurred; solid makes it hard again.
  qmos_free_mask(m);
  m = qmos_alloc_mask(6, 6, 1);
  // The shape is a visible rectangle inside a blank 6 x 6 mask.
  qmos_mask_rect_op(m, 1, 1, 4, 4, MASKVISIBLE);
  // Radius 2 pads each side by 2, so 6 + 4 = 10 both ways. Only the solid argument differs between
  // soft and hard, and box passes no mask, so its shape is the whole rectangle.
  qmAlphaChannel* soft = shadow_alpha_new(nullptr, m, 0, 0, 6, 6, 2, 1, 200, 0, 0);
  qmAlphaChannel* hard = shadow_alpha_new(nullptr, m, 0, 0, 6, 6, 2, 1, 200, 1, 0);
  qmAlphaChannel* box = shadow_alpha_new(nullptr, nullptr, 0, 0, 6, 6, 2, 1, 200, 0, 0);
  ASSERT_TRUE(soft && hard && box);
  EXPECT_EQ(soft->width, 10);
  EXPECT_EQ(soft->height, 10);
  auto at = [](const qmAlphaChannel* p, int x, int y) {
    return int(p->data[y * p->bytes_per_row + x]);
  };
  EXPECT_GT(at(soft, 5, 5), 150);  // middle of the shape
  EXPECT_GT(at(soft, 2, 5), 0);    // blurred beyond the shape's edge
  EXPECT_LT(at(soft, 2, 5), at(soft, 4, 5));
  EXPECT_EQ(at(hard, 2, 5), 255);
  EXPECT_EQ(at(soft, 0, 0), 0);
  EXPECT_GT(at(box, 2, 2), at(soft, 2, 2));  // the whole rectangle is bigger than the mask
  qmos_free_alpha(soft);
  qmos_free_alpha(hard);
  qmos_free_alpha(box);
  qmos_free_mask(m);
  qmos_free_alpha(a);
  qmos_free_bitmap(bm);
}

TEST(Effects, BlurTakesTheAlphaPlaneAlong) {
  const Img img = fixture(8, 8);
  qmBitmap* bm = to_bitmap(img);
  qmAlphaChannel* a = qmos_alloc_alpha(8, 8, 1);
  a->data[4 * a->bytes_per_row + 4] = 255;
  ASSERT_EQ(bitmap_convolve(CONVOLVE_BLUR, bm, a, 8, 8, 1, 1, nullptr), 0);
  // The single opaque byte spreads into its neighbours by the blur window (3 taps).
  EXPECT_GT(a->data[4 * a->bytes_per_row + 5], 0);
  EXPECT_GT(a->data[3 * a->bytes_per_row + 3], 0);
  // Two columns away is outside the three-tap window, so it stays 0; the centre gives part of its
  // weight to its neighbours.
  EXPECT_EQ(a->data[4 * a->bytes_per_row + 6], 0);
  EXPECT_LT(a->data[4 * a->bytes_per_row + 4], 255);
  qmos_free_alpha(a);
  qmos_free_bitmap(bm);
}

TEST(BlitPixels, AlphaBitmapAndPlaneHelpers) {
  // Format 11 matches to_bitmap's layout: blue, green, red, with the spare byte low and 0.
  EXPECT_EQ(color_to_pixel_format(0xFF8040, 11), 0x4080FF00u);
  EXPECT_EQ(color_to_pixel_format(0xFF8040, 14), 0u);
  // Format 4 packs 5-6-5: red 0xFF >> 3 = 31 at bit 11 gives 0xF800, green 0x80 >> 2 = 32 at bit 5
  // gives 0x400, and blue 0x40 >> 3 = 8, together 0xFC08. Format 14 gives 0.
  EXPECT_EQ(color_to_pixel_format(0xFF8040, 4), 0xFC08u);

  const Img src = fixture(4, 2), dst = per_pixel(fixture(4, 2), [](Rgb c) {
                                   return Rgb{c[1], c[2], c[0]};
                                 });
  qmBitmap* s = to_bitmap(src);
  qmBitmap* d = to_bitmap(dst);
  qmAlphaChannel* a = qmos_alloc_alpha(4, 2, 1);
  const uint8_t alphas[4] = {0, 128, 255, 1};
  for (int x = 0; x < 4; ++x) a->data[x] = alphas[x];
  // Draws row 0 only, with per-pixel alpha 0, 128, 255 and 1. 0 keeps the destination, 255 gives
  // the source, and 128 moves halfway with a floored step.
  BLTALPHABITMAP(s, 0, 0, d, 0, 0, 4, 1, a);
  Img out = from_bitmap(d);
  EXPECT_EQ(out.at(0, 0), dst.at(0, 0));
  EXPECT_EQ(out.at(2, 0), src.at(2, 0));
  for (int c = 0; c < 3; ++c) {
    int t = dst.at(1, 0)[c], v = src.at(1, 0)[c];
    EXPECT_EQ(out.at(1, 0)[c], t + int(std::floor((v - t) * 128 / 256.0)));
  }
  EXPECT_EQ(out.at(0, 1), dst.at(0, 1));            // row 1 not drawn
  BLTALPHABITMAP(s, 0, 0, nullptr, 0, 0, 4, 1, a);  // only a console line

  // Mask expanded to a value; alpha scaled; filled.
  qmMask* m = qmos_alloc_mask(4, 2, 1);
  mask_bit_set(m->data, 1);
  qmAlphaChannel* b = qmos_alloc_alpha(4, 2, 0);
  std::fill(b->data, b->data + b->bytes_per_row * 2, uint8_t(9));
  // Mask row 0 is expanded into alpha row 1 over columns 0 to 2: a set bit gives 200, a clear bit
  // 0, and column 3 keeps its 9.
  mask_expand_to_alpha(m, 0, 0, b, 0, 1, 3, 1, 200);
  EXPECT_EQ(b->data[b->bytes_per_row + 0], 0);
  EXPECT_EQ(b->data[b->bytes_per_row + 1], 200);
  EXPECT_EQ(b->data[b->bytes_per_row + 3], 9);  // outside the rectangle
  // By the expectations, a's bytes scaled by 128 land in b: 255 becomes 128 and 128 becomes 64.
  alpha_scale_intensity(a, b, 1, 128);
  EXPECT_EQ(b->data[2], 128);
  EXPECT_EQ(b->data[1], 64);
  // Fills columns 1 and 2 of rows 0 and 1 with 5.
  alpha_fill_rect(b, 1, 0, 2, 2, 5);
  EXPECT_EQ(b->data[b->bytes_per_row + 2], 5);
  alpha_copy_rect(a, 0, 0, b, 0, 0, 4, 1, 6, 33);  // mode 6: intensity where the source is set
  EXPECT_EQ(b->data[0], 0);                        // source byte 0: left as the scaling made it
  EXPECT_EQ(b->data[3], 33);
  qmos_free_mask(m);
  qmos_free_alpha(a);
  qmos_free_alpha(b);
  qmos_free_bitmap(s);
  qmos_free_bitmap(d);
}

}  // namespace

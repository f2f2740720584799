// Colour effects (tint, grey, invert, solarize, gamma, contrast, modulate, sepia, monochrome,
// level stretch), blending one bitmap into another, and the routines that build bitmaps and
// masks from others.
#include "gfx/effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "engine/clones.h"
#include "engine/numconv.h"
#include "gfx/blitpixels.h"
#include "gfx/effects_internal.h"
#include "gfx/gfxmath.h"
#include "gfx/pixelloops.h"
#include "gfx/quantize.h"

namespace qm {
namespace fx {

// Mode 0 sets all three channels to intensity_level. Any other mode thresholds that level, so an
// intensity of exactly 128 becomes black and 129 becomes white.
void to_gray(const Pixels& px, int32_t mode) {
  if (mode == 0) {
    map_pixels(px, [](int& r, int& g, int& b) { r = g = b = intensity_level(r, g, b); });
  } else {
    map_pixels(
        px, [](int& r, int& g, int& b) { r = g = b = intensity_level(r, g, b) > 128 ? 255 : 0; });
  }
}

void invert(const Pixels& px) {
  pixels_invert(px.p, px.w, px.h, px.ppr);
}

namespace {

// One contrast step on one pixel, in hue, saturation, value space: the value moves along a sine
// curve away from (sign +1) or towards (sign -1) the middle.
void contrast_pixel(int& red, int& green, int& blue, int sign) {
  // The pixel goes to hue, saturation and value, each in 0..1. v is the largest channel over 255,
  // and s is the spread between largest and smallest over the largest channel.
  const int mx = std::max({red, green, blue}), mn = std::min({red, green, blue});
  const double v = mx * 0.00392156862745098;
  const double s = mx == 0 ? 0.0 : double(mx - mn) / mx;
  double h = 0.0;
  // Hue is found in sixths from whichever channel is largest, then divided by 6 and wrapped into
  // 0..1. A grey pixel keeps hue 0.
  if (mx != mn) {
    const double d = mx - mn;
    if (mx == red)
      h = (green - blue) / d;
    else if (mx == green)
      h = (blue - red) / d + 2.0;
    else
      h = (red - green) / d + 4.0;
    h /= 6.0;
    if (h < 0.0) h += 1.0;
  }
  // The curve (sin((v - 0.5) pi) + 1) / 2 lies above v in the upper half and below it in the lower
  // half, and meets it at 0, 0.5 and 1. With sign +1 the value moves half-way to the curve, which
  // pushes it away from the middle; sign -1 moves it the same amount the other way. For v = 0.75
  // the curve gives 0.8536, so nv is 0.8018 when raising and 0.6982 when lowering.
  double nv = v + sign * 0.5 * ((std::sin((v - 0.5) * 3.141592653589793) + 1.0) * 0.5 - v);
  nv = std::clamp(nv, 0.0, 1.0);
  // A grey pixel has no hue to rebuild, so all three channels take the new value.
  if (s == 0.0) {
    red = green = blue = clamp_channel(nv * 255.0);
    return;
  }
  // h - floor(h) maps a hue of exactly 1.0 back to 0. The sector picks which of nv, p, q and t
  // each channel takes, as in the usual six-sector rebuild from hue, saturation and value.
  const double hh = 6.0 * (h - std::floor(h));
  const int sector = to_i32(hh);
  const double f = hh - sector;
  const double p = nv * (1.0 - s), q = nv * (1.0 - s * f), t = nv * (1.0 - s * (1.0 - f));
  double r, g, b;
  switch (sector) {
    case 0:
      r = nv, g = t, b = p;
      break;
    case 1:
      r = q, g = nv, b = p;
      break;
    case 2:
      r = p, g = nv, b = t;
      break;
    case 3:
      r = p, g = q, b = nv;
      break;
    case 4:
      r = t, g = p, b = nv;
      break;
    default:
      r = nv, g = p, b = q;
      break;
  }
  red = clamp_channel(r * 255.0), green = clamp_channel(g * 255.0), blue = clamp_channel(b * 255.0);
}

}  // namespace

// Counts below 1 change nothing.
void contrast_step(const Pixels& px, int sign, int32_t count) {
  if (count < 1) return;
  map_pixels(px, [&](int& r, int& g, int& b) {
    // The step is a function of the pixel alone: once it stops changing it never changes again,
    // so a huge count costs no more than a few steps.
    for (int32_t i = 0; i < count; ++i) {
      const int r0 = r, g0 = g, b0 = b;
      contrast_pixel(r, g, b, sign);
      if (r == r0 && g == g0 && b == b0) break;
    }
  });
}

void stretch_levels(const Pixels& px, int64_t black, int64_t white) {
  int64_t hist[256] = {};
  map_pixels(px, [&](int& r, int& g, int& b) { ++hist[intensity_level(r, g, b)]; });
  const int64_t pixels = int64_t(px.w) * px.h;
  int lo = 256;
  int64_t run = 0;
  // lo is the first level with more than black pixels at or below it; it stays 256 when the
  // running count never gets there.
  for (int level = 0; level < 256; ++level) {
    run += hist[level];
    if (run > black) {
      lo = level;
      break;
    }
  }
  int hi = 1;
  run = 0;
  // hi is the highest level with more than pixels - white pixels at or above it, and stays 1
  // otherwise. Take 100 pixels with black 2 and white 99: lo is the level of the third-darkest
  // pixel and hi that of the second-brightest.
  for (int level = 255; level >= 1; --level) {
    run += hist[level];
    if (run > pixels - white) {
      hi = level;
      break;
    }
  }
  // Equal bounds would divide by zero below, so the image is left as it is.
  if (lo == hi) return;
  // Levels below lo go to 0 and above hi to 255; the levels between are spread linearly. With lo
  // 10 and hi 200, level 105 maps to 95 * 255 / 190 = 127. If hi is below lo, the map is a step
  // from 0 to 255 at lo and the division is never reached.
  uint8_t map[256];
  for (int c = 0; c < 256; ++c)
    map[c] = static_cast<uint8_t>(c < lo ? 0 : c > hi ? 255 : (c - lo) * 255 / (hi - lo));
  // The map is applied to each channel on its own, not to the intensity.
  map_pixels(px, [&](int& r, int& g, int& b) { r = map[r], g = map[g], b = map[b]; });
}

void stretch_2_99(const Pixels& px) {
  // About 2 % of the pixels end at black. White is 99 % of the count, so hi leaves roughly the
  // brightest 1 % at 255.
  const double n = double(px.w) * px.h;
  stretch_levels(px, to_i64(0.02 * n), to_i64(0.99 * n));
}

}  // namespace fx

using fx::Pixels;

int32_t bitmap_to_gray(qmBitmap* bitmap, int32_t width, int32_t height, int32_t mode,
                       qmBitmapLock* lock) {
  return fx::run(bitmap, lock, width, height, [&](Pixels& px) {
    fx::to_gray(px, mode);
    return 0;
  });
}

int32_t bitmap_invert(qmBitmap* bitmap, int32_t width, int32_t height, qmBitmapLock* lock) {
  return fx::run(bitmap, lock, width, height, [&](Pixels& px) {
    fx::invert(px);
    return 0;
  });
}

int32_t bitmap_solarize(qmBitmap* bitmap, int32_t width, int32_t height, int32_t threshold) {
  // The threshold is clamped to 0..255, and each channel above it is reflected. With threshold
  // 128, a channel of 200 becomes 55, while 128 itself stays.
  const int t = std::clamp<int32_t>(threshold, 0, 255);
  return fx::run(bitmap, nullptr, width, height, [&](Pixels& px) {
    fx::map_pixels(px, [&](int& r, int& g, int& b) {
      if (r > t) r = 255 - r;
      if (g > t) g = 255 - g;
      if (b > t) b = 255 - b;
    });
    return 0;
  });
}

namespace {

// n words of bytes each moved by level / 256 of the way to the word's byte of t.
QM_VECTOR_CLONES void tint_row(uint8_t* __restrict p, int32_t n, const uint8_t* t, int l) {
  // Each byte moves by ((t - c) * l) >> 8 towards its target, so even l = 255 stops short: 0
  // towards 255 reaches 254. A channel of 200 moving towards 0 at l = 128 becomes 100.
  const int t0 = t[0], t1 = t[1], t2 = t[2], t3 = t[3];
  for (int32_t i = 0; i < n; ++i, p += 4) {
    const int c0 = p[0], c1 = p[1], c2 = p[2], c3 = p[3];
    p[0] = uint8_t(c0 + (((t0 - c0) * l) >> 8));
    p[1] = uint8_t(c1 + (((t1 - c1) * l) >> 8));
    p[2] = uint8_t(c2 + (((t2 - c2) * l) >> 8));
    p[3] = uint8_t(c3 + (((t3 - c3) * l) >> 8));
  }
}

}  // namespace

int32_t bitmap_tint(qmBitmap* bitmap, int32_t x, int32_t y, int32_t width, int32_t height,
                    uint32_t colour, int32_t level) {
  // The colour is read as 0xRRGGBB, and the level is clamped to 0..255.
  const int tr = (colour >> 16) & 255, tg = (colour >> 8) & 255, tb = colour & 255;
  const int l = std::clamp<int32_t>(level, 0, 255);
  // The rectangle is limited to the bitmap by running over (x + width, y + height) and skipping
  // the part left of and above (x, y).
  const int64_t right64 = std::min<int64_t>(int64_t(x) + width, INT32_MAX);
  const int64_t bottom64 = std::min<int64_t>(int64_t(y) + height, INT32_MAX);
  const int32_t right = int32_t(right64), bottom = int32_t(bottom64);
  // A negative x or y starts at 0, so the part of the rectangle left of or above the bitmap is
  // never visited.
  const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  return fx::run(bitmap, nullptr, right, bottom, [&](Pixels& px) {
    with_format32(px.format, [&](auto f) {
      using F = decltype(f);
      // Every channel moves alike towards its byte of the packed colour, so a word goes byte by
      // byte, which the compiler vectorises; the unused byte is cleared as packing would.
      const uint32_t target = F::pack(tr, tg, tb), keep = F::pack(0xFF, 0xFF, 0xFF);
      uint8_t t[4];
      // The packed target word is split into its bytes in memory order, so each byte of a pixel
      // meets its own channel whatever the format's layout.
      std::memcpy(t, &target, 4);
      for (int32_t j = y0; j < px.h; ++j) {
        uint32_t* r = fx::row(px, j);
        // When the rectangle's right edge does not pass x0, the row is left untouched.
        if (px.w <= x0) continue;
        tint_row(reinterpret_cast<uint8_t*>(r + x0), px.w - x0, t, l);
        for (int32_t i = x0; i < px.w; ++i) r[i] &= keep;
      }
    });
    return 0;
  });
}

int32_t bitmap_gamma(qmBitmap* bitmap, int32_t width, int32_t height, double red, double green,
                     double blue) {
  double g[3] = {red, green, blue};
  // NaN and negative factors become 0, since !(v >= 0.0) holds for both.
  for (double& v : g)
    if (!(v >= 0.0)) v = 0.0;
  // When all three factors are exactly 1.0, the function returns before fx::run is reached.
  if (g[0] == 1.0 && g[1] == 1.0 && g[2] == 1.0) return 0;
  uint8_t table[3][256];
  for (int ch = 0; ch < 3; ++ch) {
    for (int i = 0; i < 256; ++i) {
      if (g[ch] == 1.0) {
        table[ch][i] = static_cast<uint8_t>(i);
      } else if (g[ch] == 0.0) {
        table[ch][i] = 0;
      } else {
        // Each level maps to 255 * (i / 255)^(1 / g), rounded. With g = 2, level 64 gives 127.75
        // and is stored as 128. A factor of 0 maps every level to 0.
        const double v = std::pow(i / 255.0, 1.0 / g[ch]) * 255.0;
        table[ch][i] = static_cast<uint8_t>(!(v >= 0.0) ? 0 : v > 255.0 ? 255 : to_i32(v + 0.5));
      }
    }
  }
  return fx::run(bitmap, nullptr, width, height, [&](Pixels& px) {
    fx::map_pixels(
        px, [&](int& r, int& gg, int& b) { r = table[0][r], gg = table[1][gg], b = table[2][b]; });
    return 0;
  });
}

int32_t bitmap_contrast(qmBitmap* bitmap, int32_t width, int32_t height, int32_t sharpen,
                        int32_t count, qmBitmapLock* lock) {
  if (count < 1) return 0;
  return fx::run(bitmap, lock, width, height, [&](Pixels& px) {
    // Any nonzero sharpen raises contrast; 0 lowers it.
    fx::contrast_step(px, sharpen != 0 ? 1 : -1, count);
    return 0;
  });
}

namespace {

// Factors become whole percentages for the modulate arithmetic: 1.5 gives 150. Negatives and NaN
// give 0, and the result never exceeds INT32_MAX.
int32_t whole_percent(double factor) {
  if (!(factor >= 0.0)) return 0;
  const uint32_t p = to_u32_sat(factor * 100.0);
  return p > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(p);
}

// Gives one channel of the rebuild from hue, saturation and lightness. t is wrapped once into
// 0..1; the value rises from p to q over the first sixth, holds q up to a half, and falls back to
// p by two thirds.
double hue_channel(double p, double q, double t) {
  if (t < 0.0) t += 1.0;
  if (t > 1.0) t -= 1.0;
  if (6.0 * t < 1.0) return p + (q - p) * 6.0 * t;
  if (2.0 * t < 1.0) return q;
  if (3.0 * t < 2.0) return p + (q - p) * 6.0 * (0.6666666666666666 - t);
  return p;
}

}  // namespace

int32_t bitmap_modulate(qmBitmap* bitmap, int32_t width, int32_t height, double brightness,
                        double saturation, double hue) {
  // When all three factors are exactly 1.0, the work is skipped.
  if (brightness == 1.0 && saturation == 1.0 && hue == 1.0) return 0;
  const int32_t bp = whole_percent(brightness), sp = whole_percent(saturation),
                hp = whole_percent(hue);
  return fx::run(bitmap, nullptr, width, height, [&](Pixels& px) {
    fx::map_pixels(px, [&](int& r, int& g, int& b) {
      double h, s, l;
      rgb_to_hsl(uint8_t(r), uint8_t(g), uint8_t(b), &h, &s, &l);
      // The hue percentage turns hue by half a turn per 100 % away from 100, then wraps once into
      // 0..1. A value of 100 leaves the hue, 200 adds 0.5 and 0 subtracts 0.5.
      h += (hp * 0.01 - 1.0) * 0.5;
      if (h < 0.0) h += 1.0;
      if (h > 1.0) h -= 1.0;
      // Saturation and lightness are scaled without limit; the channels are clamped only when they
      // are converted back.
      s *= sp * 0.01;
      l *= bp * 0.01;
      if (s == 0.0) {
        r = g = b = fx::clamp_channel(l * 255.0);
        return;
      }
      // q and p bound the channels, and the three channels are read a third of a turn apart on the
      // hue.
      const double q = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
      const double p = 2.0 * l - q;
      r = fx::clamp_channel(hue_channel(p, q, h + 0.3333333333333333) * 255.0);
      g = fx::clamp_channel(hue_channel(p, q, h) * 255.0);
      b = fx::clamp_channel(hue_channel(p, q, h - 0.3333333333333333) * 255.0);
    });
    return 0;
  });
}

int32_t bitmap_sepiatone(qmBitmap* bitmap, int32_t width, int32_t height, int32_t level) {
  // With t clamped to 0..255, red saturates above t, green saturates above 7t/6, and blue is
  // lowered by t/6. Green and blue are then lifted to at least t/7. For t = 120 and intensity 100,
  // this gives red 235, green 215 and blue 80.
  const double t = std::clamp<int32_t>(level, 0, 255);
  return fx::run(bitmap, nullptr, width, height, [&](Pixels& px) {
    fx::map_pixels(px, [&](int& r, int& g, int& b) {
      const double i = fx::intensity(r, g, b);
      r = i > t ? 255 : fx::clamp_channel(i + 255.0 - t);
      g = i > 7.0 * t / 6.0 ? 255 : fx::clamp_channel(i + 255.0 - 7.0 * t / 6.0);
      b = i < t / 6.0 ? 0 : fx::clamp_channel(i - t / 6.0);
      if (g < t / 7.0) g = fx::clamp_channel(t / 7.0);
      if (b < t / 7.0) b = fx::clamp_channel(t / 7.0);
    });
    // The stretch and a single raising contrast step run only after every pixel has been toned.
    fx::stretch_2_99(px);
    fx::contrast_step(px, 1, 1);
    return 0;
  });
}

int32_t bitmap_monochrome(qmBitmap* bitmap, int32_t width, int32_t height, int32_t mode) {
  return fx::run(bitmap, nullptr, width, height, [&](Pixels& px) {
    // Mode 0 is the plain threshold of to_gray mode 1, with no palette.
    if (mode == 0) {
      fx::to_gray(px, 1);
      return 0;
    }
    // Holds one index byte per pixel. If the memory cannot be had, ERR_MEM is returned and the
    // pixels are left as they were.
    std::vector<uint8_t> indices;
    try {
      indices.resize(size_t(px.w) * size_t(px.h));
    } catch (const std::bad_alloc&) {
      return ERR_MEM;
    }
    // count asks the quantiser for two colours and is passed by address. The palette has room for
    // 257 entries.
    uint32_t palette[257];
    int32_t count = 2;
    // A zero return from the quantiser is reported as ERR_MEM.
    if (argb_quantize(px.p, px.format, 4, px.w, px.h, px.ppr, indices.data(), palette, &count, -1,
                      0, 1) == 0)
      return ERR_MEM;
    uint32_t words[257];
    // Palette colours are converted to the bitmap's format once. Every pixel is then replaced by
    // the word of its index, read in row order.
    for (int i = 0; i < count; ++i) words[i] = color_to_pixel_format(palette[i], px.format);
    const uint8_t* idx = indices.data();
    for (int32_t y = 0; y < px.h; ++y) {
      uint32_t* r = fx::row(px, y);
      for (int32_t x = 0; x < px.w; ++x) r[x] = words[*idx++];
    }
    return 0;
  });
}

int32_t bitmap_mix(qmBitmap* target, const qmBitmap* source, const qmMask* source_mask, int32_t tx,
                   int32_t ty, int32_t sx, int32_t sy, int32_t width, int32_t height, int32_t level,
                   const qmAlphaChannel* source_alpha, int32_t alpha_width, int32_t alpha_height) {
  // With an alpha plane, the level scales a new copy of the plane by a factor clamped to 0..255,
  // and that copy drives the blit. The source mask is not used on this path.
  if (source_alpha != nullptr) {
    const int32_t factor = std::clamp<int32_t>(level, 0, 255);
    qmAlphaChannel* scaled = qmos_alloc_alpha(alpha_width, alpha_height, 1);
    if (scaled == nullptr) return ERR_MEM;
    // Rows of equal width scale as one block. Otherwise the copy goes row by row over the shorter
    // row and the fewer rows.
    if (scaled->bytes_per_row == source_alpha->bytes_per_row) {
      alpha_scale_intensity(source_alpha, scaled, alpha_height, factor);
    } else {  // a plane of another width: scale what both rows hold
      const int32_t n = std::min(scaled->bytes_per_row, source_alpha->bytes_per_row);
      for (int32_t j = 0; j < std::min(alpha_height, source_alpha->height); ++j)
        alpha_scale_loop(source_alpha->data + int64_t(j) * source_alpha->bytes_per_row,
                         scaled->data + int64_t(j) * scaled->bytes_per_row, factor, n, 1);
    }
    BLTALPHABITMAP(source, sx, sy, target, tx, ty, width, height, scaled);
    qmos_free_alpha(scaled);
    return 0;
  }
  qmBitmapLock sl{}, tl{};
  // Bitwise & evaluates both lock calls, and both locks are unlocked on failure.
  if ((qmos_lock_bitmap(source, &sl) & qmos_lock_bitmap(target, &tl)) == 0) {
    qmos_unlock_bitmap(&sl);
    qmos_unlock_bitmap(&tl);
    return ERR_LOCKBMAP;
  }
  // Level is the source's weight: each channel becomes s + (((d - s) * (255 - level)) >> 8). Level
  // 255 copies the source; level 0 with s 0 and d 255 gives 254. Bitmaps that are not both 32-bit
  // in one format are left untouched, and 0 is still returned.
  const int weight = 255 - level;
  if (sl.bytes_per_pixel == 4 && tl.bytes_per_pixel == 4 && sl.format == tl.format) {
    with_format32(tl.format, [&](auto f) {
      using F = decltype(f);
      for (int32_t j = 0; j < height; ++j) {
        const uint32_t* s = sl.pixels + int64_t(sy + j) * sl.pixels_per_row + sx;
        uint32_t* d = tl.pixels + int64_t(ty + j) * tl.pixels_per_row + tx;
        const uint8_t* m = source_mask
                               ? source_mask->data + int64_t(sy + j) * source_mask->bytes_per_row
                               : nullptr;
        if (m == nullptr) {
          // Every channel mixes alike, so the row mixes byte by byte and the unused byte is
          // cleared afterwards, as packing would.
          const auto* __restrict sb = reinterpret_cast<const uint8_t*>(s);
          auto* __restrict db = reinterpret_cast<uint8_t*>(d);
          // The row's width * 4 bytes are counted in 64 bits.
          for (int64_t k = 0; k < int64_t(width) * 4; ++k) {
            const int sv = sb[k];
            db[k] = uint8_t(sv + (((db[k] - sv) * weight) >> 8));
          }
          const uint32_t keep = F::pack(0xFF, 0xFF, 0xFF);
          for (int32_t i = 0; i < width; ++i) d[i] &= keep;
          continue;
        }
        for (int32_t i = 0; i < width; ++i) {
          // The mask bit is read at column sx + i, since the mask row pointer only skips rows.
          if (!mask_bit(m, sx + i)) continue;
          const int sr = F::r(s[i]), sg = F::g(s[i]), sb = F::b(s[i]);
          d[i] = F::pack(sr + (((F::r(d[i]) - sr) * weight) >> 8),
                         sg + (((F::g(d[i]) - sg) * weight) >> 8),
                         sb + (((F::b(d[i]) - sb) * weight) >> 8));
        }
      }
    });
  }
  qmos_unlock_bitmap(&sl);
  qmos_unlock_bitmap(&tl);
  return 0;
}

int32_t bitmap_new_with_parts(const qmBitmap* source, const qmMask* source_mask,
                              const qmAlphaChannel* source_alpha, int32_t x, int32_t y,
                              int32_t width, int32_t height, int32_t display, qmBitmap** out_bitmap,
                              qmMask** out_mask, qmAlphaChannel** out_alpha) {
  qmBitmap* bm = nullptr;
  qmMask* mask = nullptr;
  qmAlphaChannel* alpha = nullptr;
  bool ok = true;
  // With display set, a display bitmap is tried first and an ordinary one on failure. Each later
  // plane is attempted only while every earlier one succeeded.
  if (source != nullptr) {
    if (display != 0) bm = qmos_alloc_display_bitmap(width, height);
    if (bm == nullptr) bm = qmos_alloc_bitmap(width, height);
    ok = bm != nullptr;
  }
  if (ok && source_mask != nullptr) {
    mask = qmos_alloc_mask(width, height, 1);
    ok = mask != nullptr;
    if (ok) qmos_blit_mask_bits(source_mask, x, y, mask, 0, 0, width, height, MASKVANILLACOPY);
  }
  if (ok && source_alpha != nullptr) {
    alpha = qmos_alloc_alpha(width, height, 1);
    ok = alpha != nullptr;
    if (ok) alpha_copy_rect(source_alpha, x, y, alpha, 0, 0, width, height, 0, 0);
  }
  // On failure every plane made so far is released, and no output is written.
  if (!ok) {
    if (bm != nullptr) qmos_free_bitmap(bm);
    qmos_free_mask(mask);
    qmos_free_alpha(alpha);
    return ERR_MEM;
  }
  // The pixels are copied last, only after every allocation has succeeded.
  if (bm != nullptr) BLTBITMAP(source, x, y, bm, 0, 0, width, height);
  // An output whose source was absent receives nullptr.
  if (out_bitmap != nullptr) *out_bitmap = bm;
  if (out_mask != nullptr) *out_mask = mask;
  if (out_alpha != nullptr) *out_alpha = alpha;
  return 0;
}

qmMask* bitmap_mask_from_color(const qmBitmap* bitmap, int32_t width, int32_t height,
                               uint32_t colour) {
  qmBitmapLock lock{};
  // A bitmap that cannot be locked gives nullptr before any mask is made.
  if (qmos_lock_bitmap(bitmap, &lock) == 0) return nullptr;
  qmMask* mask = qmos_alloc_mask(width, height, 1);
  if (mask != nullptr && lock.bytes_per_pixel == 4) {
    // Only the three colour bytes count: the byte that is 0 in the format is masked off.
    const uint32_t compare = color_to_pixel_format(0xFFFFFF, lock.format);
    // The test covers the given size, limited to the locked bitmap. The colour and the compare
    // word are both converted to the bitmap's format, so the unused byte never takes part.
    mask_from_color(lock.pixels, mask->data, std::min(width, lock.width),
                    std::min(height, lock.height), mask->bytes_per_row,
                    color_to_pixel_format(colour, lock.format), lock.pixels_per_row, compare);
  }
  qmos_unlock_bitmap(&lock);
  return mask;
}

}  // namespace qm

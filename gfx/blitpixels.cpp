/*
 * Companions of the blit layer: the bitmap drawers lock their bitmaps with qmos_lock_bitmap, hand
 * raw pixels and rows to the loops of gfx/alpha.h, gfx/gradient.h and gfx/pixelloops.h, then
 * unlock in reverse order, while the alpha and mask helpers pass plane bytes straight to those
 * loops. clip_to_planes is the one clipping step, shared by the two clipped forms and by each tile
 * of texture_fill, whose tiles come from tile_walk and go to BLTBITMAP. The arc helpers read
 * degree tables built once on first use.
 */
#include "gfx/blitpixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/numconv.h"
#include "gfx/alpha.h"
#include "gfx/gradient.h"
#include "gfx/pixelloops.h"

namespace qm {

void BLTALPHABITMAP(const qmBitmap* source, int32_t sx, int32_t sy, qmBitmap* dest, int32_t dx,
                    int32_t dy, int32_t w, int32_t h, const qmAlphaChannel* alpha) {
  if (dest == nullptr) {
    std::fputs("ERROR! BLTALPHABITMAP() CALLED WITH DST=NULL!\n", stderr);
    return;
  }
  // A missing source or plane, or an empty rectangle, returns before anything is locked; only a
  // missing destination is reported.
  if (source == nullptr || alpha == nullptr || w < 1 || h < 1) return;
  qmBitmapLock s, d;
  qmos_lock_bitmap(source, &s);
  qmos_lock_bitmap(dest, &d);
  if (s.bytes_per_pixel == 4) {
    // The alpha plane is addressed at the source position.
    alpha_blend_pixels({s.pixels, sx, sy, sx, sy, s.pixels_per_row, d.pixels, dx, dy,
                        d.pixels_per_row, w, h, alpha->data, alpha->bytes_per_row, s.format});
  }
  // Both locks are released whatever the pixel size, so a skipped draw still leaves the bitmaps
  // unlocked.
  qmos_unlock_bitmap(&d);
  qmos_unlock_bitmap(&s);
}

void alpha_copy_rect(const qmAlphaChannel* source, int32_t sx, int32_t sy, qmAlphaChannel* dest,
                     int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t mode,
                     int32_t intensity) {
  if (source == nullptr || dest == nullptr) return;
  alpha_merge_loop(source->data, sx, sy, dest->data, dx, dy, w, h, source->bytes_per_row,
                   dest->bytes_per_row, mode, intensity);
}

void alpha_scale_intensity(const qmAlphaChannel* source, qmAlphaChannel* dest, int32_t height,
                           int32_t factor) {
  if (source == nullptr || dest == nullptr) return;
  alpha_scale_loop(source->data, dest->data, factor, source->bytes_per_row, height);
}

void mask_expand_to_alpha(const qmMask* mask, int32_t sx, int32_t sy, qmAlphaChannel* dest,
                          int32_t dx, int32_t dy, int32_t w, int32_t h, uint8_t value) {
  if (mask == nullptr || dest == nullptr) return;
  for (int32_t j = 0; j < h; ++j) {
    // Rows are computed in 64 bits so a large row times bytes-per-row cannot overflow; nothing
    // here is clipped.
    const uint8_t* m = mask->data + int64_t(sy + j) * mask->bytes_per_row;
    uint8_t* a = dest->data + int64_t(dy + j) * dest->bytes_per_row + dx;
    for (int32_t i = 0; i < w; ++i) a[i] = mask_bit(m, sx + i) ? value : 0;
  }
}

void alpha_fill_rect(qmAlphaChannel* plane, int32_t x, int32_t y, int32_t w, int32_t h,
                     uint8_t value) {
  if (plane == nullptr) return;
  alpha_fill_loop(plane->data, x, y, w, h, plane->bytes_per_row, value);
}

namespace {

// Moves (sx, sy, dx, dy, w, h) inside a source_w x source_h and a dest_w x dest_h plane.
bool clip_to_planes(int32_t& sx, int32_t& sy, int32_t& dx, int32_t& dy, int32_t& w, int32_t& h,
                    int32_t source_w, int32_t source_h, int32_t dest_w, int32_t dest_h) {
  auto axis = [](int32_t& s, int32_t& d, int32_t& n, int32_t s_size, int32_t d_size) {
    // Worked example: s = -3, d = 5, n = 10, sizes 20 and 12 give shift 3, ss = 0, dd = 8, nn =
    // min(7, 20, 4) = 4: four columns from source 0 to target 8.
    const int64_t shift = std::max<int64_t>({0, -int64_t(s), -int64_t(d)});
    int64_t ss = s + shift, dd = d + shift;
    int64_t nn = int64_t(n) - shift;
    nn = std::min({nn, int64_t(s_size) - ss, int64_t(d_size) - dd});
    // On failure the corners and size are left as they were; through && a failing x axis leaves y
    // untouched.
    if (nn < 1) return false;
    s = int32_t(ss), d = int32_t(dd), n = int32_t(nn);
    return true;
  };
  return axis(sx, dx, w, source_w, dest_w) && axis(sy, dy, h, source_h, dest_h);
}

}  // namespace

void alpha_copy_rect_clipped(const BlitSource& source, const BlitTarget& dest, int32_t w, int32_t h,
                             int32_t mode, int32_t intensity) {
  int32_t sx = source.x, sy = source.y, dx = dest.x, dy = dest.y;
  // w and h are copies, so clipping only changes this call's rectangle.
  if (!clip_to_planes(sx, sy, dx, dy, w, h, source.width, source.height, dest.width, dest.height))
    return;
  alpha_copy_rect(source.alpha, sx, sy, dest.alpha, dx, dy, w, h, mode, intensity);
}

void alpha_to_mask(const qmAlphaChannel* alpha, int32_t sx, int32_t sy, qmMask* mask, int32_t dx,
                   int32_t dy, int32_t w, int32_t h, int32_t mode) {
  if (alpha == nullptr || mask == nullptr) return;
  alpha_to_mask_loop(alpha->data, sx, sy, alpha->bytes_per_row, mask->data, dx, dy,
                     mask->bytes_per_row, w, h, mode);
}

void mask_to_alpha(const qmMask* mask, int32_t sx, int32_t sy, qmAlphaChannel* dest, int32_t dx,
                   int32_t dy, int32_t w, int32_t h, uint8_t value) {
  if (mask == nullptr || dest == nullptr) return;
  mask_to_alpha_loop(mask->data, sx, sy, mask->bytes_per_row, dest->data, dx, dy,
                     dest->bytes_per_row, w, h, value);
}

void BLTALPHACHANNEL(const BlitSource& source, const BlitTarget& dest, int32_t w, int32_t h,
                     const AlphaPaint& paint) {
  if (dest.bitmap == nullptr) {
    std::fputs("ERROR! BLTALPHACHANNEL() CALLED WITH DST=NULL!\n", stderr);
    return;
  }
  qmBitmapLock d, t;
  qmos_lock_bitmap(dest.bitmap, &d);
  qmos_lock_bitmap(paint.texture, &t);
  if (d.bytes_per_pixel == 4) {
    const int32_t sx = source.x, sy = source.y;
    // Value-initialised, so the target plane and texture stay null when absent.
    qmAlphaCombineRequest r{};
    r.sx = sx;
    r.sy = sy;
    r.target = d.pixels;
    r.tx = dest.x;
    r.ty = dest.y;
    r.target_ppr = d.pixels_per_row;
    r.width = w;
    r.height = h;
    r.alpha = source.alpha ? source.alpha->data : nullptr;
    r.alpha_bpr = source.alpha ? source.alpha->bytes_per_row : 0;
    if (dest.alpha) {
      r.target_alpha = dest.alpha->data;
      r.target_alpha_bpr = dest.alpha->bytes_per_row;
    }
    r.format = d.format;
    // The top byte of the colour is dropped before conversion.
    r.colour = color_to_pixel_format(paint.colour & 0xFFFFFF, d.format);
    r.mode = paint.mode;
    r.level = paint.level;
    // The texture is passed only when its lock succeeded; it is offset to the source corner, the
    // same position the plane is read from.
    if (t.locked) {
      r.texture = t.pixels + ptrdiff_t(sy) * t.pixels_per_row + sx;
      r.texture_ppr = t.pixels_per_row;
    }
    alpha_combine(r);
  }
  qmos_unlock_bitmap(&t);
  qmos_unlock_bitmap(&d);
}

void bltalphachannel_clipped(const BlitSource& source, const BlitTarget& dest, int32_t w, int32_t h,
                             const AlphaPaint& paint) {
  BlitSource from = source;
  BlitTarget to = dest;
  // The bounds come from the unmodified records while the corners are moved in the copies.
  if (!clip_to_planes(from.x, from.y, to.x, to.y, w, h, source.width, source.height, dest.width,
                      dest.height))
    return;
  BLTALPHACHANNEL(from, to, w, h, paint);
}

void DRAWGRADIENT(qmBitmap* dest, int32_t x, int32_t y, int32_t w, int32_t h,
                  const qmGradient* gradient) {
  if (dest == nullptr) {
    std::fputs("ERROR! DRAWGRADIENT() CALLED WITH DST=NULL!\n", stderr);
    return;
  }
  qmBitmapLock d;
  qmos_lock_bitmap(dest, &d);
  gradient_render({d.pixels, d.bytes_per_pixel, d.format, x, y, w, h, d.pixels_per_row, gradient});
  qmos_unlock_bitmap(&d);
}

void polygon_fill_plane(qmMask* mask, const qmPoint* points, int32_t count, int32_t* scratch) {
  // An empty polygon returns before the scratch buffer is touched.
  if (mask == nullptr || points == nullptr || count < 1) return;
  plane_fill_polygon(mask->data, mask->bytes_per_row, scratch, points, count);
}

namespace {

// 1024 x cos and sin of whole degrees, truncated; exact values (0, 512, 1024) are kept exact
// where the double sine falls a hair short of them.
struct ArcTables {
  std::array<int32_t, 360> cos_t, sin_t;
  ArcTables() {
    // A value within 1e-9 of an integer is rounded, else truncated toward zero: 1024 x sin 30
    // degrees, a hair under 512, gives 512 rather than 511; -886.8 gives -886.
    auto entry = [](double v) {
      const double r = std::round(v);
      return int32_t(std::fabs(v - r) < 1e-9 ? r : std::trunc(v));
    };
    for (int a = 0; a < 360; ++a) {
      const double rad = a * 3.14159265358979323846 / 180.0;
      cos_t[size_t(a)] = entry(1024.0 * std::cos(rad));
      sin_t[size_t(a)] = entry(1024.0 * std::sin(rad));
    }
  }
};
const ArcTables& arc_tables() {
  // A function-local static, built on the first call only.
  static const ArcTables t;
  return t;
}

}  // namespace

int32_t arc_point_count(int32_t start, int32_t end) {
  // One point per degree, both ends included, none when end < start, plus centre and first point
  // unless the arc is 0 to 360: 0 to 90 gives 93, 0 to 360 gives 361.
  const int64_t n = std::max<int64_t>(0, int64_t(end) - start + 1);
  return int32_t(std::min<int64_t>(n + ((start == 0 && end == 360) ? 0 : 2), INT32_MAX));
}

int32_t arc_make_points(qmPoint* points, int32_t rx, int32_t ry, int32_t start, int32_t end) {
  const ArcTables& t = arc_tables();
  auto point = [&](int64_t degree) {
    // Any degree wraps into 0..359, negatives too: -30 becomes 330.
    const size_t a = size_t(((degree % 360) + 360) % 360);
    // Radius rx + 0.5 in 1/2048 units around (rx, ry): rx = 10 gives x = 21 x 1024 / 2048 + 10 =
    // 20 at 0 degrees and -10 + 10 = 0 at 180, since the division truncates.
    return qmPoint{int32_t((2 * int64_t(rx) + 1) * t.cos_t[a] / 2048 + rx),
                   int32_t((2 * int64_t(ry) + 1) * t.sin_t[a] / 2048 + ry)};
  };
  int32_t n = 0;
  // The 64-bit counter keeps end = INT32_MAX from overflowing the loop.
  for (int64_t a = start; a <= end; ++a) points[n++] = point(a);
  if (!(start == 0 && end == 360)) {
    points[n++] = {rx, ry};
    points[n++] = point(start);
  }
  return n;
}

namespace {

// The tiling walk shared by both forms: calls tile(source x, source y, target x, target y, w, h).
template <typename Tile>
void tile_walk(int32_t x, int32_t y, int32_t w, int32_t h, int32_t ox, int32_t oy, int32_t tw,
               int32_t th, Tile&& tile) {
  if (tw < 1 || th < 1 || w < 1 || h < 1) return;
  auto wrap = [](int32_t o, int32_t size) {
    // C++ % keeps the sign, hence the added size: -7 with size 5 gives -2 + 5 = 3.
    if (o < 0) return o % size + size;
    return o >= size ? o % size : o;
  };
  ox = wrap(ox, tw), oy = wrap(oy, th);
  const int64_t right = int64_t(x) + w, bottom = int64_t(y) + h;
  int64_t ty = y;
  // The first row starts oy into the tile, so up to h / th + 2 rows are needed: h = 10, th = 4, oy
  // = 3 gives rows of 1, 4, 4 and 1.
  for (int32_t row = 0; row <= h / th + 1; ++row) {
    const int32_t src_y = row == 0 ? oy : 0;
    const int64_t tile_h = std::min<int64_t>(th - src_y, bottom - ty);
    int64_t tx = x;
    for (int32_t col = 0; col <= w / tw + 1; ++col) {
      const int32_t src_x = col == 0 ? ox : 0;
      const int64_t tile_w = std::min<int64_t>(tw - src_x, right - tx);
      // Rows and columns past the rectangle come out zero or negative and are skipped; the
      // position never moves back.
      if (tile_w >= 1 && tile_h >= 1)
        tile(src_x, src_y, int32_t(tx), int32_t(ty), int32_t(tile_w), int32_t(tile_h));
      tx += std::max<int64_t>(tile_w, 0);
    }
    ty += std::max<int64_t>(tile_h, 0);
  }
}

}  // namespace

void texture_fill(qmBitmap* target, int32_t x, int32_t y, int32_t w, int32_t h,
                  const TextureTile& tile) {
  const qmBitmap* texture = tile.bitmap;
  if (target == nullptr || texture == nullptr) return;
  // The tile is limited to the bitmap, so a tile record larger than its texture reads nothing
  // outside it.
  const int32_t texture_w = std::min(tile.width, texture->width);
  const int32_t texture_h = std::min(tile.height, texture->height);
  tile_walk(x, y, w, h, tile.x, tile.y, texture_w, texture_h,
            [&](int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t tw, int32_t th) {
              // The lambda's parameters are its own copies, so clipping one tile does not affect
              // the next.
              if (clip_to_planes(sx, sy, dx, dy, tw, th, texture_w, texture_h, target->width,
                                 target->height))
                BLTBITMAP(texture, sx, sy, target, dx, dy, tw, th);
            });
}

int32_t polygon_clip_edge(int32_t count, const qmPoint* in, qmPoint* out, int32_t boundary,
                          int32_t edge) {
  auto inside = [&](const qmPoint& p) {
    switch (edge) {
      case 0:
        return p.x >= boundary;
      case 1:
        return p.y >= boundary;
      case 2:
        return p.x <= boundary;
      default:
        return p.y <= boundary;
    }
  };
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    // Each edge runs from a point to the next, the last closing to the first, and emits at most
    // two points, hence the 2 x count output.
    const qmPoint a = in[i], b = in[i + 1 < count ? i + 1 : 0];
    const bool a_in = inside(a);
    if (a_in) out[n++] = a;
    if (a_in == inside(b)) continue;
    // For edges 0 and 2 a crossing needs differing x, so the division is finite; for 1 and 3 a
    // vertical segment makes m infinite and the quotient below 0, keeping x at a.x.
    const double m = (double(b.y) - a.y) / (double(b.x) - a.x);
    if (edge == 0 || edge == 2) {
      // Example: a = (0, 0), b = (10, 10), edge 0 at 4: a is outside, b inside, m = 1, giving (4,
      // 4).
      out[n++] = {boundary, a.y + to_i32(m * (boundary - a.x))};
    } else {
      out[n++] = {a.x + to_i32((boundary - a.y) / m), boundary};
    }
  }
  return n;
}

}  // namespace qm

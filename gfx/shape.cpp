// Shape pixels and coverage.
#include "gfx/shape.h"

#include <cstddef>

#include "gfx/bitmap.h"
#include "gfx/mask_mode.h"
#include "gfx/pixelformat.h"

namespace qm {

namespace {

// Moves channel c toward n by a/256 of the gap, with an arithmetic shift. For example, c 0, n 255
// and a 128 give 127, and a 255 gives 254.
inline int blend_channel(int c, int n, int a) {
  return c + (((n - c) * a) >> 8);
}

// Blends r, g and b with the format's own accessors. If with_format32 does not run the lambda for
// this format, the target word comes back unchanged.
uint32_t blend_word(int32_t format, uint32_t t, uint32_t n, int a) {
  uint32_t out = t;
  with_format32(format, [&](auto f) {
    using F = decltype(f);
    out = F::pack(blend_channel(F::r(t), F::r(n), a), blend_channel(F::g(t), F::g(n), a),
                  blend_channel(F::b(t), F::b(n), a));
  });
  return out;
}

}  // namespace

// The checks run in this order: plane bounds, then the clip rectangle, then the clip mask, which
// is indexed relative to the clip origin.
void shape_plot(qmShapeState& s, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  if (s.clip) {
    if (x < s.clip_x || y < s.clip_y || x >= s.clip_x + s.clip_width ||
        y >= s.clip_y + s.clip_height)
      return;
    if (s.clip_mask &&
        !mask_bit(s.clip_mask + ptrdiff_t(y - s.clip_y) * s.clip_mask_bpr, x - s.clip_x))
      return;
  }
  // Only 4-byte pixels are written, but the mask and alpha planes below are still updated for
  // other pixel sizes.
  if (s.bytes_per_pixel == 4 && s.pixels) {
    uint32_t& p = s.pixels[ptrdiff_t(y) * s.ppr + x];
    const uint32_t c = s.texture ? s.texture[ptrdiff_t(y) * s.texture_ppr + x] : s.colour;
    // With an alpha plane the opacity goes there; the colour itself is written unblended.
    if (s.opacity == 255 || s.alpha)
      p = c;
    else
      p = blend_word(s.format, p, c, s.opacity);
  }
  if (s.mask) mask_bit_combine(s.mask + ptrdiff_t(y) * s.mask_bpr, x, true, s.mask_mode);
  if (s.alpha) s.alpha[ptrdiff_t(y) * s.alpha_bpr + x] = uint8_t(s.opacity);
}

void shape_fill_coverage(qmShapeState& s, const uint8_t* coverage, int32_t width, int32_t height,
                         int32_t bpr, int32_t left, int32_t top, bool antialias) {
  const int32_t base = s.base_opacity;
  for (int32_t j = 0; j < height; ++j) {
    const uint8_t* c = coverage + ptrdiff_t(j) * bpr;
    for (int32_t i = 0; i < width; ++i) {
      if (!c[i]) continue;
      // This overwrites s.opacity, which keeps the last value after the call. For example, base
      // 128 and coverage 255 give 128. Without antialias, each point uses the opacity already in
      // the state.
      if (antialias) s.opacity = base == 255 ? c[i] : base * c[i] / 255;
      shape_plot(s, left + i, top + j);
    }
  }
}

}  // namespace qm

// The routines of the pixel, polygon, fade and roll effects: the three-way blit that puts a
// picture drawn through a mask or alpha on the display as one finished rectangle, the whole-layer
// frame end, and the mask-to-alpha combination of the polygon effects.
#include <algorithm>

#include "display/display.h"
#include "fx/planes.h"
#include "gfx/blit.h"
#include "gfx/blitpixels.h"
#include "gfx/effects.h"
#include "layers/layers.h"

namespace qm {

// Puts the w by h rectangle at (from.x, from.y) of the source at (to.x, to.y). It goes into the
// layer's effect image for a realtime layer request, else into to.bitmap when there is one, else
// onto the display through SAFEBLT with the request's clip region.
void fx_blit3(const BlitSource& from, const BlitTarget& to, int32_t w, int32_t h,
              int32_t blit_flags, int32_t effect_flags, const qmBitmap* old, qmBitmap* work,
              qmFXRequest* r) {
  const qmBitmap* src = from.bitmap;
  if (!src) return;
  // Layer coordinates are relative to the request's place, so r->x and r->y come off the target
  // position; a quiet request leaves the layer unrefreshed.
  if (r->realtime && r->layer && r->layer->effect) {
    fx_blit_rect(from, fx_image_target(r->layer->effect, to.x - r->x, to.y - r->y), w, h, r,
                 effect_flags | (r->quiet ? FXB_NOREFRESH : 0));
    return;
  }
  const int32_t sx = from.x, sy = from.y, dx = to.x, dy = to.y;
  const qmMask* mask = from.mask;
  const qmAlphaChannel* alpha = from.alpha;
  qmBitmap* dst = to.bitmap;
  // The rectangle within the picture; the display's side and the clip region are SAFEBLT's.
  if (sx < 0 || sy < 0) return;
  const int32_t src_w = std::min(from.width, src->width),
                src_h = std::min(from.height, src->height);
  // Example: a 100-wide request over an 80-wide bitmap gives src_w 80; with sx 70 and w 20, w
  // becomes 10.
  w = std::min(w, src_w - sx), h = std::min(h, src_h - sy);
  if (w < 1 || h < 1) return;
  const qmBitmap* out = src;
  const bool through = mask || alpha;
  // Both work and old must cover the rectangle at the source's own position, because the composing
  // happens in picture coordinates; otherwise the mask or alpha is kept for the final blit.
  if (through && old && work && work->width >= sx + w && work->height >= sy + h &&
      old->width >= sx + w && old->height >= sy + h) {
    BLTBITMAP(old, sx, sy, work, sx, sy, w, h);
    if (mask)
      BLTMASK(src, sx, sy, work, sx, sy, w, h, mask);
    else
      BLTALPHABITMAP(src, sx, sy, work, sx, sy, w, h, alpha);
    out = work;
    // Work now holds the finished pixels, so the final blit copies it without mask or alpha.
    mask = nullptr, alpha = nullptr;
  }
  if (dst) {
    if (mask) {
      // Not composed (no old picture): straight through the mask into the target.
      Rect a{dx, dy, w, h};
      rect_clip_to_size(dst->width, dst->height, a);
      // Whatever lies left of or above the target is cut off, and the source start moves by the
      // same amount: dx -5 with w 20 leaves 15 columns taken from sx + 5.
      if (a.x < 0) a.width += a.x, a.x = 0;
      if (a.y < 0) a.height += a.y, a.y = 0;
      if (a.width >= 1 && a.height >= 1)
        BLTMASK(out, sx + a.x - dx, sy + a.y - dy, dst, a.x, a.y, a.width, a.height, mask);
      return;
    }
    fx_blit_clipped(out, sx, sy, dst, dx, dy, w, h, src_w, src_h, dst->width, dst->height);
    return;
  }
  SAFEBLT(r->script,
          {.bitmap = out,
           .mask = mask,
           .alpha = alpha,
           .width = src_w,
           .height = src_h,
           .x = sx,
           .y = sy},
          {.width = to.width, .height = to.height, .x = dx, .y = dy}, w, h,
          blit_flags | (r->quiet ? BLIT_NOPRESENT : 0), fx_clip(r));
}

void fx_blit3_at(qmFXRequest* r, const BlitSource& src, int32_t w, int32_t h, qmBitmap* work,
                 int32_t effect_flags) {
  BlitSource from = src;
  // The source's bounds are the request's picture size, and the target position is the picture
  // position offset by r->x and r->y.
  from.width = r->width, from.height = r->height;
  fx_blit3(from,
           {.bitmap = r->target,
            .width = r->clip_width,
            .height = r->clip_height,
            .x = r->x + src.x,
            .y = r->y + src.y},
           w, h, r->blit_flags, effect_flags, r->oldpic, work, r);
}

void fx_refresh_frame(qmFXRequest* r) {
  if (r->quiet) return;
  if (r->realtime && r->layer && r->layer->effect) {
    qmLayerEffect* e = r->layer->effect;
    // The layer's effect image is refreshed once, whole, at the request's place and size.
    fx_refresh_layer_rect(r, source_of(fx_image_target(e, 0, 0)), r->x, r->y, r->width, r->height,
                          FXB_WHOLE);
    return;
  }
  fx_end_frame(r);
}

void fx_copy_picture(const qmBitmap* from, qmLayerEffect* e) {
  BLTBITMAP(from, 0, 0, e->bitmap, 0, 0, std::min(from->width, e->width),
            std::min(from->height, e->height));
}

void fx_copy_alpha(const qmAlphaChannel* from, qmLayerEffect* e) {
  alpha_copy_rect(from, 0, 0, e->alpha, 0, 0, std::min(from->width, e->width),
                  std::min(from->height, e->height), 0, 0);
}

void fx_alpha_rest(qmFXRequest* r, const qmAlphaChannel* visible, qmBitmap* work) {
  if (qmLayerEffect* e = fx_image(r)) {
    if (!e->alpha) return;
    fx_copy_picture(r->newpic, e);
    // A hiding layer ends with every alpha value 0; a showing one takes the visible alpha channel.
    if (fx_hiding(r))
      alpha_fill_rect(e->alpha, 0, 0, e->width, e->height, 0);
    else
      fx_copy_alpha(visible, e);
  } else if (!r->realtime) {
    // Without a layer, the new picture is drawn whole through its mask or alpha, composed over the
    // old picture in work.
    fx_blit3_at(r, fx_newpic_source(r, 0, 0), r->width, r->height, work, 0);
  }
}

void fx_draw_start(qmFXRequest* r) {
  const int32_t w = r->width, h = r->height;
  if (qmLayerEffect* e = fx_image(r)) {
    const bool hiding = fx_hiding(r);
    BlitSource from = fx_newpic_source(r, 0, 0);
    // A showing layer starts from the new picture without mask or alpha and with FXB_HIDE; a
    // hiding one keeps them.
    if (!hiding) from.mask = nullptr, from.alpha = nullptr;
    fx_blit_rect(from, fx_image_target(e, 0, 0), w, h, r, FXB_NOREFRESH | (hiding ? 0 : FXB_HIDE));
  } else if (!r->realtime) {
    fx_blit3_at(r, {.bitmap = r->oldpic}, w, h, nullptr, 0);
  }
}

void fx_mix_over_old(qmFXRequest* r, qmBitmap* work, int32_t level) {
  // Level 255, or no old picture, leaves work unmixed; otherwise bitmap_mix gets 255 - level, e.g.
  // 191 for level 64.
  if (r->oldpic && level < 255)
    bitmap_mix(work, r->oldpic, nullptr, 0, 0, 0, 0, r->width, r->height, 255 - level, nullptr, 0,
               0);
  fx_blit3_at(r, {.bitmap = work}, r->width, r->height, nullptr, 0);
}

void fx_mask_to_alpha(const qmMask* mask, const qmAlphaChannel* source, qmAlphaChannel* dest,
                      int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode) {
  if (!mask || !dest) return;
  for (int32_t j = y; j < y + h; ++j) {
    const uint8_t* m = mask->data + ptrdiff_t(j) * mask->bytes_per_row;
    const uint8_t* s = source ? source->data + ptrdiff_t(j) * source->bytes_per_row : nullptr;
    uint8_t* d = dest->data + ptrdiff_t(j) * dest->bytes_per_row;
    for (int32_t i = x; i < x + w; ++i) {
      // Mask bits run from the high bit down: pixel 10 is bit 5 of byte 1.
      const bool set = (m[i >> 3] >> (7 - (i & 7))) & 1;
      const uint8_t value = s ? s[i] : 255;
      // Mode 0 gives set pixels the source alpha (255 without a source) and clear pixels 0; any
      // other mode swaps which pixels get the value.
      d[i] = set == (mode == 0) ? value : 0;
    }
  }
}

}  // namespace qm

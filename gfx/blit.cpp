// SAFEBLT, the refresh request and the services they stand on.
#include "gfx/blit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/errcodes.h"
#include "gfx/blitpixels.h"
#include "gfx/pixelloops.h"
#include "gfx/pixelops.h"
#include "gfx/scale.h"

namespace qm {

// --- services ------------------------------------------------------------------------------

namespace {

// Every hook starts as a no-op and brush_find answers ERR_WRONGUSAGE, so drawing before the
// platform installs its own services calls something harmless instead of a null function pointer.
qmGfxServices default_services() {
  qmGfxServices s{};
  s.layers_redraw = [](qmState*, qmBlitOutput*, qmBlitPicture*, qmBitmap*, int32_t, int32_t,
                       int32_t, int32_t, int32_t, int32_t) {};
  s.window_blit = [](const qmBitmap*, int32_t, int32_t, qmBlitOutput*, int32_t, int32_t, int32_t,
                     int32_t, int32_t, int32_t, int32_t) {};
  s.draw_borders = [](qmBlitOutput*) {};
  s.display_refresh = [](qmBlitOutput*, int32_t, int32_t) {};
  s.brush_find = [](qmState*, const ObjectId&, qmBrushPlanes*) { return ERR_WRONGUSAGE; };
  return s;
}

// Shared by every drawing call; gfx_services_reset puts these defaults back.
qmGfxServices g_services = default_services();
qmBlitGlobals g_blit;

}  // namespace

// A reference, so the platform replaces single hooks in place.
qmGfxServices& gfx_services() {
  return g_services;
}
void gfx_services_reset() {
  g_services = default_services();
}
qmBlitGlobals& blit_globals() {
  return g_blit;
}

// --- scratch buffer --------------------------------------------------------------------------

namespace {

// One buffer shared by all of SAFEBLT's shaped-clip passes; each pass overwrites it, and it is
// kept between calls.
uint8_t* g_scratch = nullptr;
size_t g_scratch_size = 0;

// Grows only; nullptr when a larger buffer cannot be had.
uint8_t* scratch(size_t size) {
  // Grows only: a smaller request gets the larger buffer back. The old buffer is freed before the
  // new malloc, so a failed allocation leaves no buffer and size 0, and the next request tries
  // again.
  if (size > g_scratch_size) {
    std::free(g_scratch);
    g_scratch = static_cast<uint8_t*>(std::malloc(size));
    g_scratch_size = g_scratch ? size : 0;
  }
  return g_scratch;
}

}  // namespace

// Gives the buffer back; the next scratch call allocates afresh.
void blit_free_scratch() {
  std::free(g_scratch);
  g_scratch = nullptr;
  g_scratch_size = 0;
}

// --- helpers ---------------------------------------------------------------------------------

uint32_t rgb_blend(uint32_t a, uint32_t b, int32_t f) {
  // Mixes each of the three low bytes as ca + ((cb - ca) * f >> 8), f in 256ths toward b; the top
  // byte of the result is 0. Example: ca 0, cb 255, f 128 gives 127; ca 255, cb 0, f 128 gives 255
  // + (-32640 >> 8) = 255 - 128 = 127, the shift rounding down.
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t ca = int32_t((a >> shift) & 0xFF), cb = int32_t((b >> shift) & 0xFF);
    out |= uint32_t((ca + (((cb - ca) * f) >> 8)) & 0xFF) << shift;
  }
  return out;
}

namespace {

// The clipping of SAFEBLT, inlined there: every drawing passes through it. The corners move; the
// records give the bounds.
inline bool clip_rects(int32_t* sx, int32_t* sy, int32_t* dx, int32_t* dy, int32_t* w, int32_t* h,
                       const BlitSource& source, const BlitTarget& dest, const qmClipRegion* region,
                       bool use_region) {
  // The bounds are the destination's, narrowed by the region when one applies: a region larger
  // than the destination must not let the blit write outside it.
  int64_t left = 0, top = 0, right = dest.width, bottom = dest.height;
  // 64-bit sums, so a region's x + width cannot overflow.
  if (region && use_region) {
    left = std::max<int64_t>(left, region->x);
    top = std::max<int64_t>(top, region->y);
    right = std::min<int64_t>(right, int64_t(region->x) + region->width);
    bottom = std::min<int64_t>(bottom, int64_t(region->y) + region->height);
  }
  // One axis: a destination start below lo moves the source start forward by the same amount and
  // shortens the run, then the run is cut to what is left of the source and of the bounds.
  // Example: sx 0, dx -5, n 20, lo 0, hi 100, source 30 wide gives sx 5, dx 0, n 15. A start past
  // hi or past the source end leaves n at 0 and returns false.
  auto axis = [](int32_t* s, int32_t* d, int32_t* n, int64_t lo, int64_t hi, int32_t s_size) {
    int64_t ss = *s, dd = *d, nn = *n;
    if (dd < lo) {
      ss += lo - dd;
      nn -= lo - dd;
      dd = lo;
    }
    nn = std::min({nn, int64_t(s_size) - ss, hi - dd});
    *s = int32_t(std::min<int64_t>(ss, INT32_MAX));
    *d = int32_t(dd);
    *n = int32_t(std::max<int64_t>(nn, 0));
    return nn >= 1;
  };
  // Both axes run before the test, so both corners and sizes are written even when one axis is
  // empty.
  const bool x_ok = axis(sx, dx, w, left, right, source.width);
  const bool y_ok = axis(sy, dy, h, top, bottom, source.height);
  return x_ok && y_ok;
}

}  // namespace

// Applies the region whenever one is given and writes the clipped corners back into the records.
bool blit_clip_rects(BlitSource& source, BlitTarget& dest, int32_t* w, int32_t* h,
                     const qmClipRegion* region) {
  return clip_rects(&source.x, &source.y, &dest.x, &dest.y, w, h, source, dest, region, true);
}

void display_present_rect(const qmBitmap* bitmap, int32_t sx, int32_t sy, qmBlitOutput* output,
                          int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t flags) {
  if (bitmap == nullptr || output == nullptr) return;
  // While a recording with flag 4 is on, a present without flag 2 or 4 only marks the frame
  // changed; nothing reaches the window.
  qmRecording* rec = g_blit.recording;
  if (rec && (rec->flags & 4) && !(flags & (2 | 4))) {
    rec->frame_changed = 1;
    return;
  }
  // Flag 1 on a scaled output whose scaled size differs from the bitmap sends the whole bitmap,
  // stretched to the scaled size, whatever rectangle was asked for. While recording, even that is
  // skipped.
  if ((flags & 1) && output->scaled &&
      (output->scaled_width != bitmap->width || output->scaled_height != bitmap->height)) {
    if (!rec)
      g_services.window_blit(bitmap, 0, 0, output, 0, 0, bitmap->width, bitmap->height,
                             output->scaled_width, output->scaled_height, flags);
    return;
  }
  // Otherwise the rectangle goes across one to one; the zero target size marks the unscaled case.
  g_services.window_blit(bitmap, sx, sy, output, dx, dy, w, h, 0, 0, flags);
}

// Draws the borders first. A double-buffered output hands the whole refresh to display_refresh;
// otherwise the full picture is composed and presented here.
void display_refresh_whole(qmState* state, qmBlitOutput* output, int32_t flags) {
  if (output == nullptr) return;
  g_services.draw_borders(output);
  if (output->double_buffer || output->second_buffer) {
    g_services.display_refresh(output, 1, flags);
    return;
  }
  qmBlitPicture* pic = output->picture;
  if (pic == nullptr || output->front == nullptr) return;
  // Layers and shown sprites are composed over a copy of the front bitmap, which stays their clean
  // background.
  qmBitmap* shown =
      (output->layers_on || pic->sprites) && output->back ? output->back : output->front;
  // The whole picture is recomposed, then presented with flag 1 and PRESENT_WHOLE, so a scaled
  // output receives it stretched.
  g_services.layers_redraw(state, output, pic, shown, 0, 0, pic->width, pic->height, 0, 0);
  display_present_rect(shown, 0, 0, output, 0, 0, pic->width, pic->height,
                       flags | 1 | PRESENT_WHOLE);
}

// --- SAFEBLT ---------------------------------------------------------------------------------

namespace {

// Compares inclusive end corners in 64 bits along the sprite list. Example: a rectangle at x 10, w
// 5 covers 10..14; a sprite at 14 overlaps it and one at 15 does not.
bool sprite_overlaps(const qmBlitPicture* pic, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (pic == nullptr) return false;
  const int64_t x2 = int64_t(x) + w - 1, y2 = int64_t(y) + h - 1;
  for (const qmSpriteRect* s = pic->sprites; s; s = s->next) {
    const int64_t sx2 = int64_t(s->x) + s->width - 1, sy2 = int64_t(s->y) + s->height - 1;
    if (x <= sx2 && s->x <= x2 && y <= sy2 && s->y <= y2) return true;
  }
  return false;
}

// The rectangle (x, y, w, h) limited to a plane of width x height; false when nothing is left.
bool inside_plane(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t width, int32_t height,
                  int32_t& sx, int32_t& sy) {
  // Cuts a negative start and moves the source corner by the same amount. Example: x -3, w 10
  // gives x 0, w 7, sx + 3. Only the plane's far edges limit the size; the source is not
  // consulted.
  if (x < 0) sx -= x, w += x, x = 0;
  if (y < 0) sy -= y, h += y, y = 0;
  w = int32_t(std::min<int64_t>(w, int64_t(width) - x));
  h = int32_t(std::min<int64_t>(h, int64_t(height) - y));
  return w >= 1 && h >= 1;
}

// Draws the source into a bitmap target by the planes it brings (step 7).
void draw_into(const qmBitmap* source, int32_t sx, int32_t sy, qmBitmap* target, int32_t dx,
               int32_t dy, int32_t w, int32_t h, const qmMask* mask, const qmAlphaChannel* alpha,
               bool target_has_alpha) {
  // A mask takes priority over alpha. Alpha is blended into the pixels only when the target has no
  // alpha plane of its own. With a target plane, pixels are gated by alpha when alpha_blend is on,
  // else copied whole, and the alpha itself goes into that plane in step 8.
  if (mask) {
    BLTMASK(source, sx, sy, target, dx, dy, w, h, mask);
  } else if (alpha) {
    if (!target_has_alpha) {
      BLTALPHABITMAP(source, sx, sy, target, dx, dy, w, h, alpha);
    } else if (g_blit.alpha_blend) {
      // The locks are filled on the stack; both are unlocked even when one failed to fill.
      qmBitmapLock s, d;
      qmos_lock_bitmap(source, &s);
      qmos_lock_bitmap(target, &d);
      if (s.locked && d.locked)
        alpha_gated_copy_loop(s.pixels, sx, sy, sx, sy, s.pixels_per_row, d.pixels, dx, dy,
                              d.pixels_per_row, w, h, alpha->data, alpha->bytes_per_row);
      qmos_unlock_bitmap(&d);
      qmos_unlock_bitmap(&s);
    } else {
      BLTBITMAP(source, sx, sy, target, dx, dy, w, h);
    }
  } else {
    BLTBITMAP(source, sx, sy, target, dx, dy, w, h);
  }
}

// The source's alpha plane into the selected target's (step 8). Out of SAFEBLT's own code: the
// records it builds there would cost every call a few instructions, this path or not.
[[gnu::noinline]] void copy_into_target_alpha(const qmAlphaChannel* alpha, int32_t sx, int32_t sy,
                                              qmAlphaChannel* target, int32_t dx, int32_t dy,
                                              int32_t w, int32_t h, int32_t bound_w,
                                              int32_t bound_h, int32_t mode) {
  // The source plane is clipped to its own size and the target to the given bounds.
  alpha_copy_rect_clipped(
      {.alpha = alpha, .width = alpha->width, .height = alpha->height, .x = sx, .y = sy},
      {.alpha = target, .width = bound_w, .height = bound_h, .x = dx, .y = dy}, w, h, mode,
      g_blit.alpha_intensity);
}

// Keeps the selected target's mask and alpha plane in step with what was drawn (step 8).
void update_target_planes(const qmBlitOutput* out, bool have_dest, int32_t sx, int32_t sy,
                          int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t dest_w,
                          int32_t dest_h, const qmMask* mask, const qmAlphaChannel* alpha) {
  // Drawing into an explicit destination copies the source's coverage plainly (MASKVANILLACOPY);
  // drawing to the output uses the global mask mode. Coverage comes from the mask bits, alpha
  // turned to bits, or the whole rectangle.
  if (qmMask* tm = out->target_mask) {
    int32_t x = dx, y = dy, ww = w, hh = h, msx = sx, msy = sy;
    if (inside_plane(x, y, ww, hh, tm->width, tm->height, msx, msy)) {
      const int32_t mode = have_dest ? MASKVANILLACOPY : g_blit.mask_mode;
      if (mask)
        qmos_blit_mask_bits(mask, msx, msy, tm, x, y, ww, hh, mode);
      else if (alpha)
        alpha_to_mask(alpha, msx, msy, tm, x, y, ww, hh, mode);
      else
        qmos_mask_rect_op(tm, x, y, ww, hh, mode);
    }
  }
  if (qmAlphaChannel* ta = out->target_alpha) {
    // An alpha_intensity of -1 turns the intensity off; it also never applies to an explicit
    // destination. Modes: 6 for intensity, 1 when alpha_blend is on, 0 otherwise.
    const bool intensity = !have_dest && g_blit.alpha_intensity != -1;
    if (alpha) {
      const int32_t mode = intensity ? 6 : g_blit.alpha_blend ? 1 : 0;
      // Bounded by the smaller of the destination size and the plane's size.
      copy_into_target_alpha(alpha, sx, sy, ta, dx, dy, w, h, std::min(dest_w, ta->width),
                             std::min(dest_h, ta->height), mode);
      return;
    }
    int32_t x = dx, y = dy, ww = w, hh = h, msx = sx, msy = sy;
    if (!inside_plane(x, y, ww, hh, ta->width, ta->height, msx, msy)) return;
    // Without source alpha, the covered pixels of the plane get full opacity or the intensity,
    // through the mask when there is one and over the whole rectangle otherwise.
    const uint8_t value = intensity ? uint8_t(g_blit.alpha_intensity) : 255;
    if (mask)
      mask_to_alpha(mask, msx, msy, ta, x, y, ww, hh, value);
    else
      alpha_fill_rect(ta, x, y, ww, hh, value);
  }
}

// Restores "no current output" when the fallback display stood in, on every way out.
struct FallbackGuard {
  // Set only when SAFEBLT installed the fallback as current; the destructor then clears current on
  // every return path.
  bool active = false;
  ~FallbackGuard() {
    if (active) g_blit.current = nullptr;
  }
};

}  // namespace

// Draws a source rectangle, with optional mask and alpha, into a bitmap or the current output in
// nine steps. It returns the output used, or nullptr when there is none. It recurses for the
// sprite pass, with BLIT_INTERNAL stopping deeper recursion.
qmBlitOutput* SAFEBLT(qmState* state, const BlitSource& from, const BlitTarget& to, int32_t w,
                      int32_t h, int32_t flags, const qmClipRegion* clip) {
  const qmBitmap* source = from.bitmap;
  const qmMask* source_mask = from.mask;
  const qmAlphaChannel* source_alpha = from.alpha;
  const int32_t source_w = from.width, source_h = from.height;
  int32_t sx = from.x, sy = from.y;
  qmBitmap* dest = to.bitmap;
  const int32_t dest_w = to.width, dest_h = to.height;
  int32_t dx = to.x, dy = to.y;
  // 1. The output.
  FallbackGuard guard;
  qmBlitOutput* out = g_blit.current;
  // The fallback stands in only for a blit to an explicit bitmap that never touches the display
  // (BLIT_DESTONLY). BLIT_INTERNAL also keeps it out of the sprite pass.
  if (out == nullptr) {
    if (dest && (flags & BLIT_DESTONLY) && g_blit.fallback) {
      out = g_blit.current = g_blit.fallback;
      guard.active = true;
      flags |= BLIT_INTERNAL;
    } else {
      std::fputs("ERROR! SAFEBLT() CALLED WITH DISPLAY=NULL!\n", stderr);
      return nullptr;
    }
  }
  // A missing source draws nothing, but the output is still returned.
  if (source == nullptr) return out;

  // 2, 3. Clipping.
  if (sx < 0 || sy < 0) return out;
  // BLIT_NOCLIP ignores the region; the destination bounds still apply.
  const bool use_clip = clip && !(flags & BLIT_NOCLIP);
  if (!clip_rects(&sx, &sy, &dx, &dy, &w, &h, from, to, clip, use_clip)) return out;
  // The bounds given must not reach past the bitmaps themselves.
  if (int64_t(sx) + w > source->width || int64_t(sy) + h > source->height) return out;

  // Only a display takes part in the sprite pass, the targets chosen without a destination and the
  // presents.
  const bool is_display = out->object_type == kOutputDisplay;

  // 4. Sprite pass: draw underneath the sprites, then put them back on top.
  if (!(flags & BLIT_INTERNAL) && is_display && out->back &&
      sprite_overlaps(out->picture, dx, dy, w, h)) {
    // The inner calls carry BLIT_INTERNAL, so they draw directly instead of entering this pass
    // again. Their corners are already clipped, so clipping again changes nothing.
    const int32_t inner = flags | BLIT_INTERNAL;
    const BlitSource clipped{.bitmap = source,
                             .mask = source_mask,
                             .alpha = source_alpha,
                             .width = source_w,
                             .height = source_h,
                             .x = sx,
                             .y = sy};
    auto onto = [&](qmBitmap* b) {
      return BlitTarget{.bitmap = b, .width = dest_w, .height = dest_h, .x = dx, .y = dy};
    };
    // With BLIT_FRONT the picture is drawn first and the layers are rebuilt on back over it.
    // Otherwise the rectangle of back is prepared (pass 1), drawn into, and the sprites are put
    // back over it (pass 2).
    if ((flags & BLIT_FRONT) && out->front) {
      // Into the picture, which then is the background of the whole composition.
      SAFEBLT(state, clipped, onto(out->front), w, h, inner, clip);
      g_services.layers_redraw(state, out, out->picture, out->back, dx, dy, w, h, 0, 0);
    } else {
      g_services.layers_redraw(state, out, out->picture, out->back, dx, dy, w, h, 0, 1);
      SAFEBLT(state, clipped, onto(out->back), w, h, inner, clip);
      g_services.layers_redraw(state, out, out->picture, out->back, dx, dy, w, h, 0, 2);
    }
    // The composition only goes to the window: the picture keeps no sprite.
    const int32_t copy =
        (flags & ~(BLIT_FRONT | BLIT_ALWAYSFRONT | BLIT_REDRAW)) | BLIT_NOCLIP | BLIT_INTERNAL;
    // Copies the composed rectangle of back to dest. With no dest, the stripped flags leave no
    // target in the inner call, so its last branch presents straight from back.
    SAFEBLT(state,
            {.bitmap = out->back,
             .width = out->back->width,
             .height = out->back->height,
             .x = dx,
             .y = dy},
            onto(dest), w, h, copy, nullptr);
    return out;
  }

  // 5. A shaped clip region gates the source's planes through a temporary plane.
  qmAlphaChannel clip_alpha{};
  // The offsets place the destination corner inside the region's mask. The buffer spans source_w
  // by sy + h so that (sx, sy) addresses it as in the source plane. Step 4 returns before this
  // point, so no inner call ever shares the scratch buffer with this one.
  if (use_clip && clip->mask) {
    const int32_t cx = dx - clip->x, cy = dy - clip->y;
    if (source_alpha) {
      // Rows here are exactly source_w bytes, not raised to a multiple of 4; borrowed 1 keeps the
      // scratch buffer from being freed with the record.
      uint8_t* buf = scratch(size_t(source_w) * size_t(sy + h));
      if (buf == nullptr) return out;
      clip_combine_alpha(clip->mask->data, clip->mask_bpr, cx, cy, source_alpha->data,
                         source_alpha->bytes_per_row, sx, sy, w, h, buf, source_w);
      clip_alpha = {buf, source_w, sy + h, source_w, {0, 0}, 1};
      source_alpha = &clip_alpha;
    } else {
      // A source without a mask passes nullptr and a row length of 0.
      const int32_t bpr = mask_bytes_per_row(source_w);
      uint8_t* buf = scratch(size_t(bpr) * size_t(sy + h));
      if (buf == nullptr) return out;
      clip_combine_mask(clip->mask->data, clip->mask_bpr, cx, cy,
                        source_mask ? source_mask->data : nullptr,
                        source_mask ? source_mask->bytes_per_row : 0, sx, sy, w, h, buf, source_w);
      source_mask = qmos_scratch_mask(buf, source_w, sy + h);
    }
  }

  // 6. The target.
  qmBitmap* target = nullptr;
  const qmBitmap* presented = nullptr;
  // Without a destination, a display draws into front for BLIT_ALWAYSFRONT, or for BLIT_FRONT when
  // no layers are on. With layers and BLIT_REDRAW there is no target: the layers are rebuilt into
  // back and back is presented. Any other case leaves no target.
  if (dest) {
    target = dest;
  } else if (is_display) {
    if ((flags & BLIT_ALWAYSFRONT) || ((flags & BLIT_FRONT) && !out->layers_on)) {
      target = out->front;
      if (!(flags & BLIT_NOPRESENT)) presented = out->front;
    } else if (out->layers_on && (flags & BLIT_REDRAW)) {
      g_services.layers_redraw(state, out, out->picture, out->back, dx, dy, w, h, 0, 0);
      presented = out->back;
    }
  }
  // The BLT primitives do not clip, so a rectangle past the target draws nothing.
  if (target && (int64_t(dx) + w > target->width || int64_t(dy) + h > target->height)) return out;

  // 7. Drawing.
  if (target) {
    // On a scaled display, drawing into front is repeated on back, which is what step 9 presents
    // stretched.
    draw_into(source, sx, sy, target, dx, dy, w, h, source_mask, source_alpha,
              out->target_alpha != nullptr);
    if (!(flags & BLIT_DESTONLY) && is_display && out->scaled && target == out->front &&
        out->back && int64_t(dx) + w <= out->back->width && int64_t(dy) + h <= out->back->height)
      draw_into(source, sx, sy, out->back, dx, dy, w, h, source_mask, source_alpha,
                out->target_alpha != nullptr);
  }

  // 8. The selected target's own planes.
  if (!(flags & BLIT_DESTONLY))
    update_target_planes(out, dest != nullptr, sx, sy, dx, dy, w, h, dest_w, dest_h, source_mask,
                         source_alpha);

  // 9. Present.
  if (flags & BLIT_DESTONLY) return out;
  // Presenting a scaled front sends back instead; with flag 1, display_present_rect stretches it
  // whole.
  if (presented) {
    const bool whole_scaled = presented == out->front && out->scaled && out->back;
    display_present_rect(whole_scaled ? out->back : presented, dx, dy, out, dx, dy, w, h, 1);
  } else if (!dest && !target && is_display && !source_mask && !source_alpha &&
             !(out->layers_on && (flags & BLIT_REDRAW)) && !(flags & BLIT_NOPRESENT)) {
    // Without a target, a plain source goes to the window straight from the source bitmap.
    display_present_rect(source, sx, sy, out, dx, dy, w, h, 0);
  }
  return out;
}

// --- SAFEBLT_RECTS --------------------------------------------------------------------------

namespace {

// A rectangle clipped as SAFEBLT clips it: source corner, front corner, size.
struct Piece {
  // Coordinates after SAFEBLT's clipping; dx, dy are in front's coordinates.
  int32_t sx, sy, dx, dy, w, h;
};

// Windows show 32-bit pixels in 64-byte lines: rectangles closer than this share the lines between.
constexpr int32_t kJoinGap = 16;

// Whether SAFEBLT would draw a plain rectangle into the display's front bitmap and present just
// that rectangle of it, with nothing else on the window over the picture.
bool plain_output(const qmBlitOutput* out, int32_t flags) {
  // True only for a display presenting straight from a 4-byte front, with no target planes,
  // scaling, layers, second buffer or sprites, and a front-directed blit that is not
  // BLIT_DESTONLY.
  if (!out || out->object_type != kOutputDisplay || !out->front) return false;
  if (out->target_mask || out->target_alpha || out->scaled || out->layers_on) return false;
  if (out->double_buffer || out->second_buffer) return false;
  if (out->picture && out->picture->sprites) return false;
  if (!(flags & (BLIT_FRONT | BLIT_ALWAYSFRONT)) || (flags & BLIT_DESTONLY)) return false;
  return out->front->bytes_per_pixel == 4;
}

// The same for a source without planes, of 4-byte pixels, other than the front bitmap.
bool plain_front(const qmBlitOutput* out, const qmBitmap* source, int32_t flags, const qmMask* mask,
                 const qmAlphaChannel* alpha) {
  // The source must differ from front, so a copied span never overlaps its own reading.
  if (!plain_output(out, flags) || mask || alpha) return false;
  return source != out->front && source->bytes_per_pixel == 4;
}

// n pixels: short spans (many to a row) as two overlapping moves each, without a call.
inline void copy_span(uint32_t* to, const uint32_t* from, int32_t n) {
  // Copies the first k and the last k pixels; for k <= n <= 2k the two cover the span, overlapping
  // in the middle. Example: n 6 with 16-byte blocks copies pixels 0..3 and 2..5. Both loads come
  // before both stores.
  auto two_moves = [&](auto block) {
    constexpr int32_t k = int32_t(sizeof(block) / 4);
    decltype(block) last;
    std::memcpy(&block, from, sizeof block);
    std::memcpy(&last, from + n - k, sizeof last);
    std::memcpy(to, &block, sizeof block);
    std::memcpy(to + n - k, &last, sizeof last);
  };
  struct Block16 {
    uint8_t b[16];
  };
  struct Block32 {
    uint8_t b[32];
  };
  // Fewer than 4 go one by one; 4..8 use 16-byte blocks, 9..16 32-byte blocks, and longer spans go
  // through one memcpy.
  if (n < 4) {
    for (int32_t i = 0; i < n; ++i) to[i] = from[i];
  } else if (n <= 8) {
    two_moves(Block16{});
  } else if (n <= 16) {
    two_moves(Block32{});
  } else {
    std::memcpy(to, from, size_t(n) * 4);
  }
}

// Draws and presents the pieces band by band: a band is a run of rows with the same pieces on it.
void draw_rowwise(qmBlitOutput* out, const qmBitmap* source, std::vector<Piece>& pieces,
                  bool present, std::vector<const Piece*>& active) {
  // Pieces in top order; within a band, active stays sorted by left edge, a new piece going after
  // others with the same dx.
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece& a, const Piece& b) { return a.dy < b.dy; });
  qmBitmap* front = out->front;
  const size_t s_ppr = size_t(source->bytes_per_row / 4), d_ppr = size_t(front->bytes_per_row / 4);
  active.clear();
  size_t next = 0;
  int64_t y = 0;
  // When nothing is active, y jumps to the next piece's top. A band ends at the next piece's top
  // or at the first bottom among the active pieces. Example: pieces over rows 0..9 and 5..14 give
  // bands 0..4, 5..9 and 10..14.
  while (next < pieces.size() || !active.empty()) {
    if (active.empty()) y = std::max<int64_t>(y, pieces[next].dy);
    for (; next < pieces.size() && pieces[next].dy <= y; ++next) {
      const Piece* p = &pieces[next];
      active.insert(std::upper_bound(active.begin(), active.end(), p,
                                     [](const Piece* a, const Piece* b) { return a->dx < b->dx; }),
                    p);
    }
    int64_t end = next < pieces.size() ? pieces[next].dy : INT64_MAX;
    for (const Piece* p : active) end = std::min<int64_t>(end, int64_t(p->dy) + p->h);
    for (int64_t row = y; row < end; ++row) {
      uint32_t* to = front->pixels + size_t(row) * d_ppr;
      for (const Piece* p : active)
        copy_span(to + p->dx,
                  source->pixels + size_t(p->sy + (row - p->dy)) * s_ppr + size_t(p->sx), p->w);
    }
    // Neighbours in left order whose gap is under kJoinGap go out as one rectangle of the band's
    // height. Example: dx 0 w 10 and dx 20 w 5 have a gap of 10, so one rectangle 25 wide.
    if (present) {
      for (size_t i = 0; i < active.size();) {
        int64_t left = active[i]->dx, right = int64_t(active[i]->dx) + active[i]->w;
        for (++i; i < active.size() && active[i]->dx - right < kJoinGap; ++i)
          right = std::max<int64_t>(right, int64_t(active[i]->dx) + active[i]->w);
        display_present_rect(front, int32_t(left), int32_t(y), out, int32_t(left), int32_t(y),
                             int32_t(right - left), int32_t(end - y), 1);
      }
    }
    // Pieces ending at this band's bottom leave; y moves to the band's end.
    std::erase_if(active, [&](const Piece* p) { return int64_t(p->dy) + p->h <= end; });
    y = end;
  }
}

}  // namespace

// Each rectangle is in source coordinates and lands at its own position moved by (to.x, to.y).
// Outside the plain front case every rectangle goes through SAFEBLT, to the current output, with
// no bitmap target.
void SAFEBLT_RECTS(qmState* state, const BlitSource& from, const BlitRect* rects, size_t n,
                   const BlitTarget& to, int32_t flags) {
  const qmBitmap* source = from.bitmap;
  const int32_t dx = to.x, dy = to.y;
  auto one_by_one = [&] {
    BlitSource part = from;
    for (size_t i = 0; i < n; ++i) {
      const BlitRect& b = rects[i];
      const int64_t x = int64_t(b.x) + dx, y = int64_t(b.y) + dy;
      if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
      part.x = b.x, part.y = b.y;
      SAFEBLT(state, part,
              {.width = to.width, .height = to.height, .x = int32_t(x), .y = int32_t(y)}, b.width,
              b.height, flags, nullptr);
    }
  };
  qmBlitOutput* out = g_blit.current;
  if (!source || !plain_front(out, source, flags, from.mask, from.alpha)) {
    one_by_one();
    return;
  }
  // Reused between calls so steady drawing does not allocate.
  static std::vector<Piece> pieces;  // kept for their storage: drawing runs on the one UI thread
  static std::vector<const Piece*> active;
  // Any bad_alloc happens before a single pixel is drawn, so falling back to one-by-one drawing
  // draws no rectangle twice.
  try {
    pieces.clear();
    for (size_t i = 0; i < n; ++i) {
      const BlitRect& b = rects[i];
      const int64_t x = int64_t(b.x) + dx, y = int64_t(b.y) + dy;
      if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
      Piece p{b.x, b.y, int32_t(x), int32_t(y), b.width, b.height};
      // SAFEBLT's own clipping and bounds, rectangle by rectangle.
      if (p.sx < 0 || p.sy < 0) continue;
      // Clipped to the target bounds without a region, then checked against the source and front,
      // as SAFEBLT checks them.
      if (!clip_rects(&p.sx, &p.sy, &p.dx, &p.dy, &p.w, &p.h, from, to, nullptr, false)) continue;
      if (int64_t(p.sx) + p.w > source->width || int64_t(p.sy) + p.h > source->height) continue;
      if (int64_t(p.dx) + p.w > out->front->width || int64_t(p.dy) + p.h > out->front->height)
        continue;
      pieces.push_back(p);
    }
    // Reserved here, inside the try, so the inserts in draw_rowwise cannot allocate.
    active.reserve(pieces.size());
  } catch (const std::bad_alloc&) {
    one_by_one();
    return;
  }
  draw_rowwise(out, source, pieces, !(flags & BLIT_NOPRESENT), active);
}

// Lets a caller ask beforehand whether the scaled fast path can apply to the current output.
bool blit_scales_directly(int32_t flags) {
  return plain_output(g_blit.current, flags);
}

// False means the fast path does not apply and the caller must draw another way; true means drawn,
// or nothing of it fell inside the bounds.
bool SAFEBLT_SCALED(qmState*, const qmBitmap* source, const BlitRect& from, const BlitRect& to,
                    int32_t bound_w, int32_t bound_h, int32_t flags) {
  const int32_t sx = from.x, sy = from.y, sw = from.width, sh = from.height;
  const int32_t dx = to.x, dy = to.y, dw = to.width, dh = to.height;
  qmBlitOutput* out = g_blit.current;
  if (!source || !plain_front(out, source, flags, nullptr, nullptr) || dw < 1 || dh < 1)
    return false;
  if (sx < 0 || sy < 0 || sw < 1 || sh < 1 || int64_t(sx) + sw > source->width ||
      int64_t(sy) + sh > source->height)
    return false;
  // The destination rectangle is cut to [0, bound) in 64 bits. Example: dx -10, dw 50, bound_w 30
  // gives x 0 and w 30, starting 10 pixels into the scaled picture.
  const int64_t left = std::max<int64_t>(dx, 0), top = std::max<int64_t>(dy, 0);
  const int64_t right = std::min<int64_t>(int64_t(dx) + dw, bound_w),
                bottom = std::min<int64_t>(int64_t(dy) + dh, bound_h);
  if (left >= right || top >= bottom) return true;  // nothing of it inside the bounds
  // Bounds past the front bitmap: SAFEBLT's own refusal decides.
  if (right > out->front->width || bottom > out->front->height) return false;
  const int32_t x = int32_t(left), y = int32_t(top), w = int32_t(right - left),
                h = int32_t(bottom - top);
  // Draws just the visible part of the source scaled to dw by dh, starting at the offset (left -
  // dx, top - dy) inside the scaled image; a nonzero code sends the caller to its other way.
  if (bitmap_draw_part(source, sx, sy, sw, sh, dw, dh, int32_t(left - dx), int32_t(top - dy), w, h,
                       out->front, x, y) != 0)
    return false;
  // Presents only the rectangle drawn.
  if (!(flags & BLIT_NOPRESENT)) display_present_rect(out->front, x, y, out, x, y, w, h, 1);
  return true;
}

}  // namespace qm

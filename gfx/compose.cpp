// Transformed copies, pattern fills and shape composition.
#include "gfx/compose.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "gfx/blitpixels.h"
#include "gfx/scale.h"
#include "gfx/transform.h"

namespace qm {

namespace {

// True when the w x h rectangle at (x, y) lies wholly inside a width x height plane. The right and
// bottom edges are summed in 64 bits, so a large x + w cannot wrap. An empty rectangle on the far
// edge passes: x = 10, w = 0 and width = 10 give 10 <= 10.
bool rect_inside(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height) {
  return x >= 0 && y >= 0 && w >= 0 && h >= 0 && int64_t(x) + w <= width &&
         int64_t(y) + h <= height;
}

}  // namespace

int32_t bitmap_transform_new(const qmBitmap* source, const qmMask* source_mask,
                             const qmAlphaChannel* source_alpha, int32_t x, int32_t y, int32_t w,
                             int32_t h, const double* matrix, int32_t smooth, qmBitmap** out_bitmap,
                             qmMask** out_mask, qmAlphaChannel** out_alpha, int32_t* out_width,
                             int32_t* out_height) {
  // Each plane that is given must hold the whole rectangle; a null plane is not checked. This test
  // runs before anything is allocated, so a rejected call writes no output.
  if ((source && !rect_inside(x, y, w, h, source->width, source->height)) ||
      (source_mask && !rect_inside(x, y, w, h, source_mask->width, source_mask->height)) ||
      (source_alpha && !rect_inside(x, y, w, h, source_alpha->width, source_alpha->height)))
    return ERR_WRONGUSAGE;

  // 1. The new size. A singular or non-finite matrix has no extent and leaves a 1 x 1 result
  // that the resampler never draws into.
  int32_t nw = 0, nh = 0;
  double min_x = 0, min_y = 0;
  // Only matrix[0] to matrix[3] are ever read in this function.
  const bool finite = std::isfinite(matrix[0]) && std::isfinite(matrix[1]) &&
                      std::isfinite(matrix[2]) && std::isfinite(matrix[3]);
  // With any non-finite entry the corners are not computed, so nw, nh, min_x and min_y keep their
  // zeros.
  if (finite) rect_transform_corners(matrix, w, h, &nw, &nh, &min_x, &min_y);
  // Both sizes are raised to at least 1 so no plane is allocated empty. A size of 0, whether from
  // the corners or from the non-finite case, becomes 1.
  nw = std::max(nw, 1);
  nh = std::max(nh, 1);

  // 2, 3. The new planes.
  qmBitmap* bitmap = nullptr;
  qmMask* mask = nullptr;
  qmAlphaChannel* alpha = nullptr;
  // Frees all three new planes; used on the failure paths once any allocation may have happened.
  auto free_all = [&] {
    qmos_free_bitmap(bitmap);
    qmos_free_mask(mask);
    qmos_free_alpha(alpha);
  };
  // A new bitmap is made only for a source bitmap. If that allocation fails nothing else exists
  // yet, so returning at once loses nothing.
  if (source && (bitmap = qmos_alloc_bitmap(nw, nh)) == nullptr) return ERR_MEM;
  // Exactly one of alpha or mask is attempted: an alpha plane when the source has one, otherwise a
  // mask, even when there is no source mask.
  if (source_alpha)
    alpha = qmos_alloc_alpha(nw, nh, 1);
  else
    mask = qmos_alloc_mask(nw, nh, 1);
  // Whichever of the two was attempted failed, and the bitmap made above is released with it.
  if (!alpha && !mask) {
    free_all();
    return ERR_MEM;
  }

  // 4 to 7. The job.
  const double block[6] = {matrix[0], matrix[1], matrix[2], matrix[3], -min_x, -min_y};
  qmTransformJob job{};
  qmBitmapLock s{}, d{};
  if (source) {
    // && stops after a failed source lock and leaves d unlocked; the failure path unlocks both
    // locks either way. Only 4-byte pixels are accepted.
    const bool ok = qmos_lock_bitmap(source, &s) && qmos_lock_bitmap(bitmap, &d);
    if (!ok || s.bytes_per_pixel != 4) {
      qmos_unlock_bitmap(&d);
      qmos_unlock_bitmap(&s);
      free_all();
      return ERR_LOCKBMAP;
    }
    // The source pointer starts at (x, y), so the resampler reads from the rectangle's top-left.
    // Rows are stepped in pixels_per_row elements.
    job.source = s.pixels + ptrdiff_t(y) * s.pixels_per_row + x;
    job.dest = d.pixels;
    job.source_ppr = s.pixels_per_row;
    job.dest_ppr = d.pixels_per_row;
    job.format = s.format;
    job.bytes_per_pixel = s.bytes_per_pixel;
  }
  // The pixel and alpha pointers add the column x, but the source mask pointer only advances by
  // rows. The job's sx therefore carries the column for the mask.
  job.sx = x;
  job.sy = y;
  job.source_width = w;
  job.source_height = h;
  job.dest_width = nw;
  job.dest_height = nh;
  if (source_mask) {
    job.source_mask = source_mask->data + ptrdiff_t(y) * source_mask->bytes_per_row;
    job.source_mask_bpr = source_mask->bytes_per_row;
  }
  // A destination mask exists only when no source alpha was given, so exactly one of dest_mask and
  // dest_alpha is set.
  if (mask) {
    job.dest_mask = mask->data;
    job.dest_mask_bpr = mask->bytes_per_row;
  }
  // alpha is non-null here: with a source alpha, the allocation above either succeeded or the
  // function returned.
  if (source_alpha) {
    job.source_alpha = source_alpha->data + ptrdiff_t(y) * source_alpha->bytes_per_row + x;
    job.source_alpha_bpr = source_alpha->bytes_per_row;
    job.dest_alpha = alpha->data;
    job.dest_alpha_bpr = alpha->bytes_per_row;
  }
  // The job's transform keeps the matrix's 2x2 part and replaces the offset with -min_x and -min_y
  // from rect_transform_corners, which shifts the turned rectangle into the new planes.
  job.transform = block;
  job.smooth = smooth;
  transform_pixels(job);
  // Unlocking runs after the resampler returns. When there is no source, s and d are still their
  // zero-initialised values.
  qmos_unlock_bitmap(&d);
  qmos_unlock_bitmap(&s);

  // 8. The results.
  if (out_bitmap)
    *out_bitmap = bitmap;
  else
    qmos_free_bitmap(bitmap);
  // Each plane the caller did not ask for is freed, so every plane made is either handed out or
  // released.
  if (out_mask)
    *out_mask = mask;
  else
    qmos_free_mask(mask);
  if (out_alpha)
    *out_alpha = alpha;
  else
    qmos_free_alpha(alpha);
  // The size is reported even for the 1 x 1 result of a degenerate matrix.
  if (out_width) *out_width = nw;
  if (out_height) *out_height = nh;
  return 0;
}

int32_t path_fill_pattern(qmState* state, qmBitmap* target, int32_t x, int32_t y, int32_t width,
                          int32_t height, const qmShapeStyle* style, const double* matrix) {
  qmBrushPlanes brush{};
  // A lookup error is passed on unchanged. A brush without a bitmap fills nothing and still
  // returns 0.
  if (int32_t err = gfx_services().brush_find(state, style->texture_brush, &brush)) return err;
  if (brush.bitmap == nullptr) return 0;
  const qmBitmap* texture = brush.bitmap;
  qmBitmap* scaled = nullptr;
  int32_t tw = brush.width, th = brush.height;
  // Only the magnitudes of the diagonal count: a mirrored texture tiles unmirrored.
  if (matrix && !(std::fabs(matrix[0]) == 1.0 && std::fabs(matrix[3]) == 1.0)) {
    // Each side is scaled by the magnitude of its diagonal entry: a 32 x 16 brush under m0 = -2
    // and m3 = 0.5 tiles as 64 x 8.
    tw = to_i32(brush.width * std::fabs(matrix[0]));
    th = to_i32(brush.height * std::fabs(matrix[3]));
    // A scale that takes either side below 1 pixel draws nothing and counts as success.
    if (tw < 1 || th < 1) return 0;
    const qmBlitOutput* out = blit_globals().current;
    // Smoothing follows the current blit output's setting, or none when there is no current
    // output.
    const int32_t smooth = out ? out->smooth_scale : 0;
    if (int32_t err = bitmap_draw(brush.bitmap, nullptr, nullptr, 0, 0, nullptr, brush.width,
                                  brush.height, tw, th, smooth, &scaled, nullptr, nullptr))
      return err;
    // scaled is owned here and is released after the fill; it stays nullptr when no scaling was
    // needed.
    texture = scaled;
  }
  // One tile is tw x th, and its origin comes from the style's texture offset.
  texture_fill(
      target, x, y, width, height,
      {.bitmap = texture, .width = tw, .height = th, .x = style->texture_x, .y = style->texture_y});
  qmos_free_bitmap(scaled);
  return 0;
}

void shape_merge_alpha(const qmShapeMerge& m) {
  // Opacities are the complements of the transparencies: a shadow transparency of 64 draws at 191.
  const int32_t shadow_op = 255 - m.shadow_transparency, edge_op = 255 - m.edge_transparency,
                fill_op = 255 - m.fill_transparency;
  // Colour (or the texture) through a plane read from its (0, 0), clipped to the target.
  auto draw = [&](const qmAlphaChannel* plane, int32_t pw, int32_t ph, int32_t px, int32_t py,
                  uint32_t colour, const qmBitmap* texture, int32_t mode, bool into_alpha,
                  int32_t level) {
    // Paints the colour, or the texture when one is given, through the plane. The into_alpha flag
    // decides whether the target's alpha plane also receives the result; without a plane or a
    // target nothing happens.
    if (plane == nullptr || m.target == nullptr) return;
    bltalphachannel_clipped({.alpha = plane, .width = pw, .height = ph},
                            {.bitmap = m.target,
                             .alpha = into_alpha ? m.target_alpha : nullptr,
                             .width = m.target_width,
                             .height = m.target_height,
                             .x = px,
                             .y = py},
                            pw, ph,
                            {.colour = colour, .mode = mode, .level = level, .texture = texture});
  };
  auto alpha = [&](const qmAlphaChannel* plane, int32_t pw, int32_t ph, int32_t px, int32_t py,
                   int32_t mode, int32_t intensity) {
    // Writes the plane only into the target's alpha plane, so it needs that plane to exist.
    if (plane == nullptr || m.target_alpha == nullptr) return;
    alpha_copy_rect_clipped({.alpha = plane, .width = pw, .height = ph},
                            {.alpha = m.target_alpha,
                             .width = m.target_width,
                             .height = m.target_height,
                             .x = px,
                             .y = py},
                            pw, ph, mode, intensity);
  };
  auto into_alpha = [&](const qmAlphaChannel* plane, int32_t pw, int32_t ph, int32_t px, int32_t py,
                        int32_t transparency, int32_t opacity) {
    if (transparency)
      alpha(plane, pw, ph, px, py, 4, opacity);
    else
      alpha(plane, pw, ph, px, py, 1, 0);
  };
  const qmAlphaChannel* fill = m.fill;
  const int32_t fw = m.fill_width, fh = m.fill_height, ew = m.edge_width, eh = m.edge_height;
  // The fill over an edge already drawn takes one of four routes. A fully transparent fill writes
  // only its alpha. A partly transparent fill writes alpha, then colour at fill_op. An opaque fill
  // over an opaque edge draws colour alone and keeps the edge's alpha. An opaque fill over a
  // transparent edge writes alpha, then colour at level 255.
  auto fill_after_edge = [&] {
    const int32_t fx = m.fill_x, fy = m.fill_y;
    if (m.fill_transparency == 255) {
      alpha(fill, fw, fh, fx, fy, 2, 0);
    } else if (m.fill_transparency != 0) {
      alpha(fill, fw, fh, fx, fy, 2, 0);
      draw(fill, fw, fh, fx, fy, m.fill_colour, m.texture, 2, true, fill_op);
    } else if (m.edge_transparency == 0) {
      draw(fill, fw, fh, fx, fy, m.fill_colour, m.texture, 1, false, 0);
    } else {
      alpha(fill, fw, fh, fx, fy, 2, 0);
      draw(fill, fw, fh, fx, fy, m.fill_colour, m.texture, 2, true, 255);
    }
  };
  // The planes go back to front: the shadow cut from the edge plane at the shadow position, then
  // its alpha, then the edge at the object position, then the fill.
  if (m.shadow && m.edge_on) {
    draw(m.edge, ew, eh, m.shadow_x, m.shadow_y, m.shadow_colour, nullptr, 0, false, 0);
    into_alpha(m.edge, ew, eh, m.shadow_x, m.shadow_y, m.shadow_transparency, shadow_op);
    draw(m.edge, ew, eh, m.object_x, m.object_y, m.edge_colour, nullptr, 2, true, edge_op);
    fill_after_edge();
  } else if (m.shadow) {
    // Without an edge, the shadow is cut from the fill plane. The fill is then drawn at level 255
    // together with its alpha, and fill_transparency is not consulted on this path.
    draw(fill, fw, fh, m.shadow_x, m.shadow_y, m.shadow_colour, nullptr, 0, false, 0);
    into_alpha(fill, fw, fh, m.shadow_x, m.shadow_y, m.shadow_transparency, shadow_op);
    draw(fill, fw, fh, m.object_x, m.object_y, m.fill_colour, m.texture, 2, true, 255);
  } else if (m.edge_on) {
    // For an edge without a shadow, the edge's colour and alpha come first, then the fill goes
    // over it by the same four routes.
    draw(m.edge, ew, eh, m.object_x, m.object_y, m.edge_colour, nullptr, 0, false, 0);
    into_alpha(m.edge, ew, eh, m.object_x, m.object_y, m.edge_transparency, edge_op);
    fill_after_edge();
  } else {
    // With neither shadow nor edge, the alpha plane is written before the colour. The colour draw
    // then leaves the alpha plane alone.
    into_alpha(fill, fw, fh, m.object_x, m.object_y, m.fill_transparency, fill_op);
    draw(fill, fw, fh, m.object_x, m.object_y, m.fill_colour, m.texture, 0, false, 0);
  }
}

}  // namespace qm

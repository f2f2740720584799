// The brush commands that convert other objects into brushes, transform, trim, filter and distort
// brushes, make shadow and border brushes, turn brushes into tables of colours and back, and read
// and write single pixels. Every command that changes a brush checks its arguments first, so a
// wrong argument never costs the layers showing the brush their picture.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "display/bgpic.h"
#include "display/brush.h"
#include "display/codecs/codecs.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/blitpixels.h"
#include "gfx/distort.h"
#include "gfx/effects.h"
#include "gfx/scale.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"

namespace qm {

// From gfx/compose.h, whose fill names clash with the picture library's.
int32_t bitmap_transform_new(const qmBitmap* source, const qmMask* source_mask,
                             const qmAlphaChannel* source_alpha, int32_t x, int32_t y, int32_t w,
                             int32_t h, const double* matrix, int32_t smooth, qmBitmap** out_bitmap,
                             qmMask** out_mask, qmAlphaChannel** out_alpha, int32_t* out_width,
                             int32_t* out_height);

namespace {

// Script commands that make brushes from other objects, change brushes in place, or read and write
// their pixels; brush_effects_commands and brush_effects_docs hand them out as two null-terminated
// tables in the same order. Commands that make a brush take an id argument, where Nil means an
// automatic id. They gather a Planes set of bitmap, mask and alpha, then call new_brush, which
// releases an explicitly named old brush, creates the new one and pushes its handle. Commands that
// change a brush read every argument, then get the brush through brush_to_change. Transforms,
// trimming and distortions build new planes and swap them in with brush_replace_planes, while the
// filters hand the brush's own planes to a kernel. kTypeMask and kTypeAlpha are the script's type
// numbers for a mask and an alpha channel.
constexpr int32_t kTypeMask = OBJ_MASK, kTypeAlpha = OBJ_ALPHACHANNEL;

// Argument n as the id for a new brush: Nil asks for an automatic id, and anything else is read as
// an explicit id with automatic set to false.
NewId new_id_at(qmState* L, int32_t n) {
  if (vm_type(L, n) == QM_TNIL) return {true, automatic_id()};
  return {false, arg_get_id(L, n)};
}

// Before a brush is made under an explicit id, brush_lookup is called for that id with false, and
// a nonzero result is an error that stops the caller. An automatic id skips the lookup and gives
// 0.
int32_t free_old(qmState* L, const NewId& id) {
  return id.automatic ? 0 : brush_lookup(L, id.id, false);
}

// The brush that argument 1 names, for a change in place.
int32_t brush_to_change(qmState* L, qmBrush** b) {
  // brush_find_for_change does the lookup and its error comes back unchanged, so b is only usable
  // when 0 is returned.
  return brush_find_for_change(arg_get_id(L, 1), b);
}

int32_t level_at(qmState* L, int32_t n) {
  // Reads argument n through number_or_percent with 255.0 as its third argument, truncates it and
  // clamps it to 0..255: 300 gives 255 and -4 gives 0.
  return std::clamp(to_i32(number_or_percent(L, n, 255.0)), 0, 255);
}

int32_t new_brush(qmState* L, const NewId& id, Planes& p, int32_t width, int32_t height,
                  int32_t transparent) {
  // Order matters: an explicit id is released by free_old before brush_new_from_planes claims it,
  // and a handle is pushed only for a brush that was created, push_new_id's result being what the
  // command returns.
  if (int32_t err = free_old(L, id)) return err;
  qmBrush* b = nullptr;
  if (int32_t err = brush_new_from_planes(id.id, BRUSHKIND_BITMAP, width, height, p, transparent,
                                          nullptr, &b))
    return err;
  return push_new_id(L, id, b);
}

// ---- conversion ---------------------------------------------------------------------------------

// The colour a brush taken from a masked layer reports as transparent: the mask came with the
// layer's image, not from a colour of it.
constexpr int32_t kLayerMaskColour = 0x123456;

// A frame argument counted from 1 as an index, -1 for none below 1.
int32_t frame_index(int32_t frame) {
  // Frame 1 gives index 0 and frame 3 gives index 2, while 0 or any negative gives -1, which the
  // hooks still receive before convert's own range check refuses it.
  return frame >= 1 ? frame - 1 : -1;
}

// Copies the source's current planes into p with its size and transparent colour, then makes the
// brush, and the source itself is not written. source_arg says which argument names the source,
// and only animations, sprites and layers read frame.
int32_t convert(qmState* L, int32_t type, int32_t source_arg, const NewId& id, int32_t frame) {
  Planes p;
  int32_t width = 0, height = 0, transparent = -1;
  switch (type) {
    case OBJ_BGPIC: {
      qmBGPic* pic = nullptr;
      if (int32_t err = bgpic_find(arg_get_id(L, source_arg), 0, &pic)) return err;
      // A background picture gives its working planes and its own transparent colour.
      width = pic->width, height = pic->height, transparent = pic->transparent;
      if (int32_t err = planes_copy(pic->working.bitmap, pic->working.mask, pic->working.alpha,
                                    width, height, &p))
        return err;
      break;
    }
    case OBJ_BRUSH: {
      const ObjectId source_id = arg_get_id(L, source_arg);
      // Converting a brush into its own explicit id is refused, so free_old never runs against the
      // brush being read.
      if (!id.automatic && source_id == id.id) return ERR_WRONGUSAGE;
      qmBrush* b = nullptr;
      if (int32_t err = brush_find(source_id, BRUSHFIND_NOVECTOR, &b)) return err;
      width = b->width, height = b->height, transparent = b->transparent;
      if (int32_t err = planes_copy(b->bitmap, b->mask, b->alpha, width, height, &p)) return err;
      break;
    }
    case OBJ_ANIM: {
      AnimFrameSlots f;
      // The hook is asked first with the zero-based index and its error wins. Only then are the
      // count and the frame checked: frame 5 of a 4-frame animation, or a frame without held
      // pixels, gives ERR_ANIMFRAME.
      if (int32_t err = anim_hooks().frame(L, arg_get_id(L, source_arg), frame_index(frame), &f))
        return err;
      if (frame < 1 || frame > f.count || !anim_frame_held(f)) return ERR_ANIMFRAME;
      width = f.width, height = f.height, transparent = f.transparent;
      if (int32_t err = planes_copy(*f.bitmap, *f.mask, *f.alpha, width, height, &p)) return err;
      break;
    }
    case OBJ_TEXTOBJECT: {
      TextObjectSlots o;
      if (int32_t err = textobject_hooks().find(L, arg_get_id(L, source_arg), &o)) return err;
      // A text object has no transparent colour, so transparent stays -1.
      width = o.width, height = o.height;
      if (int32_t err = planes_copy(o.bitmap, o.mask, o.alpha, width, height, &p)) return err;
      break;
    }
    case OBJ_LAYER:
      // The layer hook takes the argument position itself and fills p, width and height directly,
      // so this branch calls no planes_copy.
      if (int32_t err = layer_hooks().layer_picture(L, source_arg, frame, &p, &width, &height))
        return err;
      // A layer picture with a mask reports kLayerMaskColour, and one without a mask has no
      // transparent colour.
      transparent = p.mask ? kLayerMaskColour : -1;
      break;
    case OBJ_SPRITE: {
      SpriteFrameSlots f;
      if (int32_t err = sprite_hooks().frame(L, arg_get_id(L, source_arg), frame_index(frame), &f))
        return err;
      // Sprites are checked like animations, but here a missing bitmap alone marks a frame that
      // cannot be used.
      if (frame < 1 || frame > f.count || !f.bitmap) return ERR_ANIMFRAME;
      width = f.width, height = f.height, transparent = f.transparent;
      if (int32_t err = planes_copy(f.bitmap, f.mask, f.alpha, width, height, &p)) return err;
      break;
    }
    default:
      // Any type outside the six handled kinds is a usage error, returned before any brush is
      // released.
      return ERR_WRONGUSAGE;
  }
  // Reached only when every step above succeeded, with p holding the copy that new_brush builds
  // from.
  return new_brush(L, id, p, width, height, transparent);
}

int32_t cmd_converttobrush(qmState* L) {
  // ConvertToBrush takes type, source, id and an optional frame (default 1), so id is argument 3.
  arg_check_count(L, 3, 4);
  const int32_t type = to_i32(vm_arg_check_number(L, 1));
  const NewId id = new_id_at(L, 3);
  return convert(L, type, 2, id, to_i32(vm_arg_opt_number(L, 4, 1)));
}

int32_t cmd_getbrushlink(qmState* L) {
  // GetBrushLink shares convert with ConvertToBrush, only with the id first: id, type, source,
  // frame.
  arg_check_count(L, 3, 4);
  const NewId id = new_id_at(L, 1);
  const int32_t type = to_i32(vm_arg_check_number(L, 2));
  return convert(L, type, 3, id, to_i32(vm_arg_opt_number(L, 4, 1)));
}

// ---- transforms ---------------------------------------------------------------------------------

int32_t transform(qmBrush* b, const double* m, bool smooth) {
  // Works out the box around the transformed corners first, so an oversized result is refused as
  // ERR_MEM before any picture is made.
  int32_t width = 0, height = 0;
  rect_transform_corners(m, b->width, b->height, &width, &height, nullptr, nullptr);
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  Planes p;
  // One transparency plane is produced: an alpha channel when the brush has one, otherwise a mask.
  // width and height are overwritten with the size the kernel actually made.
  if (int32_t err = bitmap_transform_new(b->bitmap, b->mask, b->alpha, 0, 0, b->width, b->height, m,
                                         smooth ? 1 : 0, &p.bitmap, b->alpha ? nullptr : &p.mask,
                                         b->alpha ? &p.alpha : nullptr, &width, &height))
    return err;
  // A brush with neither plane gets a mask, so the corners outside the turned picture stay
  // transparent.
  brush_replace_planes(b, p, width, height);
  // A mask on a brush without a transparent colour is flagged BRUSH_MASK_MADE, and a brush that
  // already had a colour keeps it.
  if (b->mask && b->transparent == -1) b->transparent = BRUSH_MASK_MADE;
  return 0;
}

// True only when all n values are finite, so any NaN or infinity makes it false.
bool finite_all(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

int32_t cmd_transformbrush(qmState* L) {
  // Arguments: id, then a, b, c, d, then an optional smooth flag.
  arg_check_count(L, 5, 6);
  const double m[4] = {vm_arg_check_number(L, 2), vm_arg_check_number(L, 3),
                       vm_arg_check_number(L, 4), vm_arg_check_number(L, 5)};
  const bool smooth = flag_arg(L, 6);
  // A zero a or d is refused whatever b and c are, as is any non-finite entry. As an example, {1,
  // 2; 3, 4} reaches the kernel as {1, 3, 2, 4}.
  if (m[0] == 0 || m[3] == 0 || !finite_all(m, 4)) return ERR_WRONGUSAGE;
  // The script writes the matrix row by row {a, b; c, d}; the kernel takes its columns.
  const double columns[4] = {m[0], m[2], m[1], m[3]};
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return transform(b, columns, smooth);
}

int32_t cmd_rotatebrush(qmState* L) {
  // Arguments: id, the angle in degrees, optional x and y scales defaulting to 1, and an optional
  // smooth flag.
  arg_check_count(L, 2, 5);
  const double angle = vm_arg_check_number(L, 2);
  const double sx = vm_arg_opt_number(L, 3, 1.0), sy = vm_arg_opt_number(L, 4, 1.0);
  const bool smooth = flag_arg(L, 5);
  if (sx == 0 || sy == 0 || !std::isfinite(angle) || !std::isfinite(sx) || !std::isfinite(sy))
    return ERR_WRONGUSAGE;
  // Scale first, then turn counter-clockwise on the screen (y grows downwards).
  const double r = angle * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
  // Already in the column order that transform takes: 90 degrees with both scales 1 gives c near
  // 6e-17 and s = 1, so m is about {0, -1, 1, 0}. No zero check on the diagonal applies here.
  const double m[4] = {c * sx, -s * sx, s * sy, c * sy};
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return transform(b, m, smooth);
}

// ---- trim and rasterise -------------------------------------------------------------------------

// Bounding box of the visible pixels; false when there are none.
bool visible_box(const qmBrush* b, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) {
  *x0 = b->width, *y0 = b->height, *x1 = -1, *y1 = -1;
  // Scans every pixel, and a mask takes precedence over an alpha channel when both exist. The
  // caller must make sure one of them exists, because alpha is read without a check. A nonzero
  // alpha counts as visible. The start values x0 = width and x1 = -1 describe an empty box until a
  // visible pixel is found.
  for (int32_t y = 0; y < b->height; ++y) {
    for (int32_t x = 0; x < b->width; ++x) {
      const bool on = b->mask ? mask_bit(b->mask->data + int64_t(y) * b->mask->bytes_per_row, x)
                              : b->alpha->data[int64_t(y) * b->alpha->bytes_per_row + x] != 0;
      if (!on) continue;
      *x0 = std::min(*x0, x), *x1 = std::max(*x1, x);
      *y0 = std::min(*y0, y), *y1 = y;
    }
  }
  // Rows are scanned top to bottom, so y1 is simply the last visible row. In a 10 x 10 brush with
  // only (2, 3) and (5, 7) visible, the box is x0 2, y0 3, x1 5, y1 7.
  return *x1 >= 0;
}

int32_t cmd_trimbrush(qmState* L) {
  arg_check_count(L, 1, 1);
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  // A brush with neither mask nor alpha is left as it is and reports offsets 0, 0.
  int32_t left = 0, top = 0;
  if (b->mask || b->alpha) {
    int32_t x1 = 0, y1 = 0;
    // A brush with no visible pixel at all cannot be trimmed and gives ERR_TRANSBRUSH.
    if (!visible_box(b, &left, &top, &x1, &y1)) return ERR_TRANSBRUSH;
    // Bounds are inclusive, so the box 2..5 by 3..7 gives 4 by 5 pixels.
    const int32_t width = x1 - left + 1, height = y1 - top + 1;
    // When the box already covers the whole brush nothing is copied, and left and top are then 0.
    if (width != b->width || height != b->height) {
      Planes p;
      // Copies that rectangle of all three planes into p, which brush_replace_planes then puts in
      // place of the old planes.
      if (int32_t err = bitmap_new_with_parts(b->bitmap, b->mask, b->alpha, left, top, width,
                                              height, 0, &p.bitmap, &p.mask, &p.alpha))
        return err;
      brush_replace_planes(b, p, width, height);
    }
  }
  // Two results: the left and top of the kept box, in the old brush's coordinates.
  vm_push_number(L, left);
  vm_push_number(L, top);
  return 2;
}

int32_t cmd_rasterizebrush(qmState* L) {
  arg_check_count(L, 1, 1);
  const ObjectId id = arg_get_id(L, 1);
  qmBrush* b = nullptr;
  // A first lookup that also finds layer copies. A brush that is the current output target and not
  // a layer's copy may not be modified. An error from this lookup is ignored, and the second
  // lookup reports it.
  if (int32_t err = brush_find(id, BRUSHFIND_LAYERCOPIES, &b);
      err == 0 && !b->layer_copy && output_hooks().is_output_target(OBJ_BRUSH, b))
    return ERR_MODIFYABR;
  if (int32_t err = brush_find(id, BRUSHFIND_MODIFY, &b)) return err;
  // A brush that is not a vector brush already consists of pixels and is left untouched with 0.
  if (b->kind != BRUSHKIND_VECTOR) return 0;
  // The pixels already hold the picture at the brush's size; only the source goes.
  if (!b->bitmap) return ERR_LOCKBMAP;
  // Once the source is released the brush becomes a plain bitmap brush of its current size, with
  // transformed cleared and row_length equal to the width.
  if (b->source) imagesource_release(b->source);
  b->source = nullptr;
  b->kind = BRUSHKIND_BITMAP;
  b->transformed = 0;
  b->row_length = b->width;
  return 0;
}

// ---- effects ------------------------------------------------------------------------------------

// An optional radius, NaN when it is negative.
double radius_at(qmState* L, int32_t n) {
  const double r = vm_arg_opt_number(L, n, 0.0);
  // Default 0. A NaN input also fails r >= 0, so it is refused the same way as a negative radius.
  return r >= 0.0 ? r : std::nan("");
}

// Shared by emboss, edge and sharpen: id and an optional radius, with sigma fixed by the caller.
// Only the bitmap is filtered, and nullptr stands in the alpha position.
int32_t convolve(qmState* L, int32_t letter, double sigma) {
  arg_check_count(L, 1, 2);
  const double radius = radius_at(L, 2);
  if (std::isnan(radius)) return ERR_WRONGUSAGE;
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_convolve(letter, b->bitmap, nullptr, b->width, b->height, radius, sigma, nullptr);
}

int32_t cmd_blurbrush(qmState* L) {
  // Arguments: id, an optional radius (default 0) and an optional sigma defaulting to a third of
  // the radius, so radius 6 gives sigma 2.
  arg_check_count(L, 1, 3);
  const double radius = radius_at(L, 2);
  if (std::isnan(radius)) return ERR_WRONGUSAGE;
  const double sigma = vm_arg_opt_number(L, 3, radius / 3.0);
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  // Unlike the other convolutions, blur passes the alpha channel along with the bitmap; a mask is
  // not passed.
  return bitmap_convolve(CONVOLVE_BLUR, b->bitmap, b->alpha, b->width, b->height, radius, sigma,
                         nullptr);
}
int32_t cmd_embossbrush(qmState* L) {
  // Emboss and sharpen pass sigma 1.0, and edge passes 0.0.
  return convolve(L, CONVOLVE_EMBOSS, 1.0);
}
int32_t cmd_edgebrush(qmState* L) {
  return convolve(L, CONVOLVE_EDGE, 0.0);
}
int32_t cmd_sharpenbrush(qmState* L) {
  return convolve(L, CONVOLVE_SHARPEN, 1.0);
}

int32_t cmd_solarizebrush(qmState* L) {
  // level_at clamps the threshold into 0..255 instead of refusing it, so this command returns no
  // usage error.
  arg_check_count(L, 2, 2);
  const int32_t level = level_at(L, 2);
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_solarize(b->bitmap, b->width, b->height, level);
}

int32_t cmd_gammabrush(qmState* L) {
  // The three gamma values go to bitmap_gamma without any check here.
  arg_check_count(L, 4, 4);
  const double r = vm_arg_check_number(L, 2), g = vm_arg_check_number(L, 3),
               bl = vm_arg_check_number(L, 4);
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_gamma(b->bitmap, b->width, b->height, r, g, bl);
}

int32_t cmd_contrastbrush(qmState* L) {
  arg_check_count(L, 2, 3);
  const bool raise = flag_arg(L, 2);
  // times defaults to 1, and 0 or less is refused before the lookup.
  const int32_t times = to_i32(vm_arg_opt_number(L, 3, 1));
  if (times < 1) return ERR_WRONGUSAGE;
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  // raise is passed as 1 and lower as 0, together with the repeat count.
  return bitmap_contrast(b->bitmap, b->width, b->height, raise ? 1 : 0, times, nullptr);
}

int32_t cmd_modulatebrush(qmState* L) {
  arg_check_count(L, 4, 4);
  const double v = vm_arg_check_number(L, 2), s = vm_arg_check_number(L, 3),
               h = vm_arg_check_number(L, 4);
  // Written as a negated conjunction, so a NaN in any of the three values is refused as well as a
  // negative.
  if (!(v >= 0 && s >= 0 && h >= 0)) return ERR_WRONGUSAGE;
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_modulate(b->bitmap, b->width, b->height, v, s, h);
}

int32_t cmd_sepiatonebrush(qmState* L) {
  arg_check_count(L, 2, 2);
  // The level is clamped to 0..255 in the same way as SolarizeBrush's threshold.
  const int32_t level = level_at(L, 2);
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_sepiatone(b->bitmap, b->width, b->height, level);
}

int32_t cmd_charcoalbrush(qmState* L) {
  arg_check_count(L, 2, 2);
  const double radius = vm_arg_check_number(L, 2);
  // Negative and NaN radii are refused. The kernel gets nullptr for the alpha plane and a fixed
  // 1.0.
  if (!(radius >= 0)) return ERR_WRONGUSAGE;
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_charcoal(b->bitmap, nullptr, b->width, b->height, radius, 1.0);
}

int32_t cmd_swirlbrush(qmState* L) {
  arg_check_count(L, 2, 2);
  // The angle is truncated to whole degrees and passed unchecked, and mask and alpha are handed to
  // the kernel with the bitmap.
  const int32_t degrees = to_i32(vm_arg_check_number(L, 2));
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_swirl(b->bitmap, b->mask, b->alpha, b->width, b->height, degrees);
}

int32_t cmd_pixelatebrush(qmState* L) {
  arg_check_count(L, 2, 2);
  const int32_t size = to_i32(vm_arg_check_number(L, 2));
  if (size < 1) return ERR_WRONGUSAGE;
  // The upper limit needs the brush's size: look it up without the copy for layers first.
  qmBrush* peek = nullptr;
  // Flag 0 looks the brush up only to read its size, and b is then taken again through
  // brush_to_change.
  if (int32_t err = brush_find(arg_get_id(L, 1), 0, &peek)) return err;
  // A 20 x 10 brush accepts sizes 1 to 10, and 15 exceeds the height, so it is refused.
  if (size > peek->width || size > peek->height) return ERR_WRONGUSAGE;
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_pixelate(b->bitmap, b->mask, b->alpha, b->width, b->height, size);
}

int32_t cmd_brushtomonochrome(qmState* L) {
  arg_check_count(L, 1, 2);
  // Dithering is on when the argument is absent or Nil, and only a false flag that is actually
  // given turns it off.
  const bool dither = vm_get_top(L) < 2 || vm_type(L, 2) == QM_TNIL || flag_arg(L, 2);
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_monochrome(b->bitmap, b->width, b->height, dither ? 1 : 0);
}

int32_t cmd_oilpaintbrush(qmState* L) {
  arg_check_count(L, 2, 2);
  const double radius = vm_arg_check_number(L, 2);
  // As in CharcoalBrush, a negative or NaN radius is refused before the lookup.
  if (!(radius >= 0)) return ERR_WRONGUSAGE;
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_oilpaint(b->bitmap, b->width, b->height, radius);
}

int32_t cmd_waterripplebrush(qmState* L) {
  arg_check_count(L, 1, 6);
  // Defaults: wave 32, amplitude 1, third 0, and 0.5 for f1 and f2. None of them is range-checked
  // here.
  const int32_t wave = to_i32(vm_arg_opt_number(L, 2, 32)),
                amplitude = to_i32(vm_arg_opt_number(L, 3, 1));
  const int32_t third = to_i32(vm_arg_opt_number(L, 4, 0));
  const double f1 = vm_arg_opt_number(L, 5, 0.5), f2 = vm_arg_opt_number(L, 6, 0.5);
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  return bitmap_waterripple(b->bitmap, b->mask, b->alpha, b->width, b->height, wave, amplitude,
                            third, f1, f2);
}

// ---- transparency -------------------------------------------------------------------------------

int32_t cmd_changebrushtransparency(qmState* L) {
  arg_check_count(L, 2, 2);
  // type must be kTypeMask, kTypeAlpha or -1, and anything else is refused before the lookup.
  const int32_t type = to_i32(vm_arg_check_number(L, 2));
  if (type != kTypeMask && type != kTypeAlpha && type != -1) return ERR_WRONGUSAGE;
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  // -1 drops both planes, leaving an opaque brush with no transparent colour.
  if (type == -1) {
    qmos_free_mask(b->mask);
    qmos_free_alpha(b->alpha);
    b->mask = nullptr, b->alpha = nullptr;
    b->transparent = -1;
  } else if (type == kTypeMask && !b->mask) {
    // Asking for a mask when one exists, or for an alpha channel when one exists, changes nothing
    // and returns 0. A new mask is built from the alpha channel if there is one, otherwise it is
    // made fully visible.
    qmMask* mask = qmos_alloc_mask(b->width, b->height, 1);
    if (!mask) return ERR_MEM;
    if (b->alpha) {
      // Every pixel that shows at all stays visible.
      for (int32_t y = 0; y < b->height; ++y) {
        // Any nonzero alpha counts as visible, so a pixel with alpha 1 becomes fully visible.
        const uint8_t* a = b->alpha->data + int64_t(y) * b->alpha->bytes_per_row;
        uint8_t* m = mask->data + int64_t(y) * mask->bytes_per_row;
        for (int32_t x = 0; x < b->width; ++x)
          if (a[x]) mask_bit_set(m, x);
      }
      // The alpha channel is freed once the mask holds its visibility, so the brush never keeps
      // both.
      qmos_free_alpha(b->alpha);
      b->alpha = nullptr;
    } else {
      qmos_mask_rect_op(mask, 0, 0, b->width, b->height, MASKVISIBLE);
    }
    b->mask = mask;
  } else if (type == kTypeAlpha && !b->alpha) {
    // The new alpha channel is expanded from the mask with 255 as its value, or filled with 255
    // everywhere when there is no mask.
    qmAlphaChannel* alpha = qmos_alloc_alpha(b->width, b->height, 1);
    if (!alpha) return ERR_MEM;
    if (b->mask) {
      mask_expand_to_alpha(b->mask, 0, 0, alpha, 0, 0, b->width, b->height, 255);
      qmos_free_mask(b->mask);
      b->mask = nullptr;
      // With the mask gone, the transparent colour is cleared too.
      b->transparent = -1;
    } else {
      alpha_fill_rect(alpha, 0, 0, b->width, b->height, 255);
    }
    b->alpha = alpha;
  }
  return 0;
}

// ---- shadow and border --------------------------------------------------------------------------

int32_t outline_brush(qmState* L, bool border) {
  // Arguments: new id, source brush, a colour whose top byte is transparency, an optional size
  // (default 5) and an optional softness (default size / 3, about 1.67 for 5).
  arg_check_count(L, 3, 5);
  const NewId id = new_id_at(L, 1);
  const ObjectId source_id = arg_get_id(L, 2);
  const uint32_t colour = to_u32_bits(vm_arg_check_number(L, 3));
  const int32_t size = to_i32(vm_arg_opt_number(L, 4, 5));
  const double softness = vm_arg_opt_number(L, 5, size / 3.0);
  // Refused: a size below 1, a negative or NaN softness, and an explicit id equal to the source's
  // id.
  if (size < 1 || (!id.automatic && id.id == source_id) || !(softness >= 0)) return ERR_WRONGUSAGE;
  qmBrush* src = nullptr;
  if (int32_t err = brush_find(source_id, BRUSHFIND_NOVECTOR, &src)) return err;
  // Computed in 64 bits, so the source size plus 2 * size cannot overflow before
  // picture_size_allowed sees it: a 100 x 50 source with size 5 gives 110 x 60.
  const int64_t width = int64_t(src->width) + 2 * int64_t(size),
                height = int64_t(src->height) + 2 * int64_t(size);
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  Planes p;
  // The whole picture is filled with the colour's low 24 bits, and only an alpha plane can shape
  // it.
  p.bitmap = bitmap_new_filled(int32_t(width), int32_t(height), colour & 0xFFFFFF);
  if (!p.bitmap) return ERR_MEM;
  // A border around a source with neither mask nor alpha gets no alpha plane, which leaves the
  // whole enlarged rectangle in the solid colour. A shadow always gets an alpha plane.
  if (!border || src->mask || src->alpha) {
    // The top byte is transparency, so 0x80FF0000 gives red with opacity 255 - 128 = 127.
    const int32_t opacity = 255 - int32_t(colour >> 24);
    p.alpha = shadow_alpha_new(src->alpha, src->mask, 0, 0, src->width, src->height, size, softness,
                               opacity, border ? 1 : 0, size >= 4 ? 1 : 0);
    if (!p.alpha) return ERR_MEM;
  }
  // transparent is -1 because any visibility lives in the alpha plane.
  return new_brush(L, id, p, int32_t(width), int32_t(height), -1);
}

int32_t cmd_createshadowbrush(qmState* L) {
  return outline_brush(L, false);
}
int32_t cmd_createborderbrush(qmState* L) {
  return outline_brush(L, true);
}

// ---- colour tables ------------------------------------------------------------------------------

int32_t cmd_brushtorgbarray(qmState* L) {
  // Arguments: id and an optional flag that inverts the alpha. The bitmap is locked so raw pixels
  // can be read, and pixel_to_rgb turns them from the lock's format into 0xRRGGBB.
  arg_check_count(L, 1, 2);
  const bool invert = flag_arg(L, 2);
  qmBrush* b = nullptr;
  if (int32_t err = brush_find(arg_get_id(L, 1), BRUSHFIND_NOVECTOR, &b)) return err;
  qmBitmapLock lock;
  if (!qmos_lock_bitmap(b->bitmap, &lock)) return ERR_LOCKBMAP;
  vm_new_table(L);
  // Table entries start at index 0 and run row by row, so in a 3-wide brush pixel (1, 2) is entry
  // 7.
  int32_t index = 0;
  for (int32_t y = 0; y < b->height; ++y) {
    const uint32_t* row = lock.pixels + int64_t(y) * lock.pixels_per_row;
    for (int32_t x = 0; x < b->width; ++x) {
      // Alpha comes from the alpha channel, otherwise from the mask as 255 or 0, otherwise it is
      // 255 for a brush with neither plane.
      uint32_t a = 255;
      if (b->alpha)
        a = b->alpha->data[int64_t(y) * b->alpha->bytes_per_row + x];
      else if (b->mask)
        a = mask_bit(b->mask->data + int64_t(y) * b->mask->bytes_per_row, x) ? 255 : 0;
      if (invert) a = 255 - a;
      // Alpha sits in the top byte: opaque red gives 0xFFFF0000, which is 4294901760 and is held
      // exactly by a double, and inverted it becomes 0x00FF0000.
      vm_push_number(L, double((a << 24) | pixel_to_rgb(lock.format, row[x])));
      vm_raw_seti(L, -2, index++);
    }
  }
  // The lock is released after the loop, and the table left on the stack is the single result.
  qmos_unlock_bitmap(&lock);
  return 1;
}

int32_t cmd_rgbarraytobrush(qmState* L) {
  // Arguments: id, table, width, height, an optional type (default -1 for none) and an optional
  // invert flag.
  arg_check_count(L, 4, 6);
  const NewId id = new_id_at(L, 1);
  vm_arg_check_table(L, 2);
  const int32_t width = to_i32(vm_arg_check_number(L, 3)),
                height = to_i32(vm_arg_check_number(L, 4));
  const int32_t type = to_i32(vm_arg_opt_number(L, 5, -1));
  const bool invert = flag_arg(L, 6);
  // Sizes below 1 are refused before any brush is released or made.
  if (width < 1 || height < 1) return ERR_BADDIMENSIONS;
  if (int32_t err = free_old(L, id)) return err;
  qmBrush* b = nullptr;
  // A type other than kTypeMask or kTypeAlpha makes a brush with neither plane, and the table's
  // alpha bytes are then not stored.
  if (int32_t err = brush_new(id.id, width, height, 0, type == kTypeMask, type == kTypeAlpha, true,
                              false, &b))
    return err;
  // The handle is pushed as soon as the brush exists, before any pixel is written.
  const int32_t results = push_new_id(L, id, b);
  qmBitmapLock lock;
  if (!qmos_lock_bitmap(b->bitmap, &lock)) {
    // If the bitmap cannot be locked, the new brush is freed again and ERR_LOCKBMAP is returned.
    brush_free(L, b);
    return ERR_LOCKBMAP;
  }
  int32_t err = 0;
  int32_t index = 0;
  // Entries are read from index 0 in row order, the layout BrushToRGBArray writes, so a 4 x 4
  // brush needs entries 0 to 15. A missing or non-number entry sets ERR_NOTENOUGHPIXELS, which
  // ends the inner loop and, through the !err test, the outer one.
  for (int32_t y = 0; y < height && !err; ++y) {
    uint32_t* row = lock.pixels + int64_t(y) * lock.pixels_per_row;
    for (int32_t x = 0; x < width; ++x) {
      vm_raw_geti(L, 2, index++);
      if (!vm_is_number(L, -1)) {
        vm_pop(L, 1);
        err = ERR_NOTENOUGHPIXELS;
        break;
      }
      // The number is converted with to_u32_sat, then its low 24 bits become the colour and its
      // top byte the alpha.
      const uint32_t v = to_u32_sat(vm_to_number(L, -1));
      vm_pop(L, 1);
      row[x] = color_to_pixel_format(v & 0xFFFFFF, lock.format);
      const uint32_t a = invert ? 255 - (v >> 24) : v >> 24;
      // With a mask, any alpha that is nonzero after inversion sets the pixel's bit to visible,
      // and a zero leaves the bit as brush_new made it.
      if (b->alpha)
        b->alpha->data[int64_t(y) * b->alpha->bytes_per_row + x] = uint8_t(a);
      else if (b->mask && a)
        mask_bit_set(b->mask->data + int64_t(y) * b->mask->bytes_per_row, x);
    }
  }
  qmos_unlock_bitmap(&lock);
  // Set whenever the brush has a mask, even when the loop stopped early.
  if (b->mask) b->transparent = BRUSH_MASK_MADE;
  return err ? err : results;
}

// ---- distortions --------------------------------------------------------------------------------

int32_t distort(qmState* L, int32_t method, int32_t first, int32_t last, int32_t option_arg,
                int32_t min_args) {
  // option_arg is both the highest argument allowed and the one read as the option (default 0),
  // and min_args is the fewest allowed. So arc takes 2 to 6 arguments, polar 1 to 8, barrel 4 to
  // 12 and perspective 9 to 10.
  arg_check_count(L, min_args, option_arg);
  const int32_t top = vm_get_top(L);
  std::vector<double> values;
  // Only the numbers actually given between first and last are read, so values.size() tells the
  // kernel which form is meant: BarrelDistortBrush with id, a, b, c passes 3 values, and with all
  // eleven arguments it passes 10.
  for (int32_t n = first; n <= last && n <= top; ++n) values.push_back(vm_arg_check_number(L, n));
  const int32_t option = to_i32(vm_arg_opt_number(L, option_arg, 0));
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  if (method == DISTORT_PERSPECTIVE) {
    // Perspective turns the eight given numbers into 16 control values, each brush corner followed
    // by its target. A 100 x 50 brush with x1, y1 = 10, 5 starts 0, 0, 10, 5, then 100, 0, x2, y2.
    // min_args 9 guarantees all eight values are present.
    const double w = b->width, h = b->height;
    const double corners[8] = {0, 0, w, 0, w, h, 0, h};
    std::vector<double> control;
    for (int i = 0; i < 4; ++i)
      control.insert(control.end(),
                     {corners[2 * i], corners[2 * i + 1], values[2 * i], values[2 * i + 1]});
    values.swap(control);
  }
  Planes p;
  int32_t width = 0, height = 0;
  // The kernel returns new planes and their size. On an error, brush_replace_planes is not reached
  // and the brush keeps its old planes.
  if (int32_t err = bitmap_distort(b->bitmap, b->mask, b->alpha, b->width, b->height, method,
                                   int32_t(values.size()), values.data(), option, &p.bitmap,
                                   &p.mask, &p.alpha, &width, &height))
    return err;
  brush_replace_planes(b, p, width, height);
  if (b->mask && b->transparent == -1) b->transparent = BRUSH_MASK_MADE;
  return 0;
}

int32_t cmd_arcdistortbrush(qmState* L) {
  // Values are arguments 2 to 5, the option is argument 6, and at least the angle must be given.
  return distort(L, DISTORT_ARC, 2, 5, 6, 2);
}
int32_t cmd_polardistortbrush(qmState* L) {
  // Every value is optional, and the option is argument 8.
  return distort(L, DISTORT_POLAR, 2, 7, 8, 1);
}
int32_t cmd_barreldistortbrush(qmState* L) {
  // a, b and c are needed at least, with up to ten values and the option at 12.
  return distort(L, DISTORT_BARREL, 2, 11, 12, 4);
}
int32_t cmd_perspectivedistortbrush(qmState* L) {
  // All eight corner numbers are required, and the option is argument 10.
  return distort(L, DISTORT_PERSPECTIVE, 2, 9, 10, 9);
}

// ---- pixels -------------------------------------------------------------------------------------

int32_t cmd_readbrushpixel(qmState* L) {
  arg_check_count(L, 3, 3);
  qmBrush* b = nullptr;
  // Looked up with flag 0 rather than through brush_to_change, since nothing is written.
  if (int32_t err = brush_find(arg_get_id(L, 1), 0, &b)) return err;
  // x and y are resolved by coord_resolve_special_x and coord_resolve_special_y against the
  // brush's width and height before the range check.
  const int32_t x = coord_resolve_special_x(to_i32(vm_arg_check_number(L, 2)), 1, b->width, 0.0);
  const int32_t y = coord_resolve_special_y(to_i32(vm_arg_check_number(L, 3)), 1, b->height, 0.0);
  // Outside the brush, or with no bitmap, the results are 0xFFFFFFFF and -1 rather than an error.
  if (x < 0 || y < 0 || x >= b->width || y >= b->height || !b->bitmap) {
    vm_push_number(L, double(0xFFFFFFFFu));
    vm_push_number(L, -1);
    return 2;
  }
  vm_push_number(L, double(qmos_read_pixel(b->bitmap, x, y)));
  // Second result: the mask's pixel as qmos_read_pixel reads it, otherwise the alpha byte 0 to
  // 255, otherwise -1 for a brush with neither plane.
  if (b->mask)
    vm_push_number(L, double(qmos_read_pixel(b->mask, x, y)));
  else if (b->alpha)
    vm_push_number(L, b->alpha->data[int64_t(y) * b->alpha->bytes_per_row + x]);
  else
    vm_push_number(L, -1);
  return 2;
}

int32_t cmd_writebrushpixel(qmState* L) {
  arg_check_count(L, 4, 5);
  // Arguments are read before the lookup. The colour keeps only its low 24 bits, so 0xFF00FF00
  // writes 0x00FF00.
  const int32_t xa = to_i32(vm_arg_check_number(L, 2)), ya = to_i32(vm_arg_check_number(L, 3));
  const uint32_t colour = to_u32_bits(vm_arg_check_number(L, 4)) & 0xFFFFFF;
  const int32_t transparency = to_i32(vm_arg_opt_number(L, 5, -1));
  qmBrush* b = nullptr;
  if (int32_t err = brush_to_change(L, &b)) return err;
  // Coordinates that fall outside the brush after resolution write nothing and are not an error.
  const int32_t x = coord_resolve_special_x(xa, 1, b->width, 0.0);
  const int32_t y = coord_resolve_special_y(ya, 1, b->height, 0.0);
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return 0;
  qmos_write_pixel(b->bitmap, x, y, colour);
  // A brush with neither plane has nowhere to keep a transparency: it is ignored.
  if (transparency != -1) {
    // For a mask, transparency 0 writes MASKVISIBLE and every other value writes MASKINVISIBLE.
    // For an alpha channel only the low byte is kept, so 300 stores 44.
    if (b->mask)
      qmos_write_pixel(b->mask, x, y, transparency == 0 ? MASKVISIBLE : MASKINVISIBLE);
    else if (b->alpha)
      b->alpha->data[int64_t(y) * b->alpha->bytes_per_row + x] = uint8_t(transparency & 0xFF);
  }
  return 0;
}

// Table from command name to function, ending in a null pair. Each name's documentation sits at
// the same position in kBrushEffectDocs.
const qmCommand kBrushEffectCommands[] = {
    {"ConvertToBrush", cmd_converttobrush},
    {"GetBrushLink", cmd_getbrushlink},
    {"TransformBrush", cmd_transformbrush},
    {"RotateBrush", cmd_rotatebrush},
    {"TrimBrush", cmd_trimbrush},
    {"RasterizeBrush", cmd_rasterizebrush},
    {"BlurBrush", cmd_blurbrush},
    {"EmbossBrush", cmd_embossbrush},
    {"EdgeBrush", cmd_edgebrush},
    {"SharpenBrush", cmd_sharpenbrush},
    {"SolarizeBrush", cmd_solarizebrush},
    {"GammaBrush", cmd_gammabrush},
    {"ContrastBrush", cmd_contrastbrush},
    {"ModulateBrush", cmd_modulatebrush},
    {"SepiaToneBrush", cmd_sepiatonebrush},
    {"CharcoalBrush", cmd_charcoalbrush},
    {"SwirlBrush", cmd_swirlbrush},
    {"PixelateBrush", cmd_pixelatebrush},
    {"BrushToMonochrome", cmd_brushtomonochrome},
    {"ChangeBrushTransparency", cmd_changebrushtransparency},
    {"CreateShadowBrush", cmd_createshadowbrush},
    {"CreateBorderBrush", cmd_createborderbrush},
    {"WaterRippleBrush", cmd_waterripplebrush},
    {"OilPaintBrush", cmd_oilpaintbrush},
    {"BrushToRGBArray", cmd_brushtorgbarray},
    {"RGBArrayToBrush", cmd_rgbarraytobrush},
    {"ArcDistortBrush", cmd_arcdistortbrush},
    {"PolarDistortBrush", cmd_polardistortbrush},
    {"BarrelDistortBrush", cmd_barreldistortbrush},
    {"PerspectiveDistortBrush", cmd_perspectivedistortbrush},
    {"ReadBrushPixel", cmd_readbrushpixel},
    {"WriteBrushPixel", cmd_writebrushpixel},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kBrushEffectDocs[] = {
    {"ConvertToBrush", "type (#BRUSH or #BGPIC or #ANIM or #SPRITE or #TEXTOBJECT or #LAYER), source, id, frame = 1", "the new brush's handle when id is Nil", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_FINDANIM, ERR_ANIMFRAME, ERR_FINDSPRITE, ERR_FINDTEXTOBJECT, ERR_NOLAYERS, ERR_LAYERRANGE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"GetBrushLink", "id, type (#BRUSH or #BGPIC or #ANIM or #SPRITE or #TEXTOBJECT or #LAYER), source, frame = 1", "the new brush's handle when id is Nil", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_FINDANIM, ERR_ANIMFRAME, ERR_FINDSPRITE, ERR_FINDTEXTOBJECT, ERR_NOLAYERS, ERR_LAYERRANGE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"TransformBrush", "id, a, b, c, d, smooth = False", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"RotateBrush", "id, angle, scalex = 1, scaley = 1, smooth = False", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"TrimBrush", "id", "the left and top offsets of what is kept", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_TRANSBRUSH"},
    {"RasterizeBrush", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"BlurBrush", "id, radius = 0, sigma = a third of radius", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"EmbossBrush", "id, radius = 0", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"EdgeBrush", "id, radius = 0", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"SharpenBrush", "id, radius = 0", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"SolarizeBrush", "id, threshold (0 to 255 or a per cent string)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"GammaBrush", "id, red, green, blue", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"ContrastBrush", "id, raise (else lower), times = 1", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"ModulateBrush", "id, brightness, saturation, hue (1: as it is)", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"SepiaToneBrush", "id, level (0 to 255 or a per cent string)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"CharcoalBrush", "id, radius", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"SwirlBrush", "id, degrees", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"PixelateBrush", "id, size", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"BrushToMonochrome", "id, dither = True", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"ChangeBrushTransparency", "id, type (#MASK or #ALPHACHANNEL; -1: none)", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"CreateShadowBrush", "id, source, color (its top byte: transparency), size = 5, softness = a third of size", "the new brush's handle when id is Nil", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"CreateBorderBrush", "id, source, color (its top byte: transparency), size = 5, softness = a third of size", "the new brush's handle when id is Nil", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"WaterRippleBrush", "id, wavelength = 32, amplitude = 1, phase = 0, centerx = 0.5 (a fraction of the width), centery = 0.5 (of the height)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"OilPaintBrush", "id, radius", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"BrushToRGBArray", "id, invertalpha = False", "a table from index 0 of $AARRGGBB colours, row by row", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_LOCKBMAP"},
    {"RGBArrayToBrush", "id, colors, width, height, type = none (or #MASK or #ALPHACHANNEL), invertalpha = False", "the new brush's handle when id is Nil", "ERR_BADDIMENSIONS, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_LOCKBMAP, ERR_NOTENOUGHPIXELS"},
    {"ArcDistortBrush", "id, angle, rotation = 0, outer = from the picture, inner = from the picture, smooth = False", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"PolarDistortBrush", "id, outer = 0 (0: the nearest edge; -1: the farthest corner), inner = 0, centerx = the middle, centery = the middle, start = -180, end = start + 360, smooth = False", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"BarrelDistortBrush", "id, a, b, c, d = 1 - a - b - c / id, a, b, c, centerx, centery / id, a, b, c, d, centerx, centery / id, ax, bx, cx, dx, ay, by, cy, dy / id, ax, bx, cx, dx, ay, by, cy, dy, centerx, centery, smooth = False", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"PerspectiveDistortBrush", "id, x1, y1, x2, y2, x3, y3, x4, y4, smooth = False", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"ReadBrushPixel", "id, x, y", "the colour and the mask bit (1 visible, 0 hidden: the opposite of WriteBrushPixel's #MASKVISIBLE and #MASKINVISIBLE) or alpha value (-1 without either); #NOCOLOR and -1 outside", "ERR_FINDARRAY, ERR_FINDBRUSH"},
    {"WriteBrushPixel", "id, x, y, color, transparency = none (for a mask #MASKVISIBLE (0) or #MASKINVISIBLE (1) that ReadBrushPixel reads back the other way round as 1 or 0; an alpha value)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// Both accessors hand out the static tables, each ending with a null entry that marks its end.
const qmCommand* brush_effects_commands() {
  return kBrushEffectCommands;
}

const CommandDoc* brush_effects_docs() {
  return kBrushEffectDocs;
}

}  // namespace qm

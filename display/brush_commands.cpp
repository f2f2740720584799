// The brush library's commands: creation, copies, scaling, the in-place picture operations and
// the mask and alpha-channel commands, with the library's start.
#include <algorithm>
#include <cstring>
#include <vector>

#include "display/bgpic.h"
#include "display/brush.h"
#include "display/codecs/codecs.h"
#include "display/codecs/export.h"
#include "display/fill.h"
#include "display/graphics.h"
#include "display/picture.h"
#include "display/picture_load.h"
#include "display/showbrush.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/blitservices.h"
#include "gfx/effects.h"
#include "gfx/pixelloops.h"
#include "gfx/pixelops.h"
#include "gfx/scale.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "runtime/args.h"
#include "runtime/attributes.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"

namespace qm {

namespace {

// All bits set; it is compared before colours are cut to 24 bits, so it cannot be confused with
// any RGB value.
constexpr uint32_t kNoColour = 0xFFFFFFFF;

// Frees the brush of a numbered id before it is made again.
int32_t prepare_id(qmState* L, const NewId& id) {
  // An automatic id is always new, so there is nothing to free; a numbered id goes to
  // brush_lookup, which frees the old brush or leaves it to layers, and can fail with
  // ERR_MODIFYABR or ERR_LOCKEDOBJ.
  return id.automatic ? 0 : brush_lookup(L, id.id, false);
}

// Vector brushes are refused because allow_vector defaults to false; callers use the result
// directly and errors go to vm_command_fail.
qmBrush* changing_brush(qmState* L, int32_t n) {
  qmBrush* b = nullptr;
  if (int32_t err = brush_find_for_change(arg_get_id(L, n), &b)) vm_command_fail(L, err);
  return b;
}

// A level argument: a number or a percentage of 255, clamped to 0..255.
int32_t level_arg(qmState* L, int32_t n) {
  // For example 128 stays 128, 300 becomes 255 and -5 becomes 0.
  const double v = number_or_percent(L, n, 255.0);
  return std::clamp(to_i32(v), 0, 255);
}

// The colour bits of the bitmap's pixel format, given to the pixel loops so that colour
// comparisons ignore any other bits of a pixel.
uint32_t pixel_compare_mask(const qmBitmap* bm) {
  return color_to_pixel_format(0xFFFFFF, bm->format);
}

int32_t cmd_createbrush(qmState* L) {
  arg_check_count(L, 3, 5);
  const NewId id = new_id_arg(L, 1);
  const int32_t width = to_i32(vm_arg_check_number(L, 2)),
                height = to_i32(vm_arg_check_number(L, 3));
  uint32_t colour = 0;
  int32_t table = 0;
  // A table in the fourth place is the options and the colour stays 0; otherwise the fourth
  // argument is a colour.
  if (vm_type(L, 4) == QM_TTABLE)
    table = 4;
  else
    colour = to_u32_bits(vm_arg_opt_number(L, 4, 0));
  // A non-nil fifth argument must be a table and replaces any table found in the fourth place.
  if (vm_get_top(L) >= 5 && vm_type(L, 5) != QM_TNIL) {
    vm_arg_check_table(L, 5);
    table = 5;
  }
  const bool alpha = table && table_flag(L, table, "alphachannel");
  const bool mask = table && table_flag(L, table, "mask");
  const bool clear = table && table_flag(L, table, "clear");
  // All argument checks come before prepare_id, so a failing call leaves an existing brush of that
  // id untouched.
  if (width < 1 || height < 1) return ERR_BADDIMENSIONS;
  if (alpha && mask) return ERR_WRONGUSAGE;
  if (int32_t err = prepare_id(L, id)) return err;
  qmBrush* b = nullptr;
  // The colour is cut to 24 bits, so any higher bits the script passes are ignored.
  if (int32_t err =
          brush_new(id.id, width, height, colour & 0xFFFFFF, mask, alpha, clear, false, &b))
    return err;
  return push_new_id(L, id, b);
}

int32_t cmd_grabdesktop(qmState* L) {
  arg_check_count(L, 1, 2);
  // A nil id asks for an automatic one; any other value is read as a numbered id.
  const NewId id =
      vm_type(L, 1) == QM_TNIL ? NewId{true, automatic_id()} : NewId{false, arg_get_id(L, 1)};
  if (int32_t err = platform_video_start()) return err;
  int32_t screen_width = 0, screen_height = 0;
  platform_screen_size(&screen_width, &screen_height);
  int32_t x = 0, y = 0, width = screen_width, height = screen_height;
  if (vm_get_top(L) >= 2 && vm_type(L, 2) != QM_TNIL) {
    vm_arg_check_table(L, 2);
    opt_get_int(L, 2, "x", &x, nullptr);
    opt_get_int(L, 2, "y", &y, nullptr);
    opt_get_int(L, 2, "width", &width, nullptr);
    opt_get_int(L, 2, "height", &height, nullptr);
  }
  if (x < 0 || y < 0) return ERR_WRONGUSAGE;
  // The rectangle is cut to the screen in 64-bit arithmetic so that a large width cannot overflow;
  // with a 1920 wide screen, x = 1800 and width = 400 give 120.
  width = int32_t(std::min<int64_t>(width, int64_t(screen_width) - x));
  height = int32_t(std::min<int64_t>(height, int64_t(screen_height) - y));
  // An x or y at or beyond the screen's edge leaves nothing, which is reported as ERR_WRONGUSAGE.
  if (width < 1 || height < 1) return ERR_WRONGUSAGE;
  // The old brush of that id is freed only after the rectangle is known to be valid and before the
  // grab.
  if (int32_t err = prepare_id(L, id)) return err;
  Planes grabbed(platform_screen_grab(x, y, width, height));
  if (!grabbed.bitmap) return ERR_MEM;
  qmBrush* b = nullptr;
  if (int32_t err =
          brush_new_from_planes(id.id, BRUSHKIND_BITMAP, width, height, grabbed, -1, nullptr, &b))
    return err;
  return push_new_id(L, id, b);
}

int32_t cmd_copybrush(qmState* L) {
  arg_check_count(L, 2, 3);
  qmBrush* source = nullptr;
  // The source is found without BRUSHFIND_MODIFY, so a locked brush may be copied and no copy for
  // layers is made.
  if (int32_t err = brush_find(arg_get_id(L, 1), 0, &source)) return err;
  const NewId id = new_id_arg(L, 2);
  // Copying onto the source's own id is refused, because prepare_id would free the source before
  // brush_copy reads it.
  if (!id.automatic && id.id == source->header.id) return ERR_WRONGUSAGE;
  if (vm_get_top(L) >= 3 && vm_type(L, 3) != QM_TNIL)
    vm_arg_check_table(L, 3);  // "hardware": no effect
  if (int32_t err = prepare_id(L, id)) return err;
  qmBrush* b = nullptr;
  if (int32_t err = brush_copy(L, source, id.id, &b)) return err;
  return push_new_id(L, id, b);
}

int32_t cmd_freebrush(qmState* L) {
  arg_check_count(L, 1, 1);
  return brush_lookup(L, arg_get_id(L, 1), true);
}

int32_t cmd_scalebrush(qmState* L) {
  arg_check_count(L, 3, 4);
  qmBrush* b = nullptr;
  const ObjectId id = arg_get_id(L, 1);
  if (int32_t err = brush_find_for_change(id, &b, true)) return err;
  // Width and height may be percentages of the current size and are then adjusted by
  // size_keep_aspect.
  int32_t width = size_or_percent(L, 2, b->width), height = size_or_percent(L, 3, b->height);
  const bool smooth = flag_arg(L, 4);
  if (int32_t err = size_keep_aspect(b->width, b->height, &width, &height)) return err;
  // Asking for the current size returns 0 and leaves the planes as they are.
  if (width == b->width && height == b->height) return 0;
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  Planes p;
  if (b->kind == BRUSHKIND_VECTOR) {
    // Drawn again from the source at the new size. The scale is taken against the picture's own
    // size, because the source is always the unscaled picture, however often the brush was scaled.
    const double matrix[4] = {double(width) / b->src_width, 0, 0, double(height) / b->src_height};
    // A brush whose source is 100 x 50 scaled to 200 x 50 gets the matrix {2, 0, 0, 1}, whatever
    // size it had before.
    if (int32_t err = image_render_vector(b->source, matrix, 0, 0, width, height, &p)) return err;
    b->transformed = 1;
  } else if (int32_t err =
                 bitmap_draw(b->bitmap, b->mask, b->alpha, 0, 0, nullptr, b->width, b->height,
                             width, height, smooth ? 1 : 0, &p.bitmap, &p.mask, &p.alpha)) {
    return err;
  }
  // The brush's planes are replaced only after the new ones exist, so on any error it keeps its
  // old picture.
  brush_replace_planes(b, p, width, height);
  return 0;
}

int32_t cmd_savebrush(qmState* L) {
  arg_check_count(L, 2, 5);
  qmBrush* b = nullptr;
  // Saving only reads the brush, so it uses a plain lookup: locked and vector brushes may be
  // saved.
  if (int32_t err = brush_find(arg_get_id(L, 1), 0, &b)) return err;
  const char* name = vm_arg_check_string(L, 2, nullptr);
  ImageSaveOptions options;
  options.transparent = to_u32_bits(vm_arg_opt_number(L, 3, 0));
  const int32_t format = to_i32(vm_arg_opt_number(L, 4, IMGFMT_BMP));
  image_read_save_options(L, 5, &options);
  return image_write_bitmap(format, b->bitmap, b->width, b->height, b->mask, b->alpha, name,
                            options);
}

int32_t cmd_tintbrush(qmState* L) {
  arg_check_count(L, 3, 3);
  qmBrush* b = changing_brush(L, 1);
  const uint32_t colour = to_u32_bits(vm_arg_check_number(L, 2)) & 0xFFFFFF;
  // The colour is cut to 24 bits, and the level is clamped to 0..255 by level_arg.
  return bitmap_tint(b->bitmap, 0, 0, b->width, b->height, colour, level_arg(L, 3));
}

int32_t cmd_replacecolors(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBrush* b = changing_brush(L, 1);
  vm_arg_check_table(L, 2);
  qmBitmapLock lock;
  if (!qmos_lock_bitmap(b->bitmap, &lock)) return ERR_LOCKBMAP;
  std::vector<uint32_t> pairs;
  // The table is read in pairs from index 0 until an old colour is nil or kNoColour; {0xFF0000,
  // 0x00FF00, kNoColour} gives one pair.
  for (int32_t i = 0;; i += 2) {
    vm_raw_geti(L, 2, i);
    if (vm_type(L, -1) == QM_TNIL) {
      vm_pop(L, 1);
      break;
    }
    const uint32_t from = to_u32_bits(vm_arg_check_number_field(L, -1, "colors"));
    vm_raw_geti(L, 2, i + 1);
    // When the old colour ends the list, its partner is popped without being checked as a number.
    const uint32_t to =
        from == kNoColour ? 0 : to_u32_bits(vm_arg_check_number_field(L, -1, "colors"));
    vm_pop(L, 2);
    if (from == kNoColour) break;
    // Both colours are converted to the locked bitmap's pixel format so that the pixel loop
    // compares raw pixels.
    pairs.push_back(color_to_pixel_format(from & 0xFFFFFF, lock.format));
    pairs.push_back(color_to_pixel_format(to & 0xFFFFFF, lock.format));
  }
  // The converted list is ended with kNoColour for pixels_replace_color; with no pairs the pixels
  // are not touched, but the bitmap is still unlocked.
  if (!pairs.empty()) {
    pairs.push_back(kNoColour);
    pixels_replace_color(b->width, b->height, pairs.data(), lock.pixels, lock.pixels_per_row,
                         pixel_compare_mask(b->bitmap));
  }
  qmos_unlock_bitmap(&lock);
  return 0;
}

int32_t cmd_invertbrush(qmState* L) {
  arg_check_count(L, 1, 1);
  qmBrush* b = changing_brush(L, 1);
  // Only the bitmap is inverted; the mask and alpha channel stay as they are.
  return bitmap_invert(b->bitmap, b->width, b->height, nullptr);
}

int32_t cmd_flipbrush(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBrush* b = changing_brush(L, 1);
  const int32_t horizontal = vm_arg_check_number(L, 2) != 0 ? 1 : 0;
  // Any non-zero number flips horizontally, zero vertically; mask and alpha flip with the bitmap
  // so they stay aligned with it.
  return bitmap_flip(b->bitmap, b->mask, b->alpha, b->width, b->height, horizontal);
}

int32_t cmd_mixbrush(qmState* L) {
  arg_check_count(L, 3, 3);
  qmBrush* target = changing_brush(L, 1);
  qmBrush* source = nullptr;
  // The source is not changed, so it is found without BRUSHFIND_MODIFY, but vector brushes are
  // still refused.
  if (int32_t err = brush_find(arg_get_id(L, 2), BRUSHFIND_NOVECTOR, &source)) return err;
  const int32_t level = level_arg(L, 3);
  // Only the area both brushes cover from their top-left corners is mixed: a 100 x 80 target and a
  // 60 x 120 source mix 60 x 80 pixels.
  return bitmap_mix(target->bitmap, source->bitmap, source->mask, 0, 0, 0, 0,
                    std::min(target->width, source->width),
                    std::min(target->height, source->height), level, source->alpha, source->width,
                    source->height);
}

int32_t cmd_brushtogray(qmState* L) {
  arg_check_count(L, 1, 1);
  qmBrush* b = changing_brush(L, 1);
  return bitmap_to_gray(b->bitmap, b->width, b->height, 0, nullptr);
}

int32_t cmd_setbrushtransparency(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBrush* b = changing_brush(L, 1);
  const uint32_t colour = to_u32_bits(vm_arg_check_number(L, 2));
  qmMask* mask = nullptr;
  // The new mask is built before the old planes are freed, so on ERR_MEM the brush is unchanged.
  if (colour != kNoColour &&
      !(mask = bitmap_mask_from_color(b->bitmap, b->width, b->height, colour & 0xFFFFFF)))
    return ERR_MEM;
  qmos_free_mask(b->mask);
  // The alpha channel is dropped in every case, so the brush afterwards has at most the colour
  // mask.
  qmos_free_alpha(b->alpha);
  b->mask = mask;
  b->alpha = nullptr;
  b->transparent = colour == kNoColour ? -1 : int32_t(colour & 0xFFFFFF);
  return 0;
}

int32_t cmd_cropbrush(qmState* L) {
  arg_check_count(L, 5, 5);
  qmBrush* b = changing_brush(L, 1);
  // Width and height are read first because resolving x and y takes the rectangle's size together
  // with the brush's.
  int32_t width = to_i32(vm_arg_check_number(L, 4)), height = to_i32(vm_arg_check_number(L, 5));
  const int32_t x =
      coord_resolve_special_x(to_i32(vm_arg_check_number(L, 2)), width, b->width, 0.0);
  const int32_t y =
      coord_resolve_special_y(to_i32(vm_arg_check_number(L, 3)), height, b->height, 0.0);
  if (x < 0 || y < 0) return ERR_NEGCOORDS;
  if (x >= b->width || y >= b->height) return ERR_COORDSRANGE;
  if (width < 1 || height < 1) return ERR_BADDIMENSIONS;
  // The rectangle is cut to the brush, as LoadBrush cuts its source rectangle.
  width = std::min(width, b->width - x);
  height = std::min(height, b->height - y);
  Planes p;
  if (int32_t err = bitmap_new_with_parts(b->bitmap, b->mask, b->alpha, x, y, width, height, 0,
                                          &p.bitmap, &p.mask, &p.alpha))
    return err;
  brush_replace_planes(b, p, width, height);
  return 0;
}

int32_t cmd_floodfill(qmState* L) {
  arg_check_count(L, 5, 5);
  qmBrush* b = changing_brush(L, 1);
  const int32_t x = to_i32(vm_arg_check_number(L, 2)), y = to_i32(vm_arg_check_number(L, 3));
  const uint32_t border = to_u32_bits(vm_arg_check_number(L, 4)) & 0xFFFFFF;
  const uint32_t fill = to_u32_bits(vm_arg_check_number(L, 5)) & 0xFFFFFF;
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return ERR_COORDSRANGE;
  qmBitmapLock lock;
  if (!qmos_lock_bitmap(b->bitmap, &lock)) return ERR_LOCKBMAP;
  int32_t err = 0;
  // Only 4-byte pixels are filled; other formats return 0 with the bitmap unchanged.
  if (lock.bytes_per_pixel == 4) {
    const qmFloodFill f{lock.pixels,
                        b->width,
                        b->height,
                        lock.pixels_per_row,
                        color_to_pixel_format(border, lock.format),
                        color_to_pixel_format(fill, lock.format),
                        0,
                        0};
    err = flood_fill_span(f, x, y, pixel_compare_mask(b->bitmap));
  }
  qmos_unlock_bitmap(&lock);
  return err;
}

int32_t new_filled_brush(qmState* L, const NewId& id, FillOptions& fill, int32_t width,
                         int32_t height) {
  // Dimensions are checked before anything is rendered.
  if (width < 1 || height < 1) return ERR_BADDIMENSIONS;
  qmBitmap* bm = nullptr;
  int32_t err = fill_render(fill, width, height, &bm);
  // The fill options are freed as soon as rendering is done, whether it succeeded or not, so
  // callers must not free them again.
  fill_options_free(fill);
  if (err) return err;
  // The old brush of this id is freed only after rendering, so a textured fill can read the very
  // brush that the new one replaces.
  if ((err = prepare_id(L, id))) {
    qmos_free_bitmap(bm);
    return err;
  }
  qmBrush* b = nullptr;
  // From here the bitmap belongs to Planes, and brush_new_from_planes takes it over even when it
  // fails.
  Planes filled(bm);
  if ((err =
           brush_new_from_planes(id.id, BRUSHKIND_BITMAP, width, height, filled, -1, nullptr, &b)))
    return err;
  return push_new_id(L, id, b);
}

int32_t cmd_creategradientbrush(qmState* L) {
  arg_check_count(L, 6, 8);
  const NewId id = new_id_arg(L, 1);
  const int32_t width = to_i32(vm_arg_check_number(L, 2)),
                height = to_i32(vm_arg_check_number(L, 3));
  FillOptions fill;
  fill.kind = FILLGRADIENT;
  // Arguments 4 to 6 give style and colours, 7 the angle and 8 the options table, as the reference
  // row lists.
  if (int32_t err = gradient_from_args(L, 4, 7, 8, &fill.gradient)) return err;
  return new_filled_brush(L, id, fill, width, height);
}

int32_t cmd_createtexturedbrush(qmState* L) {
  arg_check_count(L, 4, 6);
  const NewId id = new_id_arg(L, 1);
  FillOptions fill;
  fill.kind = FILLTEXTURE;
  fill.texture_brush = arg_get_id(L, 2);
  const int32_t width = to_i32(vm_arg_check_number(L, 3)),
                height = to_i32(vm_arg_check_number(L, 4));
  // The texture offsets default to 0.
  fill.texture_x = to_i32(vm_arg_opt_number(L, 5, 0));
  fill.texture_y = to_i32(vm_arg_opt_number(L, 6, 0));
  return new_filled_brush(L, id, fill, width, height);
}

// ---- masks and alpha channels ------------------------------------------------------------------

int32_t set_runtime_word(qmState* L, int32_t tag, int32_t value) {
  // The tag list ends with a zero tag.
  const TagItem tags[] = {{tag, value}, {0, 0}};
  runtime_set_attrs(L, tags);
  return 0;
}

int32_t cmd_setmaskmode(qmState* L) {
  arg_check_count(L, 1, 1);
  // Any value is kept, because scripts read it back; drawing treats unknown modes as no change.
  return set_runtime_word(L, ATTR_MASKMODE, to_i32(vm_arg_check_number(L, 1)));
}

int32_t cmd_setalphaintensity(qmState* L) {
  arg_check_count(L, 1, 1);
  const int32_t level = to_i32(number_or_percent(L, 1, 255.0));
  // Unlike level_arg, values outside -1..255 are an error rather than clamped; -1 is the
  // VANILLACOPY constant.
  if (level < -1 || level > 255) return ERR_WRONGUSAGE;
  return set_runtime_word(L, ATTR_ALPHAINTENSITY, level);
}

int32_t cmd_deletemask(qmState* L) {
  arg_check_count(L, 1, 1);
  qmBrush* b = changing_brush(L, 1);
  qmos_free_mask(b->mask);
  b->mask = nullptr;
  // With the mask gone, the transparent colour is reset to -1 (none).
  b->transparent = -1;
  return 0;
}

int32_t cmd_deletealphachannel(qmState* L) {
  arg_check_count(L, 1, 1);
  qmBrush* b = changing_brush(L, 1);
  qmos_free_alpha(b->alpha);
  b->alpha = nullptr;
  return 0;
}

int32_t cmd_invertmask(qmState* L) {
  arg_check_count(L, 1, 1);
  qmBrush* b = changing_brush(L, 1);
  if (!b->mask) return ERR_WRONGUSAGE;
  // Every byte of each row is inverted, bytes_per_row at a time, for the mask's full height.
  bytes_invert(b->mask->data, b->mask->height, b->mask->bytes_per_row);
  return 0;
}

int32_t cmd_invertalphachannel(qmState* L) {
  arg_check_count(L, 1, 1);
  qmBrush* b = changing_brush(L, 1);
  // A brush without an alpha channel is an error rather than being left as it is.
  if (!b->alpha) return ERR_WRONGUSAGE;
  bytes_invert(b->alpha->data, b->alpha->height, b->alpha->bytes_per_row);
  return 0;
}

// In the order of the library's command tables; the commands of showing, output targets, double
// buffering, effects and loading join at their places as they are built.
const qmCommand kBrushCommands[] = {
    {"CreateBrush", cmd_createbrush},
    {"LoadBrush", cmd_loadbrush},
    {"GrabDesktop", cmd_grabdesktop},
    {"CopyBrush", cmd_copybrush},
    {"FreeBrush", cmd_freebrush},
    {"ScaleBrush", cmd_scalebrush},
    {"SaveBrush", cmd_savebrush},
    {"TintBrush", cmd_tintbrush},
    {"ReplaceColors", cmd_replacecolors},
    {"InvertBrush", cmd_invertbrush},
    {"FlipBrush", cmd_flipbrush},
    {"MixBrush", cmd_mixbrush},
    {"BrushToGray", cmd_brushtogray},
    {"SetBrushTransparency", cmd_setbrushtransparency},
    {"CropBrush", cmd_cropbrush},
    {"FloodFill", cmd_floodfill},
    {"CreateGradientBrush", cmd_creategradientbrush},
    {"CreateTexturedBrush", cmd_createtexturedbrush},
    {"SetMaskMode", cmd_setmaskmode},
    {"SetAlphaIntensity", cmd_setalphaintensity},
    {"DeleteMask", cmd_deletemask},
    {"DeleteAlphaChannel", cmd_deletealphachannel},
    {"InvertMask", cmd_invertmask},
    {"InvertAlphaChannel", cmd_invertalphachannel},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kBrushDocs[] = {
    {"CreateBrush", "id, width, height, color = 0, options{alphachannel, mask, clear} = {} / id, width, height, options{alphachannel, mask, clear}", "the new brush's handle when id is Nil", "ERR_BADDIMENSIONS, ERR_WRONGUSAGE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"LoadBrush", "id, file, transparency = #NOCOLOR / id, file, options{transparency, loadalpha, globalalpha, x, y, width, height, cache, cachedload, cachealpha} / id, file, transparency, pen, usepen", "the new brush's handle when id is Nil", "ERR_MASKNALPHA, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_READFILE, ERR_LOADPICTURE, ERR_LOADPICTURE2, ERR_CACHEERROR, ERR_NEGCOORDS, ERR_COORDSRANGE, ERR_BRUSHTYPE"},
    {"GrabDesktop", "id, options{x, y, width, height} = {}", "the new brush's handle when id is Nil", "ERR_WRONGUSAGE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"CopyBrush", "source, id (a brush of that id is replaced: layers that show it keep the old picture; the source's own id: #ERR_WRONGUSAGE), ignored = {}", "the new brush's handle when id is Nil", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_WRONGUSAGE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"FreeBrush", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"ScaleBrush", "id, width, height, smooth = False", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_WRONGUSAGE, ERR_BADDIMENSIONS"},
    {"SaveBrush", "id, file, transparency = 0 (a colour and no flag: the pixels that the mask hides or the alpha channel makes wholly transparent are written in it), format = #IMGFMT_BMP, options{quality, colors, dither} = {}", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_UNKNOWNIMGOUT, ERR_WRITEFILE, ERR_SAVEIMAGE"},
    {"TintBrush", "id, color, level (0 to 255 or a per cent string)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"ReplaceColors", "id, colors (old and new in pairs from index 0; an old #NOCOLOR ends them)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_LOCKBMAP"},
    {"InvertBrush", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"FlipBrush", "id, horizontal (else vertical)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"MixBrush", "id, source, level (0 to 255 or a per cent string)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"BrushToGray", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"SetBrushTransparency", "id, color (#NOCOLOR: none)", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"CropBrush", "id, x, y, width, height", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_NEGCOORDS, ERR_COORDSRANGE, ERR_BADDIMENSIONS"},
    {"FloodFill", "id, x, y, bordercolor, color", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_COORDSRANGE, ERR_LOCKBMAP"},
    {"CreateGradientBrush", "id, width, height, style (#LINEAR or #RADIAL or #CONICAL), startcolor, endcolor, angle = 0, options{colors, centerx, centery, balance, border} = {}", "the new brush's handle when id is Nil", "ERR_WRONGUSAGE, ERR_BADDIMENSIONS, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"CreateTexturedBrush", "id, texture, width, height, x = 0, y = 0", "the new brush's handle when id is Nil", "ERR_BADDIMENSIONS, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"SetMaskMode", "mode (#MASKVISIBLE to #MASKOR)", "", ""},
    {"SetAlphaIntensity", "level (0 to 255 or a per cent string; #VANILLACOPY: each pixel's own)", "", "ERR_WRONGUSAGE"},
    {"DeleteMask", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"DeleteAlphaChannel", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ"},
    {"InvertMask", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_WRONGUSAGE"},
    {"InvertAlphaChannel", "id", "", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_WRONGUSAGE"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kBrushConstants[] = {
    {"MASKVISIBLE", nullptr, 0},    {"MASKINVISIBLE", nullptr, 1},  {"MASKVANILLACOPY", nullptr, 2},
    {"MASKXOR", nullptr, 3},        {"MASKAND", nullptr, 4},        {"MASKOR", nullptr, 5},
    {"VANILLACOPY", nullptr, -1},   {"SELMODE_NORMAL", nullptr, 0}, {"SELMODE_COMBO", nullptr, 1},
    {"SELMODE_LAYERS", nullptr, 2}, {nullptr, nullptr, 0},
};

}  // namespace

}  // namespace qm

using namespace qm;

// The blit layer's way to a brush (texture fills of shapes).
static int32_t brush_planes_service(qmState*, const ObjectId& id, qmBrushPlanes* out) {
  qmBrush* b = nullptr;
  // A plain lookup with no copy for layers; the planes handed out still belong to the brush.
  if (int32_t err = brush_find(id, 0, &b)) return err;
  *out = qmBrushPlanes{b->bitmap, b->mask, b->alpha, b->width, b->height};
  return 0;
}

// The library's table order. Showing, selecting, double buffering and the effects sit in files
// of their own.
// clang-format off
static constexpr const char* kBrushOrder[] = {
    "CreateBrush", "LoadBrush", "GrabDesktop", "CopyBrush", "FreeBrush", "ScaleBrush", "SaveBrush",
    "TintBrush", "ReplaceColors", "InvertBrush", "FlipBrush", "MixBrush", "BrushToGray",
    "SetBrushTransparency", "CropBrush", "FloodFill", "CreateGradientBrush", "CreateTexturedBrush",
    "DisplayBrush", "DisplayBrushPart",
    "SelectBrush", "SelectMask", "SelectAlphaChannel",
    "BeginDoubleBuffer", "Flip", "EndDoubleBuffer",
    "SetMaskMode", "SetAlphaIntensity", "DeleteMask", "DeleteAlphaChannel", "InvertMask",
    "InvertAlphaChannel",
    "ConvertToBrush", "GetBrushLink", "TransformBrush", "RotateBrush", "TrimBrush", "RasterizeBrush",
    "BlurBrush", "EmbossBrush", "EdgeBrush", "SharpenBrush", "SolarizeBrush", "GammaBrush",
    "ContrastBrush", "ModulateBrush", "SepiaToneBrush", "CharcoalBrush", "SwirlBrush",
    "PixelateBrush", "BrushToMonochrome", "ChangeBrushTransparency", "CreateShadowBrush",
    "CreateBorderBrush", "WaterRippleBrush", "OilPaintBrush", "BrushToRGBArray", "RGBArrayToBrush",
    "ArcDistortBrush", "PolarDistortBrush", "BarrelDistortBrush", "PerspectiveDistortBrush",
    "ReadBrushPixel", "WriteBrushPixel",
};
// clang-format on

int32_t brush_init(qmState* L) {
  // The blit service is set before the library opens, so texture fills can find brushes from the
  // start.
  gfx_services().brush_find = brush_planes_service;
  // The tables are static, so they are built once in kBrushOrder from the five sources and their
  // data stays valid as long as the library is registered.
  static const std::vector<qmCommand> commands = rows_in_order<qmCommand>(
      kBrushOrder, {kBrushCommands, showbrush_commands(), output_select_commands(),
                    dblbuf_commands(), brush_effects_commands()});
  static const std::vector<CommandDoc> docs = rows_in_order<CommandDoc>(
      kBrushOrder,
      {kBrushDocs, showbrush_docs(), output_select_docs(), dblbuf_docs(), brush_effects_docs()});
  // The library is opened with the brush list's address, so the list given to the object system is
  // the one this file manages.
  if (int32_t err =
          picture_library_open(L, commands.data(), kBrushConstants, "brush", brush_list()))
    return err;
  return library_describe(commands.data(), docs.data());
}

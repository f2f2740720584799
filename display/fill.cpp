// Gradient and texture fills of background pictures and brushes.
#include "display/fill.h"

#include <algorithm>

#include "display/bgpic.h"
#include "display/brush.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/blitpixels.h"
#include "runtime/args.h"
#include "runtime/errors.h"

namespace qm {

namespace {

// Rejects anything outside 0..1 with ERR_WRONGUSAGE, and NaN as well, since NaN is the only value
// that compares unequal to itself.
int32_t read_fraction(qmState* L, int32_t t, const char* key, double* out) {
  opt_get_float(L, t, key, out, nullptr);
  return (*out < 0.0 || *out > 1.0 || *out != *out) ? ERR_WRONGUSAGE : 0;
}

// Value at index i of the table at t, pushed; the caller pops it.
int32_t push_index(qmState* L, int32_t t, int32_t i) {
  // The value is left on the stack so that the caller can read it before popping it. Only its type
  // is returned.
  vm_raw_geti(L, t, i);
  return vm_type(L, -1);
}

// Reads the stops as a flat list of colour/position pairs starting at index 0. For example,
// {0xFF0000, 0, 0x0000FF, 1} gives two stops: red at 0 and blue at 1. A missing key leaves g
// unchanged and returns 0. An empty list gives stop_count 0, a single stop gives ERR_WRONGUSAGE,
// and at most 64 stops fit.
int32_t read_stops(qmState* L, int32_t t, const char* key, qmGradient* g) {
  vm_push_string(L, key);
  vm_get_table(L, t);
  const int32_t type = vm_type(L, -1);
  if (type == QM_TNIL) {
    vm_pop(L, 1);
    return 0;
  }
  if (type != QM_TTABLE) {
    vm_pop(L, 1);
    return ERR_TABEXPECTED;
  }
  // The list's absolute index is taken here because every read below pushes and pops a value above
  // it.
  const int32_t list = vm_get_top(L);
  int32_t count = 0, err = 0;
  for (;; ++count) {
    const int32_t colour_type = push_index(L, list, 2 * count);
    if (colour_type == QM_TNIL) {
      vm_pop(L, 1);
      break;
    }
    // A 65th colour would write past the 64 stops, so the read ends with ERR_INTERNAL before
    // anything is stored.
    if (count == 64)
      err = ERR_INTERNAL;
    else if (colour_type != QM_TNUMBER)
      err = ERR_NUMTABLEARG;
    if (err) {
      vm_pop(L, 1);
      break;
    }
    const uint32_t colour = to_u32_bits(vm_to_number(L, -1));
    vm_pop(L, 1);
    const int32_t position_type = push_index(L, list, 2 * count + 1);
    const double position = vm_to_number(L, -1);
    vm_pop(L, 1);
    // The position's type is checked after the pop, because vm_to_number was already read from the
    // stack. A missing position, a non-number and anything outside 0..1, including NaN, are each a
    // distinct error.
    if (position_type == QM_TNIL)
      err = ERR_MISSINGPARAMTR;
    else if (position_type != QM_TNUMBER)
      err = ERR_NUMTABLEARG;
    else if (!(position >= 0.0 && position <= 1.0))
      err = ERR_WRONGUSAGE;
    if (err) break;
    // Only the low 24 bits of the colour are kept, so any alpha byte passed in is dropped.
    g->stops[count] = qmGradientStop{colour & 0xFFFFFF, position};
  }
  // Pops the list table itself. Every path out of the loop has already popped its own pushed
  // element.
  vm_pop(L, 1);
  // Only the table-argument error names the key, so that the message can point at "colors" or
  // "gradientcolors".
  if (err == ERR_NUMTABLEARG) err_set_string_arg(key);
  if (err) return err;
  if (count == 1) return ERR_WRONGUSAGE;
  // stop_count is written only on success. After an error, stops may hold partial entries but the
  // old count stays.
  g->stop_count = count;
  return 0;
}

}  // namespace

// The start and end colours, the angle and the stops are not touched, so callers set or clear them
// around this call.
void gradient_defaults(qmGradient* g) {
  g->type = GRADIENT_LINEAR;
  g->centre_x = 0.5;
  g->centre_y = 0.5;
  g->balance = 0.5;
  g->border = 0.0;
}

int32_t gradient_read_table(qmState* L, int32_t t, bool display_keys, qmGradient* g) {
  // t is made absolute first, because the option reads below push values, which would shift a
  // negative index.
  t = vm_abs_index(L, t);
  // Linear gradients have no centre, balance or border, so only the stops are read for them.
  if (g->type == GRADIENT_RADIAL || g->type == GRADIENT_CONICAL) {
    const char* keys[4] = {"centerx", "centery", "balance", "border"};
    const char* long_keys[4] = {"gradientcenterx", "gradientcentery", "gradientbalance",
                                "gradientborder"};
    double* fields[4] = {&g->centre_x, &g->centre_y, &g->balance, &g->border};
    for (int32_t i = 0; i < 4; ++i)
      if (int32_t err = read_fraction(L, t, display_keys ? long_keys[i] : keys[i], fields[i]))
        return err;
  }
  return read_stops(L, t, display_keys ? "gradientcolors" : "colors", g);
}

int32_t gradient_from_args(qmState* L, int32_t style_arg, int32_t angle_arg, int32_t table_arg,
                           qmGradient* g) {
  // The style is read before the record is cleared, and the two colours after it, so that the
  // later gradient_defaults keeps those colours.
  const int32_t style = to_i32(vm_arg_check_number(L, style_arg));
  *g = qmGradient{};
  g->start_colour = to_u32_bits(vm_arg_check_number(L, style_arg + 1)) & 0xFFFFFF;
  g->end_colour = to_u32_bits(vm_arg_check_number(L, style_arg + 2)) & 0xFFFFFF;
  gradient_defaults(g);
  switch (style) {
    // Styles 0 and 1 keep the linear type from gradient_defaults and fix the angle: 0 is
    // horizontal at 0 degrees, 1 is vertical at 90. The switch needs GRADIENT_LINEAR to differ
    // from 0 and 1.
    case 0:
      g->angle = 0;
      break;
    case 1:
      g->angle = 90;
      break;
    case GRADIENT_LINEAR:
    case GRADIENT_CONICAL:
      g->type = style;
      g->angle = to_i32(vm_arg_opt_number(L, angle_arg, 0));
      break;
    // A radial gradient takes no angle, so angle_arg is not read and the angle stays 0 from the
    // cleared record.
    case GRADIENT_RADIAL:
      g->type = style;
      break;
    default:
      return ERR_WRONGUSAGE;
  }
  // The option table is optional. An absent or nil argument leaves the defaults and the stops
  // empty.
  if (vm_get_top(L) >= table_arg && vm_type(L, table_arg) != QM_TNIL) {
    vm_arg_check_table(L, table_arg);
    return gradient_read_table(L, table_arg, false, g);
  }
  return 0;
}

int32_t gradient_read_fill_keys(qmState* L, int32_t t, qmGradient* g) {
  t = vm_abs_index(L, t);
  gradient_defaults(g);
  opt_get_int(L, t, "gradientstyle", &g->type, nullptr);
  // The style is checked before any other key is read, so an out-of-range style fails without
  // reading the rest.
  if (g->type < GRADIENT_LINEAR || g->type > GRADIENT_CONICAL) return ERR_WRONGUSAGE;
  opt_get_uint(L, t, "gradientstartcolor", &g->start_colour, nullptr);
  opt_get_uint(L, t, "gradientendcolor", &g->end_colour, nullptr);
  opt_get_int(L, t, "gradientangle", &g->angle, nullptr);
  // Colours are masked after reading, so a value with an alpha byte is accepted but only its RGB
  // part is used.
  g->start_colour &= 0xFFFFFF;
  g->end_colour &= 0xFFFFFF;
  return gradient_read_table(L, t, true, g);
}

int32_t fill_options_read(qmState* L, int32_t t, FillOptions* fill) {
  t = vm_abs_index(L, t);
  // style starts as FILLNONE for the case where the key yields no value.
  int32_t style = FILLNONE;
  opt_get_int(L, t, "fillstyle", &style, nullptr);
  switch (style) {
    case FILLNONE:
      break;
    case FILLCOLOR:
      opt_get_uint(L, t, "fillcolor", &fill->colour, nullptr);
      break;
    case FILLGRADIENT:
      if (int32_t err = gradient_read_fill_keys(L, t, &fill->gradient)) return err;
      break;
    case FILLTEXTURE:
      opt_get_id(L, t, "texturebrush", &fill->texture_brush, nullptr);
      opt_get_int(L, t, "texturex", &fill->texture_x, nullptr);
      opt_get_int(L, t, "texturey", &fill->texture_y, nullptr);
      break;
    default:
      return ERR_WRONGUSAGE;
  }
  // kind is set only after the style's keys were read without error, so a failed read keeps the
  // previous kind.
  fill->kind = style;
  return 0;
}

void gradient_fill_bitmap(const qmGradient& g, qmBitmap* bitmap) {
  // The request covers the whole bitmap from 0,0. Its row stride is bytes_per_row divided by 4.
  qmGradientRequest r{bitmap->pixels,
                      bitmap->bytes_per_pixel,
                      bitmap->format,
                      0,
                      0,
                      bitmap->width,
                      bitmap->height,
                      bitmap->bytes_per_row / 4,
                      &g};
  gradient_render(r);
}

namespace {

// A colour fill a band of rows at a time, with between_bands looked at before each band (black
// needs none: a cleared bitmap is black).
int32_t fill_in_bands(uint32_t colour, int32_t width, int32_t height, qmBitmap** out,
                      int32_t (*between_bands)()) {
  // A size that picture_size_allowed refuses is reported as ERR_MEM, the same as a failed
  // allocation.
  qmBitmap* bm = picture_size_allowed(width, height) ? qmos_alloc_bitmap(width, height) : nullptr;
  if (!bm) return ERR_MEM;
  for (int32_t y = 0; y < height; y += kBandRows) {
    // The callback runs before each band. A nonzero result frees the partly filled bitmap and is
    // passed back, so *out is never set on that path.
    if (int32_t err = between_bands()) {
      qmos_free_bitmap(bm);
      return err;
    }
    // The last band is cut to the remaining rows. For example, height 100 with kBandRows 32 gives
    // bands of 32, 32, 32 and 4.
    qmos_fill_bitmap_rect(bm, 0, y, width, std::min(kBandRows, height - y), colour);
  }
  *out = bm;
  return 0;
}

}  // namespace

int32_t fill_render(FillOptions& fill, int32_t width, int32_t height, qmBitmap** out,
                    int32_t (*between_bands)()) {
  *out = nullptr;
  if (between_bands)
    if (int32_t err = between_bands()) return err;
  // The texture brush is copied once and kept in fill.texture. Later renders of the same
  // FillOptions reuse it until fill_options_free.
  if (fill.kind == FILLTEXTURE && !fill.texture) {
    qmBrush* b = nullptr;
    if (int32_t err = brush_find(fill.texture_brush, BRUSHFIND_NOVECTOR, &b)) return err;
    Planes copy;
    if (int32_t err = planes_copy(b->bitmap, nullptr, nullptr, b->width, b->height, &copy))
      return err;
    fill.texture = copy.bitmap;
    fill.texture_width = b->width;
    fill.texture_height = b->height;
    // Release is called only after the copy's bitmap has been taken into fill.texture, which
    // fill_options_free frees.
    copy.release();
  }
  // Gradients and textures cover every pixel themselves.
  const bool covers = fill.kind == FILLGRADIENT || fill.kind == FILLTEXTURE;
  // Any kind other than a colour fill, including FILLNONE, starts from colour 0.
  const uint32_t colour = fill.kind == FILLCOLOR ? fill.colour : 0;
  // Only a non-black colour fill with a callback is drawn in bands. Black needs no drawing after
  // allocation, and the alpha byte alone does not count as a colour.
  if (between_bands && !covers && (colour & 0xFFFFFF) != 0)
    return fill_in_bands(colour, width, height, out, between_bands);
  // Gradient and texture bitmaps are allocated without filling, because the code below overwrites
  // every pixel.
  qmBitmap* bm =
      covers ? (picture_size_allowed(width, height) ? qmos_alloc_bitmap(width, height) : nullptr)
             : bitmap_new_filled(width, height, colour);
  if (!bm) return ERR_MEM;
  if (fill.kind == FILLGRADIENT) gradient_fill_bitmap(fill.gradient, bm);
  if (fill.kind == FILLTEXTURE)
    texture_fill(bm, 0, 0, width, height,
                 {.bitmap = fill.texture,
                  .width = fill.texture_width,
                  .height = fill.texture_height,
                  .x = fill.texture_x,
                  .y = fill.texture_y});
  *out = bm;
  return 0;
}

void fill_options_free(FillOptions& fill) {
  // fill.texture is set to nullptr after freeing, so a second call or a later fill_render does not
  // reuse a freed bitmap.
  qmos_free_bitmap(fill.texture);
  fill.texture = nullptr;
}

}  // namespace qm

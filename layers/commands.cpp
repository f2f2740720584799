// The layers command library: switching layers on, making, naming, ordering, finding and listing
// the layers of the current background picture.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <vector>

#include "display/asyncdraw.h"
#include "display/display.h"
#include "display/graphics.h"
#include "display/picture.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/blit.h"
#include "layers/access.h"
#include "layers/collision.h"
#include "layers/layers.h"
#include "layers/manage.h"
#include "layers/movelist.h"
#include "layers/style.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/errors.h"

namespace qm {

// Drawing into a layers target that has selected a background-picture record gives that picture.
// Otherwise the display's own picture is used, and with no current display the result is null.
qmBGPic* layers_current_picture() {
  qmDisplay* d = display_current();
  if (!d) return nullptr;
  if (d->output_type == TARGET_LAYERS) {
    const auto* t = static_cast<const OutputTarget*>(d->select_target);
    if (t && t->object_type == OBJ_BGPIC && t->record) return static_cast<qmBGPic*>(t->record);
  }
  return d->bgpic;
}

// On success *pic holds the current picture and 0 is returned; on any error *pic is left as it
// was, so callers start it at nullptr. A 0 return also means display_current() was non-null, which
// lets callers use the display without checking it again.
int32_t layer_precondition(qmBGPic** pic) {
  qmDisplay* d = display_current();
  // Named before the layers: a selection switches them off for its time.
  if (int32_t err = drawtarget_selection_error(d)) return err;
  qmBGPic* current = layers_current_picture();
  if (!d || !d->layers || !current) return ERR_NOLAYERS;
  *pic = current;
  return 0;
}

// A string is looked up by name; a lookup result of 0 means no such layer, so the name is recorded
// for the message and ERR_FINDLAYER returned. A number is only truncated to int32, not
// range-checked: callers test it with layer_at_index or their own rules. Any other type raises
// ERR_STRORNUM.
int32_t layer_arg_index(qmState* L, qmBGPic* pic, int32_t n, int32_t* out) {
  if (vm_type(L, n) == QM_TSTRING) {
    const char* name = vm_to_string(L, n);
    *out = layer_find_by_name(pic, name);
    if (*out) return 0;
    err_set_string_arg(name);
    return ERR_FINDLAYER;
  }
  if (vm_type(L, n) != QM_TNUMBER) {
    err_set_number_arg(n);
    vm_raise_error(L, ERR_STRORNUM);
  }
  *out = to_i32(vm_to_number(L, n));
  return 0;
}

// With output to the display the area is redrawn at once. When drawing into layers of the picture
// being shown, the area is queued on the display's growable dirty list for layers_flush_dirty.
// Drawing into any other picture refreshes nothing.
void refresh_dirty_rect(qmState* L, const Rect& area) {
  qmDisplay* d = display_current();
  if (!d || !d->bgpic) return;
  if (d->output_type == kOutputDisplay)
    display_refresh_rect(L, area);
  else if (d->output_type == TARGET_LAYERS && layers_current_picture() == d->bgpic)
    dirty_list_add(d->dirty, area, true);
}

// The area is clipped to the picture's display size, and the layers are redrawn over the
// background (buffer1 when present, else the picture's current bitmap) into buffer2 at the display
// scale. That same rectangle of buffer2 is then copied to the same place on the display. Nothing
// happens without buffer2 or when clipping leaves no area.
void display_refresh_rect(qmState* L, const Rect& area) {
  qmDisplay* d = display_current();
  if (!d || !d->bgpic) return;
  qmBGPic* pic = d->bgpic;
  Rect r = area;
  rect_clip_to_size(pic->display_width, pic->display_height, r);
  if (r.width < 1 || r.height < 1 || !d->buffer2) return;
  RedrawSource s;
  s.L = L;
  s.pic = pic;
  s.background = d->buffer1 ? d->buffer1 : pic->current.bitmap;
  s.dest = d->buffer2;
  s.scale_x = d->scale_x;
  s.scale_y = d->scale_y;
  layers_redraw(s, r.x, r.y, r.width, r.height, 0);
  SAFEBLT(L,
          {.bitmap = d->buffer2,
           .width = d->buffer2->width,
           .height = d->buffer2->height,
           .x = r.x,
           .y = r.y},
          {.width = pic->display_width, .height = pic->display_height, .x = r.x, .y = r.y}, r.width,
          r.height, BLIT_NOCLIP | BLIT_INTERNAL, nullptr);
}

// Only a visible, on-display layer of the picture being shown is refreshed, over its display-state
// bounds as layer_bounds computes them at the current scale.
void layer_refresh(qmState* L, qmBGPic* pic, qmLayer* layer) {
  qmDisplay* d = display_current();
  if (!d || d->bgpic != pic || layer->hidden || layer->off_display) return;
  refresh_dirty_rect(L, layer_bounds(layer, layer->display, d->scale_x, d->scale_y));
}

// A double-buffered display, or one that is not current, keeps its list untouched. Merging first
// lets overlapping entries be redrawn once, and resetting the count afterwards also clears a list
// that had been marked full.
void layers_flush_dirty(qmState* L, qmDisplay* d) {
  if (!d || !d->bgpic || d->dirty.count == 0 || d->double_buffer) return;
  // The list is flushed onto the display that is current (the others keep theirs until then).
  if (d != display_current()) return;
  dirty_rects_merge(d->dirty);
  dirty_rects_flush(d->dirty, d->bgpic->display_width, d->bgpic->display_height,
                    [&](const Rect& r) { display_refresh_rect(L, r); });
  d->dirty.count = 0;
}

// The bounds are read after layer_swap, each from its own layer's display state, and their union
// is refreshed so both layers show in their new order.
int32_t layers_swap_refresh(qmState* L, int32_t a, int32_t b) {
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  qmLayer* la = layer_at_index(pic, a);
  qmLayer* lb = layer_at_index(pic, b);
  if (!la || !lb) return ERR_LAYERRANGE;
  layer_swap(pic, la, lb);
  qmDisplay* d = display_current();
  const Rect ra = layer_bounds(la, la->display, d->scale_x, d->scale_y);
  const Rect rb = layer_bounds(lb, lb->display, d->scale_x, d->scale_y);
  // An exchange with a layer wholly off the picture changes nothing visible.
  auto on_picture = [&](const Rect& r) {
    // The 64-bit sums keep x + width from overflowing for far-off layers. Example: a layer at x
    // -20 with width 20 sums to 0, which is not above 0, so it is off the picture and nothing is
    // refreshed.
    return int64_t(r.x) + r.width > 0 && int64_t(r.y) + r.height > 0 && r.x < pic->display_width &&
           r.y < pic->display_height;
  };
  if (!on_picture(ra) || !on_picture(rb)) return 0;
  Rect r = ra;
  rect_union(r, rb);
  refresh_dirty_rect(L, r);
  return 0;
}

namespace {

// Moves one state's position and bounds together, keeping the anchor offset.
void move_state(qmLayerState* t, const qmLayer* layer, int32_t x, int32_t y) {
  // dx and dy are the offset of the bounds from the anchored point, read before the move so the
  // new bounds keep it. Example: content_w 100, anchor_x 0.5 and x 200 give anchored_x 150, and a
  // bounds offset of -4 gives bounds_x 146.
  const int64_t dx = int64_t(t->bounds_x) - t->anchored_x,
                dy = int64_t(t->bounds_y) - t->anchored_y;
  t->pos_x = x;
  t->pos_y = y;
  t->anchored_x = sat_i32(x - int64_t(double(t->content_w) * layer->transform.anchor_x));
  t->anchored_y = sat_i32(y - int64_t(double(t->content_h) * layer->transform.anchor_y));
  t->bounds_x = sat_i32(int64_t(t->anchored_x) + dx);
  t->bounds_y = sat_i32(int64_t(t->anchored_y) + dy);
}

}  // namespace

// Both old bounds, plain and as layer_bounds gives them, are taken before anything moves, so the
// refreshed area covers where the layer was as well as where it is. Bit 1 of relative makes x an
// offset from the content position and bit 2 does the same for y; kKeepCoordinate leaves that
// axis. With a dirty list given, the area is queued there instead of being refreshed.
void layer_set_position(qmState* L, qmLayer* layer, int32_t x, int32_t y, bool no_refresh,
                        int32_t relative, DirtyList* dirty) {
  qmDisplay* d = display_current();
  // Without a display the scale is taken as 1 on both axes.
  const double sx = d ? d->scale_x : 1.0, sy = d ? d->scale_y : 1.0;
  qmLayerState* c = layer->content;
  qmLayerState* t = layer->display;
  const bool full = layer->shadow || layer->border;
  const Rect old_full = layer_bounds(layer, t, sx, sy);
  const Rect old{t->bounds_x, t->bounds_y, t->width, t->height};
  if (x != kKeepCoordinate || y != kKeepCoordinate) {
    // A layer stays within the positions that commands take, however far it is moved.
    const int32_t nx = position_clamp((relative & 1)         ? int64_t(c->pos_x) + x
                                      : x == kKeepCoordinate ? c->pos_x
                                                             : x);
    const int32_t ny = position_clamp((relative & 2)         ? int64_t(c->pos_y) + y
                                      : y == kKeepCoordinate ? c->pos_y
                                                             : y);
    // A line's end points are picture coordinates: they go with it.
    if (layer->type == OBJ_LINE && c->drawn) {
      LayerDrawn& l = *c->drawn;
      // The shift is measured from the content position before move_state changes it; measured
      // afterwards it would always be zero.
      const int64_t dx = int64_t(nx) - c->pos_x, dy = int64_t(ny) - c->pos_y;
      auto shift = [](int32_t v, int64_t by) {
        // End points clamp at the int32 limits rather than wrap around.
        return int32_t(std::clamp<int64_t>(v + by, INT32_MIN, INT32_MAX));
      };
      l.x1 = shift(l.x1, dx), l.x2 = shift(l.x2, dx);
      l.y1 = shift(l.y1, dy), l.y2 = shift(l.y2, dy);
    }
    move_state(c, layer, nx, ny);
    // When the unscaled state is a separate record, it is moved the same way in unscaled picture
    // coordinates.
    if (layer->unscaled != c) move_state(layer->unscaled, layer, nx, ny);
    // A separate display state is not moved by anchor arithmetic but scaled from the unscaled one:
    // its bounds are the unscaled bounds times the display scale, and its position is the new
    // position scaled and rounded. Example: nx 100 at scale 1.5 gives pos_x 150.
    if (t != c && t != layer->unscaled) {
      t->bounds_x = to_i32_sat(layer->unscaled->bounds_x * sx);
      t->bounds_y = to_i32_sat(layer->unscaled->bounds_y * sy);
      t->pos_x = to_i32_sat(std::nearbyint(nx * sx));
      t->pos_y = to_i32_sat(std::nearbyint(ny * sy));
    }
  }
  // no_refresh still moves the layer; only the redraw is left to the caller.
  if (no_refresh) return;
  Rect r = old;
  rect_union(r, Rect{t->bounds_x, t->bounds_y, t->width, t->height});
  // With a shadow or border set, the old and new layer_bounds areas are added as well, so the
  // whole painted area is redrawn.
  if (full) {
    rect_union(r, old_full);
    rect_union(r, layer_bounds(layer, t, sx, sy));
  }
  if (dirty)
    dirty_list_add(*dirty, r, true);
  else
    refresh_dirty_rect(L, r);
}

namespace {

// Refusals come in this order: no display, an asynchronous draw using the display, double
// buffering, output not going to the display, and sprites shown on its picture. The sprite check
// runs only when the service provides sprites_shown. Both the display flag and its output flag are
// set.
int32_t cmd_enablelayers(qmState* L) {
  arg_check_count(L, 0, 0);
  qmDisplay* d = display_current();
  if (!d) return ERR_NOLAYERS;
  if (asyncdraw_uses_display(d)) return ERR_LAYERSWITCH;
  if (d->double_buffer) return ERR_ENDDOUBLEBUFFER;
  if (d->output_type != kOutputDisplay) return ERR_LAYERSON;
  if (d->bgpic && layer_services().sprites_shown && layer_services().sprites_shown(d->bgpic))
    return ERR_NOSPRITES;
  d->layers = 1;
  d->output.layers_on = 1;
  return 0;
}

// Option checks come before size checks, so mask together with alphachannel gives ERR_WRONGUSAGE
// even for a zero width. A positive frame count hands everything to the anim-layer service.
// Otherwise a brush layer is built from a new bitmap filled with the colour, which is 0 when not
// given.
int32_t cmd_createlayer(qmState* L) {
  arg_check_count(L, 4, 5);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  const int32_t x = to_i32(vm_arg_check_number(L, 1)), y = to_i32(vm_arg_check_number(L, 2));
  const int32_t w = to_i32(vm_arg_check_number(L, 3)), h = to_i32(vm_arg_check_number(L, 4));
  int32_t mask = 0, alpha = 0, clear = 0, frames = 0;
  uint32_t colour = 0;
  // A nil fifth argument counts as no options.
  if (vm_get_top(L) >= 5 && vm_type(L, 5) != QM_TNIL) {
    vm_arg_check_table(L, 5);
    opt_get_int(L, 5, "mask", &mask, nullptr);
    opt_get_int(L, 5, "alphachannel", &alpha, nullptr);
    opt_get_int(L, 5, "clear", &clear, nullptr);
    opt_get_uint(L, 5, "color", &colour, nullptr);
    opt_get_int(L, 5, "frames", &frames, nullptr);
  }
  if (frames < 0 || (mask && alpha)) return ERR_WRONGUSAGE;
  if (w < 1 || h < 1) return ERR_BADDIMENSIONS;
  if (frames > 0) {
    AnimLayerRequest r;
    r.pic = pic;
    r.x = x, r.y = y, r.width = w, r.height = h, r.frames = frames;
    r.mask = mask, r.alpha = alpha, r.clear = clear;
    r.colour = colour;
    return layer_services().create_anim_layer(L, r);
  }
  LayerSpec spec;
  spec.type = OBJ_BRUSH;
  spec.x = x, spec.y = y, spec.width = w, spec.height = h;
  spec.image.bitmap = qmos_alloc_bitmap(w, h);
  if (mask) spec.image.mask = qmos_alloc_mask(w, h, 1);
  if (alpha) spec.image.alpha = qmos_alloc_alpha(w, h, 1);
  // Any failed allocation frees all three planes and returns ERR_MEM, so no partly built brush
  // reaches layer_new.
  if (!spec.image.bitmap || (mask && !spec.image.mask) || (alpha && !spec.image.alpha)) {
    qmos_free_bitmap(spec.image.bitmap);
    qmos_free_mask(spec.image.mask);
    qmos_free_alpha(spec.image.alpha);
    return ERR_MEM;
  }
  qmos_fill_bitmap_rect(spec.image.bitmap, 0, 0, w, h, colour);
  // Unless clear is set, the mask is made all visible and the alpha all opaque; with clear they
  // are left as the allocator gave them.
  if (mask && !clear) qmos_mask_rect_op(spec.image.mask, 0, 0, w, h, MASKVISIBLE);
  if (alpha && !clear)
    std::memset(spec.image.alpha->data, 255, size_t(spec.image.alpha->bytes_per_row) * size_t(h));
  return layer_new(L, pic, spec, nullptr);
}

// Only a number is taken here, not a name. 0 or any negative number means the top layer, the one
// at index count.
int32_t cmd_setlayername(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  int32_t n = to_i32(vm_arg_check_number(L, 1));
  const char* name = vm_arg_check_string(L, 2, nullptr);
  const int32_t count = layers_count(pic);
  if (n <= 0) n = count;
  qmLayer* layer = layer_at_index(pic, n);
  if (!layer) return ERR_LAYERRANGE;
  return layer_set_name_checked(pic, layer, name);
}

// Either argument may be a name or a number. Equal positions and a negative target are refused,
// and the layer is refreshed only when layer_move_in_list reports that it moved.
int32_t cmd_setlayerzpos(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  int32_t from = 0, to = 0;
  if (int32_t err = layer_arg_index(L, pic, 1, &from)) return err;
  if (int32_t err = layer_arg_index(L, pic, 2, &to)) return err;
  if (from == to || to < 0) return ERR_WRONGUSAGE;
  qmLayer* layer = layer_at_index(pic, from);
  if (!layer) return ERR_LAYERRANGE;
  if (layer_move_in_list(pic, layer, to)) layer_refresh(L, pic, layer);
  return 0;
}

// Layers cannot be switched off while the display's scale_layer is set. Only the two flags are
// cleared; no layer is freed here.
int32_t cmd_disablelayers(qmState* L) {
  arg_check_count(L, 0, 0);
  qmDisplay* d = display_current();
  if (d && asyncdraw_uses_display(d)) return ERR_LAYERSWITCH;
  if (!d || d->output_type != kOutputDisplay) return ERR_LAYERSON;
  if (d->scale_layer) return ERR_NODISLAYERS;
  d->layers = 0;
  d->output.layers_on = 0;
  return 0;
}

// Layers are scanned from the top down while n counts down from the layer count. The first hit is
// therefore the topmost layer under the point, and its position is counted from the bottom, as
// DumpLayers numbers them. The point is tested against the display state's bounds, which are in
// scaled, shown coordinates.
int32_t cmd_getlayeratpos(qmState* L) {
  arg_check_count(L, 2, 2);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  const int32_t x = to_i32(vm_arg_check_number(L, 1)), y = to_i32(vm_arg_check_number(L, 2));
  int32_t n = layers_count(pic);
  for (qmLayer* l = layers_top(pic); l; l = l->prev, --n) {
    const qmLayerState* t = l->display;
    if (x >= t->bounds_x && x < t->bounds_x + t->width && y >= t->bounds_y &&
        y < t->bounds_y + t->height) {
      vm_push_number(L, n);
      vm_push_string(L, l->name ? l->name : "");
      return 2;
    }
  }
  vm_push_number(L, 0);
  vm_push_string(L, "");
  return 2;
}

// InsertLayer(layer, kind, id, x, y [, hidden])
int32_t cmd_insertlayer(qmState* L) {
  // The position may be a layer name or number and is passed on unchecked to insert_object_layer;
  // the sixth argument hides the layer only when present and true.
  arg_check_count(L, 5, 6);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  int32_t position = 0;
  if (int32_t err = layer_arg_index(L, pic, 1, &position)) return err;
  const int32_t kind = to_i32(vm_arg_check_number(L, 2));
  const ObjectId id = arg_get_id(L, 3);
  const int32_t x = to_i32(vm_arg_check_number(L, 4)), y = to_i32(vm_arg_check_number(L, 5));
  const bool hidden = vm_get_top(L) >= 6 && flag_arg(L, 6);
  return insert_object_layer(L, position, kind, id, x, y, false, hidden, nullptr);
}

// SelectLayer(layer [, mode, frame, combo]): drawing goes into the layer's own planes, or into a
// frame (1-based) of an anim layer's own anim.
int32_t cmd_selectlayer(qmState* L) {
  arg_check_count(L, 1, 4);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  int32_t position = 0;
  if (int32_t err = layer_arg_index(L, pic, 1, &position)) return err;
  const int32_t mode = to_i32(vm_arg_opt_number(L, 2, 0));
  const int32_t frame = target_layer_frame(to_i32(vm_arg_opt_number(L, 3, 0)));
  const int32_t combo = to_i32(vm_arg_opt_number(L, 4, 0));
  // The layer must exist before the drawing target is switched to it, and it is selected by
  // position rather than by name.
  if (!layer_at_index(pic, position)) return ERR_LAYERRANGE;
  return drawtarget_select(L, OBJ_LAYER, ObjectId{position, nullptr}, TARGET_PICTURE, frame, mode,
                           combo);
}

// ModifyLayerFrames(layer, frames [, extra])
int32_t cmd_modifylayerframes(qmState* L) {
  arg_check_count(L, 2, 3);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  int32_t position = 0;
  if (int32_t err = layer_arg_index(L, pic, 1, &position)) return err;
  const int32_t frames = to_i32(vm_arg_check_number(L, 2));
  const int32_t extra = to_i32(vm_arg_opt_number(L, 3, 0));
  qmLayer* layer = layer_at_index(pic, position);
  if (!layer) return ERR_LAYERRANGE;
  if (layer->type != OBJ_ANIM) return ERR_NOANMLAYER;
  int32_t count = 0;
  // The service reports the new frame count in count; when it fails, nothing in the layer's states
  // changes.
  if (int32_t err = layer_services().anim_modify_frames(L, layer, frames, extra, &count))
    return err;
  // The layer stays on its frame while it exists, else shows the first one again.
  const int32_t frame = layer->content->kind[0] < count ? layer->content->kind[0] : 0;
  // All three states get the same frame and count. Example: a layer on frame 5 whose count drops
  // to 4 goes back to frame 0, while one on frame 2 stays there.
  for (qmLayerState* t : {layer->content, layer->unscaled, layer->display}) {
    t->kind[0] = frame;
    t->kind[1] = count;
  }
  // Cached renderings are dropped because the frames changed, then the layer is redrawn.
  layer_free_caches(layer);
  layer_refresh(L, pic, layer);
  return 0;
}

// Kind names for DumpLayers output; any type not listed prints as UNKNOWN.
const char* kind_name(int32_t type) {
  switch (type) {
    case OBJ_BRUSH:
      return "BRUSH";
    case OBJ_ANIM:
      return "ANIM";
    case OBJ_NOOBJECT:
      return "NOOBJECT";
    case OBJ_TEXTOBJECT:
      return "TEXTOBJECT";
    case OBJ_TEXTOUT:
      return "TEXTOUT";
    case OBJ_PRINT:
      return "PRINT";
    case OBJ_BRUSHPART:
      return "BRUSHPART";
    case OBJ_BGPICPART:
      return "BGPICPART";
    case OBJ_BOX:
      return "BOX";
    case OBJ_CIRCLE:
      return "CIRCLE";
    case OBJ_ELLIPSE:
      return "ELLIPSE";
    case OBJ_LINE:
      return "LINE";
    case OBJ_POLYGON:
      return "POLYGON";
    case OBJ_ARC:
      return "ARC";
    case OBJ_VECTORPATH:
      return "VECTORPATH";
    default:
      return "UNKNOWN";
  }
}

// A first argument of 1 dumps the unscaled states, 2 the display states, and anything else the
// content states. Layers are listed from the bottom, numbered from 1. Each line gives position
// then bounds for x and y, and content size then bounds size for width and height.
int32_t cmd_dumplayers(qmState* L) {
  arg_check_count(L, 0, 1);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  const int32_t which = vm_get_top(L) >= 1 ? to_i32(vm_arg_check_number(L, 1)) : 0;
  platform_debug_printf("LAYER SYSTEM INFO - BGPIC: %d (%p)\nsizeof(qmLayer): %d\nLayers: %d\n",
                        pic->header.id.number, static_cast<void*>(pic), int32_t(sizeof(qmLayer)),
                        layers_count(pic));
  int32_t n = 1;
  for (qmLayer* l = layers_bottom(pic); l; l = l->next, ++n) {
    const qmLayerState* t = which == 1 ? l->unscaled : which == 2 ? l->display : l->content;
    platform_debug_printf(
        "(%d) %s #%d (%p / \"%s\") - X: %d (%d) - Y: %d (%d) - Width: %d (%d) - Height: %d (%d) - "
        "Visible: %d\n",
        n, kind_name(l->type), l->object.number, static_cast<void*>(l), l->name ? l->name : "",
        t->pos_x, t->bounds_x, t->pos_y, t->bounds_y, t->content_w, t->width, t->content_h,
        t->height, l->hidden ? 0 : 1);
  }
  return 0;
}

// The null row ends the table; rows_in_order merges these rows with those of the other layer files
// in the order of kLayersOrder.
const qmCommand kLayerCommands[] = {
    {"EnableLayers", cmd_enablelayers},
    {"CreateLayer", cmd_createlayer},
    {"SetLayerName", cmd_setlayername},
    {"SetLayerZPos", cmd_setlayerzpos},
    {"GetLayerAtPos", cmd_getlayeratpos},
    {"DumpLayers", cmd_dumplayers},
    {"DisableLayers", cmd_disablelayers},
    {"InsertLayer", cmd_insertlayer},
    {"ModifyLayerFrames", cmd_modifylayerframes},
    {"SelectLayer", cmd_selectlayer},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kLayerDocs[] = {
    {"EnableLayers", "", "", "ERR_NOLAYERS, ERR_LAYERSWITCH, ERR_ENDDOUBLEBUFFER, ERR_LAYERSON, ERR_NOSPRITES", nullptr, {&kRefusedWhileSprites, &kRefusedWhileDoubleBuffer}},
    {"CreateLayer", "x, y, width, height, options{mask, alphachannel, clear, color, frames} = {}", "", "ERR_NOLAYERS, ERR_WRONGUSAGE, ERR_BADDIMENSIONS"},
    {"SetLayerName", "layer (0 or below: the top), name", "", "ERR_NOLAYERS, ERR_LAYERRANGE, ERR_NAMETOOLONG, ERR_NAMEUSED"},
    {"SetLayerZPos", "layer, position (0: the top)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {"GetLayerAtPos", "x, y", "the position and the name of the top layer there, 0 and an empty name for none", "ERR_NOLAYERS"},
    {"DumpLayers", "states = 0 (1: unscaled and 2: as shown)", "", "ERR_NOLAYERS"},
    {"DisableLayers", "", "nothing; the layers stay with the picture shown, which refuses sprites and double buffering with #ERR_LAYERSOFF until they are freed: EnableLayers, FreeLayers (which needs layers on), DisableLayers", "ERR_LAYERSWITCH, ERR_LAYERSON, ERR_NODISLAYERS"},
    {"InsertLayer", "position, kind (#BRUSH or #ANIM or #TEXTOBJECT), id, x, y, hidden = False", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_INVINSERT, ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_FINDANIM, ERR_FINDTEXTOBJECT"},
    {"ModifyLayerFrames", "layer, count (above 0 inserts and below 0 removes), position = 0 (the end)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_NOANMLAYER, ERR_ANIMDISK, ERR_WRONGUSAGE, ERR_ANIMFRAME"},
    {"SelectLayer", "layer, mode = #SELMODE_NORMAL, frame = 0 (the layer itself), combo = False", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_NOANMLAYER, ERR_ANIMDISK, ERR_ANIMFRAME, ERR_RENDERADLAYER"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// The library's table order; its commands sit with their work in the files of the library.
// clang-format off
constexpr const char* kLayersOrder[] = {
    "Undo", "EnableLayers", "DisableLayers", "SwapLayers", "InsertLayer", "ShowLayer", "HideLayer",
    "RemoveLayer", "SetLayerTransparency", "SetLayerLight", "SetLayerTint", "AddMove", "ClearMove",
    "DoMove", "FreeLayers", "NextFrame", "SetLayerName", "Collision", "DumpLayers", "ScaleLayer",
    "RotateLayer", "SetLayerStyle", "GetLayerStyle", "TransformLayer", "SetLayerAnchor",
    "LayerExists", "SetLayerZPos", "TranslateLayer", "SelectLayer", "CreateLayer",
    "ModifyLayerFrames", "GetLayerAtPos", "SetLayerShadow", "SetLayerFilter", "SetLayerBorder",
    "LayerToFront", "LayerToBack",
};
// clang-format on

int32_t layers_init(qmState* L) {
  // Hooks and attributes are installed before the library is opened.
  layers_install_hooks();
  layer_attributes_open();
  // The merged tables are static, so they are built on the first call only, and the data pointers
  // handed out below stay valid after this function returns.
  static const std::vector<qmCommand> commands = rows_in_order<qmCommand>(
      kLayersOrder, {kLayerCommands, layer_style_commands(), layer_manage_commands(),
                     collision_commands(), movelist_commands()});
  static const std::vector<CommandDoc> docs = rows_in_order<CommandDoc>(
      kLayersOrder,
      {kLayerDocs, layer_style_docs(), layer_manage_docs(), collision_docs(), movelist_docs()});
  // An error from opening the library is returned before the reference rows are described.
  if (int32_t err = picture_library_open(L, commands.data(), nullptr, "layers", movelist_list()))
    return err;
  return library_describe(commands.data(), docs.data());
}

}  // namespace qm

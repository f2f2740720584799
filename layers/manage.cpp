// Reordering, decorating, showing, hiding, removing, undoing and freeing layers.
#include "layers/manage.h"

#include <cstring>

#include "display/asyncdraw.h"
#include "display/bgpic.h"
#include "display/brush.h"
#include "display/display.h"
#include "display/graphics.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "layers/access.h"
#include "layers/layers.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"

namespace qm {

namespace {

// Implements the script commands that reorder, decorate, show, hide, remove and free the layers of
// the current background picture, and the remove_layer and layer_find_from_top helpers that other
// code shares. Each command checks its arguments, gets the picture from layer_precondition, and
// returns an error code or 0, or a positive count only when it pushed a result. Changes that touch
// several layers collect their rectangles in the shared list from layers_dirty, which is emptied
// first and flushed once at the end. A single change refreshes its rectangle at once. Every
// removal here is followed by the collectors for the kinds of object the removed layers showed.
inline constexpr int32_t kMaxRemoved = 256;

// The objects a removed layer showed may now be unused.
void collect_for(qmState* L, int32_t type) {
  // Brushes and brush parts share one collector. Any other type has nothing to collect, so the
  // call does nothing.
  if (type == OBJ_BRUSH || type == OBJ_BRUSHPART)
    brush_collect(L);
  else if (type == OBJ_BGPICPART)
    bgpic_collect(L);
  else if (type == OBJ_TEXTOBJECT)
    layer_services().textobject_collect(L);
  else if (type == OBJ_ANIM)
    layer_services().anim_collect(L);
}

// Uses the current display's scale, or 1.0 on both axes when there is no display, so the rectangle
// is in display pixels.
Rect bounds_of(const qmLayer* layer) {
  const qmDisplay* d = display_current();
  return layer_bounds(layer, layer->display, d ? d->scale_x : 1.0, d ? d->scale_y : 1.0);
}

// A layer argument must be a position or a name, before any other check.
void check_layer_arg(qmState* L, int32_t n) {
  // Sets the argument number for the message, then raises ERR_STRORNUM for anything that is
  // neither a number nor a string, such as Nil or a table.
  if (vm_type(L, n) != QM_TNUMBER && vm_type(L, n) != QM_TSTRING) {
    vm_set_error_number(L, n);
    vm_raise_error(L, ERR_STRORNUM);
  }
}

}  // namespace

void remove_layer(qmState* L, qmBGPic* pic, qmLayer* layer, bool no_refresh, Rect* bounds,
                  DirtyList* dirty) {
  // The rectangle is taken before layer_remove, because the layer is not read after it is gone.
  const Rect r = bounds_of(layer);
  if (bounds) *bounds = r;
  if (!no_refresh) {
    if (dirty) {
      dirty_list_add(*dirty, r, true);
    } else {
      // Redrawn while the layer is still linked: as a placeholder it shows nothing.
      const int32_t type = layer->type;
      // The placeholder type lasts only for the redraw. The real type is restored so that
      // layer_remove and the collector still see what the layer showed.
      layer->type = OBJ_NOOBJECT;
      refresh_dirty_rect(L, r);
      layer->type = type;
    }
  }
  // The type is read again here because the layer must not be used after layer_remove.
  const int32_t type = layer->type;
  layer_remove(L, pic, layer);  // with the button bound to it
  collect_for(L, type);
}

// Walks from the top through prev and counts n down at each match, so n = 1 is the topmost match
// and n = 2 the one below it. With n of 0 or less, --n never reaches 0, so no layer is found. The
// match is on creation, not on the object's current identity.
qmLayer* layer_find_from_top(qmBGPic* pic, int32_t type, const ObjectId& id, int32_t n) {
  for (qmLayer* l = layers_top(pic); l; l = l->prev)
    if (l->type == type && l->creation == id && --n == 0) return l;
  return nullptr;
}

namespace {

// LayerExists(name)
int32_t cmd_layerexists(qmState* L) {
  arg_check_count(L, 1, 1);
  const char* name = vm_arg_check_string(L, 1, nullptr);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  // Pushes 1 or 0 as a number, and the return of 1 tells the VM one result was pushed.
  vm_push_number(L, layer_find_by_name(pic, name) ? 1 : 0);
  return 1;
}

// Exchanges the layer of argument 1 with the one at the position that pick() chooses.
template <typename Pick>
int32_t exchange_with(qmState* L, Pick pick) {
  arg_check_count(L, 1, 1);
  check_layer_arg(L, 1);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  int32_t position = 0;
  if (int32_t err = layer_arg_index(L, pic, 1, &position)) return err;
  const int32_t count = layers_count(pic);
  // Positions are 1-based from the bottom, so 1 is the back and count is the front.
  if (position < 1 || position > count) return ERR_LAYERRANGE;
  // This is an exchange, not a move. With 5 layers, LayerToFront(3) swaps positions 3 and 5, so
  // the former front layer ends up at 3. When the layer is already there, nothing changes and
  // nothing is refreshed.
  const int32_t other = pick(count);
  return other == position ? 0 : layers_swap_refresh(L, position, other);
}

// LayerToBack(layer)
int32_t cmd_layertoback(qmState* L) {
  return exchange_with(L, [](int32_t) { return 1; });
}

// LayerToFront(layer)
int32_t cmd_layertofront(qmState* L) {
  return exchange_with(L, [](int32_t count) { return count; });
}

// SwapLayers(layer, layer)
int32_t cmd_swaplayers(qmState* L) {
  arg_check_count(L, 2, 2);
  check_layer_arg(L, 1);
  check_layer_arg(L, 2);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  int32_t a = 0, b = 0;
  if (int32_t err = layer_arg_index(L, pic, 1, &a)) return err;
  if (int32_t err = layer_arg_index(L, pic, 2, &b)) return err;
  const int32_t count = layers_count(pic);
  if (a < 1 || a > count || b < 1 || b > count) return ERR_LAYERRANGE;
  // Two arguments naming the same layer, whether by position or by name, are an error, not a
  // no-op.
  if (a == b) return ERR_WRONGUSAGE;
  return layers_swap_refresh(L, a, b);
}

// Switches a shadow or border off or stores its new fields, dropping the images made from the
// old ones, and refreshes what changed.
template <typename Store>
int32_t decorate(qmState* L, qmLayer* layer, bool on, bool was_on, int32_t images, Store store) {
  // Switching off something that was already off costs nothing, not even a refresh.
  if (!on && !was_on) return 0;
  // The old rectangle is read before the images are dropped and the fields change. When the
  // decoration is switched off, this old area already covers all that has to be redrawn.
  const Rect old = bounds_of(layer);
  layer_free_images(layer, images);
  store();
  Rect r = old;
  // When the decoration is switched on, the new fields may reach further than before. The union
  // covers both, for example an old box of 100 wide and a new one of 106 wide.
  if (on) rect_union(r, bounds_of(layer));
  refresh_dirty_rect(L, r);
  return 0;
}

// SetLayerBorder(layer, on [, colour = 0, size = 2])
int32_t cmd_setlayerborder(qmState* L) {
  arg_check_count(L, 2, 4);
  check_layer_arg(L, 1);
  const bool on = flag_arg(L, 2);
  const uint32_t colour = vm_arg_opt_integer(L, 3, 0);
  const int32_t size = to_i32(vm_arg_opt_number(L, 4, 2));
  // The size is validated before layer_precondition, so a bad size is ERR_WRONGUSAGE even when
  // there are no layers.
  if (!border_size_allowed(size)) return ERR_WRONGUSAGE;
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  qmLayer* layer = nullptr;
  if (int32_t err = layer_arg_layer(L, 1, pic, &layer)) return err;
  // Both the shadow and the border images are dropped, because a border change invalidates both of
  // them.
  return decorate(L, layer, on, layer->border != 0, LAYER_IMAGE_SHADOW | LAYER_IMAGE_BORDER, [&] {
    layer->border = on ? 1 : 0;
    // When the border is switched off, its colour and size keep their old values.
    if (on) layer->border_colour = colour, layer->border_size = size;
  });
}

// SetLayerShadow(layer, on [, colour = $80000000, radius = 5, size = 4, direction = 3,
// sigma = radius / 3])
int32_t cmd_setlayershadow(qmState* L) {
  arg_check_count(L, 2, 7);
  check_layer_arg(L, 1);
  const bool on = flag_arg(L, 2);
  const uint32_t colour = vm_arg_opt_integer(L, 3, 0x80000000u);
  const double radius = vm_arg_opt_number(L, 4, 5.0);
  const int32_t size = to_i32(vm_arg_opt_number(L, 5, 4));
  const int32_t direction = to_i32(vm_arg_opt_number(L, 6, 3));
  // The default sigma follows the radius that was actually given. A radius of 6 gives a sigma of
  // 2, and the default radius of 5 gives about 1.667.
  const double sigma = vm_arg_opt_number(L, 7, radius / 3.0);
  if (!shadow_size_allowed(size) || !shadow_radius_allowed(radius) || !shadow_sigma_allowed(sigma))
    return ERR_WRONGUSAGE;
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  qmLayer* layer = nullptr;
  if (int32_t err = layer_arg_layer(L, 1, pic, &layer)) return err;
  return decorate(L, layer, on, layer->shadow != 0, LAYER_IMAGE_SHADOW, [&] {
    layer->shadow = on ? 1 : 0;
    // When the shadow is switched off, only the flag changes. The stored colour, radius, size,
    // direction and sigma stay as they were.
    if (!on) return;
    layer->shadow_colour = colour, layer->shadow_radius = radius, layer->shadow_size = size;
    layer->shadow_direction = direction, layer->shadow_sigma = sigma;
  });
}

// The layers that argument 1 selects (at most kMaxRemoved, else ERR_INTERNAL).
int32_t collect_selected(qmState* L, qmBGPic* pic, qmLayer** out, int32_t* count) {
  *count = 0;
  // A cursor of 0 starts the walk over the selection, and layer_arg_next sets it to -1 after the
  // last layer, so at least one layer is always taken.
  int32_t cursor = 0;
  do {
    qmLayer* layer = nullptr;
    bool group = false;
    if (int32_t err = layer_arg_next(L, 1, pic, &layer, &cursor, &group)) return err;
    // The check comes before the write, so out must hold kMaxRemoved entries. The 257th selected
    // layer returns ERR_INTERNAL before anything has been changed.
    if (*count == kMaxRemoved) return ERR_INTERNAL;
    out[(*count)++] = layer;
  } while (cursor != -1);
  return 0;
}

// Shows (at x, y; 100000 keeps a coordinate) or hides the layer or group of argument 1. A group
// keeps its shape: its union is placed and every member moves by the same offset.
int32_t show_hide(qmState* L, int32_t x, int32_t y, bool hidden) {
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  DirtyList& dirty = layers_dirty();
  // The shared list may still hold rectangles from an earlier command. It is emptied before any
  // layer changes.
  dirty.count = 0;
  Rect all{};
  int32_t members = 0;
  int32_t relative = 0;
  // The first walk is needed only to show at a given place. Hiding, and showing with both
  // coordinates kept, skip straight to the second walk.
  if (!hidden && (x != kKeepCoordinate || y != kKeepCoordinate)) {
    int32_t cursor = 0;
    qmLayer* one = nullptr;
    do {
      qmLayer* layer = nullptr;
      bool group = false;
      if (int32_t err = layer_arg_next(L, 1, pic, &layer, &cursor, &group)) return err;
      const qmLayerState* u = layer->unscaled;
      // Layers are measured by their unscaled, anchored rectangle, so the union of a group is in
      // picture coordinates.
      const Rect r{u->anchored_x, u->anchored_y, u->width, u->height};
      if (members++ == 0)
        all = r, one = layer;
      else
        rect_union(all, r);
    } while (cursor != -1);
    // A single layer is placed absolutely, with its special coordinates resolved against its own
    // size and anchor.
    if (members == 1) {
      x = coord_resolve_special_x(x, one->unscaled->width, 0, one->transform.anchor_x);
      y = coord_resolve_special_y(y, one->unscaled->height, 0, one->transform.anchor_y);
    } else {
      if (x != kKeepCoordinate)
        x = coord_resolve_special_x(x, all.width, 0, 0.0) - all.x, relative |= 1;
      if (y != kKeepCoordinate)
        y = coord_resolve_special_y(y, all.height, 0, 0.0) - all.y, relative |= 2;
    }
  }
  int32_t cursor = 0;
  int32_t error = 0;
  // The second walk sets the flag and the position of each selected layer. It adds their
  // rectangles to the dirty list rather than refreshing each one.
  do {
    qmLayer* layer = nullptr;
    bool group = false;
    // An error stops the walk, but the layers already changed stay changed and are still flushed
    // below.
    if ((error = layer_arg_next(L, 1, pic, &layer, &cursor, &group)) != 0) break;
    layer->hidden = hidden ? 1 : 0;
    layer_set_position(L, layer, x, y, false, relative, &dirty);
  } while (cursor != -1);
  layers_dirty_flush(L);
  return error;
}

// HideLayer(layer [, extra])
int32_t cmd_hidelayer(qmState* L) {
  arg_check_count(L, 1, 2);
  check_layer_arg(L, 1);
  // The optional second argument is accepted and ignored.
  return show_hide(L, kKeepCoordinate, kKeepCoordinate, true);
}

// ShowLayer(layer [, x, y])
int32_t cmd_showlayer(qmState* L) {
  arg_check_count(L, 1, 3);
  check_layer_arg(L, 1);
  // A missing coordinate defaults to kKeepCoordinate, so ShowLayer(layer) only clears the hidden
  // flag.
  const int32_t x = to_i32(vm_arg_opt_number(L, 2, kKeepCoordinate));
  const int32_t y = to_i32(vm_arg_opt_number(L, 3, kKeepCoordinate));
  if (!position_in_range(x) || !position_in_range(y)) return ERR_WRONGUSAGE;
  return show_hide(L, x, y, false);
}

// RemoveLayer(layer)
int32_t cmd_removelayer(qmState* L) {
  arg_check_count(L, 1, 1);
  check_layer_arg(L, 1);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  qmLayer* selected[kMaxRemoved];
  int32_t count = 0;
  // All selected layers are gathered before any removal, so the selection walk never meets a layer
  // that was already freed.
  if (int32_t err = collect_selected(L, pic, selected, &count)) return err;
  // Every layer is checked before any is removed. A single layer owned by an async draw leaves the
  // whole selection in place.
  for (int32_t i = 0; i < count; ++i)
    if (asyncdraw_owns_layer(selected[i])) return ERR_REMADLAYER;
  DirtyList& dirty = layers_dirty();
  dirty.count = 0;
  // Each removal adds its rectangle to the dirty list, and the single flush after the loop redraws
  // them.
  for (int32_t i = 0; i < count; ++i) remove_layer(L, pic, selected[i], false, nullptr, &dirty);
  layers_dirty_flush(L);
  return 0;
}

// Undo(type [, id, level = 1, norefresh = 0])
int32_t cmd_undo(qmState* L) {
  arg_check_count(L, 1, 4);
  const int32_t type = to_i32(vm_arg_check_number(L, 1));
  // A missing or Nil id gives an empty ObjectId, which layer_find_from_top then compares against
  // each layer's creation.
  const ObjectId id =
      vm_get_top(L) >= 2 && vm_type(L, 2) != QM_TNIL ? arg_get_id(L, 2) : ObjectId{};
  const int32_t level = to_i32(vm_arg_opt_number(L, 3, 1));
  const bool no_refresh = vm_get_top(L) >= 4 && flag_arg(L, 4);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  // A level below 1 finds no layer, and neither does a type or id that no layer shows. Both return
  // 0 without an error.
  qmLayer* layer = layer_find_from_top(pic, type, id, level);
  if (!layer) return 0;
  if (asyncdraw_owns_layer(layer)) return ERR_REMADLAYER;
  // With no dirty list, the area is refreshed at once, unless norefresh was given.
  remove_layer(L, pic, layer, no_refresh, nullptr, nullptr);
  return 0;
}

// Removes every layer, always taking the current bottom one, until none is left. It only notes
// which kinds of object were shown, then runs each needed collector once after all layers are
// gone.
void free_all(qmState* L, qmBGPic* pic) {
  bool brushes = false, pictures = false, texts = false, anims = false;
  while (qmLayer* l = layers_bottom(pic)) {
    brushes |= l->type == OBJ_BRUSH || l->type == OBJ_BRUSHPART;
    pictures |= l->type == OBJ_BGPICPART;
    texts |= l->type == OBJ_TEXTOBJECT;
    anims |= l->type == OBJ_ANIM;
    layer_remove(L, pic, l);
  }
  if (brushes) brush_collect(L);
  if (pictures) bgpic_collect(L);
  if (texts) layer_services().textobject_collect(L);
  if (anims) layer_services().anim_collect(L);
}

// Composes the whole picture (with whatever layers it has) into buffer 2 and makes that the
// display's background.
void bake_background(qmState* L, qmDisplay* d) {
  qmBGPic* pic = d->bgpic;
  // Without both buffers there is nothing to compose into, and the layers are then freed without
  // being baked.
  if (!d->buffer1 || !d->buffer2) return;
  RedrawSource s;
  s.L = L;
  s.pic = pic;
  // Buffer 1 is the background beneath the layers in the redraw. The composed result goes to
  // buffer 2, and sprites are left out.
  s.background = d->buffer1;
  s.dest = d->buffer2;
  s.scale_x = d->scale_x;
  s.scale_y = d->scale_y;
  layers_redraw(s, 0, 0, pic->display_width, pic->display_height, REDRAW_NOSPRITES);
  // The blit, sized by buffer 1, carries the composed picture across so the layers' look remains
  // once free_all removes them.
  BLTBITMAP(d->buffer2, 0, 0, d->buffer1, 0, 0, d->buffer1->width, d->buffer1->height);
}

// FreeLayers([flag = 1]): with the flag the layers' look stays as part of the background.
int32_t cmd_freelayers(qmState* L) {
  arg_check_count(L, 0, 1);
  // With no argument the layers are baked. FreeLayers(0) drops their look as well.
  const bool bake = vm_get_top(L) < 1 || flag_arg(L, 1);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  // The check runs over all layers before anything is freed, so an async-drawn layer leaves every
  // layer in place.
  for (qmLayer* l = layers_bottom(pic); l; l = l->next)
    if (asyncdraw_owns_layer(l)) return ERR_REMADLAYER;
  qmDisplay* d = display_current();
  // Only the display's own picture has a background to take the layers' look.
  if (bake && pic != d->bgpic) return ERR_WRONGUSAGE;
  // After baking, no refresh is needed, because the background already shows what the layers
  // showed.
  if (bake) {
    bake_background(L, d);
    free_all(L, pic);
    return 0;
  }
  free_all(L, pic);
  // Shown at once with the display as the output, collected while its picture is selected.
  if (pic == d->bgpic) refresh_dirty_rect(L, Rect{0, 0, pic->display_width, pic->display_height});
  return 0;
}

// Maps script names to handlers. The null row marks the end for whoever walks the table.
const qmCommand kManageCommands[] = {
    {"LayerExists", cmd_layerexists},       {"LayerToBack", cmd_layertoback},
    {"LayerToFront", cmd_layertofront},     {"SwapLayers", cmd_swaplayers},
    {"SetLayerBorder", cmd_setlayerborder}, {"SetLayerShadow", cmd_setlayershadow},
    {"HideLayer", cmd_hidelayer},           {"ShowLayer", cmd_showlayer},
    {"RemoveLayer", cmd_removelayer},       {"Undo", cmd_undo},
    {"FreeLayers", cmd_freelayers},         {nullptr, nullptr},
};

// clang-format off
const CommandDoc kManageDocs[] = {
    {"LayerExists", "name", "1 when a layer has that name, else 0", "ERR_NOLAYERS"},
    {"LayerToBack", "layer", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"LayerToFront", "layer", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"SwapLayers", "layer1, layer2", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {"SetLayerBorder", "layer, on, color = 0, size = 2", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {"SetLayerShadow", "layer, on, color = $80000000, radius = 5, size = 4, direction = #SHDWSOUTHEAST, sigma = a third of radius", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {"HideLayer", "layer (or group), ignored = none", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"ShowLayer", "layer (or group), x = as it is, y = as it is", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {"RemoveLayer", "layer (or group)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_INTERNAL, ERR_REMADLAYER"},
    {"Undo", "type, id = none, level = 1 (the latest), norefresh = False", "", "ERR_NOLAYERS, ERR_REMADLAYER"},
    {"FreeLayers", "keep = True (the layers' look stays on the background)", "", "ERR_NOLAYERS, ERR_REMADLAYER, ERR_WRONGUSAGE"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// Returns the static table, which lives for the whole program.
const qmCommand* layer_manage_commands() {
  return kManageCommands;
}

const CommandDoc* layer_manage_docs() {
  return kManageDocs;
}

}  // namespace qm

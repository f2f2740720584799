// GetAttribute for layers (a position or a name in the background picture of the current
// output) and for sprites.
#include "display/display.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "layers/layers.h"
#include "layers/sprite.h"
#include "runtime/args.h"
#include "runtime/errors.h"

namespace qm {

namespace {

// Attribute codes used only here. ATTRWIDTH, ATTRTEXT's font neighbours and the other codes come
// from included headers.
enum : int32_t {
  ATTRXPOS = 7,
  ATTRYPOS = 8,
  ATTRVISIBLE = 10,
  ATTRCURFRAME = 12,
  ATTRLAYERID = 13,
  ATTRONSCREEN = 23,
  ATTRTEXT = 36,
  ATTRFRAMEDELAY = 37,
  ATTRGROUP = 62,
  ATTRRAWXPOS = 65,
  ATTRRAWYPOS = 66,
  ATTRRAWWIDTH = 67,
  ATTRRAWHEIGHT = 68,
};

// The picture whose layers the current output means: a picture selected with its layers, else
// the display's own. Drawing into a selected picture (a brush, an anim frame, a layer), mask or
// alpha channel asks about the display's own picture with the layers flag the selection saved.
int32_t layer_picture(qmBGPic** out) {
  qmDisplay* d = display_current();
  // Both an output and its background picture are needed before any layer can be looked up.
  if (!d || !d->bgpic) return ERR_NOLAYERS;
  const auto* t = static_cast<const OutputTarget*>(d->select_target);
  if (drawtarget_selection_error(d)) {
    if (!d->saved_layers) return ERR_NOLAYERS;
    *out = d->bgpic;
    return 0;
  }
  if (!d->layers) return ERR_NOLAYERS;
  // The selected object's record is used only when the output type is TARGET_LAYERS and that
  // object is a background picture.
  const bool selected_picture = d->output_type == TARGET_LAYERS && t && t->object_type == OBJ_BGPIC;
  *out = selected_picture ? static_cast<qmBGPic*>(t->record) : d->bgpic;
  return 0;
}

// Returns 1, the count of values pushed, which the attribute handlers return directly. The value
// goes through double, which holds integers exactly up to 2^53.
int32_t push_int(qmState* L, int64_t v) {
  vm_push_number(L, double(v));
  return 1;
}

// The font rows and ATTRTEXT of TEXTOUT and PRINT layers.
int32_t text_attribute(qmState* L, const qmLayer* layer, int32_t attribute) {
  if (layer->type != OBJ_TEXTOUT && layer->type != OBJ_PRINT) return ERR_NOTXTLAYER;
  const LayerDrawn* d = layer->content->drawn.get();
  // A text layer without a drawn record cannot answer any of these rows.
  if (!d) return ERR_UNSUPPORTEDFEAT;
  if (attribute == ATTRTEXT) {
    vm_push_lstring(L, d->text.data(), d->text.size());
    return 1;
  }
  FontAttributes font;
  // ERR_UNSUPPORTEDFEAT also covers a font whose attributes the layer services cannot report.
  if (!layer_services().font_attributes(d->font, &font)) return ERR_UNSUPPORTEDFEAT;
  return graphics_push_font_attribute(L, attribute, font);
}

int32_t layer_attribute(qmState* L, int32_t attribute) {
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_picture(&pic)) return err;
  const qmLayer* layer = nullptr;
  // A name is turned into a position by layer_find_by_name. The lookup result, like a numeric
  // position, goes to layer_at_index, and a null result ends at ERR_LAYERRANGE below.
  if (vm_type(L, 2) == QM_TSTRING)
    layer = layer_at_index(pic, layer_find_by_name(pic, vm_to_string(L, 2)));
  else
    layer = layer_at_index(pic, to_i32(vm_arg_check_number(L, 2)));
  if (!layer) return ERR_LAYERRANGE;
  // display is the state as shown, after turning and scaling; content is the raw state read by the
  // RAW attributes.
  const qmLayerState* shown = layer->display;
  const qmLayerState* raw = layer->content;
  switch (attribute) {
    case ATTRWIDTH:
      return push_int(L, shown->width);
    case ATTRHEIGHT:
      return push_int(L, shown->height);
    case ATTRXPOS:
      return push_int(L, shown->pos_x);
    case ATTRYPOS:
      return push_int(L, shown->pos_y);
    case ATTRRAWXPOS:
      return push_int(L, raw->pos_x);
    case ATTRRAWYPOS:
      return push_int(L, raw->pos_y);
    case ATTRRAWWIDTH:
      return push_int(L, raw->content_w);
    case ATTRRAWHEIGHT:
      return push_int(L, raw->content_h);
    case ATTRLAYERS:
      // Answered by bgpic_total_layers without using pic or the layer found.
      return push_int(L, bgpic_total_layers());
    case ATTRTYPE:
      return push_int(L, layer->type);
    case ATTRVISIBLE:
      return push_int(L, layer->hidden ? 0 : 1);
    case ATTRLAYERID:
      return push_int(L, layer_index_of(pic, layer));
    case ATTRGROUP:
      vm_push_string(L, layer->group);
      return 1;
    case ATTRNUMFRAMES:
      // content->kind[1] holds the frame count and kind[0] the zero-based current frame.
      // ATTRCURFRAME adds 1, so kind[0] = 2 reports frame 3.
      return layer->type == OBJ_ANIM ? push_int(L, layer->content->kind[1]) : ERR_NOANMLAYER;
    case ATTRCURFRAME:
      return layer->type == OBJ_ANIM ? push_int(L, layer->content->kind[0] + 1) : ERR_NOANMLAYER;
    case ATTRFRAMEDELAY: {
      if (layer->type != OBJ_ANIM) return ERR_NOANMLAYER;
      int32_t delay = 0;
      if (int32_t err = anim_hooks().frame_delay(layer->object, layer->content->kind[0], &delay))
        return err;
      return push_int(L, delay);
    }
    default:
      // Covers ATTRFONTASCENDER and the five codes after it (ATTRFONTASCENDER + 5 is included, + 6
      // is not), plus ATTRTEXT.
      if ((attribute >= ATTRFONTASCENDER && attribute < ATTRFONTASCENDER + 6) ||
          attribute == ATTRTEXT)
        return text_attribute(L, layer, attribute);
      return ERR_UNKNOWNATTR;
  }
}

// Position and frame come from the sprite's entry on the current display's picture.
int32_t sprite_attribute(qmState* L, int32_t attribute) {
  qmSprite* s = nullptr;
  // Errors from finding the sprite by argument 2 are returned as they are.
  if (int32_t err = sprite_find(arg_get_id(L, 2), 0, &s)) return err;
  // Position and frame need the sprite's entry on the current picture. ATTRONSCREEN looks the
  // entry up but accepts its absence.
  const bool placed = attribute == ATTRXPOS || attribute == ATTRYPOS || attribute == ATTRCURFRAME;
  const SpriteEntry* e = nullptr;
  if (placed || attribute == ATTRONSCREEN) {
    const qmDisplay* d = display_current();
    e = d ? sprite_entry_of(d->bgpic, s) : nullptr;
    if (!e && placed) {
      // A sprite identified by handle gets ERR_SPRITEONSCREEN2. A numbered one gets
      // ERR_SPRITEONSCREEN, with its number set as the error argument.
      if (s->header.id.handle) return ERR_SPRITEONSCREEN2;
      err_set_number_arg(s->header.id.number);
      return ERR_SPRITEONSCREEN;
    }
  }
  const qmMask* mask = nullptr;
  const qmAlphaChannel* alpha = nullptr;
  switch (attribute) {
    case ATTRWIDTH:
      return push_int(L, s->width);
    case ATTRHEIGHT:
      return push_int(L, s->height);
    case ATTRTRANSPARENTCOLOR:
      return push_int(L, sprite_transparent(s));
    case ATTRNUMFRAMES:
      return push_int(L, s->frame_count);
    case ATTRXPOS:
      // e is non-null here, because a missing entry for these attributes returned earlier.
      return push_int(L, e->rect.x);
    case ATTRYPOS:
      return push_int(L, e->rect.y);
    case ATTRCURFRAME:
      // Stored as kept in the entry. collision.cpp passes e->frame - 1 to sprite_get_frame, so
      // this value is one-based.
      return push_int(L, e->frame);
    case ATTRONSCREEN:
      // 0 when there is no current display or the sprite has no entry on its picture.
      return push_int(L, e != nullptr);
    case ATTRHASMASK:
      // Only frame 0 is checked for a mask or alpha plane.
      sprite_get_frame(s, 0, nullptr, &mask, nullptr);
      return push_int(L, mask != nullptr);
    case ATTRHASALPHA:
      sprite_get_frame(s, 0, nullptr, nullptr, &alpha);
      return push_int(L, alpha != nullptr);
    default:
      return ERR_UNKNOWNATTR;
  }
}

}  // namespace

void layer_attributes_open() {
  // GetAttribute on layers reaches layer_attribute only after this registration.
  graphics_set_attribute_handler(OBJ_LAYER, layer_attribute);
}
void sprite_attributes_open() {
  graphics_set_attribute_handler(OBJ_SPRITE, sprite_attribute);
}

}  // namespace qm

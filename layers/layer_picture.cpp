// A layer taken out as a picture of its own (ConvertToBrush and GetBrushLink of a layer): what the
// picture shows of it unscaled, before its filters, shadow and border.
#include "display/display.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "engine/vm.h"
#include "gfx/effects.h"
#include "layers/layers.h"

namespace qm {

namespace {

// The layer that argument n names: a position, or a layer's name. A name no layer has names none,
// as a position outside the list does.
qmLayer* layer_named(qmState* L, qmBGPic* pic, int32_t n) {
  if (vm_type(L, n) == QM_TSTRING)
    return layer_at_index(pic, layer_find_by_name(pic, vm_to_string(L, n)));
  int32_t position = 0;
  layer_arg_index(L, pic, n, &position);
  return layer_at_index(pic, position);
}

// Copies of what the state shows: its own image (content or transformed), else the rectangle of
// the object's planes that the layer shows.
int32_t copy_state(qmState* L, qmLayer* layer, qmLayerState* t, Planes* out, int32_t* width,
                   int32_t* height) {
  LayerPlanes p;
  if (int32_t err = layer_build_transformed(L, layer, t, false, &p)) return err;
  if (int64_t(p.part_x) + t->width > p.width || int64_t(p.part_y) + t->height > p.height)
    return ERR_WRONGUSAGE;
  if (bitmap_new_with_parts(p.bitmap, p.mask, p.alpha, p.part_x, p.part_y, t->width, t->height, 0,
                            &out->bitmap, p.mask ? &out->mask : nullptr,
                            p.alpha ? &out->alpha : nullptr))
    return ERR_MEM;
  *width = t->width, *height = t->height;
  return 0;
}

// An anim layer at another frame than the one it shows: its image built for that frame aside,
// the layer left as it was.
int32_t copy_other_frame(qmState* L, qmLayer* layer, int32_t index, Planes* out, int32_t* width,
                         int32_t* height) {
  qmLayerState* c = layer->content;
  const int32_t shown = c->kind[0];
  c->kind[0] = index;
  int32_t err = 0;
  if (layer->unscaled == c) {
    err = copy_state(L, layer, c, out, width, height);
  } else {
    qmLayerState* aside = nullptr;
    if (!(err = layer_unscaled_aside(L, layer, &aside)))
      err = copy_state(L, layer, aside, out, width, height);
    layer_state_free(aside);
  }
  c->kind[0] = shown;
  return err;
}

}  // namespace

int32_t layer_picture(qmState* L, int32_t n, int32_t frame, Planes* out, int32_t* width,
                      int32_t* height) {
  qmDisplay* d = display_current();
  qmBGPic* pic = layers_current_picture();
  if (!d || !d->layers || !pic) return ERR_NOLAYERS;
  qmLayer* layer = layer_named(L, pic, n);
  if (!layer) return ERR_LAYERRANGE;
  if (layer->type == OBJ_ANIM) {
    const qmLayerState* c = layer->content;
    if (frame < 1 || frame > c->kind[1]) return ERR_ANIMFRAME;
    if (frame - 1 != c->kind[0]) return copy_other_frame(L, layer, frame - 1, out, width, height);
  }
  return copy_state(L, layer, layer->unscaled, out, width, height);
}

}  // namespace qm

// A layer as a drawing target (SelectLayer, and SelectMask or SelectAlphaChannel of a layer): the
// layer first gets planes of its own, drawing changes them in place, and the end of the select
// shows the layer anew. An anim layer is drawn into one frame of an anim of its own: it stays an
// anim layer, and the frame shows whenever the layer shows it.
#include "display/asyncdraw.h"
#include "display/display.h"
#include "display/hooks.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "gfx/effects.h"
#include "layers/layers.h"

namespace qm {

namespace {

// The layer still exists on some picture.
bool layer_alive(const qmLayer* layer) {
  for (ObjectHeader* h = bgpic_list(); h; h = h->next)
    if (layer_index_of(reinterpret_cast<qmBGPic*>(h), layer) > 0) return true;
  return false;
}

// Where the target's planes live: the drawn frame's slots in the layer's anim, or the layer's own
// content. False when the anim no longer holds the frame.
struct TargetSlots {
  qmBitmap** bitmap = nullptr;
  qmMask** mask = nullptr;
  qmAlphaChannel** alpha = nullptr;
  int32_t width = 0, height = 0;
};

bool target_slots(qmLayer* layer, TargetSlots* out) {
  if (layer->target_frame == kTargetNoFrame) {
    LayerImage& image = layer->content->content;
    *out = {&image.bitmap, &image.mask, &image.alpha, layer->content->content_w,
            layer->content->content_h};
    return true;
  }
  AnimFrameSlots f;
  if (layer_services().anim_layer_frame(nullptr, layer, layer->target_frame, false, &f) != 0 ||
      !anim_frame_held(f))
    return false;
  *out = {f.bitmap, f.mask, f.alpha, f.width, f.height};
  return true;
}

// The anim layer's own anim takes the drawing in the frame, so the layer can still step its
// frames and the anim it showed stays as it was.
int32_t anim_frame_target(qmState* L, qmLayer* layer, int32_t frame, LayerImage* out) {
  if (layer->type != OBJ_ANIM) return ERR_NOANMLAYER;
  if (frame == kTargetNoFrame) return ERR_MISSINGPARAMTR;
  LayerServices& s = layer_services();
  AnimFrameSlots f;
  if (int32_t err = s.anim_layer_frame(L, layer, kTargetNoFrame, false, &f)) return err;
  if (f.disk) return ERR_ANIMDISK;
  if (frame < 0 || frame >= f.count) return ERR_ANIMFRAME;
  if (int32_t err = s.anim_layer_frame(L, layer, frame, true, &f)) return err;
  if (!anim_frame_held(f)) return ERR_ANIMFRAME;
  layer->target_frame = frame;
  *out = {*f.bitmap, *f.mask, *f.alpha};
  return 0;
}

void layer_target_get(void* record, LayerTargetPlanes* out) {
  auto* layer = static_cast<qmLayer*>(record);
  TargetSlots t;
  if (!target_slots(layer, &t)) {
    *out = {layer};
    return;
  }
  *out = {layer, *t.bitmap, *t.mask, *t.alpha, t.width, t.height};
}

int32_t layer_target(qmState* L, int32_t position, int32_t frame, LayerTargetPlanes* out) {
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  qmLayer* layer = layer_at_index(pic, position);
  if (!layer) return ERR_LAYERRANGE;
  LayerImage image;
  if (int32_t err = layer_render_to_bitmap(L, layer, frame, &image)) return err;
  layer_target_get(layer, out);
  return 0;
}

void layer_target_replace(void* record, int32_t which, void* plane) {
  TargetSlots t;
  const bool held = target_slots(static_cast<qmLayer*>(record), &t);
  // Without a place to keep it the plane goes.
  if (which == 0) {
    qmos_free_mask(held ? *t.mask : static_cast<qmMask*>(plane));
    if (held) *t.mask = static_cast<qmMask*>(plane);
  } else {
    qmos_free_alpha(held ? *t.alpha : static_cast<qmAlphaChannel*>(plane));
    if (held) *t.alpha = static_cast<qmAlphaChannel*>(plane);
  }
}

// What was drawn shows: the images made from the old content go, a transformed or display-scaled
// layer is built again, and its place is refreshed. A frame that the anim layer does not show
// changes nothing on screen until the layer steps to it.
void layer_target_end(qmState* L, void* record, bool drawn) {
  auto* layer = static_cast<qmLayer*>(record);
  if (!layer_alive(layer)) return;
  const int32_t frame = layer->target_frame;
  layer->target_frame = kTargetNoFrame;
  if (!drawn || (frame != kTargetNoFrame && layer->content->kind[0] != frame)) return;
  layer_free_caches(layer);
  if (layer->unscaled != layer->content || layer->display != layer->content)
    layer_rebuild(L, layer);
  if (qmDisplay* d = display_current()) layer_refresh(L, d->bgpic, layer);
}

}  // namespace

int32_t layer_render_to_bitmap(qmState* L, qmLayer* layer, int32_t frame, LayerImage* out) {
  if (asyncdraw_owns_layer(layer)) return ERR_RENDERADLAYER;
  if (layer->type == OBJ_ANIM || frame != kTargetNoFrame)
    return anim_frame_target(L, layer, frame, out);
  qmLayerState* c = layer->content;
  const int32_t type = layer->type;
  if (!c->content.bitmap) {
    switch (type) {
      case OBJ_BRUSH:
      case OBJ_BRUSHPART:
      case OBJ_BGPICPART:
      case OBJ_TEXTOBJECT: {
        // The layer takes its own copy of what it shows (a brush or a picture part, a text
        // object's text as it stands), so drawing leaves the object alone.
        LayerPlanes p;
        if (int32_t err = layer_build_transformed(L, layer, c, false, &p)) return err;
        LayerImage copy;
        if (int32_t err = bitmap_new_with_parts(
                p.bitmap, p.mask, p.alpha, p.part_x, p.part_y, c->content_w, c->content_h, 0,
                &copy.bitmap, p.mask ? &copy.mask : nullptr, p.alpha ? &copy.alpha : nullptr))
          return err;
        c->content = copy;
        for (qmLayerState* t : {layer->content, layer->unscaled, layer->display})
          t->kind[0] = t->kind[1] = 0;
        break;
      }
      default:
        if (!layer_kind_is_shape(type) && type != OBJ_TEXTOUT && type != OBJ_PRINT &&
            type != OBJ_VECTORPATH)
          return ERR_WRONGUSAGE;
        if (int32_t err = render_layer_content(L, layer, c)) return err;
        if (!c->content.bitmap) return ERR_WRONGUSAGE;
        break;
    }
  }
  // A drawn kind becomes a brush layer showing its own planes: it is no longer drawn again from its
  // description.
  if (type != OBJ_BRUSH && type != OBJ_BRUSHPART && type != OBJ_BGPICPART) {
    layer->type = OBJ_BRUSH;
    c->drawn.reset();
    // Its image is its content from now on, where it lies: a wide line's stroke reaches past the
    // box of its end points.
    c->pos_x = sat_i32(int64_t(c->pos_x) + c->bounds_x - c->anchored_x);
    c->pos_y = sat_i32(int64_t(c->pos_y) + c->bounds_y - c->anchored_y);
    c->anchored_x = c->bounds_x, c->anchored_y = c->bounds_y;
    c->content_w = c->width, c->content_h = c->height;
  }
  // The text object is no longer shown: the layer names no object (as a drawn kind's does), and a
  // copy that only this layer kept goes.
  if (type == OBJ_TEXTOBJECT) {
    layer->object = ObjectId{};
    layer_services().textobject_collect(L);
  }
  *out = c->content;
  return 0;
}

void layer_target_install() {
  LayerHooks& hooks = layer_hooks();
  hooks.layer_target = layer_target;
  hooks.layer_target_get = layer_target_get;
  hooks.layer_target_replace = layer_target_replace;
  hooks.layer_target_end = layer_target_end;
}

}  // namespace qm

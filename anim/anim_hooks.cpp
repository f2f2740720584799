// How the rest of the player reaches anims: frames for showing and selecting (AnimHooks), anims
// as layers (LayerServices), anims as sprite sources (SpriteSources), and the clean-up of the
// anims that only layers kept.
#include <cstring>

#include "anim/anim.h"
#include "anim/animlib.h"
#include "display/display.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "display/picture_load.h"
#include "display/showbrush.h"
#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "gfx/effects.h"
#include "layers/layer.h"
#include "layers/layers.h"
#include "layers/sprite.h"
#include "runtime/args.h"

namespace qm {

namespace {

// The insert_object service found before this one. Objects that are not anims are passed on to it.
decltype(LayerServices::insert_object) g_next_insert_object = nullptr;

// The anim's frame as showing and selecting take it.
int32_t frame_slots(qmAnim* a, int32_t frame, AnimFrameSlots* out) {
  *out = AnimFrameSlots{};
  // The size, count and transparency are filled even when the frame is out of range. In that case
  // the slots stay null and the result is 0.
  out->anim = a;
  out->width = a->width, out->height = a->height, out->count = a->frames;
  out->disk = a->from_disk != 0;
  out->transparent = a->transparent;
  if (frame < 0 || frame >= a->frames) return 0;
  // A disk frame is read into the anim's single cache, so the slots name whichever frame was
  // cached last.
  if (a->from_disk) {
    if (int32_t err = anim_cache_frame(a, frame)) return err;
    out->bitmap = &a->cached_bitmap, out->mask = &a->cached_mask, out->alpha = &a->cached_alpha;
    return 0;
  }
  const size_t i = size_t(frame);
  // The pointers point into the vectors. An insert in anim_modify_frames may reallocate them, so
  // the slots must not be kept past such a change.
  out->bitmap = &a->bitmaps[i], out->mask = &a->masks[i], out->alpha = &a->alphas[i];
  return 0;
}

int32_t hook_frame(qmState*, const ObjectId& id, int32_t frame, AnimFrameSlots* out) {
  *out = AnimFrameSlots{};
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(id, 0, &a)) return err;
  return frame_slots(a, frame, out);
}

// The anim an ANIM layer shows becomes its own before the layer changes it: a copy, unless it is a
// temporary one that no other layer shows.
int32_t layer_own_anim(qmState* L, qmLayer* layer, qmAnim** a) {
  // A copy is made unless the anim is already detached and no other layer shows it.
  if (!(*a)->detached || layer_hooks().shows_object(OBJ_ANIM, (*a)->header.id, layer)) {
    qmAnim* copy = nullptr;
    // The copy gets an automatic id, is marked detached, and the layer is pointed at it.
    if (int32_t err = anim_copy(L, *a, automatic_id(), &copy)) return err;
    copy->detached = 1;
    layer->object = copy->header.id;
    *a = copy;
    // This runs after the layer has been repointed, so an old detached anim that nothing shows any
    // more can be collected.
    anim_collect(L);
  }
  return 0;
}

int32_t hook_insert_layer(qmState* L, const ImageLayerRequest& r) {
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(r.id, 0, &a)) return err;
  return anim_layer_insert(L, a, r.frame, r.dest_x, r.dest_y, r.transform, r.style, -1,
                           LAYER_SCALED, nullptr);
}

// The planes of a frame as the layers draw them.
int32_t service_anim_frame(qmState*, const ObjectId& id, int32_t frame, LayerPlanes* out,
                           int32_t* count) {
  qmAnim* a = nullptr;
  // ANIMFIND_DETACHED also finds anims that only layers keep.
  if (int32_t err = anim_find(id, ANIMFIND_DETACHED, &a)) return err;
  *count = a->frames;
  // -1 stands for frame 0. count is set before the range check, so the caller learns the count
  // even on failure.
  if (frame == -1) frame = 0;
  if (frame < 0 || frame >= a->frames) return ERR_ANIMFRAME;
  const qmBitmap* bitmap = nullptr;
  const qmMask* mask = nullptr;
  const qmAlphaChannel* alpha = nullptr;
  if (a->from_disk) {
    if (int32_t err = anim_cache_frame(a, frame)) return err;
    bitmap = a->cached_bitmap, mask = a->cached_mask, alpha = a->cached_alpha;
  } else {
    const size_t i = size_t(frame);
    bitmap = a->bitmaps[i], mask = a->masks[i], alpha = a->alphas[i];
  }
  if (!bitmap) return ERR_ANIMFRAME;
  *out = LayerPlanes{bitmap, mask, alpha, a->width, a->height, 0, 0};
  return 0;
}

// CreateLayer with frames: a temporary anim that only the new layer holds.
int32_t service_create_anim_layer(qmState* L, const AnimLayerRequest& r) {
  qmAnim* a = nullptr;
  if (!picture_size_allowed(r.width, r.height)) return ERR_MEM;
  if (int32_t err = anim_new(automatic_id(), r.width, r.height, r.frames, -1, false, &a))
    return err;
  a->detached = 1;
  for (size_t i = 0; i < size_t(r.frames); ++i) {
    // Only the low 24 bits of the colour are used.
    qmBitmap* b = bitmap_new_filled(r.width, r.height, r.colour & 0xFFFFFF);
    qmMask* m = r.mask ? qmos_alloc_mask(r.width, r.height, 1) : nullptr;
    qmAlphaChannel* al = r.alpha ? qmos_alloc_alpha(r.width, r.height, 1) : nullptr;
    a->bitmaps[i] = b, a->masks[i] = m, a->alphas[i] = al;
    // The anim is detached and no layer holds it yet, so anim_collect takes it away together with
    // the planes already made.
    if (!b || (r.mask && !m) || (r.alpha && !al)) {
      anim_collect(L);
      return ERR_MEM;
    }
    // Unless clear is asked, every mask and alpha byte is set to 0xFF.
    if (m && !r.clear) std::memset(m->data, 0xFF, size_t(m->bytes_per_row) * size_t(r.height));
    if (al && !r.clear) std::memset(al->data, 0xFF, size_t(al->bytes_per_row) * size_t(r.height));
  }
  LayerSpec spec;
  spec.type = OBJ_ANIM;
  spec.id = a->header.id;
  spec.x = r.x, spec.y = r.y, spec.width = r.width, spec.height = r.height;
  // part_x is the shown frame, 0 here, and part_y is the frame count.
  spec.part_x = 0, spec.part_y = r.frames;
  const int32_t err = layer_new(L, r.pic, spec, nullptr);
  if (err) anim_collect(L);
  return err;
}

int32_t service_insert_object(qmState* L, int32_t kind, const ObjectId& id, int32_t x, int32_t y,
                              int32_t position, int32_t flags) {
  // Objects that are not anims go to the previous handler.
  if (kind != OBJ_ANIM) return g_next_insert_object(L, kind, id, x, y, position, flags);
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(id, 0, &a)) return err;
  // Special coordinates are resolved against the anim's own size.
  x = coord_resolve_special_x(x, a->width, 0, 0.0);
  y = coord_resolve_special_y(y, a->height, 0, 0.0);
  return anim_layer_insert(L, a, 0, x, y, nullptr, nullptr, position, flags, nullptr);
}

int32_t service_modify_frames(qmState* L, qmLayer* layer, int32_t frames, int32_t extra,
                              int32_t* count) {
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(layer->object, ANIMFIND_DETACHED, &a)) return err;
  // Every refusal comes before layer_own_anim, so a refused change makes no copy.
  if (a->from_disk) return ERR_ANIMDISK;
  if (a->lock) return ERR_LOCKEDOBJ;
  if (anim_is_output_target(a)) return ERR_MODIFYAANIM;
  if (int32_t err = layer_own_anim(L, layer, &a)) return err;
  if (int32_t err = anim_modify_frames(a, frames, extra)) return err;
  *count = a->frames;
  return 0;
}

int32_t service_anim_layer_frame(qmState* L, qmLayer* layer, int32_t frame, bool own,
                                 AnimFrameSlots* out) {
  *out = AnimFrameSlots{};
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(layer->object, ANIMFIND_DETACHED, &a)) return err;
  // The layer takes its own copy only when the caller means to change the frame.
  if (own)
    if (int32_t err = layer_own_anim(L, layer, &a)) return err;
  return frame_slots(a, frame, out);
}

// Sprites from an anim file and from an anim: copies of the frames at the anim's size.
int32_t frames_of(qmAnim* a, SpriteFrames* out) {
  out->width = a->width, out->height = a->height, out->transparent = a->transparent;
  for (int32_t i = 0; i < a->frames; ++i) {
    SpriteFrame f;
    // On failure, the frames gathered so far are freed.
    if (int32_t err = anim_get_frame_bitmap(a, i, true, false, &f.bitmap, &f.mask, &f.alpha)) {
      sprite_frames_free(out->frames);
      return err;
    }
    out->frames.push_back(f);
  }
  return 0;
}

// A sprite loaded from a file takes over the frames of the anim that the loader made for it.
int32_t sprite_from_file(qmState* L, const char* name, const FrameLoadOptions& options,
                         SpriteFrames* out) {
  qmAnim* a = nullptr;
  // The anim is loaded with an automatic id and not from disk, so all its frames are resident.
  if (int32_t err = anim_load(automatic_id(), name, options, false, &a)) return err;
  out->width = a->width, out->height = a->height, out->transparent = a->transparent;
  for (size_t i = 0; i < size_t(a->frames); ++i) {
    out->frames.push_back(SpriteFrame{a->bitmaps[i], a->masks[i], a->alphas[i]});
    // The slots are emptied, so collecting the anim cannot free frames the sprite now owns.
    a->bitmaps[i] = nullptr, a->masks[i] = nullptr, a->alphas[i] = nullptr;
  }
  // Once detached, the emptied anim is left for anim_collect to take away.
  a->detached = 1;
  anim_collect(L);
  return 0;
}

int32_t sprite_from_anim(qmState*, const ObjectId& id, SpriteFrames* out) {
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(id, 0, &a)) return err;
  return frames_of(a, out);
}

}  // namespace

int32_t anim_layer_insert(qmState* L, qmAnim* a, int32_t frame, int32_t x, int32_t y,
                          const qmTransformTags* transform, const qmDrawTagOptions* style,
                          int32_t position, int32_t flags, qmLayer** out) {
  qmBGPic* pic = layers_current_picture();
  qmDisplay* d = display_current();
  // A current display with layers and a current picture are needed. Otherwise the result is
  // ERR_NOLAYERS.
  if (!d || !d->layers || !pic) return ERR_NOLAYERS;
  LayerSpec spec;
  spec.type = OBJ_ANIM;
  spec.id = a->header.id;
  spec.x = x, spec.y = y;
  spec.width = a->width, spec.height = a->height;
  spec.part_x = frame, spec.part_y = a->frames;
  spec.insert_position = position;
  spec.flags = flags;
  TransformBlock block;
  // block and layer_style live until layer_new returns, which is as long as spec points at them.
  if (transform) {
    block = layer_transform_of(*transform);
    spec.transform = &block;
  }
  LayerStyle layer_style;
  if (style) {
    layer_style = layer_style_of(*style);
    spec.style = &layer_style;
  }
  return layer_new(L, pic, spec, out);
}

void anim_install_hooks() {
  AnimHooks& hooks = anim_hooks();
  hooks.frame = hook_frame;
  hooks.insert_layer = hook_insert_layer;
  // The delay lookup also finds anims that only layers keep.
  hooks.frame_delay = [](const ObjectId& id, int32_t frame, int32_t* out) {
    qmAnim* a = nullptr;
    if (int32_t err = anim_find(id, ANIMFIND_DETACHED, &a)) return err;
    *out = anim_get_frame_delay(a, frame);
    return 0;
  };
  // The counter is adjusted by delta. service_modify_frames refuses with ERR_LOCKEDOBJ while it is
  // nonzero.
  hooks.lock = [](void* anim, int32_t delta) { static_cast<qmAnim*>(anim)->lock += delta; };
  LayerServices& s = layer_services();
  s.anim_frame = service_anim_frame;
  s.create_anim_layer = service_create_anim_layer;
  // When this runs a second time, the saved handler is kept, so service_insert_object never passes
  // calls on to itself.
  if (s.insert_object != service_insert_object) g_next_insert_object = s.insert_object;
  s.insert_object = service_insert_object;
  s.anim_modify_frames = service_modify_frames;
  s.anim_collect = anim_collect;
  s.anim_layer_frame = service_anim_layer_frame;
  SpriteSources& sprites = sprite_sources();
  sprites.load_file = sprite_from_file;
  sprites.anim = sprite_from_anim;
}

}  // namespace qm

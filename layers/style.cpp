// Layer style: the style worker, SetLayerStyle and GetLayerStyle, and the setters that hand the
// worker a table of their own.
#include "layers/style.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "display/asyncdraw.h"
#include "display/bgpic.h"
#include "display/brush.h"
#include "display/clipregion.h"
#include "display/display.h"
#include "display/graphics.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "layers/access.h"
#include "layers/layers.h"
#include "layers/style_content.h"
#include "layers/style_fields.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"

namespace qm {

namespace {

// The coordinate that style_one, layer_set_position_frame and NextFrame pass on when no key or
// argument gave one for that axis.
inline constexpr int32_t kKeep = kKeepCoordinate;

// Redraws the library's dirty list when the worker ends, also when an error leaves it early.
struct RedrawAtEnd {
  // The Lua-like state the flush needs.
  qmState* L;
  // When set, the gathered rectangles are dropped instead of drawn.
  bool no_redraw;
  // Running in a destructor, the flush or the drop follows every return of apply_layer_style,
  // error returns included. With no_redraw the dirty list is emptied only by zeroing its count.
  ~RedrawAtEnd() {
    if (no_redraw)
      layers_dirty().count = 0;
    else
      layers_dirty_flush(L);
  }
};

// The kinds that show an existing object's planes, and so take "id" and the part keys in
// image_content_keys.
bool is_image_kind(int32_t type) {
  return type == OBJ_BRUSH || type == OBJ_BRUSHPART || type == OBJ_BGPICPART;
}

// The collection that may free the object a layer of this type stopped showing (CollectAtEnd's
// bits).
int32_t collect_bit(int32_t type) {
  // The bits match the tests in CollectAtEnd's destructor. A kind with no collectable object gives
  // 0, so OR-ing its bit into the mask adds nothing.
  if (type == OBJ_BRUSH || type == OBJ_BRUSHPART) return 1;
  if (type == OBJ_TEXTOBJECT) return 4;
  if (type == OBJ_ANIM) return 16;
  return type == OBJ_BGPICPART ? 8 : 0;
}

// The size of the object an image layer shows. The layer's own object may be a layer copy or a
// temporary picture, which only the layer reaches; an id the program gave must name a live object.
int32_t source_size(qmState* L, int32_t type, const ObjectId& id, bool shown, int32_t* w,
                    int32_t* h) {
  // The id is the layer's own object here, so the planes the layer reaches give the size it really
  // draws. Any lookup error below is returned as it is and leaves *w and *h untouched.
  if (shown) {
    LayerPlanes p;
    if (int32_t err = layer_object_planes(type, id, &p)) return err;
    *w = p.width, *h = p.height;
    return 0;
  }
  // A background-picture part measures against the picture's display size.
  if (type == OBJ_BGPICPART) {
    qmBGPic* pic = nullptr;
    if (int32_t err = bgpic_find(id, 0, &pic)) return err;
    *w = pic->display_width, *h = pic->display_height;
    return 0;
  }
  // Every other image kind is looked up as a brush.
  qmBrushPlanes b{};
  if (int32_t err = gfx_services().brush_find(L, id, &b)) return err;
  *w = b.width, *h = b.height;
  return 0;
}

// The content keys of image layers: "id" and the part keys. *changed is set when the content
// differs afterwards.
int32_t image_content_keys(qmState* L, const StyleFields& f, qmLayer* layer, int32_t type,
                           bool converting, bool* changed) {
  // All checks come before the first write at the image frees, so an error return leaves the layer
  // as it was.
  qmLayerState* c = layer->content;
  // Starts from the layer's object, so a table without "id" keeps it.
  ObjectId id = layer->object;
  int32_t given = 0;
  opt_get_id(L, f.t, "id", &id, &given);
  if (converting && !given) return ERR_MISSINGPARAMTR;
  // For part kinds, kind[0] and kind[1] hold the part's x and y, and content_w and content_h its
  // size. The part keys override these one by one.
  int32_t part[4] = {c->kind[0], c->kind[1], c->content_w, c->content_h};
  // A whole brush staying a whole brush has no offset, so its part starts at 0,0.
  if (layer->type == OBJ_BRUSH && type == OBJ_BRUSH) part[0] = part[1] = 0;
  const char* keys[4] = {"partx", "party", "partwidth", "partheight"};
  bool part_given = false;
  // Every key is read; `|=` keeps the loop from stopping at the first one found.
  for (int32_t i = 0; i < 4; ++i) part_given |= f.integer(keys[i], &part[i]);
  // A part key on a whole brush makes it a brush part. For example {type=brush, partwidth=32} is
  // stored as OBJ_BRUSHPART.
  if (part_given && type == OBJ_BRUSH) type = OBJ_BRUSHPART;
  // The same content again (a table read back from GetLayerStyle) changes nothing.
  const bool same_parts = part[0] == c->kind[0] && part[1] == c->kind[1] &&
                          part[2] == c->content_w && part[3] == c->content_h;
  // Nothing to do when the kind and the object stay and either no part key came or the parts are
  // equal. A table read back from GetLayerStyle lands here.
  if (type == layer->type && id == layer->object && (same_parts || !part_given)) return 0;
  int32_t sw = 0, sh = 0;
  // The last argument is true only when the id is the layer's own, which only the layer's planes
  // can measure.
  if (int32_t err = source_size(L, type, id, id == layer->object, &sw, &sh)) return err;
  // A whole brush, or a new object without part keys, shows the whole source; a 200x100 source
  // gives {0, 0, 200, 100}. In the bound check below, 64-bit sums keep x plus width from wrapping.
  // With sw = 200, partx = 150 and partwidth = 60, the sum is 210 > 200, which gives
  // ERR_WRONGUSAGE.
  if (type == OBJ_BRUSH || !part_given) part[0] = part[1] = 0, part[2] = sw, part[3] = sh;
  // A part never reaches outside its source: the redraw reads the source's planes there.
  if (part[0] < 0 || part[1] < 0 || part[2] < 1 || part[3] < 1 || int64_t(part[0]) + part[2] > sw ||
      int64_t(part[1]) + part[3] > sh)
    return ERR_WRONGUSAGE;
  // A layer drawing its own planes now shows the object's.
  layer_image_free(c->content);
  // Both the content image and its transformed copy go, so the redraw builds them again from the
  // object.
  layer_image_free(c->transformed);
  layer->type = type;
  layer->object = id;
  // A whole brush keeps no offset, so GetLayerStyle reports 0,0 for it.
  c->kind[0] = type == OBJ_BRUSH ? 0 : part[0];
  c->kind[1] = type == OBJ_BRUSH ? 0 : part[1];
  // width is reset with content_w, so the layer's size starts again from the new part.
  c->content_w = c->width = part[2];
  c->content_h = c->height = part[3];
  *changed = true;
  return 0;
}

// Kinds that show something, which a layer can be turned into and from.
bool is_content_kind(int32_t type) {
  // Conversion through "type" is allowed only when both the old and the new type pass this test.
  return is_image_kind(type) || layer_kind_is_drawn(type) || type == OBJ_ANIM ||
         type == OBJ_TEXTOBJECT;
}

// "id" of an anim or text-object layer (mandatory on conversion): the object it shows, found
// through the anim or text library; an anim layer starts at the first frame. *changed when the
// object changed.
int32_t object_content_keys(qmState* L, const StyleFields& f, qmLayer* layer, int32_t type,
                            bool converting, bool* changed) {
  // The lookup runs before any write, so a failed anim or text lookup leaves the layer unchanged.
  ObjectId id = layer->object;
  int32_t given = 0;
  opt_get_id(L, f.t, "id", &id, &given);
  if (converting && !given) return ERR_MISSINGPARAMTR;
  // When converting, the lookup runs even for the same id, so the layer's kind-specific state is
  // rebuilt.
  if (!converting && id == layer->object) return 0;
  LayerPlanes planes;
  int32_t count = 0;
  const LayerServices& s = layer_services();
  // An anim gives its first frame's planes and its frame count; a text object gives its rendered
  // image.
  if (int32_t err = type == OBJ_ANIM ? s.anim_frame(L, id, 0, &planes, &count)
                                     : s.textobject_image(L, id, &planes))
    return err;
  qmLayerState* c = layer->content;
  layer_image_free(c->content);
  layer_image_free(c->transformed);
  // The layer's drawn description, if it had one, is dropped along with the images.
  c->drawn.reset();
  layer->type = type;
  layer->object = id;
  // All three states hold the frame index in kind[0] and, for an anim, the frame count in kind[1].
  // GetLayerStyle and anim_frame_key read them from there.
  for (qmLayerState* t : {layer->content, layer->unscaled, layer->display}) {
    t->kind[0] = 0;
    t->kind[1] = type == OBJ_ANIM ? count : 0;
  }
  // The layer takes the size of the planes just found.
  c->content_w = c->width = planes.width;
  c->content_h = c->height = planes.height;
  *changed = true;
  return 0;
}

// "frame" of an anim layer: 0 the next (wrapping), -1 the last, 1..count that one.
int32_t anim_frame_key(const StyleFields& f, qmLayer* layer, bool* changed) {
  // A table without "frame" leaves the frame as it is.
  int32_t frame = 0;
  if (!f.integer("frame", &frame)) return 0;
  qmLayerState* c = layer->content;
  // The frame count kept by object_content_keys.
  const int32_t count = c->kind[1];
  int32_t index = 0;
  // With count 5 and current index 4: frame 0 wraps to (4+1)%5 = 0, frame -1 gives 4, frame 3
  // gives index 2, and frame 6 is ERR_ANIMFRAME. With count 0, frame 0 gives 0.
  if (frame == 0)
    index = count > 0 ? (c->kind[0] + 1) % count : 0;
  else if (frame == -1)
    index = count - 1;
  else if (frame >= 1 && frame <= count)
    index = frame - 1;
  else
    return ERR_ANIMFRAME;
  // Only a different index counts as changed content, so asking for the current frame costs no
  // redraw.
  if (index != c->kind[0]) {
    for (qmLayerState* s : {layer->content, layer->unscaled, layer->display}) s->kind[0] = index;
    *changed = true;
  }
  return 0;
}

int32_t saturate_add(int32_t a, int32_t b) {
  // The sum is taken in 64 bits and clamped. INT32_MAX + 10 gives INT32_MAX instead of wrapping
  // negative.
  return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

// A drawn kind takes its new content: the description, the colour and the size, and is rendered
// from them. The layer no longer shows another object's planes. The content is rendered aside
// first, so that one that does not render (a text with a bad tag) leaves the layer as it was.
int32_t commit_drawn(qmState* L, qmLayer* layer, DrawnContent& drawn) {
  // The trial state takes the new colour, fill, size and description. The layer's own state is
  // untouched until rendering succeeds.
  qmLayerState trial;
  trial.colour = drawn.colour;
  trial.fill_style = drawn.drawn.style.draw.fill_style;
  trial.content_w = trial.width = drawn.width;
  trial.content_h = trial.height = drawn.height;
  // Bounds start at the anchored corner, so their shift after rendering can be measured from it.
  trial.anchored_x = layer->content->anchored_x, trial.anchored_y = layer->content->anchored_y;
  trial.bounds_x = trial.anchored_x, trial.bounds_y = trial.anchored_y;
  trial.drawn = std::make_unique<LayerDrawn>(std::move(drawn.drawn));
  // The render reads the layer's type and object, so they are switched before it and restored if
  // it fails.
  const int32_t was_type = layer->type;
  const ObjectId was_object = layer->object;
  layer->type = drawn.type;
  // A vector path keeps its path id as the layer's object; other drawn kinds show no object.
  layer->object = drawn.type == OBJ_VECTORPATH ? trial.drawn->path : ObjectId{};
  if (int32_t err = render_layer_content(L, layer, &trial)) {
    // Only the trial's image is freed; the layer's own images and description stay intact.
    layer_image_free(trial.content);
    layer->type = was_type;
    layer->object = was_object;
    return err;
  }
  // From here the trial's rendered image and sizes replace the layer's. The old images are freed
  // first, so no stale transformed copy survives.
  qmLayerState* c = layer->content;
  layer_image_free(c->content);
  layer_image_free(c->transformed);
  c->content = trial.content;
  c->colour = trial.colour;
  c->fill_style = trial.fill_style;
  c->content_w = trial.content_w, c->width = trial.width;
  c->content_h = trial.content_h, c->height = trial.height;
  // Where the image lies from the content's corner (a wide line's stroke reaches out of it).
  c->bounds_x = sat_i32(int64_t(c->anchored_x) + trial.bounds_x - trial.anchored_x);
  // For example, with anchored_x 10 in both states and the render moving trial.bounds_x to 6,
  // bounds_x becomes 10 + 6 - 10 = 6. sat_i32 clamps the 64-bit sum.
  c->bounds_y = sat_i32(int64_t(c->anchored_y) + trial.bounds_y - trial.anchored_y);
  // Drawn kinds use no part offset or frame.
  c->kind[0] = c->kind[1] = 0;
  // An existing description object is reused by moving into it, so anything still pointing at it
  // keeps a valid object. Otherwise the trial's object is taken over.
  if (c->drawn)
    *c->drawn = std::move(*trial.drawn);
  else
    c->drawn = std::move(trial.drawn);
  return 0;
}

// The geometry keys into a copy of the transform block. *changed when it differs.
int32_t transform_keys(qmState* L, const StyleFields& f, TransformBlock& b, bool* changed) {
  double m[4] = {0, 0, 0, 0};
  int32_t given = 0;
  // "transform" holds the four matrix numbers.
  opt_get_number4(L, f.t, "transform", m, &given);
  if (given) {
    // A zero on either diagonal entry is refused.
    if (m[0] == 0.0 || m[3] == 0.0) return ERR_WRONGUSAGE;
    // An explicit matrix resets scale, sizes and rotation. The early return means the other
    // geometry keys in the same table are not read.
    for (int32_t i = 0; i < 4; ++i) b.explicit_matrix.m[i] = m[i];
    b.explicit_flag = 1;
    b.scale_x = b.scale_y = 1.0;
    b.target_width = b.target_height = 0;
    b.rotation = 0;
    *changed = true;
    return 0;
  }
  bool any = false;
  double scale = 0.0;
  // Each invalid case has its own code: non-finite gives ERR_WRONGUSAGE and zero gives
  // ERR_BADDIMENSIONS.
  if (f.number("scalex", &scale)) {
    if (!std::isfinite(scale)) return ERR_WRONGUSAGE;
    if (scale == 0.0) return ERR_BADDIMENSIONS;
    // A changed scale drops the target width, so the scale decides the size from then on.
    if (scale != b.scale_x) b.target_width = 0;
    b.scale_x = scale, any = true;
  }
  if (f.number("scaley", &scale)) {
    if (!std::isfinite(scale)) return ERR_WRONGUSAGE;
    if (scale == 0.0) return ERR_BADDIMENSIONS;
    // Same rule for the vertical axis.
    if (scale != b.scale_y) b.target_height = 0;
    b.scale_y = scale, any = true;
  }
  // A number is the size on screen; a percentage scales the content.
  const char* size_keys[2] = {"width", "height"};
  for (int32_t axis = 0; axis < 2; ++axis) {
    if (!f.push(size_keys[axis])) continue;
    double v = 0.0;
    bool percent = false;
    // A string goes through percent_parse. Only a string it marks as a fraction scales; any other
    // string is a size like a number.
    if (vm_type(L, -1) == QM_TSTRING) {
      bool fraction = false;
      const int32_t err = percent_parse(vm_to_string(L, -1), 0.0, true, &v, &fraction);
      vm_pop(L, 1);
      if (err) return err;
      percent = fraction;
    } else if (vm_type(L, -1) == QM_TNUMBER) {
      v = vm_to_number(L, -1);
      vm_pop(L, 1);
    } else {
      err_set_string_arg(size_keys[axis]);
      vm_raise_error(L, ERR_NUMTABLEARG);
    }
    // The references pick the fields of the axis being read.
    int32_t& target = axis == 0 ? b.target_width : b.target_height;
    double& s = axis == 0 ? b.scale_x : b.scale_y;
    // A size beyond any picture, or not a number at all, cannot be shown.
    if (!std::isfinite(v) || (!percent && v > double(kPictureMaxSide))) return ERR_WRONGUSAGE;
    // A percentage sets the scale and clears the target; a size sets the target and resets the
    // scale to 1. For example, width = 320 gives target_width 320 and scale_x 1.0. The check just
    // above refuses sizes over kPictureMaxSide.
    if (percent) {
      if (v == 0.0) return ERR_BADDIMENSIONS;
      s = v, target = 0;
    } else {
      if (v < 0.0) return ERR_BADDIMENSIONS;
      target = to_i32(v), s = 1.0;
    }
    any = true;
  }
  int32_t angle = 0;
  // C++ % keeps the sign, so 450 gives 90 and -90 stays -90.
  if (f.integer("rotate", &angle)) b.rotation = angle % 360, any = true;
  // Any of the separate geometry keys drops the explicit matrix.
  if (any) {
    b.explicit_flag = 0;
    *changed = true;
  }
  return 0;
}

int32_t anchor_keys(const StyleFields& f, TransformBlock& b, bool* changed) {
  double a = 0.0;
  const char* keys[2] = {"anchorx", "anchory"};
  for (int32_t axis = 0; axis < 2; ++axis) {
    if (!f.number(keys[axis], &a)) continue;
    // The range is written as a negated test so that NaN fails too; 1.5 and NaN both give
    // ERR_WRONGUSAGE.
    if (!(a >= 0.0 && a <= 1.0)) return ERR_WRONGUSAGE;
    (axis == 0 ? b.anchor_x : b.anchor_y) = a;
    *changed = true;
  }
  return 0;
}

// "filters", "tint", "tintcolor" and "clearfilters" into a copy of the slots.
int32_t filter_keys(qmState* L, const StyleFields& f, FilterSlot* slots) {
  bool given = false;
  // The filter table goes first, then tint, then clearfilters. A clear therefore wipes everything
  // set in the same table, tint included.
  if (int32_t err = filters_read_table(L, f.t, slots, &given)) return err;
  FilterSlot& tint = slots[kTintSlot];
  int32_t level = 0;
  if (f.integer("tint", &level)) {
    // The level is clamped, so 300 gives 255 and -5 gives 0. Level 0 turns the tint off but keeps
    // its colour.
    level = level < 0 ? 0 : level > 255 ? 255 : level;
    tint.ints[1] = level;
    tint.active = level != 0;
  }
  uint32_t colour = 0;
  // Only the low 24 bits are kept; 0xFF112233 is stored as 0x112233.
  if (f.colour("tintcolor", &colour)) tint.ints[0] = int32_t(colour & 0xFFFFFF);
  int32_t clear = 0;
  if (f.flag("clearfilters", &clear) && clear)
    for (int32_t i = 0; i < kFilterSlots; ++i) slots[i] = FilterSlot{};
  return 0;
}

bool slots_differ(const FilterSlot* a, const FilterSlot* b) {
  for (int32_t i = 0; i < kFilterSlots; ++i) {
    const FilterSlot &x = a[i], &y = b[i];
    // Numbers are compared by their bytes, so 0.0 and -0.0 count as different.
    if (x.active != y.active || x.priority != y.priority ||
        std::memcmp(x.ints, y.ints, sizeof x.ints) != 0 ||
        std::memcmp(x.floats, y.floats, sizeof x.floats) != 0)
      return true;
  }
  return false;
}

// The shadow fields must stay ahead of border. style_one compares the shadow part by bytes up to
// offsetof(Decoration, border).
struct Decoration {
  int32_t shadow, shadow_size, shadow_direction;
  uint32_t shadow_colour;
  double shadow_radius, shadow_sigma;
  int32_t border, border_size;
  uint32_t border_colour;
};

Decoration decoration_of(const qmLayer* l) {
  return {l->shadow,       l->shadow_size, l->shadow_direction, l->shadow_colour, l->shadow_radius,
          l->shadow_sigma, l->border,      l->border_size,      l->border_colour};
}

// Keys not present keep the values already in d, so the caller's starting values decide what
// stays.
int32_t decoration_keys(const StyleFields& f, Decoration& d) {
  f.flag("shadow", &d.shadow);
  f.colour("shadowcolor", &d.shadow_colour);
  f.integer("shadowdir", &d.shadow_direction);
  // Each size or blur value is checked only when its key is given.
  if (f.integer("shadowsize", &d.shadow_size) && !shadow_size_allowed(d.shadow_size))
    return ERR_WRONGUSAGE;
  if (f.number("shadowradius", &d.shadow_radius) && !shadow_radius_allowed(d.shadow_radius))
    return ERR_WRONGUSAGE;
  if (f.number("shadowsigma", &d.shadow_sigma) && !shadow_sigma_allowed(d.shadow_sigma))
    return ERR_WRONGUSAGE;
  // A shadow switched on without a blur of its own takes the usual one.
  if (d.shadow && d.shadow_radius < 1.0) d.shadow_radius = 5.0;
  if (d.shadow && !(d.shadow_sigma > 0.0)) d.shadow_sigma = d.shadow_radius / 3.0;
  // Aliases are read in order and the last one given wins. With both bordersize 2 and
  // outlinethickness 4, the size is 4; edgecolor overrides bordercolor.
  f.flag("border", &d.border);
  f.colour("bordercolor", &d.border_colour);
  f.colour("edgecolor", &d.border_colour);
  f.integer("bordersize", &d.border_size);
  f.integer("edgesize", &d.border_size);
  f.integer("outlinethickness", &d.border_size);
  // The size is checked only while the border is on.
  if (d.border && !border_size_allowed(d.border_size)) return ERR_WRONGUSAGE;
  return 0;
}

void clip_set(qmLayer* layer, const qmClipRegion* region) {
  // The three states may be the same object; unscaled can be content, and display can be either of
  // the others.
  qmLayerState* states[3] = {layer->content, layer->unscaled, layer->display};
  for (int32_t i = 0; i < 3; ++i) {
    qmLayerState* s = states[i];
    // Skipping repeated states handles each distinct state once, so an owned region is freed once.
    if ((i >= 1 && s == states[0]) || (i == 2 && s == states[1])) continue;
    if (s->clip_owned) clip_free(s->clip);
    // A region from a record is not owned by the layer, so it is never freed here.
    s->clip = region;
    s->clip_owned = 0;
  }
}

// Shared by every pair of one apply_layer_style call.
struct PairContext {
  qmState* L;
  qmBGPic* pic;
  // The display's scale, used to measure layer bounds for the dirty list.
  double sx, sy;
  int32_t* collect;  // the object kinds whose objects a layer stopped showing
};

// After the work: the objects that layers no longer show may be collected.
struct CollectAtEnd {
  qmState* L;
  int32_t kinds = 0;
  // Each collection runs once after all pairs, also after an error return. Kinds gathers the
  // collect_bit values from style_one.
  ~CollectAtEnd() {
    if (kinds & 1) brush_collect(L);
    if (kinds & 4) layer_services().textobject_collect(L);
    if (kinds & 8) bgpic_collect(L);
    if (kinds & 16) layer_services().anim_collect(L);
  }
};

// One layer of one pair.
int32_t style_one(const PairContext& cx, qmLayer* layer, int32_t t, bool group) {
  // Content keys write the layer while they are read. Every other key is read into locals and
  // written only from the commit on, so a bad later key leaves the layer's look, place and order
  // as they were.
  qmState* L = cx.L;
  const StyleFields f{L, t};
  DirtyList& dirty = layers_dirty();
  qmLayerState* c = layer->content;
  // Content.
  bool content = false;
  int32_t type = layer->type;
  bool converting = false;
  // A drawn kind's new content, committed with the rest.
  std::unique_ptr<DrawnContent> drawn;
  // A layer reached through a group takes no content keys ("type", "id", parts, "frame").
  if (!group) {
    if (f.integer("type", &type) && type != layer->type) {
      if (!is_content_kind(type) || !is_content_kind(layer->type)) return ERR_WRONGUSAGE;
      converting = true;
    }
    if (is_image_kind(type)) {
      const int32_t was = layer->type;
      if (int32_t err = image_content_keys(L, f, layer, type, converting, &content)) return err;
      // Only a real content change marks the old kind for collection and drops the drawn
      // description.
      if (content) *cx.collect |= collect_bit(was);
      if (content) c->drawn.reset();
    } else if (layer_kind_is_drawn(type) && (converting || drawn_content_given(f, type))) {
      drawn = std::make_unique<DrawnContent>();
      if (int32_t err = drawn_content_keys(L, f, layer, type, drawn.get())) return err;
    } else if (type == OBJ_ANIM || type == OBJ_TEXTOBJECT) {
      const int32_t was = layer->type;
      if (int32_t err = object_content_keys(L, f, layer, type, converting, &content)) return err;
      if (content) *cx.collect |= collect_bit(was);
    }
    // layer->type is read after any conversion, so a layer just turned into an anim takes "frame"
    // from the same table.
    if (layer->type == OBJ_ANIM)
      if (int32_t err = anim_frame_key(f, layer, &content)) return err;
  }
  // Geometry.
  TransformBlock block = layer->transform;
  bool geometry = false, anchored = false;
  if (int32_t err = transform_keys(L, f, block, &geometry)) return err;
  if (int32_t err = anchor_keys(f, block, &anchored)) return err;
  int32_t x = kKeep, y = kKeep, relative = 0;
  double v = 0.0;
  bool placed = true;
  // translatex wins over x, and translatey over y; bit 1 and bit 2 of relative mark the relative
  // axes. {translatex=5, y=10} gives x=5, relative=1 and y=10.
  if (f.number("translatex", &v))
    x = to_i32(v), relative |= 1;
  else if (f.number("x", &v))
    x = to_i32(v);
  else
    placed = false;
  if (f.number("translatey", &v))
    y = to_i32(v), relative |= 2, placed = true;
  else if (f.number("y", &v))
    y = to_i32(v), placed = true;
  // placed is true when either axis was given; the cursor check below uses it.
  if (!position_in_range(x) || !position_in_range(y)) return ERR_WRONGUSAGE;
  // A print layer's cursor places its text inside the layer, which then stays where it is.
  if (drawn && drawn->cursor && (placed || anchored)) return ERR_WRONGUSAGE;
  // Looks.
  int32_t smooth = block.smooth;
  // Only a different smoothing counts as a geometry change.
  if (f.flag("smoothscale", &smooth) && smooth != block.smooth)
    block.smooth = smooth, geometry = true;
  int32_t transparency = layer->transparency;
  if (f.integer("transparency", &transparency))
    transparency = transparency < 0 ? 0 : transparency > 255 ? 255 : transparency;
  FilterSlot slots[kFilterSlots];
  // The slots are edited in a copy and written only when they differ.
  std::memcpy(slots, layer->filters, sizeof slots);
  if (int32_t err = filter_keys(L, f, slots)) return err;
  const bool filters = slots_differ(slots, layer->filters);
  int32_t hidden = layer->hidden;
  f.flag("hidden", &hidden);
  Decoration d = decoration_of(layer);
  // A new drawn content brings its own shadow and border switches as the starting values.
  if (drawn) d.shadow = drawn->shadow, d.border = drawn->border;
  if (int32_t err = decoration_keys(f, d)) return err;
  const Decoration old = decoration_of(layer);
  // The shadow fields are compared by their bytes, as the layout of Decoration allows.
  const bool shadow = std::memcmp(&d, &old, offsetof(Decoration, border)) != 0;
  const bool border = d.border != old.border || d.border_size != old.border_size ||
                      d.border_colour != old.border_colour;
  bool clip_given = false;
  const qmClipRegion* region = nullptr;
  if (f.push("clipregion")) {
    // The number -1 clears the region, which leaves region null; any other value is read as a
    // clip-region id.
    const bool none = vm_type(L, -1) == QM_TNUMBER && vm_to_number(L, -1) == -1;
    vm_pop(L, 1);
    clip_given = true;
    if (!none) {
      ObjectId id;
      opt_get_id(L, t, "clipregion", &id, nullptr);
      qmClipRegionRecord* rec = nullptr;
      if (int32_t err = clipregion_find(id, &rec)) return err;
      region = &rec->region;
    }
  }
  // "nocliptransform": a transformed layer keeps its region as drawn instead of turning it along.
  int32_t clip_share = layer->clip_share;
  // Only a change in truthiness counts, so 2 after 1 is no change.
  const bool share_changed =
      f.flag("nocliptransform", &clip_share) && (clip_share != 0) != (layer->clip_share != 0);
  // "z": a position, or the name of the layer whose place it takes.
  int32_t z = 0;
  const bool z_given = f.push("z");
  if (z_given) {
    const int32_t type = vm_type(L, -1);
    // A number is a position. A string is a layer name, and the name is recorded as the error
    // argument before the pop while its string is still on the stack.
    if (type == QM_TNUMBER)
      z = to_i32(vm_to_number(L, -1));
    else if (type == QM_TSTRING && (z = layer_find_by_name(cx.pic, vm_to_string(L, -1))) == 0)
      err_set_string_arg(vm_to_string(L, -1));
    vm_pop(L, 1);
    if (type != QM_TNUMBER && type != QM_TSTRING) return ERR_WRONGUSAGE;
    if (type == QM_TSTRING && z == 0) return ERR_FINDLAYER;
  }

  // Commit.
  const Rect before = layer_bounds(layer, layer->display, cx.sx, cx.sy);
  dirty_list_add(dirty, before, true);
  // Any change that alters the rendered image drops the cached ones.
  if (shadow || border || filters || content || drawn || geometry || anchored || clip_given ||
      share_changed)
    layer_free_caches(layer);
  layer->clip_share = clip_share ? 1 : 0;
  layer->hidden = hidden ? 1 : 0;
  layer->transparency = transparency;
  layer->shadow = d.shadow ? 1 : 0;
  layer->shadow_colour = d.shadow_colour, layer->shadow_size = d.shadow_size;
  layer->shadow_direction = d.shadow_direction;
  layer->shadow_radius = d.shadow_radius, layer->shadow_sigma = d.shadow_sigma;
  layer->border = d.border ? 1 : 0;
  layer->border_colour = d.border_colour, layer->border_size = d.border_size;
  if (filters) {
    std::memcpy(layer->filters, slots, sizeof slots);
    layer->mask_filter = filters_touch_mask(slots) ? 1 : 0;
  }
  if (clip_given) clip_set(layer, region);
  // The old transform is kept for the identity test below.
  const TransformBlock was = layer->transform;
  layer->transform.anchor_x = block.anchor_x;
  layer->transform.anchor_y = block.anchor_y;
  // Special coordinates stand for places on the picture, for the layer's size and anchor.
  if (drawn) {
    // The drawn content is rendered after the decoration is stored, and its old kind is marked for
    // collection.
    const int32_t was_type = layer->type;
    if (int32_t err = commit_drawn(L, layer, *drawn)) return err;
    content = true;
    *cx.collect |= collect_bit(was_type);
  }
  const qmLayerState* u = layer->unscaled;
  // Absolute coordinates are resolved against the unscaled size and the new anchor; relative ones
  // are offsets and are left alone.
  if (!(relative & 1)) x = coord_resolve_special_x(x, u->width, 0, block.anchor_x);
  if (!(relative & 2)) y = coord_resolve_special_y(y, u->height, 0, block.anchor_y);
  // A line's position comes from its end points, so the table's x and y are not used.
  if (drawn && drawn->line_points) {
    // A line stands at the top-left of its end points, which stay where they were given.
    x = c->pos_x = std::min(c->drawn->x1, c->drawn->x2);
    y = c->pos_y = std::min(c->drawn->y1, c->drawn->y2);
    relative = 0;
  } else if (drawn && drawn->vertices) {
    // New vertices stand where the table's position and their own box corner put them.
    if (x != kKeep && !(relative & 1)) x = saturate_add(x, drawn->vertex_x);
    if (y != kKeep && !(relative & 2)) y = saturate_add(y, drawn->vertex_y);
  }
  // A new anchor or content first re-places the layer at its stored position, so its bounds follow
  // the new size. The second call then applies the given x and y.
  if (anchored || content) layer_set_position(L, layer, c->pos_x, c->pos_y, true, 0, nullptr);
  layer_set_position(L, layer, x, y, true, relative, nullptr);
  // The transform is rebuilt for geometry or content changes, for an anchor change on a
  // non-identity matrix, or for a clip change when the unscaled state is separate from the
  // content.
  if (geometry || content || (anchored && !was.matrix.is_identity()) ||
      ((clip_given || share_changed) && layer->unscaled != c)) {
    if (int32_t err = layer_set_transform(L, layer, block)) return err;
  }
  // The new place in the list shows within the layer's bounds, which the rectangle after covers.
  if (z_given) layer_move_in_list(cx.pic, layer, z);
  // An effect that drives the layer takes its new image, size and place.
  if ((filters || geometry || content) && asyncdraw_owns_layer(layer))
    asyncdraw_broadcast(ADCTL_LAYERCHANGED, layer);
  // The new bounds are added too, so both the old and the new areas are redrawn.
  dirty_list_add(dirty, layer_bounds(layer, layer->display, cx.sx, cx.sy), true);
  return 0;
}

}  // namespace

// Arguments come in pairs: n is a layer or group and n+1 its table. With first 1 and last 4, the
// pairs are (1,2) and (3,4).
int32_t apply_layer_style(qmState* L, int32_t first, int32_t last, bool no_redraw) {
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  // The dirty list starts empty for this call.
  layers_dirty().count = 0;
  // collect is declared before redraw, so redraw's destructor runs first and the collections
  // follow it.
  CollectAtEnd collect{L};
  RedrawAtEnd redraw{L, no_redraw};
  const qmDisplay* d = display_current();
  const PairContext cx{L, pic, d->scale_x, d->scale_y, &collect.kinds};
  for (int32_t n = first; n <= last; n += 2) {
    int32_t cursor = 0;
    do {
      qmLayer* layer = nullptr;
      bool group = false;
      // layer_arg_next steps the cursor through a group's members and sets it to -1 after the
      // last, which ends the inner loop.
      if (int32_t err = layer_arg_next(L, n, pic, &layer, &cursor, &group)) return err;
      if (vm_type(L, n + 1) != QM_TTABLE) {
        vm_set_error_number(L, n + 1);
        return ERR_TABEXPECTED;
      }
      if (int32_t err = style_one(cx, layer, n + 1, group)) return err;
    } while (cursor != -1);
  }
  return 0;
}

int32_t layer_set_position_frame(qmState* L, qmLayer* layer, int32_t x, int32_t y, int32_t frame,
                                 bool no_redraw) {
  // Everything pushed is removed again by resetting the stack to base.
  const int32_t base = vm_get_top(L);
  // The worker looks the layer up in the picture whose layers are the output, which may be
  // another than the display's own.
  qmBGPic* pic = layers_current_picture();
  // The layer is named by its name, or else by its index in the picture; -1 when there is no
  // picture.
  if (layer->name)
    vm_push_string(L, layer->name);
  else
    vm_push_number(L, pic ? layer_index_of(pic, layer) : -1);
  // A one-pair call: the layer and a table with x, y and frame.
  vm_new_table(L);
  table_set_number(L, "x", x);
  table_set_number(L, "y", y);
  table_set_number(L, "frame", frame);
  const int32_t err = apply_layer_style(L, base + 1, base + 1, no_redraw);
  vm_set_top(L, base);
  return err;
}

namespace {

// The setters: the layer and a table with the keys the command sets.
template <typename Fill>
int32_t style_with(qmState* L, Fill fill) {
  // Argument 1, the layer, is copied to the top so that it and the new table form a pair at
  // base+1.
  const int32_t base = vm_get_top(L);
  vm_push_value(L, 1);
  vm_new_table(L);
  fill();
  const int32_t err = apply_layer_style(L, base + 1, base + 1, false);
  vm_set_top(L, base);
  return err;
}

// The smooth argument n: 1 or 0, or -1 when the command was called without it. Read before the
// style table is pushed, whose slots would pass for arguments.
int32_t smooth_arg(qmState* L, int32_t n) {
  // Reading argument n after the table is pushed would find the table instead.
  if (vm_get_top(L) < n) return -1;
  return flag_arg(L, n) ? 1 : 0;
}

void set_smooth(qmState* L, int32_t smooth) {
  // Smoothing is left out of the table when the argument was not given, so the layer keeps its
  // own.
  if (smooth >= 0) table_set_number(L, "smoothscale", smooth);
}

// SetLayerStyle(layer, table [, layer, table ...])
int32_t cmd_setlayerstyle(qmState* L) {
  arg_check_count(L, 2, 0);
  // Every argument from 1 to the top is part of the pairs.
  return apply_layer_style(L, 1, vm_get_top(L), false);
}

// SetLayerFilter(layer, filters): a table, or 0 to clear them all.
int32_t cmd_setlayerfilter(qmState* L) {
  arg_check_count(L, 2, 2);
  const int32_t type = vm_type(L, 2);
  // The only number accepted is 0, which means no filters.
  if (type == QM_TNUMBER && vm_to_number(L, 2) != 0) return ERR_WRONGUSAGE;
  if (type != QM_TNUMBER && type != QM_TTABLE) {
    vm_set_error_number(L, 2);
    return ERR_NUMEXPECTED;
  }
  return style_with(L, [&] {
    // 0 becomes "clearfilters"; a table is passed on as "filters".
    if (type == QM_TNUMBER) {
      table_set_number(L, "clearfilters", 1);
      return;
    }
    vm_push_string(L, "filters");
    vm_push_value(L, 2);
    vm_set_table(L, -3);
  });
}

// SetLayerAnchor(layer, ax, ay)
int32_t cmd_setlayeranchor(qmState* L) {
  arg_check_count(L, 3, 3);
  const double ax = vm_arg_check_number(L, 2), ay = vm_arg_check_number(L, 3);
  return style_with(L, [&] {
    table_set_double(L, "anchorx", ax);
    table_set_double(L, "anchory", ay);
  });
}

// TransformLayer(layer, sx, rx, ry, sy [, smooth])
int32_t cmd_transformlayer(qmState* L) {
  arg_check_count(L, 5, 6);
  double m[4];
  // Arguments 2 to 5 become the matrix in order.
  for (int32_t i = 0; i < 4; ++i) m[i] = vm_arg_check_number(L, i + 2);
  const int32_t smooth = smooth_arg(L, 6);
  return style_with(L, [&] {
    table_set_list(L, "transform", m, 4);
    set_smooth(L, smooth);
  });
}

// RotateLayer(layer, angle [, smooth])
int32_t cmd_rotatelayer(qmState* L) {
  arg_check_count(L, 2, 3);
  const double angle = vm_arg_check_number(L, 2);
  const int32_t smooth = smooth_arg(L, 3);
  return style_with(L, [&] {
    table_set_double(L, "rotate", angle);
    set_smooth(L, smooth);
  });
}

// ScaleLayer(layer, width, height [, smooth]): sizes or percentages.
int32_t cmd_scalelayer(qmState* L) {
  arg_check_count(L, 3, 4);
  for (int32_t n = 2; n <= 3; ++n)
    if (vm_type(L, n) != QM_TNUMBER && vm_type(L, n) != QM_TSTRING) {
      vm_set_error_number(L, n);
      return ERR_STRORNUM;
    }
  const int32_t smooth = smooth_arg(L, 4);
  return style_with(L, [&] {
    const char* keys[2] = {"width", "height"};
    for (int32_t i = 0; i < 2; ++i) {
      vm_push_string(L, keys[i]);
      vm_push_value(L, i + 2);
      vm_set_table(L, -3);
    }
    set_smooth(L, smooth);
  });
}

// SetLayerTint(layer, colour, level), also SetLayerLight.
int32_t cmd_setlayertint(qmState* L) {
  arg_check_count(L, 3, 3);
  // The colour is passed as a double, which holds every 32-bit value exactly.
  const uint32_t colour = vm_arg_check_integer(L, 2);
  const double level = vm_arg_check_number(L, 3);
  return style_with(L, [&] {
    table_set_double(L, "tintcolor", double(colour));
    table_set_double(L, "tint", level);
  });
}

// SetLayerTransparency(layer, level)
int32_t cmd_setlayertransparency(qmState* L) {
  arg_check_count(L, 2, 2);
  const double level = vm_arg_check_number(L, 2);
  return style_with(L, [&] { table_set_double(L, "transparency", level); });
}

// NextFrame(layer [, x, y, frame])
int32_t cmd_nextframe(qmState* L) {
  arg_check_count(L, 1, 4);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  // Missing x or y is kKeep, so that axis stays.
  const int32_t x = to_i32(vm_arg_opt_number(L, 2, kKeep)),
                y = to_i32(vm_arg_opt_number(L, 3, kKeep));
  const int32_t frame = to_i32(vm_arg_opt_number(L, 4, 0));
  if (!position_in_range(x) || !position_in_range(y)) return ERR_WRONGUSAGE;
  qmLayer* layer = nullptr;
  if (int32_t err = layer_arg_layer(L, 1, pic, &layer)) return err;
  // Only anim layers have frames.
  if (layer->type != OBJ_ANIM) return ERR_NOANMLAYER;
  // Goes through the style worker with one pair, so NextFrame redraws like SetLayerStyle.
  return layer_set_position_frame(L, layer, x, y, frame, false);
}

// TranslateLayer(layer, dx, dy)
int32_t cmd_translatelayer(qmState* L) {
  arg_check_count(L, 3, 3);
  qmBGPic* pic = nullptr;
  if (int32_t err = layer_precondition(&pic)) return err;
  const int32_t dx = to_i32(vm_arg_check_number(L, 2)), dy = to_i32(vm_arg_check_number(L, 3));
  if (!position_in_range(dx) || !position_in_range(dy)) return ERR_WRONGUSAGE;
  qmLayer* layer = nullptr;
  if (int32_t err = layer_arg_layer(L, 1, pic, &layer)) return err;
  // Moves the layer directly without the style table; relative 3 sets both axis bits, as in
  // style_one.
  layer_set_position(L, layer, dx, dy, false, 3, nullptr);
  return 0;
}

// ---- GetLayerStyle ------------------------------------------------------------------------------

void push_filters(qmState* L, const qmLayer* layer) {
  // Each active slot becomes a table {name, priority, args}, stored under keys counted from 0.
  vm_push_string(L, "filters");
  vm_new_table(L);
  int32_t k = 0;
  for (int32_t slot = 0; slot < kFilterSlots; ++slot) {
    const FilterSlot& s = layer->filters[slot];
    if (!s.active) continue;
    vm_new_table(L);
    table_set_string(L, "name", filter_name(slot));
    table_set_number(L, "priority", s.priority);
    double args[5];
    int32_t n = 0, ints = 0, floats = 0;
    // The slot's type string picks float or integer sources in order. `& 3` keeps each index
    // inside the four entries, and at most five arguments are taken.
    for (const char* p = filter_arg_types(slot); *p && n < 5; ++p)
      args[n++] = *p == 'f' ? double(s.floats[floats++ & 3]) : double(s.ints[ints++ & 3]);
    table_set_list(L, "args", args, size_t(n));
    vm_raw_seti(L, -2, k++);
  }
  // The table sits under the filters key and the outer table, hence -3.
  vm_set_table(L, -3);
}

int32_t clip_region_id(const qmClipRegion* clip, bool owned) {
  // -1 means no shared region: none at all, or one the layer owns.
  if (!clip || owned) return -1;
  // A shared region lives inside its record, so the record is found by subtracting the region's
  // offset. A handle id also reports -1.
  const auto* rec = reinterpret_cast<const qmClipRegionRecord*>(
      reinterpret_cast<const char*>(clip) - offsetof(qmClipRegionRecord, region));
  return rec->header.id.handle ? -1 : rec->header.id.number;
}

// GetLayerStyle(layer)
int32_t cmd_getlayerstyle(qmState* L) {
  arg_check_count(L, 1, 1);
  qmDisplay* d = display_current();
  qmBGPic* pic = nullptr;
  // While a brush, mask or alpha channel is the output, the display's own picture answers.
  const int32_t output = d ? d->output_type : kOutputDisplay;
  if ((output == TARGET_PICTURE || output == TARGET_MASK || output == TARGET_ALPHA) &&
      drawtarget_selected()) {
    // Reading is allowed only while the display still has its picture and the layers saved for it.
    if (!d->bgpic || !d->saved_layers) return ERR_NOLAYERS;
    pic = d->bgpic;
  } else if (int32_t err = layer_precondition(&pic)) {
    return err;
  }
  qmLayer* layer = nullptr;
  if (int32_t err = layer_arg_layer(L, 1, pic, &layer)) return err;
  const qmLayerState* c = layer->content;
  const TransformBlock& b = layer->transform;
  vm_new_table(L);
  table_set_number(L, "x", c->pos_x);
  table_set_number(L, "y", c->pos_y);
  table_set_number(L, "width", b.target_width);
  table_set_number(L, "height", b.target_height);
  table_set_number(L, "rotate", b.rotation);
  table_set_double(L, "scalex", b.scale_x);
  table_set_double(L, "scaley", b.scale_y);
  table_set_double(L, "anchorx", b.anchor_x);
  table_set_double(L, "anchory", b.anchor_y);
  table_set_number(L, "smoothscale", b.smooth);
  const Matrix2 identity;
  // Without an explicit matrix, the identity is reported.
  table_set_list(L, "transform", (b.explicit_flag ? b.explicit_matrix : identity).m, 4);
  table_set_number(L, "transparency", layer->transparency);
  const FilterSlot& tint = layer->filters[kTintSlot];
  // An inactive tint reports level 0 but still reports its colour.
  table_set_number(L, "tint", tint.active ? tint.ints[1] : 0);
  table_set_double(L, "tintcolor", double(uint32_t(tint.ints[0])));
  table_set_number(L, "hidden", layer->hidden);
  table_set_number(L, "clipregion", clip_region_id(c->clip, c->clip_owned != 0));
  table_set_number(L, "shadow", layer->shadow);
  // Shadow details appear only while the shadow is on.
  if (layer->shadow) {
    table_set_double(L, "shadowcolor", double(layer->shadow_colour));
    table_set_number(L, "shadowdir", layer->shadow_direction);
    table_set_number(L, "shadowsize", layer->shadow_size);
    table_set_double(L, "shadowradius", layer->shadow_radius);
    table_set_double(L, "shadowsigma", layer->shadow_sigma);
  }
  // Every border alias is filled, so reading any of them back gives the same value.
  table_set_number(L, "border", layer->border);
  table_set_double(L, "bordercolor", double(layer->border_colour));
  table_set_number(L, "bordersize", layer->border_size);
  table_set_number(L, "outlinethickness", layer->border_size);
  table_set_double(L, "edgecolor", double(layer->border_colour));
  table_set_number(L, "edgesize", layer->border_size);
  push_filters(L, layer);
  table_set_string(L, "group", layer->group);
  table_set_string(L, "name", layer->name ? layer->name : "");
  // Content keys follow the layer's type, so the table can be passed back to SetLayerStyle.
  switch (layer->type) {
    case OBJ_BRUSH:
    case OBJ_BRUSHPART:
    case OBJ_BGPICPART:
      table_set_id(L, "id", layer->object);
      table_set_number(L, "partx", c->kind[0]);
      table_set_number(L, "party", c->kind[1]);
      table_set_number(L, "partwidth", c->content_w);
      table_set_number(L, "partheight", c->content_h);
      break;
    case OBJ_ANIM:
      // The frame is reported 1-based, so index 2 is frame 3, as "frame" expects.
      table_set_number(L, "frame", c->kind[0] + 1);
      table_set_id(L, "id", layer->object);
      break;
    case OBJ_TEXTOBJECT:
      table_set_id(L, "id", layer->object);
      break;
    default:
      if (layer_kind_is_drawn(layer->type)) drawn_content_push(L, layer);
      break;
  }
  // The table is the command's one result.
  return 1;
}

// The list ends with a null entry; SetLayerLight shares SetLayerTint's handler.
const qmCommand kStyleCommands[] = {
    {"SetLayerStyle", cmd_setlayerstyle},
    {"GetLayerStyle", cmd_getlayerstyle},
    {"SetLayerFilter", cmd_setlayerfilter},
    {"SetLayerAnchor", cmd_setlayeranchor},
    {"TransformLayer", cmd_transformlayer},
    {"RotateLayer", cmd_rotatelayer},
    {"ScaleLayer", cmd_scalelayer},
    {"SetLayerTint", cmd_setlayertint},
    {"SetLayerLight", cmd_setlayertint},
    {"SetLayerTransparency", cmd_setlayertransparency},
    {"NextFrame", cmd_nextframe},
    {"TranslateLayer", cmd_translatelayer},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kStyleDocs[] = {
    {"SetLayerStyle", "layer, style{type, x, y, z, translatex, translatey, width, height, scalex, scaley, rotate, transform, smoothscale, anchorx, anchory, transparency, tint, tintcolor, filters, clearfilters, hidden, shadow, shadowcolor, shadowsize, shadowdir, shadowradius, shadowsigma, border, bordercolor, bordersize, clipregion, nocliptransform, name, group, the keys of its content}, ...", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_TABEXPECTED, ERR_MISSINGPARAMTR, ERR_NUMTABLEARG, ERR_WRONGUSAGE, ERR_BADDIMENSIONS, ERR_ANIMFRAME, ERR_INTERNAL, ERR_UNKNOWNFILTER"},
    {"GetLayerStyle", "layer", "a table of the layer's style with the keys of its content", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"SetLayerFilter", "layer, filters (0: none)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE, ERR_UNKNOWNFILTER, ERR_NOFILTERNAME, ERR_TABEXPECTED2, ERR_NUMTABLEARG, ERR_STRTABLEARG, ERR_PERCENTFORMAT"},
    {"SetLayerAnchor", "layer, anchorx, anchory", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {"TransformLayer", "layer, sx, rx, ry, sy, smooth = as set", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {"RotateLayer", "layer, angle, smooth = as set", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"ScaleLayer", "layer, width, height, smooth = as set", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE, ERR_BADDIMENSIONS"},
    {"SetLayerTint", "layer, color, level (0 to 255)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"SetLayerLight", "layer, color, level (0 to 255)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"SetLayerTransparency", "layer, level (0 to 255)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE"},
    {"NextFrame", "layer, x = as it is, y = as it is, frame = 0 (the next)", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE, ERR_NOANMLAYER, ERR_ANIMFRAME"},
    {"TranslateLayer", "layer, dx, dy", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_WRONGUSAGE"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

const qmCommand* layer_style_commands() {
  return kStyleCommands;
}

const CommandDoc* layer_style_docs() {
  return kStyleDocs;
}

}  // namespace qm

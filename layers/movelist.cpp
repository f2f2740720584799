// Move lists: AddMove collects layer operations, DoMove carries them out in five passes (entries
// that address a layer by position, entries that find the bottom-most layer showing their
// object, entries that make a new top layer, the merge of the changed areas, one refresh each).
#include "layers/movelist.h"

#include <new>

#include "display/asyncdraw.h"
#include "display/brush.h"
#include "display/display.h"
#include "display/graphics.h"
#include "display/picture.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "layers/layers.h"
#include "layers/manage.h"
#include "layers/style.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"

namespace qm {

namespace {

// Keeps named move lists in one singly linked chain of object headers, starting at g_lists.
// AddMove finds or makes a list, appending lists to the tail so they stay in creation order. An
// anonymous list gets its own address as its handle, and AddMove returns that handle to the
// script. DoMove runs movelist_run, which resets each entry's done and has_box flags and then
// changes layers in passes. Entries carry state from pass to pass: one marked done is skipped by
// later passes, and has_box holds the area that must be redrawn. Overlapping boxes are merged, and
// each remaining box is refreshed once. ClearMove unlinks a list and frees it.
ObjectHeader* g_lists = nullptr;

// This is only valid for headers taken from g_lists, which movelist_get links as the header of a
// qmMoveList.
qmMoveList* as_list(ObjectHeader* h) {
  return reinterpret_cast<qmMoveList*>(h);
}

qmMoveList* list_of(const ObjectId& id) {
  // A linear walk that returns the first list whose id matches, or nullptr.
  for (ObjectHeader* h = g_lists; h; h = h->next)
    if (h->id == id) return as_list(h);
  return nullptr;
}

void list_unlink(qmMoveList* list) {
  // Walking the link fields, not the nodes, unlinks the head and inner lists the same way. A list
  // that is not in the chain is left alone.
  for (ObjectHeader** p = &g_lists; *p; p = &(*p)->next) {
    if (*p == &list->header) {
      *p = list->header.next;
      return;
    }
  }
}

// One pass of DoMove works on the display with layers on.
struct MoveContext {
  qmState* L;
  qmDisplay* d;
  qmBGPic* pic;
};

bool on_picture(const MoveContext& c, const Rect& r) {
  // True when the rectangle is non-empty and overlaps the picture. The 64-bit sums keep x + width
  // from overflowing. A box at x = -10 with width 10 ends at 0 and is off the picture.
  return r.width > 0 && r.height > 0 && int64_t(r.x) + r.width > 0 && int64_t(r.y) + r.height > 0 &&
         r.x < c.pic->display_width && r.y < c.pic->display_height;
}

Rect bounds_of(const MoveContext& c, const qmLayer* layer) {
  return layer_bounds(layer, layer->display, c.d->scale_x, c.d->scale_y);
}

void set_box(MoveEntry& e, const Rect& r) {
  e.box = to_corners(r);
  e.has_box = true;
}

// Moves a layer to (x, y), resolved against its content size and anchor, and applies the
// visibility: 0 shows, 1 hides, other values keep.
void move_layer(const MoveContext& c, qmLayer* layer, MoveEntry& e, int32_t visibility) {
  // The old rectangle is read before the move so that the area the layer leaves is redrawn too.
  const Rect old = bounds_of(c, layer);
  const qmLayerState* t = layer->content;
  // Special coordinates are resolved against the content size, not the unscaled size that
  // ShowLayer uses.
  const int32_t x = coord_resolve_special_x(e.x, t->content_w, 0, layer->transform.anchor_x);
  const int32_t y = coord_resolve_special_y(e.y, t->content_h, 0, layer->transform.anchor_y);
  // No dirty list and no relative offset is passed: the refresh comes later from the entry's box.
  layer_set_position(c.L, layer, x, y, true, 0, nullptr);
  if (visibility == 0)
    layer->hidden = 0;
  else if (visibility == 1)
    layer->hidden = 1;
  const Rect now = bounds_of(c, layer);
  // A layer that is shown and on the picture needs both its old and new area redrawn. A layer that
  // is now hidden or moved off the picture needs only the old area, and only if that was visible.
  if (on_picture(c, now) && !layer->hidden) {
    Rect both = old;
    rect_union(both, now);
    set_box(e, both);
  } else if (on_picture(c, old)) {
    set_box(e, old);
  }
  // The entry counts as done even when it left no box, so later passes skip it.
  e.done = 1;
}

// An anim layer's frame as NextFrame takes it (1-based, 0 the next, -1 the last), then the layer
// moved and shown; the refresh is the entry's box.
int32_t set_anim_frame(const MoveContext& c, qmLayer* layer, MoveEntry& e) {
  if (layer->type != OBJ_ANIM) return ERR_WRONGUSAGE;
  // The frame is applied with the position kept, and move_layer then moves the layer to the
  // entry's x and y and shows it.
  if (int32_t err =
          layer_set_position_frame(c.L, layer, kKeepCoordinate, kKeepCoordinate, e.extra, true))
    return err;
  move_layer(c, layer, e, 0);
  return 0;
}

int32_t remove_layer(const MoveContext& c, qmLayer* layer, MoveEntry& e) {
  if (asyncdraw_owns_layer(layer)) return ERR_REMADLAYER;
  // The rectangle is read before layer_remove, because the layer is not used after it.
  const Rect r = bounds_of(c, layer);
  layer_remove(c.L, c.pic, layer);
  if (on_picture(c, r)) set_box(e, r);
  e.done = 1;
  return 0;
}

// An object as a new layer at the insert position (0 on top), its corner resolved for its size.
int32_t insert_layer(const MoveContext& c, MoveEntry& e, int32_t kind, int32_t position) {
  qmLayer* layer = nullptr;
  if (int32_t err = insert_object_layer(c.L, position, kind, e.id, e.x, e.y, true, false, &layer))
    return err;
  // Insertion can succeed without a layer, and the entry then only becomes done.
  if (layer) {
    const Rect r = bounds_of(c, layer);
    if (on_picture(c, r)) set_box(e, r);
  }
  e.done = 1;
  return 0;
}

// Pass 1: the entries that name a layer by its position.
int32_t by_position(const MoveContext& c, MoveEntry& e) {
  // Every run starts from clean flags, so the same list can be run again.
  e.done = 0;
  e.has_box = false;
  if (e.kind == OBJ_UNDO) {
    // For an undo entry, x holds the object type and y the level, and a level below 1 counts as 1,
    // the topmost match.
    qmLayer* layer = layer_find_from_top(c.pic, e.x, e.id, e.y < 1 ? 1 : e.y);
    return layer ? remove_layer(c, layer, e) : 0;
  }
  qmLayer* layer = nullptr;
  switch (e.kind) {
    case OBJ_LAYER:
    case OBJ_HIDELAYER:
    case OBJ_REMOVELAYER:
    case OBJ_NEXTFRAME2:
      // For these kinds, id.number holds the layer position that AddMove resolved.
      layer = layer_at_index(c.pic, e.id.number);
      if (!layer) return ERR_LAYERRANGE;
      break;
    case OBJ_INSERTBRUSH:
      // The extra field is the insert position, with 0 meaning the top.
      return insert_layer(c, e, OBJ_BRUSH, e.extra);
    default:
      // Entries that address an object are left pending for passes 2 and 3.
      return 0;
  }
  switch (e.kind) {
    case OBJ_LAYER:
      move_layer(c, layer, e, e.extra);
      return 0;
    case OBJ_HIDELAYER: {
      const Rect r = bounds_of(c, layer);
      if (on_picture(c, r)) set_box(e, r);
      layer->hidden = 1;
      e.done = 1;
      return 0;
    }
    case OBJ_REMOVELAYER:
      return remove_layer(c, layer, e);
    default:
      // Only #NEXTFRAME2 reaches this branch, and it fails with ERR_WRONGUSAGE unless the layer is
      // an anim.
      return set_anim_frame(c, layer, e);
  }
}

// Pass 2: each entry affects at most the bottom-most layer showing its object.
int32_t by_object(const MoveContext& c, std::vector<MoveEntry>& entries) {
  // Layers are walked bottom-up and an entry is marked done at its first match, so only the
  // bottom-most layer showing the object is affected.
  for (qmLayer* l = layers_bottom(c.pic); l; l = l->next) {
    for (MoveEntry& e : entries) {
      if (e.done || l->creation != e.id) continue;
      // A brush entry never moves a text-object layer with the same creation id, and the reverse
      // holds too: the layer type must equal the entry kind.
      if ((e.kind == OBJ_BRUSH || e.kind == OBJ_TEXTOBJECT) && l->type == e.kind) {
        move_layer(c, l, e, 0);
      } else if (e.kind == OBJ_HIDEBRUSH && l->type == OBJ_BRUSH) {
        const Rect r = bounds_of(c, l);
        if (on_picture(c, r)) set_box(e, r);
        l->hidden = 1;
        e.done = 1;
      } else if (e.kind == OBJ_NEXTFRAME && l->type == OBJ_ANIM) {
        // An error here aborts the run, and entries already handled stay changed.
        if (int32_t err = set_anim_frame(c, l, e)) return err;
      }
    }
  }
  return 0;
}

// Pass 3: what no layer shows yet becomes a new top layer (anims and text objects through the
// layers' seams for their libraries).
int32_t new_layer(const MoveContext& c, MoveEntry& e) {
  switch (e.kind) {
    case OBJ_BRUSH:
      return insert_layer(c, e, OBJ_BRUSH, 0);
    case OBJ_TEXTOBJECT:
      return insert_layer(c, e, OBJ_TEXTOBJECT, 0);
    case OBJ_NEXTFRAME: {
      // A frame below -1 is refused before any layer is made.
      if (e.extra < -1) return ERR_ANIMFRAME;
      if (int32_t err = insert_layer(c, e, OBJ_ANIM, 0)) return err;
      qmLayer* layer = layers_top(c.pic);
      if (!layer || layer->type != OBJ_ANIM) return 0;
      // Frame 0: the second frame when there are more than one; -1 the last.
      const int32_t count = layer->content->kind[1];
      int32_t frame = e.extra;
      // The script frame is 1-based and becomes a 0-based index. With 4 frames, 3 becomes 2, 0
      // becomes 1, -1 becomes 3, and 5 removes the new layer and returns ERR_ANIMFRAME.
      if (frame == 0)
        frame = count > 1 ? 1 : 0;
      else if (frame == -1)
        frame = count - 1;
      else if (frame > count) {
        // A frame the anim does not have leaves no layer behind.
        layer_remove(c.L, c.pic, layer);
        return ERR_ANIMFRAME;
      } else {
        frame -= 1;
      }
      // The index goes into each of the three states the layer has, skipping any that are null.
      for (qmLayerState* t : {layer->content, layer->unscaled, layer->display})
        if (t) t->kind[0] = frame;
      return 0;
    }
    default:
      // A kind still pending here fails. For example, #HIDEBRUSH fails when no layer shows that
      // brush.
      return ERR_WRONGUSAGE;
  }
}

}  // namespace

int32_t movelist_find(const ObjectId& id, qmMoveList** out) {
  *out = list_of(id);
  if (*out) return 0;
  // An id with a handle reports a missing array. A numeric id is stored for the message and
  // reports a missing move list.
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDMOVE;
}

int32_t movelist_get(const ObjectId& id, qmMoveList** out, bool* made) {
  *made = false;
  // An empty id always makes a new list, so every AddMove with Nil gets a list of its own.
  if (id.number || id.handle) {
    if ((*out = list_of(id))) return 0;
  }
  auto* list = new (std::nothrow) qmMoveList();
  if (!list) return ERR_MEM;
  list->header.type = OBJ_MOVELIST;
  // An anonymous list takes its own address as its handle, so it can be found by the handle that
  // AddMove returns.
  list->header.id = id.number || id.handle ? id : ObjectId{0, list};
  ObjectHeader** tail = &g_lists;
  while (*tail) tail = &(*tail)->next;
  *tail = &list->header;
  *out = list;
  *made = true;
  return 0;
}

int32_t movelist_add(qmMoveList* list, const MoveEntry& entry) {
  // A full list refuses the entry with ERR_INTERNAL and keeps what it had.
  if (list->entries.size() >= size_t(kMoveListCapacity)) return ERR_INTERNAL;
  list->entries.push_back(entry);
  // The stored copy starts pending and without a box, whatever the caller's entry held.
  list->entries.back().done = 0;
  list->entries.back().has_box = false;
  return 0;
}

void movelist_free(qmState* L, qmMoveList* list) {
  list_unlink(list);
  // A null state, as from movelists_free_all, falls back to picture_state() for freeing the
  // references.
  if (list->header.refs) reflist_free(L ? L : picture_state(), list->header.refs);
  delete list;
}

void movelists_free_all() {
  while (g_lists) movelist_free(nullptr, as_list(g_lists));
}

// Exposes the chain's head for code that walks or edits the lists directly.
ObjectHeader** movelist_list() {
  return &g_lists;
}

void movelist_merge_boxes(std::vector<MoveEntry>& entries) {
  // Each box absorbs every other box it overlaps, and the absorbed box is dropped. For example,
  // (0,0)-(10,10) and (5,5)-(20,20) become (0,0)-(20,20). Boxes that stay apart are refreshed
  // separately.
  for (MoveEntry& a : entries) {
    if (!a.has_box) continue;
    for (MoveEntry& b : entries) {
      if (&a == &b || !b.has_box || !rect_overlaps(a.box, b.box)) continue;
      a.box = {std::min(a.box.x1, b.box.x1), std::min(a.box.y1, b.box.y1),
               std::max(a.box.x2, b.box.x2), std::max(a.box.y2, b.box.y2)};
      b.has_box = false;
    }
  }
}

int32_t movelist_run(qmState* L, qmMoveList* list) {
  qmDisplay* d = display_current();
  qmBGPic* pic = layers_current_picture();
  if (!d || !d->layers || !pic) return ERR_NOLAYERS;
  // A draw-target selection that blocks drawing stops the run before any layer changes.
  if (int32_t err = drawtarget_selection_error(d)) return err;
  const MoveContext c{L, d, pic};
  std::vector<MoveEntry>& entries = list->entries;
  // Pass 1 runs over all entries, and any error returns at once, leaving the entries already
  // carried out as they are.
  for (MoveEntry& e : entries)
    if (int32_t err = by_position(c, e)) return err;
  if (int32_t err = by_object(c, entries)) return err;
  // Pass 3 handles only the entries that neither earlier pass completed.
  for (MoveEntry& e : entries)
    if (!e.done)
      if (int32_t err = new_layer(c, e)) return err;
  movelist_merge_boxes(entries);
  for (const MoveEntry& e : entries)
    if (e.has_box) refresh_dirty_rect(L, to_rect(e.box));
  return 0;
}

namespace {

// A layer argument: a position, or the name of a layer of the current picture.
int32_t layer_position_arg(qmState* L, int32_t n, int32_t* out) {
  // A name is looked up in the current picture, and a number is taken as a position.
  return layer_arg_index(L, layers_current_picture(), n, out);
}

int32_t cmd_addmove(qmState* L) {
  arg_check_count(L, 3, 6);
  // A Nil list makes an anonymous list, whose handle is pushed as the result.
  const bool automatic = vm_type(L, 1) == QM_TNIL;
  const ObjectId id = automatic ? ObjectId{} : arg_get_id(L, 1);
  MoveEntry e;
  e.kind = to_i32(vm_arg_check_number(L, 2));
  switch (e.kind) {
    case OBJ_LAYER:
    case OBJ_HIDELAYER:
    case OBJ_REMOVELAYER:
    case OBJ_NEXTFRAME2:
      if (int32_t err = layer_position_arg(L, 3, &e.id.number)) return err;
      break;
    // For #UNDO the arguments shift: argument 3 is the type, stored in x, argument 4 the id, and
    // argument 5 the level, stored in y.
    case OBJ_UNDO:
      e.x = to_i32(vm_arg_check_number(L, 3));
      e.id = arg_get_id(L, 4);
      break;
    default:
      e.id = arg_get_id(L, 3);
      break;
  }
  // For every kind except #UNDO, argument 4 is x.
  if (e.kind != OBJ_UNDO) e.x = to_i32(vm_arg_opt_number(L, 4, 0));
  e.y = to_i32(vm_arg_opt_number(L, 5, 0));
  if (vm_get_top(L) >= 6 && vm_type(L, 6) != QM_TNIL) {
    // For #INSERTBRUSH, argument 6 is a layer position or name. For the other kinds it is a plain
    // number, such as the visibility or frame. When it is missing or Nil, extra keeps its default.
    if (e.kind == OBJ_INSERTBRUSH) {
      if (int32_t err = layer_position_arg(L, 6, &e.extra)) return err;
    } else {
      e.extra = to_i32(vm_arg_check_number(L, 6));
    }
  }
  qmMoveList* list = nullptr;
  bool made = false;
  if (int32_t err = movelist_get(id, &list, &made)) return err;
  if (int32_t err = movelist_add(list, e)) return err;
  // A named list returns no result.
  if (!automatic) return 0;
  vm_push_lightuserdata(L, list);
  return 1;
}

int32_t cmd_clearmove(qmState* L) {
  arg_check_count(L, 1, 1);
  qmMoveList* list = nullptr;
  if (int32_t err = movelist_find(arg_get_id(L, 1), &list)) return err;
  // Frees the list's references along with the list, so the id no longer finds it.
  movelist_free(L, list);
  return 0;
}

int32_t cmd_domove(qmState* L) {
  arg_check_count(L, 1, 1);
  const ObjectId id = arg_get_id(L, 1);
  qmDisplay* d = display_current();
  // Checked here before the lookup, and movelist_run checks again together with the picture.
  if (!d || !d->layers) return ERR_NOLAYERS;
  qmMoveList* list = nullptr;
  if (int32_t err = movelist_find(id, &list)) return err;
  return movelist_run(L, list);
}

// Maps script names to handlers, ending in a null row.
const qmCommand kMoveListCommands[] = {
    {"AddMove", cmd_addmove},
    {"ClearMove", cmd_clearmove},
    {"DoMove", cmd_domove},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kMoveListDocs[] = {
    {"AddMove", "list, #LAYER, layer, x = 0, y = 0, visibility = 0 (1 hides) / list, #HIDELAYER or #REMOVELAYER, layer / list, #NEXTFRAME2, layer, x = 0, y = 0, frame = 0 (the next) / list, #BRUSH or #TEXTOBJECT, id, x = 0, y = 0 / list, #HIDEBRUSH, brush / list, #INSERTBRUSH, brush, x = 0, y = 0, position = 0 (the top) / list, #NEXTFRAME, anim, x = 0, y = 0, frame = 0 (the next) / list, #UNDO, type, id, level = 1 (the latest)", "the list's handle when list is Nil", "ERR_FINDLAYER, ERR_INTERNAL"},
    {"ClearMove", "list", "", "ERR_FINDARRAY, ERR_FINDMOVE"},
    {"DoMove", "list", "", "ERR_NOLAYERS, ERR_FINDARRAY, ERR_FINDMOVE, ERR_LAYERRANGE, ERR_WRONGUSAGE, ERR_REMADLAYER, ERR_ANIMFRAME, ERR_FINDBRUSH, ERR_FINDANIM, ERR_FINDTEXTOBJECT"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// Returns the static table, which lives for the whole program.
const qmCommand* movelist_commands() {
  return kMoveListCommands;
}

const CommandDoc* movelist_docs() {
  return kMoveListDocs;
}

}  // namespace qm

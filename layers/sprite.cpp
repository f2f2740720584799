// The sprite records and their lists: find, frames, creation, copies and freeing, and the commands
// that show, move and remove sprites on background pictures (the index of the shown sprites is
// sprite_index.cpp's, their recomposition sprite_compose.cpp's, deferred moves sprite_moves.cpp's).
#include "layers/sprite.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "display/display.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "gfx/blit.h"
#include "gfx/blitpixels.h"
#include "layers/layer.h"
#include "layers/redraw.h"
#include "layers/sprite_internal.h"
#include "runtime/errors.h"

namespace qm {

namespace sprite_parts {

// Every display's blit view of the picture follows its list head.
void sync_blit_views(const qmBGPic* pic) {
  // Reads pic->sprites at the moment of the call, so it has to run after the list head changes (as
  // at the end of sprites_clear); a display that shows another picture keeps its view.
  for (ObjectHeader* h = display_system().list; h; h = h->next) {
    qmDisplay* d = display_of(h);
    if (d->bgpic == pic) d->picture.sprites = static_cast<const qmSpriteRect*>(pic->sprites);
  }
}

// Drops the sprite's cached lookup when it names this entry, so that sprite_entry_of cannot hand
// back the entry after it is deleted; sprites_clear calls it on each entry before deleting it.
void forget(SpriteEntry* e) {
  if (e->sprite && e->sprite->last_entry == e) {
    e->sprite->last_entry = nullptr;
    e->sprite->last_picture = nullptr;
  }
}

}  // namespace sprite_parts

using namespace sprite_parts;

namespace {

// Head of the singly linked list of every sprite record, linked through their headers, in creation
// order because list_append adds at the tail.
ObjectHeader* g_sprites = nullptr;

// The list holds &s->header, so the cast back to the record relies on the header being the first
// member of qmSprite.
qmSprite* as_sprite(ObjectHeader* h) {
  return reinterpret_cast<qmSprite*>(h);
}

// Walks to the tail each time, so appending costs one step per record; keeping creation order
// means sprite_find returns the earliest record carrying an id.
void list_append(qmSprite* s) {
  ObjectHeader** tail = &g_sprites;
  while (*tail) tail = &(*tail)->next;
  s->header.next = nullptr;
  *tail = &s->header;
}

// Pointer-to-pointer walk, so unlinking the head needs no special case; a record that is not in
// the list leaves it unchanged.
void list_unlink(qmSprite* s) {
  for (ObjectHeader** p = &g_sprites; *p; p = &(*p)->next) {
    if (*p == &s->header) {
      *p = s->header.next;
      return;
    }
  }
}

// An id with a handle is replaced by one whose handle is the new record itself; a numbered id is
// kept as given. The record is not linked here; nullptr without memory.
qmSprite* record_new(const ObjectId& id) {
  auto* s = new (std::nothrow) qmSprite();
  if (!s) return nullptr;
  s->header.type = OBJ_SPRITE;
  s->header.id = id.handle ? ObjectId{0, s} : id;
  return s;
}

// Recomposes r on every display that shows the picture.
void refresh_where_shown(const qmBGPic* pic, const Rect& r) {
  for (ObjectHeader* h = display_system().list; h; h = h->next) {
    qmDisplay* d = display_of(h);
    if (d->bgpic == pic) sprites_refresh_rect(d, r);
  }
}

// nullptr both without a current display and when it shows no picture; the commands turn this into
// ERR_CLOSEDDISPDRAW or a not-shown error.
qmDisplay* current_display_with_picture() {
  qmDisplay* d = display_current();
  return d && d->bgpic ? d : nullptr;
}

}  // namespace

ObjectHeader** sprite_list() {
  return &g_sprites;
}

// Frees all three planes of each frame and leaves the vector empty; linked records own no frames,
// so their callers skip this.
void sprite_frames_free(std::vector<SpriteFrame>& frames) {
  for (SpriteFrame& f : frames) {
    qmos_free_bitmap(f.bitmap);
    qmos_free_mask(f.mask);
    qmos_free_alpha(f.alpha);
  }
  frames.clear();
}

// The first record with the id wins. Temporary records match only with SPRITEFIND_TEMPORARY, and
// SPRITEFIND_UNLOCKED turns a locked match into ERR_LOCKEDOBJ rather than skipping it. When
// nothing matches, *out stays nullptr and a handle id gives ERR_FINDARRAY, a numbered one
// ERR_FINDSPRITE with its number.
int32_t sprite_find(const ObjectId& id, int32_t flags, qmSprite** out) {
  *out = nullptr;
  for (ObjectHeader* h = g_sprites; h; h = h->next) {
    qmSprite* s = as_sprite(h);
    if (h->id == id && (!s->temporary || (flags & SPRITEFIND_TEMPORARY))) {
      if ((flags & SPRITEFIND_UNLOCKED) && s->lock) return ERR_LOCKEDOBJ;
      *out = s;
      return 0;
    }
  }
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDSPRITE;
}

// index counts from 0 here. A linked record subtracts each segment's count until the index falls
// inside one: with segments of 3 and 4 frames, index 5 becomes frame 2 of the second. Null
// out-pointers are skipped.
bool sprite_get_frame(const qmSprite* s, int32_t index, const qmBitmap** bitmap,
                      const qmMask** mask, const qmAlphaChannel** alpha) {
  if (index < 0) return false;
  if (s->linked) {
    for (const qmSprite* seg : s->segments) {
      if (index < seg->frame_count) return sprite_get_frame(seg, index, bitmap, mask, alpha);
      index -= seg->frame_count;
    }
    return false;
  }
  if (index >= int32_t(s->frames.size())) return false;
  const SpriteFrame& f = s->frames[size_t(index)];
  if (bitmap) *bitmap = f.bitmap;
  if (mask) *mask = f.mask;
  if (alpha) *alpha = f.alpha;
  return true;
}

// Takes the frames over whether it succeeds or not: moved into the record, or freed when the
// record cannot be allocated, so the caller's vector is empty afterwards.
int32_t sprite_new(const ObjectId& id, int32_t width, int32_t height,
                   std::vector<SpriteFrame>& frames, qmSprite** out) {
  qmSprite* s = record_new(id);
  if (!s) {
    sprite_frames_free(frames);
    return ERR_MEM;
  }
  s->width = width;
  s->height = height;
  s->frames = std::move(frames);
  frames.clear();
  s->frame_count = int32_t(s->frames.size());
  list_append(s);
  *out = s;
  return 0;
}

// A linked record keeps pointers to its segments and no frames; segments must be unlinked records
// of the first one's size, and the frame count is their sum.
int32_t sprite_new_linked(const ObjectId& id, const std::vector<qmSprite*>& segments,
                          qmSprite** out) {
  if (segments.empty()) return ERR_WRONGUSAGE;
  for (const qmSprite* seg : segments) {
    if (seg->linked) return ERR_SPRITELINK;
    if (seg->width != segments[0]->width || seg->height != segments[0]->height)
      return ERR_WRONGSPRITESIZE;
  }
  qmSprite* s = record_new(id);
  if (!s) return ERR_MEM;
  s->linked = true;
  s->segments = segments;
  s->width = segments[0]->width;
  s->height = segments[0]->height;
  for (const qmSprite* seg : segments) s->frame_count += seg->frame_count;
  list_append(s);
  *out = s;
  return 0;
}

namespace {

// A linked source yields a new linked record over the same segments; otherwise every frame's
// planes are copied, and release() hands them to the vector, which is freed whole when a later
// copy fails.
int32_t copy_frames(const qmSprite* source, const ObjectId& id, qmSprite** out) {
  if (source->linked) return sprite_new_linked(id, source->segments, out);
  std::vector<SpriteFrame> frames;
  for (const SpriteFrame& f : source->frames) {
    Planes p;
    if (int32_t err = planes_copy(f.bitmap, f.mask, f.alpha, source->width, source->height, &p)) {
      sprite_frames_free(frames);
      return err;
    }
    frames.push_back({p.bitmap, p.mask, p.alpha});
    p.release();
  }
  if (int32_t err = sprite_new(id, source->width, source->height, frames, out)) return err;
  (*out)->transparent = source->transparent;
  return 0;
}

}  // namespace

// The reference list is copied before the frames, so a failure in either frees what was made and
// leaves no new record behind.
int32_t sprite_copy(qmState* L, const qmSprite* source, const ObjectId& id, qmSprite** out) {
  RefNode* refs = nullptr;
  if (source->header.refs && !(refs = reflist_copy(L, source->header.refs))) return ERR_MEM;
  if (int32_t err = copy_frames(source, id, out)) {
    reflist_free(L, refs);
    return err;
  }
  (*out)->header.refs = refs;
  return 0;
}

// Freeing order: unlink the record, delete its entries on every picture (refreshing each area),
// then free any linked record built on it before its own frames go.
void sprite_free(qmState* L, qmSprite* s) {
  list_unlink(s);
  // Its entries on every picture, so none outlives the frames; redrawn where a display shows it.
  for (ObjectHeader* h = bgpic_list(); h; h = h->next) {
    auto* pic = reinterpret_cast<qmBGPic*>(h);
    for (SpriteEntry* e = sprite_entries(pic); e;) {
      SpriteEntry* next = sprite_entry_next(e);
      if (e->sprite == s) {
        const Rect r = entry_rect(e);
        entry_unlink(pic, e);
        delete e;
        refresh_where_shown(pic, r);
      }
      e = next;
    }
  }
  if (!s->linked) {
    for (ObjectHeader* h = g_sprites; h;) {
      qmSprite* other = as_sprite(h);
      h = h->next;
      // The recursive free unlinks other, so the walk cannot go on from h and starts over from the
      // head.
      if (other->linked &&
          std::find(other->segments.begin(), other->segments.end(), s) != other->segments.end()) {
        sprite_free(L, other);
        h = g_sprites;  // the walk starts again: freeing may have unlinked the next record
      }
    }
    sprite_frames_free(s->frames);
  }
  // With no state given the picture state is used to free the references.
  if (s->header.refs) reflist_free(L ? L : picture_state(), s->header.refs);
  delete s;
}

// With report false a missing sprite counts as done; a locked one is refused either way.
int32_t sprite_free_by_id(qmState* L, const ObjectId& id, bool report) {
  qmSprite* s = nullptr;
  const int32_t err = sprite_find(id, 0, &s);
  if (err) return report ? err : 0;
  if (s->lock) return ERR_LOCKEDOBJ;
  sprite_free(L, s);
  return 0;
}

// Deferred moves are dropped first, each marked -1, then every picture's entries are cleared, so
// the records can be freed without the per-picture walk of sprite_free.
void sprites_free_all(qmState* L) {
  for (const MovedEntry& m : g_moved) m.entry->moved = -1;
  g_moved.clear();
  g_pending.clear();
  for (ObjectHeader* h = bgpic_list(); h; h = h->next) sprites_clear(reinterpret_cast<qmBGPic*>(h));
  while (g_sprites) {
    qmSprite* s = as_sprite(g_sprites);
    list_unlink(s);
    if (!s->linked) sprite_frames_free(s->frames);
    if (s->header.refs) reflist_free(L ? L : picture_state(), s->header.refs);
    delete s;
  }
}

// Sprites need a display showing a picture, and are refused with ERR_LAYERSOFF while the display
// has layers on or the picture holds any layer.
int32_t sprite_output_check(const qmDisplay* d) {
  if (int32_t err = drawtarget_require_display(d, BGPicOutput::AsSelectBGPic)) return err;
  if (d->layers || layer_hooks().layer_count(d->bgpic) > 0) return ERR_LAYERSOFF;
  return 0;
}

// One cached entry per sprite, valid only for the picture it was found on; a miss scans the
// picture's entries and caches the hit through a const_cast.
SpriteEntry* sprite_entry_of(const qmBGPic* pic, const qmSprite* s) {
  if (s->last_entry && s->last_picture == pic) return s->last_entry;
  for (SpriteEntry* e = sprite_entries(pic); e; e = sprite_entry_next(e)) {
    if (e->sprite == s) {
      auto* found = const_cast<qmSprite*>(s);
      found->last_entry = e;
      found->last_picture = pic;
      return e;
    }
  }
  return nullptr;
}

// Checked in order: shown on the current display, locked, itself linked, then used as a segment by
// any linked record.
int32_t sprite_modify_check(const qmSprite* s) {
  qmDisplay* d = current_display_with_picture();
  if (d && sprite_entry_of(d->bgpic, s)) return ERR_MODIFYSPRITE;
  if (s->lock) return ERR_LOCKEDOBJ;
  if (s->linked) return ERR_MODIFYSPRITE2;
  for (ObjectHeader* h = g_sprites; h; h = h->next) {
    const qmSprite* other = as_sprite(h);
    if (other->linked &&
        std::find(other->segments.begin(), other->segments.end(), s) != other->segments.end())
      return ERR_MODIFYSPRITE2;
  }
  return 0;
}

// Frames count from 1; frame 0 steps to the next frame, wrapping after the last.
int32_t sprite_show(qmState*, qmSprite* s, int32_t x, int32_t y, int32_t frame, bool defer) {
  // A deferred show queues its redraw; otherwise areas are recomposed at once.
  auto refresh = defer ? defer_refresh : sprites_refresh_rect;
  if (frame < 0 || frame > s->frame_count) return ERR_ANIMFRAME;
  qmDisplay* d = current_display_with_picture();
  if (!d) return ERR_CLOSEDDISPDRAW;
  qmBGPic* pic = d->bgpic;
  if (!position_in_range(x) || !position_in_range(y)) return ERR_WRONGUSAGE;
  x = coord_resolve_special_x(x, s->width, 0, 0.0);
  y = coord_resolve_special_y(y, s->height, 0, 0.0);
  if (SpriteEntry* e = sprite_entry_of(pic, s)) {
    // Scripts mostly move their sprites in the order they were shown, one after the other: the
    // entry after this one was asked for on the last move, so its sprite's record and the entry
    // after it are asked for now, and the next moves find them at hand.
    if (const SpriteEntry* after = sprite_entry_next(e)) {
      __builtin_prefetch(after->sprite);
      __builtin_prefetch(after->rect.next);
    }
    int32_t next = frame;
    // With 3 frames and the entry on frame 3, frame 0 gives 1; on frame 2 it gives 3.
    if (frame == 0) next = e->frame >= s->frame_count ? 1 : e->frame + 1;
    // Same frame at the same place: nothing is redrawn.
    if (next == e->frame && x == e->rect.x && y == e->rect.y) return 0;
    if (defer && defer_move(d, pic, e)) {
      e->rect.x = x;
      e->rect.y = y;
      e->frame = next;
      // Its frame's record is read when it is next composed: asked for now, while the sprite's
      // own record is at hand.
      if (!s->linked) __builtin_prefetch(s->frames.data() + (next - 1));
      return 0;
    }
    // Deferred moves are taken up first, since the index and the display are about to change under
    // them.
    take_up_moves();
    const Rect old = entry_rect(e);
    e->rect.x = x;
    e->rect.y = y;
    // Refiling can fail for memory: the old position is restored and the frame left as it was, so
    // the entry still matches the index.
    if (!index_refile(*index_of(pic), e)) {
      e->rect.x = old.x;
      e->rect.y = old.y;
      return ERR_MEM;
    }
    e->frame = next;
    // Its frame's record is read when it is next composed: asked for now, while the sprite's own
    // record is at hand.
    if (!s->linked) __builtin_prefetch(s->frames.data() + (next - 1));
    // Both the vacated and the newly covered areas are recomposed.
    move_areas(old, entry_rect(e), [d, refresh](const Rect& r) { refresh(d, r); });
    return 0;
  }
  // A sprite not yet on the picture gets a new entry, stamped with the picture's counter.
  auto* e = new (std::nothrow) SpriteEntry();
  if (!e) return ERR_MEM;
  e->rect = {nullptr, x, y, s->width, s->height};
  e->id = s->header.id;
  e->frame = frame == 0 ? 1 : frame;
  e->sprite = s;
  e->counter = pic->counter;
  if (entry_append(pic, e) != 0) {
    delete e;
    return ERR_MEM;
  }
  refresh(d, entry_rect(e));
  return 0;
}

// Only the current display's picture is looked at; a sprite not shown there reports
// ERR_SPRITEONSCREEN2 for a handle id, or ERR_SPRITEONSCREEN with its number.
int32_t sprite_remove(qmState*, qmSprite* s) {
  qmDisplay* d = current_display_with_picture();
  SpriteEntry* e = d ? sprite_entry_of(d->bgpic, s) : nullptr;
  if (!e) {
    if (s->header.id.handle) return ERR_SPRITEONSCREEN2;
    err_set_number_arg(s->header.id.number);
    return ERR_SPRITEONSCREEN;
  }
  const Rect r = entry_rect(e);
  entry_unlink(d->bgpic, e);
  delete e;
  sprites_refresh_rect(d, r);
  return 0;
}

// All entries are checked for locks before any is removed, so a locked sprite leaves the picture
// untouched.
int32_t sprites_remove_all(qmState*, bool keep) {
  qmDisplay* d = current_display_with_picture();
  if (!d) return ERR_CLOSEDDISPDRAW;
  qmBGPic* pic = d->bgpic;
  for (SpriteEntry* e = sprite_entries(pic); e; e = sprite_entry_next(e))
    if (e->sprite->lock) return ERR_LOCKEDOBJ;
  if (keep) {
    // The last images become part of the display's clean background; the picture keeps its own.
    qmBitmap* clean = display_front(d);
    if (clean) sprites_draw(pic, clean, Rect{0, 0, clean->width, clean->height});
    sprites_clear(pic);
    return 0;
  }
  // Each removal recomposes its own area before the next.
  while (SpriteEntry* e = sprite_entries(pic)) {
    const Rect r = entry_rect(e);
    entry_unlink(pic, e);
    delete e;
    sprites_refresh_rect(d, r);
  }
  return 0;
}

// Deletes every entry without recomposing the display; the index and the blit views are reset to
// an empty list.
void sprites_clear(qmBGPic* pic) {
  if (!pic) return;
  take_up_moves();  // the areas that moved entries were drawn in stay pending
  for (SpriteEntry* e = sprite_entries(pic); e;) {
    SpriteEntry* next = sprite_entry_next(e);
    forget(e);
    delete e;
    e = next;
  }
  pic->sprites = nullptr;
  index_free(pic);
  sync_blit_views(pic);
}

}  // namespace qm

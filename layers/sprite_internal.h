// What the four sprite files share, for them alone: the records and lists with the public
// commands (layers/sprite.cpp), the index of a picture's shown sprites (sprite_index.cpp), deferred
// recomposition (sprite_compose.cpp) and deferred moves (sprite_moves.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layers/geometry.h"
#include "layers/sprite.h"

namespace qm::sprite_parts {

// ---- records and lists (sprite.cpp) ----
inline Rect entry_rect(const SpriteEntry* e) {
  return {e->rect.x, e->rect.y, e->rect.width, e->rect.height};
}
// Every display's blit view of the picture follows its list head.
void sync_blit_views(const qmBGPic* pic);
void forget(SpriteEntry* e);

// ---- the index (sprite_index.cpp) ----
struct CellItem {
  SpriteEntry* entry;
  uint64_t order;
  int64_t x1, y1, x2, y2;  // the filed rectangle, inclusive corners (empty when x2 < x1)
};

struct SpriteIndex {
  int32_t cols = 1, rows = 1;
  std::vector<std::vector<CellItem>> cells;
  SpriteEntry* tail = nullptr;
  uint64_t next_order = 0;
  size_t count = 0;  // entries filed
  // The cells are out of date (most entries moved at once, or refiling ran out of memory): the
  // next lookup that asks them files every entry again first, or reads the list when that runs
  // out of memory. A lookup over most of the grid reads the list anyway.
  bool stale = false;
  std::vector<CellItem> hits;
  std::vector<SpriteEntry*> found;
};

inline SpriteIndex* index_of(const qmBGPic* pic) {
  return pic ? static_cast<SpriteIndex*>(pic->sprite_index) : nullptr;
}
void index_free(qmBGPic* pic);
// Files a moved entry again; false (filed as before) when memory ran out. A rectangle still
// inside the filed one changes nothing; otherwise the cells both before and after keep their item
// (brought up to date), and only the cells it leaves or enters change.
bool index_refile(SpriteIndex& index, SpriteEntry* e);
// The entries whose rectangle overlaps the area, in list order, with perhaps some whose filed
// rectangle only does. An area over most of the grid takes the list itself (then every entry,
// overlapping or not).
const std::vector<SpriteEntry*>& index_lookup(const qmBGPic* pic, SpriteIndex& index,
                                              const Rect& area);
// Draws the part of a shown sprite inside bounds (which lies inside dest).
void draw_entry_part(const SpriteEntry* e, qmBitmap* dest, const Rect& bounds);
void entry_unlink(qmBGPic* pic, SpriteEntry* e);
// Appends the entry to the picture's list; ERR_MEM (nothing linked) when memory runs out.
int32_t entry_append(qmBGPic* pic, SpriteEntry* e);

// ---- deferred recomposition (sprite_compose.cpp) ----
constexpr size_t kPendingLimit = 8192;  // areas kept before a flush is forced

struct PendingArea {
  qmDisplay* display;
  Rect rect;
};

extern std::vector<PendingArea> g_pending;

// The areas a move from old to now leaves to recompose: one box when the two overlap, else both.
template <class Keep>
void move_areas(const Rect& old, const Rect& now, Keep keep) {
  if (rect_overlaps(to_corners(old), to_corners(now))) {
    Rect both = old;
    rect_union(both, now);
    keep(both);
  } else {
    keep(old);
    keep(now);
  }
}

// ---- deferred moves (sprite_moves.cpp) ----
struct MovedEntry {
  qmDisplay* display;
  qmBGPic* pic;
  SpriteEntry* entry;
  int32_t from_x, from_y;  // where it was drawn
};

extern std::vector<MovedEntry> g_moved;

// One moved entry leaves the moved list with its areas kept; its filing is left as it was.
void take_up_move(SpriteEntry* e);
void take_up_moves();
// Keeps an area of the display for the next flush, or recomposes it now when it cannot be kept.
void defer_refresh(qmDisplay* d, const Rect& r);
// Notes a deferred move of the entry on the display before it changes; false when it cannot be
// kept (the move is then made at once).
bool defer_move(qmDisplay* d, qmBGPic* pic, SpriteEntry* e);

}  // namespace qm::sprite_parts

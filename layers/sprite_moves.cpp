// Deferred moves of shown sprites, taken up before anything reads the index and at the flush.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "layers/sprite_internal.h"

namespace qm::sprite_parts {

// A deferred move of a shown sprite changes its rectangle and frame and notes where the entry
// was drawn from, nothing else: a run of moves costs about what changing the entries in place
// does. The moved entries are taken up in one pass before anything reads the index (a lookup, a
// composition, an unlinked entry) and before the flush: each keeps the areas from where it was
// drawn to where it is, and is refiled (unless most entries moved: the index is then filed
// again whole when a lookup next asks its cells). What is drawn between the moves and the flush
// therefore finds every entry where it is, and the areas cover wherever it was drawn. The
// pending list always has room for the areas of every moved entry, so taking them up never
// allocates.
std::vector<MovedEntry> g_moved;

namespace {

// Room in the pending list for `extra` areas besides those of the moved entries.
bool pending_room(size_t extra) {
  const size_t need = g_pending.size() + extra + 2 * g_moved.size();
  if (need <= g_pending.capacity()) return true;
  try {
    g_pending.reserve(std::max(need, g_pending.capacity() * 2));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Keeps the areas from where a moved entry was drawn to where it is now.
void keep_move_areas(const MovedEntry& m) {
  const SpriteEntry* e = m.entry;
  move_areas(Rect{m.from_x, m.from_y, e->rect.width, e->rect.height}, entry_rect(e),
             [&m](const Rect& r) {
               g_pending.push_back({m.display, r});
             });
}

}  // namespace

void take_up_move(SpriteEntry* e) {
  const size_t slot = size_t(e->moved);
  keep_move_areas(g_moved[slot]);
  e->moved = -1;
  g_moved[slot] = g_moved.back();
  g_moved.pop_back();
  if (slot < g_moved.size()) g_moved[slot].entry->moved = int32_t(slot);
}

void take_up_moves() {
  if (g_moved.empty()) return;
  for (size_t i = 0; i < g_moved.size(); ++i) {
    // The entries a few on, their rectangle and where they are filed (the record spans cache
    // lines), so that reading them does not wait: the moves read them long ago.
    if (i + 8 < g_moved.size()) {
      const SpriteEntry* later = g_moved[i + 8].entry;
      __builtin_prefetch(&later->rect);
      __builtin_prefetch(&later->filed[3]);
    }
    const MovedEntry& m = g_moved[i];
    keep_move_areas(m);
    m.entry->moved = -1;
    // Most entries moved: the index is filed again whole if a lookup asks its cells (one over
    // the whole picture, as a crowd's flush makes, does not).
    SpriteIndex* index = index_of(m.pic);
    if (!index || index->stale) continue;
    if (g_moved.size() * 4 >= index->count || !index_refile(*index, m.entry)) index->stale = true;
  }
  g_moved.clear();
}

void defer_refresh(qmDisplay* d, const Rect& r) {
  if (g_pending.size() >= kPendingLimit) sprites_flush_pending();
  if (pending_room(1))
    g_pending.push_back({d, r});
  else
    sprites_refresh_rect(d, r);
}

bool defer_move(qmDisplay* d, qmBGPic* pic, SpriteEntry* e) {
  if (e->moved >= 0) {
    if (g_moved[size_t(e->moved)].display == d) return true;
    take_up_move(e);  // its areas so far belong to the display they were made on
  }
  if (g_pending.size() >= kPendingLimit) sprites_flush_pending();
  if (!pending_room(2)) return false;
  try {
    g_moved.push_back({d, pic, e, e->rect.x, e->rect.y});
  } catch (const std::bad_alloc&) {
    return false;
  }
  e->moved = int32_t(g_moved.size() - 1);
  return true;
}

}  // namespace qm::sprite_parts

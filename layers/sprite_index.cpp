// The index of a picture's shown sprites, the list of its entries that the index files, and the
// lookups through it.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "engine/errcodes.h"
#include "gfx/blit.h"
#include "gfx/blitpixels.h"
#include "layers/sprite_internal.h"

namespace qm {

namespace sprite_parts {

namespace {

// A grid of square cells over the picture, each listing the entries whose rectangle reaches into
// it, so that a recomposed rectangle finds the sprites it touches without walking the whole list.
// An entry is filed with its rectangle grown by a margin: a move that stays inside it changes no
// cell, and a lookup may return an entry whose own rectangle misses the area only by that much
// (every caller checks the entry's own rectangle). A cell keeps each entry's filed rectangle and
// list place beside it, so that a lookup reads only the cells and touches no entry far from the
// area. Entries keep the number of their place in the list (entries are only ever appended, and
// unlinking keeps the order of the rest), which puts what a lookup found back into list order.
// Rectangles reaching outside the grid are filed in its edge cells, so no overlap is missed.
constexpr int32_t kCellShift = 6;  // 64-pixel cells
constexpr int64_t kFileMargin = 8;

// The grid covers the picture's display size (its image's size when that differs).
SpriteIndex* index_make(qmBGPic* pic) {
  if (SpriteIndex* index = index_of(pic)) return index;
  const qmBitmap* bm = pic->current.bitmap;
  const int64_t w = bm ? bm->width : pic->display_width, h = bm ? bm->height : pic->display_height;
  auto index = std::make_unique<SpriteIndex>();
  index->cols = int32_t(std::max<int64_t>(1, (w + (1 << kCellShift) - 1) >> kCellShift));
  index->rows = int32_t(std::max<int64_t>(1, (h + (1 << kCellShift) - 1) >> kCellShift));
  index->cells.resize(size_t(index->cols) * size_t(index->rows));
  pic->sprite_index = index.get();
  return index.release();
}

// The cells that inclusive corners cover: first column, first row, last column, last row.
void cell_range(const SpriteIndex& index, const int64_t c[4], int32_t out[4]) {
  auto cell = [](int64_t v, int32_t count) {
    return int32_t(std::clamp<int64_t>(v >> kCellShift, 0, count - 1));
  };
  out[0] = cell(c[0], index.cols);
  out[1] = cell(c[1], index.rows);
  out[2] = cell(std::max(c[2], c[0]), index.cols);
  out[3] = cell(std::max(c[3], c[1]), index.rows);
}

void cell_range(const SpriteIndex& index, const Rect& r, int32_t out[4]) {
  const int64_t c[4] = {r.x, r.y, int64_t(r.x) + r.width - 1, int64_t(r.y) + r.height - 1};
  cell_range(index, c, out);
}

// The rectangle an entry is filed with: its own grown by the margin (an empty one stays empty).
void filed_rect(const SpriteEntry* e, int64_t out[4]) {
  const qmSpriteRect& r = e->rect;
  const int64_t grow = r.width > 0 && r.height > 0 ? kFileMargin : 0;
  out[0] = int64_t(r.x) - grow;
  out[1] = int64_t(r.y) - grow;
  out[2] = int64_t(r.x) + r.width - 1 + grow;
  out[3] = int64_t(r.y) + r.height - 1 + grow;
}

template <typename F>
void for_cells(SpriteIndex& index, const int32_t range[4], F&& f) {
  for (int32_t row = range[1]; row <= range[3]; ++row)
    for (int32_t col = range[0]; col <= range[2]; ++col)
      f(index.cells[size_t(row) * size_t(index.cols) + size_t(col)]);
}

CellItem cell_item(SpriteEntry* e) {
  return {e, e->order, e->filed[0], e->filed[1], e->filed[2], e->filed[3]};
}

CellItem* find_item(std::vector<CellItem>& cell, const SpriteEntry* e) {
  for (CellItem& item : cell)
    if (item.entry == e) return &item;
  return nullptr;
}

// Files the entry under its rectangle's cells. Room is made in every cell first, so that running
// out of memory (std::bad_alloc) leaves the entry filed nowhere.
void index_file(SpriteIndex& index, SpriteEntry* e) {
  int64_t filed[4];
  filed_rect(e, filed);
  int32_t range[4];
  cell_range(index, filed, range);
  for_cells(index, range, [](std::vector<CellItem>& cell) {
    if (cell.size() == cell.capacity()) cell.reserve(cell.size() * 2 + 4);
  });
  std::copy(filed, filed + 4, e->filed);
  const CellItem item = cell_item(e);
  for_cells(index, range, [&item](std::vector<CellItem>& cell) { cell.push_back(item); });
  std::copy(range, range + 4, e->cells);
}

void index_unfile(SpriteIndex& index, SpriteEntry* e) {
  for_cells(index, e->cells, [e](std::vector<CellItem>& cell) {
    CellItem* item = find_item(cell, e);
    if (!item) return;
    *item = cell.back();
    cell.pop_back();
  });
  e->cells[2] = e->cells[3] = -1;
}

// Files every entry of the picture again in one pass over the list; running out of memory leaves
// the index stale.
void index_rebuild(const qmBGPic* pic, SpriteIndex& index) {
  for (std::vector<CellItem>& cell : index.cells) cell.clear();
  index.stale = true;
  try {
    for (SpriteEntry* e = sprite_entries(pic); e; e = sprite_entry_next(e)) {
      filed_rect(e, e->filed);
      cell_range(index, e->filed, e->cells);
      const CellItem item = cell_item(e);
      for_cells(index, e->cells, [&item](std::vector<CellItem>& cell) { cell.push_back(item); });
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  index.stale = false;
}

}  // namespace

void index_free(qmBGPic* pic) {
  delete index_of(pic);
  pic->sprite_index = nullptr;
}

bool index_refile(SpriteIndex& index, SpriteEntry* e) {
  const qmSpriteRect& r = e->rect;
  if (r.width > 0 && r.height > 0 && r.x >= e->filed[0] && r.y >= e->filed[1] &&
      int64_t(r.x) + r.width - 1 <= e->filed[2] && int64_t(r.y) + r.height - 1 <= e->filed[3])
    return true;
  int64_t filed[4];
  filed_rect(e, filed);
  int32_t range[4];
  cell_range(index, filed, range);
  const int32_t* before = e->cells;
  auto in = [](const int32_t* cells, int32_t col, int32_t row) {
    return col >= cells[0] && col <= cells[2] && row >= cells[1] && row <= cells[3];
  };
  auto cell_at = [&index](int32_t col, int32_t row) -> std::vector<CellItem>& {
    return index.cells[size_t(row) * size_t(index.cols) + size_t(col)];
  };
  // Room in the cells it enters first, so that running out of memory changes nothing.
  try {
    for (int32_t row = range[1]; row <= range[3]; ++row)
      for (int32_t col = range[0]; col <= range[2]; ++col) {
        std::vector<CellItem>& cell = cell_at(col, row);
        if (!in(before, col, row) && cell.size() == cell.capacity())
          cell.reserve(cell.size() * 2 + 4);
      }
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::copy(filed, filed + 4, e->filed);
  const CellItem now = cell_item(e);
  for (int32_t row = before[1]; row <= before[3]; ++row)
    for (int32_t col = before[0]; col <= before[2]; ++col) {
      std::vector<CellItem>& cell = cell_at(col, row);
      CellItem* item = find_item(cell, e);
      if (!item) continue;
      if (in(range, col, row)) {
        *item = now;
      } else {
        *item = cell.back();
        cell.pop_back();
      }
    }
  for (int32_t row = range[1]; row <= range[3]; ++row)
    for (int32_t col = range[0]; col <= range[2]; ++col)
      if (!in(before, col, row)) cell_at(col, row).push_back(now);
  std::copy(range, range + 4, e->cells);
  return true;
}

const std::vector<SpriteEntry*>& index_lookup(const qmBGPic* pic, SpriteIndex& index,
                                              const Rect& area) {
  index.found.clear();
  int32_t range[4];
  cell_range(index, area, range);
  // An area over most of the grid would find most entries several times over: the list is read.
  const int64_t cells = int64_t(range[2] - range[0] + 1) * (range[3] - range[1] + 1);
  const bool most = cells * 4 >= int64_t(index.cols) * index.rows * 3;
  if (index.stale && !most) index_rebuild(pic, index);
  if (most || index.stale) {
    for (SpriteEntry* e = sprite_entries(pic); e; e = sprite_entry_next(e))
      index.found.push_back(e);
    return index.found;
  }
  const int64_t x1 = area.x, y1 = area.y, x2 = x1 + area.width - 1, y2 = y1 + area.height - 1;
  index.hits.clear();
  for_cells(index, range, [&](std::vector<CellItem>& cell) {
    for (const CellItem& item : cell)
      if (item.x1 <= x2 && x1 <= item.x2 && item.y1 <= y2 && y1 <= item.y2)
        index.hits.push_back(item);
  });
  // An entry filed in several cells of the range is found once for each.
  std::sort(index.hits.begin(), index.hits.end(),
            [](const CellItem& a, const CellItem& b) { return a.order < b.order; });
  for (size_t i = 0; i < index.hits.size(); ++i)
    if (i == 0 || index.hits[i].entry != index.hits[i - 1].entry)
      index.found.push_back(index.hits[i].entry);
  return index.found;
}

void draw_entry_part(const SpriteEntry* e, qmBitmap* dest, const Rect& bounds) {
  const qmSpriteRect& s = e->rect;
  if (s.x >= int64_t(bounds.x) + bounds.width || s.y >= int64_t(bounds.y) + bounds.height ||
      int64_t(s.x) + s.width <= bounds.x || int64_t(s.y) + s.height <= bounds.y)
    return;
  const Rect r = rect_intersect(entry_rect(e), bounds);
  if (r.width < 1 || r.height < 1) return;
  const qmBitmap* bm = nullptr;
  const qmMask* mask = nullptr;
  const qmAlphaChannel* alpha = nullptr;
  if (!sprite_get_frame(e->sprite, e->frame - 1, &bm, &mask, &alpha) || !bm) return;
  const int32_t sx = r.x - s.x, sy = r.y - s.y;
  if (mask)
    BLTMASK(bm, sx, sy, dest, r.x, r.y, r.width, r.height, mask);
  else if (alpha)
    BLTALPHABITMAP(bm, sx, sy, dest, r.x, r.y, r.width, r.height, alpha);
  else
    BLTBITMAP(bm, sx, sy, dest, r.x, r.y, r.width, r.height);
}

void entry_unlink(qmBGPic* pic, SpriteEntry* e) {
  forget(e);
  // The areas of its deferred moves are still recomposed at the flush.
  if (e->moved >= 0) take_up_move(e);
  SpriteEntry* before = nullptr;
  if (pic->sprites == e) {
    pic->sprites = sprite_entry_next(e);
  } else {
    for (SpriteEntry* p = sprite_entries(pic); p; p = sprite_entry_next(p)) {
      if (p->rect.next == &e->rect) {
        p->rect.next = e->rect.next;
        before = p;
        break;
      }
    }
  }
  if (SpriteIndex* index = index_of(pic)) {
    index_unfile(*index, e);
    --index->count;
    if (index->tail == e) index->tail = before;
  }
  sync_blit_views(pic);
}

int32_t entry_append(qmBGPic* pic, SpriteEntry* e) {
  try {
    SpriteIndex* index = index_make(pic);
    e->order = index->next_order + 1;
    index_file(*index, e);
    index->next_order = e->order;
    ++index->count;
    if (index->tail)
      index->tail->rect.next = &e->rect;
    else
      pic->sprites = e;
    index->tail = e;
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  sync_blit_views(pic);
  return 0;
}

}  // namespace sprite_parts

using namespace sprite_parts;

void sprites_draw(const qmBGPic* pic, qmBitmap* dest, const Rect& area) {
  if (!dest) return;
  take_up_moves();
  const Rect bounds = rect_intersect(area, Rect{0, 0, dest->width, dest->height});
  SpriteIndex* index = index_of(pic);
  if (!index || bounds.width < 1 || bounds.height < 1) return;
  for (const SpriteEntry* e : index_lookup(pic, *index, bounds)) draw_entry_part(e, dest, bounds);
}

}  // namespace qm

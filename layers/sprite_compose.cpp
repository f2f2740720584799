// Deferred recomposition of what sprites touched: the pending areas and their flush, and the
// recomposition of a rectangle at once.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

#include "display/display.h"
#include "display/graphics.h"
#include "gfx/bitmap.h"
#include "gfx/blit.h"
#include "gfx/blitpixels.h"
#include "layers/redraw.h"
#include "layers/sprite_internal.h"

namespace qm {

namespace sprite_parts {

std::vector<PendingArea> g_pending;

namespace {

// A run of moves may leave its recomposition pending: the areas it touched are kept, and the
// next flush recomposes their union once instead of each area as it came. The composition of
// an area depends only on the shown state, and every change of that state keeps the area it
// touched, so the flush yields exactly the pixels that recomposing each area at once would
// have left; whoever looks at the picture flushes first.
//
// The flush cuts the areas into bands of 64 rows, merges what overlaps within a band, and
// recomposes band by band (the background, then the sprites reaching into the band in list
// order), so that a band's rows are still cached when the sprites are drawn over them. A band
// mostly covered by its pieces is recomposed as one piece spanning them all: one copy of the
// background and one draw per sprite instead of one per piece it crosses. Each sprite's frame is
// looked up once per flush, however many bands it reaches into. Areas that cover the box around
// them (a crowd moving over the whole picture) are recomposed in one pass over the box, as a
// full recomposition is: a sprite crossing a band's edge is then drawn once, not once per band,
// and that saves more than the bands' cache keeps.
constexpr int32_t kBandShift = 6;

struct Piece {
  int32_t band, x1, x2, y1, y2;  // x2 and y2 exclusive
};

// A sprite as the flush draws it: its rectangle (x2, y2 exclusive) and its current frame.
struct Draw {
  int64_t x1, y1, x2, y2;
  const qmBitmap* bitmap;
  const qmMask* mask;
  const qmAlphaChannel* alpha;
};
std::vector<PendingArea> g_flushing;
std::vector<Piece> g_pieces;
std::vector<Draw> g_draws;
std::vector<uint32_t> g_band_first;  // draws of band b: g_band_draws[first[b] .. first[b + 1])
std::vector<uint32_t> g_band_draws;  // indexes into g_draws

void (*g_observer)(const qmDisplay*, const Rect&) = nullptr;

void present_part(qmDisplay* d, qmBitmap* composed, const Rect& r) {
  if (g_observer) g_observer(d, r);
  display_present_rect(composed, r.x, r.y, &d->output, r.x, r.y, r.width, r.height, 1);
}

// The area where the picture can be recomposed into the display's buffer 2 (empty when it
// cannot).
Rect composable_area(const qmDisplay* d) {
  const qmBGPic* pic = d ? d->bgpic : nullptr;
  const qmBitmap* clean = pic ? pic->current.bitmap : nullptr;
  const qmBitmap* composed = d ? d->buffer2 : nullptr;
  if (!clean || !composed) return {};
  return {0, 0, std::min(clean->width, composed->width), std::min(clean->height, composed->height)};
}

// Asks for the rows of a sprite's planes that lie within top..bottom and left..right, to be
// drawn next: frames are spread over memory, and the processor cannot guess where the next one
// lies.
void prefetch_rows(const Draw& s, int32_t top, int32_t bottom, int32_t left, int32_t right) {
  const qmBitmap* bm = s.bitmap;
  const int64_t y1 = std::max<int64_t>(s.y1, top) - s.y1,
                y2 = std::min<int64_t>({s.y2, bottom, s.y1 + bm->height}) - s.y1;
  const int64_t x1 = std::max<int64_t>(s.x1, left) - s.x1,
                x2 = std::min<int64_t>({s.x2, right, s.x1 + bm->width}) - s.x1;
  if (y2 <= y1 || x2 <= x1) return;
  const size_t first = size_t(x1) * 4, last = size_t(x2) * 4 - 1;
  for (int64_t y = y1; y < y2; ++y) {
    const char* row =
        reinterpret_cast<const char*>(bm->pixels) + size_t(y) * size_t(bm->bytes_per_row);
    for (size_t o = first; o < last; o += 64) __builtin_prefetch(row + o);
    __builtin_prefetch(row + last);
    if (s.mask && y < s.mask->height)
      __builtin_prefetch(s.mask->data + size_t(y) * size_t(s.mask->bytes_per_row) + size_t(x1) / 8);
  }
}

// Draws the part of a sprite inside the piece.
void draw_in_piece(const Draw& s, qmBitmap* dest, const Piece& p) {
  const int32_t x1 = int32_t(std::max<int64_t>(s.x1, p.x1)),
                y1 = int32_t(std::max<int64_t>(s.y1, p.y1));
  const int32_t x2 = int32_t(std::min<int64_t>(s.x2, p.x2)),
                y2 = int32_t(std::min<int64_t>(s.y2, p.y2));
  if (x2 <= x1 || y2 <= y1) return;
  const int32_t sx = int32_t(x1 - s.x1), sy = int32_t(y1 - s.y1);
  if (s.mask)
    BLTMASK(s.bitmap, sx, sy, dest, x1, y1, x2 - x1, y2 - y1, s.mask);
  else if (s.alpha)
    BLTALPHABITMAP(s.bitmap, sx, sy, dest, x1, y1, x2 - x1, y2 - y1, s.alpha);
  else
    BLTBITMAP(s.bitmap, sx, sy, dest, x1, y1, x2 - x1, y2 - y1);
}

// Cuts the areas into pieces of bands, merged where they share columns within a band, and a band
// whose pieces cover most of the rows and columns they span into one piece. Fills the box of the
// damage (x2, y2 exclusive). Areas as large together as the box around them are taken as covering
// it: there are no pieces, and true says that the box is recomposed whole.
bool make_pieces(const PendingArea* first, const PendingArea* last, const Rect& area,
                 int64_t box[4]) {
  g_pieces.clear();
  box[0] = box[1] = INT64_MAX;
  box[2] = box[3] = INT64_MIN;
  int64_t total = 0;
  for (const PendingArea* p = first; p != last; ++p) {
    const Rect r = rect_intersect(p->rect, area);
    if (r.width < 1 || r.height < 1) continue;
    total += int64_t(r.width) * r.height;
    box[0] = std::min<int64_t>(box[0], r.x), box[1] = std::min<int64_t>(box[1], r.y);
    box[2] = std::max<int64_t>(box[2], int64_t(r.x) + r.width),
    box[3] = std::max<int64_t>(box[3], int64_t(r.y) + r.height);
  }
  if (total == 0) return false;
  if (total >= (box[2] - box[0]) * (box[3] - box[1])) return true;
  for (const PendingArea* p = first; p != last; ++p) {
    const Rect r = rect_intersect(p->rect, area);
    if (r.width < 1 || r.height < 1) continue;
    const int32_t bottom = r.y + r.height;
    for (int32_t b = r.y >> kBandShift; b <= (bottom - 1) >> kBandShift; ++b)
      g_pieces.push_back({b, r.x, r.x + r.width, std::max(r.y, b << kBandShift),
                          std::min(bottom, (b + 1) << kBandShift)});
  }
  // Within a band, pieces that share columns become one (the rows of both).
  std::sort(g_pieces.begin(), g_pieces.end(), [](const Piece& a, const Piece& b) {
    return a.band != b.band ? a.band < b.band : a.x1 < b.x1;
  });
  size_t kept = 0;
  for (const Piece& p : g_pieces) {
    Piece& q = g_pieces[kept - (kept ? 1 : 0)];
    if (kept && q.band == p.band && p.x1 < q.x2) {
      q.x2 = std::max(q.x2, p.x2);
      q.y1 = std::min(q.y1, p.y1);
      q.y2 = std::max(q.y2, p.y2);
    } else {
      g_pieces[kept++] = p;
    }
  }
  g_pieces.resize(kept);
  size_t out = 0;
  for (size_t i = 0; i < g_pieces.size();) {
    size_t j = i;
    Piece span = g_pieces[i];
    int64_t covered = 0;
    for (; j < g_pieces.size() && g_pieces[j].band == span.band; ++j) {
      const Piece& p = g_pieces[j];
      covered += int64_t(p.x2 - p.x1) * (p.y2 - p.y1);
      span.x2 = std::max(span.x2, p.x2);
      span.y1 = std::min(span.y1, p.y1);
      span.y2 = std::max(span.y2, p.y2);
    }
    if (j - i > 1 && covered * 2 >= int64_t(span.x2 - span.x1) * (span.y2 - span.y1)) {
      g_pieces[out++] = span;
    } else {
      for (size_t k = i; k < j; ++k) g_pieces[out++] = g_pieces[k];
    }
    i = j;
  }
  g_pieces.resize(out);
  return false;
}

// The sprites reaching into the damage's box with their frames, in list order.
void collect_draws(const qmBGPic* pic, const int64_t box[4]) {
  g_draws.clear();
  SpriteIndex* index = index_of(pic);
  if (!index) return;
  const Rect r{int32_t(box[0]), int32_t(box[1]), int32_t(box[2] - box[0]),
               int32_t(box[3] - box[1])};
  const std::vector<SpriteEntry*>& found = index_lookup(pic, *index, r);
  for (size_t i = 0; i < found.size(); ++i) {
    // The sprite records of the entries a few on, so that finding their frames does not wait.
    if (i + 4 < found.size()) __builtin_prefetch(found[i + 4]->sprite);
    const SpriteEntry* e = found[i];
    const qmSpriteRect& s = e->rect;
    const int64_t x2 = int64_t(s.x) + s.width, y2 = int64_t(s.y) + s.height;
    if (s.width < 1 || s.height < 1 || s.x >= box[2] || x2 <= box[0] || s.y >= box[3] ||
        y2 <= box[1])
      continue;
    Draw draw{s.x, s.y, x2, y2, nullptr, nullptr, nullptr};
    if (!sprite_get_frame(e->sprite, e->frame - 1, &draw.bitmap, &draw.mask, &draw.alpha) ||
        !draw.bitmap)
      continue;
    // The planes' records are read when the sprite is drawn: asked for now, they arrive while
    // the next sprites are looked up.
    __builtin_prefetch(draw.bitmap);
    if (draw.mask) __builtin_prefetch(draw.mask);
    if (draw.alpha) __builtin_prefetch(draw.alpha);
    g_draws.push_back(draw);
  }
}

// Files the draws by the bands of the box they reach into, each band's in list order.
void file_draws_by_band(const int64_t box[4], int32_t band0, int32_t bands) {
  g_band_first.assign(size_t(bands) + 1, 0);
  g_band_draws.clear();
  auto band_range = [&](const Draw& s, int64_t& lo, int64_t& hi) {
    lo = (std::max(s.y1, box[1]) >> kBandShift) - band0;
    hi = ((std::min(s.y2, box[3]) - 1) >> kBandShift) - band0;
  };
  int64_t lo = 0, hi = 0;
  for (const Draw& s : g_draws) {
    band_range(s, lo, hi);
    for (int64_t b = lo; b <= hi; ++b) ++g_band_first[size_t(b) + 1];
  }
  for (size_t b = 1; b < g_band_first.size(); ++b) g_band_first[b] += g_band_first[b - 1];
  g_band_draws.resize(g_band_first.back());
  std::vector<uint32_t>& next = g_band_first;  // advanced while filling, then moved back
  for (size_t n = 0; n < g_draws.size(); ++n) {
    band_range(g_draws[n], lo, hi);
    for (int64_t b = lo; b <= hi; ++b) g_band_draws[next[size_t(b)]++] = uint32_t(n);
  }
  for (size_t b = g_band_first.size() - 1; b > 0; --b) g_band_first[b] = g_band_first[b - 1];
  g_band_first[0] = 0;
}

// Draws the sprites g_draws[order[first .. last)] (order null: the draws themselves) into the
// pieces [p, p_end) of one band, or of the box, whose rows lie within top..bottom.
void draw_run(const uint32_t* order, uint32_t first, uint32_t last, qmBitmap* composed,
              const Piece* p, const Piece* p_end, int32_t top, int32_t bottom) {
  auto draw_at = [order](uint32_t n) -> const Draw& { return g_draws[order ? order[n] : n]; };
  const int32_t left = p->x1, right = (p_end - 1)->x2;
  for (uint32_t n = first; n < last; ++n) {
    // The rows two draws on (and at the start the next one's too), so that they have arrived
    // when their draw begins.
    if (n == first && n + 1 < last) prefetch_rows(draw_at(n + 1), top, bottom, left, right);
    if (n + 2 < last) prefetch_rows(draw_at(n + 2), top, bottom, left, right);
    // The records of the planes a few draws on, so that asking for the next one's rows finds
    // them at hand.
    if (n + 4 < last) {
      const Draw& later = draw_at(n + 4);
      __builtin_prefetch(later.bitmap);
      if (later.mask) __builtin_prefetch(later.mask);
    }
    const Draw& s = draw_at(n);
    for (const Piece* k = p; k != p_end; ++k) {
      if (k->x1 >= s.x2) break;
      if (k->x2 > s.x1) draw_in_piece(s, composed, *k);
    }
  }
}

void compose_pending(qmDisplay* d, const PendingArea* first, const PendingArea* last) {
  const Rect area = composable_area(d);
  qmBGPic* pic = d->bgpic;
  // A display whose picture shows no sprites any more presents another buffer.
  if (area.width < 1 || area.height < 1 || !pic->sprites) return;
  qmBitmap* composed = d->buffer2;
  int64_t box[4];
  const bool whole_box = make_pieces(first, last, area, box);
  if (!whole_box && g_pieces.empty()) return;
  collect_draws(pic, box);
  const qmBitmap* clean = bgpic_shown_image(pic);
  const Rect boxed{int32_t(box[0]), int32_t(box[1]), int32_t(box[2] - box[0]),
                   int32_t(box[3] - box[1])};
  if (whole_box) {
    // The damage covers its box: recomposed in one pass, as a full recomposition is, so that a
    // sprite reaching over several bands is drawn once instead of once in each.
    const Piece whole{0, boxed.x, boxed.x + boxed.width, boxed.y, boxed.y + boxed.height};
    BLTBITMAP(clean, boxed.x, boxed.y, composed, boxed.x, boxed.y, boxed.width, boxed.height);
    draw_run(nullptr, 0, uint32_t(g_draws.size()), composed, &whole, &whole + 1, whole.y1,
             whole.y2);
    present_part(d, composed, boxed);
    return;
  }
  const int32_t band0 = int32_t(box[1] >> kBandShift),
                bands = int32_t(((box[3] - 1) >> kBandShift) - band0 + 1);
  file_draws_by_band(box, band0, bands);
  const bool whole_presented = d->output.scaled && (d->output.scaled_width != composed->width ||
                                                    d->output.scaled_height != composed->height);
  for (size_t i = 0; i < g_pieces.size();) {
    size_t j = i;
    while (j < g_pieces.size() && g_pieces[j].band == g_pieces[i].band) ++j;
    for (size_t k = i; k < j; ++k) {
      const Piece& p = g_pieces[k];
      BLTBITMAP(clean, p.x1, p.y1, composed, p.x1, p.y1, p.x2 - p.x1, p.y2 - p.y1);
    }
    const size_t b = size_t(g_pieces[i].band - band0);
    const int32_t top = g_pieces[i].band << kBandShift;
    draw_run(g_band_draws.data(), g_band_first[b], g_band_first[b + 1], composed, &g_pieces[i],
             g_pieces.data() + j, top, top + (1 << kBandShift));
    if (!whole_presented)
      for (size_t k = i; k < j; ++k) {
        const Piece& p = g_pieces[k];
        present_part(d, composed, Rect{p.x1, p.y1, p.x2 - p.x1, p.y2 - p.y1});
      }
    i = j;
  }
  // A window showing the picture scaled takes it whole each time: once is enough.
  if (whole_presented) present_part(d, composed, boxed);
}

bool display_alive(const qmDisplay* d) {
  for (ObjectHeader* h = display_system().list; h; h = h->next)
    if (display_of(h) == d) return true;
  return false;
}

}  // namespace

}  // namespace sprite_parts

using namespace sprite_parts;

void sprites_set_refresh_observer(void (*observer)(const qmDisplay*, const Rect&)) {
  g_observer = observer;
}

void sprites_compose(const qmBGPic* pic, qmBitmap* dest, const Rect& area, int32_t flags) {
  const qmBitmap* clean = bgpic_shown_image(pic);
  if (!clean || !dest || dest == clean) return;
  const Rect r = rect_intersect(
      area, Rect{0, 0, std::min(clean->width, dest->width), std::min(clean->height, dest->height)});
  if (r.width < 1 || r.height < 1) return;
  if (!(flags & REDRAW_SPRITESONLY)) BLTBITMAP(clean, r.x, r.y, dest, r.x, r.y, r.width, r.height);
  if (!(flags & REDRAW_NOSPRITES)) sprites_draw(pic, dest, r);
}

bool sprites_pending() {
  return !g_pending.empty() || !g_moved.empty();
}

void sprites_flush_pending() {
  take_up_moves();
  if (g_pending.empty()) return;
  g_flushing.swap(g_pending);
  // Grouped by display, each display's areas recomposed at once.
  const qmDisplay* first = g_flushing.front().display;
  if (std::any_of(g_flushing.begin(), g_flushing.end(),
                  [first](const PendingArea& a) { return a.display != first; }))
    std::stable_sort(g_flushing.begin(), g_flushing.end(),
                     [](const PendingArea& a, const PendingArea& b) {
                       return std::less<>()(a.display, b.display);
                     });
  for (size_t i = 0; i < g_flushing.size();) {
    size_t j = i;
    while (j < g_flushing.size() && g_flushing[j].display == g_flushing[i].display) ++j;
    qmDisplay* d = g_flushing[i].display;
    if (display_alive(d)) {
      try {
        compose_pending(d, g_flushing.data() + i, g_flushing.data() + j);
      } catch (const std::bad_alloc&) {
        for (size_t k = i; k < j; ++k) sprites_refresh_rect(d, g_flushing[k].rect);
      }
    }
    i = j;
  }
  g_flushing.clear();
}

void sprites_refresh_rect(qmDisplay* d, const Rect& area) {
  const Rect r = rect_intersect(area, composable_area(d));
  if (r.width < 1 || r.height < 1) return;
  sprites_compose(d->bgpic, d->buffer2, r, 0);
  present_part(d, d->buffer2, r);
}

}  // namespace qm

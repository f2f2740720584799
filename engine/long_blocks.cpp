#include "engine/long_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/host_pages.h"

namespace qm {
namespace {

// The bitmaps count units of kLongBlockUnit; the host gives pages back whole, so a free run that
// shares its first or last page with a live block keeps that page.
constexpr size_t kRegionBytes = size_t(64) << 20;
constexpr uint32_t kRegionUnits = uint32_t(kRegionBytes / kLongBlockUnit);
constexpr uint32_t kWords = kRegionUnits / 64;
constexpr uint32_t kUnitsPerHostPage = uint32_t(kHostPage / kLongBlockUnit);
static_assert(kHostPage % kLongBlockUnit == 0, "a host page holds whole units");

constexpr uint32_t kLargeUnits = uint32_t(kHostLargePage / kLongBlockUnit);
static_assert(kRegionBytes / kHostLargePage == 32, "a region's large pages fit one word");

struct Region {
  char* base;  // kRegionBytes long, on a multiple of kRegionBytes
  uint32_t free_units;
  uint32_t lowest_free;   // no unit below it is free
  uint32_t present;       // a bit per large page that may hold present pages
  uint32_t taken_in[32];  // the taken units of each large page
  uint64_t used[kWords];  // a bit per unit
};

uint32_t units_of(size_t n) {
  return uint32_t((n + kLongBlockUnit - 1) / kLongBlockUnit);
}

// The first unit at or after p whose bit is clear (want_set false) or set (true), or `limit`
// when there is none before it.
uint32_t next_unit(const uint64_t* bits, uint32_t p, uint32_t limit, bool want_set) {
  while (p < limit) {
    const uint64_t word = want_set ? bits[p >> 6] : ~bits[p >> 6];
    const uint64_t from_p = word & (~uint64_t(0) << (p & 63));
    if (from_p) {
      const uint32_t at = (p & ~63u) + uint32_t(std::countr_zero(from_p));
      return at < limit ? at : limit;
    }
    p = (p & ~63u) + 64;
  }
  return limit;
}

void mark_units(uint64_t* bits, uint32_t p, uint32_t k, bool used) {
  for (uint32_t end = p + k; p < end;) {
    const uint32_t in_word = std::min<uint32_t>(64 - (p & 63), end - p);
    const uint64_t mask = (in_word == 64 ? ~uint64_t(0) : ((uint64_t(1) << in_word) - 1))
                          << (p & 63);
    bits[p >> 6] = used ? bits[p >> 6] | mask : bits[p >> 6] & ~mask;
    p += in_word;
  }
}

// The first run of k free units, or kRegionUnits when there is none.
uint32_t find_run(const Region* r, uint32_t k) {
  uint32_t p = r->lowest_free;
  while (p + k <= kRegionUnits) {
    p = next_unit(r->used, p, kRegionUnits, false);
    if (p + k > kRegionUnits) break;
    const uint32_t taken = next_unit(r->used, p, p + k, true);
    if (taken == p + k) return p;
    p = taken;
  }
  return kRegionUnits;
}

// Counts the units of [p, p + k) as taken or free in the large pages they lie in.
void count_taken(Region* r, uint32_t p, uint32_t k, bool taken) {
  for (uint32_t end = p + k; p < end;) {
    const uint32_t lp = p / kLargeUnits;
    const uint32_t in_lp = std::min(end, (lp + 1) * kLargeUnits) - p;
    r->taken_in[lp] = taken ? r->taken_in[lp] + in_lp : r->taken_in[lp] - in_lp;
    p += in_lp;
  }
}

void take(Region* r, uint32_t p, uint32_t k) {
  mark_units(r->used, p, k, true);
  count_taken(r, p, k, true);
  r->free_units -= k;
  if (p == r->lowest_free) r->lowest_free = p + k;
  const uint32_t first = p / kLargeUnits, last = (p + k - 1) / kLargeUnits;
  r->present |= uint32_t((uint64_t(2) << last) - (uint64_t(1) << first));
}

void give(Region* r, uint32_t p, uint32_t k) {
  mark_units(r->used, p, k, false);
  count_taken(r, p, k, false);
  r->free_units += k;
  if (p < r->lowest_free) r->lowest_free = p;
}

// The free units of a large page.
uint32_t free_in(const Region* r, uint32_t lp) {
  return kLargeUnits - r->taken_in[lp];
}

// The free units of the region's present large pages that hold a block too (partial ones).
size_t partial_free(const Region* r) {
  size_t n = 0;
  for (uint32_t present = r->present; present; present &= present - 1) {
    const uint32_t f = free_in(r, uint32_t(std::countr_zero(present)));
    if (f < kLargeUnits) n += f;
  }
  return n;
}

// Keeps the free units of the region's present large pages, lowest first, while `budget` (units)
// has room for all of a large page's free ones, and gives the others back: a large page with
// nothing taken whole, so that it comes again as one large page, and the free runs of a partial one
// unless `keep_partial` (the caller has counted them in the budget already).
void trim(Region* r, size_t* budget, bool keep_partial) {
  for (uint32_t present = r->present; present; present &= present - 1) {
    const uint32_t lp = uint32_t(std::countr_zero(present));
    const uint32_t free = free_in(r, lp);
    if (free == 0 || (keep_partial && free < kLargeUnits)) continue;
    if (free <= *budget) {
      *budget -= free;
      continue;
    }
    const uint32_t first = lp * kLargeUnits, end = first + kLargeUnits;
    if (free == kLargeUnits) {
      host_pages_discard(r->base + size_t(first) * kLongBlockUnit, kHostLargePage);
      r->present &= ~(uint32_t(1) << lp);
      continue;
    }
    for (uint32_t p = next_unit(r->used, first, end, false); p < end;) {
      const uint32_t q = next_unit(r->used, p, end, true);
      const uint32_t from = (p + kUnitsPerHostPage - 1) / kUnitsPerHostPage * kUnitsPerHostPage;
      const uint32_t to = q / kUnitsPerHostPage * kUnitsPerHostPage;
      if (from < to)
        host_pages_discard(r->base + size_t(from) * kLongBlockUnit,
                           size_t(to - from) * kLongBlockUnit);
      p = next_unit(r->used, q, end, false);
    }
  }
}

Region* new_region() {
  auto* r = static_cast<Region*>(std::calloc(1, sizeof(Region)));
  if (!r) return nullptr;
  r->base = static_cast<char*>(host_pages_map(kRegionBytes, kRegionBytes));
  if (!r->base) {
    std::free(r);
    return nullptr;
  }
  host_pages_prefer_large(r->base, kRegionBytes);
  r->free_units = kRegionUnits;
  return r;
}

void free_region(Region* r) {
  host_pages_unmap(r->base, kRegionBytes);
  std::free(r);
}

}  // namespace
}  // namespace qm

struct qmLongBlocks {
  qm::Region** regions;
  uint32_t count;
  uint32_t capacity;
  size_t taken_units;  // taken since the last trim
};

namespace qm {
namespace {

Region* owner(const qmLongBlocks* set, const void* block) {
  const uintptr_t base = uintptr_t(block) & ~(uintptr_t(kRegionBytes) - 1);
  for (uint32_t i = 0; i < set->count; i++) {
    if (uintptr_t(set->regions[i]->base) == base) return set->regions[i];
  }
  return nullptr;
}

bool add_region(qmLongBlocks* set) {
  if (set->count == set->capacity) {
    const uint32_t capacity = set->capacity ? 2 * set->capacity : 8;
    void* grown = std::realloc(set->regions, capacity * sizeof(Region*));
    if (!grown) return false;
    set->regions = static_cast<Region**>(grown);
    set->capacity = capacity;
  }
  Region* r = new_region();
  if (!r) return false;
  set->regions[set->count++] = r;
  return true;
}

}  // namespace

void* long_blocks_alloc(qmLongBlocks** set_at, size_t n) {
  if (!*set_at) {
    *set_at = static_cast<qmLongBlocks*>(std::calloc(1, sizeof(qmLongBlocks)));
    if (!*set_at) return nullptr;
  }
  qmLongBlocks* set = *set_at;
  const uint32_t k = units_of(n);
  set->taken_units += k;
  for (uint32_t i = 0; i < set->count; i++) {
    Region* r = set->regions[i];
    if (r->free_units < k) continue;
    const uint32_t p = find_run(r, k);
    if (p == kRegionUnits) continue;
    take(r, p, k);
    return r->base + size_t(p) * kLongBlockUnit;
  }
  if (!add_region(set)) return nullptr;
  Region* r = set->regions[set->count - 1];
  take(r, 0, k);
  return r->base;
}

void* long_blocks_resize(qmLongBlocks* set, void* block, size_t oldn, size_t newn) {
  Region* r = owner(set, block);
  const uint32_t p = uint32_t((static_cast<char*>(block) - r->base) / kLongBlockUnit);
  const uint32_t ko = units_of(oldn), kn = units_of(newn);
  if (kn < ko) {
    give(r, p + kn, ko - kn);
  } else if (kn > ko) {
    if (p + kn > kRegionUnits || next_unit(r->used, p + ko, p + kn, true) != p + kn) return nullptr;
    take(r, p + ko, kn - ko);
    set->taken_units += kn - ko;
  }
  return block;
}

void long_blocks_free(qmLongBlocks* set, void* block, size_t n) {
  Region* r = owner(set, block);
  give(r, uint32_t((static_cast<char*>(block) - r->base) / kLongBlockUnit), units_of(n));
  if (r->free_units < kRegionUnits || set->count == 1) return;
  // An empty region goes back to the system while another one is left for the next blocks; the
  // others keep their order, the first ones being filled first.
  uint32_t i = 0;
  while (set->regions[i] != r) i++;
  std::memmove(set->regions + i, set->regions + i + 1, (set->count - i - 1) * sizeof(Region*));
  set->count--;
  free_region(r);
}

void long_blocks_trim(qmLongBlocks* set, size_t headroom) {
  if (!set) return;
  // The blocks of `headroom` bytes take up to an eighth more in whole units; and a large page
  // whose free pages the budget covers only in part is kept whole, since giving it back at each
  // collection would cost its clearing again in the next round.
  const size_t units = headroom / kLongBlockUnit;
  size_t budget = std::min(units + units / 8, set->taken_units);
  budget = (budget + kLargeUnits - 1) / kLargeUnits * kLargeUnits;
  set->taken_units = 0;
  // The free pages beside live blocks go first into the budget: giving them back splits their
  // large page, whose pages would then come again one small page at a time, each a trap.
  size_t partial = 0;
  for (uint32_t i = 0; i < set->count; i++) partial += partial_free(set->regions[i]);
  const bool keep_partial = partial <= budget;
  if (keep_partial) budget -= partial;
  for (uint32_t i = 0; i < set->count; i++) trim(set->regions[i], &budget, keep_partial);
}

bool long_blocks_own(const qmLongBlocks* set, const void* block) {
  return set && owner(set, block);
}

void long_blocks_close(qmLongBlocks** set_at) {
  qmLongBlocks* set = *set_at;
  if (!set) return;
  for (uint32_t i = 0; i < set->count; i++) free_region(set->regions[i]);
  std::free(set->regions);
  std::free(set);
  *set_at = nullptr;
}

}  // namespace qm

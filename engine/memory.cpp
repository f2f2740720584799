#include "engine/memory.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/call.h"
#include "engine/errcodes.h"
#include "engine/host_pages.h"
#include "engine/long_blocks.h"
#include "engine/pool.h"

namespace {

inline size_t size_class(size_t n) {
  return (n + 15) >> 4;
}
inline bool is_small(size_t n) {
  return n != 0 && n <= QM_SMALL_MAX;
}

#if QM_SANITIZED

// Every block from the C library, so that the sanitizer sees each one; the old sizes are checked
// against the real ones instead (a large block's less the link before it).
void check_size(void* block, size_t oldsize) {
  if (!block) return;
  const size_t real = is_small(oldsize) ? malloc_usable_size(block)
                                        : malloc_usable_size(static_cast<char*>(block) - 16) - 16;
  if (real != oldsize) {
    std::fprintf(stderr, "vm_realloc: block of %zu bytes given as %zu\n", real, oldsize);
    std::abort();
  }
}

void* small_alloc(qmGlobalState*, size_t n) {
  return std::malloc(n);
}
void small_free(qmGlobalState*, void* block, size_t) {
  std::free(block);
}

#else

void check_size(void*, size_t) {}

// Puts a slab's address in the first empty place of its probe sequence.
void slab_set_put(uintptr_t* set, uint32_t size, uintptr_t slab) {
  uint32_t i = vm_slab_slot(slab / QM_SLAB_BYTES, size);
  while (set[i]) i = (i + 1) & (size - 1);
  set[i] = slab;
}

// Adds a slab to the set (see vm_pool_slab), which stays at most half full.
bool slab_set_add(qmGlobalState* g, uintptr_t slab) {
  if (2 * (g->nslabs + 1) > g->slab_set_size) {
    const uint32_t size = g->slab_set_size ? 2 * g->slab_set_size : 16;
    auto* set = static_cast<uintptr_t*>(std::calloc(size, sizeof(uintptr_t)));
    if (!set) return false;
    for (uint32_t i = 0; i < g->slab_set_size; i++) {
      if (g->slab_set[i]) slab_set_put(set, size, g->slab_set[i]);
    }
    std::free(g->slab_set);
    g->slab_set = set;
    g->slab_set_size = size;
  }
  slab_set_put(g->slab_set, g->slab_set_size, slab);
  g->nslabs++;
  return true;
}

// A new slab, its bitmaps clear.
bool new_slab(qmGlobalState* g) {
  auto* slab = static_cast<qmSlab*>(std::malloc(QM_SLAB_BYTES));
  if (!slab) return false;
  if (!slab_set_add(g, uintptr_t(slab))) {
    std::free(slab);
    return false;
  }
  // Its blocks are handed out one after another, and each page would otherwise trap on its first
  // touch, which on a virtual machine costs several times the page's own clearing.
  qm::host_pages_populate(slab, QM_SLAB_BYTES);
  std::memset(static_cast<void*>(slab), 0, sizeof(qmSlab));
  slab->next = g->slabs;
  g->slabs = slab;
  g->slab_next = reinterpret_cast<char*>(slab + 1);
  g->slab_end = reinterpret_cast<char*>(slab) + QM_SLAB_BYTES;
  return true;
}

void* small_alloc(qmGlobalState* g, size_t n) {
  size_t c = size_class(n);
  if (void* p = g->small_free[c]) {
    g->small_free[c] = *static_cast<void**>(p);
    return p;
  }
  size_t bytes = c << 4;
  // A new slab when the old one's tail is too small for this class (the tail stays unused).
  if (size_t(g->slab_end - g->slab_next) < bytes && !new_slab(g)) return nullptr;
  void* p = g->slab_next;
  g->slab_next += bytes;
  return p;
}

void small_free(qmGlobalState* g, void* block, size_t n) {
  size_t c = size_class(n);
  *static_cast<void**>(block) = g->small_free[c];
  g->small_free[c] = block;
}

#endif

// The record before a large block: its place in the state's list (16 bytes, so that the block
// keeps the C library's alignment).
struct LargeLink {
  LargeLink* prev;
  LargeLink* next;
};
static_assert(sizeof(LargeLink) == 16);

LargeLink* link_of(void* block) {
  return static_cast<LargeLink*>(block) - 1;
}

// Points the neighbours of a link (new, or moved by realloc) at it.
void relink(qmGlobalState* g, LargeLink* h) {
  if (h->prev)
    h->prev->next = h;
  else
    g->large_blocks = h;
  if (h->next) h->next->prev = h;
}

void* large_alloc(qmGlobalState* g, size_t n) {
  LargeLink* h = static_cast<LargeLink*>(std::malloc(sizeof(LargeLink) + n));
  if (!h) return nullptr;
  h->prev = nullptr;
  h->next = static_cast<LargeLink*>(g->large_blocks);
  relink(g, h);
  return h + 1;
}

void* large_realloc(qmGlobalState* g, void* block, size_t n) {
  LargeLink* h = static_cast<LargeLink*>(std::realloc(link_of(block), sizeof(LargeLink) + n));
  if (!h) return nullptr;
  relink(g, h);
  return h + 1;
}

void large_free(qmGlobalState* g, void* block) {
  LargeLink* h = link_of(block);
  if (h->prev)
    h->prev->next = h->next;
  else
    g->large_blocks = h->next;
  if (h->next) h->next->prev = h->prev;
  std::free(h);
}

void free_large_blocks(qmGlobalState* g) {
  for (LargeLink* h = static_cast<LargeLink*>(g->large_blocks); h;) {
    LargeLink* next = h->next;
    std::free(h);
    h = next;
  }
  g->large_blocks = nullptr;
}

}  // namespace

namespace {

// A block this large (a table's array part of a quarter of a million cells, a long string) is a
// mapping of the C library's own, whose every small page would trap on its first touch: with the
// large-page hint the system backs what is still untouched with large pages where it can (a table
// filled to a million cells takes half the traps: the part it had before growing past the size
// stays in small pages).
constexpr size_t kHugeBlock = qm::kLongBlockEnd;

// Long blocks go to the engine's own regions (engine/long_blocks.h) once the engine's blocks above
// the pool's sizes hold this much: a large page is all present from its first touch, so a region
// holds up to 2 MB unused, which beside megabytes of long strings is small, but a program of small
// tables and short strings keeps the C library's heap (a program of 20 MB of small tables took
// 1.3 MB more in large pages), and so does start-up.
constexpr size_t kLongBlocksFrom = size_t(8) << 20;

bool goes_long(const qmGlobalState* g, size_t n) {
  return !QM_SANITIZED && qm::is_long_block(n) &&
         (g->long_blocks || g->large_bytes >= kLongBlocksFrom);
}

// A new block of a size above the pool's.
void* big_alloc(qmGlobalState* g, size_t n) {
  if (goes_long(g, n)) {
    if (void* p = qm::long_blocks_alloc(&g->long_blocks, n)) return p;
  }
  return large_alloc(g, n);
}

void big_free(qmGlobalState* g, void* block, size_t n) {
  if (qm::long_blocks_own(g->long_blocks, block))
    qm::long_blocks_free(g->long_blocks, block, n);
  else
    large_free(g, block);
}

// A block above the pool's sizes resized to another such size: in place in its region where it
// can, else moved between a region and the C library as the new size asks.
void* big_realloc(qmGlobalState* g, void* block, size_t oldsize, size_t newsize) {
  const bool was_long = qm::long_blocks_own(g->long_blocks, block);
  if (was_long && qm::is_long_block(newsize)) {
    if (void* p = qm::long_blocks_resize(g->long_blocks, block, oldsize, newsize)) return p;
  } else if (!was_long && !goes_long(g, newsize)) {
    return large_realloc(g, block, newsize);
  }
  void* p = big_alloc(g, newsize);
  if (p) {
    std::memcpy(p, block, oldsize < newsize ? oldsize : newsize);
    big_free(g, block, oldsize);
  }
  return p;
}

// The resize of a state's block without the raise: nullptr when newsize is above the limit or the
// memory cannot be had (the old block then stays as it was).
void* resize(qmGlobalState* g, void* block, size_t oldsize, size_t newsize) {
  check_size(block, oldsize);
  if (newsize == 0) {
    if (block) {
      if (is_small(oldsize)) {
        small_free(g, block, oldsize);
      } else {
        big_free(g, block, oldsize);
        g->large_bytes -= oldsize;
      }
      g->nblocks -= oldsize;
    }
    return nullptr;
  }
  if (newsize > 4294967292u) return nullptr;
  void* p;
  if (!block) {
    p = is_small(newsize) ? small_alloc(g, newsize) : big_alloc(g, newsize);
  } else if (!is_small(oldsize) && !is_small(newsize)) {
    p = big_realloc(g, block, oldsize, newsize);
  } else if (is_small(oldsize) && is_small(newsize) && size_class(oldsize) == size_class(newsize) &&
             !QM_SANITIZED) {
    p = block;
  } else {
    // Into or out of the pool, or between its classes: a new block, the contents, the old freed.
    p = is_small(newsize) ? small_alloc(g, newsize) : big_alloc(g, newsize);
    if (p) {
      std::memcpy(p, block, oldsize < newsize ? oldsize : newsize);
      if (is_small(oldsize))
        small_free(g, block, oldsize);
      else
        big_free(g, block, oldsize);
    }
  }
  if (p) {
    g->nblocks = g->nblocks - (block ? oldsize : 0) + newsize;
    g->large_bytes = g->large_bytes - (block && !is_small(oldsize) ? oldsize : 0) +
                     (!is_small(newsize) ? newsize : 0);
  }
  if (p && newsize >= kHugeBlock && !QM_SANITIZED) qm::host_pages_prefer_large(p, newsize);
  return p;
}

}  // namespace

void* vm_realloc(qmState* L, void* block, size_t oldsize, size_t newsize) {
  if (!L) {
    // Without a state there is no pool: such blocks never meet a state's.
    if (newsize == 0) {
      std::free(block);
      return nullptr;
    }
    return newsize > 4294967292u ? nullptr
           : block               ? std::realloc(block, newsize)
                                 : std::malloc(newsize);
  }
  if (newsize > 4294967292u) {
    vm_raise_error(L, qm::ERR_MEM);
    return nullptr;
  }
  void* p = resize(L->g, block, oldsize, newsize);
  // Raised as any other error, so that the report names the line and the command at work.
  if (!p && newsize) vm_raise_error(L, qm::ERR_MEM);
  return p;
}

void* vm_try_realloc(qmState* L, void* block, size_t oldsize, size_t newsize) {
  return resize(L->g, block, oldsize, newsize);
}

void vm_trim_blocks(qmState* L) {
  const qmGlobalState* g = L->g;
  qm::long_blocks_trim(g->long_blocks,
                       g->GCthreshold > g->nblocks ? g->GCthreshold - g->nblocks : 0);
}

void vm_free_all_blocks(qmState* L) {
  qmGlobalState* g = L->g;
  free_large_blocks(g);
  qm::long_blocks_close(&g->long_blocks);
  for (qmSlab* slab = g->slabs; slab;) {
    qmSlab* next = slab->next;
    std::free(slab);
    slab = next;
  }
  g->large_bytes = 0;
  std::free(g->slab_set);
  g->slab_set = nullptr;
  g->slab_set_size = g->nslabs = 0;
  g->slabs = nullptr;
  g->slab_next = g->slab_end = nullptr;
  for (void*& list : g->small_free) list = nullptr;
}

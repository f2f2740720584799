#include "engine/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older C libraries lack the name
#endif

#include "engine/call.h"
#include "engine/errcodes.h"
#include "engine/pool.h"

namespace {

constexpr uintptr_t kPage = 4096;

inline size_t size_class(size_t n) {
  return (n + 15) >> 4;
}
inline bool is_small(size_t n) {
  return n != 0 && n <= QM_SMALL_MAX;
}

// Once the engine's large blocks hold kLargeBlocks, the C library's heap, where the engine's
// blocks lie, grows kHeapStep at a time, and what it grows by is marked for large pages. A program
// that keeps megabytes of long strings and makes new ones all the while (a long text appended to
// line by line) goes round tens of megabytes between two collections; in small pages each round
// misses the translation cache page by page, which on a virtual machine costs a walk of two page
// tables: such a program ran up to a third slower. The mark has to come before the pages are
// first touched, and a large page is only made for 2 MB that the heap covers whole, so the heap
// grows in large steps and is marked as soon as it has grown (the block that grew it has touched
// its own first page and the new top's by then). The step is address space only: pages come as
// they are used. A large page is all present from its first touch, so the heap's last one holds
// up to 2 MB unused: beside megabytes of long strings and arrays that is small, but a program of
// small tables and short strings keeps the C library's ways (a program of 20 MB of small tables
// took 1.3 MB more in large pages). So does start-up: with a large free top, the large blocks that
// it clears would be cleared there page by page, where a mapping of their own comes cleared.
constexpr size_t kHeapStep = size_t(32) << 20;
constexpr size_t kLargeBlocks = size_t(8) << 20;
std::atomic<uintptr_t> heap_marked{0};  // the top of the heap as last seen, once large

void mark_heap_growth(const qmGlobalState* g) {
  if (QM_SANITIZED || g->large_bytes < kLargeBlocks)
    return;  // the sanitizer keeps its own mappings
  const uintptr_t top = uintptr_t(sbrk(0)) & ~(kPage - 1);
  const uintptr_t seen = heap_marked.load(std::memory_order_relaxed);
  if (top == seen) return;
  if (seen == 0)
    mallopt(M_TOP_PAD, static_cast<int>(kHeapStep));
  else if (top > seen)
    madvise(reinterpret_cast<void*>(seen), top - seen, MADV_HUGEPAGE);
  // A heap given back below the last top is marked again from its new top as it grows once more.
  heap_marked.store(top, std::memory_order_relaxed);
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

// Asks the system for every page of a new slab at once. Its blocks are handed out one after
// another and each page would otherwise trap on its first touch, which on a virtual machine costs
// several times the page's own clearing; one request takes that cost once per slab. The slab's end
// pages may be shared with the heap's neighbours, which the request leaves as they are; a system
// without it refuses the request and the pages come one trap at a time, as before.
void populate(void* block, size_t size) {
  const uintptr_t first = (uintptr_t(block) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (uintptr_t(block) + size) & ~(kPage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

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
  mark_heap_growth(g);
  if (!slab_set_add(g, uintptr_t(slab))) {
    std::free(slab);
    return false;
  }
  populate(slab, QM_SLAB_BYTES);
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
  mark_heap_growth(g);
  h->prev = nullptr;
  h->next = static_cast<LargeLink*>(g->large_blocks);
  relink(g, h);
  return h + 1;
}

void* large_realloc(qmGlobalState* g, void* block, size_t n) {
  LargeLink* h = static_cast<LargeLink*>(std::realloc(link_of(block), sizeof(LargeLink) + n));
  if (!h) return nullptr;
  mark_heap_growth(g);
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
// huge-page hint the system backs what is still untouched with large pages where it can (a table
// filled to a million cells takes half the traps: the part it had before growing past the size
// stays in small pages). The hint covers the whole pages the block touches, which for such a block
// is its whole mapping (a hint on part of one would split it, and realloc could then no longer grow
// it in place); a block in the heap shares its end pages with neighbours, and the hint changes no
// byte of theirs.
constexpr size_t kHugeBlock = size_t(4) << 20;

void hint_huge_pages(void* block, size_t size) {
  if (QM_SANITIZED) return;  // the sanitizer's allocator keeps its own mappings
  const uintptr_t first = uintptr_t(block) & ~(kPage - 1);
  const uintptr_t end = (uintptr_t(block) + size + kPage - 1) & ~(kPage - 1);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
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
        large_free(g, block);
        g->large_bytes -= oldsize;
      }
      g->nblocks -= oldsize;
    }
    return nullptr;
  }
  if (newsize > 4294967292u) return nullptr;
  void* p;
  if (!block) {
    p = is_small(newsize) ? small_alloc(g, newsize) : large_alloc(g, newsize);
  } else if (!is_small(oldsize) && !is_small(newsize)) {
    p = large_realloc(g, block, newsize);
  } else if (is_small(oldsize) && is_small(newsize) && size_class(oldsize) == size_class(newsize) &&
             !QM_SANITIZED) {
    p = block;
  } else {
    // Into or out of the pool, or between its classes: a new block, the contents, the old freed.
    p = is_small(newsize) ? small_alloc(g, newsize) : large_alloc(g, newsize);
    if (p) {
      std::memcpy(p, block, oldsize < newsize ? oldsize : newsize);
      if (is_small(oldsize))
        small_free(g, block, oldsize);
      else
        large_free(g, block);
    }
  }
  if (p) {
    g->nblocks = g->nblocks - (block ? oldsize : 0) + newsize;
    g->large_bytes = g->large_bytes - (block && !is_small(oldsize) ? oldsize : 0) +
                     (!is_small(newsize) ? newsize : 0);
  }
  if (p && newsize >= kHugeBlock) hint_huge_pages(p, newsize);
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
  if (!p && newsize) vm_throw(L, qm::ERR_MEM);
  return p;
}

void* vm_try_realloc(qmState* L, void* block, size_t oldsize, size_t newsize) {
  return resize(L->g, block, oldsize, newsize);
}

void vm_free_all_blocks(qmState* L) {
  qmGlobalState* g = L->g;
  free_large_blocks(g);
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

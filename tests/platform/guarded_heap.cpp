// See guarded_heap.h. Every form of operator new and delete but the aligned ones is replaced, so
// that the sanitizers' own never pairs with these; unguarded blocks come from malloc.
#include "tests/platform/guarded_heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Fill for the bytes between a block's end and its guard page; release_guarded aborts if any of
// them changed.
constexpr unsigned char kPattern = 0xA5;
// Slots in g_blocks; when all are taken, guarded unmaps its new mapping and returns null, so
// allocate falls back to malloc.
constexpr size_t kMaxBlocks = 16384;

// One live guarded block: the pointer handed out, the mapping it sits in and the size asked for.
struct Block {
  void* user;
  unsigned char* base;
  size_t mapped, size;
};

std::atomic<int> g_guarding{0};
// Count of filled slots: release skips the locked search only when it is zero, so a guarded block
// freed after its GuardedHeap ended is still found.
std::atomic<size_t> g_live{0};
std::mutex g_lock;
Block g_blocks[kMaxBlocks];

void* guarded(size_t n) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  // The extra 16 bytes cover the rounding down of user below; with 4096-byte pages, n = 5000 takes
  // 2 pages plus the guard, 12288 bytes mapped.
  const size_t pages = (n + 16 + page - 1) / page;
  const size_t mapped = (pages + 1) * page;
  void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return nullptr;
  auto* base = static_cast<unsigned char*>(map);
  unsigned char* guard = base + pages * page;
  mprotect(guard, page, PROT_NONE);
  auto* user =
      reinterpret_cast<unsigned char*>(reinterpret_cast<uintptr_t>(guard - n) & ~uintptr_t(15));
  for (unsigned char* p = user + n; p < guard; ++p) *p = kPattern;
  std::lock_guard<std::mutex> hold(g_lock);
  for (Block& b : g_blocks) {
    if (!b.user) {
      b = {user, base, mapped, n};
      g_live.fetch_add(1);
      return user;
    }
  }
  munmap(map, mapped);
  return nullptr;
}

// True when p was a guarded block, now checked and unmapped.
bool release_guarded(void* p) {
  if (g_live.load() == 0) return false;
  Block found{};
  {
    std::lock_guard<std::mutex> hold(g_lock);
    for (Block& b : g_blocks) {
      if (b.user == p) {
        found = b;
        // The slot is freed under the lock; the pattern check and the unmap run after the lock is
        // let go.
        b.user = nullptr;
        g_live.fetch_sub(1);
        break;
      }
    }
  }
  if (!found.user) return false;
  const unsigned char* end = static_cast<unsigned char*>(p) + found.size;
  for (const unsigned char* q = end; q < found.base + found.mapped - size_t(sysconf(_SC_PAGESIZE));
       ++q) {
    if (*q != kPattern) {
      std::fprintf(stderr, "guarded heap: a block of %zu bytes was written past its end\n",
                   found.size);
      std::abort();
    }
  }
  munmap(found.base, found.mapped);
  return true;
}

void* allocate(size_t n) noexcept {
  if (g_guarding.load(std::memory_order_relaxed) > 0) {
    if (void* p = guarded(n)) return p;
  }
  // Reached when not guarding and when guarding fails; a zero size asks malloc for one byte.
  return std::malloc(n ? n : 1);
}

void release(void* p) noexcept {
  if (p && !release_guarded(p)) std::free(p);
}

}  // namespace

namespace qmtest {

GuardedHeap::GuardedHeap() {
  g_guarding.fetch_add(1);
}
GuardedHeap::~GuardedHeap() {
  g_guarding.fetch_sub(1);
}

}  // namespace qmtest

void* operator new(size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  return allocate(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  return allocate(n);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, size_t) noexcept {
  release(p);
}
void operator delete[](void* p, size_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}

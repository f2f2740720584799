#include "engine/host_pages.h"

#include <sys/mman.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older C libraries lack the name
#endif

namespace qm {

namespace {

// The whole pages inside [at, at + bytes): a block in the C library's heap shares its end pages
// with its neighbours, whose pages a request to fill them must leave as they are.
bool inner_pages(void* at, size_t bytes, uintptr_t* first, uintptr_t* end) {
  *first = (uintptr_t(at) + kHostPage - 1) & ~(kHostPage - 1);
  *end = (uintptr_t(at) + bytes) & ~(kHostPage - 1);
  return *end > *first;
}

}  // namespace

void* host_pages_map(size_t bytes, size_t align) {
  // Mapped with the alignment's worth more, then trimmed to the aligned part.
  const size_t whole = bytes + align - kHostPage;
  void* p = mmap(nullptr, whole, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const uintptr_t start = uintptr_t(p);
  const uintptr_t aligned = (start + align - 1) & ~(uintptr_t(align) - 1);
  if (aligned > start) munmap(p, aligned - start);
  const uintptr_t tail = start + whole - (aligned + bytes);
  if (tail) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  return reinterpret_cast<void*>(aligned);
}

void host_pages_unmap(void* at, size_t bytes) {
  munmap(at, bytes);
}

void host_pages_discard(void* at, size_t bytes) {
  madvise(at, bytes, MADV_DONTNEED);
}

void host_pages_prefer_large(void* at, size_t bytes) {
  // The hint covers every page the range touches: for a block of its own mapping that is the
  // whole mapping, where a hint on part of it would split it in two and a later growth could no
  // longer move it in one piece. A neighbour's bytes in a shared end page are not changed by it.
  const uintptr_t first = uintptr_t(at) & ~(kHostPage - 1);
  const uintptr_t end = (uintptr_t(at) + bytes + kHostPage - 1) & ~(kHostPage - 1);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void host_pages_populate(void* at, size_t bytes) {
  uintptr_t first, end;
  if (inner_pages(at, bytes, &first, &end))
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

}  // namespace qm

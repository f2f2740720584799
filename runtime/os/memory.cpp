// Allocation, and the registry of memory blocks that memory virtual names may refer to.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "runtime/os/memwindow.h"
#include "runtime/os/qmos.h"

void* qmos_alloc(size_t size, int32_t clear) {
  if (size == 0) return nullptr;
  return clear == 1 ? std::calloc(1, size) : std::malloc(size);
}

void qmos_free(void* block) {
  std::free(block);
}

void qmos_prepare_bulk_write(void* block, size_t size) {
  constexpr uintptr_t kLarge = uintptr_t(2) << 20;
  if (!block || size < 2 * kLarge) return;
  // The whole pages that the block touches: a large block is usually a mapping of its own, and a
  // hint on part of a mapping would split it in two or three, which the C library's realloc can
  // no longer grow or move in place (it copies instead). A block the C library placed in its heap
  // shares its end pages with neighbours; the hint changes no byte of theirs.
  constexpr uintptr_t kPage = 4096;
  const uintptr_t first = uintptr_t(block) & ~(kPage - 1);
  const uintptr_t end = (uintptr_t(block) + size + kPage - 1) & ~(kPage - 1);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* qmos_alloc_bulk(size_t size) {
  constexpr size_t kLarge = size_t(2) << 20;
  if (size < kLarge / 2 || size > SIZE_MAX - kLarge) return qmos_alloc(size, 0);
  const size_t whole = (size + kLarge - 1) & ~(kLarge - 1);
  // From 1 MB up to two large pages a block takes them too, but only where it leaves at most an
  // eighth of them unused (a screenful's table of a byte a pixel fills one): the faults they save
  // are not worth more memory than that.
  if (size < 2 * kLarge && whole - size > size / 8) return qmos_alloc(size, 0);
  void* block = std::aligned_alloc(kLarge, whole);
  if (block) madvise(block, whole, MADV_HUGEPAGE);
  return block;
}

void* qmos_alloc_scratch(size_t size) {
  constexpr size_t kLarge = size_t(2) << 20;
  if (size < kLarge / 2 || size > SIZE_MAX - kLarge) return qmos_alloc(size, 0);
  const size_t whole = (size + kLarge - 1) & ~(kLarge - 1);
  void* block = std::aligned_alloc(kLarge, whole);
  if (block) madvise(block, whole, MADV_HUGEPAGE);
  return block;
}

bool qmos_prefault(void* block, size_t size) {
#ifdef MADV_POPULATE_WRITE
  constexpr uintptr_t kPage = 4096;
  if (!block) return false;
  // Only whole pages inside the range: a partial page at either end is shared with other memory
  // and most likely present already.
  const uintptr_t first = (uintptr_t(block) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (uintptr_t(block) + size) & ~(kPage - 1);
  return end <= first ||
         madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
  (void)block, (void)size;
  return false;
#endif
}

bool qmos_prefault_for_system(void* block, size_t size) {
  if (!qmos_prefault(block, size)) return false;
  // The system reads one byte of each whole page through the caller's mapping: the bytes go into
  // a pipe and are thrown away, and nothing in the range changes, so a writer may already be
  // filling it. The call goes to the system directly: a race detector's writev would take the
  // read for a race with that writer's bytes.
  constexpr uintptr_t kPage = 4096;
  constexpr size_t kBatch = 256;  // well within a pipe's buffer and the system's vector limit
  const uintptr_t first = (uintptr_t(block) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (uintptr_t(block) + size) & ~(kPage - 1);
  int ends[2];
  if (end <= first || pipe2(ends, O_CLOEXEC) != 0) return true;
  iovec pages[kBatch];
  char drained[kBatch];
  for (uintptr_t at = first; at < end;) {
    size_t n = 0;
    for (; n < kBatch && at < end; ++n, at += kPage) pages[n] = {reinterpret_cast<void*>(at), 1};
    const ssize_t put = syscall(SYS_writev, ends[1], pages, int(n));
    if (put <= 0 || read(ends[0], drained, size_t(put)) != put || size_t(put) != n) break;
  }
  close(ends[0]);
  close(ends[1]);
  return true;
}

namespace {

// Keyed by address. Files are opened on the main thread, but the music thread may stream from a
// memory window, so the registry takes a lock.
std::mutex g_blocks_mutex;
std::map<uintptr_t, std::shared_ptr<qmMemoryBlockEntry>>& blocks() {
  static std::map<uintptr_t, std::shared_ptr<qmMemoryBlockEntry>> map;
  return map;
}

}  // namespace

void qmos_register_memory(const void* base, uint64_t length) {
  if (!base) return;
  std::lock_guard<std::mutex> guard(g_blocks_mutex);
  auto& map = blocks();
  uintptr_t key = reinterpret_cast<uintptr_t>(base);
  auto it = map.find(key);
  if (it != map.end()) it->second->alive = false;
  auto entry = std::make_shared<qmMemoryBlockEntry>();
  entry->base = static_cast<const uint8_t*>(base);
  entry->length = length;
  entry->alive = true;
  map[key] = std::move(entry);
}

void qmos_unregister_memory(const void* base) {
  std::lock_guard<std::mutex> guard(g_blocks_mutex);
  auto& map = blocks();
  auto it = map.find(reinterpret_cast<uintptr_t>(base));
  if (it == map.end()) return;
  it->second->alive = false;
  map.erase(it);
}

std::shared_ptr<qmMemoryBlockEntry> qmos_find_memory(uintptr_t address, uint64_t length) {
  std::lock_guard<std::mutex> guard(g_blocks_mutex);
  auto& map = blocks();
  auto it = map.find(address);
  if (it == map.end() || it->second->length != length) return nullptr;
  return it->second;
}

// The engine's one seam to the host's memory: the calls that map, hint and fill pages. Everything
// else in the engine takes memory through the C library's allocator and changes none of its
// settings, which belong to the whole process and every library in it.
#pragma once

#include <cstddef>

namespace qm {

inline constexpr size_t kHostPage = 4096;
inline constexpr size_t kHostLargePage = size_t(2) << 20;

// A mapping of `bytes` of fresh zeroed address space starting on a multiple of `align` (a power
// of two, at least a page), or nullptr when the host refuses it. Its pages come as they are
// touched.
void* host_pages_map(size_t bytes, size_t align);
void host_pages_unmap(void* at, size_t bytes);
// Gives the pages of [at, at + bytes) (whole pages of a mapping of host_pages_map's) back to the
// host; they read as zeros and come again as they are touched.
void host_pages_discard(void* at, size_t bytes);
// Asks the host to back the pages of [at, at + bytes) with large pages where it can.
void host_pages_prefer_large(void* at, size_t bytes);
// Asks for every whole page inside [at, at + bytes) now, in one request rather than a trap per
// page; a host without the request leaves them to come one trap at a time.
void host_pages_populate(void* at, size_t bytes);

}  // namespace qm

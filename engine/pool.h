// The small-block pool's slabs as the collector sees them.
//
// Slabs are 64 KB, aligned to their size and cut from 1 MB chunks aligned to theirs, so that a
// block's slab is its address with the low bits cleared. Each slab begins with a header that holds
// two bitmaps, a bit per 16-byte granule: the strings that start there, and the ones the current
// collection has reached. A string in the pool is thus marked, and swept, without its own memory
// being read or written: a program that keeps a large list of strings costs the collection a walk
// of the list's cells and of the bitmaps, not of every string. Strings outside the pool (the long
// ones, and every string in a build with the address sanitizer, which has no pool) keep the mark
// in their header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/object.h"

inline constexpr uintptr_t QM_SLAB_BYTES = 64 * 1024;
inline constexpr uintptr_t QM_CHUNK_BYTES = 1024 * 1024;
inline constexpr int32_t QM_SLAB_WORDS = int32_t(QM_SLAB_BYTES / 16 / 64);  // bitmap words

struct alignas(16) qmSlab {
  qmSlab* next;  // the state's slabs, newest first
  uint64_t strings[QM_SLAB_WORDS];
  uint64_t marks[QM_SLAB_WORDS];
};

// A chunk's first place in the state's set of chunk addresses (of `size` places, a power of two).
inline uint32_t vm_chunk_slot(uintptr_t chunk, uint32_t size) {
  return uint32_t((chunk >> 20) * 0x9E3779B97F4A7C15ull >> 32) & (size - 1);
}

// Whether the block lies in one of the state's chunks.
inline bool vm_pool_holds(const qmGlobalState* g, const void* block) {
  const uintptr_t* set = g->chunk_set;
  if (!set) return false;
  const uintptr_t chunk = uintptr_t(block) & ~(QM_CHUNK_BYTES - 1);
  const uint32_t mask = g->chunk_set_size - 1;
  for (uint32_t i = vm_chunk_slot(chunk, g->chunk_set_size); set[i]; i = (i + 1) & mask) {
    if (set[i] == chunk) return true;
  }
  return false;
}

inline qmSlab* vm_slab_of(const void* block) {
  return reinterpret_cast<qmSlab*>(uintptr_t(block) & ~(QM_SLAB_BYTES - 1));
}

// The word and bit of a block's granule in its slab's bitmaps.
inline uint32_t vm_slab_granule(const void* block) {
  return uint32_t((uintptr_t(block) & (QM_SLAB_BYTES - 1)) >> 4);
}

inline void vm_slab_note_string(const void* block, bool present) {
  const uint32_t n = vm_slab_granule(block);
  uint64_t& word = vm_slab_of(block)->strings[n >> 6];
  const uint64_t bit = uint64_t(1) << (n & 63);
  word = present ? word | bit : word & ~bit;
}

inline void vm_slab_mark(const void* block) {
  const uint32_t n = vm_slab_granule(block);
  vm_slab_of(block)->marks[n >> 6] |= uint64_t(1) << (n & 63);
}

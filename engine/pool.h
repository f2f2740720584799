// The small-block pool's slabs as the collector sees them.
//
// Slabs are 64 KB blocks of the C library's heap, where they take up what the host program has
// freed before the script runs. Each begins with a header that holds two bitmaps, a bit per
// 16-byte granule: the strings that start there, and the ones the current collection has reached.
// A string in the pool is thus marked, and swept, without its own memory being read or written: a
// program that keeps a large list of strings costs the collection a walk of the list's cells and
// of the bitmaps, not of every string. Strings outside the pool (the long ones, and every string in
// a build with the address sanitizer, which has no pool) keep the mark in their header.
//
// A block's slab is found through a set of the slabs' addresses keyed by the 64 KB window each
// starts in: a slab is one window long, so the block lies in the slab that starts in its own
// window or in the one before.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/object.h"

inline constexpr uintptr_t QM_SLAB_BYTES = 64 * 1024;
inline constexpr int32_t QM_SLAB_WORDS = int32_t(QM_SLAB_BYTES / 16 / 64);  // bitmap words

struct alignas(16) qmSlab {
  qmSlab* next;  // the state's slabs, newest first
  uint64_t strings[QM_SLAB_WORDS];
  uint64_t marks[QM_SLAB_WORDS];
};

// A window's first place in the state's set of slab addresses (of `size` places, a power of two).
inline uint32_t vm_slab_slot(uintptr_t window, uint32_t size) {
  return uint32_t(window * 0x9E3779B97F4A7C15ull >> 32) & (size - 1);
}

// The slab that holds the block, or nullptr when it is not in the pool. The newest slab, which new
// blocks mostly come from, is tried first.
inline qmSlab* vm_pool_slab(const qmGlobalState* g, const void* block) {
  const uintptr_t at = uintptr_t(block);
  if (at - uintptr_t(g->slabs) < QM_SLAB_BYTES) return g->slabs;
  const uintptr_t* set = g->slab_set;
  if (!set) return nullptr;
  const uint32_t mask = g->slab_set_size - 1;
  uintptr_t window = at / QM_SLAB_BYTES;
  for (int32_t k = 0; k < 2; k++, window--) {
    for (uint32_t i = vm_slab_slot(window, g->slab_set_size); set[i]; i = (i + 1) & mask) {
      if (set[i] / QM_SLAB_BYTES != window) continue;
      if (at - set[i] < QM_SLAB_BYTES) return reinterpret_cast<qmSlab*>(set[i]);
      break;
    }
  }
  return nullptr;
}

// The word and bit of a block's granule in its slab's bitmaps.
inline uint32_t vm_slab_granule(const qmSlab* slab, const void* block) {
  return uint32_t((uintptr_t(block) - uintptr_t(slab)) >> 4);
}

inline void vm_slab_note_string(qmSlab* slab, const void* block, bool present) {
  const uint32_t n = vm_slab_granule(slab, block);
  const uint64_t bit = uint64_t(1) << (n & 63);
  uint64_t& word = slab->strings[n >> 6];
  word = present ? word | bit : word & ~bit;
}

// Long blocks: the engine's blocks of 1 KB up to 4 MB (long strings, the arrays of long lists)
// in regions of address space of the engine's own, marked for large pages.
//
// A program that keeps megabytes of long strings and makes new ones all the while (a long text
// appended to line by line) goes round tens of megabytes between two collections. In the C
// library's heap those megabytes come in small pages, and each round misses the translation cache
// page by page, which on a virtual machine costs a walk of two page tables: such a program ran up
// to a third slower. A large page is only made for 2 MB that one mapping covers whole and that is
// marked before its first touch; the regions are such mappings, so the rounds go through large
// pages that stay present from one round to the next. Smaller blocks stay in the C library's heap,
// and larger ones in mappings of the C library's own, which it moves whole when they grow.
//
// Each region keeps a bit per unit of 128 bytes; a block takes the first run of free units that
// fits it, so the live blocks gather at the start of the first regions. A freed block's pages stay
// present until the next trim, which the collector asks for once its sweep is done: it keeps only
// as many free pages as the blocks until the next collection are likely to take, and gives the
// others back, whole large pages where nothing in them is taken. A region that becomes empty is
// given back to the system unless it is the only one.
#pragma once

#include <cstddef>

struct qmLongBlocks;

namespace qm {

// Below 1 KB the C library's heap serves. A text appended to line by line passes through every
// length, and while its copies under the least long size lay in that heap, they came in its small
// pages, a trap for each: with 32 KB the least, 20,000
// appends made twice the traps and took 1.4 times as long as with the heap grown in large steps.
// With 4 KB the least, the freed copies under it stayed scattered below live blocks, 2 MB more
// at the peak.
inline constexpr size_t kLongBlockMin = size_t(1) << 10;
inline constexpr size_t kLongBlockEnd = size_t(4) << 20;  // the first size that is not long
// A block takes whole units of an eighth of the least long size, so that it wastes at most an
// eighth of itself.
inline constexpr size_t kLongBlockUnit = kLongBlockMin / 8;

inline bool is_long_block(size_t n) {
  return n >= kLongBlockMin && n < kLongBlockEnd;
}

// A block of n bytes (a long size), or nullptr when no region has room and no new one can be had.
// The first call makes the set of regions.
void* long_blocks_alloc(qmLongBlocks** set, size_t n);
// The block resized in place to newn bytes (a long size), or nullptr when the pages after it are
// taken (it then stays as it was).
void* long_blocks_resize(qmLongBlocks* set, void* block, size_t oldn, size_t newn);
void long_blocks_free(qmLongBlocks* set, void* block, size_t n);
// Gives the host back the free pages beyond those that blocks of `headroom` bytes are likely to
// take, and beyond those the blocks since the last trim took (a program whose long blocks last
// keeps none present for new ones).
void long_blocks_trim(qmLongBlocks* set, size_t headroom);
bool long_blocks_own(const qmLongBlocks* set, const void* block);
// Gives every region back, whatever it holds.
void long_blocks_close(qmLongBlocks** set);

}  // namespace qm

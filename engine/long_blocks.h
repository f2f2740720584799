// Long blocks: the engine's blocks of 32 KB up to 4 MB (long strings, the arrays of long lists)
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
// Each region keeps a bit per 4 KB page; a block takes the first run of free pages that fits it,
// so the live blocks gather at the start of the first regions. A freed block's pages stay present
// until the next trim, which the collector asks for once its sweep is done: it keeps only as many
// free pages as the blocks until the next collection are likely to take, and gives the others
// back, whole large pages where nothing in them is taken. A region that becomes empty is given
// back to the system unless it is the only one.
#pragma once

#include <cstddef>

struct qmLongBlocks;

namespace qm {

// From 32 KB a block's last page wastes at most an eighth of it. Below that the C library's heap
// serves, which a text appended to line by line leaves scattered: each new text is longer than
// the one before, the freed ones are reused only in part, and with the live text near the top
// the heap cannot shrink. Taken from 64 KB, 20,000 appends to one text peaked 4 MB higher.
inline constexpr size_t kLongBlockMin = size_t(32) << 10;
inline constexpr size_t kLongBlockEnd = size_t(4) << 20;  // the first size that is not long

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

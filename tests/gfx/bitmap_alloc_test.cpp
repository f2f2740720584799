// Bitmaps whose pixels come from the large-buffer pool when the pool's own bookkeeping cannot be
// allocated: the bitmap is refused as out of memory, and the buffer made for it goes back.
#include <gtest/gtest.h>

#include "gfx/bitmap.h"
#include "tests/counting_new.h"

using namespace qm;

TEST(LargeBitmaps, ABufferWhoseEntryCannotBeMadeIsRefusedAndReturned) {
  // 4 MB of pixels: the size where the pool serves them. The first one makes the pool.
  qmBitmap* first = qmos_alloc_bitmap(1024, 1024);
  ASSERT_NE(first, nullptr);
  g_refused_allocations = 1;
  EXPECT_EQ(qmos_alloc_bitmap(1024, 1024), nullptr);
  EXPECT_EQ(g_refused_allocations, 0);
  // The leak checker finds the buffer if it was kept; the pool serves the next one as before.
  qmBitmap* bm = qmos_alloc_bitmap(1024, 1024);
  ASSERT_NE(bm, nullptr);
  bm->pixels[1024 * 1024 - 1] = 0x123456;
  qmos_free_bitmap(bm);
  qmos_free_bitmap(first);
}

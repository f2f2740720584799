// Bitmaps whose pixels come from the large-buffer pool when the pool's own bookkeeping cannot be
// allocated: the bitmap is refused as out of memory, and the buffer made for it goes back; the
// thread that makes buffers ready makes none.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

TEST(LargeBitmaps, APreparedBufferWhoseEntryCannotBeMadeIsNotMade) {
  // The preparing thread runs out of memory for a buffer's entry, its one allocation: it makes no
  // buffer and ends, where the exception ended the process, and a bitmap of that size that waited
  // for it makes its own.
  qmos_drop_kept_bitmaps();
  g_passed_allocations = 1;  // the thread's own start, on this thread
  g_refused_allocations = 1;
  qmos_prepare_bitmaps(1024, 1024, 1);
  // This thread allocates nothing until the refusal is spent, so that it is the preparer's.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (g_refused_allocations != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(g_refused_allocations, 0);
  qmBitmap* bm = qmos_alloc_bitmap(1024, 1024);
  ASSERT_NE(bm, nullptr);
  bm->pixels[1024 * 1024 - 1] = 0x123456;
  qmos_free_bitmap(bm);
  qmos_drop_kept_bitmaps();
}

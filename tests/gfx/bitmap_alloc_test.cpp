// Bitmaps whose pixels come from the large-buffer pool when the pool's own bookkeeping cannot be
// allocated: the bitmap is refused as out of memory, and the buffer made for it goes back; the
// thread that makes buffers ready makes none, and when that thread cannot be started the pool
// serves as before.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>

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

namespace {

// f's answer when it comes within a few seconds. A call that waits for good is left waiting on a
// thread of its own, so that the test fails instead of hanging.
template <typename F>
std::optional<std::invoke_result_t<F>> answer_in_time(F f) {
  using Answer = std::invoke_result_t<F>;
  auto answer = std::make_shared<std::promise<Answer>>();
  std::future<Answer> got = answer->get_future();
  std::thread([f, answer] { answer->set_value(f()); }).detach();
  if (got.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return std::nullopt;
  return got.get();
}

// After a preparing thread that could not be started: a bitmap of the prepared size is made at
// once instead of waiting for a buffer nobody makes, and the display's end does not wait for it.
void expect_pool_serves_and_ends() {
  const auto bm = answer_in_time([] { return qmos_alloc_bitmap(1024, 1024); });
  ASSERT_TRUE(bm.has_value()) << "an allocation waits for a buffer nobody makes";
  ASSERT_NE(*bm, nullptr);
  (*bm)->pixels[1024 * 1024 - 1] = 0x123456;
  qmos_free_bitmap(*bm);
  EXPECT_TRUE(answer_in_time([] {
    qmos_drop_kept_bitmaps();
    return true;
  })) << "dropping the kept buffers waits for a preparing that never runs";
}

}  // namespace

TEST(LargeBitmaps, APreparingThreadThatCannotStartLeavesNothingWaiting) {
  // Memory runs out for the thread's start, its one allocation on the caller's thread: where the
  // pool asked to make buffers ready.
  qmos_drop_kept_bitmaps();
  g_refused_allocations = 1;
  EXPECT_NO_THROW(qmos_prepare_bitmaps(1024, 1024, 1));
  ASSERT_EQ(g_refused_allocations, 0);
  ASSERT_NO_FATAL_FAILURE(expect_pool_serves_and_ends());

  // And where a bitmap took the one kept buffer of the prepared size, which has it made again: the
  // bitmap still gets that buffer, which went with the exception.
  qmBitmap* kept = qmos_alloc_bitmap(1024, 1024);
  ASSERT_NE(kept, nullptr);
  qmos_free_bitmap(kept);
  qmos_prepare_bitmaps(1024, 1024, 1);  // the kept one is enough: no thread yet
  g_refused_allocations = 1;
  qmBitmap* taker = nullptr;
  EXPECT_NO_THROW(taker = qmos_alloc_bitmap(1024, 1024));
  ASSERT_EQ(g_refused_allocations, 0);
  ASSERT_NE(taker, nullptr);
  taker->pixels[1024 * 1024 - 1] = 0x123456;
  ASSERT_NO_FATAL_FAILURE(expect_pool_serves_and_ends());
  qmos_free_bitmap(taker);
  qmos_drop_kept_bitmaps();
}

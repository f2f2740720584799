// The regions of long blocks: where blocks go, growth in place, and what goes back to the system.
#include "engine/long_blocks.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/host_pages.h"

namespace {

using namespace qm;

constexpr size_t kPage = 4096;
constexpr size_t kRegion = size_t(64) << 20;

struct LongBlocks : ::testing::Test {
  void TearDown() override { long_blocks_close(&set); }
  qmLongBlocks* set = nullptr;
};

// Blocks are taken first-fit in whole pages: a freed run is reused by the next block that fits,
// and a block that does not fit goes past it.
TEST_F(LongBlocks, FirstFitInWholePages) {
  constexpr size_t k16 = 16 * kPage;
  char* a = static_cast<char*>(long_blocks_alloc(&set, 100000));  // 25 pages
  char* b = static_cast<char*>(long_blocks_alloc(&set, k16));
  char* c = static_cast<char*>(long_blocks_alloc(&set, k16));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(uintptr_t(a) % kRegion, 0u);
  EXPECT_EQ(b, a + 25 * kPage);
  EXPECT_EQ(c, b + k16);
  EXPECT_TRUE(long_blocks_own(set, a + 5));
  std::vector<char> outside(16);
  EXPECT_FALSE(long_blocks_own(set, outside.data()));

  long_blocks_free(set, a, 100000);
  EXPECT_EQ(long_blocks_alloc(&set, 2 * k16), c + k16);  // 32 pages: too big
  EXPECT_EQ(long_blocks_alloc(&set, k16), a);            // 16 pages: fits
}

// Growth takes the free pages after a block in place, keeping its bytes; growth into a taken page
// is refused with the block unchanged, and shrinking gives the tail back.
TEST_F(LongBlocks, ResizeInPlace) {
  char* a = static_cast<char*>(long_blocks_alloc(&set, kLongBlockMin));
  std::memset(a, 'x', kLongBlockMin);
  EXPECT_EQ(long_blocks_resize(set, a, kLongBlockMin, 3 * kLongBlockMin), a);
  EXPECT_EQ(a[kLongBlockMin - 1], 'x');
  char* b = static_cast<char*>(long_blocks_alloc(&set, kLongBlockMin));
  EXPECT_EQ(b, a + 3 * kLongBlockMin);
  EXPECT_EQ(long_blocks_resize(set, a, 3 * kLongBlockMin, 3 * kLongBlockMin + 1), nullptr);
  EXPECT_EQ(long_blocks_resize(set, a, 3 * kLongBlockMin, kLongBlockMin), a);
  EXPECT_EQ(long_blocks_alloc(&set, 2 * kLongBlockMin), a + kLongBlockMin);
}

// Blocks past the first region's end open another; once that one is empty again it goes back to
// the system, and the first keeps serving.
TEST_F(LongBlocks, AnEmptyRegionGoesBack) {
  const size_t block = kLongBlockEnd - kPage;
  std::vector<char*> blocks;
  for (size_t held = 0; held + block <= kRegion; held += block)
    blocks.push_back(static_cast<char*>(long_blocks_alloc(&set, block)));
  char* beyond = static_cast<char*>(long_blocks_alloc(&set, block));
  ASSERT_NE(beyond, nullptr);
  EXPECT_NE(uintptr_t(beyond) / kRegion, uintptr_t(blocks[0]) / kRegion);
  std::memset(beyond, 1, block);
  long_blocks_free(set, beyond, block);
  EXPECT_FALSE(long_blocks_own(set, beyond));
  long_blocks_free(set, blocks.back(), block);
  EXPECT_EQ(long_blocks_alloc(&set, block), blocks.back());
}

// Pages far above the last block are given back: they read as zeros when taken again, while the
// pages of live blocks keep their bytes.
TEST_F(LongBlocks, PagesHighAboveTheLastBlockGoBack) {
  const size_t block = kLongBlockEnd - kPage;
  std::vector<char*> blocks;
  for (int i = 0; i < 12; i++) {
    blocks.push_back(static_cast<char*>(long_blocks_alloc(&set, block)));
    std::memset(blocks.back(), 7, block);
  }
  for (int i = 11; i >= 1; i--) long_blocks_free(set, blocks[i], block);
  EXPECT_EQ(blocks[0][block - 1], 7);
  char* again = static_cast<char*>(long_blocks_alloc(&set, block));
  ASSERT_EQ(again, blocks[1]);
  EXPECT_EQ(again[0], 7);  // close above the live block: kept
  char* high = nullptr;
  for (int i = 2; i <= 10; i++) high = static_cast<char*>(long_blocks_alloc(&set, block));
  EXPECT_EQ(high, blocks[10]);
  EXPECT_EQ(high[0], 0);
}

// The host's pages: a populated range is present at once, and only its whole pages are asked for
// (a slab's first and last page may be shared with the C library's own bytes).
TEST(HostPages, PopulateAsksForTheWholePagesInside) {
  constexpr size_t kPages = 8;
  char* at = static_cast<char*>(host_pages_map(kPages * kPage, kPage));
  ASSERT_NE(at, nullptr);
  auto present = [&] {
    unsigned char in[kPages];
    EXPECT_EQ(mincore(at, kPages * kPage, in), 0);
    std::string map;
    for (unsigned char page : in) map += (page & 1) ? '1' : '0';
    return map;
  };
  EXPECT_EQ(present(), "00000000");
  host_pages_populate(at + 100, 5 * kPage);  // whole pages 1 to 4
  const std::string after = present();
  // A host without the request leaves the pages to come as they are touched.
  if (after != "00000000") {
    EXPECT_EQ(after, "01111000");
  }
  host_pages_discard(at, kPages * kPage);
  EXPECT_EQ(present(), "00000000");
  host_pages_unmap(at, kPages * kPage);
}

}  // namespace

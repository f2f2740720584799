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

// Blocks are taken first-fit in whole units: a freed run is reused by the next block that fits,
// and a block that does not fit goes past it.
TEST_F(LongBlocks, FirstFitInWholeUnits) {
  constexpr size_t k16 = 16 * kPage;
  char* a = static_cast<char*>(long_blocks_alloc(&set, 100000));  // 782 units of 128 bytes
  char* b = static_cast<char*>(long_blocks_alloc(&set, k16));
  char* c = static_cast<char*>(long_blocks_alloc(&set, k16));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(uintptr_t(a) % kRegion, 0u);
  EXPECT_EQ(b, a + 782 * 128);
  EXPECT_EQ(c, b + k16);
  EXPECT_TRUE(long_blocks_own(set, a + 5));
  std::vector<char> outside(16);
  EXPECT_FALSE(long_blocks_own(set, outside.data()));

  long_blocks_free(set, a, 100000);
  EXPECT_EQ(long_blocks_alloc(&set, 2 * k16), c + k16);  // too big
  EXPECT_EQ(long_blocks_alloc(&set, k16), a);            // fits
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

// How many of the pages of [at, at + bytes) are present.
size_t present_pages(const char* at, size_t bytes) {
  std::vector<unsigned char> in(bytes / kPage);
  EXPECT_EQ(mincore(const_cast<char*>(at), bytes, in.data()), 0);
  size_t n = 0;
  for (unsigned char page : in) n += page & 1;
  return n;
}

// A trim keeps free pages beside live blocks before whole free large pages (giving those back
// would split their large page), and gives back what its budget, in whole large pages, does not
// cover: a large page with nothing taken whole, the free runs of one with live blocks, whose
// bytes stay. The budget is never more than the pages taken since the last trim.
TEST_F(LongBlocks, TrimKeepsWhatItsBudgetCoversAndGivesBackTheRest) {
  constexpr size_t kMB = size_t(1) << 20;  // two to a large page
  std::vector<char*> b;
  for (int i = 0; i < 6; i++) {
    b.push_back(static_cast<char*>(long_blocks_alloc(&set, kMB)));
    std::memset(b.back(), 7, kMB);
  }
  ASSERT_EQ(b[5], b[0] + 5 * kMB);
  for (int i : {1, 2, 3, 5}) long_blocks_free(set, b[i], kMB);
  long_blocks_trim(set, kMB);  // one large page's worth: b[1] and b[5]
  EXPECT_EQ(present_pages(b[1], kMB), kMB / kPage);
  EXPECT_EQ(present_pages(b[5], kMB), kMB / kPage);
  EXPECT_EQ(present_pages(b[2], 2 * kMB), 0u);

  long_blocks_trim(set, 64 * kMB);  // nothing taken since
  EXPECT_EQ(present_pages(b[1], kMB), 0u);
  EXPECT_EQ(present_pages(b[5], kMB), 0u);
  EXPECT_EQ(b[0][kMB - 1], 7);
  EXPECT_EQ(b[4][0], 7);
  EXPECT_EQ(b[4][kMB - 1], 7);
  EXPECT_EQ(static_cast<char*>(long_blocks_alloc(&set, 3 * kMB))[0], 0);
}

// Blocks share host pages, and a trim gives back only the whole pages of a free run: the bytes of
// the live blocks on its first and last page stay.
TEST_F(LongBlocks, TrimKeepsPagesSharedWithLiveBlocks) {
  char* x = static_cast<char*>(long_blocks_alloc(&set, kPage / 2));
  char* y = static_cast<char*>(long_blocks_alloc(&set, 2 * kPage));
  char* z = static_cast<char*>(long_blocks_alloc(&set, kPage / 2));
  ASSERT_EQ(y, x + kPage / 2);
  ASSERT_EQ(z, y + 2 * kPage);
  std::memset(x, 7, 3 * kPage);
  long_blocks_free(set, y, 2 * kPage);
  long_blocks_trim(set, 0);
  EXPECT_EQ(present_pages(x + kPage, kPage), 0u);  // the one whole page of y's run
  EXPECT_EQ(x[0], 7);
  EXPECT_EQ(x[kPage / 2 - 1], 7);
  EXPECT_EQ(y[0], 7);  // y's part of the shared page stays, though free
  EXPECT_EQ(z[0], 7);
  EXPECT_EQ(z[kPage / 2 - 1], 7);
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

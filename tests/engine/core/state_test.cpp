// Opening and closing an instance, the allocator's accounting, the stack interface basics.
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/errcodes.h"
#include "engine/gc.h"
#include "engine/long_blocks.h"
#include "engine/memory.h"
#include "engine/table.h"
#include "fixture.h"

namespace {

using StateTest = EngineTest;

TEST_F(StateTest, FreshInstanceLayout) {
  EXPECT_EQ(L->stacksize, 45);
  EXPECT_EQ(L->stack_last - L->stack, 39);
  EXPECT_EQ(L->size_ci, 8);
  EXPECT_EQ(L->base, L->stack + 1);
  EXPECT_EQ(L->ci->top, L->base + 20);
  EXPECT_EQ(L->g->strt.size, 32);
  qmTable* meta = hvalue(&L->g->default_meta);
  EXPECT_EQ(meta->metatable, meta);
  EXPECT_EQ(globals_table(L)->lsizenode, 4);
  EXPECT_EQ(registry_table(L)->sizearray, 4);
  EXPECT_EQ(globals_table(L)->metatable, meta);
  EXPECT_STREQ(L->g->tmname[QM_EV_CALL]->data(), "__call");
  EXPECT_EQ(L->g->GCthreshold, 4 * L->g->nblocks);
}

TEST_F(StateTest, AllocatorRefusesHugeBlocksAndCountsExactly) {
  size_t before = vm_bytes_in_use(L);
  void* p = vm_malloc(L, 100);
  EXPECT_EQ(vm_bytes_in_use(L), before + 100);
  p = vm_realloc(L, p, 100, 40);
  EXPECT_EQ(vm_bytes_in_use(L), before + 40);
  vm_free(L, p, 40);
  EXPECT_EQ(vm_bytes_in_use(L), before);
  EXPECT_EQ(raises([&] { vm_realloc(L, nullptr, 0, 4294967293u); }), qm::ERR_MEM);
  EXPECT_EQ(vm_bytes_in_use(L), before);
}

// Closing frees the blocks above the pool's sizes whole, not through the objects that hold them:
// two still held (one grown, and so moved) go with the state, which the leak checker sees.
TEST(StateClose, LargeBlocksStillHeldGoWithTheState) {
  qmState* L = vm_open();
  ASSERT_NE(L, nullptr);
  const size_t before = vm_bytes_in_use(L);
  void* a = vm_malloc(L, 1000);
  void* b = vm_malloc(L, 5000);
  void* c = vm_malloc(L, 300);
  b = vm_realloc(L, b, 5000, size_t(1) << 20);
  vm_free(L, c, 300);
  EXPECT_EQ(vm_bytes_in_use(L), before + 1000 + (size_t(1) << 20));
  ASSERT_NE(a, nullptr);
  vm_close_state(L);
  // Only a build that frees every block on its own before the close counts a residue.
  if (QM_SANITIZED) {
    EXPECT_EQ(vm_close_residue, 1000 + (size_t(1) << 20));
  }
}

// The name and the flags of the mapping that holds an address, from the process's own map.
struct Mapping {
  std::string name;
  std::string flags;
};
Mapping mapping_of(const void* at) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  Mapping m;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long lo, hi;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &lo, &hi) == 2) {
      inside = uintptr_t(at) >= lo && uintptr_t(at) < hi;
      if (inside) m.name = line.substr(line.find_last_of(' ') + 1);
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      m.flags = line;
      return m;
    }
  }
  return m;
}

// An engine holding megabytes of long blocks puts the next ones in mappings of its own marked for
// large pages, outside the C library's heap, where the first ones stay. Once they are freed, a
// collection gives their pages back.
TEST(StateHeap, LongBlocksGoToLargePagesOfTheEnginesOwn) {
  if (QM_SANITIZED) GTEST_SKIP() << "the sanitizer's allocator keeps its own mappings";
  qmState* L = vm_open();
  ASSERT_NE(L, nullptr);
  std::vector<void*> blocks;
  constexpr size_t kBlock = size_t(64) << 10;
  for (int i = 0; i < 1024; i++) blocks.push_back(vm_malloc(L, kBlock));
  const Mapping last = mapping_of(blocks.back());
  EXPECT_NE(last.flags.find(" hg"), std::string::npos);
  EXPECT_NE(last.name, "[heap]");
  EXPECT_EQ(mapping_of(blocks.front()).name, "[heap]");
  // a block of half that size joins them: text grown line by line passes through such sizes
  void* half = vm_malloc(L, kBlock / 2);
  EXPECT_EQ(mapping_of(half).name, last.name);
  EXPECT_NE(mapping_of(half).flags.find(" hg"), std::string::npos);
  vm_free(L, half, kBlock / 2);

  char* last_bytes = static_cast<char*>(blocks.back());
  std::memset(last_bytes, 1, kBlock);
  for (void* b : blocks) vm_free(L, b, kBlock);
  unsigned char present[kBlock / 4096];
  ASSERT_EQ(mincore(last_bytes, kBlock, present), 0);
  EXPECT_EQ(present[0] & 1, 1);
  vm_collect_garbage(L);
  ASSERT_EQ(mincore(last_bytes, kBlock, present), 0);
  size_t still = 0;
  for (unsigned char page : present) still += page & 1;
  EXPECT_EQ(still, 0u);
  vm_close_state(L);
}

// A block resized across the engine's two allocators (the C library's heap and a long-block
// region) is copied: the region's own resize keeps the bytes in place, so only a test of the move
// shows a copy that was left out.
TEST(StateHeap, ResizeAcrossHeapAndRegionKeepsTheBytes) {
  if (QM_SANITIZED) GTEST_SKIP() << "the sanitizer's allocator keeps its own mappings";
  qmState* L = vm_open();
  ASSERT_NE(L, nullptr);
  constexpr size_t kBlock = size_t(64) << 10;
  std::vector<void*> blocks;
  for (int i = 0; i < 1024; i++) blocks.push_back(vm_malloc(L, kBlock));
  auto fill = [](void* p, size_t n) {
    for (size_t i = 0; i < n; i++) static_cast<unsigned char*>(p)[i] = uint8_t(i * 7 + i / 4093);
  };
  auto same = [](const void* p, size_t n) {
    for (size_t i = 0; i < n; i++)
      if (static_cast<const unsigned char*>(p)[i] != uint8_t(i * 7 + i / 4093)) return false;
    return true;
  };
  struct Move {
    const char* what;
    size_t index;  // the first block lies in the heap, the last in a region
    size_t to;
    bool to_region;
  };
  // clang-format off
  const Move moves[] = {
      {"heap to region, grown",  0,    kBlock + kBlock / 2,   true},
      {"region to heap, shrunk", 1023, qm::kLongBlockMin / 2, false},
  };
  // clang-format on
  std::vector<size_t> sizes(blocks.size(), kBlock);
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    void*& block = blocks[m.index];
    ASSERT_EQ(mapping_of(block).name == "[heap]", m.to_region);
    fill(block, kBlock);
    block = vm_realloc(L, block, kBlock, m.to);
    sizes[m.index] = m.to;
    EXPECT_EQ(mapping_of(block).name == "[heap]", !m.to_region);
    EXPECT_TRUE(same(block, std::min(kBlock, m.to)));
  }
  for (size_t i = 0; i < blocks.size(); i++) vm_free(L, blocks[i], sizes[i]);
  vm_close_state(L);
}

TEST_F(StateTest, WorkloadLeavesNoResidue) {
  // Grows the stack, the string table and tables; TearDown checks the byte accounting.
  for (int i = 0; i < 3000; i++) {
    vm_push_number(L, i);
    if (i % 20 == 0) vm_check_stack(L, 40);
  }
  vm_set_top(L, 0);
  vm_new_table(L);
  for (int i = 0; i < 500; i++) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "k%d", i);
    vm_push_string(L, buf);
    vm_push_number(L, i);
    vm_raw_set(L, 1);
    vm_push_number(L, i);
    vm_raw_seti(L, 1, i);
  }
  EXPECT_GT(L->stacksize, 45);
}

TEST_F(StateTest, StackOperations) {
  vm_push_number(L, 1);
  vm_push_string(L, "two");
  vm_push_cstring(L, nullptr);
  EXPECT_EQ(vm_get_top(L), 3);
  EXPECT_EQ(vm_type(L, 3), QM_TNIL);
  EXPECT_EQ(vm_type(L, 4), QM_TNONE);
  vm_set_top(L, -1);  // pops nothing
  EXPECT_EQ(vm_get_top(L), 3);
  vm_set_top(L, -2);  // pops one
  EXPECT_EQ(vm_get_top(L), 2);
  vm_push_number(L, 0.1);
  EXPECT_STREQ(vm_to_string(L, -1), "0.1");
  EXPECT_EQ(vm_type(L, -1), QM_TSTRING);  // converted in place
  vm_insert(L, 1);
  EXPECT_STREQ(vm_to_string(L, 1), "0.1");
  EXPECT_EQ(vm_to_number(L, 2), 1);
  vm_remove(L, 1);
  EXPECT_EQ(vm_to_number(L, 1), 1);
  vm_push_number(L, 9);
  vm_replace(L, 1);
  EXPECT_EQ(vm_to_number(L, 1), 9);
  EXPECT_EQ(vm_get_top(L), 2);
  EXPECT_TRUE(vm_is_number(L, 1));
  vm_push_string(L, "$10");
  EXPECT_TRUE(vm_is_number(L, -1));
  EXPECT_EQ(vm_to_number(L, -1), 16);
}

TEST_F(StateTest, CheckStackRefusesOverlargeFrames) {
  for (int i = 0; i < 2040; i++) {
    ASSERT_TRUE(vm_check_stack(L, 1));
    vm_push_number(L, i);
  }
  EXPECT_FALSE(vm_check_stack(L, 9));
  EXPECT_TRUE(vm_check_stack(L, 8));
}

TEST_F(StateTest, RawTableAccessAndNext) {
  vm_new_table(L);
  vm_push_string(L, "k");
  vm_push_number(L, 42);
  vm_raw_set(L, 1);
  vm_push_number(L, 7);
  vm_raw_seti(L, 1, 0);
  vm_push_string(L, "k");
  vm_raw_get(L, 1);
  EXPECT_EQ(vm_to_number(L, -1), 42);
  vm_set_top(L, 1);
  vm_raw_geti(L, 1, 0);
  EXPECT_EQ(vm_to_number(L, -1), 7);
  vm_set_top(L, 1);
  int n = 0;
  vm_push_nil(L);
  while (vm_next(L, 1)) {
    n++;
    vm_set_top(L, -2);
  }
  EXPECT_EQ(n, 2);
  EXPECT_EQ(vm_get_top(L), 1);
}

}  // namespace

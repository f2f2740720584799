#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace qm {
namespace {

// The draws are the C library's for every kind of seed (0, small, the sign bit set), also taken
// many at a time (runs shorter and longer than the fill's blocks, every kind of bound), and a run
// of bytes leaves the sequence where single draws would have.
TEST(Random, DrawsMatchTheCLibrary) {
  for (uint32_t seed :
       {0u, 1u, 2u, 99u, 4711u, 123456789u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    std::srand(seed);
    random_seed(seed);
    for (int32_t i = 0; i < 2000; ++i)
      ASSERT_EQ(random_next(), std::rand()) << "seed " << seed << ", draw " << i;
    for (const auto& [count, bound] :
         {std::pair{1001, 255}, std::pair{9000, 255}, std::pair{4096, 256}, std::pair{30, 1},
          std::pair{5000, 7}, std::pair{1, 128}, std::pair{0, 255}}) {
      std::vector<uint8_t> bytes(static_cast<size_t>(count));
      random_fill_bytes(bytes.data(), bytes.size(), uint32_t(bound));
      for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], uint8_t(std::rand() % bound))
            << "seed " << seed << ", bound " << bound << ", byte " << i;
      ASSERT_EQ(random_next(), std::rand()) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace qm

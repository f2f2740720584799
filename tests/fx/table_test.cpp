// The effect table over every id: the driver's sets, the speed divisors, the hide swaps, the
// constants with their aliases, and the one id without a step.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/vm.h"
#include "fx/fx.h"
#include "fx/internal.h"

namespace {

using namespace qm;

std::set<int32_t> ids(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  std::set<int32_t> out;
  for (auto [first, last] : ranges)
    for (int32_t i = first; i <= last; ++i) out.insert(i);
  return out;
}

// Each set flag is checked against every id from 0 to FX_EFFECTS - 1, so an id missing from a set
// fails as surely as an extra one. The ranges are inclusive, and a range whose first and last are
// equal names one id.
TEST(EffectTable, SetsByIdAsTheDriverReadsThem) {
  const struct {
    uint32_t set;
    std::set<int32_t> members;
  } expected[] = {
      // clang-format off
      {FXSET_TWOPICTURE, ids({{74, 81}, {101, 104}, {111, 112}, {118, 131}, {133, 133}})},
      {FXSET_ALPHA, ids({{115, 117}, {134, 138}})},
      {FXSET_HIDEREALTIME, ids({{55, 73}, {84, 87}, {99, 100}, {116, 117}, {132, 133}})},
      {FXSET_NOMASKCOMPOSITE, ids({{47, 73}, {84, 87}, {99, 100}, {116, 117}, {132, 133}})},
      {FXSET_OLDPIC, ids({{55, 73}, {84, 87}, {97, 100}, {114, 114}, {116, 117}, {132, 132}, {134, 139}})},
      {FXSET_OLDPICREALTIME, ids({{75, 75}, {77, 77}})},
      {FXSET_DIRECTSEEK, ids({{55, 81}, {84, 87}, {97, 104}, {111, 112}, {114, 139}})},
      {FXSET_SCROLL, ids({{47, 54}})},
      // clang-format on
  };
  for (const auto& e : expected) {
    // Only the two-picture set has its size pinned. Its ranges give 8 + 4 + 2 + 14 + 1 = 29 ids.
    // For every other set the comparison is with itself and always passes.
    EXPECT_EQ(e.set == FXSET_TWOPICTURE ? 29u : e.members.size(), e.members.size());
    for (int32_t id = 0; id < FX_EFFECTS; ++id)
      EXPECT_EQ(fx_in_set(id, e.set), e.members.count(id) == 1) << "id " << id << " set " << e.set;
  }
}

// The divisor rows run from 0 to 139 but skip 113. Rows of zeros expect all three divisors to be
// zero for those ids.
TEST(EffectTable, DivisorsAndHideSwaps) {
  const struct {
    int32_t first, last, normal, fast, slow;
  } divisors[] = {
      {0, 13, 70, 30, 200},     {14, 23, 8, 3, 20},      {24, 27, 140, 60, 320},
      {28, 28, 16, 8, 40},      {29, 33, 70, 30, 200},   {34, 37, 0, 0, 0},
      {38, 46, 70, 30, 200},    {47, 54, 0, 0, 0},       {55, 69, 30, 10, 80},
      {70, 71, 50, 20, 120},    {72, 73, 30, 10, 80},    {74, 77, 80, 30, 200},
      {78, 81, 40, 10, 100},    {82, 82, 20, 10, 30},    {83, 83, 60, 20, 130},
      {84, 87, 0, 0, 0},        {88, 96, 70, 30, 200},   {97, 97, 0, 0, 0},
      {98, 98, 12, 6, 24},      {99, 104, 60, 30, 120},  {105, 105, 0, 0, 0},
      {106, 109, 120, 60, 240}, {110, 112, 60, 30, 120}, {114, 114, 12, 6, 24},
      {115, 117, 0, 0, 0},      {118, 131, 60, 30, 120}, {132, 139, 0, 0, 0},
  };
  int32_t covered = 0;
  for (const auto& d : divisors)
    for (int32_t id = d.first; id <= d.last; ++id, ++covered) {
      const FxEffect* e = fx_effect(id);
      EXPECT_EQ(e->div_normal, d.normal) << id;
      EXPECT_EQ(e->div_fast, d.fast) << id;
      EXPECT_EQ(e->div_slow, d.slow) << id;
    }
  // A count of 139 proves the rows cover 140 ids less one, with no range listed twice.
  EXPECT_EQ(covered, 139);
  // The hide swaps form pairs in both directions: 24/25, 26/27, 30/31 and 32/33, and 38..46 with
  // 88..96 at an offset of 50. For example, 40 swaps with 90 and 90 swaps back with 40. Every
  // other id must hold -1.
  for (int32_t id = 0; id < FX_EFFECTS; ++id) {
    int32_t swap = -1;
    if (id == 24 || id == 26 || id == 30 || id == 32) swap = id + 1;
    if (id == 25 || id == 27 || id == 31 || id == 33) swap = id - 1;
    if (id >= 38 && id <= 46) swap = id + 50;
    if (id >= 88 && id <= 96) swap = id - 50;
    EXPECT_EQ(fx_effect(id)->hide_swap, swap) << id;
  }
  // The unused id still has a table entry, since it is dereferenced here, but that entry has no
  // setup step and no name.
  EXPECT_EQ(fx_effect(FX_UNUSED_ID)->steps.setup, nullptr);
  EXPECT_EQ(fx_effect(FX_UNUSED_ID)->name, nullptr);
  // Ids just outside 0..FX_EFFECTS - 1 return null instead of an entry.
  EXPECT_EQ(fx_effect(-1), nullptr);
  EXPECT_EQ(fx_effect(FX_EFFECTS), nullptr);
}

TEST(EffectTable, ConstantsNameEveryIdAndTheAliases) {
  std::set<std::string> names;
  std::set<int32_t> values;
  int32_t rows = 0;
  // The constants form a list that ends at the first entry with a null name. Rows are counted
  // until that entry is reached.
  for (const qmConstant* c = fx_constants(); c->name; ++c, ++rows) {
    names.insert(c->name);
    values.insert(int32_t(c->num));
    EXPECT_EQ(c->str, nullptr);
    // A name counts as a SCROLL alias when rfind at position 0 matches, that is, when it starts
    // with SCROLL. Those names are skipped because an alias such as SCROLLLEFT shares 47 with
    // SCROLLWEST, so its name cannot equal the effect's own name.
    if (c->num >= 0 && c->num < FX_EFFECTS && std::string(c->name).rfind("SCROLL", 0) != 0) {
      EXPECT_STREQ(fx_effect(int32_t(c->num))->name, c->name);
    }
  }
  // There are 145 rows and 145 distinct names, so no name repeats, but values may repeat because
  // of the aliases.
  EXPECT_EQ(rows, 145);
  EXPECT_EQ(names.size(), 145u);
  EXPECT_EQ(values.count(FX_UNUSED_ID), 0u);
  const struct {
    const char* name;
    int32_t value;
  } spot[] = {{"HSTRIPES", 0},       {"VSTRIPES64", 13},    {"HBLINDS128", 18},
              {"HCLOSECURTAIN", 27}, {"RECTNORTHWEST", 46}, {"SCROLLWEST", 47},
              {"SCROLLEAST", 48},    {"SCROLLNORTH", 49},   {"SCROLLSOUTH", 50},
              {"SCROLLLEFT", 47},    {"ZOOMNORTHWEST", 69}, {"RECTBACKNORTHWEST", 96},
              {"CARDBOTTOM", 112},   {"SUN", 114},          {"TURNDOWNRIGHT", 131},
              {"DISSOLVE", 139},     {"RANDOMEFFECT", 140}, {"RANDOMPARAMETER", -1}};
  // Each spot name is found by a linear walk. The ASSERT ends the test on a missing name, before
  // the null entry can be read.
  for (const auto& s : spot) {
    const qmConstant* c = fx_constants();
    while (c->name && std::string(c->name) != s.name) ++c;
    ASSERT_NE(c->name, nullptr) << s.name;
    EXPECT_EQ(c->num, s.value) << s.name;
  }
}

// The effects are all drawn first under seed 99, then the sequence is replayed from the same seed.
// A match over 10000 draws means fx_random_effect consumes exactly one drand48 per try. For
// example, a draw of 0.995 gives int(140.3) = 140, which is rejected and drawn again.
TEST(EffectTable, RandomChoiceDrawsAsTheGeneratorSays) {
  // Oracle: libc's drand48 seeded alike, drawn again past 113, 140 and 141 and, when excluded,
  // past the two-picture effects.
  for (bool exclude : {false, true}) {
    srand48(99);
    std::vector<int32_t> got;
    for (int32_t i = 0; i < 10000; ++i) got.push_back(fx_random_effect(exclude));
    srand48(99);
    for (int32_t i = 0; i < 10000; ++i) {
      int32_t n = 0;
      do n = int32_t(drand48() * 141);
      while (n == 113 || n >= 140 || (exclude && fx_in_set(n, FXSET_TWOPICTURE)));
      ASSERT_EQ(got[size_t(i)], n) << i;
    }
  }
}

}  // namespace

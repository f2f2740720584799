// The programming interface beyond raw stack work: comparisons, conversions, user data,
// metatables, environments, upvalues and concatenation.
#include <cstring>

#include "engine/errcodes.h"
#include "engine/table.h"
#include "tests/engine/core/fixture.h"

namespace {

using namespace qm;

using InterfaceTest = EngineTest;

int32_t cmd_noop(qmState*) {
  return 0;
}

TEST_F(InterfaceTest, ComparisonsOfUnrelatedTypesAnswerZeroWithoutRaising) {
  vm_set_top(L, 0);
  vm_push_number(L, 1);    // 1
  vm_push_string(L, "1");  // 2
  vm_new_table(L);         // 3
  vm_push_nil(L);          // 4
  vm_push_number(L, 0);    // 5
  vm_push_string(L, "b");  // 6
  vm_push_string(L, "a");  // 7
  int32_t eq = -1, lt = -1;
  EXPECT_EQ(raises([&] {
              // The number 1 and the string "1" are neither equal nor ordered, and neither call
              // raises.
              eq = vm_equal(L, 1, 2);
              lt = vm_less_than(L, 1, 2);
            }),
            0);
  EXPECT_EQ(eq, 0);
  EXPECT_EQ(lt, 0);
  EXPECT_EQ(raises([&] {
              // A table against a number is unequal, and a table with no __lt is not less than
              // itself, again without raising.
              eq = vm_equal(L, 3, 1);
              lt = vm_less_than(L, 3, 3);
            }),
            0);
  EXPECT_EQ(eq, 0);
  EXPECT_EQ(lt, 0);
  EXPECT_EQ(vm_equal(L, 4, 5), 1);  // nil counts as 0
  // nil, counting as 0, is less than 1.
  EXPECT_EQ(vm_less_than(L, 4, 1), 1);
  // Strings order by content, so "a" comes before "b".
  EXPECT_EQ(vm_less_than(L, 7, 6), 1);
  EXPECT_EQ(vm_less_than(L, 6, 7), 0);
  EXPECT_EQ(vm_equal(L, 3, 3), 1);
  EXPECT_EQ(vm_equal(L, 1, 50), 0);  // none
  // The raw comparison does not apply the nil-as-0 rule.
  EXPECT_EQ(vm_raw_equal(L, 4, 5), 0);
}

int32_t lt_always(qmState* L) {
  vm_push_number(L, 1);
  return 1;
}

TEST_F(InterfaceTest, LessThanUsesASharedLtEvent) {
  vm_set_top(L, 0);
  // One metatable with __lt is shared by both tables made below.
  vm_new_table(L);  // 1: metatable
  vm_push_string(L, "__lt");
  vm_push_cfunction(L, lt_always);
  vm_raw_set(L, 1);
  for (int i = 0; i < 2; i++) {
    vm_new_table(L);
    // A copy of the metatable is pushed because vm_set_metatable pops it.
    vm_push_value(L, 1);
    EXPECT_EQ(vm_set_metatable(L, -2), 1);
  }
  // Both operands carry the same __lt, so lt_always answers and the result is 1.
  EXPECT_EQ(vm_less_than(L, 2, 3), 1);
}

TEST_F(InterfaceTest, ConversionsAndPointers) {
  vm_set_top(L, 0);
  vm_push_number(L, 0);                  // 1
  vm_push_string(L, "");                 // 2
  vm_push_boolean(L, 0);                 // 3
  vm_push_cfunction(L, cmd_noop);        // 4
  void* block = vm_new_userdata(L, 24);  // 5
  vm_push_lightuserdata(L, this);        // 6
  vm_new_table(L);                       // 7
  // vm_to_boolean is not the truth rule: 0 and "" are true here
  EXPECT_EQ(vm_to_boolean(L, 1), 1);
  EXPECT_EQ(vm_to_boolean(L, 2), 1);
  EXPECT_EQ(vm_to_boolean(L, 3), 0);
  // Index 40 is past the top and reads as false.
  EXPECT_EQ(vm_to_boolean(L, 40), 0);
  EXPECT_EQ(vm_to_cfunction(L, 4), cmd_noop);
  EXPECT_EQ(vm_to_cfunction(L, 1), nullptr);
  EXPECT_EQ(vm_to_userdata(L, 5), block);
  EXPECT_EQ(vm_to_userdata(L, 6), this);
  // A table is not user data, so the answer is null.
  EXPECT_EQ(vm_to_userdata(L, 7), nullptr);
  EXPECT_TRUE(vm_is_userdata(L, 5) && vm_is_userdata(L, 6) && !vm_is_userdata(L, 7));
  // Stack index 7 is base slot 6, as stack indices start at 1.
  EXPECT_EQ(vm_to_pointer(L, 7), static_cast<const void*>(L->base[6].v.gc));
  EXPECT_EQ(vm_to_pointer(L, 1), nullptr);
  EXPECT_EQ(vm_type(L, 5), QM_TUSERDATA);
  std::memset(block, 0xAB, 24);  // the whole block is usable (ASan checks)
}

TEST_F(InterfaceTest, MetatablesHideTheDefaultOne) {
  vm_set_top(L, 0);
  vm_new_table(L);
  // The default metatable is not reported, and nothing is pushed.
  EXPECT_EQ(vm_get_metatable(L, 1), 0);
  EXPECT_EQ(vm_get_top(L), 1);
  vm_new_table(L);
  EXPECT_EQ(vm_set_metatable(L, 1), 1);
  EXPECT_EQ(vm_get_metatable(L, 1), 1);
  vm_pop(L, 1);
  vm_push_nil(L);  // back to the default
  // Setting nil restores the default, which again reads as none.
  EXPECT_EQ(vm_set_metatable(L, 1), 1);
  EXPECT_EQ(vm_get_metatable(L, 1), 0);
  vm_push_number(L, 5);
  vm_new_table(L);
  EXPECT_EQ(vm_set_metatable(L, 2), 0);  // numbers keep none, the table is still popped
  EXPECT_EQ(vm_get_top(L), 2);
}

TEST_F(InterfaceTest, TypedUserDataByRegisteredMetatable) {
  vm_set_top(L, 0);
  void* block = vm_new_userdata(L, 8);  // 1
  // The first call creates and pushes a new table under that name and returns 1.
  EXPECT_EQ(vm_new_metatable(L, "qm.thing"), 1);
  // The second call pushes the existing table and returns 0, so indices 2 and 3 are one table.
  EXPECT_EQ(vm_new_metatable(L, "qm.thing"), 0);  // leaves the existing one
  EXPECT_TRUE(vm_raw_equal(L, 2, 3));
  // Pops one copy; the one at index 2 is given to the user data below.
  vm_pop(L, 1);
  // On a mismatch vm_check_udata answers null instead of raising.
  EXPECT_EQ(vm_check_udata(L, 1, "qm.thing"), nullptr);  // default metatable
  vm_set_metatable(L, 1);
  EXPECT_EQ(vm_check_udata(L, 1, "qm.thing"), block);
  EXPECT_EQ(vm_check_udata(L, 1, "qm.other"), nullptr);
  vm_push_number(L, 3);
  EXPECT_EQ(vm_check_udata(L, 2, "qm.thing"), nullptr);
  // None of the checks pushed anything.
  EXPECT_EQ(vm_get_top(L), 2);
}

int32_t tostring_event(qmState* L) {
  vm_push_string(L, "converted");
  return 1;
}

TEST_F(InterfaceTest, MetaFieldsAreReadRawAndCalled) {
  vm_set_top(L, 0);
  vm_new_table(L);  // 1
  vm_new_table(L);  // 2: its metatable
  vm_push_string(L, "__tostring");
  vm_push_cfunction(L, tostring_event);
  vm_raw_set(L, 2);
  vm_set_metatable(L, 1);
  // A missing field pushes nothing and returns 0.
  EXPECT_EQ(vm_get_meta_field(L, 1, "__absent"), 0);
  EXPECT_EQ(vm_get_top(L), 1);
  EXPECT_EQ(vm_get_meta_field(L, 1, "__tostring"), 1);
  EXPECT_EQ(vm_type(L, -1), QM_TFUNCTION);
  vm_pop(L, 1);
  // -1 names the table and is made absolute before the event is pushed; the event's result is left
  // on top.
  EXPECT_EQ(vm_call_meta(L, -1, "__tostring"), 1);  // a relative index made absolute
  EXPECT_STREQ(vm_to_string(L, -1), "converted");
  vm_push_number(L, 1);
  // A number has no __tostring, so nothing is called.
  EXPECT_EQ(vm_call_meta(L, -1, "__tostring"), 0);
}

int32_t cmd_upvalues(qmState* L) {
  // Returns as many results as upvalues it pushed.
  return vm_push_upvalues(L);
}

TEST_F(InterfaceTest, CommandUpvalues) {
  vm_set_top(L, 0);
  vm_push_number(L, 1);
  vm_push_string(L, "two");
  vm_push_cclosure(L, cmd_upvalues, 2);  // 1
  // Command upvalues have the empty name; the value "two" is pushed.
  EXPECT_STREQ(vm_get_upvalue(L, 1, 2), "");
  EXPECT_STREQ(vm_to_string(L, -1), "two");
  vm_pop(L, 1);
  EXPECT_EQ(vm_get_upvalue(L, 1, 3), nullptr);
  // 0 and 3 both lie outside 1..2.
  EXPECT_EQ(vm_get_upvalue(L, 1, 0), nullptr);
  vm_push_number(L, 9);
  // Pops 9 into upvalue 1.
  EXPECT_STREQ(vm_set_upvalue(L, 1, 1), "");
  EXPECT_EQ(vm_get_top(L), 1);

  vm_push_value(L, 1);
  // QM_MULTRET keeps both returned values, at indices 2 and 3 above the closure.
  ASSERT_EQ(vm_pcall(L, 0, QM_MULTRET, 0), 0);
  ASSERT_EQ(vm_get_top(L), 3);
  EXPECT_EQ(vm_to_number(L, 2), 9);
  EXPECT_STREQ(vm_to_string(L, 3), "two");
  EXPECT_EQ(vm_push_upvalues(L), 0);  // the base frame runs no closure
}

TEST_F(InterfaceTest, EnvironmentOfNonScriptValuesIsTheGlobals) {
  vm_set_top(L, 0);
  vm_push_cfunction(L, cmd_noop);
  vm_get_fenv(L, 1);
  vm_push_value(L, QM_GLOBALSINDEX);
  EXPECT_TRUE(vm_raw_equal(L, -1, -2));
  vm_set_top(L, 1);
  vm_new_table(L);
  // A command's environment can't be set, so the call returns 0, and the table is still popped.
  EXPECT_EQ(vm_set_fenv(L, 1), 0);
  EXPECT_EQ(vm_get_top(L), 1);
}

TEST_F(InterfaceTest, ConcatenationCounts) {
  vm_set_top(L, 0);
  // A count of 0 pushes the empty string.
  vm_concat(L, 0);
  EXPECT_EQ(vm_get_top(L), 1);
  EXPECT_STREQ(vm_to_string(L, 1), "");
  vm_push_number(L, 12);
  vm_concat(L, 1);  // leaves the value as it is
  EXPECT_EQ(vm_type(L, 2), QM_TNUMBER);
  vm_push_string(L, "-");
  vm_push_number(L, 0.5);
  // Joins the number 12, "-" and 0.5 into one string at index 2.
  vm_concat(L, 3);
  EXPECT_EQ(vm_get_top(L), 2);
  EXPECT_STREQ(vm_to_string(L, 2), "12-0.5");
  vm_new_table(L);
  // A table has no string form, so concatenation raises ERR_CONCAT.
  EXPECT_EQ(raises([&] { vm_concat(L, 2); }), ERR_CONCAT);
}

TEST_F(InterfaceTest, AbsoluteIndices) {
  vm_set_top(L, 0);
  vm_push_number(L, 1);
  vm_push_number(L, 2);
  EXPECT_EQ(vm_abs_index(L, -1), 2);
  EXPECT_EQ(vm_abs_index(L, -2), 1);
  EXPECT_EQ(vm_abs_index(L, 1), 1);
  EXPECT_EQ(vm_abs_index(L, QM_REGISTRYINDEX), QM_REGISTRYINDEX);
  // Pseudo-indices such as the registry and upvalue indices come back unchanged.
  EXPECT_EQ(vm_abs_index(L, vm_upvalue_index(2)), vm_upvalue_index(2));
}

}  // namespace

// A raw move of a range, against the same move made one entry at a time: up and down, over the
// array part, the hash part and key 0, with nils in the range and new keys that rehash the table.
TEST_F(InterfaceTest, RawMoveAgreesWithOneEntryAtATime) {
  struct Move {
    // first and last are inclusive, and dest is where first lands.
    int32_t first, last, dest;
  };
  // Keys 0..11 but 5, and 20..24: 1..16 are the array part, 0 and 20..24 the hash part.
  const Move moves[] = {
      {0, 11, 1},   {1, 11, 0},   {3, 6, 5},   {5, 9, 2},    {0, 3, 13},
      {10, 15, 14}, {12, 16, 13}, {9, 13, 12}, {18, 24, 14}, {20, 24, 40},
      {1, 16, 2},   {2, 17, 1},   {2, 2, 3},   {4, 3, 9},    {6, 8, 6},
  };
  // Rebuilds the table with 100 + k at key k, so every move starts from the same layout.
  auto fill = [&] {
    vm_set_top(L, 0);
    vm_new_table(L);
    for (int32_t k = 0; k <= 24; k++) {
      if (k == 5 || (k > 11 && k < 20)) continue;
      vm_push_number(L, 100 + k);
      vm_raw_seti(L, 1, k);
    }
    // Pins the layout the cases rely on: 16 array slots.
    ASSERT_EQ(hvalue(L->base)->sizearray, 16);
  };
  auto contents = [&] {
    std::string out;
    // Keys -2 to 45 cover every source and destination, the highest being 44 for {20, 24, 40}; nil
    // shows as "-".
    for (int32_t k = -2; k <= 45; k++) {
      vm_raw_geti(L, 1, k);
      out += vm_type(L, -1) == QM_TNIL ? "-" : std::to_string(int(vm_to_number(L, -1)));
      out += ' ';
      vm_set_top(L, 1);
    }
    return out;
  };
  // A range such as {4, 3, 9}, with first above last, moves nothing, and {6, 8, 6} moves a range
  // onto itself.
  for (const Move& m : moves) {
    fill();
    const int32_t d = m.dest - m.first;
    // Moving up copies from the last key down and moving down from the first key up, so no source
    // is overwritten before it is read. For {3, 6, 5} the order is 6→8, 5→7, 4→6, 3→5, and the nil
    // read at key 5 is written to key 7.
    if (d > 0) {
      for (int32_t k = m.last; k >= m.first; k--) {
        vm_raw_geti(L, 1, k);
        // raw_seti pops the value raw_geti pushed, so the stack stays at one entry.
        vm_raw_seti(L, 1, k + d);
      }
    } else {
      for (int32_t k = m.first; k <= m.last; k++) {
        vm_raw_geti(L, 1, k);
        vm_raw_seti(L, 1, k + d);
      }
    }
    const std::string want = contents();
    fill();
    // The same range moved in one call must leave the same contents as the loop above.
    vm_raw_move(L, 1, m.first, m.last, m.dest);
    EXPECT_EQ(contents(), want) << m.first << ".." << m.last << " to " << m.dest;
  }
}

// References, string buffers, registration of commands and constants, labels, and the plug-in
// script table.
#include <cstring>
#include <string>

#include "engine/errcodes.h"
#include "tests/engine/core/fixture.h"

namespace {

using namespace qm;

using AuxTest = EngineTest;

// ---- registry by name -------------------------------------------------------------------------

TEST_F(AuxTest, RegistryFieldsByName) {
  // Clears the fixture stack so the final top count of 1 reflects only the value vm_reg_push
  // leaves.
  vm_set_top(L, 0);
  int local = 0;
  vm_reg_set_pointer(L, "applet", &local);
  EXPECT_EQ(vm_reg_get_userdata(L, "applet"), &local);
  // A field holding a pointer is not text, so the string reader yields null rather than converting
  // it.
  EXPECT_EQ(vm_reg_get_string(L, "applet"), nullptr);
  EXPECT_EQ(vm_reg_get_userdata(L, "absent"), nullptr);
  reg_set_string(L, "title", "Demo");
  EXPECT_STREQ(vm_reg_get_string(L, "title"), "Demo");
  // Text that does not read as a number gives 0 from the number reader.
  EXPECT_EQ(vm_reg_get_number(L, "title"), 0);
  vm_push_string(L, "version");
  vm_push_number(L, 2.5);
  // The number is stored with a raw set straight into the registry, so the next read must turn 2.5
  // into text itself.
  vm_raw_set(L, QM_REGISTRYINDEX);
  const char* text = vm_reg_get_string(L, "version");
  vm_collect(L);  // the text stays referenced after the call
  // Checked only after the collection above, so this shows the returned pointer outlives a full
  // collection.
  EXPECT_STREQ(text, "2.5");
  EXPECT_EQ(vm_reg_get_number(L, "version"), 2.5);
  vm_reg_push(L, "title");
  EXPECT_STREQ(vm_to_string(L, -1), "Demo");
  EXPECT_EQ(vm_get_top(L), 1);
}

// ---- references -------------------------------------------------------------------------------

TEST_F(AuxTest, ReferencesStartAtThreeAndReuseFreedOnes) {
  vm_set_top(L, 0);
  vm_new_table(L);
  // Each value stored in a fresh table gets the next reference counting up from 3; elements 1 and
  // 2 of a reference table are never handed out.
  for (int32_t want : {3, 4, 5}) {
    vm_push_number(L, want * 10);
    EXPECT_EQ(vm_ref_new(L, 1), want);
  }
  EXPECT_EQ(vm_get_top(L), 1);
  // A reference is a plain integer key of the table, so a raw get reads the stored value back.
  vm_raw_geti(L, 1, 4);
  EXPECT_EQ(vm_to_number(L, -1), 40);
  vm_pop(L, 1);

  // Freeing 4 puts it on the free list, so the next vm_ref_new returns 4 ahead of 6.
  vm_ref_free(L, 1, 4);
  vm_push_string(L, "again");
  // With the string pushed, -2 names the table at index 1.
  EXPECT_EQ(vm_ref_new(L, -2), 4);  // a relative table index
  vm_raw_geti(L, 1, 4);
  EXPECT_STREQ(vm_to_string(L, -1), "again");
  vm_pop(L, 1);
  vm_push_number(L, 1);
  // References 3, 4 and 5 are all in use again, so counting resumes at 6.
  EXPECT_EQ(vm_ref_new(L, 1), 6);

  // nil is not stored and gets no reference; a negative reference is ignored
  vm_push_nil(L);
  EXPECT_EQ(vm_ref_new(L, 1), -1);
  EXPECT_EQ(vm_get_top(L), 1);
  vm_ref_free(L, 1, -1);
  // Element 1 heads the free list; nil here shows that freeing -1 added nothing to it.
  vm_raw_geti(L, 1, 1);
  EXPECT_EQ(vm_type(L, -1), QM_TNIL);  // free list still empty
}

TEST_F(AuxTest, RegistryReferencesLeaveTheSizeTableAlone) {
  // the registry is the usual reference table; its element 2 holds the size table
  vm_set_top(L, 0);
  vm_push_string(L, "callback");
  // The registry's first reference is also 3, because its elements 1 and 2 are reserved as well.
  EXPECT_EQ(vm_ref_new(L, QM_REGISTRYINDEX), 3);
  vm_new_table(L);
  EXPECT_EQ(vm_ref_new(L, QM_REGISTRYINDEX), 4);
  vm_raw_geti(L, QM_REGISTRYINDEX, 3);
  EXPECT_STREQ(vm_to_string(L, -1), "callback");
  vm_raw_geti(L, QM_REGISTRYINDEX, 2);
  EXPECT_EQ(vm_type(L, -1), QM_TTABLE);
  // vm_get_metatable pushes the size table's metatable, which the next lines read raw.
  EXPECT_EQ(vm_get_metatable(L, -1), 1);  // its own metatable, weakly keyed
  vm_push_string(L, "__mode");
  vm_raw_get(L, -2);
  EXPECT_STREQ(vm_to_string(L, -1), "k");
  vm_set_top(L, 0);
  // After the stack is emptied and a collection runs, references 3 and 4 still hold their values
  // in the registry, so counting continues at 5.
  vm_collect(L);
  vm_push_number(L, 1);
  EXPECT_EQ(vm_ref_new(L, QM_REGISTRYINDEX), 5);
}

TEST_F(AuxTest, ReferencesHonourANumericCountField) {
  vm_set_top(L, 0);
  vm_new_table(L);
  vm_push_string(L, "n");
  vm_push_number(L, 10);
  // An "n" field of 10 tells the reference code where counting resumes.
  vm_raw_set(L, 1);
  vm_push_number(L, 1);
  // With n = 10 and an empty free list the new reference is n + 1 = 11, and the field is raised to
  // 11, as read below.
  EXPECT_EQ(vm_ref_new(L, 1), 11);
  vm_push_string(L, "n");
  vm_raw_get(L, 1);
  EXPECT_EQ(vm_to_number(L, -1), 11);
}

// ---- string buffers ---------------------------------------------------------------------------

TEST_F(AuxTest, StringBufferJoinsManySmallPieces) {
  vm_set_top(L, 0);
  qmStrBuf b;
  vm_strbuf_init(L, &b);
  std::string want;
  // 3000 one-byte pieces fill the buffer's area many times over, so the result checks that every
  // flush kept the bytes in order and lost none.
  for (int i = 0; i < 3000; i++) {
    char c = static_cast<char>('a' + i % 26);
    vm_strbuf_add_lstring(&b, &c, 1);
    want += c;
  }
  vm_strbuf_push_result(&b);
  ASSERT_EQ(vm_get_top(L), 1);
  ASSERT_EQ(vm_string_length(L, 1), 3000u);
  EXPECT_EQ(std::string(vm_to_string(L, 1), 3000), want);
}

TEST_F(AuxTest, StringBufferKeepsTheStackShallowForLargeValues) {
  vm_set_top(L, 0);
  qmStrBuf b;
  vm_strbuf_init(L, &b);
  std::string want;
  int32_t deepest = 0;
  for (int i = 0; i < 200; i++) {
    // alternate values that fit into the area with ones that do not, given as values and as
    // bytes (a long run of bytes goes on the stack whole, after what the area holds)
    std::string piece(i % 3 == 0 ? 10 : 1500 + i, static_cast<char>('A' + i % 26));
    // Every third piece is 10 bytes and fits in the area; the others are 1500 + i bytes and do
    // not, so small and large pieces interleave with the "<" separators.
    vm_strbuf_add_string(&b, "<");
    // Odd rounds pass raw bytes, even rounds push the piece and hand it over as a stack value.
    if (i % 2) {
      vm_strbuf_add_lstring(&b, piece.data(), piece.size());
    } else {
      vm_push_lstring(L, piece.data(), piece.size());
      vm_strbuf_add_value(&b);
    }
    want += "<" + piece;
    // The deepest top seen across all 200 rounds measures how many pending pieces the buffer
    // leaves on the stack.
    deepest = std::max(deepest, vm_get_top(L));
  }
  vm_push_number(L, 42);
  vm_strbuf_add_value(&b);  // numbers are converted
  want += "42";
  vm_strbuf_push_result(&b);
  // 200 rounds add at least 400 pieces, so a bound of 11 can only hold if pieces are merged as
  // they pile up.
  EXPECT_LE(deepest, 11);
  ASSERT_EQ(vm_get_top(L), 1);
  EXPECT_EQ(std::string(vm_to_string(L, 1), vm_string_length(L, 1)), want);
}

TEST_F(AuxTest, StringBufferPrepHandsOutAnEmptyArea) {
  vm_set_top(L, 0);
  qmStrBuf b;
  vm_strbuf_init(L, &b);
  vm_strbuf_add_string(&b, "head-");
  // prep returns the start of the area, empty again once "head-" has been moved out of it.
  char* area = vm_strbuf_prep(&b);
  EXPECT_EQ(area, b.area);
  std::memcpy(area, "tail", 4);
  // Whoever writes into the prepared area must advance pos; push_result takes the bytes between
  // area and pos, here 4.
  b.pos = area + 4;
  vm_strbuf_push_result(&b);
  EXPECT_STREQ(vm_to_string(L, -1), "head-tail");

  // Reinitialising reuses the same struct; the stack still holds "head-tail" below the new result.
  vm_strbuf_init(L, &b);  // an untouched buffer gives the empty string
  vm_strbuf_push_result(&b);
  EXPECT_EQ(vm_string_length(L, -1), 0u);
  EXPECT_EQ(vm_type(L, -1), QM_TSTRING);
}

// ---- registration -----------------------------------------------------------------------------

int32_t cmd_answer(qmState* L) {
  vm_push_number(L, 42);
  return 1;
}

// Returns the first upvalue of the running closure, so calling it shows which upvalue registration
// attached.
int32_t cmd_first_upvalue(qmState* L) {
  vm_push_value(L, vm_upvalue_index(1));
  return 1;
}

class RegisterTest : public EngineTest {
 protected:
  // Type of globals[lib][key] (raw), or -1 when the library table is missing.
  int32_t field_type(const char* lib, const char* key) {
    // The top is remembered so every push below is undone, whichever branch is taken.
    int32_t top = vm_get_top(L);
    vm_push_string(L, lib);
    // A raw read of the globals skips metamethods, so only what was stored directly is seen.
    vm_raw_get(L, QM_GLOBALSINDEX);
    int32_t t = -1;
    if (vm_type(L, -1) == QM_TTABLE) {
      vm_push_string(L, key);
      vm_raw_get(L, -2);
      t = vm_type(L, -1);
    }
    vm_set_top(L, top);
    return t;
  }
};

TEST_F(RegisterTest, CommandsGoUnderLowerCasedNamesIntoTheLibraryTable) {
  vm_set_top(L, 0);
  const qmCommand rows[] = {
      {"GetAnswer", cmd_answer}, {"\xC4RGER", cmd_answer}, {nullptr, nullptr}};
  // Names are stored lower-cased, so "GetAnswer" becomes "getanswer" and the mixed-case key stays
  // absent.
  EXPECT_EQ(vm_register_commands(L, "MyLib", rows, 0), 0);
  ASSERT_EQ(vm_get_top(L), 1);  // the library table stays on the stack
  EXPECT_EQ(vm_type(L, 1), QM_TTABLE);
  EXPECT_EQ(field_type("MyLib", "getanswer"), QM_TFUNCTION);
  EXPECT_EQ(field_type("MyLib", "GetAnswer"), QM_TNIL);
  EXPECT_EQ(field_type("MyLib", "\xE4rger"), QM_TFUNCTION);  // Latin-1 letters fold too

  // a second table for the same library joins the existing one
  const qmCommand more[] = {{"Second", cmd_answer}, {nullptr, nullptr}};
  // The second call finds the existing "MyLib" table and pushes it again, so indices 1 and 2 hold
  // one table that carries both sets of names.
  vm_register_commands(L, "MyLib", more, 0);
  EXPECT_TRUE(vm_raw_equal(L, 1, 2));
  EXPECT_EQ(field_type("MyLib", "second"), QM_TFUNCTION);
  EXPECT_EQ(field_type("MyLib", "getanswer"), QM_TFUNCTION);
}

TEST_F(RegisterTest, UpvaluesAreSharedByEveryCommandAndPopped) {
  vm_set_top(L, 0);
  // With a null library name the commands go into the table just below the upvalues.
  vm_new_table(L);          // target without a library name
  vm_push_string(L, "up");  // one upvalue
  const qmCommand rows[] = {{"A", cmd_first_upvalue}, {"B", cmd_first_upvalue}, {nullptr, nullptr}};
  // The single upvalue "up" is given to both commands and popped, leaving only the target table.
  vm_register_commands(L, nullptr, rows, 1);
  ASSERT_EQ(vm_get_top(L), 1);
  for (const char* key : {"a", "b"}) {
    vm_push_string(L, key);
    vm_raw_get(L, 1);
    // Each lower-cased key is called with no arguments and must answer with the shared upvalue.
    ASSERT_EQ(vm_pcall(L, 0, 1, 0), 0);
    EXPECT_STREQ(vm_to_string(L, -1), "up");
    vm_pop(L, 1);
  }
}

TEST_F(RegisterTest, OverlongNamesAreRefusedNotCut) {
  vm_set_top(L, 0);
  // A name of VM_NAME_MAX - 1 characters is the longest accepted; one more character is refused.
  std::string fits(VM_NAME_MAX - 1, 'x');
  std::string too_long = fits + "Y";
  const qmCommand rows[] = {
      {too_long.c_str(), cmd_answer}, {fits.c_str(), cmd_answer}, {nullptr, nullptr}};
  // The too-long row comes first, yet the row after it is still registered: the error is reported
  // once the whole table has been processed.
  EXPECT_EQ(vm_register_commands(L, "lib", rows, 0), ERR_NAMETOOLONG);
  EXPECT_EQ(field_type("lib", fits.c_str()), QM_TFUNCTION);
  EXPECT_EQ(field_type("lib", std::string(too_long).c_str()), QM_TNIL);

  // two constants that differ only beyond the buffer must not become one
  std::string a = std::string(200, 'c') + "A", b = std::string(200, 'c') + "B";
  const qmConstant consts[] = {
      {a.c_str(), nullptr, 1}, {b.c_str(), nullptr, 2}, {nullptr, nullptr, 0}};
  // Both 201-character names are over the limit, so neither is stored and their shared
  // 200-character prefix never becomes a key.
  EXPECT_EQ(vm_register_constants(L, consts, 0), ERR_NAMETOOLONG);
  EXPECT_EQ(vm_find_constant(L, a.c_str(), nullptr, nullptr), 0);
  // The library table from the first half is still the only stack value.
  EXPECT_EQ(vm_get_top(L), 1);
}

TEST_F(RegisterTest, ConstantsResolveCaseInsensitivelyBuiltInsFirst) {
  vm_set_top(L, 0);
  const char* text = "unset";
  double num = -1;
  // With no constant tables registered the lookup fails and returns 0.
  EXPECT_EQ(vm_find_constant(L, "anything", &text, &num), 0);  // no tables yet

  const qmConstant builtin[] = {
      {"SHARED", nullptr, 1}, {"Greeting", "hello", 0}, {nullptr, nullptr, 0}};
  const qmConstant user[] = {{"shared", nullptr, 2}, {"MINE", nullptr, 3}, {nullptr, nullptr, 0}};
  // The last argument picks the set: 0 fills the built-in table, 1 the user table.
  EXPECT_EQ(vm_register_constants(L, builtin, 0), 0);
  EXPECT_EQ(vm_register_constants(L, user, 1), 0);
  EXPECT_EQ(vm_get_top(L), 0);

  // "Shared" matches an entry in both sets; the built-in value 1 wins over the user's 2.
  EXPECT_EQ(vm_find_constant(L, "Shared", &text, &num), 1);
  // A numeric constant reports null text.
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(num, 1);
  EXPECT_EQ(vm_find_constant(L, "mine", &text, &num), 1);
  EXPECT_EQ(num, 3);
  // A null number pointer is accepted when only the text is wanted.
  EXPECT_EQ(vm_find_constant(L, "GREETING", &text, nullptr), 1);
  EXPECT_STREQ(text, "hello");
  EXPECT_EQ(vm_find_constant(L, "absent", &text, &num), 0);
  EXPECT_EQ(vm_get_top(L), 0);

  // the tables are keyed by lower-cased names in the registry
  vm_push_string(L, "constants");
  vm_raw_get(L, QM_REGISTRYINDEX);
  vm_push_string(L, "greeting");
  vm_raw_get(L, -2);
  EXPECT_STREQ(vm_to_string(L, -1), "hello");
}

// ---- labels -----------------------------------------------------------------------------------

TEST_F(AuxTest, LabelsAreCaseInsensitiveAndLeaveTheStackAlone) {
  vm_set_top(L, 0);
  vm_push_string(L, "marker");
  // A lookup made before any label is set returns -1.
  EXPECT_EQ(vm_label_find(L, "MyLabel"), -1);  // no "labels" table yet
  EXPECT_EQ(vm_label_set(L, "MyLabel", 42), 0);
  EXPECT_EQ(vm_label_find(L, "mylabel"), 42);
  EXPECT_EQ(vm_label_find(L, "MYLABEL"), 42);
  EXPECT_EQ(vm_label_find(L, "other"), -1);
  // Setting it again with other letter cases replaces the value under the same lower-cased key.
  EXPECT_EQ(vm_label_set(L, "mylabel", 7), 0);  // overwrites
  EXPECT_EQ(vm_label_find(L, "MyLabel"), 7);
  // VM_NAME_MAX characters is one too many, as for commands, and nothing is stored.
  EXPECT_EQ(vm_label_set(L, std::string(VM_NAME_MAX, 'l').c_str(), 1), ERR_NAMETOOLONG);
  EXPECT_EQ(vm_label_find(L, std::string(VM_NAME_MAX, 'l').c_str()), -1);
  EXPECT_EQ(vm_get_top(L), 1);
}

// ---- plug-in script table ---------------------------------------------------------------------

TEST(PluginScriptTable, SixtySevenSlotsInTheirFixedOrderThenNull) {
  // Every slot below VM_PLUGIN_SCRIPT_SLOTS must be filled.
  for (int32_t i = 0; i < VM_PLUGIN_SCRIPT_SLOTS; i++)
    EXPECT_NE(vm_plugin_script_table[i], nullptr) << i;
  // Index 67 is expected to hold the terminating null.
  EXPECT_EQ(vm_plugin_script_table[67], nullptr);
  // Sampled indices are compared by address, so moving or inserting an entry anywhere before them
  // fails here.
  auto at = [](int32_t i) { return reinterpret_cast<void*>(vm_plugin_script_table[i]); };
  EXPECT_EQ(at(0), reinterpret_cast<void*>(vm_get_top));
  EXPECT_EQ(at(29), reinterpret_cast<void*>(vm_new_table));
  EXPECT_EQ(at(35), reinterpret_cast<void*>(vm_pcall));
  EXPECT_EQ(at(44), reinterpret_cast<void*>(vm_raise_error));
  EXPECT_EQ(at(45), reinterpret_cast<void*>(vm_arg_check_string));
  EXPECT_EQ(at(53), reinterpret_cast<void*>(arg_check_type));
  EXPECT_EQ(at(56), reinterpret_cast<void*>(plugin_arg_get_id));
  EXPECT_EQ(at(60), reinterpret_cast<void*>(vm_strbuf_init));
  EXPECT_EQ(at(66), reinterpret_cast<void*>(vm_find_string));
}

TEST_F(AuxTest, PluginIdReaderTakesHandlesOrNumbers) {
  vm_set_top(L, 0);
  vm_push_lightuserdata(L, this);
  vm_push_number(L, 12.7);
  vm_push_string(L, "x");
  // Starting from {-1, nullptr} proves that every read below writes both fields.
  qmPluginObjectId id{-1, nullptr};
  plugin_arg_get_id(L, 1, &id);
  // A light user data handle fills handle and sets number to 0.
  EXPECT_EQ(id.number, 0);
  EXPECT_EQ(id.handle, this);
  plugin_arg_get_id(L, 2, &id);
  // 12.7 is cut to 12, and handle is cleared.
  EXPECT_EQ(id.number, 12);
  EXPECT_EQ(id.handle, nullptr);
  // A string that is neither a handle nor a number raises ERR_NUMEXPECTED.
  EXPECT_EQ(raises([&] { plugin_arg_get_id(L, 3, &id); }), ERR_NUMEXPECTED);
}

}  // namespace

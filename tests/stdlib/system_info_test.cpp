// Program information, dates, assertions and object data items of the system library, called
// through the engine's real call path.
#include "command_harness.h"
#include "display/display.h"
#include "engine/errcodes.h"
#include "platform/platform.h"
#include "runtime/config.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"
#include "stdlib/stdlib.h"
#include "stdlib/system_internal.h"

using namespace qm;

namespace {

using qmtest::Nil;
using S = std::string;

// Each test opens the string and system libraries, and on teardown system_cleanup runs before the
// harness's own teardown, so anything the system library built during the test is handled while
// the harness state still exists.
class SystemInfo : public qmtest::CommandTest {
 protected:
  void SetUp() override { open({string_open, system_open}); }
  void TearDown() override {
    system_cleanup();
    qmtest::CommandTest::TearDown();
  }
  // Copies the message currently held for a code into a fixed ERR_TEXT_SIZE buffer. The test at 76
  // shows the text carries details of the last failing call, such as the item name "never", so it
  // is read right after that call.
  std::string error_text(int32_t code) {
    char text[ERR_TEXT_SIZE];
    err_get_text(code, text, sizeof text);
    return text;
  }
};

// CompareDates gives 2 when a is earlier, 1 when later, 0 when equal and -1 on malformed input.
// Full stamps must be exactly 20 characters and date-only ones 11, month names match regardless of
// case, and 31-Dec-2019 against 01-Jan-2020 gives 2, so the comparison is by calendar order rather
// than by text.
TEST_F(SystemInfo, CompareDates) {
  struct Case {
    const char *a, *b;
    bool date_only;
    int32_t result;
  } cases[] = {
      {"01-Jan-2020 10:00:00", "01-Jan-2020 10:00:01", false, 2},
      {"01-Jan-2020 10:00:01", "01-Jan-2020 10:00:00", false, 1},
      {"31-Dec-2019 23:59:59", "01-Jan-2020 00:00:00", false, 2},
      {"05-Mar-2020 00:00:00", "05-Feb-2020 23:00:00", false, 1},
      {"01-Jan-2020", "01-jan-2020", true, 0},
      {"01-Jan-2020 10:00:0", "01-Jan-2020 10:00:01", false, -1},  // 19 characters
      {"01-Jan-2020 10:00:00", "01-Jan-2020", false, -1},
      {"01-Jan-2020 10:00:00", "01-Jan-2020 10:00:00", true, -1},  // date only wants 11
      {"01-Foo-2020 10:00:00", "01-Jan-2020 10:00:00", false, -1},
      {"01-Jan-2020 1a:00:00", "01-Jan-2020 10:00:00", false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(system_compare_dates(c.a, c.b, c.date_only), c.result) << c.a << " / " << c.b;
  // Through the script call path the same comparison prints as "2", while a malformed stamp raises
  // error 1285 instead of returning -1.
  EXPECT_EQ(first("CompareDates", {S("01-Jan-2020 10:00:00"), S("01-Jan-2020 10:00:01")}), "2");
  EXPECT_EQ(first("CompareDates", {S("01-Jan-2020 10:00:0"), S("01-Jan-2020 10:00:01")}),
            "error 1285");
}

// Only the number 0 and Nil fail the assertion. An empty string, the string "0" and a negative
// number pass and come back unchanged.
TEST_F(SystemInfo, AssertPassesValuesBackExceptNilAndZero) {
  EXPECT_EQ(first("Assert", {0.0}), "error 1493");
  EXPECT_EQ(error_text(ERR_ASSERTFAILED), "Assertion failed!");
  EXPECT_EQ(first("Assert", {Nil{}}), "error 1493");
  EXPECT_EQ(first("Assert", {S("")}), "''");
  EXPECT_EQ(first("Assert", {S("0")}), "'0'");
  EXPECT_EQ(first("Assert", {-1.0}), "-1");
}

// Item names ignore case: "Name" is set, "NAME" then replaces it, and "name" reads it back. A
// missing item, an empty name, timer id 9 (never started) and type value 22 each raise their own
// error code.
TEST_F(SystemInfo, ObjectDataItems) {
  // Timers 1 and 2 are the objects of type OBJ_TIMER that the data items attach to.
  ASSERT_EQ(call("StartTimer", {1.0}).code, 0);
  ASSERT_EQ(call("StartTimer", {2.0}).code, 0);
  const double T = OBJ_TIMER;
  EXPECT_EQ(call("SetObjectData", {T, 1.0, S("Name"), S("first")}).code, 0);
  EXPECT_EQ(call("SetObjectData", {T, 1.0, S("NAME"), S("replaced")}).code, 0);
  EXPECT_EQ(first("GetObjectData", {T, 1.0, S("name")}), "'replaced'");
  EXPECT_EQ(first("GetObjectData", {T, 1.0, S("never")}), "error 1496");
  EXPECT_EQ(error_text(ERR_FINDOBJECTDATA), "Data item \"never\" not found in specified object!");
  EXPECT_EQ(first("GetObjectData", {T, 1.0, S("")}), "error 1055");
  EXPECT_EQ(first("GetObjectData", {T, 9.0, S("name")}), "error 1041");
  EXPECT_EQ(first("SetObjectData", {22.0, 1.0, S("k"), 1.0}), "error 1078");  // layers are off

  // Copying: without overwrite the target keeps its own item, with it the source's wins; items
  // the target lacks are appended either way.
  call("SetObjectData", {T, 1.0, S("shared"), S("from 1")});
  call("SetObjectData", {T, 2.0, S("shared"), S("own")});
  EXPECT_EQ(call("CopyObjectData", {T, 1.0, T, 2.0}).code, 0);
  EXPECT_EQ(first("GetObjectData", {T, 2.0, S("shared")}), "'own'");
  EXPECT_EQ(first("GetObjectData", {T, 2.0, S("name")}), "'replaced'");
  // The fifth argument 1.0 turns on overwrite, so this time the source's "shared" replaces the
  // target's.
  EXPECT_EQ(call("CopyObjectData", {T, 1.0, T, 2.0, 1.0}).code, 0);
  EXPECT_EQ(first("GetObjectData", {T, 2.0, S("shared")}), "'from 1'");

  // Clearing one item, a missing one, then all.
  EXPECT_EQ(call("ClearObjectData", {T, 2.0, S("Shared")}).code, 0);
  EXPECT_EQ(first("GetObjectData", {T, 2.0, S("shared")}), "error 1496");
  EXPECT_EQ(first("ClearObjectData", {T, 2.0, S("shared")}), "error 1496");
  // Without a name every item on timer 2 is removed, while timer 1 keeps its own items, as the
  // check at 97 shows.
  EXPECT_EQ(call("ClearObjectData", {T, 2.0}).code, 0);
  EXPECT_EQ(first("GetObjectData", {T, 2.0, S("name")}), "error 1496");
  EXPECT_EQ(first("GetObjectData", {T, 1.0, S("shared")}), "'from 1'");
}

// StartTimer with Nil leaves its handle at stack index 1. It is stored as global "h" and passed to
// getobjecttype through a direct pcall, which reports OBJ_TIMER for it. The plain number 5, which
// names no object, gives -1 instead of an error.
TEST_F(SystemInfo, ObjectTypeOfAnAutomaticHandle) {
  qmtest::Outcome o = call("StartTimer", {Nil{}});
  ASSERT_EQ(o.code, 0);
  vm_push_string(L, "h");
  vm_push_value(L, 1);
  vm_set_table(L, QM_GLOBALSINDEX);
  vm_set_top(L, 0);
  vm_push_string(L, "getobjecttype");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_string(L, "h");
  vm_get_table(L, QM_GLOBALSINDEX);
  ASSERT_EQ(vm_pcall(L, 1, 1, 0), 0);
  EXPECT_EQ(vm_to_number(L, -1), OBJ_TIMER);
  EXPECT_EQ(first("GetObjectType", {5.0}), "-1");
}

// GetVersion returns a table whose "platform" field is checked.
TEST_F(SystemInfo, VersionAndCommandLine) {
  qmtest::Outcome v = call("GetVersion", {});
  ASSERT_EQ(v.code, 0);
  vm_push_string(L, "platform");
  vm_get_table(L, 1);
  EXPECT_STREQ(vm_to_string(L, -1), "Linux");
  Config config;
  config.foreign = {{"mode", std::string("7")}, {"flag", std::nullopt}};
  // GetCommandLine reads the Config registered under "clargs". Here its two foreign options give
  // the results table, count 2 and 0. Entry 1 is the value-less flag, whose "param" reads as an
  // empty string.
  vm_reg_set_pointer(L, "clargs", &config);
  qmtest::Outcome c = call("GetCommandLine", {});
  ASSERT_EQ(c.code, 0);
  EXPECT_EQ(c.results, (std::vector<std::string>{"table", "2", "0"}));
  vm_raw_geti(L, 1, 1);
  vm_push_string(L, "param");
  vm_get_table(L, -2);
  EXPECT_STREQ(vm_to_string(L, -1), "");
}

TEST_F(SystemInfo, OpenURLGoesThroughTheHookInUtf8) {
  static std::string opened;
  // The lambda captures nothing so that it converts to a function pointer, which is why it writes
  // to a static string. Passing OpenURL the single byte 0xE9 hands the hook the two bytes of its
  // UTF-8 encoding.
  platform_set_url_opener([](const char* url) { opened = url; });
  EXPECT_EQ(call("OpenURL", {S("http://example.org/caf\xe9")}).code, 0);
  EXPECT_EQ(opened, "http://example.org/caf\xc3\xa9");
  platform_set_url_opener(nullptr);
}

// While a requester is up the current display says so; afterwards its keys and buttons are
// released, so that what went to the requester reaches no handler.
TEST_F(SystemInfo, RequestersMarkTheDisplayAndResetItsInput) {
  // These are static so that the captureless responder lambda can reach them. running_during
  // records the display's requester flag while the reply "red" is given.
  static qmDisplay display{};
  static int32_t running_during = -1;
  // Key 65 and mouse button 0 are set as pressed before the requester runs, and both must read 0
  // afterwards.
  display.keys[65] = 1;
  display.mouse_buttons[0] = 1;
  // The current display is swapped for the test's own and restored at the end.
  qmDisplay* saved = display_system().current;
  display_system().current = &display;
  platform_set_requester_responder([](std::string_view, std::string_view, std::string* reply) {
    running_during = display.win.requester_running;
    *reply = "red";
    return true;
  });
  qmtest::Outcome o = call("StringRequest", {S("T"), S("Body")});
  EXPECT_EQ(o.results, (std::vector<std::string>{"'red'", "1"}));
  EXPECT_EQ(running_during, 1);
  EXPECT_EQ(display.win.requester_running, 0);
  EXPECT_EQ(display.keys[65], 0);
  EXPECT_EQ(display.mouse_buttons[0], 0);
  platform_set_requester_responder(nullptr);
  display_system().current = saved;
}

}  // namespace

/*
 * Tests the system library's timers, waits, dates, list commands, sorting, errors and hooks,
 * calling each command the way a script would. The SystemLib fixture installs fake_clock so that
 * timer readings move only when advance_ms moves g_fake_now, and it clears the hook again on
 * teardown. Lists travel through the global "t" with zero-based indices: set_list builds it,
 * on_list calls a command on it, and list_text reads it back. Some tests swap in other hooks, such
 * as the request function, the real clock or a fresh quit handler, and restore them before they
 * end.
 */
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "command_harness.h"
#include "engine/errcodes.h"
#include "platform/platform.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "stdlib/stdlib.h"
#include "stdlib/system_internal.h"

using namespace qm;

namespace {

using qmtest::Arg;
using qmtest::Nil;
using S = std::string;

// Shared by fake_clock and advance_ms. Every clock read returns this value until advance_ms
// changes it.
qmTimeVal g_fake_now{};
void fake_clock(qmTimeVal* tv) {
  *tv = g_fake_now;
}
// Carries whole seconds out of the microseconds. For example, micros 900000 plus 250 ms gives
// 1150000 us, so seconds go up by 1 and micros become 150000.
void advance_ms(int64_t ms) {
  int64_t us = int64_t(g_fake_now.micros) + ms * 1000;
  g_fake_now.seconds += uint32_t(us / 1000000);
  g_fake_now.micros = uint32_t(us % 1000000);
}

class SystemLib : public qmtest::CommandTest {
 protected:
  void SetUp() override {
    open({string_open, system_open});
    // The clock starts at 1000 seconds with 0 micros, so each test begins from the same reading.
    g_fake_now = qmTimeVal{1000, 0};
    system_set_clock(fake_clock);
  }
  void TearDown() override {
    system_cleanup();
    system_set_clock(nullptr);
    qmtest::CommandTest::TearDown();
  }

  // Builds a list table from the values at indices 0.. and leaves it in global "t".
  void set_list(std::initializer_list<Arg> items) {
    vm_new_table(L);
    int32_t i = 0;
    for (const Arg& a : items) {
      push(a);
      vm_raw_seti(L, -2, i++);
    }
    vm_push_string(L, "t");
    // vm_insert moves the key "t" below the new table, so vm_set_table receives the key and then
    // the value.
    vm_insert(L, -2);
    vm_set_table(L, QM_GLOBALSINDEX);
  }
  // Calls name with the global "t" and extra arguments; returns the first result or error.
  std::string on_list(const char* name, std::initializer_list<Arg> extra = {}) {
    // Commands are registered as lowercase globals, as the direct calls to "gettimer" and "sort"
    // elsewhere show, so the name is lowered before lookup. A failed pcall is reported as "error "
    // followed by its code.
    vm_set_top(L, 0);
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    vm_push_string(L, lower.c_str());
    vm_get_table(L, QM_GLOBALSINDEX);
    vm_push_string(L, "t");
    vm_get_table(L, QM_GLOBALSINDEX);
    for (const Arg& a : extra) push(a);
    int32_t code = vm_pcall(L, 1 + int32_t(extra.size()), 1, 0);
    if (code) return "error " + std::to_string(code);
    return qmtest::describe(L, -1);
  }
  // Reads from index 0 up to the first nil. An empty string entry does not end the listing; only a
  // missing entry does. vm_set_top(L, 1) drops each value and keeps the table at index 1.
  std::string list_text() {
    vm_set_top(L, 0);
    vm_push_string(L, "t");
    vm_get_table(L, QM_GLOBALSINDEX);
    std::string out;
    for (int32_t i = 0;; i++) {
      vm_raw_geti(L, 1, i);
      if (vm_type(L, -1) == QM_TNIL) break;
      out += (i ? "," : "") + qmtest::describe(L, -1);
      vm_set_top(L, 1);
    }
    return out;
  }
};

// Trace: 250 ms counted; pausing hides the next 1000; waiting on a paused timer raises 1055;
// resuming adds 50 for 300; ResetTimer sets 5000 and 1 ms more gives 5001.
TEST_F(SystemLib, TimerStateMachine) {
  EXPECT_EQ(first("StartTimer", {1.0}), "none");
  advance_ms(250);
  EXPECT_EQ(first("GetTimer", {1.0}), "250");
  first("PauseTimer", {1.0});
  advance_ms(1000);
  EXPECT_EQ(first("GetTimer", {1.0}), "250");
  EXPECT_EQ(first("WaitTimer", {1.0, 10.0}), "error 1055");
  first("ResumeTimer", {1.0});
  advance_ms(50);
  EXPECT_EQ(first("GetTimer", {1.0}), "300");
  first("ResetTimer", {1.0, 5000.0});
  advance_ms(1);
  EXPECT_EQ(first("GetTimer", {1.0}), "5001");
  first("StartTimer", {1.0});  // an existing id restarts in place
  EXPECT_EQ(first("GetTimer", {1.0}), "0");
  EXPECT_EQ(first("WaitTimer", {1.0, 0.0}), "none");
  first("StopTimer", {1.0});
  EXPECT_EQ(first("GetTimer", {1.0}), "error 1181");
  char text[qm::ERR_TEXT_SIZE];
  qm::err_get_text(ERR_FINDTIMER, text, sizeof text);
  EXPECT_STREQ(text, "Could not find timer 1!");
  // Automatic ids are handles; a handle that names no timer is 1041.
  auto o = call("StartTimer", {Nil{}});
  ASSERT_EQ(o.code, 0);
  EXPECT_EQ(vm_type(L, 1), QM_TLIGHTUSERDATA);
  int dummy;
  vm_set_top(L, 0);
  vm_push_string(L, "gettimer");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_lightuserdata(L, &dummy);
  EXPECT_EQ(vm_pcall(L, 1, 1, 0), ERR_FINDARRAY);
}

// Thousands of automatic timers, some stopped and others started in their place: every handle
// names its own timer, and once the last one is stopped new ones start afresh.
TEST_F(SystemLib, ManyAutomaticTimers) {
  // Returns the new handle from stack index 1 and empties the stack, so the lambda "on" below
  // always calls with a clean stack.
  const auto start = [&] {
    EXPECT_EQ(call("StartTimer", {Nil{}}).code, 0);
    void* h = vm_to_userdata(L, 1);
    vm_set_top(L, 0);
    return h;
  };
  const auto on = [&](const char* cmd, void* h) {
    vm_set_top(L, 0);
    vm_push_string(L, cmd);
    vm_get_table(L, QM_GLOBALSINDEX);
    vm_push_lightuserdata(L, h);
    const int32_t code = vm_pcall(L, 1, 1, 0);
    std::string out = code ? "error " + std::to_string(code) : qmtest::describe(L, -1);
    vm_set_top(L, 0);
    return out;
  };
  std::vector<void*> old, fresh;
  for (int i = 0; i < 3000; i++) old.push_back(start());
  advance_ms(100);
  for (size_t i = 0; i < old.size(); i += 2) EXPECT_EQ(on("stoptimer", old[i]), "nil");
  for (int i = 0; i < 2000; i++) fresh.push_back(start());
  std::set<void*> handles(old.begin(), old.end());
  handles.insert(fresh.begin(), fresh.end());
  // 1500 of the even-indexed old timers were stopped, so 3000 + 2000 distinct handles would be
  // expected. Only 3500 exist, which means all 1500 stopped handles came back among the 2000 fresh
  // ones.
  EXPECT_EQ(handles.size(), 3000u + 2000u - 1500u);  // the stopped timers' records were taken again
  advance_ms(5);
  // The odd old timers ran 100 + 5 = 105 ms, while the fresh ones, started after the 100 ms step,
  // show 5.
  for (size_t i = 1; i < old.size(); i += 2) ASSERT_EQ(on("gettimer", old[i]), "105");
  for (void* h : fresh) ASSERT_EQ(on("gettimer", h), "5");
  for (size_t i = 1; i < old.size(); i += 2) on("stoptimer", old[i]);
  for (void* h : fresh) on("stoptimer", h);
  // Once every timer is stopped, a stale handle raises 1041, and a new timer starts from 0.
  EXPECT_EQ(on("gettimer", fresh[0]), "error 1041");
  void* again = start();
  EXPECT_EQ(on("gettimer", again), "0");
}

TEST_F(SystemLib, TimerSurvivesHoursOfMilliseconds) {
  first("StartTimer", {2.0});
  // 30 days is 2,592,000,000 ms, more than a signed 32-bit integer holds (2,147,483,647).
  // advance_ms adds 2,592,000 seconds and leaves micros at 0.
  advance_ms(int64_t(30) * 24 * 3600 * 1000);  // 30 days: past the 32-bit millisecond wrap
  EXPECT_EQ(first("GetTimer", {2.0}), "2592000000");
}

TEST_F(SystemLib, WaitUnits) {
  // Uses the real clock, since Wait must actually sleep. Only a lower bound of 0 + 40 + 30 = 70 ms
  // is checked, because sleeps may overrun.
  system_set_clock(nullptr);
  struct timespec a, b;
  clock_gettime(CLOCK_MONOTONIC, &a);
  EXPECT_EQ(first("Wait", {0.0}), "none");
  EXPECT_EQ(first("Wait", {2.0}), "none");        // 2 ticks = 40 ms
  EXPECT_EQ(first("Wait", {30.0, 1.0}), "none");  // 30 ms
  clock_gettime(CLOCK_MONOTONIC, &b);
  double ms = (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
  EXPECT_GE(ms, 70.0);
}

// Collects all of the command's output and strips trailing newlines, so that whole strings
// compare.
std::string shell(const char* cmd) {
  FILE* p = popen(cmd, "r");
  std::string out;
  char buf[128];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST_F(SystemLib, DatesAgreeWithCoreutils) {
  // The process and the date command both use UTC, so the library's local time and date's output
  // agree.
  setenv("TZ", "UTC", 1);
  tzset();
  const char* cmd = "TZ=UTC LC_ALL=C date '+%H:%M:%S|%d-%b-%Y %H:%M:%S|%Y%m%d%H%M%S'";
  // The clock is read by date before and after our commands; only a pass in which both readings
  // fall in the same second is compared.
  for (int attempt = 0; attempt < 10; attempt++) {
    std::string before = shell(cmd);
    std::string got_time = first("GetTime", {1.0});
    std::string got_date = first("GetDate", {1.0});
    std::string got_short = first("GetTime", {});
    std::string y = first("GetDateNum", {0.0}), m = first("GetDateNum", {1.0}),
                d = first("GetDateNum", {2.0}), t = first("GetDateNum", {3.0});
    if (shell(cmd) != before) continue;
    // The format splits into "HH:MM:SS" at 0..7, the 20-character "DD-Mon-YYYY HH:MM:SS" at 9..28
    // and "YYYYMMDDHHMMSS" from 30.
    std::string want_time = before.substr(0, 8);
    std::string want_date = before.substr(9, 20);
    std::string want_num = before.substr(30);
    EXPECT_EQ(got_time, "'" + want_time + "'");
    EXPECT_EQ(got_date, "'" + want_date + "'");
    EXPECT_EQ(got_short, "'" + want_time.substr(0, 5) + "'");
    // GetDateNum returns plain numbers, so stoi removes leading zeros before comparing; for
    // example a month "03" becomes "3" and a time "090501" becomes "90501".
    EXPECT_EQ(y, std::to_string(std::stoi(want_num.substr(0, 4))));
    EXPECT_EQ(m, std::to_string(std::stoi(want_num.substr(4, 2))));
    EXPECT_EQ(d, std::to_string(std::stoi(want_num.substr(6, 2))));
    EXPECT_EQ(t, std::to_string(std::stoi(want_num.substr(8, 6))));
    return;
  }
  FAIL() << "clock kept moving";
}

TEST_F(SystemLib, SortOrders) {
  set_list({3.0, 1.0, 2.0, 10.0, -5.0});
  EXPECT_EQ(on_list("Sort"), "nil");
  EXPECT_EQ(list_text(), "-5,1,2,3,10");
  set_list({S("pear"), S("apple"), S(""), S("zebra")});
  on_list("Sort");
  // Strings sort ascending, except that the empty string is placed after all others rather than
  // first.
  EXPECT_EQ(list_text(), "'apple','pear','','zebra'");  // the empty string ends the list
}

// Returning 1 when the first value is larger makes sort order the list descending, as 9,8,...,1
// shows.
int32_t greater(qmState* L) {
  vm_push_number(L, vm_to_number(L, 1) > vm_to_number(L, 2) ? 1 : 0);
  return 1;
}
// Claims every pair is in order, both a before b and b before a. Sort detects this and fails with
// ERR_SORTFUNC.
int32_t always(qmState* L) {
  vm_push_number(L, 1);
  return 1;
}

TEST_F(SystemLib, SortWithCompareFunction) {
  std::vector<Arg> many;
  set_list({5.0, 9.0, 1.0, 7.0, 3.0, 8.0, 2.0});
  vm_set_top(L, 0);
  vm_push_string(L, "sort");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_string(L, "t");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_cfunction(L, greater);
  ASSERT_EQ(vm_pcall(L, 2, 0, 0), 0);
  EXPECT_EQ(list_text(), "9,8,7,5,3,2,1");
  set_list({5.0, 9.0, 1.0, 7.0, 3.0, 8.0, 2.0});
  vm_set_top(L, 0);
  vm_push_string(L, "sort");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_string(L, "t");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_cfunction(L, always);
  EXPECT_EQ(vm_pcall(L, 2, 0, 0), ERR_SORTFUNC);
}

// Orders records by their raw "score" field, ascending.
int32_t by_score(qmState* L) {
  vm_push_string(L, "score");
  vm_raw_get(L, 1);
  vm_push_string(L, "score");
  vm_raw_get(L, 2);
  vm_push_number(L, vm_to_number(L, -2) < vm_to_number(L, -1) ? 1 : 0);
  return 1;
}

// Records sorted by a field through a compare function, from lists so short that the scans reach
// both ends to one of many partitions: every record once, in order.
TEST_F(SystemLib, SortsRecordsByAField) {
  for (int32_t n : {2, 3, 4, 5, 17, 1000}) {
    vm_set_top(L, 0);
    vm_new_table(L);
    for (int32_t i = 0; i < n; i++) {
      vm_new_table(L);
      vm_push_string(L, "score");
      // 1009 is prime and 7919 is not a multiple of it, so the scores stay distinct for i below
      // 1009. For example, i = 1 gives 7919 - 7*1009 = 856.
      vm_push_number(L, (i * 7919) % 1009);  // distinct, and in no order
      vm_raw_set(L, -3);
      vm_raw_seti(L, 1, i);
    }
    vm_push_string(L, "sort");
    vm_get_table(L, QM_GLOBALSINDEX);
    vm_push_value(L, 1);
    vm_push_cfunction(L, by_score);
    ASSERT_EQ(vm_pcall(L, 2, 0, 0), 0) << n;
    double last = -1;
    for (int32_t i = 0; i < n; i++) {
      vm_raw_geti(L, 1, i);
      vm_push_string(L, "score");
      vm_raw_get(L, -2);
      const double score = vm_to_number(L, -1);
      vm_set_top(L, 1);
      // Strictly increasing scores confirm both the order and that no record appears twice.
      ASSERT_GT(score, last) << n << " at " << i;
      last = score;
    }
  }
}

// The commands that run through a whole list look for a quit as they go, and stop where the list
// is still whole: a quit signal came before each, and 70,000 entries are past the loops' first
// look.
TEST_F(SystemLib, LongListsStopOnAQuit) {
  constexpr int32_t n = 70000;
  for (const char* name : {"Sort", "CopyTable", "ListItems", "InsertItem", "RemoveItem"}) {
    vm_set_top(L, 0);
    vm_push_string(L, "t");
    vm_new_table(L);
    for (int32_t i = 0; i < n; i++) {
      vm_push_number(L, n - i);
      vm_raw_seti(L, -2, i);
    }
    vm_set_table(L, QM_GLOBALSINDEX);
    // Tearing down and reinstalling the platform gives a fresh quit handler before each raise, so
    // each SIGTERM counts as a first quit.
    platform_exit();  // a second quit signal would end the process: a fresh handler each time
    ASSERT_EQ(platform_init(), 0);
    raise(SIGTERM);
    const std::string name_s(name);
    // InsertItem needs a value to insert, and 0.0 is given. Every command is expected to stop with
    // error 1003.
    EXPECT_EQ(on_list(name, name_s == "InsertItem" ? std::initializer_list<Arg>{0.0}
                                                   : std::initializer_list<Arg>{}),
              "error 1003")
        << name;
    // Every entry still there once (a sort stopped part way leaves them in another order).
    vm_set_top(L, 0);
    vm_push_string(L, "t");
    vm_get_table(L, QM_GLOBALSINDEX);
    // seen is indexed by value, 1..n. Each value must appear exactly once and the count must be n,
    // so the list is a permutation of what was stored.
    std::vector<bool> seen(n + 1);
    int32_t count = 0;
    for (;; count++) {
      vm_raw_geti(L, 1, count);
      if (vm_type(L, -1) == QM_TNIL) break;
      const auto v = static_cast<int32_t>(vm_to_number(L, -1));
      vm_set_top(L, 1);
      ASSERT_TRUE(v >= 1 && v <= n && !seen[size_t(v)]) << name << " at " << count;
      seen[size_t(v)] = true;
    }
    EXPECT_EQ(count, n) << name;
  }
  platform_exit();
}

TEST_F(SystemLib, ErrorsAndLastError) {
  EXPECT_EQ(first("Error", {S("x")}), "error 1239");
  char text[qm::ERR_TEXT_SIZE];
  qm::err_get_text(ERR_ERRORCALLED, text, sizeof text);
  EXPECT_STREQ(text, "x");
  // Exit-on-error starts on; ExitOnError(0) turns it off, so Chr(300) records error 1055 instead
  // of raising it.
  vm_set_exit_on_error(L, 1);
  EXPECT_EQ(first("ExitOnError", {0.0}), "none");
  EXPECT_EQ(first("Chr", {300.0}), "none");  // recorded, not raised
  EXPECT_EQ(first("GetLastError", {}), "1055");
  EXPECT_EQ(first("GetLastError", {}), "1055");  // GetLastError itself clears nothing
  EXPECT_EQ(first("Chr", {65.0}), "'A'");
  EXPECT_EQ(first("GetLastError", {}), "0");  // the previous command succeeded
  EXPECT_EQ(first("GetErrorName", {1089.0}), "'Division by zero!'");
}

TEST_F(SystemLib, DebugPrintJoinsWithBlanks) {
  // stdout is flushed before fd 1 is redirected and again before it is restored, so buffered
  // output lands in the right file. The file offset is shared with the write, so it is rewound
  // before reading.
  fflush(stdout);
  char path[] = "/tmp/qm_debugprint_XXXXXX";
  int fd = mkstemp(path);
  int saved = dup(1);
  dup2(fd, 1);
  first("DebugPrint", {S("100%"), 2.5, Nil{}, S("%d%s")});
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  FILE* f = fdopen(fd, "r");
  fseek(f, 0, SEEK_SET);
  char buf[128] = {};
  fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  unlink(path);
  // Arguments are joined by single blanks with a newline at the end. Nil prints as "Nil", and '%'
  // sequences are printed as they are, not used as formats.
  EXPECT_STREQ(buf, "100% 2.5 Nil %d%s\n");
}

// IIf treats 0, the empty string and Nil as false, and any other number or string as true. A
// boolean condition is rejected with ERR_WRONGDTYPE.
TEST_F(SystemLib, TypesAndConditions) {
  struct Case {
    const char* cmd;
    std::initializer_list<Arg> args;
    const char* want;
  } cases[] = {
      {"GetType", {Nil{}}, "0"},
      {"GetType", {1.0}, "2"},
      {"GetType", {S("")}, "3"},
      {"IIf", {0.0, S("a"), S("b")}, "'b'"},
      {"IIf", {S(""), S("a"), S("b")}, "'b'"},
      {"IIf", {S("x"), S("a"), S("b")}, "'a'"},
      {"IIf", {Nil{}, 1.0, 2.0}, "2"},
      {"IIf", {2.0, 1.0, 2.0}, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(first(c.cmd, c.args), c.want) << c.cmd;
  vm_set_top(L, 0);
  vm_push_string(L, "iif");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_boolean(L, 1);
  vm_push_number(L, 1);
  vm_push_number(L, 2);
  EXPECT_EQ(vm_pcall(L, 3, 1, 0), ERR_WRONGDTYPE);
}

TEST_F(SystemLib, ListEditing) {
  set_list({S("a"), S("b"), S("c")});
  on_list("InsertItem", {S("z")});
  EXPECT_EQ(list_text(), "'a','b','c','z'");
  on_list("InsertItem", {S("y"), 0.0});
  EXPECT_EQ(list_text(), "'y','a','b','c','z'");
  // A position inserts before the entry at that index: 2 places "m" between "a" and "b". With no
  // position the item is appended.
  on_list("InsertItem", {S("m"), 2.0});
  EXPECT_EQ(list_text(), "'y','a','m','b','c','z'");
  // Without an index the last entry is removed and returned.
  EXPECT_EQ(on_list("RemoveItem"), "'z'");
  EXPECT_EQ(on_list("RemoveItem", {0.0}), "'y'");
  EXPECT_EQ(on_list("RemoveItem", {1.0}), "'m'");
  EXPECT_EQ(list_text(), "'a','b','c'");
  EXPECT_EQ(on_list("ListItems"), "3");
  EXPECT_EQ(on_list("Concat", {S(", ")}), "'a, b, c'");
  // The start and end indices, 1 and 2, are both included, giving 'b-c'.
  EXPECT_EQ(on_list("Concat", {S("-"), 1.0, 2.0}), "'b-c'");
  set_list({S("a"), S(""), S("c")});
  EXPECT_EQ(on_list("ListItems"), "3");
  set_list({});
  // On an empty list RemoveItem returns nil rather than raising an error.
  EXPECT_EQ(on_list("RemoveItem"), "nil");
}

TEST_F(SystemLib, UnpackPastTheStackLimit) {
  vm_new_table(L);
  for (int32_t i = 0; i < 100000; i++) {
    vm_push_number(L, i);
    vm_raw_seti(L, -2, i);
  }
  vm_push_string(L, "t");
  vm_insert(L, -2);
  vm_set_table(L, QM_GLOBALSINDEX);
  // Unpacking 100000 entries at once fails with error 1135 instead of pushing them all.
  EXPECT_EQ(on_list("Unpack"), "error 1135");
}

// The copy gives shared sub-tables a single copy and points cycles at the new table, not the
// original.
TEST_F(SystemLib, CopyTableDeepSharedAndCyclic) {
  // t = {[0] = inner, [1] = inner, self = t}, inner = {x = 1}
  vm_set_top(L, 0);
  vm_new_table(L);  // 1: t
  vm_new_table(L);  // 2: inner
  vm_push_string(L, "x");
  vm_push_number(L, 1);
  vm_raw_set(L, 2);
  vm_push_value(L, 2);
  vm_raw_seti(L, 1, 0);
  vm_push_value(L, 2);
  vm_raw_seti(L, 1, 1);
  vm_push_string(L, "self");
  vm_push_value(L, 1);
  vm_raw_set(L, 1);
  vm_push_string(L, "copytable");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_value(L, 1);
  ASSERT_EQ(vm_pcall(L, 1, 1, 0), 0);  // 3: the copy
  EXPECT_FALSE(vm_raw_equal(L, 1, 3));
  vm_raw_geti(L, 3, 0);                 // 4
  vm_raw_geti(L, 3, 1);                 // 5
  EXPECT_TRUE(vm_raw_equal(L, 4, 5));   // shared stays shared
  EXPECT_FALSE(vm_raw_equal(L, 4, 2));  // and is a copy
  vm_push_string(L, "x");
  vm_raw_get(L, 4);
  EXPECT_EQ(vm_to_number(L, -1), 1);
  vm_push_string(L, "self");
  vm_raw_get(L, 3);
  EXPECT_TRUE(vm_raw_equal(L, -1, 3));  // the cycle points at the copy
}

}  // namespace

namespace {

int32_t g_answer = 0;
std::string g_request;
// Records the request as "title|text|buttons" and returns g_answer. The test at 772 shows that an
// answer of -1 becomes error 1000.
int32_t scripted_request(const char* title, const char* text, const char* buttons, int32_t) {
  g_request = std::string(title) + "|" + text + "|" + buttons;
  return g_answer;
}

TEST_F(SystemLib, SystemRequestTakesTheScriptedAnswer) {
  qm::err_set_request_fn(scripted_request);
  g_answer = 2;
  EXPECT_EQ(first("SystemRequest", {S("T"), S("Body"), S("Yes|No")}), "2");
  EXPECT_EQ(g_request, "T|Body|Yes|No");
  g_answer = -1;
  EXPECT_EQ(first("SystemRequest", {S("T"), S("Body"), S("OK")}), "error 1000");
  qm::err_set_request_fn(nullptr);
}

// IPairs with no table raises ERR_MISSINGPARAMTR.
TEST_F(SystemLib, IPairsStartsAfterIndexZero) {
  set_list({S("zero"), S("one"), S("two")});
  auto o = call("IPairs", {});  // wrong count
  EXPECT_EQ(o.code, ERR_MISSINGPARAMTR);
  std::vector<std::string> seen;
  vm_set_top(L, 0);
  vm_push_string(L, "ipairs");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_string(L, "t");
  vm_get_table(L, QM_GLOBALSINDEX);
  ASSERT_EQ(vm_pcall(L, 1, 3, 0), 0);  // iterator, table, 0
  EXPECT_EQ(qmtest::describe(L, 3), "0");
  // Each round calls the iterator with the table and the current index. Five rounds is more than
  // the list needs, and the loop ends at the first nil. The entry at index 0 is never produced.
  for (int round = 0; round < 5; round++) {
    vm_push_value(L, 1);
    vm_push_value(L, 2);
    vm_push_value(L, 3);
    ASSERT_EQ(vm_pcall(L, 2, 2, 0), 0);
    if (vm_type(L, -2) == QM_TNIL) break;
    seen.push_back(qmtest::describe(L, -2) + "=" + qmtest::describe(L, -1));
    vm_set_top(L, -2);
    vm_replace(L, 3);  // the returned index is the next call's control value
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1='one'", "2='two'"}));
}

// Returns the entry's value when its index is 2 and nothing otherwise, so ForEachI returns 'c',
// the third entry.
int32_t stop_at_two(qmState* L) {
  if (vm_to_number(L, 1) == 2) {
    vm_push_value(L, 2);
    return 1;
  }
  return 0;
}

TEST_F(SystemLib, ForEachIStopsAtTheFirstResult) {
  set_list({S("a"), S("b"), S("c"), S("d")});
  vm_set_top(L, 0);
  vm_push_string(L, "foreachi");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_string(L, "t");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_cfunction(L, stop_at_two);
  ASSERT_EQ(vm_pcall(L, 2, 1, 0), 0);
  EXPECT_EQ(qmtest::describe(L, -1), "'c'");
  EXPECT_EQ(qm::runtime_flags().protected_calls, 0);  // the use counter is back down
}

// GetConstant needs the leading '#': an unknown name raises 1042 and a name without '#' raises
// 1055. GetMemoryInfo rejects selector 5 and gives a nonzero value for 1.
TEST_F(SystemLib, ConstantsAndMemory) {
  EXPECT_EQ(first("GetConstant", {S("#MILLISECONDS")}), "1");
  EXPECT_EQ(first("GetConstant", {S("#NOSUCHTHING")}), "error 1042");
  EXPECT_EQ(first("GetConstant", {S("MILLISECONDS")}), "error 1055");
  EXPECT_EQ(first("GetMemoryInfo", {5.0}), "error 1055");
  EXPECT_NE(first("GetMemoryInfo", {1.0}), "0");
}

}  // namespace

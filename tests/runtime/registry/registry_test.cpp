/*
 * Tests the runtime registry: attribute tag lists that the runtime applies to its own flags or
 * hands to hooks, registered object lists searched by type and id, the ObjectList index checked
 * against a plain map, and script_call_command passing typed arguments to a script global.
 * Registry state is global, so the fixture frees it around each test.
 */
#include "runtime/registry.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/vm.h"
#include "runtime/attributes.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/script_call.h"

namespace {

using namespace qm;

class Registry : public ::testing::Test {
 protected:
  // Freeing before and after each test stops hooks and lists added by one test from reaching the
  // next.
  void SetUp() override { registry_free_all(); }
  void TearDown() override { registry_free_all(); }
};

// Every tag offered to take_even, in order; a test clears it before use.
std::vector<int32_t> g_offered;

// Set hook that takes only even tags: returns 1 for them and 0 for odd ones.
int take_even(qmState*, int32_t tag, intptr_t) {
  g_offered.push_back(tag);
  return tag % 2 == 0;
}

// Get hook that claims every tag and writes tag times ten through the data pointer, so tag 40
// gives 400.
int take_all_reads(qmState*, int32_t tag, intptr_t data) {
  *reinterpret_cast<intptr_t*>(data) = tag * 10;
  return 1;
}

TEST_F(Registry, SetAttributes) {
  g_offered.clear();
  ASSERT_EQ(runtime_add_set_hook(take_even), 0);
  const TagItem tags[] = {{ATTR_QUIET, 1}, {ATTR_SCRIPT_RUNNING, 1}, {ATTR_WORD6, 77},
                          {4, 5},          {ATTR_NOSOUND, 1},        {0, 0},
                          {ATTR_WORD1, 9}};
  // Tag 3 reaches the hook, which refuses it; it is not counted. The list ends at tag 0.
  EXPECT_EQ(runtime_set_attrs(nullptr, tags), 4);
  // Only tags the runtime does not handle itself reach the hook, in list order; ATTR_WORD1 lies
  // past the terminator and is never offered.
  EXPECT_EQ(g_offered, (std::vector<int32_t>{4, 3}));
  EXPECT_TRUE(runtime_flags().quiet);
  EXPECT_TRUE(runtime_flags().script_running);
  EXPECT_EQ(runtime_flags().word6, 77);
  // word1 keeps 0 because the list ended at {0, 0} before its tag.
  EXPECT_EQ(runtime_flags().word1, 0);
  // Without hooks an unknown tag is simply not taken.
  registry_free_all();
  // With the hooks freed just above, tag 99 has no taker.
  const TagItem unknown[] = {{99, 1}, {0, 0}};
  EXPECT_EQ(runtime_set_attrs(nullptr, unknown), 0);
}

TEST_F(Registry, ProtectedCallCount) {
  const TagItem tags[] = {
      {ATTR_PROTECTED_CALLS, 1}, {ATTR_PROTECTED_CALLS, 1}, {ATTR_PROTECTED_CALLS, 0}, {0, 0}};
  EXPECT_EQ(runtime_set_attrs(nullptr, tags), 3);
  // Two 1s and a 0 leave 1, so the field is not simply the last value set.
  EXPECT_EQ(runtime_flags().protected_calls, 1);
}

TEST_F(Registry, GetAttributes) {
  const TagItem set[] = {
      {ATTR_QUIET, 1}, {ATTR_WORD1, 5}, {ATTR_WORD6, 6}, {ATTR_PROTECTED_CALLS, 1}, {0, 0}};
  runtime_set_attrs(nullptr, set);
  // The -1 sentinels show which outputs the runtime actually wrote.
  intptr_t quiet = -1, w1 = -1, w6 = -1, count = -1, hooked = -1, running = -1;
  const TagItem get[] = {{ATTR_QUIET, reinterpret_cast<intptr_t>(&quiet)},
                         {ATTR_WORD1, reinterpret_cast<intptr_t>(&w1)},
                         {ATTR_WORD6, reinterpret_cast<intptr_t>(&w6)},
                         {ATTR_PROTECTED_CALLS, reinterpret_cast<intptr_t>(&count)},
                         {ATTR_SCRIPT_RUNNING, reinterpret_cast<intptr_t>(&running)},
                         {0, 0}};
  // Tag 23 is not one the runtime answers itself: without a query hook it stays untouched.
  EXPECT_EQ(runtime_get_attrs(nullptr, get), 4);
  EXPECT_EQ(quiet, 1);
  EXPECT_EQ(w1, 5);
  EXPECT_EQ(w6, 6);
  EXPECT_EQ(count, 1);
  // ATTR_SCRIPT_RUNNING is the entry not answered, so its output keeps the sentinel.
  EXPECT_EQ(running, -1);
  ASSERT_EQ(runtime_add_get_hook(take_all_reads), 0);
  const TagItem get2[] = {{40, reinterpret_cast<intptr_t>(&hooked)}, {0, 0}};
  // Tag 40 is unknown to the runtime, so the hook added just above takes it and writes 40 * 10.
  EXPECT_EQ(runtime_get_attrs(nullptr, get2), 1);
  EXPECT_EQ(hooked, 400);
}

TEST_F(Registry, ObjectLists) {
  // a has number 1; b gets an automatic id on the next line.
  ObjectHeader a{OBJ_BRUSH, {1, nullptr}, nullptr, nullptr};
  ObjectHeader b{OBJ_BRUSH, {0, nullptr}, nullptr, nullptr};
  b.id.handle = &b;  // automatic id: the record's own address
  a.next = &b;
  ObjectHeader t{OBJ_TIMER, {1, nullptr}, nullptr, nullptr};
  ObjectHeader* brushes = &a;
  ObjectHeader* timers = &t;
  // The address of the head pointer is registered, not the head itself, which lets later changes
  // to the head be seen.
  ASSERT_EQ(objlist_register(&brushes), 0);
  ASSERT_EQ(objlist_register(&timers), 0);
  EXPECT_EQ(objlist_count_type(OBJ_BRUSH), 2);
  EXPECT_EQ(objlist_count_type(OBJ_SAMPLE), 0);
  EXPECT_EQ(objlist_type_of_handle(&b), OBJ_BRUSH);
  // a has a numbered id, so its address is not a handle of any object.
  EXPECT_EQ(objlist_type_of_handle(&a), -1);
  EXPECT_EQ(objlist_type_of_handle(nullptr), -1);
  EXPECT_EQ(objlist_find(OBJ_BRUSH, ObjectId{1, nullptr}), &a);
  EXPECT_EQ(objlist_find(OBJ_TIMER, ObjectId{1, nullptr}), &t);
  EXPECT_EQ(objlist_find(OBJ_BRUSH, ObjectId{0, &b}), &b);
  // A lookup is confined to the given type's list, so b's handle finds no timer.
  EXPECT_EQ(objlist_find(OBJ_TIMER, ObjectId{0, &b}), nullptr);
  // Number 0 does not match an object with an automatic id.
  EXPECT_EQ(objlist_find(OBJ_BRUSH, ObjectId{0, nullptr}), nullptr);
  // The registry reads the heads when it looks, so later changes to a list are seen.
  brushes = &b;
  // a is no longer reachable from the brush head, so number 1 finds nothing.
  EXPECT_EQ(objlist_find(OBJ_BRUSH, ObjectId{1, nullptr}), nullptr);
}

// The list's index against a plain map through many appends, removals and new ids, so that the
// table grows several times and removals leave gaps inside runs of neighbouring records; the list
// keeps creation order throughout.
TEST(ObjectListIndex, AgreesWithPlainMap) {
  // A deque keeps each record's address stable while more are appended.
  std::deque<ObjectHeader> records;
  std::vector<ObjectHeader*> live;
  // Key (number, handle) to the record that owns it; on duplicates, emplace keeps the first.
  std::map<std::pair<int32_t, const void*>, ObjectHeader*> want;
  ObjectList list;
  // A fixed seed makes every run take the same steps.
  std::mt19937 rng(3);
  const auto key = [](const ObjectId& id) {
    return std::make_pair(id.number, static_cast<const void*>(id.handle));
  };
  for (int step = 0; step < 20000; step++) {
    // Roughly 60% appends, 30% removals and 10% rekeys; an empty list forces an append.
    const unsigned op = rng() % 10;
    if (op < 6 || live.empty()) {
      ObjectHeader& h = records.emplace_back();
      h.type = OBJ_TIMER;
      if (rng() % 2)
        h.id = ObjectId{0, &h};
      else
        h.id = ObjectId{int32_t(rng() % 5000), nullptr};  // numbers repeat: the first keeps the id
      ASSERT_TRUE(list.append(&h));
      live.push_back(&h);
      want.emplace(key(h.id), &h);
    } else if (op < 9) {
      const size_t at = rng() % live.size();
      // A record whose key belongs to an earlier record stays in live, so the order check expects
      // list.remove to leave it linked.
      ObjectHeader* h = live[at];
      list.remove(h);
      const auto it = want.find(key(h->id));
      if (it != want.end() && it->second == h) {
        want.erase(it);
        live.erase(live.begin() + std::ptrdiff_t(at));
      }
    } else {
      ObjectHeader* h = live[rng() % live.size()];
      // New ids lie in 5000 to 9999, apart from appended numbers, so only earlier rekeys can
      // collide.
      const ObjectId id{int32_t(5000 + rng() % 5000), nullptr};
      const bool taken = want.count(key(id)) > 0;
      const ObjectId old = h->id;
      EXPECT_EQ(list.rekey(h, id), !taken || old == id);
      if (!taken) {
        const auto it = want.find(key(old));
        if (it != want.end() && it->second == h) want.erase(it);
        want.emplace(key(id), h);
      }
      EXPECT_EQ(h->id, taken ? old : id);
    }
    // The full comparison runs on each of the first 50 steps and on every 1000th.
    if (step % 1000 == 999 || step < 50) {
      for (const auto& [k, h] : want)
        ASSERT_EQ(list.find(ObjectId{k.first, const_cast<void*>(k.second)}), h);
      // Number -1 is never given out, so it must miss.
      EXPECT_EQ(list.find(ObjectId{-1, nullptr}), nullptr);
      std::vector<ObjectHeader*> order;
      for (ObjectHeader* h = list.head; h; h = h->next) order.push_back(h);
      ASSERT_EQ(order, live);
    }
  }
  // take_all hands back the chain from its first record and empties both head and index.
  ObjectHeader* first = list.take_all();
  EXPECT_EQ(first, live.front());
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.find(live.front()->id), nullptr);
}

}  // namespace

namespace {

std::string g_seen;

// Writes each argument's type letter and value into g_seen, then returns 99 as the one result.
int32_t record_args(qmState* L) {
  g_seen.clear();
  for (int32_t i = 1; i <= vm_get_top(L); ++i) {
    switch (vm_type(L, i)) {
      case QM_TNUMBER:
        // The cast to int64_t keeps 4000000000 whole when printed.
        g_seen += "n" + std::to_string(static_cast<int64_t>(vm_to_number(L, i)));
        break;
      case QM_TSTRING:
        g_seen += std::string("s") + vm_to_string(L, i);
        break;
      case QM_TNIL:
        g_seen += "nil";
        break;
      case QM_TLIGHTUSERDATA:
        g_seen += "ud";
        break;
      default:
        g_seen += "?";
        break;
    }
    g_seen += ' ';
  }
  vm_push_number(L, 99);
  return 1;
}

TEST(ScriptCallCommand, PassesTypedArgumentsToTheLowerCasedGlobal) {
  qmState* L = vm_open();
  ASSERT_NE(L, nullptr);
  // The global is set under the lower-case name, while the call below uses "LoadBrush".
  vm_push_string(L, "loadbrush");
  vm_push_cfunction(L, record_args);
  vm_set_table(L, QM_GLOBALSINDEX);
  int dummy = 0;
  ObjectId automatic{0, &dummy};
  ObjectId numbered{7, nullptr};
  CallArg odd;
  odd.type = 42;  // unknown types are skipped
  EXPECT_EQ(script_call_command(
                L, "LoadBrush", 1,
                {CallArg::integer(-3), CallArg::unsigned_integer(4000000000u),
                 CallArg::string("a.png"), CallArg::nil(), odd, CallArg::lightuserdata(&dummy),
                 CallArg::object_id(automatic), CallArg::object_id(numbered)}),
            0);
  // The odd argument is skipped; the automatic id arrives as light userdata, the numbered one as
  // its number 7.
  EXPECT_EQ(g_seen, "n-3 n4000000000 sa.png nil ud ud n7 ");
  // The function's single result is left on the stack.
  EXPECT_EQ(vm_get_top(L), 1);
  EXPECT_EQ(vm_to_number(L, -1), 99);
  vm_close_state(L);
  // A null state is accepted and still returns 0.
  EXPECT_EQ(script_call_command(nullptr, "LoadBrush", 0, {}), 0);
}

}  // namespace

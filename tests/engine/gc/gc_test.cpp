// The collector: what stays reachable, finalizers, weak tables, shrinking, the threshold and a
// long allocation loop whose live memory stays flat.
#include "engine/gc.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/call.h"
#include "engine/errcodes.h"
#include "engine/memory.h"
#include "tests/engine/meta/meta_fixture.h"

namespace {

using namespace qm;

#ifdef QM_GC_TORTURE
constexpr int kScale = 100;  // every step check collects: keep the loops short
#else
constexpr int kScale = 1;
#endif

class GcTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    finalized.clear();
    fail_next_finalizer = false;
  }
  qmValue userdata(size_t size) {
    qmValue v;
    setuvalue(&v, vm_userdata_new(L, size));
    return v;
  }
  // A metatable whose __gc records the user data it finalizes.
  qmValue gc_meta() {
    qmValue mt = table();
    set(mt, "__gc", cfunc(record_finalizer));
    return mt;
  }
  static int32_t record_finalizer(qmState* L) {
    finalized.push_back(L->base->v.gc);
    if (fail_next_finalizer) {
      fail_next_finalizer = false;
      vm_raise_error(L, 1600);
    }
    return 0;
  }
  // Drops the registry roots made by table() and cfunc() above `from`.
  void unroot_from(int32_t from) {
    for (int32_t i = from + 1; i <= rooted_; i++)
      setnilvalue(vm_table_set_int(L, registry_table(L), i));
  }
  qmValue unrooted_table() {
    qmValue v;
    sethvalue(&v, vm_table_new(L, 0, 0));
    return v;
  }
  size_t entries(const qmValue& t) {
    size_t n = 0;
    qmValue key[2];
    setnilvalue(&key[0]);
    while (vm_table_next(L, hvalue(&t), key)) n++;
    return n;
  }

  static inline std::vector<qmGCObject*> finalized;
  static inline bool fail_next_finalizer = false;
};

TEST_F(GcTest, DroppedObjectsAreFreedToTheByte) {
  vm_collect(L);
  size_t baseline = vm_bytes_in_use(L);
  qmValue* holder = push(unrooted_table());
  for (int i = 0; i < 1000; i++) *vm_table_set_int(L, hvalue(holder), i) = unrooted_table();
  vm_collect(L);
  EXPECT_GT(vm_bytes_in_use(L), baseline + 1000 * sizeof(qmTable));
  L->top--;
  vm_collect(L);
  EXPECT_EQ(vm_bytes_in_use(L), baseline);
}

TEST_F(GcTest, EveryRootKeepsItsObjects) {
  // One distinct string reachable only through each kind of root or reference.
  auto s = [&](const char* t) { return str(t); };
  qmValue* on_stack = push(s("on the stack"));
  set(L->gt, "global", s("in the globals"));
  set(L->g->default_meta, "meta", s("in the default metatable"));

  qmValue holder = table();
  qmValue key_table = table();
  *vm_table_set(L, hvalue(&holder), &key_table) = s("value under a table key");
  qmValue strong_key = s("a key");
  *vm_table_set(L, hvalue(&holder), &strong_key) = num(1);

  // command closure upvalue, kept on the stack
  qmClosure* cc = vm_closure_new_c(L, EventLog::record, 1, &L->gt);
  cc->c_upvalues()[0] = s("command upvalue");
  qmValue ccv;
  setclvalue(&ccv, cc);
  push(ccv);

  // script closure: prototype constants, names, a closed upvalue and a nested prototype
  qmProto* p = vm_proto_new(L);
  qmValue pv;
  setclvalue(&pv, vm_closure_new_script(L, p, &L->gt));  // nups 0 for now
  push(pv);
  p->k = vm_new_array<qmValue>(L, 1);
  p->sizek = 1;
  p->k[0] = s("constant");
  p->source = vm_new_cstring(L, "@source");
  p->p = vm_new_array<qmProto*>(L, 1);
  p->sizep = 1;
  p->p[0] = vm_proto_new(L);
  p->p[0]->source = vm_new_cstring(L, "@nested");
  p->nups = 1;
  qmClosure* sc = vm_closure_new_script(L, p, &L->gt);
  qmValue scv;
  setclvalue(&scv, sc);
  push(scv);
  push(s("captured"));
  qmUpVal* uv = vm_find_upval(L, L->top - 1);
  sc->upvals()[0] = uv;
  vm_close_upvalues(L, L->top - 1);
  L->top--;

  // user data and its metatable, and the closure's globals table
  qmValue ud = userdata(8);
  push(ud);
  qmValue umt = table();
  set(umt, "tag", s("user data metatable"));
  uvalue(&ud)->metatable = hvalue(&umt);

  qmValue env = table();
  set(env, "g", s("in a closure's globals"));
  sc->env = env;
  // The registry roots of table() cover holder, key_table, umt and env; drop them and hang the
  // first two from the stack instead, so only the structure above keeps things alive.
  push(holder);
  unroot_from(100);
  vm_collect(L);
  vm_collect(L);

  EXPECT_EQ(text(*on_stack), "on the stack");
  EXPECT_EQ(text(*vm_table_get_str(globals_table(L), vm_new_cstring(L, "global"))),
            "in the globals");
  EXPECT_EQ(text(*vm_table_get_str(hvalue(&L->g->default_meta), vm_new_cstring(L, "meta"))),
            "in the default metatable");
  EXPECT_EQ(text(*vm_table_get(hvalue(&holder), &key_table)), "value under a table key");
  EXPECT_EQ(text(cc->c_upvalues()[0]), "command upvalue");
  EXPECT_EQ(text(p->k[0]), "constant");
  EXPECT_STREQ(p->source->data(), "@source");
  EXPECT_STREQ(p->p[0]->source->data(), "@nested");
  EXPECT_EQ(text(*sc->upvals()[0]->v), "captured");
  EXPECT_EQ(text(*vm_table_get_str(uvalue(&ud)->metatable, vm_new_cstring(L, "tag"))),
            "user data metatable");
  EXPECT_EQ(text(*vm_table_get_str(hvalue(&sc->env), vm_new_cstring(L, "g"))),
            "in a closure's globals");
  qmValue k = str("a key");
  EXPECT_EQ(vm_table_get(hvalue(&holder), &k)->v.n, 1);
}

TEST_F(GcTest, LongChainsAreTracedWithoutDeepRecursion) {
  vm_collect(L);
  size_t baseline = vm_bytes_in_use(L);
  qmValue* head = push(unrooted_table());
  qmTable* t = hvalue(head);
  for (int i = 0; i < 200000 / kScale; i++) {
    qmTable* next = vm_table_new(L, 1, 0);
    qmValue nv;
    sethvalue(&nv, next);
    *vm_table_set_int(L, t, 1) = nv;
    t = next;
  }
  size_t live = vm_bytes_in_use(L);
  vm_collect(L);
  EXPECT_EQ(vm_bytes_in_use(L), live);
  L->top--;
  vm_collect(L);
  EXPECT_EQ(vm_bytes_in_use(L), baseline);
}

// The trace defers the tables it meets past its depth bound and holds only so many at once; the
// rest wait flagged on the object list. Every level here is wider than that hold, at each depth
// around the bound, and each deferred table keeps a string of its own.
TEST_F(GcTest, WideLevelsPastTheDepthBoundAreAllTraced) {
  qmValue* head = push(unrooted_table());
  qmTable* level = hvalue(head);
  constexpr int kDepth = 24, kWidth = 300;
  for (int depth = 0; depth < kDepth; depth++) {
    qmTable* first = nullptr;
    for (int i = 0; i < kWidth; i++) {
      qmValue child;
      sethvalue(&child, vm_table_new(L, 0, 0));
      *vm_table_set_int(L, level, i + 2) = child;
      const std::string name = std::to_string(depth) + "." + std::to_string(i);
      qmValue s;
      setsvalue(&s, vm_new_string(L, name.data(), name.size()));
      *vm_table_set_int(L, hvalue(&child), 1) = s;
      if (i == 0) first = hvalue(&child);
    }
    level = first;
  }
  size_t live = vm_bytes_in_use(L);
  vm_collect(L);
  EXPECT_EQ(vm_bytes_in_use(L), live);
  level = hvalue(head);
  for (int depth = 0; depth < kDepth - 1; depth++) level = hvalue(vm_table_get_int(level, 2));
  EXPECT_EQ(text(*vm_table_get_int(hvalue(vm_table_get_int(level, kWidth + 1)), 1)),
            std::to_string(kDepth - 1) + "." + std::to_string(kWidth - 1));
  L->top--;
}

TEST_F(GcTest, FinalizerRunsExactlyOnceAndTheUserDataIsFreedAfterIt) {
  qmValue mt = gc_meta();
  vm_collect(L);
  size_t baseline = vm_bytes_in_use(L);
  qmValue* cell = push(userdata(64));
  uvalue(cell)->metatable = hvalue(&mt);
  qmValue ud = *cell;
  vm_collect(L);
  EXPECT_TRUE(finalized.empty());

  L->top--;  // unreachable now
  vm_collect(L);
  ASSERT_EQ(finalized.size(), 1u);
  EXPECT_EQ(finalized[0], ud.v.gc);
  // it survived the collection that finalized it; the next one frees it without a second call
  vm_collect(L);
  EXPECT_EQ(finalized.size(), 1u);
  EXPECT_EQ(vm_bytes_in_use(L), baseline);
}

int32_t resurrect(qmState* L) {
  *vm_table_set_str(L, globals_table(L), vm_new_cstring(L, "saved")) = *L->base;
  return 0;
}

TEST_F(GcTest, ResurrectedUserDataIsNotFinalizedAgain) {
  static int calls;
  calls = 0;
  qmValue mt = table();
  set(mt, "__gc", cfunc([](qmState* L) {
        calls++;
        return resurrect(L);
      }));
  qmValue* cell = push(userdata(16));
  uvalue(cell)->metatable = hvalue(&mt);
  L->top--;
  vm_collect(L);
  ASSERT_EQ(calls, 1);
  vm_collect(L);
  const qmValue* saved = vm_table_get_str(globals_table(L), vm_new_cstring(L, "saved"));
  ASSERT_EQ(saved->tt, QM_TUSERDATA);
  EXPECT_EQ(uvalue(saved)->metatable, hvalue(&mt));  // alive and intact
  set(L->gt, "saved", nil());
  vm_collect(L);
  vm_collect(L);
  EXPECT_EQ(calls, 1);
}

TEST_F(GcTest, FailingFinalizerLeavesTheRestForTheNextCollection) {
  qmValue mt = gc_meta();
  for (int i = 0; i < 3; i++) {
    qmValue* cell = push(userdata(8));
    uvalue(cell)->metatable = hvalue(&mt);
  }
  L->top -= 3;
  fail_next_finalizer = true;
  EXPECT_EQ(raises([&] { vm_collect(L); }), 1600);
  EXPECT_EQ(finalized.size(), 1u);
  vm_collect(L);
  EXPECT_EQ(finalized.size(), 3u);
  EXPECT_NE(finalized[0], finalized[1]);
  EXPECT_NE(finalized[1], finalized[2]);
  EXPECT_NE(finalized[0], finalized[2]);
}

TEST_F(GcTest, UserDataWithoutAGcFunctionIsSimplyFreed) {
  qmValue mt = table();
  set(mt, "__gc", num(1));
  vm_collect(L);
  size_t before = vm_bytes_in_use(L);
  qmValue* cell = push(userdata(32));
  uvalue(cell)->metatable = hvalue(&mt);
  L->top--;
  // it has a __gc event, so it waits one collection like any finalizable user data
  vm_collect(L);
  vm_collect(L);
  EXPECT_EQ(vm_bytes_in_use(L), before);
  EXPECT_TRUE(finalized.empty());
}

TEST(GcClose, FinalizersOfLiveUserDataRunAtClose) {
  static int calls;
  calls = 0;
  qmState* L = vm_open();
  ASSERT_NE(L, nullptr);
  qmTable* mt = vm_table_new(L, 0, 0);
  qmValue mtv;
  sethvalue(&mtv, mt);
  *vm_table_set_int(L, registry_table(L), 1) = mtv;
  qmValue f;
  setclvalue(&f, vm_closure_new_c(
                     L,
                     [](qmState*) -> int32_t {
                       calls++;
                       return 0;
                     },
                     0, &L->gt));
  *vm_table_set_str(L, mt, L->g->tmname[QM_EV_GC]) = f;
  for (int i = 0; i < 2; i++) {
    qmUserdata* u = vm_userdata_new(L, 4);
    u->metatable = mt;
    setuvalue(L->top, u);
    L->top++;
  }
  calls = 0;
  vm_close_state(L);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(vm_close_residue, 0u);
}

TEST_F(GcTest, WeakKeysAndWeakValues) {
  struct Case {
    const char* mode;
    bool keys_weak, values_weak;
  } cases[] = {{"k", true, false}, {"v", false, true}, {"kv", true, true}, {"x", false, false}};
  for (const Case& c : cases) {
    qmValue* weak = push(table());
    qmValue mt = with_meta(*weak);
    set(mt, "__mode", str(c.mode));
    qmValue* kept = push(table());
    qmTable* w = hvalue(weak);
    // unreachable table as key, as hash value, as array value; reachable and string entries
    *vm_table_set(L, w, push(table())) = num(1);
    L->top--;
    *vm_table_set_str(L, w, vm_new_cstring(L, "dropvalue")) = table();
    *vm_table_set_int(L, w, 1) = table();
    *vm_table_set(L, w, kept) = *kept;
    *vm_table_set_str(L, w, vm_new_cstring(L, "string")) = str("string value");
    *vm_table_set(L, w, push(str("string key"))) = num(2);
    L->top--;
    unroot_from(100);  // only the stack holds weak and kept now
    ASSERT_EQ(entries(*weak), 6u);
    vm_collect(L);
    size_t expect = 6 - (c.keys_weak ? 1 : 0) - (c.values_weak ? 2 : 0);
    EXPECT_EQ(entries(*weak), expect) << c.mode;
    EXPECT_TRUE(vm_raw_equal_obj(vm_table_get(w, kept), kept));
    EXPECT_EQ(text(*vm_table_get_str(w, vm_new_cstring(L, "string"))), "string value");
    qmValue sk = str("string key");
    EXPECT_EQ(vm_table_get(w, &sk)->v.n, 2);
    L->top -= 2;
  }
}

// More weak tables than the trace holds: the ones past it are found on the object list.
TEST_F(GcTest, EveryWeakTableIsClearedHoweverMany) {
  qmValue* list = push(unrooted_table());
  qmValue mt = table();
  set(mt, "__mode", str("v"));
  qmValue kept = table();
  constexpr int kTables = 200;
  for (int i = 1; i <= kTables; i++) {
    qmValue w;
    sethvalue(&w, vm_table_new(L, 0, 0));
    hvalue(&w)->metatable = hvalue(&mt);
    *vm_table_set_int(L, hvalue(list), i) = w;
    *vm_table_set_int(L, hvalue(&w), 1) = kept;
    qmValue dropped;
    sethvalue(&dropped, vm_table_new(L, 0, 0));
    *vm_table_set_int(L, hvalue(&w), 2) = dropped;
  }
  vm_collect(L);
  for (int i = 1; i <= kTables; i++) {
    const qmValue* w = vm_table_get_int(hvalue(list), i);
    EXPECT_EQ(entries(*w), 1u) << i;
    EXPECT_TRUE(vm_raw_equal_obj(vm_table_get_int(hvalue(w), 1), &kept)) << i;
  }
  L->top--;
}

// Freed strings leave their chains whole: every kept string, wherever it stood in a chain among
// freed ones, is still the one found for its bytes.
TEST_F(GcTest, KeptStringsAreFoundAfterTheirNeighboursAreFreed) {
  vm_collect(L);
  const uint32_t baseline = L->g->strt.nuse;
  qmValue* holder = push(table());
  std::vector<qmTString*> kept;
  for (int i = 0; i < 3000 / kScale + 30; i++) {
    qmTString* s = vm_new_cstring(L, ("chained " + std::to_string(i)).c_str());
    if (i % 3 == 1) {
      setsvalue(vm_table_set_int(L, hvalue(holder), static_cast<int32_t>(kept.size())), s);
      kept.push_back(s);
    }
  }
  vm_collect(L);
  EXPECT_EQ(L->g->strt.nuse, baseline + kept.size());
  for (size_t k = 0; k < kept.size(); k++) {
    const std::string bytes = "chained " + std::to_string(3 * k + 1);
    ASSERT_EQ(vm_new_cstring(L, bytes.c_str()), kept[k]) << bytes;
  }
  L->top--;
}

// A list whose strings alternate with tables that hold strings of their own: the tables' strings
// are marked in the same bitmap words, between the list's, and every one must stay.
TEST_F(GcTest, StringsBetweenTablesInAListAreAllKept) {
  vm_collect(L);
  const uint32_t baseline = L->g->strt.nuse;
  qmValue* list = push(table());
  const int n = 2000 / kScale + 20;
  for (int i = 0; i < n; i++) {
    if (i % 2) {
      qmValue t = unrooted_table();
      *vm_table_set_int(L, hvalue(list), i + 1) = t;
      *vm_table_set_int(L, hvalue(&t), 1) = str("inner " + std::to_string(i));
    } else {
      *vm_table_set_int(L, hvalue(list), i + 1) = str("outer " + std::to_string(i));
    }
    vm_new_cstring(L, ("dropped " + std::to_string(i)).c_str());
  }
  vm_collect(L);
  EXPECT_EQ(L->g->strt.nuse, baseline + static_cast<uint32_t>(n));
  for (int i = 0; i < n; i++) {
    const qmValue* v = vm_table_get_int(hvalue(list), i + 1);
    if (i % 2) v = vm_table_get_int(hvalue(v), 1);
    ASSERT_EQ(text(*v), (i % 2 ? "inner " : "outer ") + std::to_string(i));
  }
  L->top--;
}

// Strings the size of a table's record are dropped; their blocks then go to tables, which must
// come through later collections whole. A sweep that still took such a block for a string would
// free a live table (in a build with the small-block pool: `make tsan` runs this one in such a
// build).
TEST_F(GcTest, BlocksOfFreedStringsServeOtherObjects) {
  ASSERT_EQ(vm_string_size(15), sizeof(qmTable));
  const int n = 4000 / kScale + 40;
  for (int i = 0; i < n; i++) {
    char bytes[24];
    std::snprintf(bytes, sizeof bytes, "dropped %07d", i);
    vm_new_string(L, bytes, 15);
  }
  vm_collect(L);
  qmValue* holder = push(table());
  qmValue* kept = push(table());
  for (int i = 0; i < n; i++) {
    qmValue t = unrooted_table();
    *vm_table_set_int(L, hvalue(holder), i + 1) = t;
    setnvalue(vm_table_set_int(L, hvalue(&t), 1), i);
    const std::string bytes = "kept string " + std::to_string(i);
    *vm_table_set_int(L, hvalue(kept), i + 1) = str(bytes);
  }
  for (int round = 0; round < 3; round++) vm_collect(L);
  for (int i = 0; i < n; i++) {
    const qmValue* t = vm_table_get_int(hvalue(holder), i + 1);
    ASSERT_TRUE(ttistable(t)) << i;
    const qmValue* v = vm_table_get_int(hvalue(t), 1);
    ASSERT_TRUE(ttisnumber(v) && v->v.n == i) << i;
    EXPECT_EQ(text(*vm_table_get_int(hvalue(kept), i + 1)), "kept string " + std::to_string(i));
  }
  L->top -= 2;
}

// A resize moves the chains a few buckets at each new string. A collection that comes while the
// old buckets still hold strings frees from both tables, and may start a halving of its own;
// every kept string is the one found for its bytes throughout.
TEST_F(GcTest, CollectionWhileTheStringTableResizes) {
  vm_collect(L);
  qmStringTable& st = L->g->strt;
  st.whole = 0;  // every resize in steps, as in a table of millions of strings
  const uint32_t baseline = st.nuse;
  qmValue* holder = push(table());
  std::vector<qmTString*> kept;
  auto make = [&](int i) {
    qmTString* s = vm_new_cstring(L, ("moving " + std::to_string(i)).c_str());
    if (i % 10 == 0) {
      setsvalue(vm_table_set_int(L, hvalue(holder), static_cast<int32_t>(kept.size())), s);
      kept.push_back(s);
    }
  };
  auto all_found = [&] {
    for (size_t k = 0; k < kept.size(); k++)
      if (vm_new_cstring(L, ("moving " + std::to_string(10 * k)).c_str()) != kept[k]) return false;
    return true;
  };
  int i = 0;
  const int32_t target = 4 * st.size;
  while (st.size < target) make(i++);
  ASSERT_NE(st.old, nullptr) << "the doubling has just begun";
  const int32_t grown = st.size;
  make(i++);
  EXPECT_TRUE(all_found());
  vm_collect(L);
  EXPECT_EQ(st.nuse, baseline + kept.size());
  EXPECT_TRUE(all_found());
  EXPECT_LE(st.size, grown / 2) << "nine in ten freed: the table halves";
  while (st.old) make(i++);
  EXPECT_TRUE(all_found());
  vm_collect(L);
  EXPECT_EQ(st.nuse, baseline + kept.size());
  EXPECT_TRUE(all_found());
  L->top--;
}

TEST_F(GcTest, StringTableShrinksByHalves) {
  vm_collect(L);
  int32_t start = L->g->strt.size;
  qmValue* holder = push(table());
  for (int i = 0; i < 5000 / kScale + 100; i++) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "string number %d", i);
    *vm_table_set_int(L, hvalue(holder), i) = str(std::string(buf, static_cast<size_t>(n)));
  }
  int32_t grown = L->g->strt.size;
  ASSERT_GT(grown, 64);
  L->top--;
  unroot_from(100);
  int32_t size = grown;
  for (int round = 0; round < 20 && size > 64; round++) {
    vm_collect(L);
    ASSERT_EQ(L->g->strt.size, size / 2) << "one halving per collection";
    size = L->g->strt.size;
  }
  EXPECT_EQ(size, start > 64 ? start : 64);
  vm_collect(L);
  EXPECT_EQ(L->g->strt.size, size);
}

TEST_F(GcTest, StackAndCallRecordsShrink) {
  ASSERT_EQ(vm_check_stack(L, 1000), 1);
  int32_t grown = L->stacksize;
  vm_realloc_ci(L, 64);
  L->ci->top = L->base + QM_MIN_STACK;  // give back the room vm_check_stack reserved

  vm_collect(L);
  EXPECT_EQ(L->stacksize, grown / 2 + QM_EXTRA_STACK);
  EXPECT_EQ(L->size_ci, 32);
  for (int i = 0; i < 20; i++) vm_collect(L);
  EXPECT_LE(L->stacksize, 2 * QM_STACK_START);
  EXPECT_EQ(L->size_ci, 16);
  // the stack still works after moving
  push(str("after"));
  EXPECT_EQ(text(*(L->top - 1)), "after");
}

TEST_F(GcTest, ThresholdIsTwiceTheLiveBytesLessTheFinalizedOnes) {
  vm_collect(L);
  EXPECT_EQ(L->g->GCthreshold, 2 * vm_bytes_in_use(L));

  qmValue mt = gc_meta();
  qmValue* cell = push(userdata(1000));
  uvalue(cell)->metatable = hvalue(&mt);
  L->top--;
  vm_collect(L);
  ASSERT_EQ(finalized.size(), 1u);
#ifndef QM_GC_TORTURE  // there the finalizer's call ends with a collection of its own
  EXPECT_EQ(L->g->GCthreshold, 2 * vm_bytes_in_use(L) - (sizeof(qmUserdata) + 1000));
#endif
}

TEST_F(GcTest, LongAllocationLoopKeepsLiveMemoryFlat) {
  // A program-like loop: new tables through the interface (each a step check), strings, and a
  // small ring of survivors; the rest is dropped at once.
  vm_new_table(L);  // the ring, at stack index 1
  const int iterations = 200000 / kScale;
  size_t peak_first = 0, peak_last = 0;
  for (int i = 0; i < iterations; i++) {
    vm_new_table(L);
    char buf[32];
    std::snprintf(buf, sizeof buf, "item %d", i);
    vm_push_string(L, buf);
    vm_raw_seti(L, -2, 1);
    vm_raw_seti(L, 1, i % 16);
    size_t now = vm_bytes_in_use(L);
    if (i < iterations / 2) {
      peak_first = std::max(peak_first, now);
    } else {
      peak_last = std::max(peak_last, now);
    }
  }
  vm_collect(L);
  size_t live = vm_bytes_in_use(L);
  EXPECT_LE(peak_last, peak_first + peak_first / 4);
  EXPECT_LE(peak_last, 3 * live + 16384);
}

}  // namespace

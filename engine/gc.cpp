// Collector: a full, non-incremental trace and sweep, triggered by the byte counter.
//
// A collection marks from the roots (registry, default metatable, the main thread's globals,
// stack and open upvalues, and the user data still awaiting finalization), separates the
// unreached user data that have a __gc event, clears the weak tables, sweeps the string table
// and the object lists, shrinks what has grown large, sets the next threshold, gives the host back
// the free pages of long blocks that the blocks until the next collection will not need, and then
// runs the finalizers. Tracing follows references at once only to a bounded depth, so a long chain
// of tables costs little host stack: past it, closures, prototypes and threads that have been
// reached wait on a gray list (linked through their gclist field) until their references are
// traced, and tables in a bounded array of the trace's own (a table's record has no link, which
// keeps it small). When that array is full, a table is flagged as waiting instead, and the object
// list is walked for the flagged ones once the rest is traced. The strings in the small-block pool
// are marked and swept through their slabs' bitmaps (engine/pool.h), without a read of their own.
#include "engine/gc.h"

#include <cstring>

#include "engine/call.h"
#include "engine/func.h"
#include "engine/memory.h"
#include "engine/pool.h"
#include "engine/state.h"
#include "engine/table.h"
#include "engine/value.h"
#include "engine/vmstring.h"

namespace {

constexpr int32_t kMinCallInfos = 2 * QM_CI_START;      // the call-record array never shrinks below
constexpr int32_t kMinStackCells = 2 * QM_STACK_START;  // the stack never shrinks below
constexpr int32_t kMinStringBuckets = 64;

// How deep the trace follows references at once before it leaves objects on the gray list.
constexpr int32_t kTraceDepth = 16;

// How many table entries ahead the trace fetches the objects they refer to.
constexpr int32_t kTraceAhead = 8;

// Tables past the depth bound, and weak tables, held by the trace; past these counts the ones
// that do not fit are found again by a walk of the object list.
constexpr int32_t kWaitingTables = 256;
constexpr int32_t kWeakTables = 64;

struct Tracer {
  explicit Tracer(qmState* state) : L(state), g(state->g) {}
  qmState* L;
  qmGlobalState* g;
  qmSlab* slab = nullptr;      // the slab of the last string marked in the pool
  qmGCObject* gray = nullptr;  // reached closures, prototypes and threads, not yet traced
  int32_t depth = 0;           // objects being traced at once
  int32_t nwaiting = 0;
  bool waiting_flagged = false;  // some table waits with QM_GC_WAITING instead
  int32_t nweak = 0;
  bool weak_unheld = false;  // a weak table was met that the array had no room for
  qmTable* waiting[kWaitingTables];
  qmTable* weak[kWeakTables];  // weak tables met while tracing, cleared after it
};

bool is_marked(const qmGCObject* o) {
  return (o->marked & QM_GC_MARKED) != 0;
}

qmGCObject** gclist_of(qmGCObject* o) {
  switch (o->tt) {
    case QM_TFUNCTION:
      return &static_cast<qmClosure*>(o)->gclist;
    case QM_TPROTO:
      return &static_cast<qmProto*>(o)->gclist;
    default:
      return &static_cast<qmState*>(o)->gclist;
  }
}

void mark_value(Tracer* tr, const qmValue* v);
void trace_object(Tracer* tr, qmGCObject* o);

// A string in the pool is marked in its slab's bitmap (engine/pool.h); the strings of a list
// mostly lie in one slab after another, so the slab of the last one saves most searches. Over a
// run of cells, such as a list's array part, the bits for one word of a bitmap gather in a
// register and are stored once, where a store per string would wait on the one before it. A
// string within the kilobyte that the current word covers takes a single range test.
class StringRun {
 public:
  explicit StringRun(Tracer* tr) : tr_(tr), slab_(tr->slab) {}
  void mark(qmTString* s) {
    const uintptr_t offset = uintptr_t(s) - word_start_;
    if (offset < kWordBytes) [[likely]] {
      bits_ |= uint64_t(1) << (offset >> 4);
      return;
    }
    start_word(s);
  }
  void flush() {
    if (word_) *word_ |= bits_;
    bits_ = 0;
    tr_->slab = slab_;
  }

 private:
  static constexpr uintptr_t kWordBytes = 64 * 16;  // the granules of one bitmap word

  // Stores the bits gathered so far and starts on the word of s; a string outside the pool is
  // marked in its header instead.
  void start_word(qmTString* s) {
    if (uintptr_t(s) - uintptr_t(slab_) >= QM_SLAB_BYTES) {
      qmSlab* slab = vm_pool_slab(tr_->g, s);
      if (!slab) {
        s->marked |= QM_GC_MARKED;
        return;
      }
      slab_ = slab;
    }
    flush();
    const uint32_t n = vm_slab_granule(slab_, s);
    word_ = &slab_->marks[n >> 6];
    word_start_ = uintptr_t(slab_) + uintptr_t(n & ~63u) * 16;
    bits_ = uint64_t(1) << (n & 63);
  }

  Tracer* tr_;
  qmSlab* slab_;
  uint64_t* word_ = nullptr;
  uintptr_t word_start_ = 0;  // no block lies in the first kilobyte of the address space
  uint64_t bits_ = 0;
};

void mark_string(Tracer* tr, qmTString* s) {
  if (!s) return;
  StringRun run(tr);
  run.mark(s);
  run.flush();
}

void mark_object(Tracer* tr, qmGCObject* o) {
  if (o == nullptr) return;
  if (o->tt == QM_TSTRING) {
    mark_string(tr, static_cast<qmTString*>(o));
    return;
  }
  if (is_marked(o)) return;
  o->marked |= QM_GC_MARKED;
  switch (o->tt) {
    case QM_TUSERDATA: {
      qmTable* mt = static_cast<qmUserdata*>(o)->metatable;
      if (mt) mark_object(tr, mt);
      return;
    }
    case QM_TUPVAL:
      // An open upvalue points at a cell of the traced stack; a closed one at its own value.
      mark_value(tr, static_cast<qmUpVal*>(o)->v);
      return;
    default:
      // Traced at once while its record is still in the cache (a table's nodes usually follow
      // it in memory); only past the depth bound does it wait on the gray list, so that a long
      // chain costs no host stack.
      if (tr->depth < kTraceDepth) {
        tr->depth++;
        trace_object(tr, o);
        tr->depth--;
      } else if (o->tt != QM_TTABLE) {
        *gclist_of(o) = tr->gray;
        tr->gray = o;
      } else if (tr->nwaiting < kWaitingTables) {
        tr->waiting[tr->nwaiting++] = static_cast<qmTable*>(o);
      } else {
        o->marked |= QM_GC_WAITING;
        tr->waiting_flagged = true;
      }
      return;
  }
}

void mark_value(Tracer* tr, const qmValue* v) {
  if (ttisstring(v))
    mark_string(tr, tsvalue(v));  // the common case, and a string references nothing
  else if (iscollectable(v))
    mark_object(tr, v->v.gc);
}

// Asks for the object a value refers to ahead of its marking: a large table's entries lead to
// objects spread over the heap, and each would otherwise be a cache miss in turn. Strings are
// left out: the pool's are marked without being read.
void prefetch_value(const qmValue* v) {
  if (v->tt > QM_TSTRING) __builtin_prefetch(v->v.gc, 1);
}

// The weak parts of a reached table, from its metatable's __mode (read again when clearing;
// the metatable cannot have changed since the trace).
void weak_mode(qmState* L, const qmTable* h, bool* weakkeys, bool* weakvalues) {
  *weakkeys = *weakvalues = false;
  if (!h->metatable) return;
  const qmValue* mode = vm_fast_event(L, h->metatable, QM_EV_MODE);
  if (!mode || !ttisstring(mode)) return;
  *weakkeys = std::strchr(tsvalue(mode)->data(), 'k') != nullptr;
  *weakvalues = std::strchr(tsvalue(mode)->data(), 'v') != nullptr;
}

// Marks the values of an array part. A string is marked in the run; any other object through a
// call, with the run stored first, so that the gathered bits need not outlive the call in memory
// (held on the stack, each string's bit would wait on the store of the one before). Two stages
// ahead: an entry's object, then (once that has come) a table's nodes; the last cells go without.
void trace_cells(Tracer* tr, const qmValue* cells, int32_t size) {
  StringRun run(tr);
  const auto mark_cell = [&](const qmValue* v) {
    if (ttisstring(v)) {
      run.mark(tsvalue(v));
    } else if (iscollectable(v)) {
      run.flush();
      mark_object(tr, v->v.gc);
    }
  };
  int32_t i = 0;
  for (; i < size - 2 * kTraceAhead; i++) {
    prefetch_value(&cells[i + 2 * kTraceAhead]);
    if (ttistable(&cells[i + kTraceAhead]))
      __builtin_prefetch(hvalue(&cells[i + kTraceAhead])->node);
    mark_cell(&cells[i]);
  }
  for (; i < size; i++) mark_cell(&cells[i]);
  run.flush();
}

void trace_table(Tracer* tr, qmTable* h) {
  bool weakkeys, weakvalues;
  weak_mode(tr->L, h, &weakkeys, &weakvalues);
  if (h->metatable) mark_object(tr, h->metatable);
  if (weakkeys || weakvalues) {
    if (tr->nweak < kWeakTables)
      tr->weak[tr->nweak++] = h;
    else
      tr->weak_unheld = true;
  }
  if (!weakvalues) trace_cells(tr, h->array, h->sizearray);
  for (int32_t i = vm_table_node_count(h) - 1; i >= 0; i--) {
    if (i >= kTraceAhead) {
      prefetch_value(&h->node[i - kTraceAhead].key);
      prefetch_value(&h->node[i - kTraceAhead].val);
    }
    const qmNode* n = &h->node[i];
    // A node whose value is nil is a removed entry: its key may already be freed.
    if (ttisnil(&n->val)) continue;
    if (!weakkeys) mark_value(tr, &n->key);
    if (!weakvalues) mark_value(tr, &n->val);
  }
}

void trace_closure(Tracer* tr, qmClosure* cl) {
  mark_value(tr, &cl->env);
  if (cl->is_c) {
    for (int32_t i = 0; i < cl->nupvalues; i++) mark_value(tr, &cl->c_upvalues()[i]);
  } else {
    mark_object(tr, cl->p);
    for (int32_t i = 0; i < cl->nupvalues; i++) mark_object(tr, cl->upvals()[i]);
  }
}

void trace_proto(Tracer* tr, qmProto* p) {
  mark_string(tr, p->source);
  for (int32_t i = 0; i < p->sizek; i++) mark_value(tr, &p->k[i]);
  for (int32_t i = 0; i < p->sizep; i++) mark_object(tr, p->p[i]);
  for (int32_t i = 0; i < p->sizeupvalues; i++) mark_string(tr, p->upvalues[i]);
  for (int32_t i = 0; i < p->sizelocvars; i++) mark_string(tr, p->locvars[i].varname);
}

// The stack is live from its first cell to the top. Cells above the top that a frame may still
// read before writing (up to the highest frame top) are cleared, so stale values there neither
// keep objects alive nor dangle after the sweep. Then oversized arrays are halved.
void trace_thread(Tracer* tr, qmState* th) {
  mark_value(tr, &th->gt);
  for (qmValue* o = th->stack; o < th->top; o++) mark_value(tr, o);
  qmValue* lim = th->top;
  for (qmCallInfo* ci = th->base_ci; ci <= th->ci; ci++) {
    if (lim < ci->top) lim = ci->top;
  }
  qmValue* end = th->stack + th->stacksize;
  if (lim > end) lim = end;
  for (qmValue* o = th->top; o < lim; o++) setnilvalue(o);

  int32_t ci_used = static_cast<int32_t>(th->ci - th->base_ci);
  if (4 * ci_used < th->size_ci && th->size_ci > kMinCallInfos) vm_realloc_ci(th, th->size_ci / 2);
  int32_t stack_used = static_cast<int32_t>(lim - th->stack);
  if (4 * stack_used < th->stacksize && th->stacksize > kMinStackCells)
    vm_realloc_stack(th, th->stacksize / 2);
}

void trace_object(Tracer* tr, qmGCObject* o) {
  switch (o->tt) {
    case QM_TTABLE:
      trace_table(tr, static_cast<qmTable*>(o));
      break;
    case QM_TFUNCTION:
      trace_closure(tr, static_cast<qmClosure*>(o));
      break;
    case QM_TPROTO:
      trace_proto(tr, static_cast<qmProto*>(o));
      break;
    case QM_TTHREAD:
      trace_thread(tr, static_cast<qmState*>(o));
      break;
    default:
      break;
  }
}

void propagate(Tracer* tr) {
  for (;;) {
    if (qmGCObject* o = tr->gray) {
      tr->gray = *gclist_of(o);
      trace_object(tr, o);
    } else if (tr->nwaiting > 0) {
      trace_object(tr, tr->waiting[--tr->nwaiting]);
    } else if (tr->waiting_flagged) {
      // Every table is on the object list; tracing one may flag others, before or after it.
      tr->waiting_flagged = false;
      for (qmGCObject* o = tr->L->g->rootgc; o; o = o->next) {
        if (o->marked & QM_GC_WAITING) {
          o->marked &= static_cast<uint8_t>(~QM_GC_WAITING);
          trace_object(tr, o);
        }
      }
    } else {
      return;
    }
  }
}

void mark_roots(Tracer* tr) {
  qmGlobalState* g = tr->L->g;
  mark_value(tr, &g->registry);
  mark_value(tr, &g->default_meta);
  mark_value(tr, &g->engine_next);
  // The main thread is not on any object list (it is freed by close), so its mark is never
  // swept; it is traced directly instead.
  trace_thread(tr, g->mainthread);
  for (qmGCObject* o = g->tmudata; o; o = o->next) mark_object(tr, o);
}

bool has_gc_event(qmState* L, qmUserdata* u) {
  return vm_fast_event(L, u->metatable, QM_EV_GC) != nullptr;
}

// Moves every unreached, unfinalized user data with a __gc event to the end of the awaiting
// list, in list order. With `all`, reached ones go too (closing). Returns their size.
size_t separate_userdata(qmState* L, bool all) {
  qmGlobalState* g = L->g;
  size_t deadmem = 0;
  qmGCObject** tail = &g->tmudata;
  while (*tail) tail = &(*tail)->next;
  qmGCObject** p = &g->rootudata;
  while (qmGCObject* curr = *p) {
    qmUserdata* u = static_cast<qmUserdata*>(curr);
    if ((!all && is_marked(curr)) || !(curr->marked & QM_GC_UNFINALIZED) || !has_gc_event(L, u)) {
      p = &curr->next;
      continue;
    }
    deadmem += sizeof(qmUserdata) + u->len;
    *p = curr->next;
    curr->next = nullptr;
    *tail = curr;
    tail = &curr->next;
  }
  return deadmem;
}

// Strings count as always reached in weak tables (they are values, not identities): an entry
// that holds one is kept and the string survives with it.
bool is_cleared(Tracer* tr, const qmValue* o) {
  if (!iscollectable(o)) return false;
  if (ttisstring(o)) {
    mark_string(tr, tsvalue(o));
    return false;
  }
  return !is_marked(o->v.gc);
}

void clear_weak_table(Tracer* tr, qmTable* h) {
  bool weakkeys, weakvalues;
  weak_mode(tr->L, h, &weakkeys, &weakvalues);
  if (weakvalues) {
    for (int32_t i = 0; i < h->sizearray; i++) {
      if (is_cleared(tr, &h->array[i])) setnilvalue(&h->array[i]);
    }
  }
  for (int32_t i = vm_table_node_count(h) - 1; i >= 0; i--) {
    qmNode* n = &h->node[i];
    if (ttisnil(&n->val)) continue;
    // Both tests run so that a kept string key or value is marked either way.
    bool key_gone = is_cleared(tr, &n->key) && weakkeys;
    bool value_gone = is_cleared(tr, &n->val) && weakvalues;
    if (key_gone || value_gone) setnilvalue(&n->val);
  }
}

void clear_weak_tables(Tracer* tr) {
  if (!tr->weak_unheld) {
    for (int32_t i = 0; i < tr->nweak; i++) clear_weak_table(tr, tr->weak[i]);
    return;
  }
  // More weak tables than the trace held: every reached one is on the object list. Clearing
  // marks no table, so the walk meets the same reached tables as the trace did.
  for (qmGCObject* o = tr->L->g->rootgc; o; o = o->next) {
    if (o->tt != QM_TTABLE || !is_marked(o)) continue;
    bool weakkeys, weakvalues;
    weak_mode(tr->L, static_cast<qmTable*>(o), &weakkeys, &weakvalues);
    if (weakkeys || weakvalues) clear_weak_table(tr, static_cast<qmTable*>(o));
  }
}

// Frees the unreached objects of a list (fixed ones stay) and unmarks the survivors.
void sweep_list(qmState* L, qmGCObject** p) {
  while (qmGCObject* curr = *p) {
    if (is_marked(curr) || (curr->marked & QM_GC_FIXED)) {
      curr->marked &= static_cast<uint8_t>(~QM_GC_MARKED);
      p = &curr->next;
    } else {
      *p = curr->next;
      vm_gc_free_object(L, curr);
    }
  }
}

// Takes a string out of its chain of the string table.
void unchain_string(qmStringTable* tb, qmTString* ts) {
  qmGCObject** p = vm_string_chain(tb, ts->hash);
  while (*p != ts) p = &(*p)->next;
  *p = ts->next;
}

// The strings outside the pool are swept through their list rather than the chains: the list
// runs through memory about in the order the strings were made, where the chains jump about it by
// hash. The strings in the pool are swept slab by slab from the bitmaps, and only the unreached
// ones are read.
void sweep_strings(qmState* L) {
  qmStringTable* tb = &L->g->strt;
  qmTString** p = &tb->newest;
  while (qmTString* curr = *p) {
    if (is_marked(curr) || (curr->marked & QM_GC_FIXED)) {
      curr->marked &= static_cast<uint8_t>(~QM_GC_MARKED);
      p = &curr->older;
    } else {
      *p = curr->older;
      unchain_string(tb, curr);
      vm_string_free(L, curr);
    }
  }
  for (qmSlab* slab = L->g->slabs; slab; slab = slab->next) {
    for (int32_t w = 0; w < QM_SLAB_WORDS; w++) {
      uint64_t unreached = slab->strings[w] & ~slab->marks[w];
      slab->marks[w] = 0;
      uint64_t freed = 0;
      while (unreached) {
        const int32_t bit = __builtin_ctzll(unreached);
        unreached &= unreached - 1;
        auto* ts = reinterpret_cast<qmTString*>(reinterpret_cast<char*>(slab) +
                                                ((size_t(w) * 64 + size_t(bit)) << 4));
        if (ts->marked & QM_GC_FIXED) continue;
        unchain_string(tb, ts);
        freed |= uint64_t(1) << bit;
        vm_string_free_unnoted(L, ts);
      }
      slab->strings[w] &= ~freed;
    }
  }
}

void sweep(qmState* L) {
  qmGlobalState* g = L->g;
  sweep_strings(L);
  sweep_list(L, &g->rootgc);
  sweep_list(L, &g->rootudata);
  // the awaiting user data were marked to survive; they are finalized next and must look
  // unreached to a collection that a finalizer may start
  for (qmGCObject* o = g->tmudata; o; o = o->next) o->marked &= static_cast<uint8_t>(~QM_GC_MARKED);
  for (qmGCObject* o = g->mainthread->openupval; o; o = o->next)
    o->marked &= static_cast<uint8_t>(~QM_GC_MARKED);
}

void shrink_buffers(qmState* L) {
  qmGlobalState* g = L->g;
  if (g->strt.nuse < static_cast<uint32_t>(g->strt.size / 4) && g->strt.size > kMinStringBuckets)
    vm_string_table_resize(L, g->strt.size / 2);
}

// Restores the hook permission however the finalizers end.
struct HookBlock {
  qmState* L;
  uint8_t saved;
  explicit HookBlock(qmState* s) : L(s), saved(s->allowhook) { L->allowhook = 0; }
  ~HookBlock() { L->allowhook = saved; }
  HookBlock(const HookBlock&) = delete;
  HookBlock& operator=(const HookBlock&) = delete;
};

// Each awaiting user data goes back to the user data list as finalized before its __gc runs,
// so an error in one finalizer leaves it finalized once and the rest still awaiting.
void call_finalizers(qmState* L) {
  qmGlobalState* g = L->g;
  HookBlock block(L);
  while (qmGCObject* o = g->tmudata) {
    qmUserdata* u = static_cast<qmUserdata*>(o);
    g->tmudata = o->next;
    o->next = g->rootudata;
    g->rootudata = o;
    o->marked &= static_cast<uint8_t>(~(QM_GC_MARKED | QM_GC_UNFINALIZED));
    const qmValue* tm = vm_fast_event(L, u->metatable, QM_EV_GC);
    if (tm == nullptr || !ttisfunction(tm)) continue;
    qmValue f = *tm;
    vm_check_stack_space(L, 2);
    L->top[0] = f;
    setuvalue(L->top + 1, u);
    L->top += 2;
    int32_t code = vm_call_raw(L, L->top - 2, 0);
    if (code != 0) vm_throw_code(L, code);  // a command's error code, as from any host call
  }
}

}  // namespace

void vm_gc_step(qmState* L) {
  vm_collect_garbage(L);
}

void vm_collect_garbage(qmState* L) {
  qmGlobalState* g = L->g;
  Tracer tr(L);
  mark_roots(&tr);
  propagate(&tr);
  size_t deadmem = separate_userdata(L, false);
  for (qmGCObject* o = g->tmudata; o; o = o->next) mark_object(&tr, o);
  propagate(&tr);
  clear_weak_tables(&tr);
  sweep(L);
  shrink_buffers(L);
  g->GCthreshold = 2 * g->nblocks - deadmem;
  vm_trim_blocks(L);
  call_finalizers(L);
}

void vm_gc_call_all_finalizers(qmState* L) {
  separate_userdata(L, true);
  call_finalizers(L);
}

void vm_gc_free_object(qmState* L, qmGCObject* o) {
  switch (o->tt) {
    case QM_TSTRING:
      vm_string_free(L, static_cast<qmTString*>(o));
      break;
    case QM_TTABLE:
      vm_table_free(L, static_cast<qmTable*>(o));
      break;
    case QM_TFUNCTION:
      vm_closure_free(L, static_cast<qmClosure*>(o));
      break;
    case QM_TPROTO:
      vm_proto_free(L, static_cast<qmProto*>(o));
      break;
    case QM_TUPVAL:
      vm_free(L, o, sizeof(qmUpVal));
      break;
    case QM_TUSERDATA:
      vm_userdata_free(L, static_cast<qmUserdata*>(o));
      break;
    case QM_TTHREAD:
      break;  // only the main thread exists; vm_close_state frees it
    default:
      break;
  }
}

#if QM_SANITIZED
void vm_gc_free_all(qmState* L) {
  qmGlobalState* g = L->g;
  for (qmGCObject** list : {&g->rootgc, &g->rootudata, &g->tmudata}) {
    qmGCObject* o = *list;
    while (o) {
      qmGCObject* next = o->next;
      vm_gc_free_object(L, o);
      o = next;
    }
    *list = nullptr;
  }
  vm_string_table_finish(L);
  for (int32_t i = 0; i < g->strt.size; i++) {
    qmGCObject* o = g->strt.hash[i];
    while (o) {
      qmGCObject* next = o->next;
      vm_gc_free_object(L, o);
      o = next;
    }
    g->strt.hash[i] = nullptr;
  }
  g->strt.newest = nullptr;
}
#endif

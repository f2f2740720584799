// Slow paths of the value operations. Tables and user data reach their metatables' events;
// numbers, strings and nil follow the engine's conversion rules.
#include "engine/value.h"

#include <cstring>

#include "engine/call.h"
#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/memory.h"
#include "engine/table.h"
#include "engine/vmstring.h"

using namespace qm;

namespace {

// Position i holds the name that vm_events_init interns into tmname[i], so this order is the event
// numbering that every lookup indexes by; the first eight are the events whose absence
// vm_fast_event caches in the metatable's flags.
const char* const kEventNames[QM_NUM_EVENTS] = {
    "__index", "__newindex", "__gc",  "__mode", "__eq",  "__add",    "__sub",  "__mul",
    "__div",   "__divint",   "__mod", "__lsh",  "__rsh", "__or",     "__and",  "__xor",
    "__pow",   "__unm",      "__not", "__lt",   "__le",  "__concat", "__call",
};

// Bounds the hops through non-function __index or __newindex handlers, so a cycle of tables
// pointing at each other raises ERR_INTERNAL1 instead of looping.
constexpr int32_t kMaxEventChain = 100;

// Only tables and userdata carry metatables; every other type gives null, which vm_event_of_value
// turns into vm_nilobject.
qmTable* metatable_of(const qmValue* o) {
  if (ttistable(o)) return hvalue(o)->metatable;
  if (o->tt == QM_TUSERDATA) return uvalue(o)->metatable;
  return nullptr;
}

// Returns false, leaving *out unwritten, for an event outside the binary operators handled here.
bool arith_numbers(qmState* L, double a, double b, int32_t event, double* out) {
  switch (event) {
    case QM_EV_ADD:
      *out = a + b;
      return true;
    case QM_EV_SUB:
      *out = a - b;
      return true;
    case QM_EV_MUL:
      *out = a * b;
      return true;
    case QM_EV_DIV:
      // A zero divisor raises rather than giving an infinity or NaN; -0 compares equal to 0 and
      // raises too.
      if (b == 0) vm_raise_error(L, ERR_ZERODIVISION);
      *out = a / b;
      return true;
    case QM_EV_DIVINT:
    case QM_EV_MOD: {
      // Both operands are truncated to int32 before the zero test, so 7.9 // 0.5 raises (0.5
      // becomes 0), while 7.9 // 2.5 gives divint(7, 2) = 3.
      int32_t ib = to_i32(b);
      if (ib == 0) vm_raise_error(L, ERR_ZERODIVISION);
      *out = event == QM_EV_DIVINT ? qmnum::divint(to_i32(a), ib) : qmnum::mod(to_i32(a), ib);
      return true;
    }
    // Only the low five bits of the count are used, so 1 << 33 gives 2.
    case QM_EV_LSH:
      *out = qmnum::lsh(a, b);
      return true;
    case QM_EV_RSH:
      *out = qmnum::rsh(a, b);
      return true;
    case QM_EV_OR:
      *out = qmnum::bor(a, b);
      return true;
    case QM_EV_AND:
      *out = qmnum::band(a, b);
      return true;
    case QM_EV_XOR:
      *out = qmnum::bxor(a, b);
      return true;
    case QM_EV_POW:
      *out = std::pow(a, b);
      return true;
    default:
      return false;
  }
}

// Result rule of comparison events: only nil and the number 0 are false.
bool event_truth(const qmValue* v) {
  // A handler returning false counts as true here, since only nil and the number 0 are false.
  return !(ttisnil(v) || (ttisnumber(v) && v->v.n == 0));
}

}  // namespace

// Must run before any event lookup, which reads tmname; table reads compare string keys by object,
// so lookups must use these same objects, marked fixed.
void vm_events_init(qmState* L) {
  for (int32_t i = 0; i < QM_NUM_EVENTS; i++) {
    L->g->tmname[i] = vm_new_cstring(L, kEventNames[i]);
    L->g->tmname[i]->marked |= QM_GC_FIXED;
  }
}

// Looks the event up with no absence cache, for any event number and any value type.
const qmValue* vm_event_of_value(qmState* L, const qmValue* o, int32_t event) {
  qmTable* mt = metatable_of(o);
  if (mt == nullptr) return &vm_nilobject;
  return vm_table_get_str(mt, L->g->tmname[event]);
}

void vm_call_event_result(qmState* L, qmValue* res, const qmValue* f, const qmValue* p1,
                          const qmValue* p2) {
  // The call can move the stack, so a result cell inside it is kept as an offset and restored
  // afterwards.
  bool in_stack = res >= L->stack && res < L->stack + L->stacksize;
  ptrdiff_t result = in_stack ? savestack(L, res) : 0;
  // Copied before the stack check, because the operands may point into a stack that the check can
  // reallocate.
  qmValue fv = *f, a = *p1, b = *p2;
  vm_check_stack_space(L, 3);
  L->top[0] = fv;
  L->top[1] = a;
  L->top[2] = b;
  L->top += 3;
  vm_call_raw(L, L->top - 3, 1);
  // Pops the single result; it is then read at the new top.
  L->top--;
  if (in_stack) res = restorestack(L, result);
  *res = *L->top;
}

// tmp is written only for nil and for a string that converts; a string that does not convert gives
// nullptr.
const qmValue* vm_tonumber(const qmValue* obj, qmValue* tmp) {
  switch (obj->tt) {
    case QM_TNUMBER:
      return obj;
    case QM_TNIL:
      setnvalue(tmp, 0.0);
      return tmp;
    case QM_TSTRING: {
      double n;
      if (!vm_str_to_number(tsvalue(obj)->data(), &n)) return nullptr;
      setnvalue(tmp, n);
      return tmp;
    }
    default:
      return nullptr;
  }
}

bool vm_tostring(qmState* L, qmValue* obj) {
  if (ttisstring(obj)) return true;
  if (ttisnil(obj)) {
    setsvalue(obj, vm_new_string(L, "", 0));
    return true;
  }
  if (!ttisnumber(obj)) return false;
  char buf[32];
  int len = vm_number_to_text(obj->v.n, buf);
  setsvalue(obj, vm_new_string(L, buf, static_cast<size_t>(len)));
  return true;
}

// Both operands must convert, so "3" + nil gives 3; otherwise the left operand's handler is tried
// first, the right one only when the left has none.
void vm_arith(qmState* L, qmValue* ra, const qmValue* rb, const qmValue* rc, int32_t event) {
  qmValue tb, tc;
  const qmValue* b = vm_tonumber(rb, &tb);
  const qmValue* c = vm_tonumber(rc, &tc);
  if (b && c) {
    double r = 0;
    arith_numbers(L, b->v.n, c->v.n, event, &r);
    setnvalue(ra, r);
    return;
  }
  const qmValue* tm = vm_event_of_value(L, rb, event);
  if (ttisnil(tm)) tm = vm_event_of_value(L, rc, event);
  // A handler that is present but not a function, a table for instance, raises as well.
  if (!ttisfunction(tm)) vm_raise_error(L, ERR_WRONGOP);
  vm_call_event_result(L, ra, tm, rb, rc);
}

void vm_arith_unary(qmState* L, qmValue* ra, const qmValue* rb, int32_t event) {
  qmValue tmp;
  if (const qmValue* n = vm_tonumber(rb, &tmp)) {
    // Any event other than QM_EV_UNM takes the bitwise not, so -"2" gives -2.
    setnvalue(ra, event == QM_EV_UNM ? -n->v.n : qmnum::bnot(n->v.n));
    return;
  }
  const qmValue* tm = vm_event_of_value(L, rb, event);
  if (!ttisfunction(tm)) vm_raise_error(L, ERR_WRONGOP);
  // The handler receives nil as its second argument.
  vm_call_event_result(L, ra, tm, rb, &vm_nilobject);
}

// strcmp and str_case_cmp stop at the first NUL, so the strings are compared piece by piece:
// "a\0b" against "a" compares "a" equal, len 1 equals lr 1 but not ll 3, giving 1.
int32_t vm_str_compare(const qmTString* ls, const qmTString* rs, int32_t mode) {
  const char* l = ls->data();
  size_t ll = ls->len;
  const char* r = rs->data();
  size_t lr = rs->len;
  for (;;) {
    int temp = mode ? std::strcmp(l, r) : str_case_cmp(l, r);
    if (temp != 0) return temp;
    size_t len = std::strlen(l);  // both pieces are equal up to their NUL
    if (len == lr) return len == ll ? 0 : 1;
    if (len == ll) return -1;
    // Steps past the NUL that ended both equal pieces.
    len++;
    l += len;
    ll -= len;
    r += len;
    lr -= len;
  }
}

int32_t vm_value_less(qmState* L, const qmValue* l, const qmValue* r, int32_t mode) {
  // nil counts as 0 against numbers: nil < 5 is true, nil < -1 false; nil against nil or a string
  // is always false.
  if (ttisnil(l)) {
    if (ttisnumber(r)) return r->v.n > 0;
    if (ttisnil(r) || ttisstring(r)) return 0;
    vm_raise_error(L, ERR_WRONGOP);
  }
  if (ttisnil(r)) {
    if (ttisnumber(l)) return l->v.n < 0;
    if (ttisstring(l)) return 0;
    vm_raise_error(L, ERR_WRONGOP);
  }
  // Mixed number and string raise ERR_NUMSTRCMP, other mixed types ERR_WRONGOP.
  if (l->tt != r->tt) {
    if ((ttisnumber(l) && ttisstring(r)) || (ttisstring(l) && ttisnumber(r)))
      vm_raise_error(L, ERR_NUMSTRCMP);
    vm_raise_error(L, ERR_WRONGOP);
  }
  // A NaN on either side gives false.
  if (ttisnumber(l)) return l->v.n < r->v.n;
  if (ttisstring(l)) return vm_str_compare(tsvalue(l), tsvalue(r), mode) < 0;
  const qmValue* tm1 = vm_event_of_value(L, l, QM_EV_LT);
  const qmValue* tm2 = vm_event_of_value(L, r, QM_EV_LT);
  // Both operands must have the same raw __lt handler, and the left one must exist.
  if (ttisnil(tm1) || !vm_raw_equal_obj(tm1, tm2)) vm_raise_error(L, ERR_WRONGOP);
  qmValue res;
  vm_call_event_result(L, &res, tm1, l, r);
  return event_truth(&res);
}

int32_t vm_value_less_equal(qmState* L, const qmValue* l, const qmValue* r) {
  if (ttisnil(l)) {
    if (ttisnil(r)) return 1;
    if (ttisnumber(r)) return r->v.n >= 0;
    if (ttisstring(r)) return 0;
    vm_raise_error(L, ERR_WRONGOP);
  }
  if (ttisnil(r)) {
    if (ttisnumber(l)) return l->v.n <= 0;
    if (ttisstring(l)) return 0;
    vm_raise_error(L, ERR_WRONGOP);
  }
  if (l->tt != r->tt) {
    if ((ttisnumber(l) && ttisstring(r)) || (ttisstring(l) && ttisnumber(r)))
      vm_raise_error(L, ERR_NUMSTRCMP);
    vm_raise_error(L, ERR_WRONGOP);
  }
  if (ttisnumber(l)) return l->v.n <= r->v.n;
  // Strings are always ordered byte-wise here, whatever mode vm_value_less is given.
  if (ttisstring(l)) return vm_str_compare(tsvalue(l), tsvalue(r), 1) <= 0;
  const qmValue* le1 = vm_event_of_value(L, l, QM_EV_LE);
  const qmValue* le2 = vm_event_of_value(L, r, QM_EV_LE);
  qmValue res;
  if (!ttisnil(le1) && vm_raw_equal_obj(le1, le2)) {
    vm_call_event_result(L, &res, le1, l, r);
    return event_truth(&res);
  }
  // Without a shared __le handler, a <= b is computed as not (b < a) through __lt, with the
  // operands swapped.
  const qmValue* lt1 = vm_event_of_value(L, r, QM_EV_LT);
  const qmValue* lt2 = vm_event_of_value(L, l, QM_EV_LT);
  if (ttisnil(lt1) || !vm_raw_equal_obj(lt1, lt2)) vm_raise_error(L, ERR_WRONGOP);
  vm_call_event_result(L, &res, lt1, r, l);
  return !event_truth(&res);
}

int32_t vm_values_equal(qmState* L, const qmValue* a, const qmValue* b) {
  if (ttisnil(a)) {
    // nil equals nil, the number 0 and the empty string.
    return ttisnil(b) || (ttisnumber(b) && b->v.n == 0) || (ttisstring(b) && tsvalue(b)->len == 0);
  }
  if (ttisnil(b)) return (ttisnumber(a) && a->v.n == 0) || (ttisstring(a) && tsvalue(a)->len == 0);
  if (a->tt != b->tt) {
    // Mixed types beyond nil raise instead of answering false: 1 == "1" raises ERR_NUMSTRCMP, true
    // == 1 ERR_WRONGOP.
    if ((ttisnumber(a) && ttisstring(b)) || (ttisstring(a) && ttisnumber(b)))
      vm_raise_error(L, ERR_NUMSTRCMP);
    vm_raise_error(L, ERR_WRONGOP);
  }
  switch (a->tt) {
    case QM_TNUMBER:
      return a->v.n == b->v.n;
    case QM_TBOOLEAN:
      return a->v.b == b->v.b;
    case QM_TLIGHTUSERDATA:
      return a->v.p == b->v.p;
    case QM_TTABLE:
    case QM_TUSERDATA: {
      // The same object is equal without consulting __eq.
      if (a->v.gc == b->v.gc) return 1;
      qmTable* ma = metatable_of(a);
      qmTable* mb = metatable_of(b);
      const qmValue* tm = vm_fast_event(L, ma, QM_EV_EQ);
      if (tm == nullptr) return 0;
      // With different metatables both must hold raw-equal __eq handlers; a missing metatable
      // gives null from vm_fast_event and so 0.
      if (mb != ma) {
        const qmValue* tm2 = vm_fast_event(L, mb, QM_EV_EQ);
        if (tm2 == nullptr || !vm_raw_equal_obj(tm, tm2)) return 0;
      }
      qmValue res;
      vm_call_event_result(L, &res, tm, a, b);
      return event_truth(&res);
    }
    default:
      // Remaining types, strings among them, compare by object identity.
      return a->v.gc == b->v.gc;
  }
}

bool vm_gettable(qmState* L, const qmValue* t, const qmValue* key, qmValue* result, int32_t count) {
  // Copies taken because result may alias t or key and is written during the chain.
  qmValue cur = *t;
  qmValue k = *key;
  bool in_stack = result >= L->stack && result < L->stack + L->stacksize;
  ptrdiff_t res = in_stack ? savestack(L, result) : 0;
  for (;;) {
    // count is checked before each step, so a chain continued by the caller shares the same limit.
    if (count >= kMaxEventChain + 1) {
      vm_set_error_text(L, "#1");
      vm_raise_error(L, ERR_INTERNAL1);
    }
    const qmValue* tm;
    if (ttistable(&cur)) {
      const qmValue* v = vm_table_get(hvalue(&cur), &k);
      // Only a non-nil raw value ends the chain; a nil value falls through to __index.
      if (!ttisnil(v)) {
        *result = *v;
        return true;
      }
      count++;
      tm = vm_fast_event(L, hvalue(&cur)->metatable, QM_EV_INDEX);
      if (tm == nullptr) {
        setnilvalue(result);
        return false;
      }
    } else {
      count++;
      tm = vm_event_of_value(L, &cur, QM_EV_INDEX);
      // The error names the original value t, not the current link of the chain.
      if (ttisnil(tm)) vm_raise_value_error(L, t, ERR_TABLEDECLA, "{}");
    }
    if (ttisfunction(tm)) {
      vm_call_event_result(L, result, tm, &cur, &k);
      if (in_stack) result = restorestack(L, res);
      return true;
    }
    // A non-function handler becomes the object indexed next, with the same key.
    cur = *tm;
  }
}

void vm_settable(qmState* L, const qmValue* t, const qmValue* key, const qmValue* val) {
  qmValue cur = *t;
  int32_t count = 0;
  for (;;) {
    const qmValue* tm;
    if (ttistable(&cur)) {
      qmTable* h = hvalue(&cur);
      // vm_table_set creates the key's cell holding nil when absent; a cell already holding a
      // value is written directly and __newindex is consulted only for a nil cell.
      qmValue* slot = vm_table_set(L, h, key);
      if (!ttisnil(slot) || (tm = vm_fast_event(L, h->metatable, QM_EV_NEWINDEX)) == nullptr) {
        *slot = *val;
        return;
      }
    } else {
      tm = vm_event_of_value(L, &cur, QM_EV_NEWINDEX);
      if (ttisnil(tm)) vm_raise_value_error(L, t, ERR_TABLEDECLA, "{}");
    }
    if (ttisfunction(tm)) {
      // Copied before the stack check for the same reason as in vm_call_event_result; the handler
      // gets the current object, key and value, and no result is kept.
      qmValue f = *tm, k = *key, v = *val;
      vm_check_stack_space(L, 4);
      L->top[0] = f;
      L->top[1] = cur;
      L->top[2] = k;
      L->top[3] = v;
      L->top += 4;
      vm_call_raw(L, L->top - 4, 0);
      return;
    }
    cur = *tm;
    if (++count >= kMaxEventChain + 1) {
      vm_set_error_text(L, "#2");
      vm_raise_error(L, ERR_INTERNAL1);
    }
  }
}

namespace {

// nil and numbers become strings in their register; false for other types.
bool to_piece(qmState* L, qmValue* o) {
  // Short-circuit: strings pass unchanged, nil and numbers are converted in place, other types
  // give false untouched.
  return ttisstring(o) || ((ttisnil(o) || ttisnumber(o)) && vm_tostring(L, o));
}

// A value that a concatenation joins as it stands: a string, or nil or a number, whose text is
// written straight into the result rather than made a string of its own first.
bool is_piece(const qmValue* o) {
  return ttisstring(o) || ttisnil(o) || ttisnumber(o);
}

// A number's text is made here, into the slot of its place from the run's end where there is one.
size_t piece_len(const qmValue* o, qmPieceTexts* texts, int32_t slot) {
  // Slots count from the run's end: top - 1 is slot 0, the one below it slot 1; numbers beyond the
  // last slot have their text made in a scratch buffer only to measure it.
  if (ttisstring(o)) return tsvalue(o)->len;
  if (ttisnil(o)) return 0;
  if (slot < qmPieceTexts::kSlots) {
    const int n = vm_number_to_text(o->v.n, texts->text[slot]);
    texts->len[slot] = static_cast<uint8_t>(n);
    return static_cast<size_t>(n);
  }
  char buf[32];
  return static_cast<size_t>(vm_number_to_text(o->v.n, buf));
}

// The pieces after the first keep their text in their registers, as a program that reads them
// after the join sees them: nil as the empty string, a number as its text (made once already
// where it has a slot).
void leave_pieces_as_strings(qmState* L, qmValue* first, int32_t count, const qmPieceTexts* texts) {
  for (int32_t i = 0; i < count; i++) {
    qmValue* piece = first + i;
    // Maps register order back to slot numbering: with count 3, the first register is slot 2.
    const int32_t slot = count - 1 - i;
    if (ttisnumber(piece) && slot < qmPieceTexts::kSlots && texts->len[slot])
      setsvalue(piece, vm_new_string(L, texts->text[slot], texts->len[slot]));
    else
      to_piece(L, piece);
  }
}

}  // namespace

// Each round joins the longest run of pieces ending at the top, or one pair through __concat, and
// the run collapses into its lowest register; with a table below two strings, the strings join
// first, then the table meets their result through its handler.
void vm_concat_values(qmState* L, int32_t total, int32_t last, qmPieces pieces) {
  do {
    qmValue* top = L->base + last + 1;
    int32_t n = 2;
    if (!is_piece(top - 2) || !is_piece(top - 1)) {
      // the event sees the pieces before it already made strings
      if (to_piece(L, top - 2)) to_piece(L, top - 1);
      const qmValue* tm = vm_event_of_value(L, top - 2, QM_EV_CONCAT);
      if (ttisnil(tm)) tm = vm_event_of_value(L, top - 1, QM_EV_CONCAT);
      if (!ttisfunction(tm)) vm_raise_error(L, ERR_CONCAT);
      vm_call_event_result(L, top - 2, tm, top - 2, top - 1);
    } else {
      qmPieceTexts texts;
      uint64_t tl = piece_len(top - 1, &texts, 0);
      // An empty top (nil or "") over a string leaves the string below as the pair's result.
      if (tl == 0 && ttisstring(top - 2)) {
        // below is already a string: it is the result of the pair
        to_piece(L, top - 1);
      } else {
        for (n = 1; n < total && is_piece(top - n - 1); n++)
          tl += piece_len(top - n - 1, &texts, n);
        // Before raising on a total beyond this limit, the pieces are left as strings so the
        // registers hold what a reader expects.
        if (tl > 4294967293u) {
          leave_pieces_as_strings(L, top - n, n, &texts);
          vm_raise_error(L, ERR_INTERNAL);
        }
        setsvalue(top - n, vm_new_string_joined(L, top - n, n, static_cast<size_t>(tl), &texts));
        // With kPiecesUnread the pieces above the result keep their original values.
        if (pieces == kPiecesRead) leave_pieces_as_strings(L, top - n + 1, n - 1, &texts);
      }
    }
    // n pieces became one: joining 3 drops total and last by 2.
    total -= n - 1;
    last -= n - 1;
  } while (total > 1);
}

// The executor: one loop runs a script frame and every script-to-script call and return below
// it. Numbers take inline paths for every arithmetic, bitwise and comparison operation; anything
// else goes to the slow paths in value.cpp. Registers and constants are addressed without checks:
// the loader's code check guarantees valid operands.
//
// pc always points at the next instruction. It lives in a local and is written back to the call
// record (savedpc) before anything that may call out or raise, so error lines, hooks and the
// call-information queries always see the running instruction as savedpc - 1.
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/call.h"
#include "engine/errcodes.h"
#include "engine/func.h"
#include "engine/gc.h"
#include "engine/opcodes.h"
#include "engine/table.h"
#include "engine/value.h"
#include "engine/vmstring.h"

using namespace qm;

namespace {

// The text of a missing field's key in error 1159: a string in double quotes, a number with %g.
[[noreturn]] void raise_field_error(qmState* L, const qmValue* key) {
  char text[1024];
  switch (key->tt) {
    case QM_TSTRING:
      std::snprintf(text, sizeof text, "\"%s\"", tsvalue(key)->data());
      break;
    case QM_TNUMBER:
      std::snprintf(text, sizeof text, "%g", key->v.n);
      break;
    case QM_TNIL:
      std::snprintf(text, sizeof text, "%g", 0.0);
      break;
    case QM_TBOOLEAN:
      std::snprintf(text, sizeof text, "%s", key->v.b ? "(true)" : "(false)");
      break;
    case QM_TTABLE:
      std::snprintf(text, sizeof text, "(table)");
      break;
    case QM_TFUNCTION:
      std::snprintf(text, sizeof text, "(function)");
      break;
    default:
      std::snprintf(text, sizeof text, "(userdata)");
      break;
  }
  vm_set_error_text(L, text);
  vm_raise_error(L, ERR_FIELDINIT);
}

// R(A) := t[key] for GETTABLE (`strict`: a missing field raises 1159) and SELF (gives nil).
void index_value(qmState* L, const qmValue* t, const qmValue* key, qmValue* ra, bool strict) {
  const qmValue* tm;
  if (ttistable(t)) {
    qmTable* h = hvalue(t);
    const qmValue* v = vm_table_get(h, key);
    if (!ttisnil(v)) {
      vm_copy_cell(ra, v);
      return;
    }
    tm = vm_fast_event(L, h->metatable, QM_EV_INDEX);
    if (tm == nullptr) {
      if (strict) raise_field_error(L, key);
      setnilvalue(ra);
      return;
    }
  } else {
    tm = vm_event_of_value(L, t, QM_EV_INDEX);
    if (ttisnil(tm)) vm_raise_value_error(L, t, ERR_TABLEDECLA, "{}");
  }
  if (ttisfunction(tm)) {
    vm_call_event_result(L, ra, tm, t, key);
    return;
  }
  qmValue k = *key;
  bool in_stack = ra >= L->stack && ra < L->stack + L->stacksize;
  ptrdiff_t res = in_stack ? savestack(L, ra) : 0;
  qmValue tmv = *tm;
  qmValue result;
  bool found = vm_gettable(L, &tmv, &k, &result, 1);
  if (!found && strict && ttistable(t)) raise_field_error(L, &k);
  *(in_stack ? restorestack(L, res) : ra) = result;
}

void get_global(qmState* L, qmClosure* cl, const qmValue* key, qmValue* ra) {
  qmTable* gt = hvalue(&cl->env);
  const qmValue* v = ttisstring(key) ? vm_table_get_str(gt, tsvalue(key)) : vm_table_get(gt, key);
  if (!ttisnil(v)) {
    vm_copy_cell(ra, v);
    return;
  }
  const qmValue* tm = vm_fast_event(L, gt->metatable, QM_EV_INDEX);
  if (tm == nullptr) {
    setnilvalue(ra);
  } else if (ttisfunction(tm)) {
    vm_call_event_result(L, ra, tm, &cl->env, key);
  } else {
    qmValue t = *tm, k = *key, result;
    ptrdiff_t res = savestack(L, ra);
    vm_gettable(L, &t, &k, &result, 1);
    *restorestack(L, res) = result;
  }
}

// A raw store into an existing non-nil slot cannot change which events a table has, so it
// may skip the slow path (and the absence cache stays valid).
inline bool fast_store(qmTable* h, const qmValue* key, const qmValue* val) {
  const qmValue* slot = ttisstring(key) ? vm_table_get_str(h, tsvalue(key)) : vm_table_get(h, key);
  if (ttisnil(slot)) return false;
  vm_copy_cell(const_cast<qmValue*>(slot), val);
  return true;
}

// A missing field read through a metatable whose __index is a table that holds the field
// directly: the commonest shape of method and class lookups. Null when the slow path must go
// further (no __index, a function, or a chain beyond the first table).
inline const qmValue* index_table_hit(qmState* L, qmTable* h, const qmValue* key) {
  const qmValue* tm = vm_fast_event(L, h->metatable, QM_EV_INDEX);
  if (tm == nullptr || !ttistable(tm)) return nullptr;
  const qmValue* v =
      ttisstring(key) ? vm_table_get_str(hvalue(tm), tsvalue(key)) : vm_table_get(hvalue(tm), key);
  return ttisnil(v) ? nullptr : v;
}

// An operand field times the size of a cell: one shift and one mask take it straight to a byte
// offset, where the field's number would need a further shift.
template <int kPos, uint32_t kMax>
inline uint32_t field_bytes(Instruction i) {
  constexpr int kShift = kPos - 4;  // sizeof(qmValue) == 16
  static_assert(sizeof(qmValue) == 16 && kShift >= 0);
  return (i >> kShift) & (kMax << 4);
}

inline qmValue* cell_at(qmValue* base, uint32_t bytes) {
  return reinterpret_cast<qmValue*>(reinterpret_cast<char*>(base) + bytes);
}

// An RK operand's byte offset names a constant from here on.
inline constexpr uint32_t kConstBytes = kRKConst * sizeof(qmValue);

inline const qmValue* const_at(const qmValue* k, uint32_t bytes) {
  return reinterpret_cast<const qmValue*>(reinterpret_cast<const char*>(k) + (bytes - kConstBytes));
}

// Register operands lead the branch: registers are the commoner RK operand in the operations
// that run in loops (arithmetic, array cells), and a constant costs only a taken jump.
inline const qmValue* rk_operand(qmValue* base, const qmValue* k, uint32_t bytes) {
  if (bytes >= kConstBytes) [[unlikely]]
    return const_at(k, bytes);
  return cell_at(base, bytes);
}

// The array cell of a number key when it holds a value, else null.
inline const qmValue* array_value(qmTable* h, double key) {
  qmValue* cell;
  return vm_table_array_find(h, key, &cell) && !ttisnil(cell) ? cell : nullptr;
}

// FORLOOP's limit and step: nil becomes 0 and a numeric string its number, in the register.
bool for_operand(qmValue* o) {
  if (ttisnumber(o)) return true;
  qmValue tmp;
  const qmValue* n = vm_tonumber(o, &tmp);
  if (n == nullptr) return false;
  setnvalue(o, n->v.n);
  return true;
}

// A numeric for loop whose body is the one arithmetic instruction just before its FORLOOP
// (s = s + i, the body on a line of its own). Run through the registers, every pass waits on
// numbers the pass before stored and reads them back (the sum, the index: each round trip through
// memory takes about as long as the rest of the pass); here the body's result and the index stay
// in processor registers. The passes are the executor's own, the same operations in the same
// order, and stop where the executor looks at the attention word, after each jump back, with the
// body's result and the index stored: hooks and end requests see the state they always saw.
//
// An operand of the body is its own result (the body's A), the index (FORLOOP's A), or a value
// the loop does not change (any other register, a constant).
enum ShortOperand { kOperandAcc, kOperandIndex, kOperandFixed };
using ShortLoop = bool (*)(qmValue* a, qmValue* index, double fixed_b, double fixed_c, double step,
                           double limit);

template <int kOp, int kB, int kC>
bool short_loop(qmValue* a, qmValue* index, double fixed_b, double fixed_c, double step,
                double limit) {
  double acc = kB == kOperandAcc || kC == kOperandAcc ? a->v.n : 0;  // then a number
  double idx = index->v.n;
  bool ran = false, ended = false;
  while (vm_attention.load(std::memory_order_relaxed) == 0) {
    double x = kB == kOperandAcc ? acc : kB == kOperandIndex ? idx : fixed_b;
    double y = kC == kOperandAcc ? acc : kC == kOperandIndex ? idx : fixed_c;
    acc = kOp == 0 ? x + y : kOp == 1 ? x - y : x * y;
    ran = true;
    double next = idx + step;
    if (!(next <= limit)) {
      ended = true;
      break;
    }
    idx = next;
  }
  if (ran) setnvalue(a, acc);
  index->v.n = idx;
  return ended;
}

template <size_t... N>
constexpr std::array<ShortLoop, sizeof...(N)> short_loops(std::index_sequence<N...>) {
  return {&short_loop<int(N / 9), int(N / 3 % 3), int(N % 3)>...};
}
constexpr auto kShortLoops = short_loops(std::make_index_sequence<27>());

// Runs the loop above from its body, the FORLOOP at ra having just jumped back with a positive
// step; true when the loop ended (the code goes on after the FORLOOP). False leaves the body
// next: the run stopped for the attention word, or the body is not of that kind.
inline bool run_short_loop(qmValue* base, const qmValue* k, Instruction body, qmValue* ra) {
  uint32_t form = inst_op(body) - OP_ADD_RR;  // ADD, SUB, MUL: _RR, then _RN
  if (form >= 6) return false;
  qmValue* a = base + inst_a(body);
  if (a >= ra && a <= ra + 2) return false;  // the body writes the loop's own registers
  const qmValue* b = base + inst_b(body);
  const qmValue* c = form < 3 ? base + inst_c(body) : k + rk_const_index(inst_c(body));
  if (!ttisnumber(b) || !ttisnumber(c)) return false;  // the body's general path
  const auto kind = [&](const qmValue* v) {
    return v == a ? kOperandAcc : v == ra ? kOperandIndex : kOperandFixed;
  };
  ShortLoop run = kShortLoops[form % 3 * 9 + kind(b) * 3 + kind(c)];
  return run(a, ra, b->v.n, c->v.n, ra[2].v.n, ra[1].v.n);
}

// The line and count hooks between instructions.
void trace_exec(qmState* L, const Instruction* pc) {
  uint8_t mask = L->hookmask;
  qmCallInfo* ci = L->ci;
  if (mask & QM_MASK_COUNT) {
    if (--L->hookcount == 0) {
      L->hookcount = L->basehookcount;
      ci->savedpc = pc;
      vm_call_hook(L, QM_HOOK_COUNT, -1);
      return;
    }
  }
  if (!(mask & QM_MASK_LINE)) return;
  const qmProto* p = clvalue(ci->base - 1)->p;
  if (!L->hookinit) {  // the first line event after vm_set_hook: report this line
    ci->savedpc = pc;
    L->hookinit = 1;
  }
  int32_t npc = static_cast<int32_t>(pc - p->code) - 1;
  int32_t newline = vm_proto_line(p, npc);
  if (npc == 0) ci->savedpc = pc;  // tracing may start at the first instruction
  int32_t oldpc = static_cast<int32_t>(ci->savedpc - p->code) - 1;
  // a new line, or a jump backwards (a loop) onto the same line
  if (pc <= ci->savedpc || newline != vm_proto_line(p, oldpc)) {
    ci->savedpc = pc;
    vm_call_hook(L, QM_HOOK_LINE, newline);
    ci = L->ci;
  }
  ci->savedpc = pc;
}

// A command's Gosub request: return position and target must lie inside the running code.
void command_gosub(qmState* L, qmCallInfo* ci, const Instruction*& pc, const qmProto* p,
                   int32_t kind) {
  qmGlobalState* g = L->g;
  int32_t here = static_cast<int32_t>(pc - p->code);
  int32_t ret = kind == -1 ? here : here - 2;
  int64_t target = int64_t(here) + g->jump_distance;
  if (ret < 0 || target < 0 || target >= p->sizecode) vm_raise_error(L, ERR_INTERNAL);
  vm_gosub_push(L, ret, ci->serial);
  pc = p->code + target;
}

int32_t engine_next(qmState* L) {
  if (!ttistable(L->base) || L->top - L->base < 1) vm_raise_error(L, ERR_TABEXPECTED);
  if (L->top - L->base < 2) setnilvalue(L->top++);
  L->top = L->base + 2;
  if (vm_table_next(L, hvalue(L->base), L->base + 1)) {
    L->top = L->base + 3;
    return 2;
  }
  setnilvalue(L->base + 1);
  return 1;
}

}  // namespace

void vm_executor_init(qmState* L) {
  setclvalue(&L->g->engine_next, vm_closure_new_c(L, engine_next, 0, &L->gt));
}

qmValue* vm_execute(qmState* L) {
  qmGlobalState* const g = L->g;
  qmCallInfo* ci;
  qmClosure* cl;
  const qmValue* k;
  qmValue* base;
  const Instruction* pc;
  const Instruction* code;
  Instruction i;
  qmValue* ra;

  // Threaded dispatch: every operation ends with its own fetch and indirect jump, which
  // predicts far better than one shared switch jump. Operations 43..58 are the executor's own
  // forms (engine/opcodes.h) and 59..63 do nothing. The tables
  // are indexed by the instruction's low byte (the operation and two bits of C, the table
  // repeated four times), which a byte move takes without a mask.
#define OPS64                                                                                      \
  &&L_OP_MOVE, &&L_OP_LOADK, &&L_OP_LOADBOOL, &&L_OP_LOADNIL, &&L_OP_GETUPVAL, &&L_OP_GETGLOBAL,   \
      &&L_OP_GETTABLE, &&L_OP_SETGLOBAL, &&L_OP_SETUPVAL, &&L_OP_SETTABLE, &&L_OP_NEWTABLE,        \
      &&L_OP_ADD, &&L_OP_SUB, &&L_OP_MUL, &&L_OP_DIV, &&L_OP_DIVINT, &&L_OP_MOD, &&L_OP_LSH,       \
      &&L_OP_RSH, &&L_OP_OR, &&L_OP_AND, &&L_OP_XOR, &&L_OP_POW, &&L_OP_UNM, &&L_OP_NOT,           \
      &&L_OP_BNOT, &&L_OP_CONCAT, &&L_OP_JMP, &&L_OP_EQ, &&L_OP_LT, &&L_OP_LE, &&L_OP_TEST,        \
      &&L_OP_CALL, &&L_OP_TAILCALL, &&L_OP_RETURN, &&L_OP_FORLOOP, &&L_OP_TFORLOOP,                \
      &&L_OP_TFORPREP, &&L_OP_SETLIST, &&L_OP_SETLISTO, &&L_OP_CLOSE, &&L_OP_CLOSURE, &&L_OP_SELF, \
      &&L_OP_ADD_RR, &&L_OP_SUB_RR, &&L_OP_MUL_RR, &&L_OP_ADD_RN, &&L_OP_SUB_RN, &&L_OP_MUL_RN,    \
      &&L_OP_EQ_RN, &&L_OP_LT_RN, &&L_OP_LE_RN, &&L_OP_CONCAT_UNREAD, PAIRS, NOP5
#define PAIRS                                                                     \
  &&L_OP_ADD_RR_PAIR, &&L_OP_SUB_RR_PAIR, &&L_OP_MUL_RR_PAIR, &&L_OP_ADD_RN_PAIR, \
      &&L_OP_SUB_RN_PAIR, &&L_OP_MUL_RN_PAIR
#define SINGLES \
  &&L_OP_ADD_RR, &&L_OP_SUB_RR, &&L_OP_MUL_RR, &&L_OP_ADD_RN, &&L_OP_SUB_RN, &&L_OP_MUL_RN
#define NOP5 &&L_NOP, &&L_NOP, &&L_NOP, &&L_NOP, &&L_NOP
  static const void* const kDispatch[256] = {OPS64, OPS64, OPS64, OPS64};
#undef PAIRS
  // Between two operations that a hook or an end request may come between, a pair runs as its
  // first operation alone: the second is still in the code after it.
#define PAIRS SINGLES
  static const void* const kSingle[256] = {OPS64, OPS64, OPS64, OPS64};
  static_assert(kNumOpcodes == 43 && kNumExecOpcodes == 59 && kPosOp == 0 && kSizeOp == 6);
#undef PAIRS
#undef SINGLES
#undef NOP5
#undef OPS64
  // While the attention word is set, every operation goes through slowbreak first.
#define SLOW4 &&slowbreak, &&slowbreak, &&slowbreak, &&slowbreak
#define SLOW16 SLOW4, SLOW4, SLOW4, SLOW4
#define SLOW64 SLOW16, SLOW16, SLOW16, SLOW16
  static const void* const kAttend[256] = {SLOW64, SLOW64, SLOW64, SLOW64};
#undef SLOW64
#undef SLOW16
#undef SLOW4
  const void* const* disp = kDispatch;

#define SAVEPC() (ci->savedpc = pc)
// Anything protected may move the stack or reallocate the call records (a collection halves an
// oversized array), so both pointers are taken again afterwards.
#define RELOAD() (base = L->base, ci = L->ci)
#define PROTECT(x) \
  do {             \
    SAVEPC();      \
    x;             \
    RELOAD();      \
  } while (0)
#define RA() cell_at(base, field_bytes<kPosA, kMaxArgA>(i))
#define RB() cell_at(base, field_bytes<kPosB, kMaxArgB>(i))
#define RKB() rk_operand(base, k, field_bytes<kPosB, kMaxArgB>(i))
#define RKC() rk_operand(base, k, field_bytes<kPosC, kMaxArgC>(i))
#define RC() cell_at(base, field_bytes<kPosC, kMaxArgC>(i))
#define KC() const_at(k, field_bytes<kPosC, kMaxArgC>(i))
// Jumps take the field and its bias apart, in pointer width: the next instruction's address is
// then one addressing step away from the field (a loop's jump back is on its critical path).
#define JUMP_SBX(i) (pc += ptrdiff_t(inst_bx(i)) - kBiasSBx)
#define JUMP_J(i) (pc += ptrdiff_t(inst_j(i)) - kBiasJ)
#define DOJUMP_NEXT()                          \
  do {                                         \
    pc += ptrdiff_t(inst_j(*pc)) - kBiasJ + 1; \
    ATTEND();                                  \
  } while (0)

callentry:
  if (L->hookmask & QM_MASK_CALL) vm_call_hook(L, QM_HOOK_CALL, -1);
  ci = L->ci;
  ci->state = QM_CI_HASFRAME;
  pc = ci->savedpc;
  RELOAD();
  cl = clvalue(base - 1);
  k = cl->p->k;
  code = cl->p->code;

// The end request and the line and count hooks (vm_attention) are looked at where the running
// code can come back to itself or leave: at every jump, call and return, and after every
// command. Set, the word switches dispatch to kAttend, which sends every operation through
// slowbreak until the word is clear again. Operations in between test nothing: a hook armed by
// another thread or a signal is seen at the next jump, call or return (straight-line code is
// short), and the end request of a command called here before the next instruction runs.
// Only slowbreak (and the entry) switches back to kDispatch: a table left at kAttend after the
// word cleared costs one pass through slowbreak, which looks again, and the jumps that test the
// word most often save a select.
#define LOOK_AGAIN() \
  (disp = vm_attention.load(std::memory_order_relaxed) != 0 ? kAttend : kDispatch)
// The empty statement in the branch keeps it a branch: as a conditional move the table would
// wait on the word's load, and the test costs two more instructions on every jump.
#define ATTEND()                                                          \
  do {                                                                    \
    if (vm_attention.load(std::memory_order_relaxed) != 0) [[unlikely]] { \
      disp = kAttend;                                                     \
      asm volatile("");                                                   \
    }                                                                     \
  } while (0)
#define vmbreak           \
  do {                    \
    i = *pc++;            \
    ra = RA();            \
    goto* disp[i & 0xff]; \
  } while (0)

  LOOK_AGAIN();
  vmbreak;

slowbreak:
  --pc;  // the operation fetched runs below, after the end request and the hooks
  if (vm_attention.load(std::memory_order_relaxed) & VM_ATTENTION_END) {
    SAVEPC();
    return nullptr;
  }
  i = *pc++;
  if (L->hookmask.load(std::memory_order_relaxed) & (QM_MASK_LINE | QM_MASK_COUNT)) {
    trace_exec(L, pc);  // compares with the pc saved before, saves pc
    RELOAD();
  }
  LOOK_AGAIN();
  ra = RA();
  goto* kSingle[i & 0xff];

L_OP_MOVE:
  vm_copy_cell(ra, RB());
  vmbreak;
L_OP_LOADK:
  vm_copy_cell(ra, k + inst_bx(i));
  vmbreak;
L_OP_LOADBOOL:
  setnvalue(ra, double(inst_b(i)));
  if (inst_c(i)) pc++;
  vmbreak;
L_OP_LOADNIL : {
  qmValue* last = RB();
  for (qmValue* r = ra; r <= last; r++) setnilvalue(r);
  vmbreak;
}
L_OP_GETUPVAL:
  vm_copy_cell(ra, cl->upvals()[inst_b(i)]->v);
  vmbreak;
L_OP_GETGLOBAL : {
  const qmValue* key = k + inst_bx(i);
  if (ttisstring(key)) {  // a global that is set needs neither the slow path nor a reload
    const qmValue* v = vm_table_get_str(hvalue(&cl->env), tsvalue(key));
    if (!ttisnil(v)) {
      vm_copy_cell(ra, v);
      vmbreak;
    }
  }
  PROTECT(get_global(L, cl, key, ra));
  vmbreak;
}
L_OP_GETTABLE : {
  // A key in a register is most often an index into an array part: it meets that test first,
  // on a path without taken jumps. A constant key is most often a field name.
  const qmValue* rb = RB();
  const uint32_t c = field_bytes<kPosC, kMaxArgC>(i);
  const qmValue* key;
  if (c < kConstBytes) [[likely]] {
    key = cell_at(base, c);
    if (ttistable(rb)) [[likely]] {
      if (ttisnumber(key)) [[likely]] {
        qmTable* h = hvalue(rb);
        if (const qmValue* cell = array_value(h, key->v.n)) [[likely]] {
          vm_copy_cell(ra, cell);
          vmbreak;
        }
        // Outside the array part (the key 0 of every list): its node, when it holds a value.
        const qmValue* v = vm_table_get_num_hashed(h, key->v.n);
        if (!ttisnil(v)) {
          vm_copy_cell(ra, v);
          vmbreak;
        }
      }
    }
  } else {
    key = const_at(k, c);
  }
  if (ttistable(rb)) {
    qmTable* h = hvalue(rb);
    const qmValue* v;
    if (ttisstring(key)) {
      v = vm_table_get_str(h, tsvalue(key));
    } else if (ttisnumber(key)) {  // a constant number, or a register's that missed the array
      v = array_value(h, key->v.n);
      // A key in the array part's range whose cell is nil is in no node either.
      if (v == nullptr) v = vm_table_get_num_hashed(h, key->v.n);
    } else {
      v = vm_table_get(h, key);
    }
    if (ttisnil(v)) v = index_table_hit(L, h, key);
    if (v != nullptr) {
      vm_copy_cell(ra, v);
      vmbreak;
    }
  }
  PROTECT(index_value(L, rb, key, ra, true));
  vmbreak;
}
L_OP_SETGLOBAL : {
  const qmValue* key = k + inst_bx(i);
  if (!fast_store(hvalue(&cl->env), key, ra)) PROTECT(vm_settable(L, &cl->env, key, ra));
  vmbreak;
}
L_OP_SETUPVAL:
  vm_copy_cell(cl->upvals()[inst_b(i)]->v, ra);
  vmbreak;
L_OP_SETTABLE : {
  const qmValue* key = RKB();
  const qmValue* val = RKC();
  if (ttistable(ra)) [[likely]] {
    qmTable* h = hvalue(ra);
    if (ttisnumber(key)) [[likely]] {
      // array cells first: the commonest store in loops
      // an empty cell may take the value directly when the metatable is known to lack
      // __newindex (its absence cache says so); integer keys never name events
      qmValue* cell;
      if (vm_table_array_find(h, key->v.n, &cell)) [[likely]] {
        if (!ttisnil(cell)) [[likely]] {
          vm_copy_cell(cell, val);
          vmbreak;
        }
        const qmTable* mt = h->metatable;
        if (mt == nullptr || (mt->flags & (1u << QM_EV_NEWINDEX))) {
          vm_copy_cell(cell, val);
          vmbreak;
        }
      }
    } else if (fast_store(h, key, val)) {
      vmbreak;
    }
  }
  PROTECT(vm_settable(L, ra, key, val));
  vmbreak;
}
L_OP_NEWTABLE : {
  uint32_t b = inst_b(i);
  uint32_t shift = b >> 3;
  int32_t narray = shift > 24 ? (1 << 25) : static_cast<int32_t>((b & 7) << shift);
  PROTECT(sethvalue(ra, vm_table_new(L, narray, static_cast<int32_t>(inst_c(i)))));
  PROTECT(vm_gc_check(L));
  vmbreak;
}

#define ARITH(event, expr)                             \
  {                                                    \
    const qmValue* rb = RKB();                         \
    const qmValue* rc = RKC();                         \
    if (ttisnumber(rb) && ttisnumber(rc)) [[likely]] { \
      double nb = rb->v.n, nc = rc->v.n;               \
      (void)nb;                                        \
      (void)nc;                                        \
      expr;                                            \
    } else {                                           \
      PROTECT(vm_arith(L, ra, rb, rc, event));         \
    }                                                  \
    vmbreak;                                           \
  }

L_OP_ADD:
  ARITH(QM_EV_ADD, setnvalue(ra, nb + nc))
L_OP_SUB:
  ARITH(QM_EV_SUB, setnvalue(ra, nb - nc))
L_OP_MUL:
  ARITH(QM_EV_MUL, setnvalue(ra, nb * nc))
L_OP_DIV:
  ARITH(QM_EV_DIV, {
    if (nc == 0) PROTECT(vm_raise_error(L, ERR_ZERODIVISION));
    setnvalue(ra, nb / nc);
  })
L_OP_DIVINT:
  ARITH(QM_EV_DIVINT, {
    int32_t ic = to_i32(nc);
    if (ic == 0) PROTECT(vm_raise_error(L, ERR_ZERODIVISION));
    setnvalue(ra, qmnum::divint(to_i32(nb), ic));
  })
L_OP_MOD:
  ARITH(QM_EV_MOD, {
    int32_t ic = to_i32(nc);
    if (ic == 0) PROTECT(vm_raise_error(L, ERR_ZERODIVISION));
    setnvalue(ra, qmnum::mod(to_i32(nb), ic));
  })
L_OP_LSH:
  ARITH(QM_EV_LSH, setnvalue(ra, qmnum::lsh(nb, nc)))
L_OP_RSH:
  ARITH(QM_EV_RSH, setnvalue(ra, qmnum::rsh(nb, nc)))
L_OP_OR:
  ARITH(QM_EV_OR, setnvalue(ra, qmnum::bor(nb, nc)))
L_OP_AND:
  ARITH(QM_EV_AND, setnvalue(ra, qmnum::band(nb, nc)))
L_OP_XOR:
  ARITH(QM_EV_XOR, setnvalue(ra, qmnum::bxor(nb, nc)))
L_OP_POW:
  ARITH(QM_EV_POW, setnvalue(ra, std::pow(nb, nc)))
#undef ARITH

  // The executor's forms: the operands' kinds are known, so only the register operands' tags
  // are tested; anything else is the operation's own general path.
#define ARITH_RR(op, general)                          \
  {                                                    \
    const qmValue* rb = RB();                          \
    const qmValue* rc = RC();                          \
    if (ttisnumber(rb) && ttisnumber(rc)) [[likely]] { \
      setnvalue(ra, rb->v.n op rc->v.n);               \
      vmbreak;                                         \
    }                                                  \
    goto general;                                      \
  }
#define ARITH_RN(op, general)              \
  {                                        \
    const qmValue* rb = RB();              \
    if (ttisnumber(rb)) [[likely]] {       \
      setnvalue(ra, rb->v.n op KC()->v.n); \
      vmbreak;                             \
    }                                      \
    goto general;                          \
  }
L_OP_ADD_RR:
  ARITH_RR(+, L_OP_ADD)
L_OP_SUB_RR:
  ARITH_RR(-, L_OP_SUB)
L_OP_MUL_RR:
  ARITH_RR(*, L_OP_MUL)
L_OP_ADD_RN:
  ARITH_RN(+, L_OP_ADD)
L_OP_SUB_RN:
  ARITH_RN(-, L_OP_SUB)
L_OP_MUL_RN:
  ARITH_RN(*, L_OP_MUL)
  // A pair: the first operation's result goes on to the second in a processor register, where
  // the second would read it back from the register it was stored in. The second's kind is taken
  // with compare-and-branch pairs, which keep that register (across an indirect jump the compiler
  // stores it); each operand that is not a number goes to its operation's general path.
#define PAIR(op, rr, general)                                     \
  {                                                               \
    double r;                                                     \
    {                                                             \
      const qmValue* rb = RB();                                   \
      if (!ttisnumber(rb)) [[unlikely]]                           \
        goto general;                                             \
      double y;                                                   \
      if (rr) {                                                   \
        const qmValue* rc = RC();                                 \
        if (!ttisnumber(rc)) [[unlikely]]                         \
          goto general;                                           \
        y = rc->v.n;                                              \
      } else {                                                    \
        y = KC()->v.n;                                            \
      }                                                           \
      r = rb->v.n op y;                                           \
      setnvalue(ra, r);                                           \
    }                                                             \
    i = *pc++;                                                    \
    ra = RA();                                                    \
    const uint32_t form = inst_op(i) - OP_ADD_RR;                 \
    double y;                                                     \
    if (form >= 3) [[likely]] {                                   \
      y = KC()->v.n;                                              \
    } else {                                                      \
      const qmValue* rc = RC();                                   \
      if (!ttisnumber(rc)) [[unlikely]] {                         \
        if (form == 0) goto L_OP_ADD;                             \
        if (form == 1) goto L_OP_SUB;                             \
        goto L_OP_MUL;                                            \
      }                                                           \
      y = rc->v.n;                                                \
    }                                                             \
    const uint32_t what = form >= 3 ? form - 3 : form;            \
    setnvalue(ra, what == 0 ? r + y : what == 1 ? r - y : r * y); \
    vmbreak;                                                      \
  }
L_OP_ADD_RR_PAIR:
  PAIR(+, true, L_OP_ADD)
L_OP_SUB_RR_PAIR:
  PAIR(-, true, L_OP_SUB)
L_OP_MUL_RR_PAIR:
  PAIR(*, true, L_OP_MUL)
L_OP_ADD_RN_PAIR:
  PAIR(+, false, L_OP_ADD)
L_OP_SUB_RN_PAIR:
  PAIR(-, false, L_OP_SUB)
L_OP_MUL_RN_PAIR:
  PAIR(*, false, L_OP_MUL)
#undef PAIR
#undef ARITH_RN
#undef ARITH_RR
#define COMPARE_RN(op, general)                   \
  {                                               \
    const qmValue* rb = RB();                     \
    if (!ttisnumber(rb)) [[unlikely]]             \
      goto general;                               \
    const int32_t res = rb->v.n op KC()->v.n;     \
    if (res != static_cast<int32_t>(inst_a(i))) { \
      pc++;                                       \
    } else {                                      \
      DOJUMP_NEXT();                              \
    }                                             \
    vmbreak;                                      \
  }
L_OP_EQ_RN:
  COMPARE_RN(==, L_OP_EQ)
L_OP_LT_RN:
  COMPARE_RN(<, L_OP_LT)
L_OP_LE_RN:
  COMPARE_RN(<=, L_OP_LE)
#undef COMPARE_RN

L_OP_UNM : {
  const qmValue* rb = RB();
  if (ttisnumber(rb)) {
    setnvalue(ra, -rb->v.n);
  } else {
    PROTECT(vm_arith_unary(L, ra, rb, QM_EV_UNM));
  }
  vmbreak;
}
L_OP_NOT:
  setnvalue(ra, vm_is_false(RB()) ? 1.0 : 0.0);
  vmbreak;
L_OP_BNOT : {
  const qmValue* rb = RB();
  if (ttisnumber(rb)) {
    setnvalue(ra, qmnum::bnot(rb->v.n));
  } else {
    PROTECT(vm_arith_unary(L, ra, rb, QM_EV_NOT));
  }
  vmbreak;
}
L_OP_CONCAT : {
  int32_t b = static_cast<int32_t>(inst_b(i));
  int32_t c = static_cast<int32_t>(inst_c(i));
  PROTECT(vm_concat_values(L, c - b + 1, c));
  PROTECT(vm_gc_check(L));
  *RA() = base[b];
  vmbreak;
}
L_OP_CONCAT_UNREAD : {
  int32_t b = static_cast<int32_t>(inst_b(i));
  int32_t c = static_cast<int32_t>(inst_c(i));
  PROTECT(vm_concat_values(L, c - b + 1, c, kPiecesUnread));
  PROTECT(vm_gc_check(L));
  *RA() = base[b];
  vmbreak;
}
L_OP_JMP:
  if (inst_m(i) == kJmpGosub)
    PROTECT(vm_gosub_push(L, static_cast<int32_t>(pc - code), ci->serial));
  JUMP_J(i);
  ATTEND();
  vmbreak;
L_OP_EQ : {
  const qmValue* rb = RKB();
  const qmValue* rc = RKC();
  int32_t res;
  if (ttisnumber(rb) && ttisnumber(rc)) {
    res = rb->v.n == rc->v.n;
  } else if (ttisstring(rb) && ttisstring(rc)) {
    res = rb->v.gc == rc->v.gc;
  } else {
    PROTECT(res = vm_values_equal(L, rb, rc));
  }
  if (res != static_cast<int32_t>(inst_a(i))) {
    pc++;
  } else {
    DOJUMP_NEXT();
  }
  vmbreak;
}
L_OP_LT : {
  const qmValue* rb = RKB();
  const qmValue* rc = RKC();
  int32_t res;
  if (ttisnumber(rb) && ttisnumber(rc)) {
    res = rb->v.n < rc->v.n;
  } else {
    PROTECT(res = vm_value_less(L, rb, rc, 1));
  }
  if (res != static_cast<int32_t>(inst_a(i))) {
    pc++;
  } else {
    DOJUMP_NEXT();
  }
  vmbreak;
}
L_OP_LE : {
  const qmValue* rb = RKB();
  const qmValue* rc = RKC();
  int32_t res;
  if (ttisnumber(rb) && ttisnumber(rc)) {
    res = rb->v.n <= rc->v.n;
  } else {
    PROTECT(res = vm_value_less_equal(L, rb, rc));
  }
  if (res != static_cast<int32_t>(inst_a(i))) {
    pc++;
  } else {
    DOJUMP_NEXT();
  }
  vmbreak;
}
L_OP_TEST : {
  const qmValue* rb = RB();
  if (static_cast<uint32_t>(vm_is_false(rb)) == inst_c(i)) {
    pc++;
  } else {
    vm_copy_cell(ra, rb);
    DOJUMP_NEXT();
  }
  vmbreak;
}
L_OP_CALL:
  if (ttisfunction(ra) && !clvalue(ra)->is_c) {
    // A plain script call enters its frame here, without the general set-up; with the call
    // hook on it takes the common entry, which runs the hook first.
    qmClosure* callee = clvalue(ra);
    const qmProto* p = callee->p;
    uint32_t b = inst_b(i);
    qmValue* top = b != 0 ? ra + b : L->top;
    if (!p->is_vararg && !g->trace_calls && ci != L->end_ci &&
        L->stack_last - top > p->maxstacksize) {
      g->call_position = static_cast<int32_t>(pc - code);
      SAVEPC();
      ci->state = QM_CI_SAVEDPC | QM_CI_CALLING;
      if (L->hookmask.load(std::memory_order_relaxed) & QM_MASK_CALL) {
        L->top = top;
        vm_enter_script_frame(L, ra, p);
        goto callentry;
      }
      L->ci = ++ci;
      base = ra + 1;
      L->base = ci->base = base;
      qmValue* end = base + p->maxstacksize;
      ci->top = end;
      for (; top < end; top++) setnilvalue(top);
      L->top = end;
      pc = code = p->code;
      ci->savedpc = pc;
      ci->tailcalls = 0;
      ci->state = QM_CI_HASFRAME;
      ci->serial = ++g->next_serial;
      cl = callee;
      k = p->k;
      ATTEND();
      vmbreak;
    }
  }
  goto call_common;
L_OP_TAILCALL:
call_common : {
  uint32_t b = inst_b(i);
  int32_t nresults = static_cast<int32_t>(inst_c(i)) - 1;
  if (b != 0) L->top = ra + b;
  g->call_position = static_cast<int32_t>(pc - code);
  SAVEPC();
  int32_t rcode;
  qmValue* firstResult = vm_precall(L, ra, &rcode);
  if (firstResult != nullptr) {
    // A command ran. Its error code is handed on while its call record is still current, so
    // that the error's position names the command and takes the line of its caller; when the
    // code does not end the script, the call yields no results.
    if (rcode != 0 && rcode != -1 && rcode != -2) {
      ptrdiff_t first = savestack(L, firstResult);
      vm_throw_code(L, rcode);
      firstResult = restorestack(L, first);
    }
    vm_poscall(L, nresults, firstResult);
    if (nresults >= 0) L->top = L->ci->top;
    // A command's results are made through the interface's pushes, which leave the step check
    // to their callers: a loop whose only allocations are commands' results (a string read,
    // made or received each round and dropped) would otherwise never collect.
    vm_gc_check(L);
    ci = L->ci;
    RELOAD();
    if (rcode == -1 || rcode == -2) command_gosub(L, ci, pc, cl->p, rcode);
    ATTEND();
    vmbreak;
  }
  if (inst_op(i) == OP_CALL) {
    (L->ci - 1)->state = QM_CI_SAVEDPC | QM_CI_CALLING;
    goto callentry;
  }
  {
    // tail call: the new frame replaces the running one
    qmCallInfo* callee = L->ci;
    qmCallInfo* caller = callee - 1;
    qmValue* func = caller->base - 1;
    qmValue* pfunc = callee->base - 1;
    if (L->openupval) vm_close_upvalues(L, caller->base);
    vm_gosub_drop_above(L, caller->serial - 1);
    int32_t aux = 0;
    for (; pfunc + aux < L->top; aux++) func[aux] = pfunc[aux];
    caller->top = L->top = func + aux;
    caller->base = L->base = func + 1;
    caller->savedpc = callee->savedpc;
    caller->tailcalls++;
    caller->state = QM_CI_SAVEDPC;
    caller->serial = callee->serial;
    L->ci = caller;
    goto callentry;
  }
}
L_OP_RETURN : {
  if (inst_c(i) == kReturnBasic) {
    // Basic Return: only to a Gosub of this very activation
    if (g->gosub_count == 0 || g->gosub[g->gosub_count - 1].serial != ci->serial)
      PROTECT(vm_raise_error(L, ERR_RETWOGOSUB));
    pc = code + g->gosub[--g->gosub_count].pc;
    ATTEND();
    vmbreak;
  }
  uint32_t b = inst_b(i);
  qmCallInfo* caller = ci - 1;
  // Open upvalues are listed highest first, so the head alone tells whether any lies in this
  // frame: one below it (a caller's local that a local function captured, the shape of every
  // recursive local function) leaves nothing to close here.
  if (b == 2 && (L->openupval == nullptr || static_cast<qmUpVal*>(L->openupval)->v < base) &&
      (caller->state & QM_CI_CALLING) &&
      !(L->hookmask.load(std::memory_order_relaxed) & QM_MASK_RET) &&
      (g->gosub_count == 0 || g->gosub[g->gosub_count - 1].serial != ci->serial)) {
    // One value back to a script caller, with nothing to close, no Gosub entry of this
    // activation and no return hook: the general path below without its loops.
    const Instruction* cpc = caller->savedpc;
    int32_t nresults = static_cast<int32_t>(inst_c(cpc[-1])) - 1;
    qmValue* res = base - 1;
    vm_copy_cell(res, ra);
    for (int32_t n = 1; n < nresults; n++) setnilvalue(res + n);
    L->ci = ci = caller;
    L->base = base = caller->base;
    L->top = nresults >= 0 ? caller->top : res + 1;
    caller->state = QM_CI_HASFRAME;
    pc = cpc;
    cl = clvalue(base - 1);
    k = cl->p->k;
    code = cl->p->code;
    ATTEND();
    vmbreak;
  }
  if (b != 0) L->top = ra + b - 1;
  if (L->openupval) vm_close_upvalues(L, base);
  while (g->gosub_count > 0 && g->gosub[g->gosub_count - 1].serial == ci->serial) g->gosub_count--;
  ci->state = QM_CI_SAVEDPC;
  SAVEPC();
  if (!((ci - 1)->state & QM_CI_CALLING)) return ra;  // the frame vm_call_raw entered
  int32_t nresults = static_cast<int32_t>(inst_c(*((ci - 1)->savedpc - 1))) - 1;
  vm_poscall(L, nresults, ra);
  // back in the caller
  ci = L->ci;
  base = L->base;
  if (nresults >= 0) L->top = ci->top;
  ci->state = QM_CI_HASFRAME;
  pc = ci->savedpc;
  cl = clvalue(base - 1);
  k = cl->p->k;
  code = cl->p->code;
  ATTEND();
  vmbreak;
}
L_OP_FORLOOP : {
  qmValue* limit = ra + 1;
  qmValue* step = ra + 2;
  // three compare-and-branch pairs, each one fused operation
  if (!ttisnumber(ra) || !ttisnumber(limit) || !ttisnumber(step)) [[unlikely]] {
    if (!ttisnumber(ra) || !for_operand(limit) || !for_operand(step))
      PROTECT(vm_raise_error(L, ERR_VALUEEXPECTED));
  }
  double st = step->v.n;
  double idx = ra->v.n + st;
  // the test of each direction branches on its own compare, with no flag turned into a value
  if (st > 0) [[likely]] {
    if (idx <= limit->v.n) [[likely]] {
      JUMP_SBX(i);
      ra->v.n = idx;  // already tagged as a number
      if (inst_sbx(i) == -2 && run_short_loop(base, k, *pc, ra)) pc += 2;
    }
  } else if (idx >= limit->v.n) {
    JUMP_SBX(i);
    ra->v.n = idx;
  }
  ATTEND();
  vmbreak;
}
L_OP_TFORLOOP : {
  int32_t nvar = static_cast<int32_t>(inst_c(i)) + 1;
  qmValue* cb = ra + nvar + 2;
  cb[0] = ra[0];
  cb[1] = ra[1];
  cb[2] = ra[2];
  L->top = cb + 3;
  SAVEPC();
  int32_t rcode = vm_call_raw(L, cb, nvar);
  if (rcode != 0) vm_throw_code(L, rcode);
  ci = L->ci;
  L->top = ci->top;
  RELOAD();
  ra = RA() + 2;
  cb = ra + nvar;
  do {
    nvar--;
    ra[nvar] = cb[nvar];
  } while (nvar > 0);
  if (ttisnil(ra)) {
    pc++;
  } else {
    DOJUMP_NEXT();
  }
  ATTEND();
  vmbreak;
}
L_OP_TFORPREP:
  if (ttistable(ra)) {
    ra[1] = *ra;
    const qmValue* next = vm_table_get_str(globals_table(L), vm_new_cstring(L, "next"));
    // no library registers a global "next": the engine's own serves then
    *ra = ttisnil(next) ? g->engine_next : *next;
  }
  JUMP_SBX(i);
  ATTEND();
  vmbreak;
L_OP_SETLIST:
L_OP_SETLISTO : {
  if (!ttistable(ra)) PROTECT(vm_raise_value_error(L, ra, ERR_TABLEDECLA, "{}"));
  uint32_t bx = inst_bx(i);
  int32_t n;
  if (inst_op(i) == OP_SETLIST) {
    n = static_cast<int32_t>(bx & (kFieldsPerFlush - 1)) + 1;
  } else {
    n = static_cast<int32_t>(L->top - ra) - 1;
    L->top = ci->top;
  }
  qmTable* h = hvalue(ra);
  int32_t first = static_cast<int32_t>(bx & ~(kFieldsPerFlush - 1));
  SAVEPC();
  for (; n > 0; n--) *vm_table_set_int(L, h, first + n - 1) = ra[n];
  vmbreak;
}
L_OP_CLOSE:
  vm_close_upvalues(L, ra);
  vmbreak;
L_OP_CLOSURE : {
  qmProto* p = cl->p->p[inst_bx(i)];
  SAVEPC();
  qmClosure* ncl = vm_closure_new_script(L, p, &cl->env);
  for (int32_t j = 0; j < p->nups; j++, pc++) {
    if (inst_op(*pc) == OP_GETUPVAL) {
      ncl->upvals()[j] = cl->upvals()[inst_b(*pc)];
    } else {
      ncl->upvals()[j] = vm_find_upval(L, base + inst_b(*pc));
    }
  }
  setclvalue(ra, ncl);
  PROTECT(vm_gc_check(L));
  vmbreak;
}
L_OP_SELF : {
  const qmValue* key = RKC();
  if (!ttisstring(key)) PROTECT(vm_raise_error(L, ERR_WRONGOP));
  vm_copy_cell(ra + 1, RB());
  if (ttistable(ra + 1) && ttisstring(key)) {  // the key may be the register just written
    qmTable* h = hvalue(ra + 1);
    const qmValue* v = vm_table_get_str(h, tsvalue(key));
    if (ttisnil(v)) v = index_table_hit(L, h, key);
    if (v != nullptr) {
      vm_copy_cell(ra, v);
      vmbreak;
    }
  }
  PROTECT(index_value(L, ra + 1, key, ra, false));
  vmbreak;
}
L_NOP:  // operations 52..63 do nothing
  vmbreak;
#undef vmbreak
}

#include "engine/piece_reads.h"

#include <algorithm>
#include <iterator>

#include "engine/opcodes.h"

namespace qm {
namespace {

// Registers 0..255 as bits (a function has at most 250).
struct Regs {
  uint64_t w[4] = {};

  void add(uint32_t r) {
    if (r < 256) w[r >> 6] |= uint64_t(1) << (r & 63);
  }
  // Registers first..last, clipped to the set's range.
  void add_range(uint32_t first, uint32_t last) {
    for (uint32_t r = first; r <= last && r < 256; r++) add(r);
  }
  void add_rk(uint32_t x) {
    if (!rk_is_const(x)) add(x);
  }
  void remove(const Regs& o) {
    for (int i = 0; i < 4; i++) w[i] &= ~o.w[i];
  }
  bool meets(const Regs& o) const {
    return (w[0] & o.w[0]) | (w[1] & o.w[1]) | (w[2] & o.w[2]) | (w[3] & o.w[3]);
  }
  bool within(const Regs& o) const {
    for (int i = 0; i < 4; i++)
      if (w[i] & ~o.w[i]) return false;
    return true;
  }
  bool empty() const { return !(w[0] | w[1] | w[2] | w[3]); }
  // The lowest register in the set (the set is not empty).
  uint32_t lowest() const {
    for (uint32_t i = 0; i < 4; i++)
      if (w[i]) return i * 64 + uint32_t(__builtin_ctzll(w[i]));
    return 256;
  }
};

// What one instruction does to registers, and where control goes next.
struct Step {
  Regs reads, writes;
  int32_t next[2] = {-1, -1};  // the instructions that may follow; -1 for none
  bool known = true;           // false: reads and writes this walk does not model
};

constexpr uint32_t kAllAbove = 255;

// The registers a call, tail call or return reads: R(A) to R(A+B-less) (a call's function and
// its B-1 arguments, a return's B-1 values), or with B = 0 everything up to the top a previous
// operation left.
void read_run(Regs* r, uint32_t a, uint32_t b, uint32_t less) {
  if (b == 0)
    r->add_range(a, kAllAbove);
  else if (b + 1 > less)
    r->add_range(a, a + b - less);
}

Step step_of(Instruction i, int32_t pc) {
  Step s;
  const uint32_t op = source_op(i);
  const uint32_t a = inst_a(i), b = inst_b(i), c = inst_c(i);
  s.next[0] = pc + 1;
  switch (op) {
    case OP_MOVE:
    case OP_UNM:
    case OP_NOT:
    case OP_BNOT:
      s.reads.add(b);
      s.writes.add(a);
      break;
    case OP_LOADK:
    case OP_GETUPVAL:
    case OP_GETGLOBAL:
    case OP_NEWTABLE:
      s.writes.add(a);
      break;
    case OP_LOADBOOL:
      s.writes.add(a);
      if (c) s.next[0] = pc + 2;
      break;
    case OP_LOADNIL:
      s.writes.add_range(a, b);
      break;
    case OP_GETTABLE:
      s.reads.add(b);
      s.reads.add_rk(c);
      s.writes.add(a);
      break;
    case OP_SETGLOBAL:
    case OP_SETUPVAL:
      s.reads.add(a);
      break;
    case OP_SETTABLE:
      s.reads.add(a);
      s.reads.add_rk(b);
      s.reads.add_rk(c);
      break;
    case OP_ADD:
    case OP_SUB:
    case OP_MUL:
    case OP_DIV:
    case OP_DIVINT:
    case OP_MOD:
    case OP_LSH:
    case OP_RSH:
    case OP_OR:
    case OP_AND:
    case OP_XOR:
    case OP_POW:
      s.reads.add_rk(b);
      s.reads.add_rk(c);
      s.writes.add(a);
      break;
    case OP_SELF:
      s.reads.add(b);
      s.reads.add_rk(c);
      s.writes.add_range(a, a + 1);
      break;
    case OP_CONCAT:
      s.reads.add_range(b, c);
      s.writes.add(a);
      break;
    case OP_JMP:
      // A Gosub's return comes back through a Basic Return, which this walk does not follow.
      if (inst_m(i) == kJmpGosub) s.known = false;
      s.next[0] = pc + 1 + inst_jdist(i);
      break;
    case OP_EQ:
    case OP_LT:
    case OP_LE:
      s.reads.add_rk(b);
      s.reads.add_rk(c);
      s.next[1] = pc + 2;  // the JMP after the test, or past it
      break;
    case OP_TEST:
      s.reads.add(b);  // R(A) is written only on the way through the JMP
      s.next[1] = pc + 2;
      break;
    case OP_CALL:
      read_run(&s.reads, a, b, 1);
      if (c >= 2) s.writes.add_range(a, a + c - 2);
      break;
    case OP_TAILCALL:
      read_run(&s.reads, a, b, 1);
      s.next[0] = -1;
      break;
    case OP_RETURN:
      if (c == kReturnBasic) s.known = false;
      read_run(&s.reads, a, b, 2);
      s.next[0] = -1;
      break;
    case OP_FORLOOP:
      // The index is written only on the way back into the loop.
      s.reads.add_range(a, a + 2);
      s.next[1] = pc + 1 + inst_sbx(i);
      break;
    case OP_CLOSE:  // captured registers are never the walk's
      break;
    default:
      // An operation beyond the file's set does nothing; the loops' and lists' own are not
      // modelled.
      s.known = op >= uint32_t(kNumOpcodes);
      break;
  }
  return s;
}

// The instructions a walk has been through, with the registers still undecided on arrival.
class Visited {
 public:
  enum Arrival { kFirst, kCovered, kGiveUp };
  // kFirst records pc with the registers undecided on arrival. kCovered: pc was walked from
  // before with these registers undecided or more, so this path adds nothing. kGiveUp: it was
  // walked with fewer (the walk cannot tell without going round again), or the walk is too long.
  Arrival arrive(int32_t pc, const Regs& undecided) {
    uint32_t h = (uint32_t(pc) * 2654435761u) >> (32 - kBits);
    for (;; h = (h + 1) & (kSlots - 1)) {
      Slot& s = slots_[h];
      if (s.pc == pc) return undecided.within(s.regs) ? kCovered : kGiveUp;
      if (s.pc < 0) {
        if (++count_ > kMaxVisits) return kGiveUp;
        s.pc = pc;
        s.regs = undecided;
        return kFirst;
      }
    }
  }

  // A walk longer than this is given up as "read".
  static constexpr int32_t kMaxVisits = 128;

 private:
  static constexpr uint32_t kBits = 8;
  static constexpr uint32_t kSlots = 1u << kBits;
  struct Slot {
    int32_t pc = -1;
    Regs regs;
  };
  Slot slots_[kSlots];
  int32_t count_ = 0;
};

}  // namespace

PieceReads::PieceReads(const qmProto* p) : p_(p), named_(size_t(p->sizecode) + 1, 0) {
  // The n-th local active at an instruction is register n (numbered from 0), so the registers
  // names cover there are as many as the locals active.
  std::vector<int32_t> delta(size_t(p->sizecode) + 1, 0);
  for (int32_t i = 0; i < p->sizelocvars; i++) {
    const qmLocVar& l = p->locvars[i];
    if (l.startpc >= l.endpc) continue;
    delta[size_t(l.startpc)]++;
    delta[size_t(l.endpc)]--;
  }
  int32_t active = 0;
  for (int32_t pc = 0; pc <= p->sizecode; pc++) {
    active += delta[size_t(pc)];
    named_[size_t(pc)] = uint16_t(std::clamp(active, 0, 256));
  }
  // The capture lines after each CLOSURE: MOVE shares the register in B.
  for (int32_t pc = 0; pc < p->sizecode; pc++) {
    if (source_op(p->code[pc]) != OP_CLOSURE) continue;
    const int32_t nups = p->p[inst_bx(p->code[pc])]->nups;
    for (int32_t j = 1; j <= nups && pc + j < p->sizecode; j++) {
      const Instruction line = p->code[pc + j];
      if (source_op(line) == OP_MOVE && inst_b(line) < 256)
        captured_[inst_b(line) >> 6] |= uint64_t(1) << (inst_b(line) & 63);
    }
  }
}

bool PieceReads::read_later(int32_t at) const {
  const Instruction concat = p_->code[at];
  Regs pieces;
  if (inst_c(concat) > inst_b(concat)) pieces.add_range(inst_b(concat) + 1, inst_c(concat));
  Regs result;
  result.add(inst_a(concat));
  pieces.remove(result);
  if (pieces.empty()) return false;
  Regs captured;
  std::copy(std::begin(captured_), std::end(captured_), captured.w);
  if (pieces.meets(captured)) return true;

  struct Path {
    int32_t pc;
    Regs undecided;
  };
  std::vector<Path> paths{{at + 1, pieces}};
  Visited visited;
  while (!paths.empty()) {
    Path path = paths.back();
    paths.pop_back();
    if (path.pc < 0 || path.pc >= p_->sizecode) return true;
    const Visited::Arrival arrival = visited.arrive(path.pc, path.undecided);
    if (arrival == Visited::kGiveUp) return true;
    if (arrival == Visited::kCovered) continue;
    if (named_[size_t(path.pc)] > path.undecided.lowest()) return true;
    const Step s = step_of(p_->code[path.pc], path.pc);
    if (!s.known || s.reads.meets(path.undecided)) return true;
    path.undecided.remove(s.writes);
    if (path.undecided.empty()) continue;
    for (int32_t next : s.next)
      if (next != -1) paths.push_back({next, path.undecided});
  }
  return false;
}

}  // namespace qm

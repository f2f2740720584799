// The "math" library: number commands on the engine's doubles, 32-bit bit operations with
// rotations and casts, and random numbers from drand48.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/random.h"
#include "stdlib/stdlib.h"

using namespace qm;

namespace {

// Integer types of Ror, Rol and Cast, as the system library's constants name them.
constexpr int32_t kTypeInteger = 1;
constexpr int32_t kTypeShort = 6;
constexpr int32_t kTypeByte = 7;

// Rad multiplies by this factor and Deg divides by it, so Deg(Rad(x)) returns x up to rounding.
constexpr double kDegToRad = 0.017453292519943295;

// These read arguments by 1-based position. num accepts any number, u32 goes through the engine's
// integer check for bit values, and i32 converts with to_i32 for counts, bit numbers and types.
double num(qmState* L, int32_t n) {
  return vm_arg_check_number(L, n);
}
uint32_t u32(qmState* L, int32_t n) {
  return vm_arg_check_integer(L, n);
}
int32_t i32(qmState* L, int32_t n) {
  return qm::to_i32(vm_arg_check_number(L, n));
}

// Pushes one result and returns the count of results pushed; cmd_frexp returns 2 the same way.
int32_t push(qmState* L, double v) {
  vm_push_number(L, v);
  return 1;
}

// One-argument commands that map a double to a double.
template <double (*F)(double)>
int32_t unary(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  return push(L, F(num(L, 1)));
}

// Arguments 1 and 2 are passed in order, so ATan2 gets (y, x) and Log gets (x, base).
template <double (*F)(double, double)>
int32_t binary(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  return push(L, F(num(L, 1), num(L, 2)));
}

double f_abs(double x) {
  return std::fabs(x);
}
double f_sin(double x) {
  return std::sin(x);
}
double f_cos(double x) {
  return std::cos(x);
}
double f_tan(double x) {
  return std::tan(x);
}
double f_asin(double x) {
  return std::asin(x);
}
double f_acos(double x) {
  return std::acos(x);
}
double f_atan(double x) {
  return std::atan(x);
}
double f_ceil(double x) {
  return std::ceil(x);
}
double f_floor(double x) {
  return std::floor(x);
}
double f_sqrt(double x) {
  return std::sqrt(x);
}
// Base-2 logarithm by change of base: 8 gives 3, up to rounding.
double f_ld(double x) {
  return std::log10(x) / std::log10(2.0);
}
double f_ln(double x) {
  return std::log(x);
}
double f_exp(double x) {
  return std::exp(x);
}
double f_deg(double x) {
  return x / kDegToRad;
}
double f_rad(double x) {
  return x * kDegToRad;
}
double f_int(double x) {
  return qm::to_i32(x);
}
// lrint to a 32-bit long: the processor's rounding mode, out-of-range values give INT32_MIN.
double f_round(double x) {
  return qm::to_i32(std::nearbyint(x));
}
// modf keeps the sign of x, so -2.5 gives -0.5.
double f_frac(double x) {
  double ip;
  return std::modf(x, &ip);
}
// A NaN fails both tests and gives 0.
double f_sgn(double x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}
double f_atan2(double y, double x) {
  return std::atan2(y, x);
}
double f_pow(double x, double y) {
  return std::pow(x, y);
}
// Change of base. Base 1 divides by log10(1) = 0, so the result is an infinity or NaN rather than
// an error code.
double f_log(double x, double base) {
  return std::log10(x) / std::log10(base);
}
double f_add(double a, double b) {
  return a + b;
}
double f_sub(double a, double b) {
  return a - b;
}
double f_mul(double a, double b) {
  return a * b;
}
double f_hypot(double x, double y) {
  return std::hypot(x, y);
}

// fmod takes the sign of x: Mod(-7, 3) gives -1. A zero divisor returns an error code instead of
// yielding NaN.
int32_t cmd_mod(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  double x = num(L, 1), y = num(L, 2);
  if (y == 0) return ERR_ZERODIVISION;
  return push(L, std::fmod(x, y));
}

// A zero divisor returns an error code rather than the infinity or NaN that IEEE division would
// give.
int32_t cmd_div(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  double a = num(L, 1), b = num(L, 2);
  if (b == 0) return ERR_ZERODIVISION;
  return push(L, a / b);
}

// The root is taken as x to the power 1/n: Rt(27, 3) gives 3, up to rounding. pow gives NaN for a
// negative x unless 1/n is a whole number, so Rt(-8, 3) is NaN.
int32_t cmd_rt(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  double x = num(L, 1), n = num(L, 2);
  if (n == 0) return ERR_ZERODIVISION;
  if (n < 0) return ERR_WRONGUSAGE;
  return push(L, std::pow(x, 1.0 / n));
}

// Left to right; a later argument replaces the current one only when strictly smaller (larger),
// so a NaN after the first is passed over.
template <bool Max>
int32_t minmax(qmState* L) {
  // At least two values are required; the loop then reads every argument up to the count from
  // vm_get_top.
  qm::arg_check_count(L, 2, 0);
  int32_t n = vm_get_top(L);
  double best = num(L, 1);
  for (int32_t i = 2; i <= n; i++) {
    double v = num(L, i);
    if (Max ? v > best : v < best) best = v;
  }
  return push(L, best);
}

// Returns two results, mantissa then exponent: 8 gives 0.5 and 4.
int32_t cmd_frexp(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  int e = 0;
  double m = std::frexp(num(L, 1), &e);
  vm_push_number(L, m);
  vm_push_number(L, e);
  return 2;
}

// Undoes FrExp: LdExp(0.5, 4) gives 8.
int32_t cmd_ldexp(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  double m = num(L, 1);
  return push(L, std::ldexp(m, i32(L, 2)));
}

// Moves x by at most one span of high - low, with high excluded. Wrap(370, 0, 360) gives 10,
// Wrap(-10, 0, 360) gives 350 and Wrap(360, 0, 360) gives 0, but Wrap(800, 0, 360) only reaches
// 440.
int32_t cmd_wrap(qmState* L) {
  qm::arg_check_count(L, 3, 3);
  double x = num(L, 1), low = num(L, 2), high = num(L, 3);
  if (low > x) return push(L, x - low + high);
  if (x >= high) return push(L, x - high + low);
  return push(L, x);
}

// low is tested first, so it wins when low is above high: Limit(5, 10, 0) gives 10. A NaN x fails
// both tests and comes back unchanged.
int32_t cmd_limit(qmState* L) {
  qm::arg_check_count(L, 3, 3);
  double x = num(L, 1), low = num(L, 2), high = num(L, 3);
  if (x < low) return push(L, low);
  if (high < x) return push(L, high);
  return push(L, x);
}

// drand48 lies in [0, 1), so n * drand48() stays below n before to_i32 converts it.
int32_t cmd_rnd(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  int32_t n = i32(L, 1);
  if (n == 0) return ERR_ZERODIVISION;
  if (n < 0) return ERR_WRONGUSAGE;
  return push(L, qm::to_i32(n * drand48()));
}

int32_t cmd_rndf(qmState* L) {
  qm::arg_check_count(L, 0, 0);
  return push(L, drand48());
}

// The count keeps only its low five bits, so Shl(1, 33) gives 2. The result is the unsigned 32-bit
// value, so a set bit 31 gives a positive number.
int32_t cmd_shl(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  uint32_t v = u32(L, 1);
  return push(L, v << (uint32_t(i32(L, 2)) & 31));
}

int32_t cmd_shr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  uint32_t v = u32(L, 1);
  return push(L, v >> (uint32_t(i32(L, 2)) & 31));
}

// Reading the value as int32_t makes >> bring in copies of the sign bit and gives a signed result.
// For example, 4294967280 is read as -16, and shifting by 2 gives -4, where Shr gives 1073741820.
int32_t cmd_sar(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  int32_t v = static_cast<int32_t>(u32(L, 1));
  return push(L, v >> (uint32_t(i32(L, 2)) & 31));
}

// Bit commands share the bit-number check.
enum class BitOp { Set, Clear, Test };
template <BitOp Op>
int32_t bitop(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  uint32_t v = u32(L, 1);
  int32_t bit = i32(L, 2);
  // Bit numbers outside 0 to 31 are refused before 1u << bit, since that shift is undefined for
  // negative counts or counts of 32 and more.
  if (bit < 0 || bit > 31) return ERR_WRONGUSAGE;
  uint32_t m = 1u << bit;
  if (Op == BitOp::Set) return push(L, v | m);
  if (Op == BitOp::Clear) return push(L, v & ~m);
  // BitTest gives 1 or 0: BitTest(5, 2) is 1 and BitTest(5, 1) is 0.
  return push(L, (v & m) ? 1 : 0);
}

int32_t cmd_bitxor(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  uint32_t a = u32(L, 1);
  return push(L, a ^ u32(L, 2));
}

int32_t cmd_bitcomplement(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  // The flipped bits stay unsigned, so BitComplement(0) gives 4294967295.
  return push(L, ~u32(L, 1));
}

// Rotation within the type's width; the count is taken to its low 8 bits and every shift is done
// modulo 32 in unsigned arithmetic, so counts beyond the width give the same bits as the original.
bool rotate(uint32_t v, uint32_t n, int32_t type, bool right, uint32_t* out) {
  auto shl = [](uint32_t x, uint32_t s) { return x << (s & 31); };
  auto shr = [](uint32_t x, uint32_t s) { return x >> (s & 31); };
  // A zero count still works: shl(v, 0) | shr(v, 32) masks 32 to 0 and returns v | v.
  n &= 0xFF;
  if (type == kTypeInteger) {
    *out = right ? (shr(v, n) | shl(v, 32 - n)) : (shl(v, n) | shr(v, 32 - n));
  } else if (type == kTypeShort) {
    // The short case works on the low 16 bits only; the higher bits of v are dropped from the
    // result.
    uint32_t w = v & 0xFFFF;
    *out =
        right ? (shr(w, n) | (shl(w, 16 - n) & 0xFFFF)) : ((shl(w, n) | shr(w, 16 - n)) & 0xFFFF);
  } else if (type == kTypeByte) {
    // For example, rotating 129 left by 1 as a byte gives (258 | 1) & 0xFF = 3.
    uint32_t b = v & 0xFF;
    *out = (right ? (shr(b, n) | shl(b, 8 - n)) : (shl(b, n) | shr(b, 8 - n))) & 0xFF;
  } else {
    // Any other type leaves *out unset, and the caller then returns ERR_WRONGUSAGE.
    return false;
  }
  return true;
}

template <bool Right>
int32_t cmd_rotate(qmState* L) {
  qm::arg_check_count(L, 2, 3);
  uint32_t v = u32(L, 1);
  uint32_t n = uint32_t(i32(L, 2));
  // With no third argument, the rotation covers the full 32 bits.
  int32_t type = vm_get_top(L) >= 3 ? i32(L, 3) : kTypeInteger;
  uint32_t r;
  if (!rotate(v, n, type, Right, &r)) return ERR_WRONGUSAGE;
  return push(L, r);
}

int32_t cmd_cast(qmState* L) {
  qm::arg_check_count(L, 3, 3);
  uint32_t v = u32(L, 1);
  // Any nonzero second argument means signed.
  bool is_signed = num(L, 2) != 0;
  int32_t type = i32(L, 3);
  // Keeps the low 32, 16 or 8 bits and, when signed, reads them as two's complement. As a byte,
  // Cast(200, 1, type) gives -56 and Cast(200, 0, type) gives 200; as a short, 65535 signed gives
  // -1.
  if (type == kTypeInteger) return push(L, is_signed ? double(int32_t(v)) : double(v));
  if (type == kTypeShort)
    return push(L, is_signed ? double(int16_t(v & 0xFFFF)) : double(v & 0xFFFF));
  if (type == kTypeByte) return push(L, is_signed ? double(int8_t(v & 0xFF)) : double(v & 0xFF));
  return ERR_WRONGUSAGE;
}

// Name-to-function table that math_open registers as global commands; the {nullptr, nullptr} entry
// ends it.
const qmCommand kMathCommands[] = {
    {"Abs", unary<f_abs>},
    {"Sin", unary<f_sin>},
    {"Cos", unary<f_cos>},
    {"Tan", unary<f_tan>},
    {"ASin", unary<f_asin>},
    {"ACos", unary<f_acos>},
    {"ATan", unary<f_atan>},
    {"ATan2", binary<f_atan2>},
    {"Ceil", unary<f_ceil>},
    {"Floor", unary<f_floor>},
    {"Int", unary<f_int>},
    {"Round", unary<f_round>},
    {"Frac", unary<f_frac>},
    {"Mod", cmd_mod},
    {"Sqrt", unary<f_sqrt>},
    {"Pow", binary<f_pow>},
    {"Rt", cmd_rt},
    {"Log", binary<f_log>},
    {"Ld", unary<f_ld>},
    {"Ln", unary<f_ln>},
    {"Exp", unary<f_exp>},
    {"Deg", unary<f_deg>},
    {"Rad", unary<f_rad>},
    {"Min", minmax<false>},
    {"Max", minmax<true>},
    {"Add", binary<f_add>},
    {"Sub", binary<f_sub>},
    {"Mul", binary<f_mul>},
    {"Div", cmd_div},
    {"FrExp", cmd_frexp},
    {"LdExp", cmd_ldexp},
    {"Hypot", binary<f_hypot>},
    {"Sgn", unary<f_sgn>},
    {"Wrap", cmd_wrap},
    {"Limit", cmd_limit},
    {"Rnd", cmd_rnd},
    {"RndF", cmd_rndf},
    {"Shl", cmd_shl},
    {"Shr", cmd_shr},
    {"Sar", cmd_sar},
    {"BitSet", bitop<BitOp::Set>},
    {"BitClear", bitop<BitOp::Clear>},
    {"BitTest", bitop<BitOp::Test>},
    {"BitXor", cmd_bitxor},
    {"BitComplement", cmd_bitcomplement},
    {"Ror", cmd_rotate<true>},
    {"Rol", cmd_rotate<false>},
    {"Cast", cmd_cast},
    {nullptr, nullptr},
};

// clang-format off
const qm::CommandDoc kMathDocs[] = {
    {"Abs", "x", "x without its sign", ""},
    {"ACos", "x", "the arc cosine in radians", ""},
    {"Add", "a, b", "a + b", ""},
    {"ASin", "x", "the arc sine in radians", ""},
    {"ATan", "x", "the arc tangent in radians", ""},
    {"ATan2", "y, x", "the angle of the point (x, y) in radians", ""},
    {"BitClear", "v, bit", "v with bit 0 to 31 cleared", "ERR_WRONGUSAGE"},
    {"BitComplement", "v", "v with its 32 bits flipped", ""},
    {"BitSet", "v, bit", "v with bit 0 to 31 set", "ERR_WRONGUSAGE"},
    {"BitTest", "v, bit", "1 when bit 0 to 31 is set, else 0", "ERR_WRONGUSAGE"},
    {"BitXor", "a, b", "a exclusive-or b, 32 bits", ""},
    {"Cast", "v, signed, type", "v cut to #INTEGER, #SHORT or #BYTE, signed or not", "ERR_WRONGUSAGE"},
    {"Ceil", "x", "x rounded up", ""},
    {"Cos", "x", "the cosine of x radians", ""},
    {"Deg", "x", "x radians in degrees", ""},
    {"Div", "a, b", "a / b", "ERR_ZERODIVISION"},
    {"Exp", "x", "e to the power x", ""},
    {"Floor", "x", "x rounded down", ""},
    {"Frac", "x", "the part of x after the point, with x's sign", ""},
    {"FrExp", "x", "m in 0.5 to 1 (or 0), e: x = m * 2^e", ""},
    {"Hypot", "x, y", "the square root of x * x + y * y", ""},
    {"Int", "x", "x cut toward zero to a 32-bit integer", ""},
    {"Ld", "x", "the base 2 logarithm", ""},
    {"LdExp", "m, e", "m * 2^e", ""},
    {"Limit", "x, low, high", "x held between low and high", ""},
    {"Ln", "x", "the natural logarithm", ""},
    {"Log", "x, base", "the logarithm of x to base", ""},
    {"Max", "a, b, ...", "the largest", ""},
    {"Min", "a, b, ...", "the smallest", ""},
    {"Mod", "x, y", "the remainder of x / y, with x's sign", "ERR_ZERODIVISION"},
    {"Mul", "a, b", "a * b", ""},
    {"Pow", "x, y", "x to the power y", ""},
    {"Rad", "x", "x degrees in radians", ""},
    {"Rnd", "n", "a whole random number from 0 to n - 1", "ERR_ZERODIVISION, ERR_WRONGUSAGE"},
    {"RndF", "", "a random number from 0 up to 1", ""},
    {"Rol", "v, n, type = #INTEGER", "v rotated left by n bits within #INTEGER, #SHORT or #BYTE", "ERR_WRONGUSAGE"},
    {"Ror", "v, n, type = #INTEGER", "v rotated right by n bits within #INTEGER, #SHORT or #BYTE", "ERR_WRONGUSAGE"},
    {"Round", "x", "x rounded to the nearest 32-bit integer, a half to the even one", ""},
    {"Rt", "x, n", "the n-th root of x", "ERR_ZERODIVISION, ERR_WRONGUSAGE"},
    {"Sar", "v, n", "v shifted right by n bits, keeping its sign", ""},
    {"Sgn", "x", "-1, 0 or 1", ""},
    {"Shl", "v, n", "v shifted left by n bits, 32 bits", ""},
    {"Shr", "v, n", "v shifted right by n bits, zeros coming in", ""},
    {"Sin", "x", "the sine of x radians", ""},
    {"Sqrt", "x", "the square root", ""},
    {"Sub", "a, b", "a - b", ""},
    {"Tan", "x", "the tangent of x radians", ""},
    {"Wrap", "x, low, high", "x brought once into low up to high", ""},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kMathConstants[] = {
    {"PI", nullptr, 3.141592653589793},
    {nullptr, nullptr, 0},
};

}  // namespace

// Seeds both drand48, which Rnd and RndF use, and qm::random_seed, so one seed makes both
// sequences repeat.
void math_seed_random(uint32_t seed) {
  srand48(seed);
  qm::random_seed(seed);
}

int32_t math_open(qmState* L) {
  // The commands go into the globals table pushed just before; the stack is then emptied to drop
  // that table.
  vm_push_value(L, QM_GLOBALSINDEX);
  vm_register_commands(L, nullptr, kMathCommands, 0);
  vm_set_top(L, 0);
  int32_t err = qm::library_register_name(kMathCommands, "math");
  if (!err) err = qm::library_describe(kMathCommands, kMathDocs);
  // If registering the library name or the docs fails, the function returns before the constants
  // and the seed are set.
  if (err) return err;
  vm_register_constants(L, kMathConstants, 0);
  // QM_RANDOM_SEED=N makes a program's random draws repeat exactly (tests); the time otherwise.
  uint32_t seed = uint32_t(std::time(nullptr));
  if (const char* given = std::getenv("QM_RANDOM_SEED"); given && *given) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(given, &end, 10);
    // The value is used only when strtoull consumes the whole string; anything else keeps the
    // time. strtoull allows leading spaces and a sign, and the value is cut to 32 bits, so
    // 4294967297 seeds 1 and "-1" wraps to 4294967295.
    if (end && *end == '\0') seed = uint32_t(n);
  }
  math_seed_random(seed);
  return 0;
}

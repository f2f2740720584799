// Operators by family: arithmetic, integer and bitwise, unary, comparison, concatenation. Each
// case runs "r1 := L op R; print(r1)" (or a comparison as 1/0) and checks the text or the error.
#include <cstdio>
#include <string>

#include "engine/errcodes.h"
#include "vm_fixture.h"

namespace {

using Operators = VmTest;

// One table row; when expect is set only the printed text and a zero status are checked and code
// is ignored, otherwise only the status is compared with code.
struct Case {
  const char* op;
  const char* lhs;  // assembler constant (#7, "x", #nil) or T for a fresh table
  const char* rhs;
  const char* expect;  // printed text, or nullptr when `code` is raised
  int32_t code;
};

// Loads an operand into register r.
std::string load(const char* tok, int r) {
  // A token of T becomes an empty table, #nil a one-register LOADNIL, and any other token is
  // passed through as a constant; for example load("#7", 2) yields "  LOADK r2 #7".
  std::string reg = "r" + std::to_string(r);
  if (std::string(tok) == "T") return "  NEWTABLE " + reg + " 0 0\n";
  if (std::string(tok) == "#nil") return "  LOADNIL " + reg + " " + reg + "\n";
  return "  LOADK " + reg + " " + tok + "\n";
}

// The left operand goes in r2 and the right in r3; unary forms still load r3 but read only r2.
std::string program(const Case& c) {
  std::string op = c.op;
  std::string s = ".maxstack 6\n  GETGLOBAL r0 \"print\"\n" + load(c.lhs, 2) + load(c.rhs, 3);
  if (op == "EQ" || op == "LT" || op == "LE") {
    // Whichever way the comparison goes, control leaves with r1 holding constant 1 or 0, so print
    // shows the outcome as a number.
    s += "  " + op + " 1 r2 r3\n  JMP @yes\n  LOADK r1 #0\n  JMP @out\nyes:\n  LOADK r1 #1\nout:\n";
  } else if (op == "UNM" || op == "NOT" || op == "BNOT") {
    s += "  " + op + " r1 r2\n";
  } else if (op == "CONCAT") {
    s += "  CONCAT r1 r2 r3\n";
  } else {
    s += "  " + op + " r1 r2 r3\n";
  }
  // CALL's second operand is one more than the argument count, so 2 passes r1 alone; the later
  // tests pass 3 and 8 to print two and seven values.
  return s + "  CALL r0 2 1\n  RETURN r0 1\n";
}

// Runs each case on the fixture's engine, labelling failures "op lhs rhs"; print ends its output
// with a newline, hence the appended "\n".
void check(Operators* t, const Case* cases, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const Case& c = cases[i];
    RunResult r = t->run(program(c));
    std::string what = std::string(c.op) + " " + c.lhs + " " + c.rhs;
    if (c.expect) {
      EXPECT_EQ(r.status, 0) << what << ": " << r.where;
      EXPECT_EQ(r.out, std::string(c.expect) + "\n") << what;
    } else {
      EXPECT_EQ(r.status, c.code) << what;
    }
  }
}

// nil counts as 0, numeric strings convert ("2" * "3" is 6), and the expected 15 shows "$10" is
// not read as decimal ten; a divisor of nil fails like zero.
TEST_F(Operators, Arithmetic) {
  const Case cases[] = {
      {"ADD", "#1", "#2", "3", 0},
      {"ADD", "#nil", "#1", "1", 0},
      {"MUL", "\"2\"", "\"3\"", "6", 0},
      {"ADD", "\"x\"", "#1", nullptr, qm::ERR_WRONGOP},
      {"SUB", "\"$10\"", "#1", "15", 0},
      {"DIV", "#1", "#4", "0.25", 0},
      {"DIV", "#5", "#0", nullptr, qm::ERR_ZERODIVISION},
      {"DIV", "#5", "#nil", nullptr, qm::ERR_ZERODIVISION},
      {"POW", "#2", "#10", "1024", 0},
      {"ADD", "T", "#1", nullptr, qm::ERR_WRONGOP},
  };
  check(this, cases, std::size(cases));
}

// Two arithmetic operations where the second takes the first's result as its left operand run
// together; every kind of each, then the ways out of the pair, must give what the two give apart.
TEST_F(Operators, ArithmeticPairs) {
  const char* ops[] = {"ADD", "SUB", "MUL"};
  const auto apply = [](int op, double x, double y) {
    return op == 0 ? x + y : op == 1 ? x - y : x * y;
  };
  for (int op1 = 0; op1 < 3; op1++) {
    for (int op2 = 0; op2 < 3; op2++) {
      // Bit 0 picks r3 or #3 as the first operation's right operand, bit 1 picks r2 or #7 for the
      // second; the values match, so the output must not depend on the kind.
      for (int kinds = 0; kinds < 4; kinds++) {  // each side's right operand a register or not
        const bool rr1 = kinds & 1, rr2 = kinds & 2;
        std::string s = ".maxstack 8\n  GETGLOBAL r0 \"print\"\n  LOADK r2 #7\n  LOADK r3 #3\n";
        s += std::string("  ") + ops[op1] + " r4 r2 " + (rr1 ? "r3" : "#3") + "\n";
        // The second operation reads r4, the first one's result; for SUB then MUL this gives (7 -
        // 3) * 7 = 28.
        s += std::string("  ") + ops[op2] + " r1 r4 " + (rr2 ? "r2" : "#7") + "\n";
        s += "  CALL r0 2 1\n  RETURN r0 1\n";
        RunResult r = run(s);
        const std::string what =
            std::string(ops[op1]) + (rr1 ? "_RR " : "_RN ") + ops[op2] + (rr2 ? "_RR" : "_RN");
        char want[32];
        // %.14g renders the expected value as print shows whole numbers, so 28 becomes "28\n".
        std::snprintf(want, sizeof want, "%.14g\n", apply(op2, apply(op1, 7, 3), 7));
        EXPECT_EQ(r.status, 0) << what << ": " << r.where;
        EXPECT_EQ(r.out, want) << what;
      }
    }
  }
  struct Row {
    const char* name;
    const char* code;  // r2 = 7 and r3 = 3 beforehand; prints r1 and r4
    const char* expect;
    int32_t status;
  };
  // For the first row r2 becomes "10", r4 = 10 + 3 = 13 and r1 = 13 - 1 = 12, printed as "12 13".
  const Row rows[] = {
      {"first on a numeric string", "  LOADK r2 \"10\"\n  ADD r4 r2 r3\n  SUB r1 r4 #1\n", "12 13",
       0},
      {"second on a numeric string", "  LOADK r5 \"2\"\n  ADD r4 r2 r3\n  MUL r1 r4 r5\n", "20 10",
       0},
      {"second reads the first's result twice", "  ADD r4 r2 r3\n  MUL r1 r4 r4\n", "100 10", 0},
      {"second overwrites the first's result", "  ADD r4 r2 r3\n  SUB r4 r4 #1\n  MOVE r1 r4\n",
       "9 9", 0},
      {"a jump to the second",
       "  LOADK r4 #100\n  JMP @second\n  ADD r4 r2 r3\nsecond:\n"
       "  SUB r1 r4 #1\n",
       "99 100", 0},
      {"second on a table", "  NEWTABLE r5 0 0\n  ADD r4 r2 r3\n.lineno 9\n  MUL r1 r4 r5\n",
       nullptr, qm::ERR_WRONGOP},
  };
  for (const Row& row : rows) {
    // Each snippet is followed by MOVE r2 r4 so that print receives r1 and then r4's value.
    RunResult r = run(std::string(".maxstack 8\n  GETGLOBAL r0 \"print\"\n  LOADK r2 #7\n"
                                  "  LOADK r3 #3\n") +
                      row.code + "  MOVE r2 r4\n  CALL r0 3 1\n  RETURN r0 1\n");
    EXPECT_EQ(r.status, row.status) << row.name << ": " << r.where;
    if (row.expect) {
      EXPECT_EQ(r.out, std::string(row.expect) + "\n") << row.name;
    } else {
      // The .lineno 9 directive sits just before the MUL, so the reported location must name the
      // second operation, not the ADD.
      EXPECT_NE(r.where.find(":9:"), std::string::npos) << row.name << ": " << r.where;
    }
  }
}

// Both operands are truncated first and results round toward zero: 7.9 and 2.9 become 7 and 2,
// giving 3, and -7 % 2 is -1; a divisor truncating to 0, such as 0.4, raises a zero division.
TEST_F(Operators, IntegerDivisionAndRemainder) {
  const Case cases[] = {
      {"DIVINT", "#7", "#-2", "-3", 0},
      {"MOD", "#-7", "#2", "-1", 0},
      {"MOD", "#7.5", "#2", "1", 0},
      {"MOD", "#7", "#-3", "1", 0},
      {"DIVINT", "#7.9", "#2.9", "3", 0},
      {"DIVINT", "#1", "#0.4", nullptr, qm::ERR_ZERODIVISION},
      {"MOD", "#5", "#0.5", nullptr, qm::ERR_ZERODIVISION},
      // the one quotient outside int32: no trap
      {"DIVINT", "#-2147483648", "#-1", "2147483648", 0},
      {"MOD", "#-2147483648", "#-1", "0", 0},
      // powers of two and the divisors beside them: the remainder keeps the dividend's sign
      {"MOD", "#13", "#8", "5", 0},
      {"MOD", "#-13", "#8", "-5", 0},
      {"MOD", "#-16", "#8", "0", 0},
      {"MOD", "#-2147483648", "#1073741824", "0", 0},
      {"MOD", "#-2147483647", "#1073741824", "-1073741823", 0},
      {"MOD", "#-5", "#1", "0", 0},
      {"MOD", "#-13", "#7", "-6", 0},
      {"MOD", "#13", "#-8", "5", 0},
      {"MOD", "#7", "#-2147483648", "7", 0},
      {"DIVINT", "#1e12", "#1", "-2147483648", 0},  // out of range truncates to INT32_MIN
      {"DIVINT", "\"9\"", "#nil", nullptr, qm::ERR_ZERODIVISION},
  };
  check(this, cases, std::size(cases));
}

// Results print as unsigned 32-bit values (-1 | 0 is 4294967295), RSH shifts in zeros (-8 >> 1 is
// 2147483644), and the shift counts behave as if taken modulo 32, so 32 leaves 1 and -1 acts as
// 31.
TEST_F(Operators, Bitwise) {
  const Case cases[] = {
      {"OR", "#-1", "#0", "4294967295", 0},  {"LSH", "#1", "#32", "1", 0},
      {"LSH", "#1", "#31", "2147483648", 0}, {"RSH", "#-8", "#1", "2147483644", 0},
      {"AND", "#5e9", "#1", "1", 0},         {"XOR", "#1e12", "#0", "4294967295", 0},
      {"LSH", "#1", "#-1", "2147483648", 0}, {"AND", "#nan", "#7", "0", 0},
      {"BNOT", "#0", "#0", "4294967295", 0}, {"BNOT", "#-1", "#0", "0", 0},
      {"OR", "\"3\"", "#4", "7", 0},         {"OR", "T", "#4", nullptr, qm::ERR_WRONGOP},
  };
  check(this, cases, std::size(cases));
}

// nil negates to -0; NOT gives 1 for "", 0, -0 and nil, and 0 for "0", NaN and a table.
TEST_F(Operators, Unary) {
  const Case cases[] = {
      {"UNM", "#3", "#0", "-3", 0},    {"UNM", "#nil", "#0", "-0", 0},
      {"UNM", "\"4\"", "#0", "-4", 0}, {"UNM", "T", "#0", nullptr, qm::ERR_WRONGOP},
      {"NOT", "\"\"", "#0", "1", 0},   {"NOT", "\"0\"", "#0", "0", 0},
      {"NOT", "#0", "#0", "1", 0},     {"NOT", "#-0", "#0", "1", 0},
      {"NOT", "#nan", "#0", "0", 0},   {"NOT", "T", "#0", "0", 0},
      {"NOT", "#nil", "#0", "1", 0},   {"BNOT", "\"x\"", "#0", nullptr, qm::ERR_WRONGOP},
  };
  check(this, cases, std::size(cases));
}

// A number against a string raises ERR_NUMSTRCMP even when the text matches; a table raises
// ERR_WRONGOP except under EQ, where two fresh tables compare unequal; "B" < "a" shows
// case-sensitive ordering.
TEST_F(Operators, Comparison) {
  const Case cases[] = {
      {"LE", "#nil", "#0", "1", 0},
      {"LE", "#nil", "\"a\"", "0", 0},
      {"LE", "\"a\"", "#nil", "0", 0},
      {"LE", "#1", "\"1\"", nullptr, qm::ERR_NUMSTRCMP},
      {"LE", "T", "#1", nullptr, qm::ERR_WRONGOP},
      {"LE", "#nil", "#nil", "1", 0},
      {"LE", "#-1", "#nil", "1", 0},
      {"LE", "\"ab\"", "\"ab\"", "1", 0},
      {"LE", "\"b\"", "\"ab\"", "0", 0},
      {"LT", "#nil", "#1", "1", 0},
      {"LT", "#nil", "#-1", "0", 0},
      {"LT", "#-1", "#nil", "1", 0},
      {"LT", "#nil", "\"a\"", "0", 0},
      {"LT", "\"a\"", "\"b\"", "1", 0},
      {"LT", "\"abc\"", "\"ab\"", "0", 0},
      {"LT", "\"B\"", "\"a\"", "1", 0},
      {"LT", "T", "T", nullptr, qm::ERR_WRONGOP},
      {"EQ", "#nil", "#0", "1", 0},
      {"EQ", "#nil", "\"\"", "1", 0},
      {"EQ", "\"\"", "#nil", "1", 0},
      {"EQ", "#nan", "#nil", "0", 0},
      {"EQ", "#0", "\"\"", nullptr, qm::ERR_NUMSTRCMP},
      {"EQ", "#1", "\"1\"", nullptr, qm::ERR_NUMSTRCMP},
      {"EQ", "T", "#1", nullptr, qm::ERR_WRONGOP},
      {"EQ", "T", "T", "0", 0},
      {"EQ", "\"x\"", "\"x\"", "1", 0},
  };
  check(this, cases, std::size(cases));
}

// nil adds no text, numbers render as print shows them (1e15 as "1e+15"), and a table on either
// side raises ERR_CONCAT.
TEST_F(Operators, Concatenation) {
  const Case cases[] = {
      {"CONCAT", "\"a\"", "#nil", "a", 0},
      {"CONCAT", "#1", "#2", "12", 0},
      {"CONCAT", "#0.1", "\"\"", "0.1", 0},
      {"CONCAT", "#1e15", "\"\"", "1e+15", 0},
      {"CONCAT", "#nil", "#nil", "", 0},
      {"CONCAT", "T", "\"x\"", nullptr, qm::ERR_CONCAT},
      {"CONCAT", "\"x\"", "T", nullptr, qm::ERR_CONCAT},
  };
  check(this, cases, std::size(cases));
}

// CONCAT r1 r2 r4 over three loaded pieces; then the result and each piece's register, with their
// types: the registers of numbers and nils hold their text afterwards, the top one too.
TEST_F(Operators, ConcatenationLeavesItsPiecesAsStrings) {
  struct Row {
    const char* a;
    const char* b;
    const char* c;
    const char* expect;  // r1 r2 r3 r4, then the types of r2 r3 r4
  };
  // For #1 #2 #3 the result "123" lands in r1 and also in r2, the bottom piece's register, while
  // r3 and r4 now hold "2" and "3"; a nil piece leaves an empty string, hence the double spaces.
  const Row rows[] = {
      {"\"p\"", "#8", "\"q\"", "p8q p8q 8 q string string string"},
      {"#1", "#2", "#3", "123 123 2 3 string string string"},
      {"\"k\"", "#nil", "#0.5", "k0.5 k0.5  0.5 string string string"},
      {"\"k\"", "\"v\"", "#nil", "kv kv v  string string string"},
      {"\"a\"", "#nil", "#nil", "a a   string string string"},
      {"\"s\"", "#-2", "\"\"", "s-2 s-2 -2  string string string"},
      {"#nil", "#1e15", "\"x\"", "1e+15x 1e+15x 1e+15 x string string string"},
  };
  for (const Row& row : rows) {
    // .maxstack 10 leaves room for r8 and r9, used by the typeof calls below.
    std::string s = ".maxstack 10\n  GETGLOBAL r0 \"print\"\n" + load(row.a, 2) + load(row.b, 3) +
                    load(row.c, 4) + "  CONCAT r1 r2 r4\n";
    // typeof runs on a copy in r9 and its result is stored three registers up, so the types of
    // r2..r4 land in r5..r7.
    for (int r = 2; r <= 4; r++) {
      s += "  GETGLOBAL r8 \"typeof\"\n  MOVE r9 r" + std::to_string(r) +
           "\n  CALL r8 2 2\n  MOVE r" + std::to_string(r + 3) + " r8\n";
    }
    // Prints the seven values r1 through r7.
    s += "  CALL r0 8 1\n  RETURN r0 1\n";
    RunResult r = run(s);
    EXPECT_EQ(r.status, 0) << row.a << " " << row.b << " " << row.c << ": " << r.where;
    EXPECT_EQ(r.out, std::string(row.expect) + "\n") << row.a << " " << row.b << " " << row.c;
  }
}

// CONCAT r1 r1 r5 joins "a", 2, nil, "-" and the LOADBOOL true; the expected "a2-1" shows true
// rendering as 1 and nil as nothing, and LOADBOOL's nonzero third operand skips the "skipped"
// load, leaving r2 at 1.
TEST_F(Operators, LongConcatenationAndLoadBool) {
  RunResult r = run(R"(
.maxstack 8
  GETGLOBAL r0 "print"
  LOADK r1 "a"
  LOADK r2 #2
  LOADNIL r3 r3
  LOADK r4 "-"
  LOADBOOL r5 1 0
  CONCAT r1 r1 r5
  LOADBOOL r2 1 1
  LOADK r2 "skipped"
  CALL r0 3 1
  RETURN r0 1
)");
  EXPECT_EQ(r.status, 0) << r.where;
  EXPECT_EQ(r.out, "a2-1 1\n");
}

}  // namespace

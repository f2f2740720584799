/*
 * Exercises the string commands through the command harness: each check calls a command by name
 * and compares the described first result, or "error N", with the expected text. Where a rule is
 * easier to trust from outside, the result is judged against a reference. Search commands are
 * checked against a plain position-by-position search, FormatStr against coreutils printf, and
 * long-string results against the library's CRC32, MD5 and Latin-1 case tables. Stops on a quit
 * are tested by installing a fresh platform handler and raising SIGTERM just before a call.
 */
#include <signal.h>

#include <cstdio>
#include <random>

#include "command_harness.h"
#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "platform/platform.h"
#include "stdlib/checksum.h"
#include "stdlib/stdlib.h"

namespace {

using qmtest::Arg;
using qmtest::Nil;
using S = std::string;

class StringLib : public qmtest::CommandTest {
 protected:
  // Only the string library is opened, so each command name resolves to its string command.
  void SetUp() override { open({string_open}); }
};

// want is the text first() yields: a quoted string, a number, or "error" with the code.
struct Case {
  const char* cmd;
  std::initializer_list<Arg> args;
  const char* want;
};

TEST_F(StringLib, CommandTable) {
  // A few rules these rows pin down. FindStr's third argument selects case-sensitive search and
  // the fourth the start, so "L" is found in "Hello" only with 0. Counts do not overlap, so "aa"
  // occurs twice in "aaaa". InsertStr with 1 overwrites as many bytes as it inserts, clipped at
  // the end ("cd" for "XY", only "c" for "XYZ"). UnleftStr drops bytes from the right and
  // UnrightStr from the left. ToNumber saturates at 4294967295 and gives 0 for a trailing
  // non-digit.
  Case cases[] = {
      {"HexStr", {255.0}, "'$FF'"},
      {"HexStr", {-1.0}, "'$FFFFFFFF'"},
      {"BinStr", {5.0, 7.0}, "'00000101'"},
      {"BinStr", {5.0, 2.0}, "''"},
      {"BinStr", {-1.0, 6.0}, "'1111111111111111'"},
      {"StrStr", {3.14159}, "'3.14'"},
      {"StrStr", {3.14159, 0.0}, "'3'"},
      {"StrStr", {3.14159, -1.0}, "'3.'"},
      {"StrStr", {2.0}, "'2'"},
      {"Chr", {0.0}, "''"},
      {"Chr", {65.0}, "'A'"},
      {"Chr", {256.0}, "error 1055"},
      {"Asc", {S("")}, "0"},
      {"Asc", {S("\xE9")}, "233"},
      {"FindStr", {S("Hello"), S("L"), 0.0}, "2"},
      {"FindStr", {S("Hello"), S("L")}, "-1"},
      {"FindStr", {S("abcabc"), S("abc"), 1.0, 1.0}, "3"},
      {"FindStr", {S("abc"), S("c"), 1.0, -1.0}, "error 1055"},
      {"FindStr", {S("abc"), S("c"), Nil{}}, "error 1138"},  // an explicit nil is not absent
      {"CountStr", {S("aaaa"), S("aa")}, "2"},
      {"CountStr", {S("\xC9t\xE9"), S("\xE9"), 0.0}, "2"},
      {"ReplaceStr", {S("aXbXc"), S("x"), S("--"), 0.0}, "'a--b--c'"},
      {"ReplaceStr", {S("aXbXc"), S("X"), S("-"), 1.0, 2.0}, "'aXb-c'"},
      {"ReplaceStr", {S("abc"), S(""), S("-")}, "'abc'"},
      {"TrimStr", {S("xxabxx"), S("x"), 0.0}, "'abxx'"},
      {"TrimStr", {S("xxabxx"), S("x"), 1.0}, "'xxab'"},
      {"TrimStr", {S("xxx"), S("x"), 0.0}, "''"},
      {"TrimStr", {S("xxx"), S("xy"), 0.0}, "error 1055"},
      {"InsertStr", {S("abcdef"), S("XY"), 2.0}, "'abXYcdef'"},
      {"InsertStr", {S("abcdef"), S("XY"), 2.0, 1.0}, "'abXYef'"},
      {"InsertStr", {S("abc"), S("XY"), 10.0}, "'abcXY'"},
      {"InsertStr", {S("abc"), S("XYZ"), 2.0, 1.0}, "'abXYZ'"},
      {"LowerStr", {S("AB\xC9\xD7")}, "'ab\xE9\xD7'"},
      {"UpperStr", {S("ab\xE9\xF7\xFF")}, "'AB\xC9\xF7\xFF'"},
      {"MidStr", {S("abcdef"), 2.0, 3.0}, "'cde'"},
      {"MidStr", {S("abcdef"), 4.0, 30.0}, "'ef'"},
      {"MidStr", {S("abc"), -1.0, 2.0}, "error 1055"},
      {"UnmidStr", {S("abcdef"), 1.0, 2.0}, "'adef'"},
      {"UnmidStr", {S("abc"), 10.0, 2.0}, "'abc'"},
      {"UnleftStr", {S("abcdef"), 2.0}, "'abcd'"},
      {"UnrightStr", {S("abcdef"), 2.0}, "'cdef'"},
      {"UnrightStr", {S("abc"), 9.0}, "''"},
      {"LeftStr", {S("abc"), -1.0}, "''"},
      {"RightStr", {S("abc"), 2.0}, "'bc'"},
      {"PadNum", {42.0, 5.0}, "'00042'"},
      {"PadNum", {12345.0, 2.0}, "'12345'"},
      {"PadNum", {1.0, 2147483647.0}, "error 1000"},
      {"RepeatStr", {S("ab"), 3.0}, "'ababab'"},
      {"RepeatStr", {S("ab"), 0.0}, "error 1055"},
      {"RepeatStr", {S("abcd"), 2000000000.0}, "error 1000"},
      {"ToNumber", {S("ff"), 16.0}, "255"},
      {"ToNumber", {S("12x"), 10.0}, "0"},
      {"ToNumber", {S("$1F")}, "31"},
      {"ToNumber", {S("101 "), 2.0}, "5"},
      {"ToNumber", {S("-1"), 16.0}, "4294967295"},
      {"ToNumber", {S("123456789ab"), 16.0}, "4294967295"},
      {"ToNumber", {S("1"), 1.0}, "error 1055"},
      {"ToString", {Nil{}}, "'Nil'"},
      {"ToString", {0.1}, "'0.1'"},
      {"ToString", {1e15}, "'1e+15'"},
      {"Val", {S("$FF")}, "255"},
      {"Val", {S("-$10")}, "-16"},
      {"Val", {S("%101")}, "5"},
      {"Val", {S("xyz")}, "0"},
      {"StrLen", {S("a\0b", 3)}, "3"},
      {"CRC32Str", {S("abc")}, "891568578"},
      {"CRC32Str", {S("")}, "error 1055"},
      {"MD5Str", {S("abc")}, "'900150983cd24fb0d6963f7d28e17f72'"},
  };
  for (const auto& c : cases) EXPECT_EQ(first(c.cmd, c.args), c.want) << c.cmd;
}

// Every slicing command keeps NUL bytes as ordinary bytes.
TEST_F(StringLib, EmbeddedNulBytes) {
  const S s("a\0b\0c", 5);
  Case cases[] = {
      {"LeftStr", {s, 3.0}, "'a\0b'"},
      {"RightStr", {s, 3.0}, "'b\0c'"},
      {"MidStr", {s, 1.0, 3.0}, "'\0b\0'"},
      {"UnleftStr", {s, 2.0}, "'a\0b'"},
      {"UnrightStr", {s, 2.0}, "'b\0c'"},
      {"UnmidStr", {s, 1.0, 3.0}, "'ac'"},
      {"FindStr", {s, S("\0c", 2)}, "3"},
      {"UpperStr", {s}, "'A\0B\0C'"},
      {"AddStr", {S("a\0", 2), S("b")}, "'a\0b'"},
  };
  // Byte lengths of the wants, since each contains NULs that would end a C string. For example,
  // "'ac'" is 4 bytes and FindStr's "3" is 1.
  const size_t lens[] = {5, 5, 5, 5, 5, 4, 1, 7, 5};
  for (size_t i = 0; i < std::size(cases); i++)
    EXPECT_EQ(first(cases[i].cmd, cases[i].args), S(cases[i].want, lens[i])) << cases[i].cmd;
}

// FindStr, CountStr and ReplaceStr against a plain position-by-position search, over short texts
// of letters that fold into each other, so that matches fall on every offset of the search's
// 16-byte steps, at the very end, overlapping one another and with needles of every length class.
TEST_F(StringLib, SearchCommandsAgreeWithPlainSearch) {
  // Compares f with s at offset at, folding both through char_to_lower when cs is false. The
  // caller keeps at + f.size() within s.
  const auto same_at = [](const S& s, size_t at, const S& f, bool cs) {
    for (size_t k = 0; k < f.size(); k++) {
      const auto a = static_cast<unsigned char>(s[at + k]), b = static_cast<unsigned char>(f[k]);
      if (cs ? a != b : qm::char_to_lower(a) != qm::char_to_lower(b)) return false;
    }
    return true;
  };
  // Returns the first match at or after from, or -1. A from past the end fails the loop test at
  // once.
  const auto find = [&](const S& s, const S& f, size_t from, bool cs) -> int64_t {
    for (size_t at = from; at + f.size() <= s.size(); at++)
      if (same_at(s, at, f, cs)) return int64_t(at);
    return -1;
  };
  // The fixed seed makes every run try the same 200 texts.
  std::mt19937 rng(7);
  // 'a' and 'A', and the two accented letters, fold into each other when the search ignores case.
  // Odd rounds use only 'a' and 'b', so matches crowd and overlap.
  const char letters[] = {'a', 'b', 'A', '\xE9', '\xC9'};
  const S repls[] = {"", "Q", "QQQQQQQ"};
  for (int round = 0; round < 200; round++) {
    S s(rng() % 100, ' ');
    for (char& c : s) c = letters[rng() % (round % 2 ? 2 : 5)];
    for (size_t flen : {1, 2, 3, 6, 17, 40}) {
      S f(flen, 'a');
      // Three times in four the needle is cut from s, so at least one match exists.
      if (s.size() >= flen && rng() % 4)
        f = s.substr(rng() % (s.size() - flen + 1), flen);
      else
        for (char& c : f) c = letters[rng() % 5];
      const bool cs = rng() % 2;
      const size_t start = rng() % 3 ? 0 : rng() % 20;
      const S& repl = repls[rng() % 3];
      // The expected replacement copies s before start unchanged, then replaces matches left to
      // right, resuming after each one. For s = "aaaa" and f = "aa", matches fall at 0 and 2,
      // giving count 2.
      S want = s.substr(0, std::min(start, s.size()));
      size_t pos = want.size();
      int count = 0;
      for (int64_t at = find(s, f, pos, cs); at >= 0; at = find(s, f, pos, cs), count++) {
        want += s.substr(pos, size_t(at) - pos) + repl;
        pos = size_t(at) + f.size();
      }
      want += s.substr(pos);
      const S what =
          "'" + s + "' '" + f + "' cs " + std::to_string(cs) + " from " + std::to_string(start);
      EXPECT_EQ(first("ReplaceStr", {s, f, repl, double(cs), double(start)}), "'" + want + "'")
          << what;
      // Count and Find are checked only for a start inside s, while Replace is checked for any
      // start.
      if (start < s.size()) {
        EXPECT_EQ(first("CountStr", {s, f, double(cs), double(start)}), std::to_string(count))
            << what;
        EXPECT_EQ(first("FindStr", {s, f, double(cs), double(start)}),
                  std::to_string(find(s, f, start, cs)))
            << what;
      }
    }
  }
}

TEST_F(StringLib, SplitStr) {
  // ",a," gives three pieces, the empty ones at both ends included. They are stored at indices 0
  // to 2 of the table left at stack index 1, and results[1] is the piece count.
  auto o = call("SplitStr", {S(",a,"), S(",")});
  ASSERT_EQ(o.code, 0);
  EXPECT_EQ(o.results[1], "3");
  const char* want[] = {"", "a", ""};
  for (int i = 0; i < 3; i++) {
    vm_raw_geti(L, 1, i);
    EXPECT_EQ(qmtest::describe(L, -1), "'" + S(want[i]) + "'");
    // Pops the value vm_raw_geti pushed, leaving the table at index 1.
    vm_set_top(L, -2);
  }
  EXPECT_EQ(call("SplitStr", {S("abc"), S(",")}).results[1], "1");
}

// Strings of megabytes are written straight into their results, in pieces with a look for a quit
// between them: the results are whole across the pieces, and a quit signal stops each command.
TEST_F(StringLib, LongStringsWholeAndStoppedOnAQuit) {
  // 9 MiB, large enough to need several pieces between quit checks.
  std::string big(9u << 20, '\0');
  std::mt19937 rng(7);
  // About one byte in eight is 'a', giving Replace, Count and Split many matches.
  for (char& c : big) c = char(rng() % 8 == 0 ? 'a' : rng() & 0xFF);
  auto result = [&](const char* name, std::initializer_list<Arg> args) {
    const auto o = call(name, args);
    EXPECT_EQ(o.code, 0) << name;
    // A failed call yields an empty string, so the comparison below also fails.
    if (o.code) return std::string();
    return std::string(vm_to_string(L, 1), vm_string_length(L, 1));
  };
  std::string upper = big, lower = big, replaced;
  for (char& c : upper) c = char(qm::kLatin1Upper[static_cast<unsigned char>(c)]);
  for (char& c : lower) c = char(qm::kLatin1Lower[static_cast<unsigned char>(c)]);
  for (char c : big) replaced += c == 'a' ? std::string("bb") : std::string(1, c);
  std::string repeated;
  for (int i = 0; i < 3000001; i++) repeated += "abc";
  // EXPECT_TRUE with == reports only the expression on failure, where EXPECT_EQ would print both
  // multi-megabyte strings.
  EXPECT_TRUE(result("UpperStr", {big}) == upper);
  EXPECT_TRUE(result("LowerStr", {big}) == lower);
  EXPECT_TRUE(result("ReplaceStr", {big, S("a"), S("bb")}) == replaced);
  EXPECT_TRUE(result("RepeatStr", {S("abc"), 3000001.0}) == repeated);
  EXPECT_TRUE(result("AddStr", {big, upper}) == big + upper);
  EXPECT_TRUE(result("InsertStr", {big, upper, 5.0}) == big.substr(0, 5) + upper + big.substr(5));
  EXPECT_TRUE(result("UnmidStr", {big, 3.0, 4.0}) == big.substr(0, 3) + big.substr(7));
  EXPECT_TRUE(result("PatternReplaceStr", {big, S("a"), S("bb")}) == replaced);
  const auto crc = qm::crc32_update(0, reinterpret_cast<const uint8_t*>(big.data()), big.size());
  EXPECT_EQ(first("CRC32Str", {big}), std::to_string(crc));
  qm::qmMD5 md5;
  qm::md5_init(&md5);
  qm::md5_update(&md5, reinterpret_cast<const uint8_t*>(big.data()), big.size());
  uint8_t digest[16];
  char hex[33];
  qm::md5_final(&md5, digest);
  qm::md5_hex(digest, hex);
  EXPECT_EQ(first("MD5Str", {big}), "'" + S(hex) + "'");
  size_t as = 0;
  for (char c : big) as += c == 'a';
  EXPECT_EQ(first("CountStr", {big, S("a")}), std::to_string(as));

  const Case stopped[] = {
      {"UpperStr", {big}, ""},
      {"ReplaceStr", {big, S("a"), S("bb")}, ""},
      {"ReplaceStr", {big, S("a"), S("")}, ""},
      {"RepeatStr", {S("abc"), 3000001.0}, ""},
      {"CRC32Str", {big}, ""},
      {"SplitStr", {big, S("a")}, ""},
      {"AddStr", {big, big}, ""},
      {"MD5Str", {big}, ""},
      {"CountStr", {big, S("a")}, ""},
      {"StrToArray", {big}, ""},
      {"PatternReplaceStr", {big, S("a"), S("bb")}, ""},
      // backtracking for seconds within one place of a short subject
      {"PatternReplaceStr", {S(std::string(24, 'a')), S("a*a*a*a*a*a*a*a*b"), S("x")}, ""},
  };
  for (const Case& c : stopped) {
    platform_exit();  // a second quit signal would end the process: a fresh handler each time
    ASSERT_EQ(platform_init(), 0);
    raise(SIGTERM);
    // The quit is pending before the call starts, so each command must see it during its work and
    // return ERR_USERABORT.
    EXPECT_EQ(call(c.cmd, c.args).code, qm::ERR_USERABORT) << c.cmd;
  }
  // PatternFindStr's iterator, searching megabytes for a match that is not there.
  platform_exit();
  ASSERT_EQ(platform_init(), 0);
  raise(SIGTERM);
  // Creating the iterator succeeds despite the pending quit. Only calling it, which scans 9 MiB of
  // 'b' for an "a" that is not there, sees the quit.
  ASSERT_EQ(call("PatternFindStr", {std::string(9u << 20, 'b'), S("a")}).code, 0);
  vm_push_value(L, 1);
  EXPECT_EQ(vm_pcall(L, 0, QM_MULTRET, 0), qm::ERR_USERABORT);
  // Removes the handler installed for the last case.
  platform_exit();
}

TEST_F(StringLib, StrToArrayEndsWithZero) {
  auto o = call("StrToArray", {S("AB")});
  ASSERT_EQ(o.code, 0);
  const char* want[] = {"65", "66", "0"};
  for (int i = 0; i < 3; i++) {
    vm_raw_geti(L, 1, i);
    EXPECT_EQ(qmtest::describe(L, -1), want[i]);
    vm_set_top(L, -2);
  }
}

std::string coreutils_printf(const std::string& fmt, const std::string& arg) {
  // The C locale fixes printf's number format. fmt and arg are placed in single quotes, so neither
  // may contain one.
  std::string cmd = "LC_ALL=C /usr/bin/printf '" + fmt + "' '" + arg + "'";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

TEST_F(StringLib, FormatStrAgreesWithPrintf) {
  struct F {
    const char* fmt;
    double v;
  } nums[] = {
      {"%5.2f", 3.14159}, {"%-6d|", 42},        {"%+d", 7},     {"%x", 255}, {"%08.3e", 12345.678},
      {"%#o", 8},         {"%X", 3735928559.0}, {"%g", 0.0001}, {"%u", 42},  {"% d", 5},
  };
  for (const auto& f : nums) {
    char arg[64];
    // %.17g gives printf text that reads back as the same double. For example, 3735928559.0
    // becomes "3735928559" for %X.
    std::snprintf(arg, sizeof arg, "%.17g", f.v);
    EXPECT_EQ(first("FormatStr", {S(f.fmt), f.v}), "'" + coreutils_printf(f.fmt, arg) + "'")
        << f.fmt;
  }
  EXPECT_EQ(first("FormatStr", {S("[%-5s]"), S("ab")}),
            "'" + coreutils_printf("[%-5s]", "ab") + "'");
}

TEST_F(StringLib, FormatStrOwnRules) {
  EXPECT_EQ(first("FormatStr", {S("100%% %d"), 5.0}), "'100% 5'");
  // %q wraps the string in double quotes and escapes quotes and backslashes. A newline becomes a
  // backslash before the newline, and the NUL becomes \000.
  EXPECT_EQ(first("FormatStr", {S("%q"), S("a\"b\\c\nd\0e", 9)}),
            S("'\"a\\\"b\\\\c\\\nd\\000e\"'"));
  EXPECT_EQ(first("FormatStr", {S("[%c]"), 0.0}), S("'[\0]'", 5));  // the NUL byte stays
  // A width smaller than the string does not cut it.
  EXPECT_EQ(first("FormatStr", {S("%5s"), S(std::string(150, 'x'))}),
            "'" + std::string(150, 'x') + "'");
  EXPECT_EQ(first("FormatStr", {S("%123d"), 1.0}), "error 1055");
  EXPECT_EQ(first("FormatStr", {S("%k"), 1.0}), "error 1055");
  // A missing argument gives 1138, and a nil one for %s gives 1139.
  EXPECT_EQ(first("FormatStr", {S("%d")}), "error 1138");
  EXPECT_EQ(first("FormatStr", {S("%s"), Nil{}}), "error 1139");
}

TEST_F(StringLib, PatternReplace) {
  // PatternReplaceStr returns the new string and the number of replacements.
  auto o = call("PatternReplaceStr", {S("hello world"), S("o"), S("0")});
  EXPECT_EQ(o.results, (std::vector<std::string>{"'hell0 w0rld'", "2"}));
  // The empty pattern matches before each byte and at the end: four places in "abc".
  o = call("PatternReplaceStr", {S("abc"), S(""), S("-")});
  EXPECT_EQ(o.results, (std::vector<std::string>{"'-a-b-c-'", "4"}));
  // clang-format off
  Case cases[] = {
      {"PatternReplaceStr", {S("hello world"), S("(%w+) (%w+)"), S("%2 %1")}, "'world hello'"},
      {"PatternReplaceStr", {S("aaa"), S("^a"), S("b")}, "'baa'"},
      {"PatternReplaceStr", {S("abc"), S("%w"), S("%0")}, "'000'"},
      {"PatternReplaceStr", {S("x = 1"), S("()="), S("%1")}, "'x 3 1'"},
      {"PatternReplaceStr", {S("f(a(b)c) g"), S("%b()"), S("")}, "'f g'"},
      {"PatternReplaceStr", {S("THE (quick) fox"), S("%f[%a]%a+"), S("W")}, "'W (W) W'"},
      {"PatternReplaceStr", {S("abab"), S("(ab)%1"), S("x")}, "'x'"},
      {"PatternReplaceStr", {S("aaaa"), S("a"), S("b"), 2.0}, "'bbaa'"},
      {"PatternReplaceStr", {S("abc"), S("b"), 1.0}, "'a1c'"},
      {"PatternReplaceStr", {S("abc"), S("b"), Nil{}}, "error 1055"},
      {"PatternReplaceStr", {S("abc"), S("%1"), S("")}, "error 1461"},
      {"PatternReplaceStr", {S("abc"), S("a)"), S("")}, "error 1462"},
      {"PatternReplaceStr", {S("abc"), S("a%"), S("")}, "error 1463"},
      {"PatternReplaceStr", {S("abc"), S("[a"), S("")}, "error 1464"},
      {"PatternReplaceStr", {S("abc"), S("%b"), S("")}, "error 1465"},
      {"PatternReplaceStr", {S("abc"), S(std::string(33 * 2, '(').replace(1, 0, "")) + S("a"), S("")}, "error 1466"},
      {"PatternReplaceStr", {S("abc"), S("%fa"), S("")}, "error 1467"},
      {"PatternReplaceStr", {S("abc"), S("(a"), S("%1")}, "error 1468"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(first(c.cmd, c.args), c.want) << c.cmd;
}

// Each class over all 256 Latin-1 characters, alone, complemented and inside a set: the count
// of characters removed.
TEST_F(StringLib, PatternClassesCoverLatin1) {
  std::string all(256, '\0');
  for (int c = 0; c < 256; c++) all[c] = static_cast<char>(c);
  // Members of each class among all 256 bytes, for example 10 for %d and 6 for %s.
  const struct {
    char letter;
    int members;
  } classes[] = {{'a', 114}, {'c', 33}, {'d', 10},  {'l', 58}, {'p', 65},
                 {'s', 6},   {'u', 56}, {'w', 124}, {'x', 22}, {'z', 1}};
  for (const auto& k : classes) {
    const char upper = static_cast<char>(k.letter - 'a' + 'A');
    // Each class is tried three ways: alone, inside a set, and as the upper-case complement.
    for (const S& pattern : {S("%") + k.letter, "[%" + S(1, k.letter) + "]", S("%") + upper}) {
      // The complement removes every other byte, for example 256 - 10 = 246 for %D.
      const int want = pattern[1] == upper ? 256 - k.members : k.members;
      auto o = call("PatternReplaceStr", {all, pattern, S("")});
      ASSERT_EQ(o.results.size(), 2u) << pattern;
      EXPECT_EQ(o.results[1], std::to_string(want)) << pattern;
    }
  }
}

TEST_F(StringLib, PatternNestingIsBounded) {
  // A long chain of optional items recurses once per item: it must end in an error, not a crash.
  std::string chain;
  // A chain of 10000 pattern characters against 5000 'a's, so every optional item can match.
  for (int i = 0; i < 5000; i++) chain += "a?";
  EXPECT_EQ(first("PatternReplaceStr", {S(std::string(5000, 'a')), S(chain), S("")}), "error 1135");
  // Plain items do not recurse at all.
  EXPECT_EQ(
      first("PatternReplaceStr", {S(std::string(5000, 'a')), S(std::string(5000, 'a')), S("x")}),
      "'x'");
}

TEST_F(StringLib, PatternFindIterates) {
  struct Case {
    Arg subject;
    const char* pattern;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {S("k1=v1, k2=v2"), "(%w+)=(%w+)", {"'k1'", "'v1'", "'k2'", "'v2'"}},
      {S("ab"), "x*", {"''", "''", "''"}},  // an empty match at each place, the end included
      {S("a1b22"), "%d*", {"''", "'1'", "''", "'22'", "''"}},
      {123.5, "%d+", {"'123'", "'5'"}},  // a number's text
  };
  for (const Case& c : cases) {
    auto o = call("PatternFindStr", {c.subject, S(c.pattern)});
    ASSERT_EQ(o.code, 0);
    ASSERT_EQ(o.results[0], "function");
    std::vector<std::string> seen;
    int ended = 0;
    // An iterator is done once a call returns nothing, and it is checked to return nothing once
    // more. The 10-round cap ends a loop that never finishes.
    for (int round = 0; round < 10 && ended < 2; round++) {
      vm_push_value(L, 1);
      ASSERT_EQ(vm_pcall(L, 0, QM_MULTRET, 0), 0);
      // Only the iterator itself remains on the stack, so the call returned no values.
      if (vm_get_top(L) == 1) ended++;  // and once more: still nothing
      // Each call returns the captures, or the whole match when the pattern has none.
      for (int32_t i = 2; i <= vm_get_top(L); i++) seen.push_back(qmtest::describe(L, i));
      vm_set_top(L, 1);
    }
    EXPECT_EQ(ended, 2) << c.pattern;
    EXPECT_EQ(seen, c.seen) << c.pattern;
    // Clears the iterator before the next case.
    vm_set_top(L, 0);
  }
}

}  // namespace

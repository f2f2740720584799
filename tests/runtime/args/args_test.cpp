/*
 * Tests the argument helpers that need no script state: turning texts into absolute values or
 * percentages of a reference, scanning '#'-prefixed constant names, and checking shadow and border
 * option blocks. Each test calls the helper directly and compares returned codes and outputs.
 */
#include "runtime/args.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/errcodes.h"

namespace {

using namespace qm;

TEST(Percent, Texts) {
  // "over" allows percentages above 100%. "fraction" is expected when the reference is 0, in which
  // case "50%" yields 0.5 rather than an absolute amount.
  struct Case {
    const char* text;
    double reference;
    bool over;
    int32_t code;
    double value;
    bool fraction;
  };
  const Case cases[] = {
      {"50%", 640, false, 0, 320, false},
      {"150%", 640, true, 0, 960, false},
      {"150%", 640, false, ERR_PERCENTFORMAT, 0, false},
      {"100%", 640, false, 0, 640, false},
      {"-5%", 640, true, ERR_PERCENTFORMAT, 0, false},
      {"12px", 640, false, 0, 12, false},
      {"-12", 640, false, 0, -12, false},
      {"  +7.5", 0, false, 0, 7.5, false},
      {"1e2%", 10, false, 0, 10, false},
      {"50%", 0, false, 0, 0.5, true},
      {"0%", 0, false, 0, 0, true},
      {"abc", 640, false, ERR_PERCENTFORMAT, 0, false},
      {"", 640, false, ERR_PERCENTFORMAT, 0, false},
      {"%", 640, false, ERR_PERCENTFORMAT, 0, false},
      {"+-5", 640, false, ERR_PERCENTFORMAT, 0, false},
      {"0x10", 640, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The outputs are preset to values that differ from the expected ones, so the checks show that
    // they were written. fraction must come back false even on errors.
    double out = -1;
    bool fraction = true;
    EXPECT_EQ(percent_parse(c.text, c.reference, c.over, &out, &fraction), c.code) << c.text;
    EXPECT_EQ(fraction, c.fraction) << c.text;
    if (c.code == 0) {
      EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
  }
}

TEST(ConstantName, Scanning) {
  char name[CONSTANT_NAME_MAX + 1];
  size_t length = 0;
  // length counts the name without its '#'. "ERR_MEM" gives 7, and scanning stops at '+'.
  EXPECT_EQ(constant_scan_name("#ERR_MEM+1", name, &length), 0);
  EXPECT_STREQ(name, "ERR_MEM");
  EXPECT_EQ(length, 7u);
  // '$' and '!' are accepted inside a name; the space ends it.
  EXPECT_EQ(constant_scan_name("#_a$b!c d", name, &length), 0);
  EXPECT_STREQ(name, "_a$b!c");
  // A missing '#' is a usage error; a digit first or an empty name is a syntax error.
  EXPECT_EQ(constant_scan_name("ERR_MEM", name, &length), ERR_WRONGUSAGE);
  EXPECT_EQ(constant_scan_name("#1abc", name, &length), ERR_SYNTAXERROR);
  EXPECT_EQ(constant_scan_name("#", name, &length), ERR_SYNTAXERROR);
  // Names stop at 64 characters.
  std::string longname = "#" + std::string(80, 'A');
  EXPECT_EQ(constant_scan_name(longname.c_str(), name, &length), 0);
  // The scan keeps going past the cap without failing; name needs CONSTANT_NAME_MAX + 1 bytes for
  // the terminator.
  EXPECT_EQ(length, CONSTANT_NAME_MAX);
  EXPECT_EQ(std::string(name), std::string(64, 'A'));
}

TEST(OptionBlocks, Checks) {
  ShadowBlock s;
  s.radius = 1.0;
  s.sigma = 0.5;
  EXPECT_EQ(shadow_check(s), 0);
  // A radius below 1, a negative size, or a sigma of zero or NaN is each rejected.
  s.radius = 0.99;
  EXPECT_EQ(shadow_check(s), ERR_WRONGUSAGE);
  s.radius = 2;
  s.size = -1;
  EXPECT_EQ(shadow_check(s), ERR_WRONGUSAGE);
  s.size = 0;
  s.sigma = 0;
  EXPECT_EQ(shadow_check(s), ERR_WRONGUSAGE);
  s.sigma = NAN;
  EXPECT_EQ(shadow_check(s), ERR_WRONGUSAGE);

  BorderBlock b;
  EXPECT_EQ(border_check(b), 0);
  // A border switched on with no size is rejected; it passes once size is 1.
  b.on = 1;
  EXPECT_EQ(border_check(b), ERR_WRONGUSAGE);
  b.size = 1;
  EXPECT_EQ(border_check(b), 0);
}

}  // namespace

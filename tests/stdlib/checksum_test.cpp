/*
 * Checks the md5 and crc32 routines against md5sum and Python's zlib run on the same bytes, and
 * checks the wildcard matcher against a table of cases, pattern lists and long inputs. run
 * captures a shell command's output. md5_of feeds data to the digest in pieces of a chosen size,
 * so the digest's block boundaries fall at different points in the input.
 */
#include "stdlib/checksum.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

std::string md5_of(const std::vector<uint8_t>& data, size_t piece) {
  qm::qmMD5 ctx;
  qm::md5_init(&ctx);
  // piece must be nonzero, or i never advances. With 1000 bytes in pieces of 64, there are 15 full
  // pieces and a last one of 40.
  for (size_t i = 0; i < data.size(); i += piece)
    qm::md5_update(&ctx, data.data() + i, std::min(piece, data.size() - i));
  uint8_t d[16];
  char hex[33];
  qm::md5_final(&ctx, d);
  qm::md5_hex(d, hex);
  return hex;
}

// The digests are checked against coreutils md5sum and python's zlib over the same bytes, for the
// empty file, "abc" and a 1 MB random file fed in awkward piece sizes.
TEST(Checksum, AgreesWithOutsideTools) {
  // The fixed seed gives the same random megabyte on every run.
  std::mt19937 rng(7);
  std::vector<std::vector<uint8_t>> inputs = {{}, {'a', 'b', 'c'}, std::vector<uint8_t>(1 << 20)};
  for (auto& b : inputs[2]) b = uint8_t(rng());
  for (const auto& data : inputs) {
    // mkstemp replaces the six X characters in place, so path then names the created file.
    char path[] = "/tmp/qm_checksum_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    FILE* f = fdopen(fd, "wb");
    // An empty input still leaves an empty file behind for the tools to read.
    if (!data.empty()) fwrite(data.data(), 1, data.size(), f);
    fclose(f);
    std::string want_md5 = run(std::string("md5sum ") + path + " | cut -d' ' -f1");
    std::string want_crc = run(std::string("python3 -c \"import zlib,sys;print(zlib.crc32(open('") +
                               path + "','rb').read()))\"");
    // 63, 64 and 65536 fall just below, on and well past a 64-byte block, and 1 feeds a single
    // byte at a time.
    for (size_t piece : {size_t(1), size_t(63), size_t(64), size_t(65536)})
      EXPECT_EQ(md5_of(data, piece), want_md5) << data.size() << " bytes, pieces of " << piece;
    // The crc is chained from 0 across 1000-byte pieces. Python prints it as an unsigned decimal,
    // which to_string of a uint32_t matches.
    uint32_t crc = 0;
    for (size_t i = 0; i < data.size(); i += 1000)
      crc = qm::crc32_update(crc, data.data() + i, std::min<size_t>(1000, data.size() - i));
    EXPECT_EQ(std::to_string(crc), want_crc) << data.size() << " bytes";
    std::remove(path);
  }
}

TEST(Pattern, MatchTable) {
  struct Case {
    const char* pattern;
    const char* str;
    int want;
  } cases[] = {
      {"img#.png", "img12.png", 0},
      {"img##.png", "img12.png", 1},
      {"abc*", "abc", 1},
      {"*", "", 1},
      {"?", "", 0},
      {"a?c", "abc", 1},
      {"[!a-c]", "d", 1},
      {"[!a-c]", "b", 0},
      {"[]]", "]", 1},
      {"[-a]", "-", 1},
      {"[c-a]", "-", 1},
      {"[c-a]", "b", 0},
      {"ABC", "abc", 0},
      {"*.jpg", "x.jpg", 1},
      {"*.jpg", "x.jpeg", 0},
      {"*?x", "ax", 1},
      {"*?x", "x", 0},
      {"a*b*c", "aXbYc", 1},
      {"a*b*c", "aXbY", 0},
      {"*#.png", "img1.png", 1},
      {"*[0-9]", "ab7", 1},
      {"[abc", "a", 0},  // a class without "]" is refused
      {"", "", 1},
      {"", "a", 0},
      {"abc", "ab", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qm::match_pattern(c.pattern, c.str), c.want) << c.pattern << " ~ " << c.str;
}

TEST(Pattern, ListsAndBounds) {
  EXPECT_EQ(qm::match_pattern_list("*.jpg;img##.png", "img12.png"), 1);
  EXPECT_EQ(qm::match_pattern_list(";*", "x"), 0);  // an empty first pattern ends the list
  EXPECT_EQ(qm::match_pattern_list("a;;*", "x"), 0);
  EXPECT_EQ(qm::match_pattern_list(std::string(2000, '*').c_str(), "x"), 0);  // overlong list
  // Many stars against a long string: no stack growth and no exponential search.
  std::string stars;
  for (int i = 0; i < 400; i++) stars += "*a";
  // 400 stars, each followed by an a, and then a b cannot match 3000 a's. Without the b, the same
  // stars match.
  EXPECT_EQ(qm::match_pattern((stars + "b").c_str(), std::string(3000, 'a').c_str()), 0);
  EXPECT_EQ(qm::match_pattern(stars.c_str(), std::string(3000, 'a').c_str()), 1);
}

}  // namespace

// The memblock library: big-endian values, 64-bit bounds, fills, copies, file transfers and the
// dump text.
#include "stdlib/memblock.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/stdlib/dos_fixture.h"

using namespace qmtest;

namespace {

// Type selectors for the last argument of Peek, Poke and FillMem, named by the width each one
// picks. Without a selector, Poke and Peek use four bytes, as the first reads below show.
constexpr double kLong = 1, kString = 3, kWord = 6, kByte = 7;

class Memblock : public DosTest {};

TEST_F(Memblock, ValuesAreBigEndianAndBoundsAreExact) {
  ASSERT_EQ(call("AllocMem", {1.0, 16.0}).code, 0);
  EXPECT_EQ(call("Poke", {1.0, 0.0, double(0x11223344)}).code, 0);
  // 0x11223344 is stored most significant byte first, so offset 0 holds 0x11 (17) and the word at
  // offset 2 holds 0x3344.
  EXPECT_EQ(first("Peek", {1.0, 0.0, kByte}), "17");
  EXPECT_EQ(first("Peek", {1.0, 2.0, kWord}), "13124");  // 0x3344
  EXPECT_EQ(first("Peek", {1.0, 0.0}), "287454020");
  // -1 written as a long reads back as 2^32 - 1, so Peek returns longs unsigned.
  EXPECT_EQ(call("Poke", {1.0, 0.0, -1.0, kLong}).code, 0);
  EXPECT_EQ(first("Peek", {1.0, 0.0, kLong}), "4294967295");  // unsigned
  struct Case {
    const char* cmd;
    std::initializer_list<Arg> args;
    int32_t code;
  };
  // The block has 16 bytes, so each width fits only where offset plus width is at most 16. A long
  // fits at 12 but not at 13, a word at 14 but not at 15, and a byte at 15 but not at 16. Offsets
  // near 2^31 and 2^32 fail with 1146 rather than wrapping to a small offset. Selectors 2 and 5
  // fail with 1055. A string takes its length plus one byte, so "abcde" at offset 10 fills bytes
  // 10 to 15.
  const Case cases[] = {
      {"Poke", {1.0, 12.0, 1.0, kLong}, 0},
      {"Poke", {1.0, 13.0, 1.0, kLong}, 1146},
      {"Poke", {1.0, 14.0, 1.0, kWord}, 0},
      {"Poke", {1.0, 15.0, 1.0, kWord}, 1146},
      {"Poke", {1.0, 15.0, 1.0, kByte}, 0},
      {"Poke", {1.0, 16.0, 1.0, kByte}, 1146},
      {"Poke", {1.0, -1.0, 1.0, kByte}, 1146},
      {"Poke", {1.0, 2147483646.0, 1.0, kLong}, 1146},  // no wrap near 2^31
      {"Peek", {1.0, 2147483647.0, kLong}, 1146},
      {"Peek", {1.0, 4294967295.0, kByte}, 1146},
      {"Poke", {1.0, 0.0, 1.0, 2.0}, 1055},
      {"Peek", {1.0, 0.0, 5.0}, 1055},
      {"Poke", {1.0, 12.0, std::string("abcd"), kString}, 1146},  // needs room for the NUL
      {"Poke", {1.0, 10.0, std::string("abcde"), kString}, 0},
      {"Peek", {1.0, 10.0, kString, 7.0}, 1146},
      {"Peek", {1.0, 10.0, kString, -1.0}, 1055},
      {"Peek", {9.0, 0.0}, 1180},
      {"AllocMem", {2.0, 0.0}, 1000},
      {"AllocMem", {2.0, -5.0}, 1000},
  };
  // The command name is streamed into the failure message, so a failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(call(c.cmd, c.args).code, c.code) << c.cmd;
  EXPECT_EQ(first("Peek", {1.0, 10.0, kString}), "'abcde'");  // up to the NUL
  EXPECT_EQ(first("Peek", {1.0, 10.0, kString, 6.0}), "'" + std::string("abcde\0", 6) + "'");
}

TEST_F(Memblock, FillAndCopy) {
  ASSERT_EQ(call("AllocMem", {1.0, 8.0}).code, 0);
  ASSERT_EQ(call("AllocMem", {2.0, 8.0}).code, 0);
  // FillMem arguments are block, value, byte count, offset and type. This call clears all 8 bytes,
  // so the two bytes the word fill leaves alone read as zero below.
  EXPECT_EQ(call("FillMem", {1.0, 0.0, 8.0}).code, 0);
  EXPECT_EQ(call("FillMem", {1.0, double(0xABCD), 6.0, 0.0, kWord}).code, 0);
  EXPECT_EQ(first("Peek", {1.0, 0.0, kString, 8.0}),
            "'" + std::string("\xab\xcd\xab\xcd\xab\xcd\0\0", 8) + "'");
  // A word fill over 5 bytes is refused with 1055, because 5 is not a whole number of words.
  EXPECT_EQ(call("FillMem", {1.0, double(0xABCD), 5.0, 0.0, kWord}).code, 1055);
  EXPECT_EQ(call("FillMem", {1.0, 1.0, 4.0, 2.0, kLong}).code, 1055);
  EXPECT_EQ(call("FillMem", {1.0, 1.0, 4.0, 6.0}).code, 1146);
  // With a count of zero, even offset 100 in an 8-byte block succeeds; nothing is written.
  EXPECT_EQ(call("FillMem", {1.0, 1.0, 0.0, 100.0}).code, 0);  // nothing to do
  // CopyMem arguments are source block, target block, count, source offset and target offset.
  // Copying within block 1 fails with 1055.
  EXPECT_EQ(call("CopyMem", {1.0, 1.0, 2.0, 0.0, 4.0}).code, 1055);
  EXPECT_EQ(call("CopyMem", {1.0, 2.0, 4.0, 6.0}).code, 1146);
  EXPECT_EQ(call("CopyMem", {1.0, 2.0, 4.0, -1.0}).code, 1146);
  EXPECT_EQ(call("CopyMem", {1.0, 2.0, 4.0, 2.0, 4.0}).code, 0);
  // Bytes 2 to 5 of block 1 are ab cd ab cd. The copy places them at offset 4 of block 2, and they
  // read back as the big-endian long 0xABCDABCD.
  EXPECT_EQ(first("Peek", {2.0, 4.0, kLong}), std::to_string(0xABCDABCDu));
}

TEST_F(Memblock, FileTransfersKeepTheFileObjectRight) {
  ASSERT_EQ(call("AllocMem", {1.0, 8.0}).code, 0);
  // "abcdefg" plus its NUL fills the whole 8-byte block.
  ASSERT_EQ(call("Poke", {1.0, 0.0, std::string("abcdefg"), kString}).code, 0);
  ASSERT_EQ(call("OpenFile", {1.0, path("m"), 1006.0}).code, 0);
  // WriteMem arguments are file, block, count and offset. This call writes bytes 2 to 4, "cde".
  EXPECT_EQ(call("WriteMem", {1.0, 1.0, 3.0, 2.0}).code, 0);
  EXPECT_EQ(first("FileLength", {1.0}), "3");
  EXPECT_EQ(call("ReadMem", {1.0, 1.0, 3.0}).code, 1142);
  // Offset 6 plus count 3 is 9, past the 8-byte block, so the call fails with 1146.
  EXPECT_EQ(call("WriteMem", {1.0, 1.0, 3.0, 6.0}).code, 1146);
  ASSERT_EQ(call("CloseFile", {1.0}).code, 0);
  EXPECT_EQ(get_file(path("m")), "cde");
  ASSERT_EQ(call("OpenFile", {1.0, path("m")}).code, 0);
  EXPECT_EQ(call("WriteMem", {1.0, 1.0, 3.0}).code, 1141);
  // The first two file bytes "cd" land at block offset 5, so the block becomes "abcdecd" and its
  // NUL.
  EXPECT_EQ(call("ReadMem", {1.0, 1.0, 2.0, 5.0}).code, 0);
  EXPECT_EQ(first("FilePos", {1.0}), "2");
  // Only "e" remains in the file, so it overwrites offset 0 before the short read reports 1009.
  EXPECT_EQ(call("ReadMem", {1.0, 1.0, 4.0}).code, 1009);  // one byte came, into offset 0
  EXPECT_EQ(first("Peek", {1.0, 0.0, kString}), "'ebcdecd'");
}

TEST_F(Memblock, DumpText) {
  std::string bytes;
  // The values run 30, 43, 56 and so on, modulo 256. This gives both printable bytes and bytes
  // shown as dots.
  for (int i = 0; i < 20; i++) bytes += char(i * 13 + 30);
  const std::string want =
      "00000000: 1e 2b 38 45 52 5f 6c 79 86 93 a0 ad ba c7 d4 e1 .+8ER_ly........\n"
      "00000010: ee fb 08 15                                     ....\n";
  // Each line holds an 8-digit hex offset, 16 hex bytes, padding to the text column, and the bytes
  // as characters with a dot for each unprintable one.
  EXPECT_EQ(memblock_dump_text(reinterpret_cast<const uint8_t*>(bytes.data()), 0, 20), want);
  // The second argument is both the starting offset into the buffer and the offset printed on the
  // line.
  EXPECT_EQ(memblock_dump_text(reinterpret_cast<const uint8_t*>(bytes.data()), 16, 2),
            "00000010: ee fb                                           ..\n");
  ASSERT_EQ(call("AllocMem", {1.0, 20.0}).code, 0);
  EXPECT_EQ(call("DumpMem", {1.0, 0.0, 4.0}).code, 1146);  // the count is the whole block
  EXPECT_EQ(call("DumpMem", {1.0, 0.0, -1.0}).code, 1055);
  EXPECT_EQ(call("FreeMem", {1.0}).code, 0);
  // Freeing an already freed block fails with 1180, the same code Peek gives for a block never
  // allocated.
  EXPECT_EQ(call("FreeMem", {1.0}).code, 1180);
}

}  // namespace

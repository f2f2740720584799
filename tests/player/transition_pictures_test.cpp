// A display makes the pictures a transition works in ready (four screens, their pages present)
// only for a program that names a transition command, here in a function inside the program: a
// program that names none pays for none of them, and a screen-sized bitmap it takes comes fresh.
// Run in process, as the player starts a program; the program that names none comes first, since
// a transition expected stays expected for the rest of the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "player/libraries.h"
#include "runtime/startup.h"
#include "tools/asm/text.h"

namespace {

using namespace qm;

// Starts the player on the program, takes a bitmap of the display's size and tells whether it came
// with its pages present (the rows that read black without being touched: none).
int32_t untouched_rows_after_start(const std::string& source) {
  std::vector<uint8_t> bytes;
  std::string error;
  bool applet = false;
  EXPECT_TRUE(asmx::assemble_program(source, std::string(), bytes, applet, error)) << error;
  const std::string program = testing::TempDir() + "pictures_" + std::to_string(getpid()) + ".qmb";
  std::ofstream(program, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  startup_register_libraries(&player_libraries());
  Player* player = new Player;
  player->L = vm_open();
  const char* argv[] = {"quillmere", "-quiet", program.c_str()};
  bool run = false;
  EXPECT_EQ(startup_open_program(player, 3, argv, &run), 0);
  EXPECT_TRUE(run);
  qmBitmap* taken = qmos_alloc_bitmap(1920, 1080);
  std::vector<uint8_t> untouched;
  const int32_t rows = taken ? qmos_bitmap_untouched_rows(taken, &untouched) : -1;
  qmos_free_bitmap(taken);
  shutdown_exit(0, player);
  std::remove(program.c_str());
  return rows;
}

TEST(TransitionPictures, OnlyAProgramThatNamesATransitionHasThemMadeReady) {
  if (access("/proc/self/pagemap", R_OK) != 0) GTEST_SKIP() << "no page map to tell present pages";
  const std::string display = ".declare display 1 width=1920 height=1080\n";
  EXPECT_GT(untouched_rows_after_start(
                display + ".maxstack 2\n  GETGLOBAL r0 \"displaybgpic\"\n  RETURN r0 1\n"),
            1000);
  EXPECT_EQ(
      untouched_rows_after_start(
          display + ".maxstack 2\n  CLOSURE r0 f0\n  RETURN r0 1\n"
                    ".function\n  .maxstack 2\n  GETGLOBAL r0 \"DisplayBrushFX\"\n  RETURN r0 1\n"
                    ".end\n"),
      0);
}

}  // namespace

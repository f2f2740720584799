// The player works in its program's folder: a program started from elsewhere opens the files
// beside it by relative name, and GetCurrentDirectory names that folder (the player's own for an
// appended applet). What the command line named relative to the start folder keeps its meaning:
// the program itself, the files linked into it, a backfill picture.
#include <string>

#include "engine/endian.h"
#include "tests/player/player_run.h"

namespace {

// OpenFile(1, "inside.txt")  DebugPrint(FileToString("level.txt"), ReadLine(1),
// GetCurrentDirectory())
const char* const kReader = R"(
.maxstack 8
  GETGLOBAL r0 "openfile"
  LOADK r1 #1
  LOADK r2 "inside.txt"
  CALL r0 3 1
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "filetostring"
  LOADK r2 "level.txt"
  CALL r1 2 2
  GETGLOBAL r2 "readline"
  LOADK r3 #1
  CALL r2 2 2
  GETGLOBAL r3 "getcurrentdirectory"
  CALL r3 1 2
  CALL r0 4 1
  RETURN r0 1
)";

// A 1x1 BMP in 24 bits.
std::string tiny_bmp() {
  uint8_t b[58] = {'B', 'M'};
  qm::put_le32(b + 2, sizeof b);
  qm::put_le32(b + 10, 54);
  qm::put_le32(b + 14, 40);
  qm::put_le32(b + 18, 1);
  qm::put_le32(b + 22, 1);
  qm::put_le16(b + 26, 1);
  qm::put_le16(b + 28, 24);
  qm::put_le32(b + 34, 4);
  b[54] = 0x40;
  return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

class ProgramFolder : public qmtest::PlayerRun {
 protected:
  void SetUp() override {
    PlayerRun::SetUp();
    put("game/level.txt", "beside");
    put("level.txt", "start");
    put("game/inside.txt", "linked");
  }
  // The applet is assembled in game/, where its linked file lies; the file itself is not needed
  // once linked, and goes.
  std::string applet(const std::string& directives) {
    std::vector<uint8_t> bytes;
    std::string error;
    bool is_applet = false;
    const std::string source = directives + kReader;
    EXPECT_TRUE(qm::asmx::assemble_program(source, path("game"), bytes, is_applet, error)) << error;
    return std::string(bytes.begin(), bytes.end());
  }
  std::string expected(const std::string& folder, const char* inside = "linked") const {
    return std::string("beside ") + inside + " " + path(folder) + "\n";
  }
};

TEST_F(ProgramFolder, AProgramStartedElsewhereWorksInItsOwnFolder) {
  struct Case {
    const char* name;
    const char* directives;
    const char* inside;  // what "inside.txt" reads: linked into the applet, or the file beside
  } cases[] = {
      {"applet", ".link \"inside.txt\" \"inside.txt\"\n", "linked"},
      {"compressed applet", ".compress\n.link \"inside.txt\" \"inside.txt\"\n", "linked"},
      {"compiled chunk", "", "on disk"},
  };
  for (const Case& c : cases) {
    put("game/inside.txt", "linked");
    put("game/game.qma", applet(c.directives));
    put("game/inside.txt", "on disk");  // OpenFile finds the linked file first
    qmtest::Outcome r = run({"-quiet", "game/game.qma"});
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(r.out, expected("game", c.inside)) << c.name << "\n" << r.err;
  }
}

TEST_F(ProgramFolder, AnAppendedAppletWorksInThePlayersFolder) {
  put_appended("game/play", applet(".link \"inside.txt\" \"inside.txt\"\n"));
  qmtest::Outcome r = run({}, "", "game/play");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected("game")) << r.err;
}

TEST_F(ProgramFolder, ABackfillPictureNamedFromTheStartFolderIsFound) {
  put("back.bmp", tiny_bmp());
  put("game/game.qma", applet(".link \"inside.txt\" \"inside.txt\"\n"));
  qmtest::Outcome r = run({"-quiet", "-BACKFILL", "picture", "-STARTCOLOR", "$000000", "-BRUSHFILE",
                           "back.bmp", "game/game.qma"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected("game")) << r.err;
}

}  // namespace

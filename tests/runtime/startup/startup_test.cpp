// Start-up and exit in process: the library table, the clean-up order, the default program
// reader, the line hook's ticker and the platform's recursive mutex.
#include "runtime/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/errcodes.h"
#include "engine/vm.h"
#include "platform/platform.h"
#include "player/libraries.h"
#include "tools/asm/text.h"

namespace {

using namespace qm;

std::vector<std::string> g_steps;
void record(const char* step) {
  g_steps.emplace_back(step);
}

Player* new_player() {
  Player* p = new Player;
  p->L = vm_open();
  return p;
}

TEST(Startup, LibraryTableOrder) {
  const char* expected[] = {
      "string", "math",         "graphics", "draw",     "moveobject",     "dos",     "event",
      "system", "layers",       "text",     "anim",     "display",        "sound",   "brush",
      "bgpic",  "transitionfx", "sprite",   "memblock", "vectorgraphics", "network", "video"};
  const PlayerLibraries& libs = player_libraries();
  ASSERT_EQ(libs.library_count, std::size(expected));
  for (size_t n = 0; n < libs.library_count; ++n) EXPECT_STREQ(libs.libraries[n].name, expected[n]);
}

// Start-up calls every entry's open function, so a composition with an entry without one would
// crash the player as it starts: registration refuses it and keeps the composition it had.
TEST(Startup, RegistrationRefusesALibraryWithoutAnOpenFunction) {
  ASSERT_TRUE(startup_register_libraries(&player_libraries()));
  const LibraryEntry entries[] = {{"ready", [](qmState*) { return int32_t(0); }},
                                  {"unbuilt", nullptr}};
  PlayerLibraries broken;
  broken.libraries = entries;
  broken.library_count = std::size(entries);
  EXPECT_FALSE(startup_register_libraries(&broken));
  EXPECT_EQ(&startup_libraries(), &player_libraries());
  broken.library_count = 1;
  EXPECT_TRUE(startup_register_libraries(&broken));
  EXPECT_EQ(&startup_libraries(), &broken);
  EXPECT_TRUE(startup_register_libraries(nullptr));
}

TEST(Shutdown, CleanupOrderAndReport) {
  const std::vector<std::string> libraries = {
      "os",   "effects", "sound_stop", "video_stop", "display",  "network", "graphics",
      "draw", "brush",   "bgpic",      "video",      "path",     "sprite",  "timer",
      "text", "anim",    "layers",     "dos",        "memblock", "event",   "sound"};
  const std::vector<std::string> tail = {"registries", "plugin_libraries", "state",
                                         "plugins",    "catalog",          "platform"};

  startup_register_libraries(&player_libraries());
  shutdown_set_trace(record);
  g_steps.clear();
  EXPECT_EQ(shutdown_exit(0, new_player()), 0);
  std::vector<std::string> expected = libraries;
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(g_steps, expected);

  // A user abort and negative codes are not reported; every other code is, after the library
  // clean-ups and before the registries go.
  for (int32_t code : {ERR_USERABORT, -5}) {
    g_steps.clear();
    EXPECT_EQ(shutdown_exit(code, new_player()), 0) << code;
    EXPECT_EQ(g_steps, expected) << code;
  }
  g_steps.clear();
  testing::internal::CaptureStderr();
  EXPECT_EQ(shutdown_exit(ERR_ARGS, new_player()), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Wrong arguments specified!"), std::string::npos) << err;
  std::vector<std::string> reported = libraries;
  reported.push_back("report");
  reported.insert(reported.end(), tail.begin(), tail.end());
  EXPECT_EQ(g_steps, reported);
  shutdown_set_trace(nullptr);
  startup_register_libraries(nullptr);
}

TEST(Startup, ChunkFileReader) {
  std::string name;
  ASSERT_EQ(platform_tmpnam(&name), 1);
  qmState* L = vm_open();
  Config config;
  Program program;
  struct Case {
    std::string bytes;
    int32_t err;
  } cases[] = {{"", ERR_NOAPPLET}, {"not a chunk", ERR_NOAPPLET}, {"\x1bQMB", 0}};
  for (const Case& c : cases) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    EXPECT_EQ(read_chunk_file(L, name.c_str(), &config, &program), c.err) << c.bytes;
  }
  EXPECT_EQ(program.bytecode.size(), 4u);
  std::remove(name.c_str());
  EXPECT_EQ(read_chunk_file(L, name.c_str(), &config, &program), ERR_READFILE);
  vm_close_state(L);
}

struct ChunkInput {
  const std::vector<uint8_t>* chunk;
  bool given;
};

const char* reader_once(qmState*, void* data, size_t* size) {
  auto* in = static_cast<ChunkInput*>(data);
  *size = in->given ? 0 : in->chunk->size();
  const char* p = in->given ? nullptr : reinterpret_cast<const char*>(in->chunk->data());
  in->given = true;
  return p;
}

// The hook stays idle between ticks and serves events once the tick has armed it; a loop that
// runs for 50 ms sees it serve at least once, and never more often than once per 10 ms.
TEST(LineHook, TickerArmsTheHook) {
  std::vector<uint8_t> chunk;
  std::string error;
  ASSERT_TRUE(qm::asmx::assemble(R"(
.maxstack 6
.lineno 1
  LOADK r0 #0
  LOADK r1 #1
  LOADK r2 #3000000
  LOADK r3 #1
  JMP @test
body:
.lineno 2
  ADD r0 r0 r1
test:
.lineno 3
  FORLOOP r1 @body
  RETURN r0 1
)",
                                 chunk, error))
      << error;
  qmState* L = vm_open();
  ChunkInput input{&chunk, false};
  ASSERT_EQ(vm_load(L, reader_once, &input, "=loop"), 0);
  line_hook_install(L);
  uint64_t before = line_hook_pumps();
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(vm_pcall(L, 0, 0, 0), 0);
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
          .count();
  uint64_t pumps = line_hook_pumps() - before;
  line_hook_remove(L);
  vm_close_state(L);
  if (ms >= 50) {
    EXPECT_GE(pumps, 1u) << ms << " ms";
  }
  EXPECT_LE(pumps, uint64_t(ms / 10 + 1)) << ms << " ms";
}

TEST(Platform, RecursiveMutex) {
  qmMutex* m = platform_mutex_create();
  ASSERT_NE(m, nullptr);
  platform_mutex_lock(m);
  platform_mutex_lock(m);  // the holder may take it again
  platform_mutex_unlock(m);
  platform_mutex_unlock(m);
  bool taken = false;
  std::thread t([&] {
    platform_mutex_lock(m);
    taken = true;
    platform_mutex_unlock(m);
  });
  t.join();
  EXPECT_TRUE(taken);  // released as often as taken, it is free for another thread
  platform_mutex_free(m);
}

}  // namespace

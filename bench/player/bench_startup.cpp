// The start-up and exit of the release player, headless, on an empty program, beside small peers
// that start and end on empty input: a program of the C library alone (true), sox and gif2rgb.
// Every whole-process ratio in the other benchmarks includes these times, which is why they are
// printed apart: elapsed and processor time and the minor page faults of the median runs (a fault
// traps to the hypervisor on some hosts, and most of a start-up's faults are the dynamic loader's
// mapping and relocation of shared libraries), in interleaved pairs after a warm-up pair.
// The player runs the empty program twice: as declared by default, which opens display 1's window
// and so loads SDL and its libraries, and with display 1 declared hidden, which opens no window
// and never loads SDL. Information, with the goal that the player's start and exit take within a
// few milliseconds of the peers' (under 8 ms on a quiet machine).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/program.h"

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  constexpr int kPairs = 15;
  const std::string one = "/tmp/bench_startup_one.rgb";
  std::ofstream(one, std::ios::binary) << "\x80\x80\x80";
  const std::string programs = QM_BENCH_DIR;
  struct Player {
    const char* name;
    std::vector<std::string> argv;
  };
  const Player players[] = {
      {"with its window", {QM_PLAYER, "-quiet", programs + "/empty.qmb"}},
      {"display 1 hidden", {QM_PLAYER, "-quiet", programs + "/empty_hidden.qmb"}},
  };
  struct Peer {
    const char* name;
    std::vector<std::string> argv;
  };
  const Peer peers[] = {
      {"true", {"true"}},
      {"sox -n (empty)", {"sox", "-n", "-t", "null", "-", "trim", "0", "0"}},
      {"gif2rgb -s 1 1", {"gif2rgb", "-s", "1", "1", "-1", one}},
  };
  std::printf("start-up and exit of an empty program (median of %d interleaved pairs):\n", kPairs);
  bool ok = true;
  for (const Player& player : players) {
    std::printf(" the player %s:\n", player.name);
    for (const Peer& p : peers) {
      const qmbench::StartUp s = qmbench::measure_startup(player.argv, p.argv, kPairs);
      if (!s.ok) {
        std::printf("  %-16s could not be run\n", p.name);
        ok = false;
        continue;
      }
      std::printf("  player %6.1f ms (cpu %5.1f ms, %4ld faults)  %-16s %6.1f ms (cpu %5.1f ms, %4ld faults)  "
                  "ratio %.2f, %+.1f ms\n",
                  s.ours.wall * 1e3, s.ours.cpu * 1e3, s.ours.faults, p.name, s.peer.wall * 1e3, s.peer.cpu * 1e3,
                  s.peer.faults, s.ours.wall / s.peer.wall, (s.ours.wall - s.peer.wall) * 1e3);
    }
  }
  std::printf(
      "goal: the player's start-up and exit within a few ms of the peers' (under 8 ms on a quiet "
      "machine)\n");
  std::remove(one.c_str());
  return ok ? 0 : 1;
}

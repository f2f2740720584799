// The start-up and exit of the release player, headless, on an empty program, beside small peers
// that start and end on empty input: a program of the C library alone (true), sox and gif2rgb.
// Every whole-process ratio in the other benchmarks includes these times, which is why they are
// printed apart: elapsed and processor time and the minor page faults of the median runs (a fault
// traps to the hypervisor on some hosts, and most of a start-up's faults are the dynamic loader's
// mapping and relocation of shared libraries), in interleaved pairs after a warm-up pair.
// The player runs the empty program twice: as declared by default, which opens display 1's window
// and so loads SDL and its libraries, and with display 1 declared hidden, which opens no window
// and never loads SDL. Information, with the goal that the player's start and exit take within a
// few milliseconds of the peers' (under 8 ms on a quiet machine). Last, the peak memory of an
// empty program in a display of 1920x1080 against one of 640x480 (peak_memory). Every side runs
// on one processor.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"

namespace {

// The peak memory of an empty program in a display of 1920x1080 against one of 640x480, in
// interleaved pairs, in a window (on a display) and offscreen. A program that runs no transition
// pays for no pictures made ready for one: the goal is at most 10 MiB above the 640x480 figure
// besides the display's own picture of 1920x1080 (7.9 MiB). A program that names a transition
// command is shown beside it, as information (its pictures are made while it runs, so that the
// peak of a program that ends at once holds some of them).
bool peak_memory(const std::string& programs, int pairs) {
  const char* shown = std::getenv("DISPLAY");
  const bool window = shown && *shown;
  const double picture_mib = 1920.0 * 1080 * 4 / 1048576;
  bool ok = true;
  std::printf(
      "peak memory of an empty program, 1920x1080 against 640x480 (median of %d interleaved "
      "pairs):\n",
      pairs);
  for (const bool offscreen : {false, true}) {
    if (!offscreen && !window) continue;
    if (offscreen)
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    const char* where = offscreen ? "offscreen" : "in a window";
    for (const char* large : {"empty_1080", "names_fx_1080"}) {
      // Each side's figure is its peak in KiB, so that the pairs' ratio is that of the peaks.
      const auto side = [&](const char* program) {
        return [&, program] {
          qmbench::ProcessRun r;
          ok = qmbench::run_process({QM_PLAYER, "-quiet", programs + "/" + program + ".qmb"}, &r) &&
               ok;
          return double(r.peak_kib);
        };
      };
      const qmbench::Pairs p = qmbench::interleaved(side(large), side("empty_640"), pairs);
      const double over = p.ours / 1024 - p.peer / 1024;
      const bool counts = std::string(large) == "empty_1080";
      std::printf("  %-12s %-14s %6.1f MiB  640x480 %6.1f MiB  peak ratio %s, %+.1f MiB", where,
                  large, p.ours / 1024, p.peer / 1024, qmbench::spread(p).c_str(), over);
      if (counts)
        std::printf(" (goal at most +%.1f: 10 MiB and the display's picture): %s", 10 + picture_mib,
                    over <= 10 + picture_mib ? "met" : "MISSED");
      else
        std::printf(" (information)");
      std::printf("\n");
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return ok;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::printf("every side on processor %d, load average %.2f\n", qmbench::pin_to_one_processor(),
              qmbench::load_average());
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
      std::printf(
          "  player %6.1f ms (cpu %5.1f ms, %4ld faults)  %-16s %6.1f ms (cpu %5.1f ms, %4ld "
          "faults)  "
          "ratio %.2f, %+.1f ms\n",
          s.ours.wall * 1e3, s.ours.cpu * 1e3, s.ours.faults, p.name, s.peer.wall * 1e3,
          s.peer.cpu * 1e3, s.peer.faults, s.ours.wall / s.peer.wall,
          (s.ours.wall - s.peer.wall) * 1e3);
    }
  }
  std::printf(
      "goal: the player's start-up and exit within a few ms of the peers' (under 8 ms on a quiet "
      "machine)\n");
  ok = peak_memory(programs, kPairs) && ok;
  std::remove(one.c_str());
  return ok ? 0 : 1;
}

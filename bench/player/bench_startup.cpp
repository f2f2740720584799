// The start-up and exit of the release player on an empty program, beside small peers that start
// and end on empty input: a program of the C library alone (true), sox and gif2rgb. Every
// whole-process ratio in the other benchmarks includes these times, which is why they are printed
// apart: elapsed and processor time and the minor page faults of the median runs (a fault traps to
// the hypervisor on some hosts, and most of a start-up's faults are the dynamic loader's mapping
// and relocation of shared libraries), in interleaved pairs after a warm-up pair.
// The player runs the empty program twice: as declared by default, which opens display 1's window
// and so loads SDL and its libraries, timed in a window as users run it (on a display) with the
// offscreen figure beside it; and with display 1 declared hidden, which opens no window and never
// loads SDL. Each row against the goal that the player's start and exit take within 8 ms of the
// peer's on a quiet machine. Last, the peak memory of an empty program in a display of 1920x1080
// against one of 640x480 (peak_memory). Every side runs on one processor.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/window.h"

namespace {

// The peak memory of an empty program in a display of 1920x1080 against one of 640x480, in
// interleaved pairs, in a window (on a display) and offscreen. A program that runs no transition
// pays for no pictures made ready for one: the goal is at most 10 MiB above the 640x480 figure
// besides the display's own picture of 1920x1080 (7.9 MiB). A program that names a transition
// command is shown beside it, as information (its pictures are made while it runs, so that the
// peak of a program that ends at once holds some of them).
bool peak_memory(const std::string& programs, const std::vector<qmbench::Place>& places,
                 int pairs) {
  const double picture_mib = 1920.0 * 1080 * 4 / 1048576;
  bool ok = true;
  std::printf(
      "peak memory of an empty program, 1920x1080 against 640x480 (median of %d interleaved "
      "pairs):\n",
      pairs);
  for (const qmbench::Place& place : places) {
    qmbench::use_place(place);
    const char* where = place.name;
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
                    qmbench::verdict(over <= 10 + picture_mib));
      else
        std::printf(" (information)");
      std::printf("\n");
    }
  }
  return ok;
}

// "30.1 ms (cpu 20.0 ms, 5000 faults)": a median run.
std::string run_text(const qmbench::ProcessRun& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.1f ms (cpu %5.1f ms, %5ld faults)", r.wall * 1e3,
                r.cpu * 1e3, r.faults);
  return text;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  qmbench::pin_and_say();
  constexpr int kPairs = 15;
  const std::string one = "/tmp/bench_startup_one.rgb";
  std::ofstream(one, std::ios::binary) << "\x80\x80\x80";
  const std::string programs = QM_BENCH_DIR;
  struct Player {
    const char* name;
    std::vector<std::string> argv;
    bool opens_window;  // else the same run in a window and offscreen: one row says it all
  };
  const Player players[] = {
      {"opening display 1's window", {QM_PLAYER, "-quiet", programs + "/empty.qmb"}, true},
      {"with display 1 hidden (no window)",
       {QM_PLAYER, "-quiet", programs + "/empty_hidden.qmb"},
       false},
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
  const std::vector<qmbench::Place> places = qmbench::player_places();
  std::printf(
      "start-up and exit of an empty program (median of %d interleaved pairs; goal: the player "
      "within 8 ms of each peer on a quiet machine):\n",
      kPairs);
  bool ok = true;
  for (const Player& player : players) {
    std::printf(" the player %s:\n", player.name);
    for (const Peer& p : peers) {
      for (const qmbench::Place& place : places) {
        if (!player.opens_window && !place.offscreen) continue;
        qmbench::use_place(place);
        const qmbench::StartUp s = qmbench::measure_startup(player.argv, p.argv, kPairs);
        if (!s.ok) {
          std::printf("    %-12s could not be run\n", place.name);
          ok = false;
          continue;
        }
        const double over = (s.ours.wall - s.peer.wall) * 1e3;
        std::printf("    player %-12s %s  %-16s %s  ratio %s, %+.1f ms: %s\n",
                    player.opens_window ? place.name : "", run_text(s.ours).c_str(), p.name,
                    run_text(s.peer).c_str(), qmbench::spread(s.pairs).c_str(), over,
                    qmbench::verdict(over < 8));
      }
    }
  }
  ok = peak_memory(programs, places, kPairs) && ok;
  std::remove(one.c_str());
  return ok ? 0 : 1;
}

// The per-line hook's cost: each VM program runs through the player (hook installed, the 10 ms
// tick running) and through qmrun (no hook), in interleaved pairs (bench/pairs.h) on one
// processor; each ratio is the median of the pairs', printed with its spread.
//
// The player also loads its libraries and opens its first display before the program runs, some
// 20 ms that qmrun does not spend and that would swamp the hook in programs of a few tenths of
// a second. An empty program measures each side's start-up and exit, which is taken off its
// times, so that the ratio is that of the programs' own running. Times are processor seconds
// (user and system) of each run, which a busy machine disturbs far less than elapsed time. The
// player runs in a window as users run it (on a display) and offscreen, each with its own
// start-up.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/window.h"

namespace {

// Processor seconds of all finished children so far.
double children_cpu() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double run_once(const std::string& cmd) {
  double c0 = children_cpu();
  int raw = std::system(cmd.c_str());
  double c1 = children_cpu();
  if (raw == -1 || !WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    std::fprintf(stderr, "bench_player: %s failed\n", cmd.c_str());
    std::exit(1);
  }
  return c1 - c0;
}

struct Sides {
  std::string player, qmrun;
};

Sides commands(const char* program) {
  std::string chunk = std::string(QM_BENCH_DIR) + "/" + program + ".qmb";
  return {std::string(QM_PLAYER) + " -quiet " + chunk + " >/dev/null",
          std::string(QM_QMRUN) + " " + chunk + " >/dev/null"};
}

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  qmbench::pin_and_say();
  const Sides empty = commands("empty");
  const char* programs[] = {"arith", "tables", "calls"};
  for (const qmbench::Place& place : qmbench::player_places()) {
    qmbench::use_place(place);
    run_once(empty.player);  // warm the caches
    const qmbench::Pairs start = qmbench::interleaved([&] { return run_once(empty.player); },
                                                      [&] { return run_once(empty.qmrun); }, 9);
    std::printf(
        "the player %s: start-up and exit: player %.3f s  qmrun %.3f s (medians, taken off "
        "below)\n",
        place.name, start.ours, start.peer);
    double worst = 0;
    for (const char* p : programs) {
      const Sides s = commands(p);
      const qmbench::Pairs t =
          qmbench::interleaved([&] { return std::max(run_once(s.player) - start.ours, 1e-3); },
                               [&] { return std::max(run_once(s.qmrun) - start.peer, 1e-3); }, 5);
      worst = std::max(worst, t.ratio);
      std::printf("  %-8s player %.3f s  qmrun %.3f s (start-up off)  ratio %s\n", p, t.ours,
                  t.peer, qmbench::spread(t).c_str());
    }
    std::printf("  worst median ratio player/qmrun %s %.3f (%s)\n", place.name, worst,
                qmbench::at_most(worst, 1.10).c_str());
  }
  return 0;
}

// The engine against lua5.4 on the workload programs (bench/vm/workloads/NAME.qasm and NAME.lua,
// one algorithm written twice), each side a whole process: qmrun running the program as a
// compiled chunk and lua5.4 running it as source. Each program runs in interleaved pairs after a
// warm-up pair (bench/pairs.h), and its ratio is the median of the pairs' ours / lua5.4.
//
// Each program also runs through the player as users run it (quillmere -quiet, the per-line hook
// installed, display 1 in a window when there is a display, as under scripts/run-bench, and
// offscreen beside it), against lua5.4 in pairs of its own; the goals are the player's: every
// program at most 1.0 and the geometric mean at most 0.85 (bench_workloads holds the player to the
// same over its workloads). Every side of every pair runs on one processor.
//
// Both sides' start-up and exit are measured first the same way, with an empty program, and taken
// off every time before the ratios are formed, so that the ratios compare the engines; the
// start-up figures are printed apart, with the goal that the player's on an empty program with
// display 1 hidden takes at most three times lua5.4's (elapsed). A program that fails or computes a
// wrong result (it then calls an undefined function) stops the benchmark.
//
//   bench_vm [--pairs N] [--wall] [NAME...]
//
// Times are processor seconds (user and system) of each run, which a busy machine disturbs far
// less than elapsed time, or elapsed seconds with --wall. bench_workloads --callgrind counts
// instructions of the same programs when the timings are too noisy to tell.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/vm/workload_runs.h"

namespace {

struct Program {
  const char* name;
  const char* shape;
  double goal;  // the highest ratio to ours / lua5.4 that meets the goal
};

// The workloads laid out line by line (forsum, forbody, whilesum) are left to bench_workloads:
// they time the player's line hook, which qmrun does not install.
const Program kPrograms[] = {
    {"fib", "recursive fib(30..32) through a global", 1.1},
    {"fibup", "recursive fib(30..32) through an upvalue", 1.0},
    {"loop", "for loop with arithmetic, 5e7 steps", 1.1},
    {"intkeys", "integer keys: fill, read-modify-write", 1.1},
    {"concat", "concatenation in a loop, then lengths", 1.1},
    {"strkeys", "string keys: insert, look up, update", 1.1},
    {"closures", "counter closures made and called", 1.1},
    {"compose", "closures composed from closures, called", 1.1},
    {"methods", "method calls through __index table", 1.1},
    {"objects", "two methods of an object, fields updated", 1.1},
};
constexpr double kGeomeanGoal = 1.0;

constexpr const char* kBench = "bench_vm";
bool g_wall = false;

double run_once(const std::string& cmd) {
  return qmbench::run_once(kBench, cmd, g_wall);
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 5;
  std::vector<const Program*> picked;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pairs" && i + 1 < argc) {
      pairs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--wall") {
      g_wall = true;
    } else {
      auto p = std::find_if(std::begin(kPrograms), std::end(kPrograms),
                            [&](const Program& x) { return a == x.name; });
      if (p == std::end(kPrograms)) {
        std::fprintf(stderr, "usage: bench_vm [--pairs N] [--wall] [NAME...]\n");
        return 2;
      }
      picked.push_back(p);
    }
  }
  const bool all = picked.empty();
  if (all)
    for (const Program& p : kPrograms) picked.push_back(&p);

  char tmpl[] = "/tmp/bench_vm.XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string dir = tmpl;
  const std::string src = QM_WORKLOADS_DIR;
  for (const Program* p : picked) {
    const std::string base = src + "/" + p->name;
    qmbench::write_program(kBench, qmbench::read_text(kBench, base + ".qasm"),
                           dir + "/" + p->name + ".qmb");
    std::filesystem::copy_file(base + ".lua", dir + "/" + p->name + ".lua");
  }
  qmbench::write_program(kBench, ".maxstack 2\n  RETURN r0 1\n", dir + "/empty.qmb");
  std::ofstream(dir + "/empty.lua").put('\n');

  qmbench::write_program(kBench, ".declare display 1 flags=0x800\n.maxstack 2\n  RETURN r0 1\n",
                         dir + "/empty_hidden.qmb");

  auto ours = [&](const std::string& name) {
    return std::string(QM_QMRUN) + " " + dir + "/" + name + ".qmb >/dev/null";
  };
  // In a window when there is a display; offscreen names SDL's offscreen driver.
  const char* shown = std::getenv("DISPLAY");
  const bool window = shown && *shown;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto player = [&](const std::string& name, bool offscreen) {
    return "cd " + dir + " && " + (offscreen || !window ? "SDL_VIDEODRIVER=offscreen " : "") +
           QM_PLAYER + " -quiet " + dir + "/" + name + ".qmb >/dev/null";
  };
  auto lua = [&](const std::string& name) {
    return "lua5.4 " + dir + "/" + name + ".lua >/dev/null";
  };
  const int cpu = qmbench::pin_to_one_processor();

  qmbench::print_load("before");
  const qmbench::Pairs start = qmbench::interleaved([&] { return run_once(ours("empty")); },
                                                    [&] { return run_once(lua("empty")); }, pairs);
  const qmbench::Pairs start_player =
      qmbench::interleaved([&] { return run_once(player("empty", false)); },
                           [&] { return run_once(lua("empty")); }, pairs);
  const qmbench::Pairs start_offscreen =
      qmbench::interleaved([&] { return run_once(player("empty", true)); },
                           [&] { return run_once(lua("empty")); }, pairs);
  std::printf("%-9s %-42s %8s %8s %7s %6s   %s\n", "program", "shape", "ours", "lua5.4", "ratio",
              "goal", "spread, then the player in a window and offscreen (goal 1.00)");
  double log_sum = 0, log_player = 0, log_offscreen = 0;
  bool met = true, player_met = true;
  for (const Program* p : picked) {
    const qmbench::Pairs r =
        qmbench::interleaved([&] { return run_once(ours(p->name)) - start.ours; },
                             [&] { return run_once(lua(p->name)) - start.peer; }, pairs);
    const qmbench::Pairs w =
        qmbench::interleaved([&] { return run_once(player(p->name, false)) - start_player.ours; },
                             [&] { return run_once(lua(p->name)) - start_player.peer; }, pairs);
    const qmbench::Pairs o =
        window ? qmbench::interleaved(
                     [&] { return run_once(player(p->name, true)) - start_offscreen.ours; },
                     [&] { return run_once(lua(p->name)) - start_offscreen.peer; }, pairs)
               : w;
    log_sum += std::log(r.ratio);
    log_player += std::log(w.ratio);
    log_offscreen += std::log(o.ratio);
    const bool ok = r.ratio <= p->goal;
    met = met && ok;
    player_met = player_met && w.ratio <= 1.0;
    std::printf(
        "%-9s %-42s %8.3f %8.3f %7.2f %6.2f %-6s %.2f-%.2f;  player %.3f s, %s %s;  offscreen %.2f "
        "(%.2f-%.2f)\n",
        p->name, p->shape, r.ours, r.peer, r.ratio, p->goal, ok ? "met" : "MISSED", r.lo, r.hi,
        w.ours, qmbench::spread(w).c_str(), w.ratio <= 1.0 ? "met" : "MISSED", o.ratio, o.lo, o.hi);
    std::fflush(stdout);
  }
  const double n = double(picked.size());
  const double geomean = std::exp(log_sum / n), player_geomean = std::exp(log_player / n);
  std::printf("%-9s %-42s %8s %8s %7.2f %6.2f %-6s player %.2f (goal 0.85) %s;  offscreen %.2f\n",
              "geomean", all ? "" : "(of the programs picked)", "", "", geomean, kGeomeanGoal,
              geomean <= kGeomeanGoal ? "met" : "MISSED", player_geomean,
              player_geomean <= 0.85 ? "met" : "MISSED", std::exp(log_offscreen / n));
  std::printf(
      "start-up and exit, taken off above: qmrun %.3f  lua5.4 %.3f (ratio %s); player in a window "
      "%.3f "
      "(ratio %.2f), offscreen %.3f (ratio %.2f)\n",
      start.ours, start.peer, qmbench::spread(start).c_str(), start_player.ours, start_player.ratio,
      start_offscreen.ours, start_offscreen.ratio);
  // The start-up goal is in elapsed time, which is what a user waits for.
  const auto wall = [](const std::string& cmd) { return qmbench::run_once(kBench, cmd, true); };
  const qmbench::Pairs hidden =
      qmbench::interleaved([&] { return wall(player("empty_hidden", true)); },
                           [&] { return wall(lua("empty")); }, std::max(pairs, 15));
  std::printf(
      "start-up and exit of an empty program with display 1 hidden: player %.1f ms, lua5.4 %.1f "
      "ms, ratio %s "
      "(goal at most 3.0): %s\n",
      hidden.ours * 1e3, hidden.peer * 1e3, qmbench::spread(hidden).c_str(),
      hidden.ratio <= 3.0 ? "met" : "MISSED");
  std::printf(
      "(median of %d interleaved pairs after a warm-up pair, %s seconds, every side on processor "
      "%d; ratios are "
      "ours / lua5.4)\n",
      pairs, g_wall ? "elapsed" : "processor", cpu);
  qmbench::print_load("after");
  const bool player_goals = player_met && player_geomean <= 0.85 && hidden.ratio <= 3.0;
  std::printf("goals: qmrun %s; the player %s\n",
              met && geomean <= kGeomeanGoal ? "all met" : "not all met",
              player_goals ? "all met" : "not all met");
  std::filesystem::remove_all(dir);
  return 0;
}

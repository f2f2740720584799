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
#include <functional>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/vm/workload_runs.h"

namespace {

struct Program {
  const char* name;
  const char* shape;
  double goal;               // the highest ratio to ours / lua5.4 that meets the goal
  double memory_goal = 1.1;  // the same for an applet's peak memory above its empty program
};

// The workloads laid out line by line (forsum, forbody, whilesum) are left to bench_workloads:
// they time the player's line hook, which qmrun does not install.
const Program kPrograms[] = {
    {"fib", "recursive fib(30..32) through a global", 1.1},
    {"fibup", "recursive fib(30..32) through an upvalue", 1.0},
    {"loop", "for loop with arithmetic, 5e7 steps", 1.1},
    {"intkeys", "integer keys: fill, read-modify-write", 1.1},
    {"tables", "50 fresh tables of 1e6 integer keys, filled, read", 1.0},
    {"concat", "concatenation in a loop, then lengths", 1.1},
    {"strkeys", "string keys: insert, look up, update", 1.1},
    {"closures", "counter closures made and called", 1.1},
    {"compose", "closures composed from closures, called", 1.1},
    {"methods", "method calls through __index table", 1.1},
    {"objects", "two methods of an object, fields updated", 1.1},
};
constexpr double kGeomeanGoal = 1.0;

const Program kApplets[] = {
    // clang-format off
    {"records", "100k records {id, score, tag}, sorted, summed", 1.0},
    {"records_build", "the record-building loop alone", 1.0},
    {"events", "20 counter closures, 8 event names, 2e6 events", 1.0},
    {"join", "200k lines made by .. into a list, Concat", 1.0},
    {"joinapp", "the same, then 20k appends to one string", 1.0},
    // The engine's long blocks pass through every size of the string, with the list live.
    {"joinnum", "the join, then 1..20k appended to one string", 1.0, 1.05},
    {"dropped", "300 strings of 0.1-2 MB made by a command, dropped", 1.0},
    {"longtails", "5k strings of 40k bytes ending in counters, kept", 1.3},
    // clang-format on
};
constexpr double kMemoryNoiseMiB = 1.0;

constexpr const char* kBench = "bench_vm";
bool g_wall = false;
std::string g_peak_file;  // where GNU time writes a run's peak

double run_once(const std::string& cmd) {
  return qmbench::run_once(kBench, cmd, g_wall);
}

// One whole run through the shell: its seconds and its peak resident memory. The peak is what
// GNU time reads for the shell it starts: a process counts the resident set of whatever it was
// forked from as its own at the start, which for a child of this benchmark (some MiB) is more
// than lua5.4's whole empty run; time is small.
struct Measured {
  double seconds = 0;
  double peak_mib = 0;
};
Measured measure(const std::string& cmd) {
  qmbench::ProcessRun r;
  if (!qmbench::run_process({"/usr/bin/time", "-f", "%M", "-o", g_peak_file, "sh", "-c", cmd},
                            &r)) {
    std::fprintf(stderr, "%s: failed: %s\n", kBench, cmd.c_str());
    std::exit(1);
  }
  std::ifstream in(g_peak_file);
  double kib = 0;
  in >> kib;
  return {g_wall ? r.wall : r.cpu, kib / 1024};
}

// Ours and lua5.4 in interleaved pairs after a warm-up pair, less each side's empty program:
// the pairs' time ratios and both sides' memory above their empty programs.
struct AppletPairs {
  qmbench::Pairs time;
  double ours_mib = 0, lua_mib = 0;  // medians
  double mem_ratio = 0, mem_lo = 0, mem_hi = 0;
};
AppletPairs applet_pairs(const std::string& ours, const std::string& lua, const Measured& ours0,
                         const Measured& lua0, int pairs) {
  measure(ours);
  measure(lua);
  std::vector<double> ot, lt, ratios, om, lm, mem_ratios;
  for (int i = 0; i < pairs; ++i) {
    const Measured o = measure(ours), l = measure(lua);
    ot.push_back(o.seconds - ours0.seconds), lt.push_back(l.seconds - lua0.seconds);
    ratios.push_back(ot.back() / lt.back());
    om.push_back(o.peak_mib - ours0.peak_mib), lm.push_back(l.peak_mib - lua0.peak_mib);
    mem_ratios.push_back(lm.back() > 0 ? om.back() / lm.back() : 0);
  }
  AppletPairs a;
  const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
  a.time = {qmbench::median(ot),    qmbench::median(lt), qmbench::median(ratios), *lo, *hi, pairs,
            qmbench::load_average()};
  a.ours_mib = qmbench::median(om), a.lua_mib = qmbench::median(lm);
  const auto [mlo, mhi] = std::minmax_element(mem_ratios.begin(), mem_ratios.end());
  a.mem_ratio = qmbench::median(mem_ratios), a.mem_lo = *mlo, a.mem_hi = *mhi;
  return a;
}

// The applet programs through the player against lua5.4, time and memory; true when every goal
// is met.
bool run_applets(const std::vector<const Program*>& picked, const std::string& ours_empty,
                 const std::string& lua_empty,
                 const std::function<std::string(const Program*)>& ours,
                 const std::function<std::string(const Program*)>& lua, int pairs) {
  if (picked.empty()) return true;
  std::vector<double> ot, lt, om, lm;
  for (int i = 0; i < pairs; ++i) {
    const Measured o = measure(ours_empty), l = measure(lua_empty);
    ot.push_back(o.seconds), lt.push_back(l.seconds), om.push_back(o.peak_mib),
        lm.push_back(l.peak_mib);
  }
  const Measured ours0{qmbench::median(ot), qmbench::median(om)};
  const Measured lua0{qmbench::median(lt), qmbench::median(lm)};
  std::printf("\n%-13s %-48s %s\n", "applet", "shape (through the player)",
              "time ours / lua5.4, then peak memory above the empty program");
  bool all_met = true;
  for (const Program* p : picked) {
    const AppletPairs a = applet_pairs(ours(p), lua(p), ours0, lua0, pairs);
    const bool time_met = a.time.ratio <= p->goal;
    const bool small = a.ours_mib < kMemoryNoiseMiB && a.lua_mib < kMemoryNoiseMiB;
    const bool mem_met = small || a.mem_ratio <= p->memory_goal;
    all_met = all_met && time_met && mem_met;
    std::printf(
        "%-13s %-48s %.3f s / %.3f s, %s, goal %.2f %s;  %.1f / %.1f MiB, median %.2f (%.2f-%.2f), "
        "goal %.2f %s\n",
        p->name, p->shape, a.time.ours, a.time.peer, qmbench::spread(a.time).c_str(), p->goal,
        time_met ? "met" : "MISSED", a.ours_mib, a.lua_mib, a.mem_ratio, a.mem_lo, a.mem_hi,
        p->memory_goal, mem_met ? "met" : "MISSED");
    std::fflush(stdout);
  }
  std::printf(
      "empty programs, taken off above: player %.3f s, %.1f MiB; lua5.4 %.3f s, %.1f MiB (peak "
      "resident memory)\n",
      ours0.seconds, ours0.peak_mib, lua0.seconds, lua0.peak_mib);
  return all_met;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 5;
  std::vector<const Program*> picked, picked_applets;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pairs" && i + 1 < argc) {
      pairs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--wall") {
      g_wall = true;
    } else {
      const auto named = [&](const Program& x) { return a == x.name; };
      auto p = std::find_if(std::begin(kPrograms), std::end(kPrograms), named);
      auto q = std::find_if(std::begin(kApplets), std::end(kApplets), named);
      if (p != std::end(kPrograms)) {
        picked.push_back(p);
      } else if (q != std::end(kApplets)) {
        picked_applets.push_back(q);
      } else {
        std::fprintf(stderr, "usage: bench_vm [--pairs N] [--wall] [NAME...]\n");
        return 2;
      }
    }
  }
  const bool all = picked.empty() && picked_applets.empty();
  if (all) {
    for (const Program& p : kPrograms) picked.push_back(&p);
    for (const Program& p : kApplets) picked_applets.push_back(&p);
  }

  char tmpl[] = "/tmp/bench_vm.XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string dir = tmpl;
  g_peak_file = dir + "/peak";
  const std::string src = QM_WORKLOADS_DIR;
  std::vector<const Program*> written = picked;
  written.insert(written.end(), picked_applets.begin(), picked_applets.end());
  for (const Program* p : written) {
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
  // Only applets picked: no programs, and no geometric mean of them.
  const double n = std::max(1.0, double(picked.size()));
  const double geomean = std::exp(log_sum / n), player_geomean = std::exp(log_player / n);
  // The start-up goal is in elapsed time, which is what a user waits for; the geometric mean
  // leaves it out, so its line says what each run costs a user on top.
  const auto wall = [](const std::string& cmd) { return qmbench::run_once(kBench, cmd, true); };
  const qmbench::Pairs hidden =
      qmbench::interleaved([&] { return wall(player("empty_hidden", true)); },
                           [&] { return wall(lua("empty")); }, std::max(pairs, 15));
  if (!picked.empty())
    std::printf(
        "%-9s %-42s %8s %8s %7.2f %6.2f %-6s player %.2f (goal 0.85) %s;  offscreen %.2f;  a user "
        "pays per run the start-up besides, %.1f ms, %.1fx lua5.4's with display 1 hidden\n",
        "geomean", all ? "" : "(of the programs picked)", "", "", geomean, kGeomeanGoal,
        geomean <= kGeomeanGoal ? "met" : "MISSED", player_geomean,
        player_geomean <= 0.85 ? "met" : "MISSED", std::exp(log_offscreen / n), hidden.ours * 1e3,
        hidden.ratio);
  const bool applets_met = run_applets(
      picked_applets, player("empty", false), lua("empty"),
      [&](const Program* p) { return player(p->name, false); },
      [&](const Program* p) { return lua(p->name); }, pairs);
  std::printf(
      "start-up and exit, taken off above: qmrun %.3f  lua5.4 %.3f (ratio %s); player in a window "
      "%.3f "
      "(ratio %.2f), offscreen %.3f (ratio %.2f)\n",
      start.ours, start.peer, qmbench::spread(start).c_str(), start_player.ours, start_player.ratio,
      start_offscreen.ours, start_offscreen.ratio);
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
  std::printf("goals: qmrun %s; the player %s; the applets %s\n",
              met && geomean <= kGeomeanGoal ? "all met" : "not all met",
              player_goals ? "all met" : "not all met", applets_met ? "all met" : "not all met");
  std::filesystem::remove_all(dir);
  return 0;
}

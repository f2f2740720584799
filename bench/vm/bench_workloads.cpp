// The engine against lua5.4 on its workload shapes, each written twice with one algorithm
// (bench/vm/workloads/NAME.qasm and NAME.lua); three (forsum, forbody, whilesum) carry a line
// table as a compiler writes it, a line per statement. Each program runs as an applet through the
// real player (quillmere -QUIET, the per-line hook installed as always), as a bare chunk through
// qmrun (no hook), and as source through lua5.4, in interleaved rounds so that a change in the
// machine's load hits all three alike. Every figure is the median of the rounds; the ratios are
// our time divided by Lua's. A program that fails or computes a wrong result (it then calls an
// undefined function) stops the benchmark.
//
// Each round also runs an empty program on every side; the median of those (start-up and exit,
// which for the player is mostly the dynamic loader and SDL) is taken off that side's times
// before the ratios are formed, so that the ratios compare the engines. The footer gives the
// start-up figures and the geometric means without taking them off.
//
//   bench_workloads [--rounds N] [--wall] [--callgrind] [--keep DIR] [NAME...]
//
// Times are processor seconds (user and system) of each run, or elapsed seconds with --wall.
// --callgrind counts instructions instead (one run of each under valgrind's callgrind): slow,
// but the same on a busy machine as on a quiet one.
//
// --keep writes the applets (NAME.qma) and chunks (NAME.qmb) into DIR for profiling and runs
// nothing; names pick workloads.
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

struct Workload {
  const char* name;
  const char* shape;
};

const Workload kWorkloads[] = {
    {"fib", "recursive fib(30..32)"},
    {"fibup", "recursive fib(30..32) through an upvalue"},
    {"loop", "for loop with arithmetic, 5e7 steps"},
    {"intkeys", "integer keys: fill, read-modify-write"},
    {"tables", "50 fresh tables of 1e6 integer keys, filled, read"},
    {"concat", "concatenation in a loop, then lengths"},
    {"closures", "closures made and called in a loop"},
    {"methods", "method calls through __index table"},
    {"objects", "two methods of an object, fields updated"},
    {"compose", "closures composed from closures, called"},
    {"strkeys", "string keys: insert, look up, update"},
    {"join", "200k lines made by .., joined by Concat"},
    {"joinapp", "the same, then 20k appends to a string"},
    {"forsum", "for line, one-instruction body line"},
    {"forbody", "loop workload, body on its own line"},
    {"whilesum", "while line and two body lines"},
    {"wordcount", "200k-line file: words counted, sorted"},
};

constexpr const char* kBench = "bench_workloads";
bool g_wall = false;

std::string read_text(const std::string& path) {
  return qmbench::read_text(kBench, path);
}
void write_program(const std::string& text, const std::string& path) {
  qmbench::write_program(kBench, text, path);
}
double run_once(const std::string& cmd) {
  return qmbench::run_once(kBench, cmd, g_wall);
}

// The instruction count callgrind reports for one run.
double count_once(const std::string& cmd, const std::string& dir) {
  std::string log = dir + "/callgrind.log";
  std::string full = "valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=" + dir +
                     "/callgrind.out.%p sh -c '" + cmd + "' 2>" + log;
  run_once(full);
  std::string text = read_text(log);
  // the shell's count and the program's, summed
  double total = 0;
  for (size_t at = text.find("Collected :"); at != std::string::npos;
       at = text.find("Collected :", at + 1))
    total += std::strtod(text.c_str() + at + 11, nullptr);
  if (total == 0) {
    std::fprintf(stderr, "bench_workloads: no count in %s\n", log.c_str());
    std::exit(1);
  }
  return total;
}

// The word count's text: 200,000 lines of 1 to 12 words from a vocabulary of 5,000, the
// low-numbered words far more frequent than the others, as in prose. The programs check the
// counts this text gives.
void write_words_text(const std::string& path) {
  static const char* const kSyllables[] = {"ba", "ke", "mi", "no", "ru", "sa", "te", "vo",
                                           "la", "pe", "di", "go", "fu", "ze", "ho", "wa"};
  std::string text;
  uint32_t x = 2463534242u;
  const auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  for (int line = 0; line < 200000; ++line) {
    const uint32_t words = 1 + next() % 12;
    for (uint32_t w = 0; w < words; ++w) {
      uint32_t i = (next() % 5000) * (next() % 5000) / 5000;
      if (w) text += ' ';
      do {
        text += kSyllables[i % 16];
        i /= 16;
      } while (i);
    }
    text += '\n';
  }
  std::ofstream(path, std::ios::binary) << text;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = qmbench::kMinPairs;
  std::string keep;
  bool callgrind = false;
  std::vector<const Workload*> picked;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(qmbench::kMinPairs, std::atoi(argv[++i]));
    } else if (a == "--wall") {
      g_wall = true;
    } else if (a == "--callgrind") {
      callgrind = true;
      rounds = 1;
    } else if (a == "--keep" && i + 1 < argc) {
      keep = argv[++i];
    } else {
      auto w = std::find_if(std::begin(kWorkloads), std::end(kWorkloads),
                            [&](const Workload& x) { return a == x.name; });
      if (w == std::end(kWorkloads)) {
        std::fprintf(
            stderr,
            "usage: bench_workloads [--rounds N] [--wall] [--callgrind] [--keep DIR] [NAME...]\n");
        return 2;
      }
      picked.push_back(w);
    }
  }
  if (picked.empty())
    for (const Workload& w : kWorkloads) picked.push_back(&w);

  std::string dir = keep;
  if (dir.empty()) {
    char tmpl[] = "/tmp/bench_workloads.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    dir = tmpl;
  } else {
    std::filesystem::create_directories(dir);
  }
  const std::string src = QM_WORKLOADS_DIR;
  for (const Workload* w : picked) {
    std::string text = read_text(src + "/" + w->name + ".qasm");
    write_program(text, dir + "/" + w->name + ".qmb");
    write_program(".applet\n" + text, dir + "/" + w->name + ".qma");
    std::filesystem::copy_file(src + "/" + w->name + ".lua", dir + "/" + w->name + ".lua",
                               std::filesystem::copy_options::overwrite_existing);
  }
  write_words_text(dir + "/words.txt");
  if (!keep.empty()) return 0;
  const std::string empty_program = ".maxstack 2\n  RETURN r0 1\n";
  write_program(empty_program, dir + "/empty.qmb");
  write_program(".applet\n" + empty_program, dir + "/empty.qma");
  std::ofstream(dir + "/empty.lua").put('\n');

  // The player opens its window and sound device as users run it: in a window when there is a
  // display (scripts/run-bench gives one, with a window manager), and offscreen beside it. Every
  // side runs on one processor, in the programs' folder, where the word count finds its text and
  // where anything the player may write stays.
  const char* shown = std::getenv("DISPLAY");
  const bool window = shown && *shown && !callgrind;
  if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int cpu = qmbench::pin_to_one_processor();
  enum { kPlayer, kOffscreen, kQmrun, kLua, kSides };
  struct Times {
    std::vector<double> side[kSides];
  };
  std::vector<Times> times(picked.size() + 1);  // the last: the empty program
  qmbench::print_load("before");
  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 0; i <= picked.size(); ++i) {
      std::string base = dir + "/" + (i < picked.size() ? picked[i]->name : "empty");
      const std::string in_dir = "cd " + dir + " && ";
      const std::string player = std::string(QM_PLAYER) + " -QUIET " + base + ".qma >/dev/null";
      const std::string cmds[kSides] = {
          in_dir + player, window ? in_dir + "SDL_VIDEODRIVER=offscreen " + player : std::string(),
          in_dir + QM_QMRUN + " " + base + ".qmb >/dev/null",
          in_dir + "lua5.4 " + base + ".lua >/dev/null"};
      for (int s = 0; s < kSides; ++s)
        if (!cmds[s].empty())
          times[i].side[s].push_back(callgrind ? count_once(cmds[s], dir) : run_once(cmds[s]));
    }
  }
  qmbench::print_load("after");
  const double load = qmbench::load_average();

  // Instruction counts print in millions.
  double unit = callgrind ? 1e6 : 1;
  const Times& empty = times.back();
  double start[kSides];
  for (int s = 0; s < kSides; ++s) start[s] = empty.side[s].empty() ? 0 : median(empty.side[s]);
  // A side's ratio to lua5.4 in each round, the start-ups taken off: the median and the spread.
  const auto ratios = [&](size_t i, int s, bool off) {
    std::vector<double> v;
    for (size_t r = 0; r < times[i].side[s].size(); ++r)
      v.push_back((times[i].side[s][r] - (off ? start[s] : 0)) /
                  (times[i].side[kLua][r] - (off ? start[kLua] : 0)));
    return v;
  };
  std::printf("%-9s %-40s %8s %8s %8s %8s  %-22s %8s %8s\n", "workload", "shape", "player", "qmrun",
              "lua5.4", "pl/lua", "(min-max)", "offscr", "qr/lua");
  double log_player = 0, log_offscreen = 0, log_qmrun = 0, raw_player = 0, raw_qmrun = 0;
  bool each_met = true;
  for (size_t i = 0; i < picked.size(); ++i) {
    const double p = median(times[i].side[kPlayer]) - start[kPlayer];
    const double q = median(times[i].side[kQmrun]) - start[kQmrun];
    const double l = median(times[i].side[kLua]) - start[kLua];
    const std::vector<double> pl = ratios(i, kPlayer, true);
    const double player = median(pl), qmrun = median(ratios(i, kQmrun, true));
    const double offscreen = window ? median(ratios(i, kOffscreen, true)) : player;
    raw_player += std::log(median(ratios(i, kPlayer, false)));
    raw_qmrun += std::log(median(ratios(i, kQmrun, false)));
    log_player += std::log(player);
    log_offscreen += std::log(offscreen);
    log_qmrun += std::log(qmrun);
    const bool met = player <= 1.0;
    each_met = each_met && met;
    char range[40];
    std::snprintf(range, sizeof range, "(%.2f-%.2f) %s", *std::min_element(pl.begin(), pl.end()),
                  *std::max_element(pl.begin(), pl.end()), met ? "met" : "MISSED");
    std::printf("%-9s %-40s %8.3f %8.3f %8.3f %8.2f  %-22s %8.2f %8.2f\n", picked[i]->name,
                picked[i]->shape, p / unit, q / unit, l / unit, player, range, offscreen, qmrun);
  }
  double n = double(picked.size());
  const double geomean = std::exp(log_player / n);
  std::printf("%-9s %-40s %8s %8s %8s %8.2f  %-22s %8.2f %8.2f\n", "geomean", "", "", "", "",
              geomean, geomean <= 0.85 ? "met" : "MISSED", std::exp(log_offscreen / n),
              std::exp(log_qmrun / n));
  std::printf(
      "goals through the player (%s), start-up taken off: every workload at most 1.00 (%s), the "
      "geometric "
      "mean at most 0.85 (%s)\n",
      window ? "in a window" : "offscreen", each_met ? "met" : "MISSED",
      geomean <= 0.85 ? "met" : "MISSED");
  std::printf(
      "start-up and exit, taken off above: player %.3f  qmrun %.3f  lua5.4 %.3f; geomean with it: "
      "%.2f %.2f\n",
      start[kPlayer] / unit, start[kQmrun] / unit, start[kLua] / unit, std::exp(raw_player / n),
      std::exp(raw_qmrun / n));
  if (callgrind)
    std::printf("(instructions in millions, counted by callgrind; ratios are ours / lua5.4)\n");
  else
    std::printf(
        "(median of %d interleaved rounds, %s seconds, every side on processor %d; ratios are ours "
        "/ lua5.4; "
        "load %.2f, %s)\n",
        rounds, g_wall ? "elapsed" : "processor", cpu, load,
        qmbench::quiet(load) ? "quiet" : "NOT QUIET");
  std::filesystem::remove_all(dir);
  return 0;
}

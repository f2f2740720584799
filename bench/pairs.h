// Ours against a peer in interleaved pairs, for benchmarks that time both sides in this process or
// through commands they start: one warm-up pair, then ours, peer, ours, peer, ..., so that a load
// that comes and goes meets both sides alike. The ratio is the median of the pairs' ratios.
// Sides whose calls are too short to time one at a time (pixel routines) take many calls to a
// sample (interleaved_calls); a peer that cannot be timed apart from what surrounds its work is
// timed with and without it (interleaved_less); a benchmark of many lines lets its command line
// pick them (run_lines). Every ratio is printed with its spread and the machine's load (spread()),
// every figure with a goal with met or MISSED (verdict()), and every benchmark says first on which
// processor it pinned itself, or that it could not (pin_and_say()).
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qmbench {

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A side that times all of itself: the wall time of the call, in seconds.
inline std::function<double()> timed(std::function<void()> work) {
  return [work = std::move(work)] {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
}

struct Pairs {
  double ours = 0, peer = 0;  // the median times, seconds
  double ratio = 0;           // the median of the pairs' ours / peer
  double lo = 0, hi = 0;      // the least and the greatest of the pairs' ratios
  int count = 0;              // the pairs (the warm-up pair not counted)
  double load = -1;           // the machine's load average over the last minute, at the end
};

// Fewer pairs than this make no figure: a median of fewer says little about a loaded machine.
inline constexpr int kMinPairs = 5;

// The machine's load average over the last minute; -1 where the system does not say.
inline double load_average() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// Quiet: little runs beside the benchmark (which itself counts one), so that its figures are
// those the goals are set for; a figure taken on a busier machine says so.
inline bool quiet(double load) {
  return load >= 0 && load < 1.5;
}

// "load 0.31, quiet": the machine's load as every printed figure ends.
inline std::string load_text(double load) {
  char text[48];
  std::snprintf(text, sizeof text, "load %.2f, %s", load, quiet(load) ? "quiet" : "NOT QUIET");
  return text;
}

// Every figure with a goal says whether it met it, so that a miss reads as one in a long log.
inline const char* verdict(bool met) {
  return met ? "met" : "MISSED";
}

// "goal at most 1.20: MISSED", for a figure whose goal is a bound from above.
inline std::string at_most(double value, double goal) {
  char text[64];
  std::snprintf(text, sizeof text, "goal at most %.2f: %s", goal, verdict(value <= goal));
  return text;
}

// "median 0.49 (0.45-0.52 over 5 pairs; load 0.31, quiet)": what every printed ratio carries.
// With inverse, the figure is peer / ours (a speed ratio), its spread inverted alike.
inline std::string spread(const Pairs& p, bool inverse = false) {
  const auto inv = [](double r) { return r > 0 ? 1 / r : 0.0; };
  char text[128];
  std::snprintf(text, sizeof text, "median %.2f (%.2f-%.2f over %d pairs; ",
                inverse ? inv(p.ratio) : p.ratio, inverse ? inv(p.hi) : p.lo,
                inverse ? inv(p.lo) : p.hi, p.count);
  return text + load_text(p.load) + ")";
}

// Pins this process, and so every process it starts, to one processor, as taskset would with no
// command of its own to time: this host's processors differ in speed, so that two sides of a pair
// on two of them compare the processors as much as the programs. QM_BENCH_CPU names it; else the
// last this process may run on. Returns it, or -1 when the system refused.
inline int pin_to_one_processor() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int cpu = -1;
  if (const char* named = std::getenv("QM_BENCH_CPU")) {
    cpu = std::atoi(named);
  } else if (sched_getaffinity(0, sizeof set, &set) == 0) {
    for (int i = 0; i < CPU_SETSIZE; ++i)
      if (CPU_ISSET(i, &set)) cpu = i;
  }
  if (cpu < 0 || cpu >= CPU_SETSIZE) return -1;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
}

// Pins as above and says so on the benchmark's first line, or says that it could not: a figure
// from a run spread over processors of different speeds reads otherwise like a pinned one.
inline int pin_and_say() {
  const int cpu = pin_to_one_processor();
  if (cpu >= 0)
    std::printf("every side on processor %d\n", cpu);
  else
    std::printf("NOT PINNED: the system refused to keep every side on one processor\n");
  std::fflush(stdout);
  return cpu;
}

// Each side returns the seconds it took (timed() for a whole call; a side may time only its own
// part, or return what its process measured). Use an odd number of pairs where the inverse ratio
// is printed, so that it is the median of the inverses too.
inline Pairs interleaved(const std::function<double()>& ours, const std::function<double()>& peer,
                         int pairs) {
  pairs = std::max(pairs, kMinPairs);
  ours();
  peer();
  std::vector<double> o, p, ratios;
  for (int i = 0; i < pairs; ++i) {
    const double a = ours(), b = peer();
    o.push_back(a), p.push_back(b), ratios.push_back(b > 0 ? a / b : 0);
  }
  const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
  return Pairs{median(o), median(p), median(ratios), *lo, *hi, pairs, load_average()};
}

struct Runs {
  double median = 0;      // seconds, or whatever the side returns
  double lo = 0, hi = 0;  // the least and the greatest run
  int count = 0;          // the runs (the warm-up run not counted)
  double load = -1;       // as in Pairs
};

// Ours against several peers in the same rounds (ours, peer 1, peer 2, ..., after one warm-up
// round): one Pairs for each peer, made of ours and that peer in each round.
inline std::vector<Pairs> interleaved_rounds(const std::function<double()>& ours,
                                             const std::vector<std::function<double()>>& peers,
                                             int rounds) {
  rounds = std::max(rounds, kMinPairs);
  std::vector<std::vector<double>> t(peers.size() + 1);
  for (int r = 0; r <= rounds; ++r) {
    const double a = ours();
    if (r > 0) t[0].push_back(a);
    for (size_t i = 0; i < peers.size(); ++i) {
      const double b = peers[i]();
      if (r > 0) t[i + 1].push_back(b);
    }
  }
  const double load = load_average();
  std::vector<Pairs> out;
  for (size_t i = 1; i < t.size(); ++i) {
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) ratios.push_back(t[i][r] > 0 ? t[0][r] / t[i][r] : 0);
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    out.push_back(Pairs{median(t[0]), median(t[i]), median(ratios), *lo, *hi, rounds, load});
  }
  return out;
}

// One side alone, where it has no peer: at least kMinPairs calls after a warm-up call.
inline Runs runs(const std::function<double()>& side, int count) {
  count = std::max(count, kMinPairs);
  side();
  std::vector<double> t;
  for (int i = 0; i < count; ++i) t.push_back(side());
  const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
  return Runs{median(t), *lo, *hi, count, load_average()};
}

// Values measured elsewhere (the intervals between frames, one round's times) as Runs, with the
// load now; empty values make an empty Runs.
inline Runs of_values(const std::vector<double>& values) {
  if (values.empty()) return Runs{0, 0, 0, 0, load_average()};
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  return Runs{median(values), *lo, *hi, int(values.size()), load_average()};
}

// The median of runs() alone, where its spread is printed elsewhere or not at all.
inline double alone(const std::function<double()>& side, int count) {
  return runs(side, count).median;
}

// "median 1.234 ms (1.200-1.300 over 5 runs; load 0.31, quiet)", each figure times `scale`;
// `of` names what was counted where it was not whole runs (frames, intervals).
inline std::string spread(const Runs& r, double scale, const char* unit, const char* of = "runs") {
  char text[160];
  std::snprintf(text, sizeof text, "median %.3f %s (%.3f-%.3f over %d %s; ", r.median * scale, unit,
                r.lo * scale, r.hi * scale, r.count, of);
  return text + load_text(r.load) + ")";
}

struct LessPairs : Pairs {
  double with = 0, without = 0;  // the peer's median runs with and without the work, seconds
};

// For a peer that cannot be timed apart from what surrounds its work (a command's start-up and
// reading, a decoder's plain decoding): each round runs ours, the peer with the work and the peer
// without it, and the peer's side of the pair is the difference, floored at a microsecond. One
// warm-up round, as in interleaved().
inline LessPairs interleaved_less(const std::function<double()>& ours,
                                  const std::function<double()>& with,
                                  const std::function<double()>& without, int pairs) {
  std::vector<double> w, wo;
  const auto peer = [&] {
    const double a = with(), b = without();
    w.push_back(a), wo.push_back(b);
    return std::max(a - b, 1e-6);
  };
  LessPairs r;
  static_cast<Pairs&>(r) = interleaved(ours, peer, pairs);
  // The warm-up round's runs count no more than its pair does.
  w.erase(w.begin()), wo.erase(wo.begin());
  r.with = median(w), r.without = median(wo);
  return r;
}

// Ours against the peer where one call of a side is too short to time alone (a pixel routine over
// one picture): each sample is as many calls as make about `seconds` of ours, the same number on
// both sides, and the times are per call. Each call returns the seconds it took, as above.
inline Pairs interleaved_calls(const std::function<double()>& ours,
                               const std::function<double()>& peer, int pairs, double seconds) {
  ours();
  const int calls = std::max(1, int(seconds / std::max(ours(), 1e-9)));
  const auto sample = [calls](const std::function<double()>& call) {
    return [&call, calls] {
      double sum = 0;
      for (int i = 0; i < calls; ++i) sum += call();
      return sum / calls;
    };
  };
  return interleaved(sample(ours), sample(peer), pairs);
}

// A benchmark of named lines, each measured and printed by its function: runs those that the
// command line names, or all with no names. False, with a message, for a name it does not know.
using Line = std::pair<const char*, void (*)(const char* name)>;
template <size_t N>
bool run_lines(int argc, char** argv, const Line (&lines)[N]) {
  const std::vector<std::string> only(argv + 1, argv + argc);
  for (const std::string& a : only)
    if (std::none_of(lines, lines + N, [&](const Line& l) { return a == l.first; })) {
      std::fprintf(stderr, "%s: no line named %s\n", argv[0], a.c_str());
      return false;
    }
  for (const auto& [name, run] : lines)
    if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) run(name);
  return true;
}

}  // namespace qmbench

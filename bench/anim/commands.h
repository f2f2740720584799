// What the anim and video benchmarks share: shell commands, and two whole commands timed by their
// wall time in interleaved pairs (bench/pairs.h).
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/pairs.h"

namespace animbench {

inline int sh(const std::string& cmd) {
  return std::system(cmd.c_str());
}

// The wall time of a shell command in seconds; negative when it fails.
inline double seconds_of(const std::string& cmd) {
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = sh(cmd);
  const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
  return rc ? -1 : d.count();
}

// User and system seconds of all finished children so far.
struct Cpu {
  double user = 0, system = 0;
};

inline Cpu children_cpu() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6,
          double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6};
}

// The pairs, with each side's median user and system seconds apart: a side that handles much fresh
// memory spends its system time clearing pages, which on a host where they are dear decides a
// ratio that the sum or the elapsed time hides.
struct PairTimes : qmbench::Pairs {
  Cpu ours_cpu, peer_cpu;
};

// "user 1.05 s, system 3.60 s; ffmpeg's user 2.90 s, system 0.80 s"
inline std::string user_system(const PairTimes& t, const char* peer) {
  char text[128];
  std::snprintf(text, sizeof text, "user %.2f s, system %.2f s; %s's user %.2f s, system %.2f s",
                t.ours_cpu.user, t.ours_cpu.system, peer, t.peer_cpu.user, t.peer_cpu.system);
  return text;
}

enum class Clock { wall, processor };

// One warm-up pair, then `pairs` pairs run ours, peer, ours, peer, ..., each timed by the clock
// asked for (processor: user and system); the ratio is 0 when any run failed.
inline PairTimes interleaved(const std::string& ours, const std::string& peer, int pairs,
                             Clock clock = Clock::wall) {
  bool failed = false;
  std::vector<Cpu> ours_cpu, peer_cpu;
  const auto side = [&failed, clock](const std::string& cmd, std::vector<Cpu>* cpu) {
    return [&failed, clock, cmd, cpu] {
      const Cpu before = children_cpu();
      const double wall = seconds_of(cmd);
      const Cpu after = children_cpu();
      cpu->push_back({after.user - before.user, after.system - before.system});
      const double s = clock == Clock::wall ? wall : cpu->back().user + cpu->back().system;
      if (wall < 0 || s <= 0) failed = true;
      return s;
    };
  };
  PairTimes r;
  static_cast<qmbench::Pairs&>(r) =
      qmbench::interleaved(side(ours, &ours_cpu), side(peer, &peer_cpu), pairs);
  if (failed) r.ratio = 0;
  const auto medians = [](std::vector<Cpu> runs) {
    runs.erase(runs.begin());  // the warm-up pair's
    std::vector<double> user, system;
    for (const Cpu& c : runs) user.push_back(c.user), system.push_back(c.system);
    return Cpu{qmbench::median(user), qmbench::median(system)};
  };
  r.ours_cpu = medians(ours_cpu);
  r.peer_cpu = medians(peer_cpu);
  return r;
}

}  // namespace animbench

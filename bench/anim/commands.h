// What the anim and video benchmarks share: shell commands, and two whole commands timed by their
// wall time in interleaved pairs (bench/pairs.h).
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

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

// The processor time (user and system) of a shell command and its children in seconds; negative
// when it fails.
inline double cpu_seconds_of(const std::string& cmd) {
  const auto children = [] {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  const double before = children();
  return sh(cmd) ? -1 : children() - before;
}

using PairTimes = qmbench::Pairs;

enum class Clock { wall, processor };

// One warm-up pair, then `pairs` pairs run ours, peer, ours, peer, ..., each timed by the clock
// asked for; the ratio is 0 when any run failed.
inline PairTimes interleaved(const std::string& ours, const std::string& peer, int pairs,
                             Clock clock = Clock::wall) {
  bool failed = false;
  const auto side = [&failed, clock](const std::string& cmd) {
    return [&failed, clock, cmd] {
      const double s = clock == Clock::wall ? seconds_of(cmd) : cpu_seconds_of(cmd);
      if (s <= 0) failed = true;
      return s;
    };
  };
  PairTimes r = qmbench::interleaved(side(ours), side(peer), pairs);
  if (failed) r.ratio = 0;
  return r;
}

}  // namespace animbench

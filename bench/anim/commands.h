// What the anim and video benchmarks share: shell commands, and two whole commands timed by their
// wall time in interleaved pairs (bench/pairs.h).
#pragma once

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

using PairTimes = qmbench::Pairs;

// One warm-up pair, then `pairs` pairs run ours, peer, ours, peer, ...; the ratio is 0 when any
// run failed.
inline PairTimes interleaved(const std::string& ours, const std::string& peer, int pairs) {
  bool failed = false;
  const auto side = [&failed](const std::string& cmd) {
    return [&failed, cmd] {
      const double s = seconds_of(cmd);
      if (s <= 0) failed = true;
      return s;
    };
  };
  PairTimes r = qmbench::interleaved(side(ours), side(peer), pairs);
  if (failed) r.ratio = 0;
  return r;
}

}  // namespace animbench

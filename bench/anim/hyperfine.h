// What the anim benchmarks share: shell commands, hyperfine's mean time of a command, and two
// whole commands timed in interleaved pairs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace animbench {

inline int sh(const std::string& cmd) {
  return std::system(cmd.c_str());
}

// The mean of a hyperfine JSON export's first result, in seconds.
inline double mean_of(const std::string& json) {
  std::ifstream in(json);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = text.find("\"mean\":");
  return at == std::string::npos ? 0 : std::atof(text.c_str() + at + 7);
}

// The mean of 5 runs after one warm-up, in seconds; 0 when the command or hyperfine fails. The
// JSON export goes to dir/name.json.
inline double hyperfine(const std::string& dir, const std::string& name, const std::string& cmd) {
  const std::string json = dir + "/" + name + ".json";
  if (sh("hyperfine -N --runs 5 --warmup 1 --style none --export-json " + json + " '" + cmd +
         "' > /dev/null 2>&1"))
    return 0;
  return mean_of(json);
}

// The wall time of a shell command in seconds; negative when it fails.
inline double seconds_of(const std::string& cmd) {
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = sh(cmd);
  const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
  return rc ? -1 : d.count();
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct PairTimes {
  double ours = 0, peer = 0;  // the median times, seconds
  double ratio = 0;           // the median of the pairs' ours / peer; 0 when a run failed
};

// One warm-up pair, then `pairs` pairs run ours, peer, ours, peer, ...: a load that comes and goes
// meets both sides alike.
inline PairTimes interleaved(const std::string& ours, const std::string& peer, int pairs) {
  PairTimes r;
  if (seconds_of(ours) < 0 || seconds_of(peer) < 0) return r;
  std::vector<double> o, p, ratios;
  for (int i = 0; i < pairs; ++i) {
    const double a = seconds_of(ours), b = seconds_of(peer);
    if (a <= 0 || b <= 0) return r;
    o.push_back(a), p.push_back(b), ratios.push_back(a / b);
  }
  r.ours = median(o), r.peer = median(p), r.ratio = median(ratios);
  return r;
}

}  // namespace animbench

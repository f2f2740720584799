// Ours against a peer in interleaved pairs, for benchmarks that time both sides in this process or
// through commands they start: one warm-up pair, then ours, peer, ours, peer, ..., so that a load
// that comes and goes meets both sides alike. The ratio is the median of the pairs' ratios.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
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
};

// Each side returns the seconds it took (timed() for a whole call; a side may time only its own
// part, or return what its process measured). Use an odd number of pairs where the inverse ratio
// is printed, so that it is the median of the inverses too.
inline Pairs interleaved(const std::function<double()>& ours, const std::function<double()>& peer,
                         int pairs) {
  ours();
  peer();
  std::vector<double> o, p, ratios;
  for (int i = 0; i < pairs; ++i) {
    const double a = ours(), b = peer();
    o.push_back(a), p.push_back(b), ratios.push_back(b > 0 ? a / b : 0);
  }
  return Pairs{median(o), median(p), median(ratios)};
}

// One side alone, where its peer is missing: the median of `runs` calls after a warm-up call.
inline double alone(const std::function<double()>& side, int runs) {
  side();
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(side());
  return median(t);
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

}  // namespace qmbench

// The event pump beside SDL's own polling, in one run: a pump call with nothing pending (what the
// per-line hook pays), and one pump call that serves 1000 queued mouse motions (coalesced into
// one) beside draining them with SDL_PollEvent. Each comparison alternates a round of ours and a
// round of SDL's, 15 pairs after a warm-up pair. With nothing pending a call takes under 100 ns
// and a read of the clock about 25, so a round times its 100000 calls in batches of 1000; each
// burst is timed alone, its motions queued untimed before it. Prints nanoseconds per call of the
// median rounds and the median of the pairs' ratios to the peer (lower is better).
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/pairs.h"
#include "display/input_events.h"
#include "platform/platform.h"

namespace {

constexpr int kPairs = 15;
constexpr int kIdleCalls = 100000;
constexpr int kBatch = 1000;
constexpr int kBursts = 20;

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// One round with nothing pending: the seconds of kIdleCalls calls.
template <typename Op>
double idle_round(Op op) {
  double total = 0;
  for (int b = 0; b < kIdleCalls / kBatch; ++b) {
    const auto t0 = Clock::now();
    for (int k = 0; k < kBatch; ++k) op();
    total += since(t0);
  }
  return total;
}

void push_motions(int n) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = 1;
  for (int i = 0; i < n; ++i) {
    e.motion.x = i;
    e.motion.xrel = 1;
    SDL_PushEvent(&e);
  }
}

// One round of bursts: the seconds of kBursts calls, each after 1000 motions queued untimed.
template <typename Op>
double burst_round(Op op) {
  double total = 0;
  for (int k = 0; k < kBursts; ++k) {
    push_motions(1000);
    const auto t0 = Clock::now();
    op();
    total += since(t0);
  }
  return total;
}

int queued_events() {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Whether the motions reach SDL's queue and one pump call takes them all.
bool burst_served() {
  push_motions(1000);
  if (queued_events() < 1000) return false;
  platform_pump_events(nullptr);
  return queued_events() == 0;
}

double ns_per_call(double seconds, int calls) {
  return seconds * 1e9 / calls;
}

}  // namespace

int main() {
  qmbench::pin_and_say();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // SDL and its events start with video, as in a program that opened its window.
  if (platform_init() != 0 || platform_video_start() != 0) {
    std::printf("bench_pump: no SDL events (%s)\n", platform_last_error().c_str());
    return 0;
  }
  qm::input_events_install();
  SDL_Event ev;
  if (!burst_served()) {
    std::fprintf(stderr, "bench_pump: the queued motions are not served in one pump call\n");
    return 1;
  }
  const auto pump = [] { platform_pump_events(nullptr); };
  const auto poll = [&] { SDL_PollEvent(&ev); };
  const auto drain = [&] {
    while (SDL_PollEvent(&ev)) {
    }
  };

  const qmbench::Pairs idle = qmbench::interleaved([&] { return idle_round(pump); },
                                                   [&] { return idle_round(poll); }, kPairs);
  std::printf("nothing pending: pump %.0f ns, SDL_PollEvent %.0f ns, ratio %s\n",
              ns_per_call(idle.ours, kIdleCalls), ns_per_call(idle.peer, kIdleCalls),
              qmbench::spread(idle).c_str());

  const qmbench::Pairs burst = qmbench::interleaved([&] { return burst_round(pump); },
                                                    [&] { return burst_round(drain); }, kPairs);
  std::printf(
      "1000 motions queued: one pump call %.0f ns, draining with SDL_PollEvent %.0f ns, ratio "
      "%s\n",
      ns_per_call(burst.ours, kBursts), ns_per_call(burst.peer, kBursts),
      qmbench::spread(burst).c_str());
  platform_exit();
  return 0;
}

// Frame pacing: 300 frames of VWait at 60 frames a second on the real clock, with the mean frame
// time against the 16.67 ms period and the 95th percentile of the jitter; then the cost of one
// 1920x1080 frame through VWait (the picture shown again and presented, the pacing on a fake
// clock so that only the work is timed) beside the bare present of a whole screen buffer, in one
// run: interleaved rounds of 20 calls a side (bench/pairs.h), the times medians and each ratio to
// the bare present the median of the rounds'. It refuses SDL's offscreen and dummy drivers, which
// present nowhere; without a display scripts/run-bench runs it under xvfb-run.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/open_display.h"
#include "bench/pairs.h"
#include "bench/window.h"
#include "display/bgpic.h"
#include "display/display.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

double now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// 20 calls of a frame, in milliseconds per call.
std::function<double()> sample(const std::function<void()>& op) {
  return [&op] {
    return qmbench::timed([&op] {
             for (int k = 0; k < 20; ++k) op();
           })() *
           1000 / 20;
  };
}

void pacing_accuracy() {
  qm::qmDisplay* d = qmbench::open_display(nullptr, 2, 640, 480);
  if (!d) {
    std::printf("bench_pacing: no window\n");
    return;
  }
  platform_set_frame_rate_limit(60);
  std::vector<double> frames;
  qm::display_wait_refresh(nullptr);
  double last = now_s();
  for (int i = 0; i < 300; ++i) {
    platform_window_fill_rect(&d->win, i % 600, 0, 40, 40, uint32_t(i * 0x010203));
    qm::display_wait_refresh(nullptr);
    const double t = now_s();
    frames.push_back((t - last) * 1000);
    last = t;
  }
  const double period = 1000.0 / 60;
  double sum = 0;
  std::vector<double> jitter;
  for (double f : frames) {
    sum += f;
    jitter.push_back(std::fabs(f - period));
  }
  std::sort(jitter.begin(), jitter.end());
  const double mean = sum / double(frames.size());
  std::printf("pacing: 300 frames at 60 fps on the real clock\n");
  std::printf(
      "  mean frame %.3f ms (period %.3f ms, %+.2f%%), p95 jitter %.3f ms, worst %.3f ms; %s\n",
      mean, period, (mean - period) / period * 100, jitter[jitter.size() * 95 / 100], jitter.back(),
      qmbench::load_text(qmbench::load_average()).c_str());
  qm::display_cleanup(nullptr);
}

void present_cost() {
  qm::qmDisplay* d = qmbench::open_display(nullptr, 2, kW, kH);
  if (!d) {
    std::printf("bench_pacing: no %dx%d window\n", kW, kH);
    return;
  }
  FakeClock fake;
  platform_set_clock(&fake);
  platform_set_frame_rate_limit(0);
  qmScreenBuffer& buffer = d->win.platform->screen;
  const std::vector<std::function<void()>> ops = {
      [&] {
        screen_mark_all(buffer);
        platform_present_pending();
      },
      [&] {
        screen_mark_all(buffer);
        qm::display_wait_refresh(nullptr);
      },
      [&] {
        qm::display_refresh(nullptr, d);
        qm::display_wait_refresh(nullptr);
      },
  };
  // The bare present is the side all the rounds share; each row's ratio is its time to the bare
  // one.
  const std::vector<qmbench::Pairs> t =
      qmbench::interleaved_rounds(sample(ops[0]), {sample(ops[1]), sample(ops[2])}, 15);
  std::printf("one %dx%d frame (driver %s)\n", kW, kH,
              platform_video_started() ? "started" : "none");
  std::printf(
      "  %-40s %9s %9s  (milliseconds per call; ratio to the bare present of the screen buffer)\n",
      "present", "ms", "bare ms");
  std::printf("  %-40s %9.3f %9.3f  ratio %s\n", "VWait of a changed frame", t[0].peer, t[0].ours,
              qmbench::spread(t[0], true).c_str());
  std::printf("  %-40s %9.3f %9.3f  ratio %s\n", "picture shown again, then VWait", t[1].peer,
              t[1].ours, qmbench::spread(t[1], true).c_str());
  platform_set_clock(nullptr);
  qm::display_cleanup(nullptr);
}

}  // namespace

int main() {
  qmbench::pin_and_say();
  qmbench::require_window("bench_pacing");
  if (platform_init() != 0 || platform_video_start() != 0) {
    std::printf("bench_pacing: no video (%s)\n", platform_last_error().c_str());
    return 1;
  }
  qmbench::require_window("bench_pacing", SDL_GetCurrentVideoDriver());
  // A 60 Hz screen whatever the server reports, so that the limit and the refresh rate agree.
  ScreenInfo screen;
  platform_parse_screen("1920x1080@60", nullptr, &screen);
  platform_set_screen_override(&screen);
  qm::display_install_services();
  pacing_accuracy();
  qm::display_install_services();
  present_cost();
  bgpic_free_all();
  platform_exit();
  return 0;
}

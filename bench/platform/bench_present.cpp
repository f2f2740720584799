// Presenting a window's screen buffer beside a bare SDL_UpdateWindowSurface of the same 1920x1080
// surface, in one run: a full frame and 100 small dirty rectangles while the buffer lives in the
// window surface, and a full frame copied from the buffer's own storage. Each is timed in
// interleaved pairs against the bare update (bench/pairs.h), 20 calls to a side: the times are
// medians, the ratio to the bare update (lower is better) the median of the pairs'.
//
// The bare update only costs something where the surface goes to a display server, so the
// benchmark refuses SDL's offscreen and dummy drivers; without a display scripts/run-bench runs it
// under xvfb-run.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/pairs.h"
#include "bench/window.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

constexpr int kPairs = 15;

// 20 calls of a present, timed as one side of a pair.
std::function<double()> sample(const std::function<void()>& op) {
  return qmbench::timed([&op] {
    for (int k = 0; k < 20; ++k) op();
  });
}

void row(const char* what, const std::function<void()>& op, const std::function<void()>& bare) {
  const qmbench::Pairs t = qmbench::interleaved(sample(op), sample(bare), kPairs);
  std::printf("%-40s %9.3f %9.3f  ratio %s\n", what, t.ours * 1000 / 20, t.peer * 1000 / 20,
              qmbench::spread(t).c_str());
  std::fflush(stdout);
}

}  // namespace

int main() {
  qmbench::pin_and_say();
  qmbench::require_window("bench_present");
  if (platform_init() != 0 || platform_video_start() != 0) {
    std::printf("bench_present: no video (%s)\n", platform_last_error().c_str());
    return 1;
  }
  qmbench::require_window("bench_present", SDL_GetCurrentVideoDriver());
  qmDisplayWindow d;
  d.x = 0;
  d.y = 0;
  d.width = kW;
  d.height = kH;
  d.flags = WINFLAG_BORDERLESS;
  if (platform_display_alloc(nullptr, &d) != 0 ||
      platform_window_open(&d, 1, nullptr, nullptr) != 0) {
    std::printf("bench_present: no window\n");
    return 0;
  }
  d.state = DISPSTATE_OPEN;
  platform_window_fill_rect(&d, 0, 0, kW, kH, 0x204060);
  platform_present_pending();
  SDL_Window* window = d.platform->window;
  SDL_GetWindowSurface(window);

  qmScreenBuffer& buffer = d.platform->screen;
  std::vector<std::function<void()>> ops = {
      [&] { SDL_UpdateWindowSurface(window); },
      [&] {
        screen_mark_all(buffer);
        platform_present_pending();
      },
      [&] {
        for (int i = 0; i < 100; ++i)
          screen_mark(buffer, (i * 397) % (kW - 16), (i * 211) % (kH - 16), 16, 16);
        platform_present_pending();
      },
  };
  std::printf("driver %s, %dx%d surface\n", SDL_GetCurrentVideoDriver(), kW, kH);
  std::printf("%-40s %9s %9s  (milliseconds per call; ratio to the bare SDL_UpdateWindowSurface)\n",
              "present", "ms", "bare ms");
  row("full frame, buffer in the surface", ops[1], ops[0]);
  row("100 dirty 16x16 rectangles", ops[2], ops[0]);
  // The same full frame from the buffer's own storage, as when the surface differs from it in
  // size: the rows are copied into the surface first.
  screen_detach(buffer);
  row("full frame, buffer copied", ops[1], ops[0]);
  platform_display_free(&d);
  platform_exit();
  return 0;
}

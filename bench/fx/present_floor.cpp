// The floor beside the player's presented frames: a plain SDL2 program, no part of the player,
// that draws a whole new 1920x1080 frame into its window's surface and presents it 60 times a
// second, paced by deadlines a period apart. It runs where bench_fx runs the player (the same
// processor, which it inherits, and the same window system): a loaded host makes even this miss
// some of its periods, and its misses are the host's own, so that the player's table is read
// against them. Prints one line for bench_fx:
//   frames N mean MS max MS over20 PERCENT
//   present_floor [SECONDS]
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr int64_t kPeriodNs = 1000000000 / 60;

int64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleep_until(int64_t ns) {
  const timespec t{time_t(ns / 1000000000), long(ns % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
  }
}

// Every pixel changes each frame, as in a transition's frames.
void draw(SDL_Surface* s, int frame) {
  for (int y = 0; y < s->h; ++y) {
    uint32_t* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
    const uint32_t shade = uint32_t((y + frame * 4) & 255);
    std::fill(row, row + s->w, (shade << 16) | (uint32_t(frame & 255) << 8) | (255 - shade));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  // The window's own framebuffer (shared memory under X11), as the player presents: SDL would
  // otherwise put a GL texture behind the surface, software GL on a host without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("present floor", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kW, kH, SDL_WINDOW_SHOWN);
  if (!window) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<double> intervals;
  int64_t last = -1, next = now_ns();
  for (int frame = 0; frame < seconds * 60; ++frame) {
    SDL_PumpEvents();
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || SDL_LockSurface(s) != 0) break;
    draw(s, frame);
    SDL_UnlockSurface(s);
    if (SDL_UpdateWindowSurface(window) != 0) break;
    const int64_t shown = now_ns();
    if (last >= 0) intervals.push_back(double(shown - last) / 1e6);
    last = shown;
    // A missed deadline moves the next one on from now, as a frame-rate limit does.
    next = std::max(next + kPeriodNs, shown);
    sleep_until(next);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (intervals.empty()) return 1;
  double sum = 0, max = 0;
  size_t over = 0;
  for (double v : intervals) {
    sum += v;
    max = std::max(max, v);
    over += v > 20 ? 1 : 0;
  }
  std::printf("frames %zu mean %.3f max %.3f over20 %.2f\n", intervals.size(),
              sum / double(intervals.size()), max, 100.0 * double(over) / double(intervals.size()));
  return 0;
}

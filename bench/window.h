// For the benchmarks that time presenting to a window: SDL's offscreen and dummy video drivers
// present nowhere (a present is a copy into memory or nothing), so a time measured on them says
// nothing about a screen. Such a benchmark refuses them; scripts/run-bench gives the benchmarks an
// X server of their own when there is no display. And for the benchmarks that run the player as a
// whole process: a row in a window, as users run it, and one offscreen beside it (player_places).
#pragma once

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qmbench {

inline bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// Where a benchmark runs the player as a whole process: in a window, as users run it, when there
// is a display, and offscreen beside it (SDL's offscreen driver, which loads no window system and
// presents nowhere), so that a figure never stands for the other. Without a display the window
// row says that it was not run.
struct Place {
  const char* name;
  bool offscreen;
};

inline std::vector<Place> player_places() {
  std::vector<Place> places;
  if (has_display())
    places.push_back({"in a window", false});
  else
    std::printf("in a window: not run (no display; scripts/run-bench gives the benchmarks one)\n");
  places.push_back({"offscreen", true});
  return places;
}

// Sets the video driver of the players that this process starts from now on.
inline void use_place(const Place& place) {
  if (place.offscreen)
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

inline bool presents_nowhere(const char* driver) {
  // SDL takes the names in any case.
  return driver && (strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0);
}

// Exits with status 2 and says why when video would not reach a screen. Call it first with no
// driver (it then reads SDL_VIDEODRIVER and needs a display), and again with the driver SDL
// reports once video runs (SDL_GetCurrentVideoDriver, or the one the player recorded).
inline void require_window(const char* bench, const char* driver = nullptr) {
  const char* named = driver ? driver : std::getenv("SDL_VIDEODRIVER");
  if (presents_nowhere(named)) {
    std::fprintf(
        stderr,
        "%s: refusing SDL's %s video driver: this benchmark times presenting to a window, "
        "which that driver does not do; run it with SDL_VIDEODRIVER unset, on a display or "
        "under xvfb-run\n",
        bench, named);
    std::exit(2);
  }
  if (!driver && !has_display()) {
    std::fprintf(stderr,
                 "%s: no display: this benchmark times presenting to a window; run it on a "
                 "display or under xvfb-run (scripts/run-bench does)\n",
                 bench);
    std::exit(2);
  }
}

}  // namespace qmbench

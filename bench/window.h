// For the benchmarks that time presenting to a window: SDL's offscreen and dummy video drivers
// present nowhere (a present is a copy into memory or nothing), so a time measured on them says
// nothing about a screen. Such a benchmark refuses them; scripts/run-bench runs it under xvfb-run
// when there is no display.
#pragma once

#include <strings.h>

#include <cstdio>
#include <cstdlib>

namespace qmbench {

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
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!driver && !(display && *display) && !(wayland && *wayland)) {
    std::fprintf(stderr,
                 "%s: no display: this benchmark times presenting to a window; run it on a "
                 "display or under xvfb-run (scripts/run-bench does)\n",
                 bench);
    std::exit(2);
  }
}

}  // namespace qmbench

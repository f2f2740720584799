// The attribute query and setter, the quit switches, the modifier keys and the clipboard watch.

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sdl_lib.h"

namespace {

// Quit switches written by platform_set_attr, read through platform_quit_switches and put back to
// their defaults by platform_reset_quit_switches.
QuitSwitches g_quit;

// Reported for both the pointer width and the pointer height.
constexpr int32_t kStandardPointerSide = 16;

// Gives 0 when there is no window, no platform window, or no mouse state for that window's SDL id;
// otherwise the position after platform_window_map_point.
int32_t mouse_coordinate(const qmDisplayWindow* d, bool want_y) {
  if (!d || !d->platform || !d->platform->window) return 0;
  const InputState::Mouse* m =
      platform_input_state().mouse_in(sdl.SDL_GetWindowID(d->platform->window));
  if (!m) return 0;
  int32_t x = m->x, y = m->y;
  // Outside a letterboxed picture the window's own position stands.
  platform_window_map_point(d, m->x, m->y, &x, &y);
  return want_y ? y : x;
}

}  // namespace

// What object must be depends on code: a display window for the mouse codes, an int32_t array for
// the work area, unused otherwise; unknown codes give 0.
int32_t platform_get_attr(void* object, int32_t code) {
  int32_t w = 0, h = 0;
  switch (code) {
    case PLATATTR_DEPTH:
      return 32;
    case PLATATTR_MOUSEX:
    case PLATATTR_MOUSEY:
      return mouse_coordinate(static_cast<const qmDisplayWindow*>(object), code == PLATATTR_MOUSEY);
    case PLATATTR_POINTERWIDTH:
    case PLATATTR_POINTERHEIGHT:
      return kStandardPointerSide;
    case PLATATTR_SCREENWIDTH:
    case PLATATTR_SCREENHEIGHT:
      platform_screen_size(&w, &h);
      return code == PLATATTR_SCREENWIDTH ? w : h;
    case PLATATTR_FRAMERATE:
      return platform_frame_rate();
    case PLATATTR_CONSOLE:
      return 1;
    case PLATATTR_MENUBARHEIGHT:
      return 0;  // no menu bar of our own on this desktop
    case PLATATTR_WORKAREA:
      // A null object is skipped; the result is 0 either way.
      if (object) platform_get_work_area(static_cast<int32_t*>(object));
      return 0;
    default:
      return 0;
  }
}

// The object is ignored, and so are unknown codes.
void platform_set_attr(void*, int32_t code, int32_t value) {
  switch (code) {
    case PLATATTR_CTRLCQUIT:
      g_quit.ctrl_c = value;
      break;
    case PLATATTR_LEFTMOUSEQUIT:
      g_quit.left_mouse = value;
      break;
    case PLATATTR_ESCAPEQUIT:
      g_quit.escape = value;
      break;
    case PLATATTR_FRAMERATE:
      platform_set_frame_rate_limit(value);
      break;
    default:
      break;
  }
}

const QuitSwitches& platform_quit_switches() {
  return g_quit;
}
void platform_reset_quit_switches() {
  g_quit = QuitSwitches{};
}

int32_t platform_clipboard_watch(qmDisplayWindow*) {
  // SDL must be started first; its error is returned unchanged and nothing is enabled.
  if (int32_t err = platform_sdl_start()) return err;
  sdl.SDL_EventState(SDL_CLIPBOARDUPDATE, SDL_ENABLE);
  platform_internal::x11_clipboard_watch();
  return 0;
}

// The look that long work inside a pump takes at what has come since the pump began: the
// sibling of platform_check_quit (platform/platform.h), which answers nothing there.
#pragma once

#include <cstdint>

union SDL_Event;

// Long work that a pump finisher does (the relayout after the user resized a window) cannot pump
// again; between its steps or bands of rows it calls this: ERR_USERABORT once a quit signal came or
// the quit was requested and, after each tick (or at once with `now`), once an event that
// `gives_way` picks out waits in SDL's queue (a newer size of the window being laid out); else 0.
// Such work stops and leaves the event to the next pump. Between ticks it costs two atomic loads.
int32_t platform_check_in_pump(bool (*gives_way)(const SDL_Event& queued), bool now = false);
// True once a quit signal came or the quit was requested, before the pump has taken the signal.
bool platform_quit_pending();

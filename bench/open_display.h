// The display that the benchmarks which call the display library directly draw on or present
// from, opened as a program's CreateDisplay and OpenDisplay would open it.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "platform/window.h"

namespace qmbench {

// Display `id`, sized width x height (0 keeps the default size), opened and made current; null
// when a step fails. Borderless at the screen's corner, so that no window manager's frame or
// placement differs from run to run under what a benchmark times.
inline qm::qmDisplay* open_display(qmState* L, int32_t id, int32_t width = 0, int32_t height = 0) {
  qm::qmDisplay* d = nullptr;
  if (qm::display_create(L, qm::ObjectId{id, nullptr}, 0, &d) != 0) return nullptr;
  d->win.x = d->win.y = 0;
  d->win.flags |= WINFLAG_BORDERLESS;
  if (width > 0 && (width != d->win.width || height != d->win.height) &&
      qm::display_size_change(L, d, 0, 0, width, height, true, false, true) != 0)
    return nullptr;
  if (qm::display_prepare(L, d) != 0 || qm::display_open(L, d, 1) != 0) return nullptr;
  qm::display_make_current(d);
  return d;
}

}  // namespace qmbench

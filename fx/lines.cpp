// The line effects: the new picture one pixel line at a time, first every second line and then
// the lines between. VLINES and HLINES draw one line a frame, VLINES2 and HLINES2 both passes at
// once; V draws columns, H rows. They keep their own pace: the speed has no effect.
#include <algorithm>

#include "engine/errcodes.h"
#include "fx/steps.h"

namespace qm {

namespace {

struct Lines {
  int32_t n;         // VLINES, HLINES: twice the lines drawn
  int32_t up, down;  // VLINES2, HLINES2: the next line of each pass
};

bool columns(const qmFXRequest* r) {
  return r->effect == FX_VLINES || r->effect == FX_VLINES2;
}
int32_t extent_of(const qmFXRequest* r) {
  return columns(r) ? r->width : r->height;
}

void line(qmFXRequest* r, int32_t at) {
  if (columns(r))
    fx_show_rect(r, at, 0, 1, r->height);
  else
    fx_show_rect(r, 0, at, r->width, 1);
}

}  // namespace

int32_t fx_lines_setup(qmFXRequest* r) {
  if (!fx_priv_alloc(r, sizeof(Lines))) return ERR_MEM;
  r->frames = fx_step_count(2 * extent_of(r), 2, 0);
  return 0;
}

// Even lines forwards, then odd lines backwards.
int32_t fx_lines_frame(qmFXRequest* r, int32_t* done) {
  const int32_t extent = extent_of(r);
  auto* s = static_cast<Lines*>(r->priv);
  if (r->frame == 0) s->n = 0;
  fx_layer_unhide(r);
  const bool last = s->n >= 2 * extent;
  line(r, s->n < extent ? s->n : std::clamp(2 * extent - s->n + 1, 0, extent - 1));
  s->n += 2;
  fx_end_frame(r);
  ++r->frame;
  if (last) *done = 1;
  return 0;
}

int32_t fx_lines2_setup(qmFXRequest* r) {
  if (!fx_priv_alloc(r, sizeof(Lines))) return ERR_MEM;
  r->frames = fx_step_count(extent_of(r), 2, 0);
  return 0;
}

// Both passes at once: even lines forwards, odd ones (from the last) backwards.
int32_t fx_lines2_frame(qmFXRequest* r, int32_t* done) {
  const int32_t extent = extent_of(r);
  const int32_t first_down = extent % 2 == 0 ? extent - 1 : extent - 2;
  auto* s = static_cast<Lines*>(r->priv);
  if (r->frame == 0) s->up = 0, s->down = first_down;
  fx_layer_unhide(r);
  const bool last = s->up >= extent;
  s->down = std::max(s->down, 0);
  s->up = std::min(s->up, extent - 1);
  line(r, s->up);
  line(r, s->down);
  s->up += 2;
  s->down -= 2;
  fx_end_frame(r);
  ++r->frame;
  if (last) *done = 1;
  return 0;
}

}  // namespace qm

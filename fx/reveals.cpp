// The reveals: one straight edge moves across the picture and uncovers it, REVEALLEFT from the
// left edge, REVEALRIGHT from the right, REVEALTOP from the top, REVEALBOTTOM from the bottom.
// Each band is a pixel wider than the step, so that neighbouring bands touch.
#include <algorithm>

#include "engine/errcodes.h"
#include "fx/steps.h"

namespace qm {

namespace {

struct Reveal {
  int32_t pos;  // the column (row) of the moving edge
};

// REVEALLEFT and REVEALRIGHT move across the width, REVEALTOP and REVEALBOTTOM down the height.
bool columns(const qmFXRequest* r) {
  return r->effect == FX_REVEALLEFT || r->effect == FX_REVEALRIGHT;
}
int32_t extent_of(const qmFXRequest* r) {
  return columns(r) ? r->width : r->height;
}

void band(qmFXRequest* r, int32_t at) {
  if (columns(r))
    fx_show_rect(r, at, 0, r->speed + 1, r->height);
  else
    fx_show_rect(r, 0, at, r->width, r->speed + 1);
}

}  // namespace

// Across the width a step above half the width crawls at 1 pixel; down the height it is cut to
// half the height.
int32_t fx_reveal_setup(qmFXRequest* r) {
  if (!fx_priv_alloc(r, sizeof(Reveal))) return ERR_MEM;
  const int32_t extent = extent_of(r);
  int32_t step = fx_step_size(r, extent);
  if (step > extent / 2) step = columns(r) ? 1 : extent / 2;
  r->speed = step;
  r->frames = fx_step_count(extent - step - 1, step + 1, 0);
  return 0;
}

int32_t fx_reveal_near_frame(qmFXRequest* r, int32_t* done) {
  auto* s = static_cast<Reveal*>(r->priv);
  const int32_t extent = extent_of(r), step = r->speed;
  if (r->frame == 0) s->pos = 0;
  fx_layer_unhide(r);
  bool last = false;
  if (s->pos >= extent - step - 1) {
    s->pos = extent - step - 1;
    last = true;
  }
  band(r, s->pos);
  s->pos += step + 1;
  fx_end_frame(r);
  ++r->frame;
  if (last) *done = 1;
  return 0;
}

int32_t fx_reveal_far_frame(qmFXRequest* r, int32_t* done) {
  auto* s = static_cast<Reveal*>(r->priv);
  const int32_t extent = extent_of(r), step = r->speed;
  if (r->frame == 0) s->pos = extent - 1;
  fx_layer_unhide(r);
  bool last = false;
  if (s->pos <= step) {
    s->pos = step;
    last = true;
  }
  band(r, s->pos - step);
  s->pos -= step + 1;
  fx_end_frame(r);
  ++r->frame;
  if (last) *done = 1;
  return 0;
}

}  // namespace qm

// The curtains: VOPENCURTAIN and HOPENCURTAIN open the new picture from its centre line outwards,
// VCLOSECURTAIN and HCLOSECURTAIN close it in from both edges. V works on columns across the width,
// H on rows across the height; a hide runs the opposite one.
#include <algorithm>

#include "engine/errcodes.h"
#include "fx/steps.h"

namespace qm {

namespace {

struct Curtain {
  int32_t low, high;  // the next column (row) of each moving edge
};

// V works on columns, H on rows.
bool columns(const qmFXRequest* r) {
  return r->effect == FX_VOPENCURTAIN || r->effect == FX_VCLOSECURTAIN;
}
int32_t extent_of(const qmFXRequest* r) {
  return columns(r) ? r->width : r->height;
}

// A band of the new picture across the picture, at `at` along the extent.
void band(qmFXRequest* r, int32_t at, int32_t thickness) {
  if (columns(r))
    fx_show_rect(r, at, 0, thickness, r->height);
  else
    fx_show_rect(r, 0, at, r->width, thickness);
}

}  // namespace

int32_t fx_opencurtain_setup(qmFXRequest* r) {
  const int32_t extent = extent_of(r);
  if (!fx_priv_alloc(r, sizeof(Curtain))) return ERR_MEM;
  r->speed = std::min(fx_step_size(r, extent), extent / 4);
  r->frames = fx_step_count(extent - r->speed - (extent / 2 - 1) - 1, r->speed + 1, 0);
  return 0;
}

int32_t fx_opencurtain_frame(qmFXRequest* r, int32_t* done) {
  const int32_t extent = extent_of(r);
  auto* c = static_cast<Curtain*>(r->priv);
  const int32_t step = r->speed;
  if (r->frame == 0) c->low = extent / 2, c->high = extent / 2 - 1;
  fx_layer_unhide(r);
  bool last = false;
  if (c->high >= extent - step - 1) {
    c->high = extent - step - 1;
    last = true;
  }
  if (c->low - step < 0) c->low = step;
  band(r, c->high, step + 1);
  band(r, c->low - step, step + 1);
  c->low -= step + 1;
  c->high += step + 1;
  fx_end_frame(r);
  ++r->frame;
  if (last) *done = 1;
  return 0;
}

int32_t fx_closecurtain_setup(qmFXRequest* r) {
  const int32_t extent = extent_of(r);
  if (!fx_priv_alloc(r, sizeof(Curtain))) return ERR_MEM;
  r->speed = std::min(fx_step_size(r, extent), extent / 2);
  r->frames = fx_step_count(extent / 2, r->speed + 1, 0);
  return 0;
}

int32_t fx_closecurtain_frame(qmFXRequest* r, int32_t* done) {
  const int32_t extent = extent_of(r);
  auto* c = static_cast<Curtain*>(r->priv);
  const int32_t step = r->speed;
  if (r->frame == 0) c->low = 0, c->high = extent - 1;
  fx_layer_unhide(r);
  bool last = false;
  if (c->low >= extent / 2) {
    c->low = extent / 2;
    last = true;
  }
  band(r, c->low, step + 1);
  band(r, c->high - step, step + 1);
  c->low += step + 1;
  c->high -= step + 1;
  fx_end_frame(r);
  ++r->frame;
  if (last) *done = 1;
  return 0;
}

}  // namespace qm

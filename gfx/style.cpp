// Range rules and effect hand-over of the shape style and draw-tag records.
#include "gfx/style.h"

#include <algorithm>

namespace qm {

// Directions run clockwise from north. For example, 3 (southeast) gives right and bottom size, and
// left and top 0. Negative directions give all zeros.
void anchor_offset(int32_t size, int32_t direction, int32_t* left, int32_t* top, int32_t* right,
                   int32_t* bottom) {
  const bool known = direction >= 0 && direction <= 7;
  auto side = [&](bool on) { return known && on ? size : 0; };
  if (left) *left = side(direction >= 5 && direction <= 7);
  if (top) *top = side(direction == 7 || direction == 0 || direction == 1);
  if (right) *right = side(direction >= 1 && direction <= 3);
  if (bottom) *bottom = side(direction >= 3 && direction <= 5);
}

// Both pointers must be non-null. North grows only the height, while southeast grows both.
void anchor_adjust_xy(int32_t direction, int32_t size, int32_t* width, int32_t* height) {
  if (direction < 0 || direction > 7) return;
  if (direction != SHDWNORTH && direction != SHDWSOUTH) *width += size;
  if (direction != SHDWEAST && direction != SHDWWEST) *height += size;
}

// Negative directions and fill styles are left as they are. Only values above the range are reset.
void style_fix_counts(qmShapeStyle* style) {
  qmShapeEffects& fx = style->effects;
  fx.line_width = std::max(fx.line_width, 1);
  fx.shadow_size = std::clamp(fx.shadow_size, 1, 64);
  fx.edge_size = std::clamp(fx.edge_size, 1, 64);
  if (fx.shadow_direction > 7) fx.shadow_direction = SHDWSOUTHEAST;
  if (style->fill_style > FILLTEXTURE) style->fill_style = FILLNONE;
}

void corners_clamp(int32_t corners[4]) {
  for (int i = 0; i < 4; ++i) corners[i] = std::clamp(corners[i], 0, 100);
}

}  // namespace qm

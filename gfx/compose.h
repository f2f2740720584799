// Composition routines between the drawing, path, brush and layer commands and the pixel
// routines: transformed copies, pattern fills and the merge of a shape's fill, edge and shadow
// planes.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"
#include "gfx/blit_surface.h"
#include "gfx/blitservices.h"
#include "gfx/style.h"

namespace qm {

// A transformed copy of the w x h rectangle at (x, y) of the given planes under the 2x2 matrix
// {m0, m1, m2, m3}: a new bitmap (with a source bitmap), and a new alpha plane (with a source
// alpha plane) or else a new mask, all zero-filled outside the turned rectangle. A singular or
// non-finite matrix gives a 1 x 1 transparent result. 0, ERR_MEM or ERR_LOCKBMAP; nothing made
// survives a failure and no output is written then. Each output may be nullptr.
int32_t bitmap_transform_new(const qmBitmap* source, const qmMask* source_mask,
                             const qmAlphaChannel* source_alpha, int32_t x, int32_t y, int32_t w,
                             int32_t h, const double* matrix, int32_t smooth, qmBitmap** out_bitmap,
                             qmMask** out_mask, qmAlphaChannel** out_alpha, int32_t* out_width,
                             int32_t* out_height);

// Tiles the style's texture brush over the rectangle of target, scaled by |m0| and |m3| of the
// matrix when given. 0, or the brush lookup's or the scaler's error.
int32_t path_fill_pattern(qmState* state, qmBitmap* target, int32_t x, int32_t y, int32_t width,
                          int32_t height, const qmShapeStyle* style, const double* matrix);

struct qmShapeMerge {
  const qmAlphaChannel* fill;
  const qmAlphaChannel* edge;
  qmBitmap* target;
  qmAlphaChannel* target_alpha;
  int32_t shadow;  // flags
  int32_t edge_on;
  int32_t object_x, object_y;  // the edge plane, or the fill plane when there is no edge
  int32_t fill_x, fill_y;      // the fill plane after an edge
  int32_t shadow_x, shadow_y;
  int32_t edge_width, edge_height;
  int32_t fill_width, fill_height;
  int32_t target_width, target_height;
  uint32_t fill_colour, shadow_colour, edge_colour;
  int32_t shadow_transparency, edge_transparency, fill_transparency;
  const qmBitmap* texture;  // or nullptr
};
// Composes a shape's fill, edge and shadow into the target bitmap and its alpha plane.
void shape_merge_alpha(const qmShapeMerge& m);

}  // namespace qm

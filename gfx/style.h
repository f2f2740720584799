// The drawing settings that shapes, paths, shape layers and text share: the shape style record
// with its range rules. Defined here once; the drawing, layer and text subsystems use the record
// as it stands.
#pragma once

#include <cstdint>

#include "engine/object_id.h"
#include "gfx/polygon.h"

namespace qm {

enum : int32_t { FILLNONE = 0, FILLCOLOR = 1, FILLGRADIENT = 2, FILLTEXTURE = 3 };
enum : int32_t { STYLE_SHADOW = 32, STYLE_EDGE = 64 };  // effect flags
enum : int32_t {
  SHDWNORTH = 0,
  SHDWNORTHEAST = 1,
  SHDWEAST = 2,
  SHDWSOUTHEAST = 3,
  SHDWSOUTH = 4,
  SHDWSOUTHWEST = 5,
  SHDWWEST = 6,
  SHDWNORTHWEST = 7,
};

// The effect block of a shape style, fields in this order.
struct qmShapeEffects {
  int32_t edge_size;
  uint32_t edge_colour;  // 0xRRGGBB
  int32_t shadow_size;
  int32_t shadow_direction;
  uint32_t shadow_colour;
  int32_t line_width;
};

// The drawing settings of a shape, a path or a shape layer.
struct qmShapeStyle {
  int32_t fill_style;    // FILL*
  int32_t effect_flags;  // STYLE_SHADOW, STYLE_EDGE
  ObjectId texture_brush;
  int32_t texture_x;
  int32_t texture_y;
  qmShapeEffects effects;
};

// Margins that a shadow of size in a direction adds around an object; directions above 7 add
// none. Each output may be nullptr.
void anchor_offset(int32_t size, int32_t direction, int32_t* left, int32_t* top, int32_t* right,
                   int32_t* bottom);
// Grows an image's size for a shadow: the width for directions with a horizontal part, the
// height for those with a vertical part.
void anchor_adjust_xy(int32_t direction, int32_t size, int32_t* width, int32_t* height);
// Brings sizes, direction and fill style into range.
void style_fix_counts(qmShapeStyle* style);
// Limits four corner levels (percent) to 0..100.
void corners_clamp(int32_t corners[4]);

}  // namespace qm

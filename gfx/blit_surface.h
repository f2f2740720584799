// The two ends of a rectangle blit, as the blit functions take them: where the pixels come from
// and where they go. Call sites set them with designated initializers, so that every corner and
// bound is named where it is set: two ints swapped in a long list of arguments compile silently.
#pragma once

#include <cstdint>

namespace qm {

struct qmBitmap;
struct qmMask;
struct qmAlphaChannel;

// The rectangle's source: the bitmap, the planes it is drawn through (nullptr: none), the size of
// the plane that bounds the rectangle (it may be smaller than the bitmap), and the rectangle's
// corner in it.
struct BlitSource {
  const qmBitmap* bitmap = nullptr;
  const qmMask* mask = nullptr;
  const qmAlphaChannel* alpha = nullptr;
  int32_t width = 0, height = 0;
  int32_t x = 0, y = 0;
};

// The rectangle's target: the bitmap (for SAFEBLT nullptr is the current output), the planes kept
// in step with what is drawn where the function keeps any, the size that bounds the rectangle
// there (a destination's size or the clip size of the output), and the rectangle's corner.
struct BlitTarget {
  qmBitmap* bitmap = nullptr;
  qmMask* mask = nullptr;
  qmAlphaChannel* alpha = nullptr;
  int32_t width = 0, height = 0;
  int32_t x = 0, y = 0;
};

// What was drawn into a target as the source of the blit that follows (an image drawn, then put
// on screen). The two records hold the same fields in the same order.
inline BlitSource source_of(const BlitTarget& t) {
  return {t.bitmap, t.mask, t.alpha, t.width, t.height, t.x, t.y};
}

}  // namespace qm

// The mask modes' combine, which every plane operation of the folder that writes mask bits under a
// mode shares: the mask blit and its byte-wise steps, the rectangle operation, a written pixel, the
// alpha-to-mask loop and a shape's plotted point.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"

namespace qm {

// The mask modes' one rule, bit for bit over a byte: s the source's bits, d the destination's. A
// plotted pixel or a filled rectangle is a source of set bits; a number outside the modes leaves d.
constexpr uint8_t mask_mode_combine(uint8_t s, uint8_t d, int32_t mode) {
  switch (mode) {
    case MASKVISIBLE:
    case MASKOR:
      return uint8_t(s | d);
    case MASKINVISIBLE:
      return uint8_t(~s & d);
    case MASKVANILLACOPY:
      return s;
    case MASKXOR:
      return uint8_t(s ^ d);
    case MASKAND:
      return uint8_t(s & d);
    default:
      return d;
  }
}
// Bit x of a mask row combined with one source bit under the mode.
inline void mask_bit_combine(uint8_t* row, int32_t x, bool source, int32_t mode) {
  const uint8_t bit = uint8_t(0x80u >> (x & 7));
  uint8_t& b = row[x >> 3];
  b = uint8_t((b & ~bit) | (mask_mode_combine(source ? bit : 0, b, mode) & bit));
}

}  // namespace qm

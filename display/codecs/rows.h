// A picture handed to a writer a row at a time: packed 0xAARRGGBB words in memory, or rows that a
// function makes when asked (a brush's bitmap with its mask and alpha plane), so that no writer
// needs the whole picture as words beside the planes it comes from.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

struct PictureRows {
  const uint32_t* pixels = nullptr;  // rows pixels_per_row words apart, when make is null
  int32_t pixels_per_row = 0;
  // Row y as the picture's width in words: a pointer to them, or scratch filled and returned.
  // Called from one thread at a time unless the writer says otherwise.
  const uint32_t* (*make)(const void* context, int32_t y, uint32_t* scratch) = nullptr;
  const void* context = nullptr;

  const uint32_t* row(int32_t y, uint32_t* scratch) const {
    return make ? make(context, y, scratch) : pixels + ptrdiff_t(y) * pixels_per_row;
  }
};

inline PictureRows packed_rows(const uint32_t* pixels, int32_t width) {
  PictureRows rows;
  rows.pixels = pixels;
  rows.pixels_per_row = width;
  return rows;
}

}  // namespace qm

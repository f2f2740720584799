// PNG files through libpng and JPEG (baseline JFIF) files or memory through libjpeg-turbo, from
// the player's 0xAARRGGBB pixel words. The caller's pixels are only read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/codecs/rows.h"

struct qmFileHandle;

namespace qm {

enum : int32_t { PICTURE_TYPE_PNG = 0, PICTURE_TYPE_JPEG = 1 };

// Encoded bytes handed out by the memory encoder; free with picture_data_release.
struct qmPictureData {
  uint8_t* bytes = nullptr;
  size_t length = 0;
};
void picture_data_release(qmPictureData* data);

// Writes a picture of the type to a file (name given) or into memory (name null: *out filled).
// Rows are bytes_per_row apart; has_alpha keeps the top bytes as alpha (PNG only); quality is
// 0..100 for JPEG. 0, ERR_MEM, the type's error (ERR_SAVEPNG, ERR_WRITEJPEG) when the file
// cannot be made or the encoder fails, or ERR_USERABORT when the program must quit meanwhile
// (the platform's quit check between rows on the main thread); a file that was there stays.
int32_t picture_save(const char* name, const uint32_t* pixels, int32_t width, int32_t height,
                     int32_t bytes_per_row, int32_t type, int32_t has_alpha, int32_t quality,
                     qmPictureData* out);
// The same with the rows asked for one at a time.
int32_t picture_save_rows(const char* name, const PictureRows& rows, int32_t width, int32_t height,
                          int32_t type, int32_t has_alpha, int32_t quality, qmPictureData* out);

// The same into a file of the file layer (file given) or into memory (file null: *out filled).
// The encoder writes to the file as it goes; the caller commits or drops it.
int32_t picture_write_rows(qmFileHandle* file, const PictureRows& rows, int32_t width,
                           int32_t height, int32_t type, int32_t has_alpha, int32_t quality,
                           qmPictureData* out);

}  // namespace qm

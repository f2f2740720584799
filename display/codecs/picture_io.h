// What the picture readers share: owned files and pixel buffers, the capped pixel allocation and
// exact reads through the file layer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "gfx/bitmap.h"
#include "runtime/os/qmos.h"

namespace qm {

struct FileCloser {
  void operator()(qmFileHandle* fh) const { qmos_close(fh); }
};
using FilePtr = std::unique_ptr<qmFileHandle, FileCloser>;

struct PixelsFree {
  void operator()(uint32_t* p) const { qmos_free_pixels(p); }
};
using PixelPtr = std::unique_ptr<uint32_t[], PixelsFree>;

struct BytesFree {
  void operator()(void* p) const { std::free(p); }
};
using BytePtr = std::unique_ptr<uint8_t[], BytesFree>;

// A width x height buffer of 32-bit pixels (not cleared), or null when the size is not positive,
// beyond the picture cap or memory runs out. Freed with qmos_free_pixels. It has room for the
// bitmap of its size, so that a picture loaded whole becomes its bitmap in place
// (imagesource_take_pixels).
inline uint32_t* picture_alloc(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || !picture_size_allowed(width, height)) return nullptr;
  const size_t size =
      std::max(size_t(width) * size_t(height) * 4, qmos_bitmap_bytes(width, height));
  // A reader fills every pixel: large pages fault a large picture in per 2 MB, not per 4 KB. A
  // block the C library places itself has small pages at both ends of its mapping, 512 faults
  // for a 4 MB picture, each of them dear on a virtual machine.
  return static_cast<uint32_t*>(qmos_alloc_bulk(size));
}

// n zero-filled bytes (a picture-sized work buffer), or null.
inline uint8_t* bytes_alloc_clear(size_t n) {
  return static_cast<uint8_t*>(std::calloc(n ? n : 1, 1));
}

// Records why a read is refused (a phrase that lives for the whole run, read back through
// picture_refusal_reason) and answers code, so that a refusal is one line:
// `return picture_refuse(ERR_LOADPICTURE2, "no BM signature");`.
int32_t picture_refuse(int32_t code, const char* reason);
// The same for the helpers that answer false.
inline bool picture_refused(const char* reason) {
  picture_refuse(0, reason);
  return false;
}
void picture_reason_clear();

// true when exactly n bytes were read.
inline bool read_exact(qmFileHandle* fh, void* buffer, int64_t n) {
  return qmos_read(fh, buffer, n) == n;
}

}  // namespace qm

// Whole JPEG frames held in memory (Motion JPEG) through libjpeg-turbo's TurboJPEG API, straight
// into the player's frame words: TurboJPEG writes BGRX, which on this host is the word
// 0xXXRRGGBB, or XRGB for the byte-swapped words of a bitmap (0xBBGGRRXX), and the X byte it
// leaves undefined is cleared.
#include <turbojpeg.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

#include "display/codecs/codecs.h"
#include "engine/errcodes.h"

// jpeglib.h uses FILE and size_t without including their headers.
#include <jerror.h>
#include <jpeglib.h>

static_assert(std::endian::native == std::endian::little, "BGRX bytes are 0x00RRGGBB words");

namespace qm {

struct qmJpegFrameDecoder {
  tjhandle tj;
};

namespace {

// TurboJPEG gives a failure only as text: libjpeg's message for its code, or one of its own.
// Those for want of memory are libjpeg's two (without a backing store, reaching the limit on its
// memory fails there too), up to their first argument, and TurboJPEG's allocation failures.
bool failed_for_memory(tjhandle tj) {
  const char* said = tjGetErrorStr2(tj);
  if (!said) return false;
  jpeg_error_mgr messages;
  jpeg_std_error(&messages);
  for (int code : {JERR_OUT_OF_MEMORY, JERR_NO_BACKING_STORE}) {
    const char* text = messages.jpeg_message_table[code];
    const size_t n = std::strcspn(text, "%");
    if (n > 0 && std::strncmp(said, text, n) == 0) return true;
  }
  return std::strstr(said, "Memory allocation failure") != nullptr;
}

}  // namespace

qmJpegFrameDecoder* jpegframe_open() {
  tjhandle tj = tjInitDecompress();
  if (!tj) return nullptr;
  auto* d = new (std::nothrow) qmJpegFrameDecoder{tj};
  if (!d) tjDestroy(tj);
  return d;
}

void jpegframe_close(qmJpegFrameDecoder* d) {
  if (!d) return;
  tjDestroy(d->tj);
  delete d;
}

bool jpegframe_decode_into(qmJpegFrameDecoder* d, const uint8_t* data, size_t size, int32_t width,
                           int32_t height, uint32_t* pixels, int32_t pixels_per_row, bool swapped,
                           bool* no_memory) {
  *no_memory = false;
  if (!d || !data || !pixels || size > 0xFFFFFFFFu || pixels_per_row < width) return false;
  int w = 0, h = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(d->tj, data, static_cast<unsigned long>(size), &w, &h, &subsampling,
                          &colourspace) != 0)
    return false;
  if (w != width || h != height) return false;
  // A progressive frame of thousands of scans would keep the decoder busy for minutes.
  if (tjDecompress2(d->tj, data, static_cast<unsigned long>(size),
                    reinterpret_cast<unsigned char*>(pixels), w, pixels_per_row * 4, h,
                    swapped ? TJPF_XRGB : TJPF_BGRX, TJFLAG_LIMITSCANS) != 0 &&
      tjGetErrorCode(d->tj) != TJERR_WARNING) {
    *no_memory = failed_for_memory(d->tj);
    return false;
  }
  const uint32_t keep = swapped ? 0xFFFFFF00u : 0x00FFFFFFu;
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* row = pixels + size_t(y) * size_t(pixels_per_row);
    for (int32_t x = 0; x < w; ++x) row[x] &= keep;
  }
  return true;
}

}  // namespace qm

// The picture importer: the formats the player reads through the host's libraries (JPEG, TIFF)
// and a still GIF's first frame.

#include "display/codecs/codecs.h"
#include "display/codecs/gif.h"
#include "display/codecs/picture_io.h"
#include "engine/errcodes.h"
#include "runtime/errors.h"

namespace qm {

namespace {

// JPEG and TIFF decode from the open handle after the rewind below, so they start at byte 0; the
// GIF reader opens the file again by name.
int32_t import_open_file(const char* name, qmFileHandle* fh, int32_t* width, int32_t* height,
                         uint32_t** pixels, int32_t* has_alpha) {
  uint8_t head[PICTURE_PROBE_SIZE] = {};
  qmos_read(fh, head, sizeof head);
  qmos_seek(fh, 0, QMOS_SEEK_BEGINNING);
  *has_alpha = 0;
  switch (picture_format_of(head)) {
    case PICFMT_JPEG:
      return jpeg_read(fh, width, height, pixels);
    case PICFMT_TIFF:
      return tiff_read(fh, width, height, pixels, has_alpha);
    case PICFMT_GIF: {
      // Each top byte is cleared: 0x80123456 becomes 0x00123456.
      int32_t err = gif_load_still(name, width, height, pixels);
      // A still picture has no alpha: whatever the top bytes hold is cleared.
      if (!err && pixels && *pixels)
        for (size_t i = 0, n = size_t(*width) * size_t(*height); i < n; ++i)
          (*pixels)[i] &= 0xFFFFFF;
      return err;
    }
    default:
      return picture_refuse(ERR_LOADPICTURE2, "first bytes of no known format");
  }
}

}  // namespace

int32_t picture_import(const char* name, int32_t* width_out, int32_t* height_out,
                       uint32_t** pixels_out, int32_t* has_alpha_out, qmAlphaChannel** alpha_out) {
  picture_reason_clear();
  // No plane is produced here, so alpha_out is only cleared.
  if (alpha_out) *alpha_out = nullptr;
  FilePtr fh(qmos_open(name, QMOS_MODE_READ));
  int32_t width = 0, height = 0, has_alpha = 0;
  uint32_t* pixels = nullptr;
  // Without a pixel pointer the readers are asked for the size alone.
  int32_t err = fh ? import_open_file(name, fh.get(), &width, &height,
                                      pixels_out ? &pixels : nullptr, &has_alpha)
                   : ERR_READFILE;
  // The file is closed before any output is written; on error the outputs are untouched apart from
  // alpha_out.
  fh.reset();
  if (err) return err;
  if (pixels_out) *pixels_out = pixels;
  if (width_out) *width_out = width;
  if (height_out) *height_out = height;
  if (has_alpha_out) *has_alpha_out = has_alpha;
  return 0;
}

}  // namespace qm

// The export formats: pixels from bitmaps and the writer dispatch.
#include "display/codecs/export.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "display/codecs/codecs.h"
#include "display/codecs/gif.h"
#include "display/codecs/picture_save.h"
#include "engine/errcodes.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/quantize.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/errors.h"
#include "runtime/os/qmos.h"
#include "runtime/plugins/plugins.h"

namespace qm {

namespace {

// A bitmap with its mask and alpha plane as image_build_argb describes them, one row at a time:
// the rows that the writers of a brush ask for, so that no whole picture of words is made.
struct PlaneRows {
  qmBitmapLock lock;
  int32_t width;
  const qmMask* mask;
  const qmAlphaChannel* alpha;
  uint32_t key;
  int32_t mask_mode;
};

// Makes row y's words (already holding the bitmap's row) what the planes say.
void apply_planes(const PlaneRows& p, int32_t y, uint32_t* row) {
  for (int32_t x = 0; x < p.width; ++x) row[x] |= 0xFF000000u;
  if (p.mask && p.mask->data) {
    const uint8_t* bits = p.mask->data + size_t(y) * size_t(p.mask->bytes_per_row);
    for (int32_t x = 0; x < p.width; ++x) {
      if (mask_bit(bits, x)) continue;
      row[x] = p.mask_mode == 1 ? row[x] & 0xFFFFFFu : p.key;
    }
  }
  if (p.alpha && p.alpha->data) {
    const uint8_t* a = p.alpha->data + size_t(y) * size_t(p.alpha->bytes_per_row);
    for (int32_t x = 0; x < p.width; ++x)
      row[x] = a[x] == 0 ? p.key : (row[x] & 0xFFFFFFu) | uint32_t(a[x]) << 24;
  }
}

// PictureRows::make over PlaneRows; it only reads the planes, so threads may share it.
const uint32_t* plane_row(const void* context, int32_t y, uint32_t* scratch) {
  const auto& p = *static_cast<const PlaneRows*>(context);
  qmos_bitmap_row_to_argb(p.lock, y, p.width, scratch);
  apply_planes(p, y, scratch);
  return scratch;
}

}  // namespace

uint32_t* image_build_argb(const qmBitmap* bitmap, int32_t width, int32_t height,
                           const qmMask* mask, const qmAlphaChannel* alpha, uint32_t colour,
                           int32_t mask_mode) {
  uint32_t* out = qmos_bitmap_to_argb(bitmap, width, height);
  if (!out) return nullptr;
  const PlaneRows planes{{}, width, mask, alpha, colour & 0xFFFFFFu, mask_mode};
  for (int32_t y = 0; y < height; ++y) apply_planes(planes, y, out + size_t(y) * size_t(width));
  return out;
}

namespace {

// Pixels reduced to a palette of at most `colors` entries: rows of 0xAARRGGBB words, or a
// bitmap's rows in its own format (then without alpha). A transparent colour gets the palette's
// last entry; with alpha one entry is reserved for the pixels below half coverage.
struct PaletteSource {
  PictureRows rows;
  int32_t format = PIXFMT_XRGB;
};

// QuantizeHooks::row over the source's rows.
const void* source_row(const void* context, int32_t y, void* scratch) {
  return static_cast<const PictureRows*>(context)->row(y, static_cast<uint32_t*>(scratch));
}

struct ScratchFree {
  void operator()(uint8_t* p) const { qmos_free(p); }
};
using Indices = std::unique_ptr<uint8_t[], ScratchFree>;

// The reduction's indices (width x height, rows packed), palette and count; *marker is the
// reserved entry, or -1. 0 or ERR_MEM.
int32_t reduce_to_palette(const PaletteSource& in, int32_t width, int32_t height,
                          uint32_t transparent, int32_t has_alpha, int32_t colors, int32_t dither,
                          Indices* indices, uint32_t* palette, int32_t* count, int32_t* marker) {
  const size_t n = size_t(width) * size_t(height);
  // Every index is written, and the block lives only until the file is written.
  indices->reset(static_cast<uint8_t*>(qmos_alloc_scratch(n)));
  if (!*indices) return ERR_MEM;
  const int32_t key = transparent == IMAGE_NO_TRANSPARENT ? -1 : int32_t(transparent & 0xFFFFFFu);
  const int32_t reserve = has_alpha && key < 0;
  *count = colors;
  QuantizeHooks hooks;
  if (in.rows.make) {
    hooks.row = source_row;
    hooks.context = &in.rows;
  }
  hooks.check = platform_check_quit;
  if (!argb_quantize(in.rows.pixels, in.format, 4, width, height, in.rows.pixels_per_row,
                     indices->get(), palette, count, key, reserve, dither, &hooks))
    return hooks.stopped ? hooks.stopped : ERR_MEM;
  *marker = key >= 0 || reserve ? *count - 1 : -1;
  if (!has_alpha) return 0;
  std::vector<uint32_t> scratch;
  try {
    if (in.rows.make) scratch.resize(size_t(width));
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  for (int32_t y = 0; y < height; ++y) {
    if (const int32_t err = platform_check_quit()) return err;
    const uint32_t* row = in.rows.row(y, scratch.data());
    uint8_t* out = indices->get() + size_t(y) * size_t(width);
    for (int32_t x = 0; x < width; ++x)
      if ((row[x] >> 24) < 128) out[x] = uint8_t(*marker);
  }
  return 0;
}

int32_t write_gif(const PaletteSource& in, int32_t width, int32_t height, const char* name,
                  uint32_t transparent, int32_t has_alpha, int32_t colors, int32_t dither) {
  Indices indices;
  uint32_t palette[256] = {};
  int32_t count = 0, marker = -1;
  if (const int32_t rc = reduce_to_palette(in, width, height, transparent, has_alpha, colors,
                                           dither, &indices, palette, &count, &marker))
    return rc;
  qmGifWriter* gif = nullptr;
  int32_t rc = gifsave_open(name, width, height, &gif);
  if (rc) return rc;
  // No transparent index: a hidden pixel or the key colour is the reserved entry.
  rc = gifsave_write_frame(gif, indices.get(), width, height, 0, palette, count, -1,
                           marker >= 0 ? GIFSAVE_RESERVED : 0);
  if (rc) {
    gifsave_abort(gif);
    return rc;
  }
  return gifsave_close(gif);
}

// A format that an image-saver plug-in registered. The plug-in gets its own copy of the pixels,
// the one whole picture of words that a save makes: its interface takes no rows.
int32_t write_with_plugin(int32_t format, const PictureRows& rows, int32_t width, int32_t height,
                          int32_t has_alpha, const char* name, const ImageSaveOptions& options) {
  qmPluginEntry* saver = plugin_find_saver(QMPLUGIN_CAP_IMAGESAVER, uint32_t(format));
  if (!saver) return ERR_UNKNOWNIMGOUT;
  qmPluginImageRequest request{};
  request.width = width;
  request.height = height;
  request.quality = options.quality;
  std::vector<uint32_t> copy;
  Indices indices;
  uint32_t palette[256] = {};
  try {
    if (saver->image_saver.flags & QMPLUGIN_SAVER_ARGB) {
      copy.resize(size_t(width) * size_t(height));
      for (int32_t y = 0; y < height; ++y) {
        uint32_t* out = copy.data() + size_t(y) * size_t(width);
        const uint32_t* row = rows.row(y, out);
        if (row != out) std::memcpy(out, row, size_t(width) * 4);
      }
      request.pixels = copy.data();
      request.bytes_per_row = width * 4;
      if (has_alpha && (saver->image_saver.flags & QMPLUGIN_SAVER_ALPHA))
        request.flags |= QMPLUGIN_IMAGE_ALPHA;
    } else {
      int32_t count = 0, marker = -1;
      if (const int32_t rc =
              reduce_to_palette({rows}, width, height, options.transparent, has_alpha,
                                options.colors, options.dither, &indices, palette, &count, &marker))
        return rc;
      request.pixels = indices.get();
      request.palette = palette;
      request.bytes_per_row = width;
      request.is_palette = 1;
      request.colours = count;
      if (marker >= 0) {
        request.transparent = marker;
        request.flags |= QMPLUGIN_IMAGE_TRANSPARENT;
      }
    }
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  const auto save = plugin_entry<qmPluginSaveImageFn>(saver, PLUGIN_EP_SAVE_IMAGE);
  return plugin_save_file(name, ERR_SAVEIMAGE,
                          [&](const char* path) { return save(path, &request); });
}

int32_t write_jpeg(const PictureRows& rows, int32_t width, int32_t height, const char* name,
                   int32_t quality) {
  qmFileHandle* file = qmos_save_open(name);
  if (!file) {
    err_set_string_arg(name);
    return ERR_WRITEFILE;
  }
  int32_t rc =
      picture_write_rows(file, rows, width, height, PICTURE_TYPE_JPEG, 0, quality, nullptr);
  if (rc != 0)
    qmos_close(file);
  else if (!qmos_save_commit(file))
    rc = ERR_WRITEJPEG;
  return rc;
}

int32_t write_rows(int32_t format, const PictureRows& rows, int32_t width, int32_t height,
                   int32_t has_alpha, const char* name, const ImageSaveOptions& options) {
  switch (format) {
    case IMGFMT_BMP:
      return bmp_write_rows(name, rows, width, height);
    case IMGFMT_ILBM:
      return ilbm_save_rows(name, rows, width, height);
    case IMGFMT_PNG:
      return picture_save_rows(name, rows, width, height, PICTURE_TYPE_PNG, has_alpha, 0, nullptr);
    case IMGFMT_JPEG:
      return write_jpeg(rows, width, height, name, options.quality);
    case IMGFMT_GIF:
      return write_gif({rows}, width, height, name, options.transparent, has_alpha, options.colors,
                       options.dither);
    default:
      return write_with_plugin(format, rows, width, height, has_alpha, name, options);
  }
}

}  // namespace

int32_t image_write_file(int32_t format, const uint32_t* pixels, int32_t width, int32_t height,
                         int32_t has_alpha, const char* name, const ImageSaveOptions& options) {
  if (width < 1 || height < 1 || !picture_size_allowed(width, height)) return ERR_MEM;
  switch (format) {
    case IMGFMT_BMP:
      return bmp_write(name, pixels, width, height);
    case IMGFMT_ILBM:
      return ilbm_save(name, pixels, width, height);
    default:
      return write_rows(format, packed_rows(pixels, width), width, height, has_alpha, name,
                        options);
  }
}

int32_t image_write_bitmap(int32_t format, const qmBitmap* bitmap, int32_t width, int32_t height,
                           const qmMask* mask, const qmAlphaChannel* alpha, const char* name,
                           const ImageSaveOptions& options) {
  if (width < 1 || height < 1 || !picture_size_allowed(width, height)) return ERR_MEM;
  PlaneRows planes{{}, width, mask, alpha, options.transparent & 0xFFFFFFu, 0};
  if (!qmos_lock_bitmap(bitmap, &planes.lock) || planes.lock.width < width ||
      planes.lock.height < height) {
    qmos_unlock_bitmap(&planes.lock);
    return ERR_MEM;
  }
  int32_t rc;
  if (format == IMGFMT_GIF && !mask && !alpha) {
    // Nothing hidden: the palette is made from the bitmap's own rows in its own format.
    PaletteSource in;
    in.rows.pixels = planes.lock.pixels;
    in.rows.pixels_per_row = planes.lock.pixels_per_row;
    in.format = planes.lock.format;
    rc = write_gif(in, width, height, name, options.transparent, 0, options.colors, options.dither);
  } else {
    PictureRows rows;
    rows.make = plane_row;
    rows.context = &planes;
    // A GIF has no alpha: what a mask hides goes to its transparent entry as well.
    const int32_t has_alpha = alpha != nullptr || (mask != nullptr && format == IMGFMT_GIF);
    rc = write_rows(format, rows, width, height, has_alpha, name, options);
  }
  qmos_unlock_bitmap(&planes.lock);
  return rc;
}

void image_read_save_options(qmState* L, int32_t n, ImageSaveOptions* options) {
  if (vm_get_top(L) != n) return;
  if (vm_type(L, n) == QM_TTABLE) {
    opt_get_int(L, n, "quality", &options->quality, nullptr);
    opt_get_int(L, n, "colors", &options->colors, nullptr);
    opt_get_int(L, n, "dither", &options->dither, nullptr);
    return;
  }
  const OptNumber q = arg_get_opt_number(L, n);
  options->quality = q.absent ? 90 : q.value;
}

}  // namespace qm

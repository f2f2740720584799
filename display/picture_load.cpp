// LoadBrush and LoadBGPic: pictures from files through the image sources. Loaded pictures become
// bitmaps at once; this host has one pixel format for every bitmap, so nothing waits for the
// first display to know its format.
#include "display/picture_load.h"

#include <algorithm>

#include "display/bgpic.h"
#include "display/brush.h"
#include "display/codecs/codecs.h"
#include "display/codecs/imagecache.h"
#include "display/fill.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/blitpixels.h"
#include "gfx/pixelloops.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/os/qmos.h"

namespace qm {

namespace {

// All 32 bits set: the value that means no transparent colour, as -1 does once converted to 32
// bits.
constexpr uint32_t kNoColour = 0xFFFFFFFF;

// Any other value loses its top byte: 0x12FF8800 gives 0xFF8800, while 0xFFFFFFFF gives -1.
int32_t colour_of(uint32_t bits) {
  return bits == kNoColour ? -1 : int32_t(bits & 0xFFFFFF);
}

// A picture from the image cache: the entry's source with one more reference, and its alpha plane
// when asked for.
int32_t cache_open(const char* name, bool want_alpha, LoadedPicture* out) {
  int32_t flags = 0;
  if (int32_t err =
          imagecache_find(name, want_alpha ? 1 : 0, &out->width, &out->height, &out->pixels_per_row,
                          &out->source, want_alpha ? &out->alpha : nullptr, &flags))
    return err;
  // Flag bit 0 marks an alpha plane and bit 1 a vector picture, the same packing that
  // picture_open_cached hands to imagecache_add.
  out->has_alpha = flags & 1;
  out->is_vector = flags >> 1 & 1;
  return 0;
}

}  // namespace

int32_t transparent_colour(double value) {
  return colour_of(to_u32_bits(value));
}

int32_t opt_transparent_colour(qmState* L, int32_t t, const char* key, int32_t fallback) {
  // A fallback of -1 starts as kNoColour, so an absent key gives -1 back; any other fallback comes
  // back as its low 24 bits.
  uint32_t bits = fallback < 0 ? kNoColour : uint32_t(fallback);
  opt_get_uint(L, t, key, &bits, nullptr);
  return colour_of(bits);
}

void picture_cache_options(qmState* L, int32_t t, PictureCacheOptions* out) {
  opt_get_string(L, t, "cache", out->cache, sizeof out->cache, nullptr);
  opt_get_string(L, t, "cachedload", out->cached_load, sizeof out->cached_load, nullptr);
  out->cache_alpha = table_flag(L, t, "cachealpha");
}

int32_t picture_open_cached(const char* name, const PictureCacheOptions& cache, int32_t pen,
                            int32_t use_transparent, bool load_alpha, LoadedPicture* out) {
  // The image cache serves only the declared objects, which the start-up makes before the program
  // runs.
  const bool declaring = runtime_flags().word6 != 0;
  // A cachedload name wins over the file name: nothing is opened and the picture comes only from
  // that entry.
  if (declaring && cache.cached_load[0]) return cache_open(cache.cached_load, load_alpha, out);
  // The alpha plane is loaded for a cachealpha entry even when the caller did not ask for it; it
  // is dropped again below.
  const bool alpha_for_cache = declaring && cache.cache[0] && cache.cache_alpha && !load_alpha;
  if (int32_t err = picture_open(name, {.pen = pen, .use_transparent = use_transparent},
                                 load_alpha || alpha_for_cache, out))
    return err;
  if (declaring && cache.cache[0]) {
    if (int32_t err = imagecache_add(cache.cache, out->width, out->height, out->pixels_per_row,
                                     out->source, out->alpha, out->has_alpha | out->is_vector << 1))
      return err;
  }
  // The caller then gets no alpha plane it did not ask for, as with any picture opened without
  // load_alpha.
  if (alpha_for_cache) {
    qmos_free_alpha(out->alpha);
    out->alpha = nullptr;
  }
  return 0;
}

// Values already in out are the defaults: the transparent colour held in out is the fallback for
// the table's transparency key.
int32_t frame_load_options(qmState* L, int32_t n, FrameLoadOptions* out) {
  if (vm_type(L, n) == QM_TTABLE) {
    out->transparent = opt_transparent_colour(L, n, "transparency", out->transparent);
    out->load_alpha = table_flag(L, n, "loadalpha");
    FrameCut& cut = out->cut;
    opt_get_int(L, n, "x", &cut.x, nullptr);
    opt_get_int(L, n, "y", &cut.y, nullptr);
    opt_get_int(L, n, "width", &cut.width, nullptr);
    opt_get_int(L, n, "height", &cut.height, nullptr);
    int32_t frames_given = 0;
    opt_get_int(L, n, "frames", &cut.frames, &frames_given);
    opt_get_int(L, n, "fpr", &cut.fpr, nullptr);
    picture_cache_options(L, n, &out->cache);
    // A frames key of 0 counts as absent: frames 0 gives frames_given false and a frame count of
    // 1.
    out->frames_given = frames_given && cut.frames != 0;
    if (!out->frames_given) cut.frames = 1;
  } else if (vm_get_top(L) >= n && vm_type(L, n) != QM_TNIL) {
    out->transparent = transparent_colour(vm_arg_check_number(L, n));
  }
  return out->transparent != -1 && out->load_alpha ? ERR_MASKNALPHA : 0;
}

// The source is released only while still held, since loaders that hand a vector source on swap it
// out first.
LoadedPicture::~LoadedPicture() {
  if (source) imagesource_release(source);
  qmos_free_alpha(alpha);
  if (palette) qmos_free(palette);
}

int32_t picture_open(const char* name, const IlbmLoadOptions& ilbm, bool load_alpha,
                     LoadedPicture* out) {
  return imagesource_open(name,
                          {.load_alpha = load_alpha,
                           .keep_source = true,
                           .alpha_plane = true,
                           .palette = true,
                           .ilbm = ilbm},
                          out);
}

int32_t picture_make_planes(LoadedPicture& picture, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t transparent, Planes* out) {
  // A vector picture ignores x and y and is rendered with the identity matrix at width x height;
  // cmd_loadbrush lets only a whole vector picture through.
  if (picture.is_vector) {
    const double identity[4] = {1, 0, 0, 1};
    return image_render_vector(picture.source, identity, 0, 0, width, height, out);
  }
  // pixels points at (x, y) in rows of pixels_per_row words: x 10, y 2 and 640 per row give an
  // offset of 1290.
  const uint32_t* pixels =
      imagesource_pixels(picture.source) + ptrdiff_t(y) * picture.pixels_per_row + x;
  // A large picture's planes take a while to make: the program is served meanwhile.
  if (picture.alpha) {
    if (!(out->alpha = qmos_alloc_alpha(width, height, 0))) return ERR_MEM;
    // Rows go in bands of 256 with a quit check before each: a height of 600 gives bands of 256,
    // 256 and 88 rows.
    constexpr int32_t kBandRows = 256;
    for (int32_t row = 0; row < height; row += kBandRows) {
      if (int32_t err = platform_check_quit()) return err;
      argb_extract_alpha(pixels + ptrdiff_t(row) * picture.pixels_per_row, width,
                         std::min(kBandRows, height - row), picture.pixels_per_row,
                         out->alpha->data + size_t(row) * size_t(out->alpha->bytes_per_row),
                         out->alpha->bytes_per_row);
    }
  }
  // A whole picture becomes its bitmap where it lies: a second picture-sized buffer would cost
  // its fresh pages and a copy.
  const bool whole = x == 0 && y == 0 && width == picture.width && height == picture.height &&
                     picture.pixels_per_row == width;
  // Only a whole picture whose rows have no padding can give up its pixels; a null result from
  // imagesource_take_pixels falls through to the copying path below.
  if (uint32_t* own =
          whole ? imagesource_take_pixels(picture.source, qmos_bitmap_bytes(width, height))
                : nullptr) {
    const int32_t err = qmos_bitmap_from_pixels(own, transparent, width, height, &out->bitmap,
                                                &out->mask, platform_check_quit);
    // The source no longer owns the taken pixels, so a failure frees them here.
    if (err) qmos_free_pixels(own);
    return err;
  }
  // Every other case reads the rectangle row by row at the source's stride and leaves the source's
  // pixels in place.
  return qmos_scale_bitmap(pixels, transparent, width, height, picture.pixels_per_row, &out->bitmap,
                           &out->mask, platform_check_quit);
}

// Arguments: id (nil for a new handle), file, then an option table, a transparent colour, or a
// transparent colour, pen and use_transparent; pen and use_transparent are passed on as ILBM
// options.
int32_t cmd_loadbrush(qmState* L) {
  arg_check_count(L, 2, 5);
  const int32_t argc = vm_get_top(L);
  const NewId id =
      vm_type(L, 1) == QM_TNIL ? NewId{true, automatic_id()} : NewId{false, arg_get_id(L, 1)};
  int32_t transparent = -1, pen = -1, use_transparent = 0, global_alpha = -1;
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool load_alpha = false;
  PictureCacheOptions cache;
  if (argc == 5) {
    transparent = transparent_colour(vm_arg_check_number(L, 3));
    pen = to_i32(vm_arg_check_number(L, 4));
    use_transparent = to_i32(vm_arg_check_number(L, 5));
  } else if (argc == 3 && vm_type(L, 3) == QM_TTABLE) {
    transparent = opt_transparent_colour(L, 3, "transparency", -1);
    load_alpha = table_flag(L, 3, "loadalpha");
    opt_get_int(L, 3, "globalalpha", &global_alpha, nullptr);
    opt_get_int(L, 3, "x", &x, nullptr);
    opt_get_int(L, 3, "y", &y, nullptr);
    opt_get_int(L, 3, "width", &width, nullptr);
    opt_get_int(L, 3, "height", &height, nullptr);
    picture_cache_options(L, 3, &cache);  // "hardware" has no effect here
  } else if (argc == 3) {
    transparent = transparent_colour(vm_arg_opt_number(L, 3, -1));
  }
  // The conflict is checked before the file name is read or anything is opened.
  if (transparent != -1 && (load_alpha || global_alpha != -1)) return ERR_MASKNALPHA;
  const std::string name = arg_get_linked_file(L, 2, 0, nullptr);
  // An explicit id is checked with brush_lookup before the file is opened, so its error comes
  // first.
  if (!id.automatic)
    if (int32_t err = brush_lookup(L, id.id, false)) return err;
  ConsoleReport report(MSG_LOADING_BRUSH, name);
  LoadedPicture picture;
  if (int32_t err =
          picture_open_cached(name.c_str(), cache, pen, use_transparent, load_alpha, &picture))
    return err;

  if (x < 0 || y < 0) return ERR_NEGCOORDS;
  if (x >= picture.width || y >= picture.height) return ERR_COORDSRANGE;
  // A size not given (or not positive, as declarations pass it) is the picture's; any size is cut
  // to it.
  width = std::min(width > 0 ? width : picture.width, picture.width - x);
  // A 640 pixel wide picture with x 600 and width 0 gives min(640, 40) = 40; height follows the
  // same rule.
  height = std::min(height > 0 ? height : picture.height, picture.height - y);
  const bool whole = x == 0 && y == 0 && width == picture.width && height == picture.height;
  if (picture.is_vector && !whole) return ERR_BRUSHTYPE;
  // A vector picture takes no mask, and a transparent colour that the file itself names replaces
  // the argument's.
  if (picture.is_vector)
    transparent = -1;
  else if (picture.transparent != -1)
    transparent = picture.transparent;

  Planes planes;
  if (int32_t err = picture_make_planes(picture, x, y, width, height, transparent, &planes))
    return err;
  // globalalpha is clamped to 0..255 (300 gives 255): without an alpha plane one is made filled
  // with it, otherwise the plane's values are scaled by it.
  if (global_alpha != -1) {
    const int32_t value = std::clamp(global_alpha, 0, 255);
    if (!planes.alpha) {
      if (!(planes.alpha = qmos_alloc_alpha(width, height, 0))) return ERR_MEM;
      alpha_fill_rect(planes.alpha, 0, 0, width, height, uint8_t(value));
    } else {
      alpha_scale_intensity(planes.alpha, planes.alpha, height, value);
    }
  }
  // A vector brush takes the image source; swapping it out stops the LoadedPicture destructor from
  // releasing it. A bitmap brush gets none.
  qmImageSource* kept = nullptr;
  if (picture.is_vector) std::swap(kept, picture.source);
  qmBrush* b = nullptr;
  if (int32_t err =
          brush_new_from_planes(id.id, picture.is_vector ? BRUSHKIND_VECTOR : BRUSHKIND_BITMAP,
                                width, height, planes, transparent, kept, &b))
    return err;
  if (picture.is_vector) b->src_width = width, b->src_height = height;
  report.ok = true;
  return push_new_id(L, id, b);
}

namespace {

// The palette table: colours from index 0, at most 256, up to the first nil; the list handed to
// the reader ends with -1.
void read_palette(qmState* L, int32_t t, int32_t* palette) {
  // At most 256 entries plus the -1 end, hence the 257 slots of the caller's array: three colours
  // fill slots 0 to 2 and slot 3 gets -1.
  int32_t n = 0;
  for (; n < 256; ++n) {
    vm_raw_geti(L, t, n);
    if (vm_type(L, -1) == QM_TNIL) {
      vm_pop(L, 1);
      break;
    }
    palette[n] = int32_t(to_u32_bits(vm_arg_check_number_field(L, -1, "palette")) & 0xFFFFFF);
    vm_pop(L, 1);
  }
  palette[n] = -1;
}

}  // namespace

// With four arguments the table at 4 is the palette and argument 3 is not read; with three,
// argument 3 is an option table or a transparent colour.
int32_t cmd_loadbgpic(qmState* L) {
  arg_check_count(L, 2, 4);
  const int32_t argc = vm_get_top(L);
  int32_t transparent = -1;
  bool load_alpha = false, has_palette = false;
  int32_t palette[257];
  FillOptions fill;
  // The guard frees the fill options on every return, the early error returns included.
  struct FillGuard {
    FillOptions& f;
    ~FillGuard() { fill_options_free(f); }
  } guard{fill};
  if (argc == 4) {
    vm_arg_check_table(L, 4);
    read_palette(L, 4, palette);
    has_palette = true;
  } else if (argc == 3 && vm_type(L, 3) == QM_TTABLE) {
    transparent = opt_transparent_colour(L, 3, "transparency", -1);
    load_alpha = table_flag(L, 3, "loadalpha");
    if (int32_t err = fill_options_read(L, 3, &fill)) return err;
  } else if (argc == 3) {
    transparent = transparent_colour(vm_arg_opt_number(L, 3, -1));
  }
  if (load_alpha && transparent != -1) return ERR_MASKNALPHA;
  const std::string name = arg_get_linked_file(L, 2, 0, nullptr);
  NewId id;
  if (int32_t err = bgpic_prepare_id(L, 1, &id)) return err;
  ConsoleReport report(MSG_LOADING_BGPIC, name);
  LoadedPicture picture;
  if (int32_t err = picture_open(name.c_str(), {.user_palette = has_palette ? palette : nullptr},
                                 load_alpha, &picture))
    return err;
  if (picture.is_vector)
    transparent = -1;
  else if (picture.transparent != -1)
    transparent = picture.transparent;
  Planes planes;
  if (int32_t err =
          picture_make_planes(picture, 0, 0, picture.width, picture.height, transparent, &planes))
    return err;
  // The fill options are applied to the planes at the picture's full size before the picture is
  // created.
  if (int32_t err = fill_behind(fill, picture.width, picture.height, planes)) return err;
  qmImageSource* kept = nullptr;
  if (picture.is_vector) std::swap(kept, picture.source);
  uint32_t* colours = nullptr;
  // The palette is swapped out so the LoadedPicture destructor no longer frees it; bgpic_create
  // receives it instead.
  std::swap(colours, picture.palette);
  qmBGPic* pic = nullptr;
  const FillOptions owned = fill;
  fill.texture = nullptr;  // the picture owns the texture copy from here on
  const int32_t err = bgpic_create(id.id, picture.is_vector ? 1 : 0, picture.width, picture.height,
                                   picture.width, kept, planes.bitmap, colours, transparent,
                                   planes.mask, planes.alpha, &owned, &pic);
  // The planes are released whether or not bgpic_create succeeded, so nothing here frees them
  // after the call.
  planes.release();
  if (err) return err;
  report.ok = true;
  return push_new_id(L, id, pic);
}

}  // namespace qm

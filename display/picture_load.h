// Loading brushes and background pictures: a picture opened through the image sources, a
// rectangle of it made into a bitmap with its mask or alpha plane, and the two load commands.
#pragma once

#include <cstdint>
#include <string>

#include "display/codecs/codecs.h"
#include "display/picture.h"

struct qmState;

namespace qm {

// An opened picture, with every held part asked for; the destructor releases what is still held.
struct LoadedPicture : OpenedImage {
  LoadedPicture() = default;
  LoadedPicture(const LoadedPicture&) = delete;
  LoadedPicture& operator=(const LoadedPicture&) = delete;
  ~LoadedPicture();
};

int32_t picture_open(const char* name, const IlbmLoadOptions& ilbm, bool load_alpha,
                     LoadedPicture* out);
// The image cache of the declared objects as a loader's options name it: the start-up sets them
// where several declarations name one file.
struct PictureCacheOptions {
  char cache[1024] = "";        // "cache": the name to add the opened picture under
  char cached_load[1024] = "";  // "cachedload": the name of the entry to take it from
  bool cache_alpha = false;     // "cachealpha": the entry keeps the picture's alpha plane
};
void picture_cache_options(qmState* L, int32_t t, PictureCacheOptions* out);
// picture_open with the image cache: while the start-up creates the declared objects, a
// cached_load name ("" none) takes the picture from the cache entry of that name, and a cache name
// adds the opened picture to the cache under it (with its alpha plane for cache_alpha). Outside the
// start-up both names are ignored.
int32_t picture_open_cached(const char* name, const PictureCacheOptions& cache, int32_t pen,
                            int32_t use_transparent, bool load_alpha, LoadedPicture* out);

// A transparent colour as a script gives it: 0xRRGGBB, or -1 for none, which #NOTRANSPARENCY
// (-1 as 32 bits) means as well.
int32_t transparent_colour(double value);
// Field key of the option table at t as a transparent colour; fallback when it is absent.
int32_t opt_transparent_colour(qmState* L, int32_t t, const char* key, int32_t fallback);

// The cut of frames out of a picture: frame i at column i mod fpr and row i div fpr, offset by
// (x, y); fpr below 1 puts every frame in one row.
struct FrameCut {
  int32_t width = 0, height = 0, frames = 1, fpr = 0, x = 0, y = 0;
};
// The options of the loaders that make frames of a file (LoadAnim, LoadSprite).
struct FrameLoadOptions {
  int32_t transparent = -1;  // 0xRRGGBB that becomes the frames' mask, -1 none
  bool load_alpha = false;
  FrameCut cut;
  bool frames_given = false;  // the file is a picture to cut, also when it is an anim file
  PictureCacheOptions cache;
};
// Argument n: an option table, or a transparent colour in its place (-1 none). A frame count of
// 0, as declarations pass for none, counts as not given. 0, or ERR_MASKNALPHA for a transparent
// colour together with loadalpha.
int32_t frame_load_options(qmState* L, int32_t n, FrameLoadOptions* out);
// The rectangle (x, y, width, height) as a bitmap with a mask of the pixels that differ from
// transparent (none for -1) and, when the picture's alpha was loaded, its alpha plane. A vector
// picture is drawn at its own size. The pixels of a whole picture that nothing else holds become
// the bitmap itself: the picture has no pixels afterwards. 0 or an error code.
int32_t picture_make_planes(LoadedPicture& picture, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t transparent, Planes* out);

int32_t cmd_loadbrush(qmState* L);
int32_t cmd_loadbgpic(qmState* L);

}  // namespace qm

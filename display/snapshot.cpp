// SaveSnapshot and its capture hooks.
#include "display/snapshot.h"

#include "display/codecs/export.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "runtime/args.h"

namespace qm {

namespace {

// The default hook before any capture is installed: the desktop answers ERR_MEM, the window and
// display ERR_CLOSEDDISPDRAW, and the out bitmap is never written.
int32_t capture_nothing(int32_t type, qmBitmap**) {
  return type == SNAPDESKTOP ? ERR_MEM : ERR_CLOSEDDISPDRAW;
}

SnapshotHooks g_hooks{capture_nothing};

}  // namespace

SnapshotHooks& snapshot_hooks() {
  return g_hooks;
}
// Puts the default hook back, so later saves fail as above until a capture is installed again.
void snapshot_hooks_reset() {
  g_hooks = SnapshotHooks{capture_nothing};
}

int32_t snapshot_save(const char* name, int32_t type, int32_t format,
                      const ImageSaveOptions& options) {
  // The type is checked before the hook runs, so a capture only ever sees these three types.
  if (type != SNAPWINDOW && type != SNAPDISPLAY && type != SNAPDESKTOP) return ERR_WRONGUSAGE;
  qmBitmap* bitmap = nullptr;
  if (const int32_t err = g_hooks.capture(type, &bitmap)) return err;
  uint32_t* pixels = qmos_bitmap_to_argb(bitmap, bitmap->width, bitmap->height);
  // The size is read before the bitmap is freed; the bitmap is freed before the null check, so it
  // is released on both paths.
  const int32_t width = bitmap->width, height = bitmap->height;
  qmos_free_bitmap(bitmap);
  if (!pixels) return ERR_MEM;
  // Forces each pixel's top byte to full, and the size_t product cannot overflow int for large
  // pictures.
  for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) pixels[i] |= 0xFF000000u;
  ImageSaveOptions opaque = options;
  opaque.transparent = IMAGE_NO_TRANSPARENT;
  const int32_t rc = image_write_file(format, pixels, width, height, 0, name, opaque);
  qmos_free_pixels(pixels);
  return rc;
}

int32_t cmd_savesnapshot(qmState* L) {
  arg_check_count(L, 1, 4);
  const char* name = vm_arg_check_string(L, 1, nullptr);
  const int32_t type = to_i32(vm_arg_opt_number(L, 2, SNAPWINDOW));
  const int32_t format = to_i32(vm_arg_opt_number(L, 3, IMGFMT_BMP));
  ImageSaveOptions options;
  image_read_save_options(L, 4, &options);
  return snapshot_save(name, type, format, options);
}

}  // namespace qm

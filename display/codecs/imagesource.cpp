// Image sources: the one front end of every picture load. Image-loader plug-ins are asked first;
// then the built-in detector picks a reader by the file's first bytes.
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "display/codecs/codecs.h"
#include "display/codecs/picture_io.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "gfx/pixelloops.h"
#include "runtime/errors.h"
#include "runtime/plugins/plugins.h"

namespace qm {

namespace {

// A plug-in of kind 2 is called through the manager's indirect path, which answers 0 to
// everything: such a plug-in never claims a picture.
constexpr int32_t kIndirectPluginKind = 2;

// Both the open and the info scans skip every node that lacks the image capability, has no entry
// record, or is of the indirect kind.
bool is_image_loader(const qmPluginNode* n) {
  return (n->caps & QMPLUGIN_CAP_IMAGE) && n->handle && n->handle->entry &&
         n->handle->entry->kind != kIndirectPluginKind;
}

// A plug-in's report is used only when it describes a picture the player can hold.
bool plugin_report_valid(const qmPluginImageInfo& info) {
  // The stride must cover the width, and the size check is applied to stride times height: a
  // report of width 100 with pixels_per_row 64 is refused.
  return info.width >= 1 && info.height >= 1 && info.pixels_per_row >= info.width &&
         picture_size_allowed(info.pixels_per_row, info.height);
}

void set_out(int32_t* p, int32_t v) {
  if (p) *p = v;
}

// calloc zeroes loader, handle and pixels, so a fresh source counts as built-in until a plug-in
// claims it; the count of 1 belongs to the creator.
qmImageSource* new_source() {
  auto* s = static_cast<qmImageSource*>(std::calloc(1, sizeof(qmImageSource)));
  if (s) s->refcount = 1;
  return s;
}

// Deleter for unique_ptr: drops one reference, freeing the source when none remain.
struct SourceRelease {
  void operator()(qmImageSource* s) const { imagesource_release(s); }
};

// Copies the top byte of every pixel into a new plane; null when it cannot be made.
qmAlphaChannel* alpha_from_pixels(const uint32_t* pixels, int32_t width, int32_t height,
                                  int32_t pixels_per_row) {
  qmAlphaChannel* a = qmos_alloc_alpha(width, height, 0);
  if (!a) return nullptr;
  argb_extract_alpha(pixels, width, height, pixels_per_row, a->data, a->bytes_per_row);
  return a;
}

// Each thread keeps its own last reason; detection and import clear it before they start.
thread_local const char* refusal_reason = nullptr;

}  // namespace

const char* picture_refusal_reason() {
  return refusal_reason;
}

// Returning the code lets callers write return picture_refuse(...); a code of 0 still records the
// reason.
int32_t picture_refuse(int32_t code, const char* reason) {
  refusal_reason = reason;
  return code;
}

void picture_reason_clear() {
  refusal_reason = nullptr;
}

// Reads up to 12 bytes of h, which callers fill from a PICTURE_PROBE_SIZE buffer; BMP needs only
// two matching bytes, so it is tested after the longer signatures.
qmPictureFormat picture_format_of(const uint8_t* h) {
  if (!std::memcmp(h, "FORM", 4) && !std::memcmp(h + 8, "ILBM", 4)) return PICFMT_ILBM;
  if (h[0] == 0x89 && !std::memcmp(h + 1, "PNG", 3)) return PICFMT_PNG;
  // Any first segment: photos may begin with a quantisation table, Adobe's segment or no
  // application segment at all. The importer refuses a stream it cannot decode.
  if (h[0] == 0xFF && h[1] == 0xD8 && h[2] == 0xFF) return PICFMT_JPEG;
  if (h[0] == 'B' && h[1] == 'M') return PICFMT_BMP;
  // The two TIFF byte orders.
  if (!std::memcmp(h, "MM\0*", 4) || !std::memcmp(h, "II*\0", 4)) return PICFMT_TIFF;
  if (!std::memcmp(h, "GIF87a", 6) || !std::memcmp(h, "GIF89a", 6)) return PICFMT_GIF;
  return PICFMT_UNKNOWN;
}

int32_t qmos_detect_picture(const char* name, const IlbmLoadOptions& ilbm, uint32_t** pixels,
                            uint32_t** palette, int32_t* transparent, int32_t* width,
                            int32_t* height, int32_t* has_alpha) {
  // The name is set as the error argument first, so every failure below reports it.
  err_set_string_arg(name);
  picture_reason_clear();
  // Zero-filled so a file shorter than the probe is compared against zeros.
  uint8_t head[PICTURE_PROBE_SIZE] = {};
  {
    // The scope closes the file before the chosen loader opens it again by name.
    FilePtr fh(qmos_open(name, QMOS_MODE_READ));
    if (!fh) return ERR_READFILE;
    qmos_read(fh.get(), head, sizeof head);
  }

  int32_t w = 0, h = 0, alpha = 0, trans = -1;
  uint32_t* px = nullptr;
  uint32_t* pal = nullptr;
  // Loaders get a null pixel pointer when the caller asked for no pixels.
  uint32_t** want = pixels ? &px : nullptr;
  int32_t err = ERR_LOADPICTURE2;
  switch (picture_format_of(head)) {
    case PICFMT_ILBM:
      err = ilbm_load(name, ilbm.user_palette, ilbm.pen, ilbm.use_transparent, &trans, &w, &h, want,
                      (pixels && palette) ? &pal : nullptr);
      break;
    case PICFMT_PNG:
      err = png_load(name, &w, &h, want, &alpha, nullptr);
      break;
    case PICFMT_BMP:
      err = bmp_load(name, &w, &h, want, &alpha);
      break;
    case PICFMT_JPEG:
    case PICFMT_TIFF:
    case PICFMT_GIF:
      err = picture_import(name, &w, &h, want, &alpha, nullptr);
      break;
    case PICFMT_UNKNOWN:
      picture_refuse(err, "first bytes of no known format");
      break;
  }
  // On failure none of the out values is written.
  if (err) return err;
  if (pixels) *pixels = px;
  if (palette) *palette = pal;
  // Stays -1 unless the ILBM loader sets it.
  set_out(transparent, trans);
  set_out(width, w);
  set_out(height, h);
  set_out(has_alpha, alpha);
  return 0;
}

int32_t imagesource_open(const char* name, const ImageOpenRequest& request, OpenedImage* out) {
  // The file layer's allocations may throw on the way: the source goes back on every exit.
  std::unique_ptr<qmImageSource, SourceRelease> owner(new_source());
  qmImageSource* s = owner.get();
  if (!s) return ERR_MEM;

  int32_t w = 0, h = 0, ppr = 0, has_alpha = 0, is_vector = 0, transparent = -1;
  uint32_t* palette = nullptr;
  bool want_alpha = request.load_alpha;

  // Plug-ins are asked in list order; the first whose load returns a handle claims the file, and a
  // failure after that is not retried with another plug-in or the built-in readers.
  for (qmPluginNode* n = plugin_list(); n; n = n->next) {
    if (!is_image_loader(n)) continue;
    qmPluginEntry* e = n->handle->entry;
    auto load = plugin_entry<qmPluginLoadImageFn>(e, PLUGIN_EP_LOAD_IMAGE);
    auto get = plugin_entry<qmPluginGetImageFn>(e, PLUGIN_EP_GET_IMAGE);
    auto free_image = plugin_entry<qmPluginFreeImageFn>(e, PLUGIN_EP_FREE_IMAGE);
    // A plug-in lacking any of the three entry points is skipped.
    if (!load || !get || !free_image) continue;
    qmPluginImageInfo info{};
    void* handle = load(name, &info);
    if (!handle) continue;
    // Loader and handle are set before the report is checked, so on the error return the owner's
    // release hands the handle back through the plug-in's FreeImage.
    s->loader = e;
    s->handle = handle;
    uint32_t* px = plugin_report_valid(info) ? get(handle, &info) : nullptr;
    // GetImage may update the record: it is checked again before the pixels are trusted.
    if (!px || !plugin_report_valid(info)) {
      err_set_string_arg(name);
      return ERR_LOADPICTURE2;
    }
    s->pixels = px;
    w = info.width;
    h = info.height;
    ppr = info.pixels_per_row;
    has_alpha = info.has_alpha != 0;
    is_vector = info.type == 1;
    if (info.alpha_required) want_alpha = true;
    break;
  }

  const bool take_palette = out && request.palette;
  // No plug-in claimed the file: the built-in detector reads it.
  if (!s->loader) {
    uint32_t* px = nullptr;
    int32_t err = qmos_detect_picture(name, request.ilbm, &px, take_palette ? &palette : nullptr,
                                      &transparent, &w, &h, &has_alpha);
    if (err) return err;
    // Handle and pixels are the same buffer: release frees it by handle, and
    // imagesource_take_pixels requires the two to be equal.
    s->handle = px;
    s->pixels = px;
    // Built-in pixels are packed, so the stride equals the width.
    ppr = w;
  }

  qmAlphaChannel* alpha = nullptr;
  if (want_alpha) {
    int32_t err = 0;
    // Alpha wanted but not present gives ERR_NOALPHA; the palette is freed here and the source by
    // the owner on return.
    if (!has_alpha) {
      err_set_string_arg(name);
      err = ERR_NOALPHA;
    } else if (out && request.alpha_plane && !(alpha = alpha_from_pixels(s->pixels, w, h, ppr))) {
      err = ERR_MEM;
    }
    if (err) {
      std::free(palette);
      return err;
    }
  }

  // Without keep_source the owner releases the source on return, freeing its pixels, and
  // out->source is null.
  s = out && request.keep_source ? owner.release() : nullptr;
  if (out)
    *out = {.source = s,
            .alpha = alpha,
            .palette = palette,
            .transparent = transparent,
            .width = w,
            .height = h,
            .pixels_per_row = ppr,
            .has_alpha = has_alpha,
            .is_vector = is_vector};
  return 0;
}

void imagesource_retain(qmImageSource* s) {
  if (s) ++s->refcount;
}

// Reaching zero frees the picture through the plug-in's FreeImage when a plug-in loaded it,
// otherwise through qmos_free_pixels, then the record.
void imagesource_release(qmImageSource* s) {
  if (!s || --s->refcount > 0) return;
  if (s->handle) {
    if (s->loader) {
      auto free_image = plugin_entry<qmPluginFreeImageFn>(s->loader, PLUGIN_EP_FREE_IMAGE);
      if (free_image) free_image(s->handle);
    } else {
      qmos_free_pixels(static_cast<uint32_t*>(s->handle));
    }
  }
  std::free(s);
}

// s must not be null.
uint32_t* imagesource_pixels(const qmImageSource* s) {
  return s->pixels;
}

// Hands over the built-in buffer without copying, only when the source is built-in, has a single
// reference, its handle is its pixels, and the allocation holds at least bytes; a 100 x 50 picture
// needs 20000.
uint32_t* imagesource_take_pixels(qmImageSource* s, size_t bytes) {
  if (!s || s->loader || s->refcount != 1 || !s->pixels || s->handle != s->pixels ||
      malloc_usable_size(s->pixels) < bytes)
    return nullptr;
  uint32_t* px = s->pixels;
  // Afterwards the source owns no pixels, so a later release frees only the record.
  s->handle = s->pixels = nullptr;
  return px;
}

// Returns 1 with the size filled in, 0 when neither a plug-in's IsImage nor the built-in detector
// recognises the file.
int32_t image_get_info(const char* name, int32_t* is_vector, int32_t* width, int32_t* height,
                       int32_t* has_alpha) {
  for (qmPluginNode* n = plugin_list(); n; n = n->next) {
    if (!is_image_loader(n)) continue;
    auto is_image = plugin_entry<qmPluginIsImageFn>(n->handle->entry, PLUGIN_EP_IS_IMAGE);
    qmPluginImageInfo info{};
    if (!is_image || !is_image(name, &info)) continue;
    set_out(width, info.width);
    set_out(height, info.height);
    set_out(has_alpha, info.has_alpha != 0);
    set_out(is_vector, info.type == 1);
    return 1;
  }
  int32_t w = 0, h = 0, a = 0;
  // Detection without pixels and with default ILBM options; on failure the out pointers are
  // untouched.
  if (qmos_detect_picture(name, {}, nullptr, nullptr, nullptr, &w, &h, &a)) return 0;
  set_out(width, w);
  set_out(height, h);
  set_out(has_alpha, a);
  set_out(is_vector, 0);
  return 1;
}

int32_t image_render_vector(qmImageSource* s, const double* matrix, double tx, double ty,
                            int32_t width, int32_t height, Planes* out) {
  // Only plug-in sources can be rendered; matrix must hold four values.
  if (!s || !s->loader) return ERR_TFIMAGE;
  auto transform = plugin_entry<qmPluginTransformImageFn>(s->loader, PLUGIN_EP_TRANSFORM_IMAGE);
  auto get = plugin_entry<qmPluginGetImageFn>(s->loader, PLUGIN_EP_GET_IMAGE);
  if (!transform || !get) return ERR_TFIMAGE;
  qmPluginTransformInfo t{{matrix[0], matrix[1], matrix[2], matrix[3]}, tx, ty};
  if (!transform(s->handle, &t, width, height)) return ERR_TFIMAGE;
  qmPluginImageInfo info{};
  // The requested size is preset as the report the plug-in may update.
  info.width = width;
  info.height = height;
  info.pixels_per_row = width;
  uint32_t* px = get(s->handle, &info);
  // The bitmap is width x height whatever the plug-in reports; its rows must cover that.
  if (!px || info.pixels_per_row < width || !picture_size_allowed(info.pixels_per_row, height))
    return ERR_TFIMAGE;
  // The handle is unchanged, so release still frees the image through FreeImage.
  s->pixels = px;

  qmAlphaChannel* a = nullptr;
  if (info.has_alpha && !(a = alpha_from_pixels(px, width, height, info.pixels_per_row)))
    return ERR_MEM;
  qmBitmap* bm = nullptr;
  qmMask* m = nullptr;
  // On failure the alpha plane is freed and out is left untouched.
  int32_t err = qmos_scale_bitmap(px, -1, width, height, info.pixels_per_row, &bm, &m);
  if (err) {
    qmos_free_alpha(a);
    return err;
  }
  out->bitmap = bm;
  out->mask = nullptr;
  out->alpha = a;
  return 0;
}

}  // namespace qm

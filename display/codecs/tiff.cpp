// TIFF pictures through libtiff, read through the file layer, rows in the order the file stores
// them (the orientation tag is not applied, as no JPEG orientation is). Straight (unassociated)
// alpha of an RGB picture of 32 or 64 bits per pixel is kept as it stands and reported; other
// alpha (premultiplied, or beside grey or palette colours) is dropped and the colours load as
// stored. The picture is read in bands of whole strips or tiles, and the file in blocks, so that
// the program is served while a large picture loads (a single strip of a large compressed picture
// is still decoded in one go: libtiff offers nothing between its rows).
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "display/codecs/codecs.h"
#include "display/codecs/picture_io.h"
#include "display/codecs/tiff_lib.h"
#include "engine/errcodes.h"
#include "platform/platform.h"

namespace qm {

namespace {

// libtiff's client handle: the file, ERR_USERABORT once a read stopped because the program must
// quit, and whether an error libtiff reported came from an allocation that failed.
struct TiffInput {
  qmFileHandle* fh;
  int32_t quit;
  bool out_of_memory;
};

qmFileHandle* fh_of(thandle_t h) {
  return static_cast<TiffInput*>(h)->fh;
}

extern "C" tmsize_t tiff_read_proc(thandle_t h, void* buffer, tmsize_t n) {
  constexpr tmsize_t kBlock = tmsize_t(1) << 22;
  auto* in = static_cast<TiffInput*>(h);
  auto* out = static_cast<uint8_t*>(buffer);
  tmsize_t done = 0;
  while (done < n) {
    if ((in->quit = platform_check_quit())) return -1;
    const int64_t got = qmos_read(in->fh, out + done, int64_t(std::min(kBlock, n - done)));
    if (got < 0) return -1;
    if (got == 0) break;
    done += tmsize_t(got);
  }
  return done;
}
extern "C" tmsize_t tiff_write_proc(thandle_t, void*, tmsize_t) {
  return 0;
}
extern "C" toff_t tiff_seek_proc(thandle_t h, toff_t offset, int whence) {
  int32_t mode = whence == SEEK_SET   ? QMOS_SEEK_BEGINNING
                 : whence == SEEK_CUR ? QMOS_SEEK_CURRENT
                                      : QMOS_SEEK_END;
  qmos_seek(fh_of(h), int64_t(offset), mode);
  return toff_t(qmos_seek(fh_of(h), 0, QMOS_SEEK_CURRENT));
}
extern "C" int tiff_close_proc(thandle_t) {
  return 0;
}
extern "C" toff_t tiff_size_proc(thandle_t h) {
  int64_t here = qmos_seek(fh_of(h), 0, QMOS_SEEK_END);
  return toff_t(qmos_seek(fh_of(h), here, QMOS_SEEK_BEGINNING));
}
extern "C" int tiff_map_proc(thandle_t, void**, toff_t*) {
  return 0;
}
extern "C" void tiff_unmap_proc(thandle_t, void*, toff_t) {}
extern "C" int tiff_quiet_handler(TIFF*, void*, const char*, const char*, va_list) {
  return 1;
}
// libtiff tells a failed allocation (its own or a codec's) from a damaged file only in the words
// of its message, which differ at every place; the allocator's errno, still fresh when libtiff
// reports the failure it led to, says it alike for all of them.
extern "C" int tiff_error_handler(TIFF*, void* input, const char*, const char*, va_list) {
  if (errno == ENOMEM) static_cast<TiffInput*>(input)->out_of_memory = true;
  return 1;
}

// The code of a libtiff call that failed: the program's quit, memory, or the file's fault.
int32_t tiff_failure(const TiffInput& in, const char* reason) {
  if (in.quit) return in.quit;
  if (in.out_of_memory) return picture_refuse(ERR_MEM, "out of memory in the decoder");
  return picture_refuse(ERR_LOADPICTURE2, reason);
}

struct TiffClose {
  void operator()(TIFF* t) const { libtiff.TIFFClose(t); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffClose>;

int64_t g_allocation_floor = kTiffAllocationFloor;

// Opens the file from its start, libtiff allowed `cap` bytes in one allocation; ERR_MEM when the
// options cannot be made, else 0 with *tif null when libtiff refused the file.
int32_t tiff_open(TiffInput* in, int64_t cap, TiffHandle* tif) {
  TIFFOpenOptions* options = libtiff.TIFFOpenOptionsAlloc();
  if (!options) return ERR_MEM;
  libtiff.TIFFOpenOptionsSetErrorHandlerExtR(options, tiff_error_handler, in);
  libtiff.TIFFOpenOptionsSetWarningHandlerExtR(options, tiff_quiet_handler, nullptr);
  libtiff.TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(cap));
  qmos_seek(in->fh, 0, QMOS_SEEK_BEGINNING);
  in->out_of_memory = false;
  errno = 0;
  tif->reset(libtiff.TIFFClientOpenExt("picture", "rm", in, tiff_read_proc, tiff_write_proc,
                                       tiff_seek_proc, tiff_close_proc, tiff_size_proc,
                                       tiff_map_proc, tiff_unmap_proc, options));
  libtiff.TIFFOpenOptionsFree(options);
  return 0;
}

// The most that reading this picture asks of libtiff at once: a decoded strip or tile, with the
// other planes' beside it when each sample has a plane of its own (up to four), or a stored one,
// which holds at most half again its decoded size (LZW's 12-bit codes for 8-bit samples).
uint64_t tiff_largest_allocation(TIFF* tif) {
  uint16_t planar = PLANARCONFIG_CONTIG;
  libtiff.TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  const uint64_t unit =
      libtiff.TIFFIsTiled(tif) ? libtiff.TIFFTileSize64(tif) : libtiff.TIFFStripSize64(tif);
  return std::max(unit * (planar == PLANARCONFIG_SEPARATE ? 4 : 1), unit / 2 * 3);
}

// 1 when the picture's first extra sample is straight alpha.
bool has_straight_alpha(TIFF* tif) {
  uint16_t count = 0;
  uint16_t* kinds = nullptr;
  return libtiff.TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count >= 1 &&
         kinds[0] == EXTRASAMPLE_UNASSALPHA;
}

// 1 for the straight alpha that the player keeps: beside RGB colours in 32 or 64 bits per pixel.
// libtiff's RGBA reader gives grey and palette pictures an opaque plane whatever their alpha
// holds, and other depths carry no alpha that the player reads.
bool keeps_alpha(TIFF* tif) {
  uint16_t photometric = 0, samples = 0, bits = 0;
  if (!libtiff.TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric) ||
      !libtiff.TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) ||
      !libtiff.TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits))
    return false;
  return photometric == PHOTOMETRIC_RGB && samples == 4 && (bits == 8 || bits == 16);
}

// Rows a band holds: whole strips or tiles (a band that cut one would decode it again for the next
// band), at least kBandRows.
uint32_t band_rows(TIFF* tif, uint32_t height) {
  constexpr uint32_t kBandRows = 64;
  uint32_t unit = 0;
  const bool tiled = libtiff.TIFFIsTiled(tif);
  if (!libtiff.TIFFGetFieldDefaulted(tif, tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP,
                                     &unit) ||
      unit == 0 || unit >= height)
    return height;
  return std::min(height, (kBandRows + unit - 1) / unit * unit);
}

// The picture's rows top-down into px (w x h words), band by band; 0, ERR_LOADPICTURE2 or
// ERR_USERABORT.
int32_t read_bands(TIFF* tif, const TiffInput& in, uint32_t w, uint32_t h, uint32_t* px) {
  char message[1024];
  TIFFRGBAImage img{};
  if (!libtiff.TIFFRGBAImageBegin(&img, tif, 1, message))
    return tiff_failure(in, "sample layout not read");
  img.req_orientation = ORIENTATION_TOPLEFT;
  const uint32_t band = band_rows(tif, h);
  int32_t err = 0;
  for (uint32_t y = 0; y < h && !err; y += band) {
    if ((err = platform_check_quit())) break;
    img.row_offset = int(y);
    img.col_offset = 0;
    if (!libtiff.TIFFRGBAImageGet(&img, px + size_t(y) * w, w, std::min(band, h - y)))
      err = tiff_failure(in, "damaged tiff data");
  }
  libtiff.TIFFRGBAImageEnd(&img);
  return err;
}

}  // namespace

void tiff_set_allocation_floor(int64_t bytes) {
  g_allocation_floor = bytes;
}

int32_t tiff_read(qmFileHandle* fh, int32_t* width, int32_t* height, uint32_t** pixels,
                  int32_t* has_alpha) {
  picture_reason_clear();
  if (!tiff_load()) return picture_refuse(ERR_LOADPICTURE2, "tiff library cannot be opened");
  TiffInput in{fh, 0, false};
  TiffHandle tif;
  if (int32_t err = tiff_open(&in, g_allocation_floor, &tif)) return err;
  if (!tif) return tiff_failure(in, "damaged tiff header");
  uint32_t w = 0, h = 0;
  if (!libtiff.TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) ||
      !libtiff.TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h) || w < 1 || h < 1)
    return picture_refuse(ERR_LOADPICTURE2, "width or height missing or 0");
  if (!picture_size_allowed(w, h)) return picture_refuse(ERR_MEM, "picture larger than allowed");
  const bool straight = has_straight_alpha(tif.get());
  const bool keep_alpha = straight && keeps_alpha(tif.get());
  *width = int32_t(w);
  *height = int32_t(h);
  *has_alpha = keep_alpha;
  if (!pixels) return 0;

  char message[1024];
  if (!libtiff.TIFFRGBAImageOK(tif.get(), message))
    return picture_refuse(ERR_LOADPICTURE2, "sample layout not read");
  // The floor keeps a hostile file's tags from talking libtiff into a huge allocation. A picture
  // whose own strips or tiles need more has it raised for itself, on a second opening (libtiff
  // takes its cap only as it opens a file), up to what a picture within the cap may need: its
  // pixels in one strip of four 16-bit samples each, stored half again as large. libtiff rounds
  // its buffers up a little.
  constexpr uint64_t kMostAtOnce = uint64_t(kPictureMaxPixels) * 8 / 2 * 3;
  constexpr int64_t kRounding = int64_t(1) << 20;
  const uint64_t most = tiff_largest_allocation(tif.get());
  if (most > kMostAtOnce) return picture_refuse(ERR_MEM, "strip or tile larger than allowed");
  if (const int64_t cap = int64_t(most) + kRounding; cap > g_allocation_floor) {
    tif.reset();
    if (int32_t err = tiff_open(&in, cap, &tif)) return err;
    if (!tif) return tiff_failure(in, "damaged tiff header");
  }
  // libtiff premultiplies straight alpha on the way out; declared as premultiplied, the samples
  // pass unchanged and stay straight.
  if (straight) {
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    libtiff.TIFFGetField(tif.get(), TIFFTAG_EXTRASAMPLES, &count, &kinds);
    std::vector<uint16_t> declared(kinds, kinds + count);
    declared[0] = EXTRASAMPLE_ASSOCALPHA;
    if (!libtiff.TIFFSetField(tif.get(), TIFFTAG_EXTRASAMPLES, count, declared.data()))
      return tiff_failure(in, "extra samples not declared");
  }
  // Rows as stored: the reader turns the picture upright only by this tag.
  libtiff.TIFFSetField(tif.get(), TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  PixelPtr px(picture_alloc(*width, *height));
  if (!px) return picture_refuse(ERR_MEM, "out of memory for the picture");
  if (int32_t err = read_bands(tif.get(), in, w, h, px.get())) return err;
  // libtiff's words are A, B, G, R from the top byte down.
  const uint32_t keep = keep_alpha ? 0xFF000000u : 0;
  for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
    uint32_t v = px[i];
    px[i] = (v & keep) | (uint32_t(TIFFGetR(v)) << 16) | (uint32_t(TIFFGetG(v)) << 8) | TIFFGetB(v);
  }
  *pixels = px.release();
  return 0;
}

}  // namespace qm

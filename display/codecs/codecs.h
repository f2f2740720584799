// Pictures in files: the image sources that every picture load goes through, detection of the
// built-in formats by their first bytes, and the readers and writers of each format.
//
// Pixel buffers travel as rows, top row first, of 32-bit words 0xAARRGGBB. Built-in readers
// return rows of exactly `width` words; a reader without alpha leaves the top byte 0 and reports
// has-alpha 0. Every buffer handed out here is freed with qmos_free_pixels (gfx/bitmap.h).
//
// Every reader opens its file through the file layer (runtime/os/qmos.h), so linked ":::chunk"
// files load like real ones, and asks picture_size_allowed (gfx/bitmap.h) before it allocates
// a picture: a larger one fails with ERR_MEM. Any out pointer may be null. Failures hand out
// nothing and leave nothing allocated; codes are those of engine/errcodes.h, with the file name
// in the error's string slot. Every writer saves through qmos_save_open and qmos_save_commit: a
// save that fails leaves the file that was there as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/codecs/rows.h"
#include "gfx/bitmap.h"

struct qmFileHandle;
struct qmPluginEntry;

namespace qm {

struct Planes;

// ---- Image sources -----------------------------------------------------------------------------

// A reference-counted picture. Built-in loaders leave loader null and keep their pixel buffer
// in handle; an image-loader plug-in's source keeps the plug-in and its own picture handle.
struct qmImageSource {
  qmPluginEntry* loader;
  void* handle;
  uint32_t* pixels;
  int32_t refcount;
};

// The inputs that only the ILBM reader reads, by the palette rules of ilbm_load. user_palette is
// null or a block of 257 entries, colours ended by -1; the reader writes the file's colours into
// the entries from the terminator on (the block is the caller's own, though passed as const).
struct IlbmLoadOptions {
  const int32_t* user_palette = nullptr;
  int32_t pen = -1;  // -1 none
  int32_t use_transparent = 0;
};

// What imagesource_open is asked for. The three held parts are made or kept only when asked for:
// a source not kept is released before the call returns, an alpha plane or palette not asked for
// is not made.
struct ImageOpenRequest {
  // The picture must have alpha (else ERR_NOALPHA); a plug-in may demand it too.
  bool load_alpha = false;
  bool keep_source = false;
  bool alpha_plane = false;  // made when alpha is demanded, by load_alpha or the plug-in
  bool palette = false;
  IlbmLoadOptions ilbm = {};
};

// What imagesource_open hands out: on success every field is written, on failure none. The caller
// owns the held parts it asked for and frees each: the source with imagesource_release, the alpha
// plane with qmos_free_alpha, the palette with qmos_free.
struct OpenedImage {
  qmImageSource* source = nullptr;  // null unless keep_source
  qmAlphaChannel* alpha = nullptr;  // null unless alpha_plane and alpha was demanded
  // 256 colours of an ILBM of up to 8 planes, not HAM; null otherwise or unless palette
  uint32_t* palette = nullptr;
  int32_t transparent = -1;  // -1 unless the ILBM reader reports a colour
  int32_t width = 0, height = 0, pixels_per_row = 0;
  int32_t has_alpha = 0, is_vector = 0;
};

// Opens a picture: image-loader plug-ins first, then the built-in detector. out may be null when
// only the verdict is wanted. 0 or an error code.
int32_t imagesource_open(const char* name, const ImageOpenRequest& request, OpenedImage* out);
void imagesource_retain(qmImageSource* source);
// The last release frees the picture (through the plug-in for plug-in sources) and the record.
void imagesource_release(qmImageSource* source);
uint32_t* imagesource_pixels(const qmImageSource* source);
// The pixel buffer of a built-in reader's source that nothing else holds, handed to the caller
// (who frees it with qmos_free_pixels) when it has room for at least bytes; the source holds no
// pixels from then on. null otherwise: a plug-in's picture, a source held elsewhere too (the
// image cache), a smaller buffer.
uint32_t* imagesource_take_pixels(qmImageSource* source, size_t bytes);

// 1 when some loader can read the file (headers only), with its size and flags; else 0. A
// missing file answers 0.
int32_t image_get_info(const char* name, int32_t* is_vector, int32_t* width, int32_t* height,
                       int32_t* has_alpha);

// Renders a plug-in's vector picture under the 2x2 matrix (row by row) and translation into new
// width x height planes: a bitmap, no mask, and an alpha plane when the picture has alpha.
// ERR_TFIMAGE for a source without a plug-in or a failed transform. 0 or an error code.
int32_t image_render_vector(qmImageSource* source, const double* matrix, double tx, double ty,
                            int32_t width, int32_t height, Planes* out);

// The built-in detector: decides the format by the first bytes (never by the name) and calls its
// reader. Without pixels only the header is read (width, height, has-alpha). 0 or an error code;
// ERR_LOADPICTURE2 for a format it does not know.
int32_t qmos_detect_picture(const char* name, const IlbmLoadOptions& ilbm, uint32_t** pixels,
                            uint32_t** palette, int32_t* transparent, int32_t* width,
                            int32_t* height, int32_t* has_alpha);

// The formats the detector knows, from the first bytes of a file (shorter files padded with 0).
enum qmPictureFormat : int32_t {
  PICFMT_UNKNOWN = 0,
  PICFMT_ILBM,
  PICFMT_PNG,
  PICFMT_JPEG,
  PICFMT_BMP,
  PICFMT_TIFF,
  PICFMT_GIF,
};
inline constexpr size_t PICTURE_PROBE_SIZE = 64;
qmPictureFormat picture_format_of(const uint8_t* head /* PICTURE_PROBE_SIZE bytes */);

// ---- Refusals ----------------------------------------------------------------------------------

// Why the last picture read on this thread was refused: a short phrase set where the reader
// refused ("no BM signature"), beside the error code, which stays the reader's. null when the
// refusal gave none (a missing file, a quit). Each reader and the detector clear it when they
// start, so after a failed load it speaks of that load.
const char* picture_refusal_reason();

// ---- IFF ILBM -----------------------------------------------------------------------------------

// Reads 1 to 8 planes (with HAM6, HAM8 and extra half-brite) and 24 planes (32: the first 24),
// raw or ByteRun1. Without pixels only the size is read. The palette rules: a user palette
// replaces the file's first colours; a pen colour turns a 1-plane picture into colour 0
// transparent and colour 1 the pen; use_transparent picks a colour for a masking-2 picture.
int32_t ilbm_load(const char* name, const int32_t* user_palette, int32_t pen,
                  int32_t use_transparent, int32_t* transparent, int32_t* width, int32_t* height,
                  uint32_t** pixels, uint32_t** palette);
// Writes a 24-plane ByteRun1 picture (alpha dropped). The header's 16-bit sides cannot hold more
// than 65535: a larger picture is refused with ERR_WRITEFILE. 0 or an error code (ERR_USERABORT
// when the program must quit meanwhile, as for every writer here: the quit check between rows).
int32_t ilbm_save(const char* name, const uint32_t* pixels, int32_t width, int32_t height);
int32_t ilbm_save_rows(const char* name, const PictureRows& pixels, int32_t width, int32_t height);

// The pieces the IFF ANIM reader shares. The planar buffer holds plane after plane, each
// `height` rows of ilbm_row_bytes(width) bytes.
inline constexpr int32_t ilbm_row_bytes(int32_t width) {
  return ((width + 15) / 16) * 2;
}
// 1 when the id is found by a byte-wise search (the file then stands behind the id), else 0.
int32_t ilbm_find_chunk(qmFileHandle* fh, const char* id);
// Fill the planar buffer from a BODY of body_size bytes (masking 1: a mask row follows the planes
// of every row and is dropped). 0, ERR_LOADPICTURE2 when the data ends early, ERR_MEM, or
// ERR_USERABORT when the program must quit meanwhile (platform_check_quit between rows, as below).
int32_t ilbm_read_body_raw(qmFileHandle* fh, uint8_t* planar, int64_t body_size, int32_t width,
                           int32_t height, int32_t planes, int32_t masking);
int32_t ilbm_read_body_byterun1(qmFileHandle* fh, uint8_t* planar, int64_t body_size, int32_t width,
                                int32_t height, int32_t planes, int32_t masking);
// Up to 8 planes into one index byte per pixel (destination rows `width` bytes); 24 planes into
// 0x00RRGGBB words (destination rows dest_stride words). This and the three below: 0, or
// ERR_USERABORT when the program must quit meanwhile.
int32_t ilbm_planar_to_chunky(const uint8_t* planar, int32_t width, int32_t height, int32_t planes,
                              int32_t row_bytes, void* dest, int32_t dest_stride);
int32_t ilbm_decode_ham6(const uint8_t* chunky, uint32_t* pixels, const uint32_t* palette,
                         int32_t width, int32_t height);
int32_t ilbm_decode_ham8(const uint8_t* chunky, uint32_t* pixels, const uint32_t* palette,
                         int32_t width, int32_t height);
int32_t ilbm_map_palette(const uint8_t* chunky, uint32_t* pixels, const uint32_t* palette,
                         int32_t width, int32_t height);
// ByteRun1 packing of one row of n >= 1 bytes into out, which holds at least
// ilbm_pack_bound(n) bytes; returns the packed length.
inline constexpr size_t ilbm_pack_bound(size_t n) {
  return n + (n + 127) / 128;
}
size_t ilbm_pack_row(const uint8_t* row, size_t n, uint8_t* out);

// ---- BMP ----------------------------------------------------------------------------------------

// Reads 1, 4 and 8 bits (8 also RLE8) and 16, 24 and 32 bits per pixel (16 and 32 also with bit
// fields); without pixels only the header. has-alpha 1 for bit fields with an alpha mask, whose
// values stand in the pixels' top bytes.
int32_t bmp_load(const char* name, int32_t* width, int32_t* height, uint32_t** pixels,
                 int32_t* has_alpha);
// Writes an uncompressed 24-bit picture (alpha dropped).
int32_t bmp_write(const char* name, const uint32_t* pixels, int32_t width, int32_t height);
int32_t bmp_write_rows(const char* name, const PictureRows& pixels, int32_t width, int32_t height);

// ---- PNG ----------------------------------------------------------------------------------------

// Any PNG as 8-bit RGB or RGBA; has-alpha 1 for RGBA (an alpha channel or tRNS). Without pixels
// only the header. The result is the return value (also stored in *error when given).
int32_t png_load(const char* name, int32_t* width, int32_t* height, uint32_t** pixels,
                 int32_t* has_alpha, int32_t* error);

// ---- The picture importer (JPEG, TIFF, a still GIF's first frame) ------------------------------

// Reads a picture from a file: JPEG and TIFF, and GIF through the GIF reader; any stream that
// begins 0xFF 0xD8 0xFF goes to the JPEG decoder. JPEG is always RGB without alpha; an RGB TIFF of
// 8 or 16 bits per sample keeps straight (unassociated) alpha and reports has-alpha 1 for it. Rows
// come as stored, whatever an orientation tag says. The alpha-plane out is always handed back
// empty. Without pixels only width, height and has-alpha are read. 0 or an error code.
int32_t picture_import(const char* name, int32_t* width, int32_t* height, uint32_t** pixels,
                       int32_t* has_alpha, qmAlphaChannel** alpha);

// The importer's readers over an open file handle (positioned at the start); GIF comes from the
// GIF reader (gif.h).
int32_t jpeg_read(qmFileHandle* fh, int32_t* width, int32_t* height, uint32_t** pixels);
int32_t tiff_read(qmFileHandle* fh, int32_t* width, int32_t* height, uint32_t** pixels,
                  int32_t* has_alpha);
// The most libtiff may allocate at once for any TIFF, room for the largest tags a picture
// carries; a picture whose own strips or tiles need more gets that much. Tests lower it to load a
// small picture past it.
constexpr int64_t kTiffAllocationFloor = int64_t(1) << 30;
void tiff_set_allocation_floor(int64_t bytes);

// ---- JPEG frames in memory (Motion JPEG) --------------------------------------------------------

// One TurboJPEG decompressor; null when it cannot be made. Close with jpegframe_close (null
// allowed).
struct qmJpegFrameDecoder;
qmJpegFrameDecoder* jpegframe_open();
void jpegframe_close(qmJpegFrameDecoder* decoder);
// A whole JPEG stream that must be exactly width x height, decoded into the caller's rows
// (pixels_per_row words apart, at least width): 0x00RRGGBB words, or with swapped their
// byte-swapped form 0xBBGGRR00, the order of a bitmap's pixels. A stream that ends early still
// fills every pixel (libjpeg's grey); false for corrupt data or another size, or with *no_memory
// set when the decoder ran out of memory, and the rows may then hold part of a frame.
bool jpegframe_decode_into(qmJpegFrameDecoder* decoder, const uint8_t* data, size_t size,
                           int32_t width, int32_t height, uint32_t* pixels, int32_t pixels_per_row,
                           bool swapped, bool* no_memory);

}  // namespace qm

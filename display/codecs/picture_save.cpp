// PNG and JPEG writers over libpng and libjpeg-turbo. Both libraries report errors by longjmp:
// the functions that call them hold no C++ objects, so nothing needs unwinding. Both take the
// picture a row at a time and look at the platform's quit check between rows.
#include "display/codecs/picture_save.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/errcodes.h"
#include "platform/platform.h"
#include "runtime/os/qmos.h"

// jpeglib.h uses FILE and size_t without including their headers.
#include <jerror.h>
#include <jpeglib.h>

namespace qm {

void picture_data_release(qmPictureData* data) {
  std::free(data->bytes);
  data->bytes = nullptr;
  data->length = 0;
}

namespace {

// Where encoded bytes go: a file of the file layer, or a growing malloc'd block.
struct Sink {
  qmFileHandle* file;
  uint8_t* bytes;
  size_t length, capacity;
  int failed;
};

int sink_write(Sink* s, const uint8_t* data, size_t n) {
  if (s->failed) return 0;
  if (s->file) {
    if (qmos_write(s->file, data, int64_t(n)) != int64_t(n)) s->failed = 1;
    return !s->failed;
  }
  if (s->length + n > s->capacity) {
    size_t cap = s->capacity ? s->capacity * 2 : 65536;
    while (cap < s->length + n) cap *= 2;
    uint8_t* grown = static_cast<uint8_t*>(std::realloc(s->bytes, cap));
    if (!grown) {
      s->failed = 1;
      return 0;
    }
    s->bytes = grown;
    s->capacity = cap;
  }
  std::memcpy(s->bytes + s->length, data, n);
  s->length += n;
  return 1;
}

// ---- PNG ---------------------------------------------------------------------------------------

void png_sink_write(png_structp png, png_bytep data, size_t n) {
  if (!sink_write(static_cast<Sink*>(png_get_io_ptr(png)), data, n)) png_error(png, "write failed");
}
void png_sink_flush(png_structp) {}

// A row of bytes for the encoder and, for rows that are made, one of words.
struct RowBuffers {
  uint8_t* bytes;
  uint32_t* words;
};

bool alloc_rows(const PictureRows& rows, int32_t width, size_t channels, RowBuffers* b) {
  b->bytes = static_cast<uint8_t*>(std::malloc(size_t(width) * channels));
  b->words = rows.make ? static_cast<uint32_t*>(std::malloc(size_t(width) * 4)) : nullptr;
  return b->bytes && (b->words || !rows.make);
}

void free_rows(RowBuffers* b) {
  std::free(b->bytes);
  std::free(b->words);
}

// 0, or ERR_SAVEPNG / ERR_MEM / ERR_USERABORT.
int32_t write_png(Sink* sink, const PictureRows& rows, int32_t width, int32_t height,
                  int32_t has_alpha) {
  const size_t channels = has_alpha ? 4 : 3;
  RowBuffers buffers;
  if (!alloc_rows(rows, width, channels, &buffers)) {
    free_rows(&buffers);
    return ERR_MEM;
  }
  uint8_t* row = buffers.bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    free_rows(&buffers);
    return ERR_MEM;
  }
  volatile int32_t quit = 0;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    free_rows(&buffers);
    return quit ? quit : ERR_SAVEPNG;
  }
  png_set_write_fn(png, sink, png_sink_write, png_sink_flush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               has_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    quit = platform_check_quit();
    if (quit) png_error(png, "quit");
    const uint32_t* in = rows.row(y, buffers.words);
    uint8_t* out = row;
    if (has_alpha) {
      for (int32_t x = 0; x < width; ++x, out += 4) {
        const uint32_t v = in[x];
        out[0] = uint8_t(v >> 16), out[1] = uint8_t(v >> 8), out[2] = uint8_t(v),
        out[3] = uint8_t(v >> 24);
      }
    } else {
      for (int32_t x = 0; x < width; ++x, out += 3) {
        const uint32_t v = in[x];
        out[0] = uint8_t(v >> 16), out[1] = uint8_t(v >> 8), out[2] = uint8_t(v);
      }
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  free_rows(&buffers);
  return sink->failed ? ERR_SAVEPNG : 0;
}

// ---- JPEG --------------------------------------------------------------------------------------

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void jpeg_error_jump(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
void jpeg_no_message(j_common_ptr) {}

// The encoder's output goes through a buffer of our own into the sink, so that the bytes made so
// far belong to the sink whatever ends the encoding: libjpeg's memory destination frees and
// replaces its buffer as it grows and hands the last one back only when the encoding completes.
struct JpegSink {
  jpeg_destination_mgr mgr;
  Sink* sink;
  JOCTET buffer[65536];
};

void jpeg_sink_init(j_compress_ptr cinfo) {
  JpegSink* d = reinterpret_cast<JpegSink*>(cinfo->dest);
  d->mgr.next_output_byte = d->buffer;
  d->mgr.free_in_buffer = sizeof d->buffer;
}
boolean jpeg_sink_empty(j_compress_ptr cinfo) {
  JpegSink* d = reinterpret_cast<JpegSink*>(cinfo->dest);
  if (!sink_write(d->sink, d->buffer, sizeof d->buffer)) ERREXIT(cinfo, JERR_FILE_WRITE);
  jpeg_sink_init(cinfo);
  return TRUE;
}
void jpeg_sink_term(j_compress_ptr cinfo) {
  JpegSink* d = reinterpret_cast<JpegSink*>(cinfo->dest);
  if (!sink_write(d->sink, d->buffer, sizeof d->buffer - d->mgr.free_in_buffer))
    ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Baseline JFIF (the APP0 segment right after SOI) into the sink; the rows are read as they are,
// as B, G, R, X bytes, which is how 0xAARRGGBB words lie in memory on this host. 0, ERR_MEM,
// ERR_WRITEJPEG or ERR_USERABORT; what the sink holds after a failure is the caller's to drop.
int32_t write_jpeg(Sink* sink, const PictureRows& rows, int32_t width, int32_t height,
                   int32_t quality) {
  uint32_t* const words =
      rows.make ? static_cast<uint32_t*>(std::malloc(size_t(width) * 4)) : nullptr;
  if (rows.make && !words) return ERR_MEM;
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_error_jump;
  err.mgr.output_message = jpeg_no_message;
  JpegSink dest;
  dest.mgr.init_destination = jpeg_sink_init;
  dest.mgr.empty_output_buffer = jpeg_sink_empty;
  dest.mgr.term_destination = jpeg_sink_term;
  dest.sink = sink;
  volatile int32_t quit = 0;
  if (setjmp(err.jump)) {
    const bool no_memory = err.mgr.msg_code == JERR_OUT_OF_MEMORY || (sink->failed && !sink->file);
    jpeg_destroy_compress(&cinfo);
    std::free(words);
    return quit ? quit : no_memory ? ERR_MEM : ERR_WRITEJPEG;
  }
  jpeg_create_compress(&cinfo);
  cinfo.dest = &dest.mgr;
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    quit = platform_check_quit();
    if (quit) longjmp(err.jump, 1);
    const uint32_t* in = rows.row(int32_t(cinfo.next_scanline), words);
    JSAMPROW row = const_cast<JSAMPROW>(reinterpret_cast<const uint8_t*>(in));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(words);
  return 0;
}

}  // namespace

int32_t picture_save(const char* name, const uint32_t* pixels, int32_t width, int32_t height,
                     int32_t bytes_per_row, int32_t type, int32_t has_alpha, int32_t quality,
                     qmPictureData* out) {
  if (bytes_per_row < width * 4 || bytes_per_row % 4)
    return type == PICTURE_TYPE_PNG ? ERR_SAVEPNG : ERR_WRITEJPEG;
  PictureRows rows = packed_rows(pixels, bytes_per_row / 4);
  return picture_save_rows(name, rows, width, height, type, has_alpha, quality, out);
}

int32_t picture_write_rows(qmFileHandle* file, const PictureRows& rows, int32_t width,
                           int32_t height, int32_t type, int32_t has_alpha, int32_t quality,
                           qmPictureData* out) {
  if (width < 1 || height < 1) return type == PICTURE_TYPE_PNG ? ERR_SAVEPNG : ERR_WRITEJPEG;
  Sink sink{file, nullptr, 0, 0, 0};
  const int32_t rc = type == PICTURE_TYPE_PNG ? write_png(&sink, rows, width, height, has_alpha)
                                              : write_jpeg(&sink, rows, width, height, quality);
  if (rc != 0 || file) {
    std::free(sink.bytes);
    return rc;
  }
  out->bytes = sink.bytes;
  out->length = sink.length;
  return 0;
}

int32_t picture_save_rows(const char* name, const PictureRows& rows, int32_t width, int32_t height,
                          int32_t type, int32_t has_alpha, int32_t quality, qmPictureData* out) {
  const int32_t type_error = type == PICTURE_TYPE_PNG ? ERR_SAVEPNG : ERR_WRITEJPEG;
  if (!name) return picture_write_rows(nullptr, rows, width, height, type, has_alpha, quality, out);
  if (width < 1 || height < 1) return type_error;
  qmFileHandle* file = qmos_save_open(name);
  if (!file) return type_error;
  int32_t rc = picture_write_rows(file, rows, width, height, type, has_alpha, quality, nullptr);
  if (rc != 0)
    qmos_close(file);
  else if (!qmos_save_commit(file))
    rc = type_error;
  return rc;
}

}  // namespace qm

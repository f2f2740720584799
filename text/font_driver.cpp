// The font driver: opening by engine, dispatch by kind, scaling, linked font chunks, the font
// folders and UTF-8 decoding.
#include "text/font_driver.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/endian.h"
#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/numconv.h"
#include "engine/strutil.h"
#include "gfx/bitmap.h"
#include "platform/fonts.h"
#include "runtime/errors.h"
#include "runtime/os/qmos.h"
#include "runtime/plugins/plugins.h"
#include "runtime/vfile.h"
#include "text/bitmap_font.h"
#include "text/code_points.h"
#include "text/font_list.h"
#include "text/truetype.h"

using namespace qm;

namespace {

// The largest size font_open accepts; a size outside 1..32767 fails as a font that cannot be
// opened and never reaches an engine.
constexpr int32_t kMaxFontSize = 32767;

// The shared default font built by font_init: font_open hands out this same record for "quill" at
// 8, and font_close never deletes it. Null means the driver is not started.
qmFont* g_default = nullptr;
// Set by the vector-graphics library; font_release_vector_font calls it only when it is set.
FontVectorRelease g_vector_release = nullptr;
// The font folders in the order they were added; font_find_file tries each of them before the
// plain name and "Fonts/".
std::vector<std::string> g_paths;

// Compares only the last strlen(tail) bytes, ignoring case: "Serif.FONT" ends with ".font", and a
// text shorter than the tail never does.
bool ends_with_nocase(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() >= n && str_case_cmp(text.c_str() + text.size() - n, tail) == 0;
}

// The message of ERR_OPENFONT names the font and the size.
int32_t open_failed(const char* name, int32_t size) {
  // A virtual name is shown by its base name only.
  const std::string shown = vfile_is_virtual(name) ? vfile_basename(name) : std::string(name);
  char text[1024];
  // snprintf cuts a long name to fit the 1024 bytes; the text and the size then go into the
  // error's two argument slots.
  std::snprintf(text, sizeof text, "Cannot open font %s with size %" PRId32 "!", shown.c_str(),
                size);
  err_set_string_arg(text);
  err_set_number_arg(size);
  return ERR_OPENFONT;
}

// A font linked into the applet: a big-endian flags word, then either a bitmap font contents file
// (flag 2 clear) or platform font data (flag 2 set), after a length and that many bytes of the
// platform's own data when flag 4 is set too. The name becomes the virtual name of what follows.
int32_t read_linked_chunk(const char* name, std::string* rebuilt, bool* platform) {
  // Set first, so that every ERR_READFILE return below carries the chunk's name.
  err_set_string_arg(name);
  qmVirtualName v;
  // Only a name that parses as a chunk of a file is reopened and renamed; a name that does not
  // parse, or that names memory, fails.
  if (!vfile_parse_name(name, &v) || v.memory) return ERR_READFILE;
  qmFileHandle* h = qmos_open(name, QMOS_MODE_READ);
  if (!h) return ERR_READFILE;
  uint8_t word[4];
  // The bytes in front of the font's own data: 4 for the flags word alone, or 8 plus the platform
  // data's length when flags 2 and 4 are both set.
  uint64_t skip = 4;
  bool ok = qmos_read(h, word, 4) == 4;
  // A failed read leaves flags at 0, but ok stays false, so the function still fails further down.
  const uint32_t flags = ok ? get_be32(word) : 0;
  *platform = (flags & 2) != 0;
  if (ok && (flags & 6) == 6) {
    // The platform data's length comes from the file: it must lie within the chunk.
    ok = qmos_read(h, word, 4) == 4 && get_be32(word) <= v.length - 8;
    // Example: a 1000-byte chunk whose length word is 100 gives skip 108, so the font starts 108
    // bytes in and is 892 bytes long.
    if (ok) skip = 8 + uint64_t(get_be32(word));
  }
  qmos_close(h);
  // The file is closed before any return, and a skip that runs past the chunk's end fails here as
  // well.
  if (!ok || skip > v.length) return ERR_READFILE;
  char out[VFILE_NAME_SIZE];
  // The new virtual name keeps the same host file, moved on by skip bytes and shortened by as
  // much.
  if (!vfile_make_chunk_name(v.display.c_str(), out, sizeof out, int64_t(v.offset + skip),
                             v.length - skip, 0, v.host.c_str()))
    return ERR_READFILE;
  *rebuilt = out;
  return 0;
}

// Engine 0: a bitmap font file, then the platform engine, as the chunk (if any) allows.
bool open_native(const char* name, int32_t size, bool chunk, bool bitmap_allowed,
                 bool platform_allowed, qmFont* font) {
  // The bitmap reader goes first. For a chunk the name already is the contents file; otherwise the
  // file is looked up in the font folders, and the caller's name is passed along with the path.
  if (bitmap_allowed) {
    if (chunk) {
      if (bitmap_font_read(name, size, font, nullptr)) return true;
    } else {
      std::string path;
      if (font_find_file(name, &path) && bitmap_font_read(path.c_str(), size, font, name))
        return true;
    }
  }
  // Only a result of exactly 1 counts as opened.
  return platform_allowed && platform_font_open(name, size, nullptr, font) == 1;
}

// A bitmap font whose platform_served flag is set is drawn by the platform engine. Every dispatch
// below makes this test before it turns to the kind's own engine.
bool font_served_by_platform(const qmFont* font) {
  return font->kind == FONTKIND_PLATFORM ||
         (font->platform_served &&
          (font->kind == FONTKIND_BITMAP || font->kind == FONTKIND_COLOURBITMAP));
}

bool bitmap_kind(const qmFont* font) {
  return font->kind == FONTKIND_BITMAP || font->kind == FONTKIND_COLOURBITMAP;
}

}  // namespace

// When the driver is already started, a second call returns 0 and builds nothing.
int32_t font_init() {
  if (g_default) return 0;
  if (int32_t err = ttf_init()) return err;
  // The platform engine is given the same FreeType library that the inbuilt engine uses.
  platform_font_set_library(ttf_library());
  // bad_alloc from building the default font is caught, so that failure returns ERR_MEM just as a
  // null result does.
  try {
    g_default = bitmap_font_default_create();
  } catch (const std::bad_alloc&) {
    g_default = nullptr;
  }
  if (!g_default) {
    // Undoes whatever was started, FreeType included, so that a later font_init begins again from
    // nothing.
    font_shutdown();
    return ERR_MEM;
  }
  // Plug-ins see the faces in the order of their sizes: Sans, Sans Mono, Serif.
  const qmEmbeddedFace* faces = ttf_embedded_faces();
  const qmPluginFontBlock blocks[] = {{faces[0].data, faces[0].size},
                                      {faces[2].data, faces[2].size},
                                      {faces[1].data, faces[1].size}};
  // Plug-ins get font_open_cached, not font_open, so they share the cached fonts that scripts use.
  plugin_set_font_services(reinterpret_cast<qmPluginFunction>(font_open_cached), blocks, 3);
  return 0;
}

void font_shutdown() {
  // The plug-in font slot is withdrawn first, before the fonts and engines behind it go.
  plugin_set_font_services(nullptr, nullptr, 0);
  bitmap_font_free_default(g_default);
  g_default = nullptr;
  platform_font_shutdown();
  ttf_shutdown();
  font_list_free();
  // Swapping with an empty vector frees the strings' storage as well as emptying the list.
  std::vector<std::string>().swap(g_paths);
}

qmFont* font_default() {
  return g_default;
}

int32_t font_open(const char* name, int32_t size, int32_t engine, int32_t flags, int32_t linked,
                  qmFont** out) {
  *out = nullptr;
  std::string chunk_name;
  // Only a linked call with a virtual name is read as a chunk. The rebuilt name is then used for
  // opening, while error messages still name what the caller gave.
  const bool chunk = linked && vfile_is_virtual(name);
  bool platform_chunk = false;
  if (chunk) {
    if (int32_t err = read_linked_chunk(name, &chunk_name, &platform_chunk)) return err;
  }
  const char* open_name = chunk ? chunk_name.c_str() : name;
  // No engine makes lines taller than a picture may be.
  if ((engine != FONTENGINE_NATIVE && engine != FONTENGINE_INBUILT) || size < 1 ||
      size > kMaxFontSize)
    return open_failed(name, size);
  // "quill" at 8 on engine 0 (any case) returns the shared default instead of a new record.
  if (engine == FONTENGINE_NATIVE && !chunk && g_default && size == 8 &&
      str_case_cmp(name, "quill") == 0) {
    *out = g_default;
    return 0;
  }
  auto* font = new (std::nothrow) qmFont{};
  if (!font) return ERR_MEM;
  // Both scales start at 1.0, the unscaled values that font_set_scale compares against.
  font->x_scale = font->y_scale = 1.0;
  bool ok;
  if (engine == FONTENGINE_INBUILT) {
    // A font linked as a bitmap or platform font is for engine 0 only.
    ok = !chunk && ttf_open(name, size, flags, font);
  } else {
    // A platform chunk may only go to the platform engine and a bitmap chunk only to the bitmap
    // reader; a plain name may try both.
    ok = open_native(open_name, size, chunk, !chunk || !platform_chunk, !chunk || platform_chunk,
                     font);
  }
  if (!ok) {
    delete font;
    return open_failed(name, size);
  }
  // Only fonts served by the platform have their glyph cache switched here, by bit 1 of flags.
  if (font_served_by_platform(font)) platform_font_set_glyph_cache(font, (flags & 1) != 0);
  *out = font;
  return 0;
}

void font_close(qmFont* font) {
  // Null and the default font are left alone, so any handle that font_open returned may be passed
  // here.
  if (!font || font == g_default) return;
  // The vector font is released before the engine closes the face.
  font_release_vector_font(font);
  if (font->kind == FONTKIND_INBUILT)
    ttf_close(font);
  else if (font_served_by_platform(font))
    platform_font_close(font);
  else if (bitmap_kind(font))
    bitmap_font_close(font);
  delete font;
}

int32_t font_render(qmFont* font, const qmFontTarget& target, int32_t x, int32_t y,
                    const char* text, size_t length, int32_t style, int32_t encoding,
                    const qmClipRect& clip, int32_t mode) {
  if (!font) font = g_default;
  if (!font) return 0;
  // Nothing is drawn outside the bitmap, whatever size the caller gave.
  qmFontTarget t = target;
  if (t.bitmap) {
    t.width = std::min(t.width, t.bitmap->width);
    t.height = std::min(t.height, t.bitmap->height);
  }
  if (font_served_by_platform(font)) {
    // Colour mode passes the RGB bits of target.colour; every other mode passes -1.
    const int32_t colour = mode == FONTRENDER_COLOUR ? int32_t(t.colour & 0xFFFFFF) : -1;
    return platform_font_render(font, t, x, y, text, length, style, encoding == FONTENCODING_UTF8,
                                clip, colour);
  }
  // A kind that none of these engines handles draws nothing and returns 0.
  if (font->kind != FONTKIND_INBUILT && !bitmap_kind(font)) return 0;
  CodePoints codes;
  // Text is decoded into code points only for the inbuilt and bitmap engines; the platform engine
  // takes the raw bytes and a UTF-8 flag.
  if (!codes.decode(text, length, encoding)) return ERR_MEM;
  if (font->kind == FONTKIND_INBUILT)
    return ttf_render(font, t, x, y, codes.data(), codes.size(), style, clip, mode);
  // This path returns 0 after the bitmap engine draws.
  bitmap_font_render(font, t, x, y, codes.data(), codes.size(), mode, clip);
  return 0;
}

int32_t font_measure(qmFont* font, const char* text, size_t length, int32_t style, int32_t encoding,
                     qmFontExtent* out) {
  *out = qmFontExtent{};
  if (!font) font = g_default;
  if (!font) return 0;
  if (font_served_by_platform(font))
    return platform_font_measure(font, text, length, style, encoding == FONTENCODING_UTF8, out);
  if (font->kind != FONTKIND_INBUILT && !bitmap_kind(font)) return 0;
  CodePoints codes;
  if (!codes.decode(text, length, encoding)) return ERR_MEM;
  if (font->kind == FONTKIND_INBUILT)
    ttf_measure(font, codes.data(), codes.size(), style, out);
  else
    bitmap_font_measure(font, codes.data(), codes.size(), out);
  return 0;
}

void font_set_scale(qmFont* font, double x, double y) {
  // Nothing happens for a font that cannot scale, or when both factors equal the current ones.
  // Example: a base height of 13 at y 1.5 gives a height of ceil(19.5) = 20.
  if (!font || !font->scalable || (font->x_scale == x && font->y_scale == y)) return;
  font->x_scale = x;
  font->y_scale = y;
  font->height = to_i32(std::ceil(font->base_height * y));
  font->baseline = to_i32(std::ceil(font->base_baseline * y));
  if (font->kind == FONTKIND_INBUILT)
    ttf_set_scale(font, x, y);
  else if (font_served_by_platform(font))
    platform_font_set_transform(font, x, y);
}

int32_t font_kerning(qmFont* font, const char* text, size_t length, int32_t style,
                     int32_t encoding) {
  // Unlike render and measure, a null font does not fall back to the default font; it gives 0.
  if (!font) return 0;
  if (font_served_by_platform(font))
    return platform_font_kerning(font, text, length, style, encoding == FONTENCODING_UTF8);
  // Bitmap fonts that the platform does not serve give no kerning.
  if (font->kind != FONTKIND_INBUILT) return 0;
  CodePoints codes;
  // Text that fails to decode gives 0 rather than an error.
  if (!codes.decode(text, length, encoding)) return 0;
  return ttf_kerning(font, codes.data(), codes.size());
}

int32_t font_capability(const qmFont* font) {
  return font && font_served_by_platform(font) ? platform_font_capability() : 0;
}

void font_free_glyph_cache(qmFont* font) {
  if (!font) return;
  if (font->kind == FONTKIND_INBUILT)
    ttf_free_glyph_cache(font);
  else if (font_served_by_platform(font))
    platform_font_free_glyph_cache(font);
}

const GlyphCache* font_glyph_cache(const qmFont* font) {
  if (!font) return nullptr;
  if (font->kind == FONTKIND_INBUILT) return ttf_glyph_cache(font);
  // Bitmap fonts that the library draws itself have no glyph cache.
  return font_served_by_platform(font) ? platform_font_glyph_cache(font) : nullptr;
}

void font_set_vector_release(FontVectorRelease release) {
  g_vector_release = release;
}

void font_release_vector_font(qmFont* font) {
  if (font->vector_font && g_vector_release) g_vector_release(font);
  // The pointer is cleared whether or not the release function ran.
  font->vector_font = nullptr;
}

bool font_find_file(const char* name, std::string* path) {
  std::string file = name;
  // Example: "Courier" becomes "Courier.font", while "Courier.FONT" stays as it is.
  if (!ends_with_nocase(file, ".font")) file += ".font";
  std::vector<std::string> tries;
  for (const std::string& folder : g_paths) {
    char joined[4096];
    // A folder is skipped when its joined name does not fit in 4096 bytes.
    if (qm::copy_bounded(joined, sizeof joined, folder.c_str()) &&
        path_add_part(joined, sizeof joined, file.c_str()))
      tries.push_back(joined);
  }
  tries.push_back(file);
  tries.push_back("Fonts/" + file);
  for (const std::string& t : tries) {
    // The first candidate that opens for reading wins; it is closed at once, and only its name is
    // kept.
    if (qmFileHandle* h = qmos_open(t.c_str(), QMOS_MODE_READ)) {
      qmos_close(h);
      *path = t;
      return true;
    }
  }
  return false;
}

bool font_path_add(const std::string& folder) {
  for (const std::string& p : g_paths) {
    // A folder that is already listed, in any case, counts as success and changes nothing.
    if (str_case_cmp(p.c_str(), folder.c_str()) == 0) return true;
  }
  try {
    g_paths.push_back(folder);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The font list is dropped only when a folder was actually added.
  font_list_free();
  return true;
}

const std::vector<std::string>& font_paths() {
  return g_paths;
}

int32_t utf8_decode(const char* text, size_t length, int32_t utf8, uint32_t* buffer,
                    size_t buffer_size, uint32_t** out, size_t* count, bool* allocated) {
  *out = nullptr;
  *count = 0;
  *allocated = false;
  // A zero utf8 fails with the same code as malformed text, so callers fall back to bytes either
  // way.
  if (!utf8) return ERR_USERABORT;
  uint32_t* points = buffer;
  // Each byte yields at most one code point, so length entries are always enough; the caller's
  // buffer is used when it has room for that many.
  if (length > buffer_size) {
    points = new (std::nothrow) uint32_t[length];
    if (!points) return ERR_USERABORT;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  size_t n = 0;
  for (size_t i = 0; i < length;) {
    const unsigned char lead = p[i];
    // Bytes below 0x80 are code points as they stand.
    if (lead < 0x80) {
      points[n++] = lead;
      ++i;
      continue;
    }
    // The count of leading one bits is the sequence's length: one is a stray continuation byte,
    // six or more (0xFC..0xFF) lead nothing.
    int ones = 0;
    while (ones < 8 && (lead & (0x80u >> ones))) ++ones;
    // Example: lead 0xE2 has three leading ones, so the sequence is three bytes long and must end
    // within the text.
    bool ok = ones >= 2 && ones <= 5 && i + size_t(ones) <= length;
    // The lead keeps only the bits below its leading ones and the zero after them: 0xE2 & 0x0F =
    // 2.
    uint32_t cp = ok ? lead & (0x7Fu >> ones) : 0;
    // Each continuation byte must start with the bits 10 and adds its low six bits: E2 82 AC gives
    // 0x20AC.
    for (int k = 1; ok && k < ones; ++k) {
      const unsigned char c = p[i + size_t(k)];
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      // On failure nothing is handed out; an allocated array is freed here.
      if (points != buffer) delete[] points;
      return ERR_USERABORT;
    }
    points[n++] = cp;
    i += size_t(ones);
  }
  *out = points;
  *count = n;
  *allocated = points != buffer;
  return 0;
}

void utf8_decode_free(uint32_t* points) {
  delete[] points;
}

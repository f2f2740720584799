// The platform's own font engine (fonts of the native engine that no bitmap font file serves):
// fonts found through fontconfig by full name, then by family, or read from font data linked into
// the applet, opened with FreeType and rasterised into a 1-bit mask, an 8-bit plane or a bitmap.
// Bold, italic and underline are synthesised; kerning comes from the face's kerning table. Glyphs
// are kept in the font's glyph cache once rendered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_GlyphSlotRec_* FT_GlyphSlot;
class GlyphCache;

// The FreeType library the engine opens its faces with. The font driver owns it and hands it over
// at its start (null at its end); without one no platform font opens.
void platform_font_set_library(FT_Library library);

// Opens the font at a pixel height and fills the record (kind 3). 1 on success, 0 on failure.
// A name beginning with ":::chunk" is font data linked into the applet, read through the reader
// installed below; its face's own name becomes the record's name.
int32_t platform_font_open(const char* name, int32_t pixel_height, const void* unused,
                           qmFont* font);
void platform_font_close(qmFont* font);
// 0, ERR_INTERNAL (16384 bytes or more), ERR_TEXTCONVERT or ERR_ATSUI.
int32_t platform_font_measure(qmFont* font, const char* text, size_t length, int32_t style,
                              int32_t utf8, qmFontExtent* out);

// Draws the text with the top of its line at (x, y): colour -1 draws coverage into the target's
// plane (a mask of whole bits, or the 8-bit plane when antialiased); a colour blends it onto the
// bitmap. A text without ink draws nothing. 0 or the codes of measuring, ERR_MEM for the coverage
// buffer.
int32_t platform_font_render(qmFont* font, const qmFontTarget& target, int32_t x, int32_t y,
                             const char* text, size_t length, int32_t style, int32_t utf8,
                             const qmClipRect& clip, int32_t colour);
// The font's glyph cache (platform/glyph_cache.h) with the glyph indices and kerning of the codes
// below 256: on from the open, switched off by a font opened with the cache flag off, emptied when
// the scales change, by platform_font_free_glyph_cache and at close.
void platform_font_set_glyph_cache(qmFont* font, bool on);
void platform_font_free_glyph_cache(qmFont* font);
// The glyph cache, null when it is off (tests check its bound).
const GlyphCache* platform_font_glyph_cache(const qmFont* font);
// The point size the size search chose: at 72 dpi, the face's pixel size at scale 1 (benchmarks
// draw with FreeType at it).
int32_t platform_font_point_size(const qmFont* font);
// The file and face index a font opened by name was read from (tests compare them with
// fontconfig's choice); false for linked font data.
bool platform_font_source(const qmFont* font, std::string* file, int32_t* index);
// Kerning in pixels between the two characters of a two-character text (0 when the face has none).
int32_t platform_font_kerning(qmFont* font, const char* text, size_t length, int32_t style,
                              int32_t utf8);

// The image FreeType renders the glyph loaded into the slot into, found without rendering it: the
// slot's own bitmap, or the whole pixels around the outline's box as the antialiasing rasteriser
// rounds them (the mono image lies within). left and top are against the pen at the baseline.
struct GlyphImageBox {
  int64_t left, top, width, rows;
};
GlyphImageBox font_glyph_image_box(FT_GlyphSlot slot);
// Whether an outline engine renders a glyph image of that size for the font: within the picture
// cap, and within 16 line heights across and down at the font's scales (and a pixel each side).
// No real glyph comes near that; a broken or hostile face whose glyphs do would hold the player
// for seconds while megapixels are rasterised, so such a glyph is skipped as one that fails.
bool font_glyph_image_allowed(const qmFont& font, int64_t width, int64_t rows);

// Answers of the engine table.
inline int32_t platform_font_capability() {
  return 1;
}
inline int32_t platform_font_query_zero() {
  return 0;
}
// Scales reach the engine from the record at each measure and render.
inline void platform_font_set_transform(qmFont*, double, double) {}
// Closes the engine: it forgets the library. Every font must be closed before.
void platform_font_shutdown();
// Releases fontconfig's memory: once, at the platform's exit, after every user of fontconfig
// (the platform engine, the requesters, font discovery) has destroyed its patterns and sets.
void platform_fontconfig_finish();

// The size search: from the start size, one point at a time toward the pixel height measured by
// measure(size); the first step fixes the direction and the search stops at the size that meets
// the height or at the first one past it. Sizes stay within 1..4096.
int32_t font_size_search(int32_t pixel_height, int32_t start_size,
                         int32_t (*measure)(void* ctx, int32_t size), void* ctx);

// The families fontconfig knows, sorted, each once (Latin-1).
std::vector<std::string> platform_font_families();

// The face a name stands for (Latin-1), found by full name, then by family as the font engine
// finds it: its family as platform_font_families() spells it, and whether it is bold and italic
// (oblique counts as italic). False when fontconfig knows no such font.
struct PlatformFontFace {
  std::string family;
  bool bold = false;
  bool italic = false;
};
bool platform_font_face(const char* name, PlatformFontFace* out);

// Reads a linked font's whole data (the applet's virtual file of that name). Installed by the
// player at start-up (file_read_whole, runtime/vfile.h); without it linked fonts do not open.
using FontDataReader = bool (*)(const char* name, std::vector<uint8_t>* out);
void platform_set_font_data_reader(FontDataReader reader);

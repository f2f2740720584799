// Platform fonts over fontconfig and FreeType.
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <set>

#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "gfx/blitpixels.h"
#include "gfx/pixelloops.h"
#include "platform/glyph_cache.h"
#include "platform/platform.h"

using namespace qm;

namespace {

constexpr size_t kMaxTextBytes = 16384;
constexpr size_t kMaxUtf16Units = 16384;  // the 32768-byte conversion buffer
constexpr size_t kNameLimit = 1024;

FT_Library g_ft = nullptr;
FontDataReader g_reader = nullptr;

struct NativeFont {
  FT_Face face = nullptr;
  std::vector<uint8_t> data;  // a linked font's bytes: FreeType reads them while the face is open
  int32_t point_size = 0;
  std::string file;  // a font found by name: its file and face index
  int32_t index = 0;
  FT_F26Dot6 set_width = -1, set_height = -1;  // the character size the face was last set to
  // With the glyph cache on: the glyphs, the glyph index of each code below 256 and the kerning
  // of each pair of them met, all at the scales below. The text library measures every run
  // before it draws it, and programs draw the same text again and again.
  bool cache = true;
  GlyphCache glyphs;
  std::unique_ptr<FT_UInt[]> indices;
  PairCache kerns;
  double cached_x = 1.0, cached_y = 1.0;
  // The glyphs and kernings of the scales before the last change (none while other_x is 0): a
  // text drawn scaled or turned sets its font to a scale and back at each drawing, and would
  // otherwise render all its glyphs again at both changes. So a font keeps at most two caches'
  // worth.
  GlyphCache other_glyphs;
  PairCache other_kerns;
  double other_x = 0.0, other_y = 0.0;
  GlyphImage slot_image;        // a glyph the cache did not keep: the face's slot holds its image
  std::vector<uint32_t> codes;  // the text being measured or drawn, kept for the next

  void drop_cache() {
    glyphs.clear();
    indices.reset();
    kerns.clear();
    other_glyphs.clear();
    other_kerns.clear();
    other_x = other_y = 0.0;
  }
  // The caches of the font's scales from now on: those kept of the scales before when they are
  // these, else empty ones, while the ones of the scales until now are kept.
  void rescale(double x, double y) {
    const bool back = other_x == x && other_y == y;
    std::swap(glyphs, other_glyphs);
    std::swap(kerns, other_kerns);
    other_x = cached_x, other_y = cached_y;
    cached_x = x, cached_y = y;
    if (!back) {
      glyphs.clear();
      kerns.clear();
    }
  }
};

void copy_name(qmFont* font, const std::string& name) {
  size_t n = std::min(name.size(), kNameLimit - 1);
  std::memcpy(font->name, name.data(), n);
  font->name[n] = 0;
}

// The fonts whose property (full name or family) equals the name, compared without case, with the
// objects asked for (the object set is used up); none when fontconfig cannot list them.
FcFontSet* fonts_named(const char* property, const std::string& utf8_name, FcObjectSet* objects) {
  FcPattern* pattern = FcPatternCreate();
  FcFontSet* set = nullptr;
  if (pattern && objects) {
    FcPatternAddString(pattern, property, reinterpret_cast<const FcChar8*>(utf8_name.c_str()));
    set = FcFontList(nullptr, pattern, objects);
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return set;
}

// The file and face index of the first font whose property (full name, then family) equals the
// name; fontconfig compares without case.
bool find_font_file(const std::string& utf8_name, std::string* file, int* index) {
  if (!FcInit()) return false;
  for (const char* property : {FC_FULLNAME, FC_FAMILY}) {
    FcFontSet* set =
        fonts_named(property, utf8_name, FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr));
    bool found = false;
    if (set) {
      // A family stands for its plain face when it has one.
      int best = -1;
      for (int i = 0; i < set->nfont; i++) {
        FcChar8* style = nullptr;
        bool plain = FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch &&
                     (std::strcmp(reinterpret_cast<char*>(style), "Regular") == 0 ||
                      std::strcmp(reinterpret_cast<char*>(style), "Book") == 0);
        if (best < 0 || plain) best = i;
        if (plain) break;
      }
      FcChar8* path = nullptr;
      if (best >= 0 && FcPatternGetString(set->fonts[best], FC_FILE, 0, &path) == FcResultMatch) {
        *file = reinterpret_cast<char*>(path);
        if (FcPatternGetInteger(set->fonts[best], FC_INDEX, 0, index) != FcResultMatch) *index = 0;
        found = true;
      }
      FcFontSetDestroy(set);
    }
    if (found) return true;
  }
  return false;
}

// The font's line height at a point size. The size search measures ascender + descender of the
// size's metrics at 72 dpi rather than the ink of one letter: the bounds the original engine
// reported were the typographic ones, and those are what programs laid their text out by.
int32_t line_height_at(void* ctx, int32_t size) {
  FT_Face face = static_cast<FT_Face>(ctx);
  if (FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 72, 72) != 0) return 0;
  return int32_t((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
}

NativeFont* native(qmFont* font) {
  return static_cast<NativeFont*>(font->engine);
}

// Sets the face to the record's size and scales, unless it is set so: a new size runs the face's
// hinting program again. The caches follow the scales.
bool apply_size(qmFont* font) {
  NativeFont* nf = native(font);
  if (nf->cached_x != font->x_scale || nf->cached_y != font->y_scale)
    nf->rescale(font->x_scale, font->y_scale);
  double w = nf->point_size * 64.0 * font->x_scale, h = nf->point_size * 64.0 * font->y_scale;
  if (!(w >= 64 && w < 1e7) || !(h >= 64 && h < 1e7)) return false;
  if (FT_F26Dot6(w) == nf->set_width && FT_F26Dot6(h) == nf->set_height) return true;
  nf->set_width = nf->set_height = -1;
  if (FT_Set_Char_Size(nf->face, FT_F26Dot6(w), FT_F26Dot6(h), 72, 72) != 0) return false;
  nf->set_width = FT_F26Dot6(w), nf->set_height = FT_F26Dot6(h);
  return true;
}

// The glyph indices of the codes below 256 with the cache on, found all at once; else null.
const FT_UInt* index_table(NativeFont* nf) {
  if (!nf->cache) return nullptr;
  if (!nf->indices) {
    nf->indices.reset(new (std::nothrow) FT_UInt[256]);
    if (!nf->indices) return nullptr;
    for (uint32_t c = 0; c < 256; ++c) nf->indices[c] = FT_Get_Char_Index(nf->face, c);
  }
  return nf->indices.get();
}

// The kerning of two glyphs at the face's size in 26.6 (0 where there is none).
FT_Pos pair_kerning(NativeFont* nf, uint32_t a, FT_UInt ia, uint32_t b, FT_UInt ib) {
  int32_t* slot = nf->cache && a < 256 && b < 256 ? nf->kerns.slot(a, b) : nullptr;
  if (slot && *slot != PairCache::kUnknown) return *slot;
  FT_Vector delta;
  const FT_Pos k = FT_Get_Kerning(nf->face, ia, ib, FT_KERNING_DEFAULT, &delta) == 0 ? delta.x : 0;
  // A pair whose kerning does not fit 32 bits is looked up each time.
  if (slot && k > PairCache::kUnknown && k <= INT32_MAX) *slot = int32_t(k);
  return k;
}

uint32_t variant_of(int32_t style) {
  return ((style & FONTSTYLE_BOLD) ? GLYPHVARIANT_BOLD : 0) |
         ((style & FONTSTYLE_ITALIC) ? GLYPHVARIANT_ITALIC : 0) |
         ((style & FONTSTYLE_ANTIALIAS) ? GLYPHVARIANT_ANTIALIAS : 0);
}

// Loads and renders a code point's glyph at the face's size in the style and offers it to the
// font's glyph cache: *out is the kept glyph (*kept), else the font's record of the face's slot,
// whose image goes when the next glyph loads. A glyph too large to render keeps only its advance.
// 0 or ERR_ATSUI.
int32_t render_glyph(qmFont* font, NativeFont* nf, uint32_t code, FT_UInt index, int32_t style,
                     const GlyphImage** out, bool* kept) {
  const bool aa = (style & FONTSTYLE_ANTIALIAS) != 0;
  FT_Face face = nf->face;
  if (FT_Load_Glyph(face, index, aa ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO) != 0) return ERR_ATSUI;
  FT_GlyphSlot slot = face->glyph;
  if (style & FONTSTYLE_ITALIC) FT_GlyphSlot_Oblique(slot);
  if (style & FONTSTYLE_BOLD) FT_GlyphSlot_Embolden(slot);
  GlyphImage& g = nf->slot_image;
  g = GlyphImage{};
  g.advance = slot->advance.x;
  const GlyphImageBox box = font_glyph_image_box(slot);
  if (font_glyph_image_allowed(*font, box.width, box.rows)) {
    if (FT_Render_Glyph(slot, aa ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
      return ERR_ATSUI;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left, g.top = slot->bitmap_top;
    g.width = int32_t(bm.width), g.rows = int32_t(bm.rows), g.pitch = bm.pitch;
    g.mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    g.inked = bm.width > 0 && bm.rows > 0;
    g.pixels = bm.buffer;
  }
  const GlyphImage* added = nf->cache ? nf->glyphs.add(code, variant_of(style), g) : nullptr;
  *out = added ? added : &g;
  *kept = added != nullptr;
  return 0;
}

// Row r (from the top) of a glyph's image.
const uint8_t* image_row(const GlyphImage& g, int64_t r) {
  const ptrdiff_t pitch = g.pitch;
  return pitch >= 0 ? g.pixels + ptrdiff_t(r) * pitch
                    : g.pixels + (ptrdiff_t(g.rows) - 1 - ptrdiff_t(r)) * -pitch;
}

// Code points of the text; ERR_INTERNAL for 16384 bytes or more, ERR_TEXTCONVERT when the
// UTF-16 form would not fit its buffer. Malformed UTF-8 becomes '?'.
int32_t decode(const char* text, size_t length, int32_t utf8, std::vector<uint32_t>* out) {
  out->clear();
  if (length >= kMaxTextBytes) return ERR_INTERNAL;
  if (!utf8) {
    // Latin-1: a code for each byte, within the 16384 units.
    out->resize(length);
    for (size_t i = 0; i < length; i++) (*out)[i] = static_cast<unsigned char>(text[i]);
    return 0;
  }
  out->reserve(length);
  size_t units = 0;
  for (size_t i = 0; i < length;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = c;
    size_t len = 1;
    if (utf8 && c >= 0x80) {
      len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
      bool ok = len != 0 && i + len <= length;
      if (ok) {
        cp = c & (0x7F >> len);
        for (size_t k = 1; k < len && ok; k++) {
          unsigned char t = static_cast<unsigned char>(text[i + k]);
          ok = (t & 0xC0) == 0x80;
          cp = (cp << 6) | (t & 0x3F);
        }
      }
      if (!ok || cp > 0x10FFFF) {
        cp = '?';
        len = 1;
      }
    }
    i += len;
    units += cp > 0xFFFF ? 2 : 1;
    out->push_back(cp);
  }
  return units > kMaxUtf16Units ? ERR_TEXTCONVERT : 0;
}

int32_t clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// One laid-out line: glyph coverage placed relative to the pen start at the baseline. A face may
// claim advances of millions of pixels, so positions are kept in 64 bits and the ink box clamped.
struct Layout {
  int32_t advance = 0;
  int32_t ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;
  bool inked = false;
  bool whole = true;  // every advance and kerning in whole pixels
  // The rows of a glyph that fall on the line, `step` bytes apart from the top one: coverage of
  // 0..255, or bits when mono (whole coverage: nothing partial reaches a 1-bit mask); no rows:
  // solid (the underline).
  struct Glyph {
    int64_t x, y, width, rows;
    const uint8_t* top = nullptr;
    ptrdiff_t step = 0;
    bool mono = false;
  };
  std::vector<Glyph> glyphs;
  std::vector<std::vector<uint8_t>>
      copies;  // the rows of glyphs that the font's cache did not keep
};

// The inked box of a line as its glyphs are laid out, in 64 bits until it is stored.
struct InkBox {
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  void add(int64_t x, int64_t y, int64_t width, int64_t rows) {
    left = std::min(left, x), top = std::min(top, y);
    right = std::max(right, x + width), bottom = std::max(bottom, y + rows);
  }
  void store(Layout* out) const {
    if (left > right) return;
    out->inked = true;
    out->ink_left = clamp32(left), out->ink_top = clamp32(top);
    out->ink_right = clamp32(right), out->ink_bottom = clamp32(bottom);
  }
};

int32_t lay_out(qmFont* font, const std::vector<uint32_t>& codes, int32_t style, bool with_pixels,
                Layout* out) {
  NativeFont* nf = native(font);
  FT_Face face = nf->face;
  if (!apply_size(font)) return ERR_ATSUI;
  nf->glyphs.start();
  const bool kerning = FT_HAS_KERNING(face);
  const uint32_t variant = variant_of(style);
  const bool cache = nf->cache;
  const FT_UInt* indices = index_table(nf);
  InkBox ink;
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  uint32_t previous_code = 0;
  for (uint32_t cp : codes) {
    const FT_UInt index = indices && cp < 256 ? indices[cp] : FT_Get_Char_Index(face, cp);
    if (previous && index && kerning) {
      const FT_Pos k = pair_kerning(nf, previous_code, previous, cp, index);
      pen += k;
      if (k & 63) out->whole = false;
    }
    previous = index;
    previous_code = cp;
    const GlyphImage* found = cache ? nf->glyphs.find(cp, variant) : nullptr;
    bool kept = found != nullptr;
    if (!found)
      if (int32_t err = render_glyph(font, nf, cp, index, style, &found, &kept)) return err;
    const GlyphImage& image = *found;
    if (image.inked) {
      Layout::Glyph g;
      g.x = ((int64_t(pen) + 32) >> 6) + image.left;
      g.y = -image.top;
      g.width = image.width;
      g.rows = image.rows;
      ink.add(g.x, g.y, g.width, g.rows);
      // Only the rows that fall on the line are drawn: a face may draw far past it.
      const int64_t first = std::max<int64_t>(0, -(font->baseline + g.y));
      const int64_t last = std::min<int64_t>(g.rows, font->height - (font->baseline + g.y));
      if (with_pixels && first < last) {
        g.y += first;
        g.rows = last - first;
        g.top = image_row(image, first);
        g.step = image.pitch;
        g.mono = image.mono;
        if (!kept) {
          // The slot's image goes with the next glyph: the rows that show are copied.
          const size_t row_bytes = size_t(std::abs(image.pitch));
          std::vector<uint8_t>& copy = out->copies.emplace_back(row_bytes * size_t(g.rows));
          for (int64_t r = 0; r < g.rows; r++)
            std::memcpy(copy.data() + size_t(r) * row_bytes, g.top + r * g.step, row_bytes);
          g.top = copy.data();
          g.step = ptrdiff_t(row_bytes);
        }
        out->glyphs.push_back(g);
      }
    }
    pen += image.advance;
    if (image.advance & 63) out->whole = false;
  }
  out->advance = clamp32(int64_t(pen) >> 6);
  if ((style & FONTSTYLE_UNDERLINED) && out->advance > 0) {
    FT_Fixed y_scale = face->size->metrics.y_scale;
    int32_t position = int32_t(FT_MulFix(face->underline_position, y_scale) >> 6);
    // A face may claim any thickness: the underline never grows past the line's own height.
    const FT_Long claimed = FT_MulFix(face->underline_thickness, y_scale) >> 6;
    int32_t thickness = int32_t(std::clamp<FT_Long>(claimed, 1, std::max(1, font->height)));
    Layout::Glyph g{0, -position, out->advance, thickness};
    ink.add(g.x, g.y, g.width, g.rows);
    if (with_pixels) out->glyphs.push_back(std::move(g));
  }
  ink.store(out);
  return 0;
}

// The value of column c of a glyph's row (null: a solid row).
uint8_t coverage_at(const Layout::Glyph& g, const uint8_t* src, int64_t c) {
  return !src ? 255 : g.mono ? ((src[c >> 3] >> (7 - (c & 7))) & 1 ? 255 : 0) : src[c];
}

// Merges columns c0..c1 of a glyph's row into bytes by the larger value (dst: column c0's byte).
void merge_span(uint8_t* dst, const Layout::Glyph& g, const uint8_t* src, int64_t c0, int64_t c1) {
  if (!src) {
    std::fill(dst, dst + (c1 - c0), uint8_t(255));
  } else if (g.mono) {
    for (int64_t c = c0; c < c1; c++) {
      if ((src[c >> 3] >> (7 - (c & 7))) & 1) dst[c - c0] = 255;
    }
  } else {
    qm::bytes_max_into(dst, src + c0, size_t(c1 - c0));
  }
}

// Every glyph row of the line with its top at (x, y) that lands inside [x0, x1) x [y0, y1) of the
// target: put(target row, target column of the first column, glyph, glyph row or null when solid,
// first and end glyph column).
template <typename Put>
void for_each_span(const Layout& layout, const qmFont& font, int32_t x, int32_t y, int32_t x0,
                   int32_t y0, int32_t x1, int32_t y1, Put put) {
  for (const Layout::Glyph& g : layout.glyphs) {
    const int64_t left = int64_t(x) + g.x, top = int64_t(y) + font.baseline + g.y;
    const int64_t c0 = std::max<int64_t>(0, x0 - left), c1 = std::min<int64_t>(g.width, x1 - left);
    const int64_t r0 = std::max<int64_t>(0, y0 - top), r1 = std::min<int64_t>(g.rows, y1 - top);
    if (c0 >= c1) continue;
    for (int64_t r = r0; r < r1; r++)
      put(int32_t(top + r), int32_t(left + c0), g, g.top ? g.top + r * g.step : nullptr, c0, c1);
  }
}

}  // namespace

GlyphImageBox font_glyph_image_box(FT_GlyphSlot slot) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
    return {slot->bitmap_left, slot->bitmap_top, slot->bitmap.width, slot->bitmap.rows};
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  const int64_t left = box.xMin >> 6, right = (int64_t(box.xMax) + 63) >> 6;
  const int64_t bottom = box.yMin >> 6, top = (int64_t(box.yMax) + 63) >> 6;
  return {left, top, right - left, top - bottom};
}

bool font_glyph_image_allowed(const qmFont& font, int64_t width, int64_t rows) {
  const double across = 16.0 * font.base_height * std::fabs(font.x_scale) + 2,
               down = 16.0 * font.base_height * std::fabs(font.y_scale) + 2;
  return picture_size_allowed(width, rows) && double(width) <= across && double(rows) <= down;
}

int32_t font_size_search(int32_t pixel_height, int32_t start_size,
                         int32_t (*measure)(void* ctx, int32_t size), void* ctx) {
  constexpr int32_t kMin = 1, kMax = 4096;
  int32_t size = std::clamp(start_size, kMin, kMax);
  int32_t direction = 0;
  for (;;) {
    int32_t height = measure(ctx, size);
    if (height == pixel_height) return size;
    int32_t step = height < pixel_height ? 1 : -1;
    if (direction != 0 && step != direction) return size;
    direction = step;
    if (size + step < kMin || size + step > kMax) return size;
    size += step;
  }
}

int32_t platform_font_open(const char* name, int32_t pixel_height, const void*, qmFont* font) {
  if (!name || pixel_height <= 0 || !g_ft) return 0;
  auto* nf = new (std::nothrow) NativeFont;
  if (!nf) return 0;
  const bool linked = std::strncmp(name, ":::chunk", 8) == 0;
  FT_Error err;
  if (linked) {
    if (!g_reader || !g_reader(name, &nf->data) || nf->data.empty()) {
      delete nf;
      return 0;
    }
    err = FT_New_Memory_Face(g_ft, nf->data.data(), FT_Long(nf->data.size()), 0, &nf->face);
  } else {
    std::string file;
    int index = 0;
    if (!find_font_file(platform_latin1_to_utf8(name), &file, &index)) {
      delete nf;
      return 0;
    }
    err = FT_New_Face(g_ft, file.c_str(), index, &nf->face);
    nf->file = file;
    nf->index = index;
  }
  if (err != 0 || !FT_IS_SCALABLE(nf->face) || nf->face->ascender - nf->face->descender <= 0) {
    if (err == 0) FT_Done_Face(nf->face);
    delete nf;
    return 0;
  }
  FT_Face face = nf->face;
  int32_t start =
      int32_t(int64_t(pixel_height) * face->units_per_EM / (face->ascender - face->descender));
  nf->point_size = font_size_search(pixel_height, start, line_height_at, face);
  if (FT_Set_Char_Size(face, 0, FT_F26Dot6(nf->point_size) * 64, 72, 72) != 0) {
    FT_Done_Face(face);
    delete nf;
    return 0;
  }
  const int32_t height =
      int32_t((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
  const int32_t baseline = int32_t(face->size->metrics.ascender >> 6);
  font->size = pixel_height;
  font->height = font->base_height = height;
  font->baseline = font->base_baseline = baseline;
  font->kind = FONTKIND_PLATFORM;
  font->scalable = 1;
  font->outline = 1;
  font->x_scale = font->y_scale = 1.0;
  font->engine = nf;
  if (linked) {
    std::string own = face->family_name ? face->family_name : "";
    if (face->style_name && std::strcmp(face->style_name, "Regular") != 0)
      own += std::string(" ") + face->style_name;
    copy_name(font, platform_utf8_to_latin1(own));
  } else {
    copy_name(font, name);
  }
  return 1;
}

void platform_font_close(qmFont* font) {
  NativeFont* nf = native(font);
  if (!nf) return;
  if (nf->face) FT_Done_Face(nf->face);
  delete nf;
  font->engine = nullptr;
}

int32_t platform_font_measure(qmFont* font, const char* text, size_t length, int32_t style,
                              int32_t utf8, qmFontExtent* out) {
  *out = qmFontExtent{};
  std::vector<uint32_t>& codes = native(font)->codes;
  if (int32_t err = decode(text, length, utf8, &codes)) return err;
  Layout layout;
  if (int32_t err = lay_out(font, codes, style, false, &layout)) return err;
  out->advance = layout.advance;
  out->height = font->height;
  out->ink_left = layout.ink_left;
  out->ink_top = layout.ink_top;
  out->ink_right = layout.ink_right;
  out->ink_bottom = layout.ink_bottom;
  out->whole = layout.whole;
  return 0;
}

int32_t platform_font_render(qmFont* font, const qmFontTarget& target, int32_t x, int32_t y,
                             const char* text, size_t length, int32_t style, int32_t utf8,
                             const qmClipRect& clip, int32_t colour) {
  std::vector<uint32_t>& codes = native(font)->codes;
  if (int32_t err = decode(text, length, utf8, &codes)) return err;
  Layout layout;
  layout.glyphs.reserve(codes.size() + 1);
  if (int32_t err = lay_out(font, codes, style, true, &layout)) return err;
  // The coverage of the line: ink right columns from the pen start, the line's height in rows,
  // the baseline at the font's baseline row. A text without ink has nothing to draw. Columns and
  // rows left of or above the clip rectangle are skipped, those past it dropped; the text keeps
  // its place either way. Only the part that shows is composed: a line's advance may run to
  // millions of pixels.
  const int32_t width = layout.ink_right, height = font->height;
  if (!layout.inked || width <= 0 || height <= 0) return 0;
  const int32_t x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
  const int32_t x1 = int32_t(
      std::min<int64_t>({int64_t(x) + width, int64_t(clip.x) + clip.width, int64_t(target.width)}));
  const int32_t y1 = int32_t(std::min<int64_t>(
      {int64_t(y) + height, int64_t(clip.y) + clip.height, int64_t(target.height)}));
  if (x0 >= x1 || y0 >= y1) return 0;
  const int32_t shown_w = x1 - x0, shown_h = y1 - y0;
  const auto spans = [&](auto put) { for_each_span(layout, *font, x, y, x0, y0, x1, y1, put); };
  if (colour == -1) {
    if (!target.plane) return 0;
    const ptrdiff_t pitch = target.bytes_per_row;
    if (style & FONTSTYLE_ANTIALIAS) {
      // The shown box takes the line's coverage: cleared, then every glyph merged into it.
      for (int32_t ty = y0; ty < y1; ty++)
        std::memset(target.plane + ty * pitch + x0, 0, size_t(shown_w));
      spans([&](int32_t ty, int32_t tx, const Layout::Glyph& g, const uint8_t* src, int64_t c0,
                int64_t c1) { merge_span(target.plane + ty * pitch + tx, g, src, c0, c1); });
    } else {
      spans([&](int32_t ty, int32_t tx, const Layout::Glyph& g, const uint8_t* src, int64_t c0,
                int64_t c1) {
        uint8_t* row = target.plane + ty * pitch;
        for (int64_t c = c0; c < c1; c++) {
          const int64_t at = tx + (c - c0);
          if (coverage_at(g, src, c)) row[at >> 3] |= uint8_t(0x80u >> (at & 7));
        }
      });
    }
    return 0;
  }
  if (!target.bitmap) return 0;
  std::vector<uint8_t> coverage;
  try {
    coverage.assign(size_t(shown_w) * size_t(shown_h), 0);
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  spans([&](int32_t ty, int32_t tx, const Layout::Glyph& g, const uint8_t* src, int64_t c0,
            int64_t c1) {
    merge_span(coverage.data() + size_t(ty - y0) * size_t(shown_w) + size_t(tx - x0), g, src, c0,
               c1);
  });
  qm::qmAlphaChannel* alpha = qm::qmos_wrap_alpha(coverage.data(), shown_w, shown_h, shown_w);
  if (!alpha) return ERR_MEM;
  qm::BLTALPHACHANNEL({.alpha = alpha}, {.bitmap = target.bitmap, .x = x0, .y = y0}, shown_w,
                      shown_h, {.colour = uint32_t(colour) & 0xFFFFFF, .mode = 1, .level = 255});
  qm::qmos_free_alpha(alpha);
  return 0;
}

int32_t platform_font_kerning(qmFont* font, const char* text, size_t length, int32_t,
                              int32_t utf8) {
  std::vector<uint32_t> codes;
  if (decode(text, length, utf8, &codes) != 0 || codes.size() < 2 || !apply_size(font)) return 0;
  FT_Face face = native(font)->face;
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector delta;
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, codes[0]), FT_Get_Char_Index(face, codes[1]),
                     FT_KERNING_DEFAULT, &delta) != 0)
    return 0;
  return int32_t(delta.x >> 6);
}

void platform_font_set_glyph_cache(qmFont* font, bool on) {
  NativeFont* nf = native(font);
  nf->cache = on;
  nf->drop_cache();
}

void platform_font_free_glyph_cache(qmFont* font) {
  native(font)->drop_cache();
}

const GlyphCache* platform_font_glyph_cache(const qmFont* font) {
  const NativeFont* nf = static_cast<const NativeFont*>(font->engine);
  return nf && nf->cache ? &nf->glyphs : nullptr;
}

void platform_font_set_library(FT_Library library) {
  g_ft = library;
}

void platform_font_shutdown() {
  g_ft = nullptr;
}

void platform_fontconfig_finish() {
  FcFini();
}

int32_t platform_font_point_size(const qmFont* font) {
  return static_cast<const NativeFont*>(font->engine)->point_size;
}

bool platform_font_source(const qmFont* font, std::string* file, int32_t* index) {
  const NativeFont* nf = static_cast<const NativeFont*>(font->engine);
  if (!nf || nf->file.empty()) return false;
  *file = platform_utf8_to_latin1(nf->file);
  *index = nf->index;
  return true;
}

std::vector<std::string> platform_font_families() {
  std::set<std::string> names;
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
      for (int i = 0; i < set->nfont; i++) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
          names.insert(platform_utf8_to_latin1(reinterpret_cast<char*>(family)));
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  return {names.begin(), names.end()};
}

bool platform_font_face(const char* name, PlatformFontFace* out) {
  *out = PlatformFontFace{};
  if (!name || !*name || !FcInit()) return false;
  const std::string utf8_name = platform_latin1_to_utf8(name);
  for (const char* property : {FC_FULLNAME, FC_FAMILY}) {
    FcFontSet* set =
        fonts_named(property, utf8_name, FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr));
    bool found = false;
    if (set) {
      // A family stands for its plain face: no styles of its own.
      FcChar8* family = nullptr;
      if (set->nfont > 0 &&
          FcPatternGetString(set->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch) {
        out->family = platform_utf8_to_latin1(reinterpret_cast<char*>(family));
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (std::strcmp(property, FC_FULLNAME) == 0) {
          FcPatternGetInteger(set->fonts[0], FC_WEIGHT, 0, &weight);
          FcPatternGetInteger(set->fonts[0], FC_SLANT, 0, &slant);
        }
        out->bold = weight >= FC_WEIGHT_BOLD;
        out->italic = slant != FC_SLANT_ROMAN;
        found = true;
      }
      FcFontSetDestroy(set);
    }
    if (found) return true;
  }
  return false;
}

void platform_set_font_data_reader(FontDataReader reader) {
  g_reader = reader;
}

// The rendered glyphs of one open font, kept so that a text measured or drawn again costs no
// rasterising. Both outline engines keep one per font (the platform's, platform/fonts.h, and the
// inbuilt one, text/truetype.h); the face and its size are the font's, so a glyph is found by its
// code point and its variant (the style bits that change its image: bold, italic and the
// rendering mode). An engine empties the cache when the font's scale changes, when the program
// frees the glyph caches, and when it closes the font.
//
// The cache is bounded: a glyph that would pass kMaxGlyphs or kMaxBytes is not kept (the engine
// draws it from its own copy) and the cache empties at the start of the next text, so that a
// program whose glyphs outgrow it fills it again with those it uses now. Images handed out stay
// where they are until the cache empties; it never empties in the middle of a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

// One rendered glyph, placed against the pen at the baseline: 8-bit coverage, or one bit a pixel
// (the most significant bit leftmost) when mono; rows of pitch bytes from pixels, as FreeType lays
// a bitmap out (a negative pitch: pixels is the bottom row). A glyph too large to render has no
// image and keeps its advance.
struct GlyphImage {
  int32_t left = 0, top = 0;
  int32_t width = 0, rows = 0, pitch = 0;
  bool mono = false;
  bool inked = false;   // the image counts as ink (as its engine counts it)
  int64_t advance = 0;  // 26.6
  const uint8_t* pixels = nullptr;
};

// Variant bits of a glyph.
inline constexpr uint32_t GLYPHVARIANT_BOLD = 1;
inline constexpr uint32_t GLYPHVARIANT_ITALIC = 2;
inline constexpr uint32_t GLYPHVARIANT_ANTIALIAS = 4;

class GlyphCache {
 public:
  static constexpr size_t kMaxGlyphs = 8192;
  static constexpr size_t kMaxBytes = size_t(8) << 20;

  // At the start of each text measured or drawn: empties a cache that refused a glyph.
  void start() {
    if (full_) clear();
  }
  const GlyphImage* find(uint32_t code, uint32_t variant) const {
    if (code < 256 && variant < 8) return small_ ? small_->at[variant][code] : nullptr;
    const auto it = large_.find(key(code, variant));
    return it == large_.end() ? nullptr : it->second;
  }
  // Keeps a copy of the image (its rows of |pitch| bytes): the kept glyph, or null when the cache
  // has no room or no memory left.
  const GlyphImage* add(uint32_t code, uint32_t variant, const GlyphImage& image);
  void clear();

  size_t glyphs() const { return kept_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Kept {
    GlyphImage image;
    std::unique_ptr<uint8_t[]> pixels;
  };
  struct Small {
    const GlyphImage* at[8][256];
  };

  static uint64_t key(uint32_t code, uint32_t variant) { return uint64_t(code) << 3 | variant; }

  std::deque<Kept> kept_;  // a deque: what it hands out stays put as it grows
  std::unique_ptr<Small> small_;
  std::unordered_map<uint64_t, const GlyphImage*> large_;
  size_t bytes_ = 0;
  bool full_ = false;
};

// The kerning of pairs of codes below 256 in 26.6, kept as pairs are met: a row of 256 for each
// first code met, so that a text of a few letters costs a few small rows rather than a whole
// table's worth of fresh pages at each start.
class PairCache {
 public:
  static constexpr int32_t kUnknown = INT32_MIN;
  // The pair's slot (kUnknown until it is set); null when no memory is left for its row.
  int32_t* slot(uint32_t first, uint32_t second) {
    if (rows_ && rows_[first & 0xFF]) return &rows_[first & 0xFF][second & 0xFF];
    return add_row(first, second);
  }
  void clear() { rows_.reset(); }

 private:
  int32_t* add_row(uint32_t first, uint32_t second);

  using Row = std::unique_ptr<int32_t[]>;
  std::unique_ptr<Row[]> rows_;  // 256, made at the first pair
};

// The glyph cache of an open font.
#include "platform/glyph_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

const GlyphImage* GlyphCache::add(uint32_t code, uint32_t variant, const GlyphImage& image) {
  // The cost counts the copied rows and the entry itself: 20 rows of pitch -12 take 240 bytes plus
  // sizeof(Kept).
  const size_t size = size_t(image.rows) * size_t(std::abs(image.pitch));
  const size_t cost = size + sizeof(Kept);
  if (kept_.size() >= kMaxGlyphs || bytes_ + cost > kMaxBytes) {
    // A refusal marks the cache full, so the next start() empties it.
    full_ = true;
    return nullptr;
  }
  // Codes below 256 with any mix of the three variant bits go to the flat table, which is made at
  // the first such glyph.
  const bool small = code < 256 && variant < 8;
  try {
    if (small && !small_) small_.reset(new Small{});
    Kept k;
    k.image = image;
    if (size) {
      // The rows as FreeType lays them out (bottom up when the pitch is negative), kept so.
      k.pixels.reset(new uint8_t[size]);
      std::memcpy(k.pixels.get(), image.pixels, size);
    }
    k.image.pixels = k.pixels.get();
    kept_.push_back(std::move(k));
  } catch (const std::bad_alloc&) {
    full_ = true;
    return nullptr;
  }
  const GlyphImage* kept = &kept_.back().image;
  if (small) {
    small_->at[variant][code] = kept;
  } else {
    try {
      large_.emplace(key(code, variant), kept);
    } catch (const std::bad_alloc&) {
      // Without its map entry the glyph could never be found, so its copy is dropped and bytes_
      // stays as it was.
      kept_.pop_back();
      full_ = true;
      return nullptr;
    }
  }
  bytes_ += cost;
  return kept;
}

void GlyphCache::clear() {
  // Swapping with empty containers releases their memory, not only their contents.
  std::deque<Kept>().swap(kept_);
  small_.reset();
  std::unordered_map<uint64_t, const GlyphImage*>().swap(large_);
  bytes_ = 0;
  full_ = false;
}

int32_t* PairCache::add_row(uint32_t first, uint32_t second) {
  if (!rows_) {
    rows_.reset(new (std::nothrow) Row[256]);
    if (!rows_) return nullptr;
  }
  Row& row = rows_[first & 0xFF];
  if (!row) {
    row.reset(new (std::nothrow) int32_t[256]);
    if (!row) return nullptr;
    // A fresh row marks every pair of that first code as unknown.
    std::fill_n(row.get(), 256, kUnknown);
  }
  return &row[second & 0xFF];
}

#include "stdlib/strsearch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/latin1.h"

namespace qm {

namespace {

// Needles longer than this go to the C library's memmem when exact: its search stays linear
// however the needle repeats itself, where comparing each candidate whole would not.
constexpr size_t kLongNeedle = 32;

unsigned char fold(char c) {
  return char_to_lower(static_cast<unsigned char>(c));
}

// The bytes whose fold is c's: its lower-case form and that form's upper-case partner (the fold
// pairs each upper-case letter with one lower-case letter, and leaves every other byte alone).
int fold_set(char c, bool exact, unsigned char out[2]) {
  out[0] = out[1] = static_cast<unsigned char>(c);
  if (exact) return 1;
  out[0] = fold(c);
  out[1] = char_to_upper(out[0]);
  return fold(char(out[1])) == out[0] ? 2 : 0;
}

}  // namespace

StrSearch::StrSearch(const char* needle, size_t len, bool case_sensitive)
    : needle_(needle), len_(len), exact_(case_sensitive) {
  if (len == 0) return;
  nfirst_ = fold_set(needle[0], exact_, first_);
  nlast_ = fold_set(needle[len - 1], exact_, last_);
}

bool StrSearch::same_at(const char* p) const {
  if (exact_) return std::memcmp(p, needle_, len_) == 0;
  for (size_t k = 0; k < len_; k++)
    if (fold(p[k]) != fold(needle_[k])) return false;
  return true;
}

// Candidates are the positions whose first and last bytes fit; p runs over the start positions
// up to and including end.
const char* StrSearch::find_filtered(const char* p, const char* end) const {
#if defined(__SSE2__)
  if (nfirst_ && nlast_) {
    const __m128i f0 = _mm_set1_epi8(char(first_[0])), f1 = _mm_set1_epi8(char(first_[1]));
    const __m128i l0 = _mm_set1_epi8(char(last_[0])), l1 = _mm_set1_epi8(char(last_[1]));
    const size_t back = len_ - 1;
    // Sixteen start positions a step while all of them are at most end, so that the loads of
    // their first bytes and of their last bytes stay inside the text.
    for (; end - p >= 15; p += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + back));
      const __m128i fa = _mm_or_si128(_mm_cmpeq_epi8(a, f0), _mm_cmpeq_epi8(a, f1));
      const __m128i lb = _mm_or_si128(_mm_cmpeq_epi8(b, l0), _mm_cmpeq_epi8(b, l1));
      for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(fa, lb))); mask;
           mask &= mask - 1) {
        const char* at = p + __builtin_ctz(mask);
        if (same_at(at)) return at;
      }
    }
  }
#endif
  for (; p <= end; p++)
    if (same_at(p)) return p;
  return nullptr;
}

int64_t StrSearch::find(const char* text, size_t len, size_t from) const {
  if (len_ == 0 || len_ > len || from > len - len_) return -1;
  const char* hit;
  if (exact_ && len_ == 1) {
    hit = static_cast<const char*>(std::memchr(text + from, needle_[0], len - from));
  } else if (exact_ && len_ > kLongNeedle) {
    hit = static_cast<const char*>(memmem(text + from, len - from, needle_, len_));
  } else {
    hit = find_filtered(text + from, text + (len - len_));
  }
  return hit ? int64_t(hit - text) : -1;
}

}  // namespace qm

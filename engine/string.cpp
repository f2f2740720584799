#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/call.h"
#include "engine/errcodes.h"
#include "engine/memory.h"
#include "engine/pool.h"
#include "engine/vm.h"
#include "engine/vmstring.h"

uint32_t vm_string_hash(const char* s, size_t len) {
  uint32_t h = static_cast<uint32_t>(len);
  size_t step = (len >> 5) + 1;
  for (size_t l = len; l >= step; l -= step)
    h = h ^ ((h >> 2) + (h << 5) + static_cast<unsigned char>(s[l - 1]));
  return h;
}

namespace {

// Below this length the sampled hash steps over no byte.
constexpr size_t kWholeFrom = 32;

uint64_t load64(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

uint64_t fmix64(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

// Four lanes, so that the multiplications of neighbouring words overlap. Each step is a bijection
// of its lane for a given word, so strings that differ in one word never share a lane's state; the
// finish mixes the high bits down.
uint32_t vm_string_whole_hash(const char* s, size_t len) {
  constexpr uint64_t k = 0x9e3779b97f4a7c15ull;
  uint64_t lane[4] = {len, len ^ 0x243f6a8885a308d3ull, len ^ 0x13198a2e03707344ull,
                      len ^ 0xa4093822299f31d0ull};
  size_t i = 0;
  for (; i + 32 <= len; i += 32)
    for (int j = 0; j < 4; j++) lane[j] = (lane[j] ^ load64(s + i + 8 * j)) * k;
  for (int j = 0; i + 8 <= len; i += 8, j++) lane[j] = (lane[j] ^ load64(s + i)) * k;
  // the last bytes again as a whole word, ending at the string's end
  lane[3] = (lane[3] ^ load64(s + len - 8)) * k;
  uint64_t out = fmix64(lane[0]);
  for (int j = 1; j < 4; j++) out = fmix64(out ^ lane[j]);
  const uint32_t w = static_cast<uint32_t>(out);
  return w ? w : 1;  // 0 marks a string whose whole hash is not made yet
}

namespace {

// Buckets moved at each new string while a resize runs. A doubling has as many new strings as
// old buckets before the next one, and a halving a quarter of them: 8 ends either well in time.
constexpr int32_t kBucketsPerString = 8;
constexpr int32_t kFetchAhead = 16;

// Moves the chains of the next count old buckets. Each new bucket is cleared as the first old
// bucket that feeds it is moved, as nothing reaches a new bucket before that.
void move_buckets(qmState* L, int32_t count) {
  qmStringTable* tb = &L->g->strt;
  qmGCObject** const buckets = tb->hash;
  qmGCObject** const old = tb->old;
  const int32_t size = tb->size;
  const int32_t oldsize = tb->oldsize;
  const uint32_t mask = static_cast<uint32_t>(size - 1);
  const int32_t end = count < oldsize - tb->moved ? tb->moved + count : oldsize;
  for (int32_t i = tb->moved; i < end; i++) {
    // The first string of a chain a few buckets on is fetched meanwhile: chains are short, and
    // each string is a miss of its own.
    if (i + kFetchAhead < oldsize)
      if (qmGCObject* later = old[i + kFetchAhead]) __builtin_prefetch(later, 1);
    for (int32_t j = i; j < size; j += oldsize) buckets[j] = nullptr;
    qmGCObject* p = old[i];
    while (p) {
      qmGCObject* next = p->next;
      qmGCObject** head = &buckets[static_cast<qmTString*>(p)->hash & mask];
      p->next = *head;
      *head = p;
      p = next;
    }
  }
  tb->moved = end;
  if (end == oldsize) {
    vm_free_array(L, old, static_cast<size_t>(oldsize));
    tb->old = nullptr;
    tb->oldsize = 0;
    tb->moved = 0;
  }
}

}  // namespace

void vm_string_table_finish(qmState* L) {
  qmStringTable* tb = &L->g->strt;
  if (tb->old) move_buckets(L, tb->oldsize);
}

void vm_string_table_resize(qmState* L, int32_t newsize) {
  qmStringTable* tb = &L->g->strt;
  vm_string_table_finish(L);
  qmGCObject** buckets = vm_new_array<qmGCObject*>(L, static_cast<size_t>(newsize));
  if (tb->size == 0) {
    for (int32_t i = 0; i < newsize; i++) buckets[i] = nullptr;
  } else {
    tb->old = tb->hash;
    tb->oldsize = tb->size;
    tb->moved = 0;
  }
  tb->hash = buckets;
  tb->size = newsize;
  if (newsize <= tb->whole) vm_string_table_finish(L);
}

namespace {

// The sampled hash h reads every byte of a string shorter than kWholeFrom. Past that, strings of
// one hash and length are told apart by their whole hashes first, made as they are needed (*w for
// the bytes sought, 0 until made), so that the bytes of each string are compared with those of
// an equal one alone, but for a collision of both hashes.
qmTString* find_hashed(qmState* L, const char* s, size_t len, uint32_t h, uint32_t* w) {
  qmStringTable* tb = &L->g->strt;
  for (qmGCObject* o = *vm_string_chain(tb, h); o; o = o->next) {
    qmTString* ts = static_cast<qmTString*>(o);
    if (ts->hash != h || ts->len != len) continue;
    if (len >= kWholeFrom) {
      if (!*w) *w = vm_string_whole_hash(s, len);
      if (!ts->whole) ts->whole = vm_string_whole_hash(ts->data(), len);
      if (ts->whole != *w) continue;
      tb->compares++;
    }
    if (std::memcmp(s, ts->data(), len) == 0) return ts;
  }
  return nullptr;
}

// Links a new string into the table's chain for its hash.
void string_link(qmState* L, qmTString* ts) {
  qmStringTable* tb = &L->g->strt;
  if (tb->old) move_buckets(L, kBucketsPerString);
  qmGCObject** head = vm_string_chain(tb, ts->hash);
  ts->next = *head;
  *head = ts;
  if (qmSlab* slab = vm_pool_slab(L->g, ts)) {
    vm_slab_note_string(slab, ts, true);
  } else {
    ts->older = tb->newest;
    tb->newest = ts;
  }
  tb->nuse++;
  if (tb->nuse > static_cast<uint32_t>(tb->size) && tb->size < 1073741823)
    vm_string_table_resize(L, tb->size * 2);
}

void string_header(qmTString* ts, uint32_t h, uint32_t w, size_t len) {
  ts->tt = QM_TSTRING;
  ts->marked = 0;
  ts->reserved = 0;
  ts->hash = h;
  ts->len = static_cast<uint32_t>(len);
  ts->whole = w;
  ts->data()[len] = '\0';
}

// A block for a string of len bytes; raises 1000 when it cannot be had.
qmTString* string_block(qmState* L, size_t len) {
  if (len > 4294967292u - sizeof(qmTString)) vm_realloc(L, nullptr, 0, 4294967293u);  // raises
  return static_cast<qmTString*>(vm_malloc(L, vm_string_size(static_cast<uint32_t>(len))));
}

}  // namespace

qmTString* vm_new_string(qmState* L, const char* s, size_t len) {
  const uint32_t h = vm_string_hash(s, len);
  uint32_t w = 0;
  if (qmTString* same = find_hashed(L, s, len, h, &w)) return same;
  qmTString* ts = string_block(L, len);
  if (len) std::memcpy(ts->data(), s, len);
  string_header(ts, h, w, len);
  string_link(L, ts);
  return ts;
}

// The bytes go into the block the new string would be, so that a string not yet interned (the
// usual result of a concatenation) is copied once; an equal one found hands the block back.
qmTString* vm_new_string_joined(qmState* L, const qmValue* first, int32_t count, size_t len,
                                const qmPieceTexts* texts) {
  qmTString* ts = string_block(L, len);
  char* at = ts->data();
  for (int32_t i = 0; i < count; i++) {
    const qmValue* piece = first + i;
    if (ttisstring(piece)) {
      std::memcpy(at, tsvalue(piece)->data(), tsvalue(piece)->len);
      at += tsvalue(piece)->len;
    } else if (ttisnumber(piece)) {
      const int32_t slot = count - 1 - i;
      if (slot < qmPieceTexts::kSlots && texts->len[slot]) {
        std::memcpy(at, texts->text[slot], texts->len[slot]);
        at += texts->len[slot];
      } else {
        char text[32];
        const int n = vm_number_to_text(piece->v.n, text);
        std::memcpy(at, text, static_cast<size_t>(n));
        at += n;
      }
    }
  }
  const uint32_t h = vm_string_hash(ts->data(), len);
  uint32_t w = 0;
  if (qmTString* same = find_hashed(L, ts->data(), len, h, &w)) {
    vm_free(L, ts, vm_string_size(static_cast<uint32_t>(len)));
    return same;
  }
  string_header(ts, h, w, len);
  string_link(L, ts);
  return ts;
}

namespace {

qmTString* storage_string(char* data) {
  return reinterpret_cast<qmTString*>(data) - 1;
}

}  // namespace

bool vm_storage_reserve(qmState* L, qmStringStorage* s, size_t capacity) {
  if (capacity <= s->capacity) return true;
  if (capacity > 4294967292u - sizeof(qmTString) - 1) return false;
  void* old = s->data ? storage_string(s->data) : nullptr;
  const size_t old_size = s->data ? vm_string_size(static_cast<uint32_t>(s->capacity)) : 0;
  void* p = vm_try_realloc(L, old, old_size, vm_string_size(static_cast<uint32_t>(capacity)));
  if (!p) return false;
  s->data = static_cast<qmTString*>(p)->data();
  s->capacity = capacity;
  return true;
}

void vm_storage_free(qmState* L, qmStringStorage* s) {
  if (s->data)
    vm_free(L, storage_string(s->data), vm_string_size(static_cast<uint32_t>(s->capacity)));
  *s = qmStringStorage{};
}

qmTString* vm_string_from_storage(qmState* L, qmStringStorage* s) {
  if (!s->data) return vm_new_string(L, "", 0);
  const size_t len = s->size;
  const uint32_t h = vm_string_hash(s->data, len);
  uint32_t w = 0;
  if (qmTString* same = find_hashed(L, s->data, len, h, &w)) {
    vm_storage_free(L, s);
    return same;
  }
  void* block = storage_string(s->data);
  if (len != s->capacity) {
    // Shrinking in place, or into the pool for a short string.
    void* p = vm_try_realloc(L, block, vm_string_size(static_cast<uint32_t>(s->capacity)),
                             vm_string_size(static_cast<uint32_t>(len)));
    if (!p) {
      vm_storage_free(L, s);
      vm_raise_error(L, qm::ERR_MEM);
    }
    block = p;
  }
  *s = qmStringStorage{};
  auto* ts = static_cast<qmTString*>(block);
  string_header(ts, h, w, len);
  string_link(L, ts);
  return ts;
}

qmTString* vm_new_string_filled(qmState* L, size_t len,
                                size_t (*fill)(char* dest, size_t len, void* ctx), void* ctx) {
  qmStringStorage s;
  if (!vm_storage_reserve(L, &s, std::max<size_t>(len, 1))) return nullptr;
  s.size = std::min(fill(s.data, len, ctx), len);
  return vm_string_from_storage(L, &s);
}

qmTString* vm_new_cstring(qmState* L, const char* s) {
  return vm_new_string(L, s, std::strlen(s));
}

void vm_string_free_unnoted(qmState* L, qmTString* ts) {
  L->g->strt.nuse--;
  vm_free(L, ts, vm_string_size(ts->len));
}

void vm_string_free(qmState* L, qmTString* ts) {
  if (qmSlab* slab = vm_pool_slab(L->g, ts)) vm_slab_note_string(slab, ts, false);
  vm_string_free_unnoted(L, ts);
}

namespace {

bool is_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// strtod honours LC_NUMERIC; number text never depends on the locale, so parse in "C".
locale_t c_locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

}  // namespace

bool vm_str_to_number(const char* s, double* result) {
  if (*s == '\0') return false;
  const char* p;
  if (s[0] == '$' || (s[0] == '0' && s[1] == 'x' && s[2] != '\0')) {
    p = s + (s[0] == '$' ? 1 : 2);
    uint64_t v = 0;
    const char* digits = p;
    int d;
    while ((d = hex_digit(*p)) >= 0) {
      v = v * 16 + static_cast<uint64_t>(d);
      if (v > 4294967295u) v = 4294967296u;  // keeps saturating without overflow
      p++;
    }
    if (p == digits) return false;
    *result = static_cast<double>(v > 4294967295u ? 4294967295u : v);
  } else {
    char* end;
    double d = strtod_l(s, &end, c_locale());
    if (end == s) return false;
    p = end;
    *result = d;
  }
  while (is_space(*p)) p++;
  return *p == '\0';
}

// std::to_chars with a precision formats exactly as printf's "%.14g" in the C locale, whatever
// the process locale is, and without switching locales per call. Whole numbers below 1e14 in
// magnitude print as "%.14g" prints them, all their digits and no exponent; they are the common
// case (counters, indices in concatenated keys) and take the short way.
int vm_number_to_text(double n, char* buf) {
  if (n > -1e14 && n < 1e14) {
    int64_t whole = static_cast<int64_t>(n);  // in range, so the conversion is defined
    if (static_cast<double>(whole) == n && (whole != 0 || !std::signbit(n))) {
      char digits[16];
      int count = 0;
      uint64_t u = whole < 0 ? uint64_t(-whole) : uint64_t(whole);
      do {
        digits[count++] = char('0' + u % 10);
        u /= 10;
      } while (u != 0);
      int len = 0;
      if (whole < 0) buf[len++] = '-';
      while (count > 0) buf[len++] = digits[--count];
      buf[len] = '\0';
      return len;
    }
  }
  std::to_chars_result r = std::to_chars(buf, buf + 31, n, std::chars_format::general, 14);
  *r.ptr = '\0';
  return static_cast<int>(r.ptr - buf);
}

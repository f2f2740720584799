// The "string" library: byte strings with 0-based positions, Latin-1 case folding, searching,
// formatting, Eval and the capture pattern commands.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "engine/vmstring.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/numparse.h"
#include "runtime/os/qmos.h"
#include "stdlib/checksum.h"
#include "stdlib/eval.h"
#include "stdlib/quit_pace.h"
#include "stdlib/stdlib.h"
#include "stdlib/strpattern.h"
#include "stdlib/strsearch.h"

using namespace qm;

namespace {

// Type constants of BinStr (the system library's INTEGER, SHORT and BYTE).
constexpr int32_t kTypeInteger = 1;
// With kTypeInteger these are BinStr's type codes, choosing 32, 16 or 8 digits.
constexpr int32_t kTypeShort = 6;
constexpr int32_t kTypeByte = 7;

// A view of a script string argument: s points at its bytes and len counts them, so zero bytes
// inside the string are kept.
struct Str {
  const char* s;
  size_t len;
};

Str str_arg(qmState* L, int32_t n) {
  Str r;
  r.s = vm_arg_check_string(L, n, &r.len);
  return r;
}

int32_t int_arg(qmState* L, int32_t n) {
  return qm::to_i32(vm_arg_check_number(L, n));
}
int32_t opt_int_arg(qmState* L, int32_t n, int32_t def) {
  return qm::to_i32(vm_arg_opt_number(L, n, def));
}

int32_t push_str(qmState* L, const char* s, size_t len) {
  vm_push_lstring(L, s, len);
  return 1;
}

int32_t push_num(qmState* L, double v) {
  vm_push_number(L, v);
  return 1;
}

// Pushes the parts joined, written once straight into the result's own block, 4 MB at a time
// with a look for a quit between (a result can be a GB).
int32_t push_joined(qmState* L, std::initializer_list<Str> parts) {
  // The total is summed first so that the result is reserved once; an empty total pushes ""
  // without reserving, and a quit frees the partly written storage before the error is returned.
  size_t size = 0;
  for (const Str& part : parts) size += part.len;
  if (size == 0) return push_str(L, "", 0);
  qmStringStorage out;
  if (!vm_storage_reserve(L, &out, size)) return ERR_MEM;
  qmos_prepare_bulk_write(out.data, out.capacity);
  QuitPace pace;
  for (const Str& part : parts) {
    for (size_t at = 0; at < part.len;) {
      const size_t n = std::min(part.len - at, size_t(4) << 20);
      std::memcpy(out.data + out.size, part.s + at, n);
      out.size += n;
      at += n;
      if (int32_t err = pace.step(n)) {
        vm_storage_free(L, &out);
        return err;
      }
    }
  }
  vm_push_storage(L, &out);
  return 1;
}

// ---- simple commands ----

int32_t cmd_addstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  return push_joined(L, {str_arg(L, 1), str_arg(L, 2)});
}

int32_t cmd_asc(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  Str s = str_arg(L, 1);
  // The byte is read as unsigned char, so the Latin-1 byte 233 gives 233, not -23; an empty string
  // gives 0.
  return push_num(L, s.len ? static_cast<unsigned char>(s.s[0]) : 0);
}

int32_t cmd_binstr(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  double n = vm_arg_check_number(L, 1);
  int32_t type = opt_int_arg(L, 2, kTypeInteger);
  // An unknown type gives 0 digits and so an empty string; INTEGER takes the number's bits through
  // to_u32_bits, while the other types go through to_i32 and print only the low 16 or 8 bits: 5 as
  // SHORT gives "0000000000000101".
  int digits = type == kTypeInteger ? 32 : type == kTypeShort ? 16 : type == kTypeByte ? 8 : 0;
  uint32_t v = type == kTypeInteger ? qm::to_u32_bits(n) : uint32_t(qm::to_i32(n));
  char buf[33];
  for (int i = 0; i < digits; i++) buf[i] = (v >> (digits - 1 - i)) & 1 ? '1' : '0';
  return push_str(L, buf, size_t(digits));
}

int32_t cmd_chr(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  int32_t code = int_arg(L, 1);
  if (code < 0 || code > 255) return ERR_WRONGUSAGE;
  char c = char(code);
  // Code 0 gives an empty string, not a one-byte string holding NUL.
  return push_str(L, &c, code == 0 ? 0 : 1);
}

int32_t cmd_countstr(qmState* L) {
  qm::arg_check_count(L, 2, 4);
  Str s = str_arg(L, 1), find = str_arg(L, 2);
  bool cs = vm_arg_opt_number(L, 3, 1) != 0;
  int32_t start = opt_int_arg(L, 4, 0);
  if (start < 0) return ERR_WRONGUSAGE;
  int32_t count = 0;
  // Each search resumes after the previous match, so matches never overlap: "aaaa" with "aa" finds
  // 0 and 2 and counts 2, not 3. The quit pace counts the bytes from the previous match's start to
  // the end of this one.
  if (s.len && find.len && size_t(start) < s.len) {
    const StrSearch search(find.s, find.len, cs);
    QuitPace pace;
    for (int64_t at = search.find(s.s, s.len, size_t(start)), last = start; at >= 0;
         last = at, at = search.find(s.s, s.len, size_t(at) + find.len)) {
      count++;
      if (int32_t err = pace.step(size_t(at - last) + find.len)) return err;
    }
  }
  return push_num(L, count);
}

int32_t cmd_crc32str(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  Str s = str_arg(L, 1);
  // An empty string is a usage error; otherwise the CRC is updated over 1 MB pieces with a quit
  // check between them.
  if (s.len == 0) return ERR_WRONGUSAGE;
  uint32_t crc = 0;
  if (int32_t err = in_paced_pieces(s.len, [&](size_t at, size_t n) {
        crc = qm::crc32_update(crc, reinterpret_cast<const uint8_t*>(s.s + at), n);
        return 0;
      }))
    return err;
  return push_num(L, crc);
}

int32_t cmd_findstr(qmState* L) {
  qm::arg_check_count(L, 2, 4);
  Str s = str_arg(L, 1), find = str_arg(L, 2);
  bool cs = vm_arg_opt_number(L, 3, 1) != 0;
  int32_t start = opt_int_arg(L, 4, 0);
  if (start < 0) return ERR_WRONGUSAGE;
  // A start at or past the end, an empty s or an empty find gives -1 rather than an error.
  if (s.len == 0 || find.len == 0 || size_t(start) >= s.len) return push_num(L, -1);
  return push_num(L, double(StrSearch(find.s, find.len, cs).find(s.s, s.len, size_t(start))));
}

int32_t cmd_hexstr(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  uint32_t v = qm::to_u32_bits(vm_arg_check_number(L, 1));
  char buf[16];
  // snprintf writes lower-case digits after "$" and the loop raises them, so 255 becomes "$FF".
  int n = std::snprintf(buf, sizeof buf, "$%x", v);
  for (int i = 0; i < n; i++) buf[i] = char(qm::char_to_upper(static_cast<unsigned char>(buf[i])));
  return push_str(L, buf, size_t(n));
}

int32_t cmd_insertstr(qmState* L) {
  qm::arg_check_count(L, 3, 4);
  Str s = str_arg(L, 1), ins = str_arg(L, 2);
  int32_t pos = int_arg(L, 3);
  bool overwrite = vm_arg_opt_number(L, 4, 0) != 0;
  if (pos < 0) return ERR_WRONGUSAGE;
  // An empty s gives insert itself whatever pos is, and an empty insert gives s unchanged.
  if (s.len == 0) return push_str(L, ins.s, ins.len);
  if (ins.len == 0) return push_str(L, s.s, s.len);
  // A pos past the end appends. Inserting keeps all of s after p; overwriting skips up to ins.len
  // bytes of it: "abcdef", "XY", pos 2 gives "abXYcdef", or "abXYef" when overwriting.
  size_t p = std::min(size_t(pos), s.len);
  size_t rest = overwrite ? std::min(s.len, p + ins.len) : p;
  return push_joined(L, {Str{s.s, p}, ins, Str{s.s + rest, s.len - rest}});
}

int32_t cmd_leftstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  Str s = str_arg(L, 1);
  int32_t n = int_arg(L, 2);
  // An n of 0 or less gives "", and an n beyond the length gives all of s.
  return push_str(L, s.s, n <= 0 ? 0 : std::min(size_t(n), s.len));
}

int32_t cmd_rightstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  Str s = str_arg(L, 1);
  int32_t n = int_arg(L, 2);
  size_t k = n <= 0 ? 0 : std::min(size_t(n), s.len);
  return push_str(L, s.s + s.len - k, k);
}

template <bool Upper>
int32_t cmd_case(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  Str s = str_arg(L, 1);
  // An empty s gives "" without reserving; otherwise each byte is folded into the reserved block,
  // and the size is set only after every piece is done, so an aborted result is freed whole.
  if (s.len == 0) return push_str(L, "", 0);
  // Written once, straight into the result's own block.
  qmStringStorage out;
  if (!vm_storage_reserve(L, &out, s.len)) return ERR_MEM;
  qmos_prepare_bulk_write(out.data, out.capacity);
  if (int32_t err = in_paced_pieces(s.len, [&](size_t at, size_t n) {
        for (size_t k = at; k < at + n; k++) {
          const auto c = static_cast<unsigned char>(s.s[k]);
          out.data[k] = char(Upper ? qm::char_to_upper(c) : qm::char_to_lower(c));
        }
        return 0;
      })) {
    vm_storage_free(L, &out);
    return err;
  }
  out.size = s.len;
  vm_push_storage(L, &out);
  return 1;
}

int32_t cmd_md5str(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  Str s = str_arg(L, 1);
  // As in CRC32Str an empty string is refused; the digest is built over 1 MB pieces and md5_hex
  // prints it as 32 hexadecimal digits.
  if (s.len == 0) return ERR_WRONGUSAGE;
  qm::qmMD5 ctx;
  qm::md5_init(&ctx);
  if (int32_t err = in_paced_pieces(s.len, [&](size_t at, size_t n) {
        qm::md5_update(&ctx, reinterpret_cast<const uint8_t*>(s.s + at), n);
        return 0;
      }))
    return err;
  uint8_t digest[16];
  char hex[33];
  qm::md5_final(&ctx, digest);
  qm::md5_hex(digest, hex);
  return push_str(L, hex, 32);
}

int32_t cmd_midstr(qmState* L) {
  qm::arg_check_count(L, 3, 3);
  Str s = str_arg(L, 1);
  int32_t pos = int_arg(L, 2), len = int_arg(L, 3);
  if (pos < 0) return ERR_WRONGUSAGE;  // would start before the string
  // Only a negative pos is an error; a len of 0 or less, or a pos at or past the end, gives "",
  // and len is clamped to what remains: "abcdef", 2, 10 gives "cdef".
  if (len <= 0 || size_t(pos) >= s.len) return push_str(L, "", 0);
  return push_str(L, s.s + pos, std::min(size_t(len), s.len - size_t(pos)));
}

// Longest text PadNum and RepeatStr build (1 GiB); a count beyond it is out of memory at once
// instead of minutes of copying toward an allocation that cannot succeed.
constexpr uint64_t kMaxResult = 0x40000000u;

int32_t cmd_padnum(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  int32_t n = int_arg(L, 1), len = int_arg(L, 2);
  if (n < 0 || len < 1) return ERR_WRONGUSAGE;
  char digits[16];
  // snprintf returns the digit count and the padding is len minus it, so 42 with len 5 gives
  // "00042" and with len 1 gives "42" uncut; zeros are added in runs of at most 63, so a pad of
  // 100 is 63 then 37.
  int d = std::snprintf(digits, sizeof digits, "%d", n);
  if (uint64_t(len) > kMaxResult) return ERR_MEM;
  qmStrBuf B;
  vm_strbuf_init(L, &B);
  static const char zeros[64] = "000000000000000000000000000000000000000000000000000000000000000";
  for (int64_t pad = int64_t(len) - d; pad > 0; pad -= 63)
    vm_strbuf_add_lstring(&B, zeros, size_t(std::min<int64_t>(pad, 63)));
  vm_strbuf_add_lstring(&B, digits, size_t(d));
  vm_strbuf_push_result(&B);
  return 1;
}

int32_t cmd_repeatstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  Str s = str_arg(L, 1);
  int32_t n = int_arg(L, 2);
  if (n <= 0) return ERR_WRONGUSAGE;
  // The product is formed in 64 bits first, so a result over 1 GiB is ERR_MEM before anything is
  // reserved; an empty s with a positive n gives "".
  if (uint64_t(n) * s.len > kMaxResult) return ERR_MEM;
  const size_t size = size_t(n) * s.len;
  if (size == 0) return push_str(L, "", 0);
  // The text once, then what is written so far copied after itself, up to copies of 4 MB: a
  // whole number of repeats each time, written straight into the result's own block.
  qmStringStorage out;
  if (!vm_storage_reserve(L, &out, size)) return ERR_MEM;
  qmos_prepare_bulk_write(out.data, out.capacity);
  std::memcpy(out.data, s.s, s.len);
  size_t filled = s.len, unit = s.len;
  QuitPace pace;
  // Each copy takes bytes from the block's start, and the unit grows to the filled length until it
  // reaches 4 MB: "ab" five times fills 2, 4, 8 and then 10 bytes. k never exceeds what is already
  // filled, so source and destination do not overlap.
  while (filled < size) {
    const size_t k = std::min(unit, size - filled);
    std::memcpy(out.data + filled, out.data, k);
    filled += k;
    if (unit < (size_t(4) << 20)) unit = filled;
    if (int32_t err = pace.step(k)) {
      vm_storage_free(L, &out);
      return err;
    }
  }
  out.size = size;
  vm_push_storage(L, &out);
  return 1;
}

// The result is written once, straight into the string's own block: never longer than the text
// when the replacement is not longer than what it replaces, and otherwise as long as a count of
// the matches says. Large results are fresh pages that are written whole at once.
int32_t cmd_replacestr(qmState* L) {
  qm::arg_check_count(L, 3, 5);
  Str s = str_arg(L, 1), find = str_arg(L, 2), repl = str_arg(L, 3);
  bool cs = vm_arg_opt_number(L, 4, 1) != 0;
  int32_t start = opt_int_arg(L, 5, 0);
  if (start < 0) return ERR_WRONGUSAGE;
  size_t from = std::min(size_t(start), s.len);
  // An empty find gives s unchanged, once startpos has been checked.
  if (find.len == 0) return push_str(L, s.s, s.len);
  const StrSearch search(find.s, find.len, cs);
  uint64_t size = s.len;
  QuitPace pace;
  // Only a replacement longer than find can make the result longer, so only then are matches
  // counted first: "aXbX" with "X" to "yy" finds 2 and reserves 4 + 2 = 6 bytes. Otherwise s.len
  // bounds the result, and out.size is taken from the write pointer at the end.
  if (repl.len > find.len) {
    uint64_t matches = 0;
    for (int64_t at = search.find(s.s, s.len, from), last = int64_t(from); at >= 0;
         last = at, at = search.find(s.s, s.len, size_t(at) + find.len)) {
      matches++;
      if (int32_t err = pace.step(size_t(at - last) + find.len)) return err;
    }
    size += matches * (repl.len - find.len);  // a size no string can have fails below
  }
  // size starts at s.len and only grows, so this is the case of an empty s.
  if (size == 0) return push_str(L, "", 0);
  qmStringStorage out;
  if (!vm_storage_reserve(L, &out, size_t(size))) return ERR_MEM;
  qmos_prepare_bulk_write(out.data, out.capacity);
  char* w = out.data;
  // Bytes before startpos are copied unchanged; a startpos past the end was clamped, so all of s
  // is copied and nothing is replaced.
  std::memcpy(w, s.s, from);
  w += from;
  size_t pos = from;
  // Each match copies the gap before it and then the replacement, and the search resumes after the
  // match: "aaa" with "aa" to "b" gives "ba".
  for (int64_t at = search.find(s.s, s.len, pos); at >= 0; at = search.find(s.s, s.len, pos)) {
    std::memcpy(w, s.s + pos, size_t(at) - pos);
    w += size_t(at) - pos;
    std::memcpy(w, repl.s, repl.len);
    w += repl.len;
    if (int32_t err = pace.step(size_t(at) - pos + find.len)) {
      vm_storage_free(L, &out);
      return err;
    }
    pos = size_t(at) + find.len;
  }
  std::memcpy(w, s.s + pos, s.len - pos);
  out.size = size_t(w + (s.len - pos) - out.data);
  vm_push_storage(L, &out);
  return 1;
}

int32_t cmd_splitstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  Str s = str_arg(L, 1), sep = str_arg(L, 2);
  if (sep.len != 1) return ERR_WRONGUSAGE;
  vm_new_table(L);
  int32_t count = 0;
  size_t begin = 0;
  QuitPace pace;  // a quit part way leaves the table to the collector
  for (;;) {
    // The separator must be one byte. Pieces go in from index 0; adjacent separators give empty
    // pieces and a trailing one gives a final empty piece: "a,,b," gives "a", "", "b", "" and
    // count 4, and an empty s gives one empty piece.
    const void* hit = begin < s.len ? std::memchr(s.s + begin, sep.s[0], s.len - begin) : nullptr;
    size_t end = hit ? size_t(static_cast<const char*>(hit) - s.s) : s.len;
    vm_push_lstring(L, s.s + begin, end - begin);
    vm_raw_seti(L, -2, count++);
    if (int32_t err = pace.item(end - begin)) return err;
    if (!hit) break;
    begin = end + 1;
  }
  vm_push_number(L, count);
  return 2;
}

int32_t cmd_strlen(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  return push_num(L, double(str_arg(L, 1).len));
}

int32_t cmd_strstr(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  double n = vm_arg_check_number(L, 1);
  int32_t decimals = opt_int_arg(L, 2, 2);
  char buf[64];
  size_t len = size_t(vm_number_to_text(n, buf));
  const char* dot = static_cast<const char*>(std::memchr(buf, '.', len));
  if (dot) {
    size_t point = size_t(dot - buf);
    // The text is cut at that many digits after the point, not rounded: a text "3.14159" gives
    // "3.14" with 2, "3" with 0 and "3." with a negative count; a text without a point is kept
    // whole.
    if (decimals == 0) {
      len = point;
    } else if (decimals < 0) {
      len = point + 1;
    } else {
      len = std::min(len, point + 1 + size_t(decimals));
    }
  }
  return push_str(L, buf, len);
}

int32_t cmd_strtoarray(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  Str s = str_arg(L, 1);
  vm_new_table(L);
  QuitPace pace;  // a quit part way leaves the table to the collector
  for (size_t i = 0; i < s.len; i++) {
    vm_push_number(L, static_cast<unsigned char>(s.s[i]));
    vm_raw_seti(L, -2, int32_t(i));
    if (int32_t err = pace.item()) return err;
  }
  // A 0 is stored at index len after the byte codes, so "AB" gives {65, 66, 0} and "" gives {0}.
  vm_push_number(L, 0);
  vm_raw_seti(L, -2, int32_t(s.len));
  return 1;
}

int32_t cmd_tonumber(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  int32_t base = opt_int_arg(L, 2, 10);
  // Base 10 does not parse text here: the result is the argument's number when vm_is_number
  // accepts it, else 0.
  if (base == 10) {
    double v = 0;
    if (vm_is_number(L, 1)) v = vm_to_number(L, 1);
    return push_num(L, v);
  }
  if (base < 2 || base > 36) return ERR_WRONGUSAGE;
  Str s = str_arg(L, 1);
  char* end = nullptr;
  errno = 0;
  // Read in 64 bits and reduce to the 32-bit unsigned value a 32-bit strtoul gave: overflow
  // saturates at 4294967295 and a negative value wraps modulo 2^32.
  unsigned long long v = std::strtoull(s.s, &end, base);
  // The sign is found by skipping the same leading blanks strtoull skips; for "-5" strtoull gives
  // 2^64 - 5, negating recovers 5, and the 32-bit wrap gives 4294967291.
  const char* p = s.s;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
  bool negative = *p == '-';
  uint32_t r;
  if (errno == ERANGE) {
    r = 4294967295u;
  } else if (negative) {
    unsigned long long mag = 0ULL - v;  // strtoull negated the magnitude
    r = mag > 0xFFFFFFFFull ? 4294967295u : uint32_t(0u - uint32_t(mag));
  } else {
    r = v > 0xFFFFFFFFull ? 4294967295u : uint32_t(v);
  }
  // No digits, or anything but blanks after them, gives 0: in base 16 "ff " gives 255 while "ffz"
  // gives 0. The length test also refuses text with a zero byte inside, since strtoull stops
  // there.
  if (end == s.s) return push_num(L, 0);
  while (*end == ' ' || (*end >= '\t' && *end <= '\r')) end++;
  if (size_t(end - s.s) != s.len) return push_num(L, 0);
  return push_num(L, r);
}

int32_t cmd_tostring(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  // A __tostring metamethod, when one exists, gives the text; otherwise the type chooses it, and
  // tables, functions, threads and other values print their address.
  if (vm_call_meta(L, 1, "__tostring")) return 1;
  char buf[64];
  switch (vm_type(L, 1)) {
    case QM_TNIL:
      vm_push_string(L, "Nil");
      break;
    case QM_TBOOLEAN:
      vm_push_string(L, vm_to_boolean(L, 1) ? "true" : "false");
      break;
    case QM_TNUMBER: {
      int n = vm_number_to_text(vm_to_number(L, 1), buf);
      vm_push_lstring(L, buf, size_t(n));
      break;
    }
    case QM_TSTRING:
      vm_push_value(L, 1);
      break;
    case QM_TTABLE:
      std::snprintf(buf, sizeof buf, "Table: %p", vm_to_pointer(L, 1));
      vm_push_string(L, buf);
      break;
    case QM_TFUNCTION:
      std::snprintf(buf, sizeof buf, "Function: %p", vm_to_pointer(L, 1));
      vm_push_string(L, buf);
      break;
    case QM_TTHREAD:
      std::snprintf(buf, sizeof buf, "Thread: %p", vm_to_pointer(L, 1));
      vm_push_string(L, buf);
      break;
    default:
      std::snprintf(buf, sizeof buf, "UserData: %p", vm_to_pointer(L, 1));
      vm_push_string(L, buf);
      break;
  }
  return 1;
}

int32_t cmd_trimstr(qmState* L) {
  qm::arg_check_count(L, 3, 3);
  Str s = str_arg(L, 1), c = str_arg(L, 2);
  bool right = vm_arg_check_number(L, 3) != 0;
  if (c.len != 1) return ERR_WRONGUSAGE;
  // Only one end is trimmed: with right the trailing run of c, otherwise the leading run, so
  // "xxaxx" with "x" gives "xxa" or "axx".
  size_t b = 0, e = s.len;
  if (right) {
    while (e > 0 && s.s[e - 1] == c.s[0]) e--;
  } else {
    while (b < e && s.s[b] == c.s[0]) b++;
  }
  return push_str(L, s.s + b, e - b);
}

int32_t cmd_unleftstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  Str s = str_arg(L, 1);
  int32_t n = int_arg(L, 2);
  if (n < 0) return ERR_WRONGUSAGE;
  // n is clamped to the length, so "abcdef", 2 gives "abcd" and an n past the length gives "".
  return push_str(L, s.s, s.len - std::min(size_t(n), s.len));
}

int32_t cmd_unrightstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  Str s = str_arg(L, 1);
  int32_t n = int_arg(L, 2);
  if (n < 0) return ERR_WRONGUSAGE;
  size_t k = std::min(size_t(n), s.len);
  return push_str(L, s.s + k, s.len - k);
}

int32_t cmd_unmidstr(qmState* L) {
  qm::arg_check_count(L, 3, 3);
  Str s = str_arg(L, 1);
  int32_t pos = int_arg(L, 2), len = int_arg(L, 3);
  if (pos < 0 || len < 0) return ERR_WRONGUSAGE;
  size_t p = std::min(size_t(pos), s.len);
  size_t k = std::min(size_t(len), s.len - p);
  // pos and len are clamped to s, so "abcdef", 1, 2 gives "a" + "def" = "adef", and a pos past the
  // end gives s whole.
  return push_joined(L, {Str{s.s, p}, Str{s.s + p + k, s.len - p - k}});
}

int32_t cmd_val(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  Str s = str_arg(L, 1);
  double v = 0;
  size_t used = 0;
  // Text that parse_option_number refuses gives 0 with 0 characters read, which tells a parsed "0"
  // (1 character) apart from no number.
  if (parse_option_number(s.s, &v, &used) != 0) v = 0, used = 0;
  vm_push_number(L, v);
  vm_push_number(L, double(used));
  return 2;
}

// ---- FormatStr ----

// Formats with the C locale whatever the process locale is, so number texts never change with
// the user's settings.
class CLocale {
 public:
  CLocale() {
    // The C locale object is made once and shared by every call; uselocale switches only the
    // calling thread, and the destructor restores the previous locale on every return path, the
    // error returns of cmd_formatstr included.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    old_ = uselocale(c);
  }
  ~CLocale() { uselocale(old_); }

 private:
  locale_t old_;
};

// A quote, a backslash or a line feed gets a backslash before it, with the line feed kept as
// itself, and a zero byte becomes the four characters \000.
void add_quoted(qmStrBuf* B, const char* s, size_t len) {
  vm_strbuf_add_lstring(B, "\"", 1);
  for (size_t i = 0; i < len; i++) {
    char c = s[i];
    if (c == '"' || c == '\\' || c == '\n') {
      vm_strbuf_add_lstring(B, "\\", 1);
      vm_strbuf_add_lstring(B, &c, 1);
    } else if (c == '\0') {
      vm_strbuf_add_lstring(B, "\\000", 4);
    } else {
      vm_strbuf_add_lstring(B, &c, 1);
    }
  }
  vm_strbuf_add_lstring(B, "\"", 1);
}

int32_t cmd_formatstr(qmState* L) {
  qm::arg_check_count(L, 1, 0);
  Str fmt = str_arg(L, 1);
  int32_t arg = 1;
  qmStrBuf B;
  vm_strbuf_init(L, &B);
  CLocale c_locale;
  const char* p = fmt.s;
  const char* end = fmt.s + fmt.len;
  // Text outside conversions is copied in runs up to the next '%', and "%%" gives a single '%'.
  while (p < end) {
    if (*p != '%') {
      const char* q = static_cast<const char*>(std::memchr(p, '%', size_t(end - p)));
      if (!q) q = end;
      vm_strbuf_add_lstring(&B, p, size_t(q - p));
      p = q;
      continue;
    }
    if (p + 1 < end && p[1] == '%') {
      vm_strbuf_add_lstring(&B, "%", 1);
      p += 2;
      continue;
    }
    // Read the conversion: flags, two width digits, "." and two precision digits.
    const char* spec = p++;
    while (p < end && std::strchr("-+ #0", *p) && *p) p++;
    // Flags are read without limit, the *p test keeping strchr's match on its own terminator from
    // treating a zero byte as a flag; width takes at most two digits, so the third digit of
    // "%100d" hits the digit test below and gives ERR_WRONGUSAGE.
    for (int i = 0; i < 2 && p < end && *p >= '0' && *p <= '9'; i++) p++;
    bool has_point = false;
    if (p < end && *p == '.') {
      has_point = true;
      p++;
      for (int i = 0; i < 2 && p < end && *p >= '0' && *p <= '9'; i++) p++;
    }
    // Many flags can make a spec long, so one over 20 characters with its letter is refused, which
    // keeps the copy within form's 32 bytes.
    if (p >= end || (*p >= '0' && *p <= '9') || p - spec + 1 > 20) return ERR_WRONGUSAGE;
    char conv = *p++;
    char form[32];
    size_t flen = size_t(p - spec);
    std::memcpy(form, spec, flen);
    form[flen] = '\0';
    char out[512];
    int n = 0;
    // arg starts at the format string itself, so the first conversion reads argument 2.
    arg++;
    switch (conv) {
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G':
        // The script's own spec is passed to snprintf with one value of the type its letter takes:
        // a double for e, f and g, an int32 for c, d and i, and vm_arg_check_integer's value for
        // o, u, x and X; "%5.2f" with 3.14159 gives " 3.14".
        n = std::snprintf(out, sizeof out, form, vm_arg_check_number(L, arg));
        break;
      case 'c': {
        int32_t v = qm::to_i32(vm_arg_check_number(L, arg));
        n = std::snprintf(out, sizeof out, form, v);  // a NUL character stays in the text
        break;
      }
      case 'd':
      case 'i':
        n = std::snprintf(out, sizeof out, form, qm::to_i32(vm_arg_check_number(L, arg)));
        break;
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        n = std::snprintf(out, sizeof out, form, vm_arg_check_integer(L, arg));
        break;
      case 's': {
        Str s = str_arg(L, arg);
        // A string of 100 bytes or more without a precision is appended whole, bypassing width and
        // flags, because out holds only 512 bytes; other strings go through snprintf, which stops
        // at a zero byte.
        if (!has_point && s.len >= 100) {
          vm_strbuf_add_lstring(&B, s.s, s.len);
          continue;
        }
        n = std::snprintf(out, sizeof out, form, s.s);
        break;
      }
      case 'q': {
        Str s = str_arg(L, arg);
        add_quoted(&B, s.s, s.len);
        continue;
      }
      default:
        return ERR_WRONGUSAGE;
    }
    // snprintf returns the length it wanted, so output longer than 511 bytes is cut to what out
    // holds.
    if (n > 0) vm_strbuf_add_lstring(&B, out, std::min(size_t(n), sizeof out - 1));
  }
  vm_strbuf_push_result(&B);
  return 1;
}

// ---- Eval ----

bool valid_variable_name(const char* s, size_t len) {
  // A name is 1 to 64 bytes long, starts with a letter or underscore and continues with letters,
  // digits, '_', '$' or '!': "a$" passes, "1a" fails.
  if (len == 0 || len > 64) return false;
  unsigned char c0 = static_cast<unsigned char>(s[0]);
  if (!qm::char_is_alpha(c0) && c0 != '_') return false;
  for (size_t i = 0; i < len; i++) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (!qm::char_is_alnum(c) && c != '_' && c != '$' && c != '!') return false;
  }
  return true;
}

int32_t cmd_eval(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  Str expr = str_arg(L, 1);
  std::vector<qmEvalVariable> vars;
  // The options table's "variables" field, when it is a table, is read from index 0 up to the
  // first Nil; each entry must be a table with a valid "name", its "value" defaults to 0, and a
  // "variables" field of another type is ignored.
  if (vm_get_top(L) >= 2) {
    vm_arg_check_table(L, 2);
    vm_push_string(L, "variables");
    vm_get_table(L, 2);
    if (vm_type(L, -1) == QM_TTABLE) {
      int32_t list = vm_get_top(L);
      for (int32_t i = 0;; i++) {
        vm_raw_geti(L, list, i);
        if (vm_type(L, -1) == QM_TNIL) {
          vm_set_top(L, -2);
          break;
        }
        if (vm_type(L, -1) != QM_TTABLE) return ERR_WRONGUSAGE;
        int32_t entry = vm_get_top(L);
        vm_push_string(L, "name");
        vm_get_table(L, entry);
        if (vm_type(L, -1) == QM_TNIL) return ERR_WRONGUSAGE;
        size_t nlen = 0;
        const char* name = vm_arg_check_string_field(L, -1, &nlen, "name");
        if (!valid_variable_name(name, nlen)) return ERR_WRONGUSAGE;
        // The name is copied into a std::string, so it stays usable after the stack is cut back
        // below.
        qmEvalVariable v{std::string(name, nlen), 0};
        vm_push_string(L, "value");
        vm_get_table(L, entry);
        if (vm_type(L, -1) != QM_TNIL) v.value = vm_arg_check_number_field(L, -1, "value");
        vars.push_back(std::move(v));
        // Setting the top to entry - 1 drops the entry with its name and value, so the list stays
        // at the same stack index for the next entry.
        vm_set_top(L, entry - 1);
      }
    }
    // Drops the "variables" field read from the options table.
    vm_set_top(L, -2);
  }
  double result = 0;
  // eval_expression's error code becomes the command's error; only a success pushes the result.
  int32_t err = eval_expression(expr.s, vars, &result);
  if (err) return err;
  return push_num(L, result);
}

// ---- pattern commands ----

// Where a PatternFindStr iteration stands: the subject's and the pattern's bytes, kept alive as
// the iterator's first two upvalues, and where the next search starts. The iterator reads it
// once a call, where it read three values through the stack.
struct FindState {
  const char* s;
  size_t slen;
  const char* p;
  size_t plen;
  size_t next;  // past the subject's end once the matches are over
};

int32_t pattern_iterate(qmState* L) {
  // The state is upvalue 3; upvalues 1 and 2 are the subject and pattern strings, which keep st->s
  // and st->p pointing at live text between calls.
  auto* st = static_cast<FindState*>(vm_to_userdata(L, vm_upvalue_index(3)));
  qmPatternMatch ms;
  pattern_begin(&ms, L, st->s, st->slen, st->p, st->plen);
  QuitPace pace;
  // Each call searches from next up to and including the end position, so an empty match at the
  // very end can still be found; setting next to slen + 1 afterwards makes later calls skip the
  // loop and return no values.
  for (size_t at = st->next; at <= st->slen; at++) {
    const char* src = st->s + at;
    const char* e = pattern_match(&ms, src, st->p);
    if (e) {
      st->next = size_t(e - st->s) + (e == src ? 1 : 0);  // an empty match moves on by one
      return pattern_push_captures(&ms, src, e);
    }
    if (int32_t err = pace.step(17)) return err;  // a place searched: its byte and 16
  }
  st->next = st->slen + 1;
  return 0;
}

int32_t cmd_patternfindstr(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  const Str subject = str_arg(L, 1);
  const Str pattern = str_arg(L, 2);
  // Cutting the stack to the two strings makes them upvalues 1 and 2 when the closure takes the
  // top three values, the new userdata being the third.
  vm_set_top(L, 2);
  auto* st = static_cast<FindState*>(vm_new_userdata(L, sizeof(FindState)));
  *st = FindState{subject.s, subject.len, pattern.s, pattern.len, 0};
  vm_push_cclosure(L, pattern_iterate, 3);
  return 1;
}

void add_replacement(qmPatternMatch* ms, qmStrBuf* B, const char* s, const char* e, int32_t repl) {
  qmState* L = ms->L;
  int32_t type = vm_type(L, repl);
  if (type == QM_TSTRING || type == QM_TNUMBER) {
    size_t len = 0;
    const char* r = vm_to_string(L, repl);
    len = vm_string_length(L, repl);
    for (size_t i = 0; i < len; i++) {
      // In a text replacement "%1" to "%9" insert that capture (digit minus 1 as the index), a '%'
      // before any other byte gives that byte, so "%%" is one '%', and a '%' as the last byte is
      // copied as it is.
      if (r[i] != '%' || i + 1 >= len) {
        vm_strbuf_add_lstring(B, r + i, 1);
        continue;
      }
      i++;
      if (r[i] >= '1' && r[i] <= '9') {
        pattern_push_capture(ms, r[i] - '1', s, e);
        vm_strbuf_add_value(B);
      } else {
        vm_strbuf_add_lstring(B, r + i, 1);
      }
    }
    return;
  }
  // A function: called with the captures; a string or number result is appended.
  vm_push_value(L, repl);
  // The function gets the match's captures as arguments and one result is kept; a result that is
  // not a string or number is popped, so the match is replaced by nothing.
  int32_t n = pattern_push_captures(ms, s, e);
  vm_call(L, n, 1);
  int32_t t = vm_type(L, -1);
  if (t == QM_TSTRING || t == QM_TNUMBER)
    vm_strbuf_add_value(B);
  else
    vm_set_top(L, -2);
}

int32_t cmd_patternreplacestr(qmState* L) {
  qm::arg_check_count(L, 3, 4);
  Str src = str_arg(L, 1);
  Str pat = str_arg(L, 2);
  int32_t t = vm_type(L, 3);
  if (t != QM_TSTRING && t != QM_TNUMBER && t != QM_TFUNCTION) return ERR_WRONGUSAGE;
  // The default limit, src.len + 1 capped at 0x7FFFFFFF, allows one replacement at every position
  // including the end.
  int32_t max = opt_int_arg(L, 4, int32_t(std::min<size_t>(src.len + 1, 0x7FFFFFFF)));
  // The buffer's pieces sit on top of the stack; keep the arguments below them fixed.
  vm_set_top(L, 4);
  const char* p = pat.s;
  size_t plen = pat.len;
  // A leading '^' is stripped from the pattern, and the loop below then stops after its first try
  // at the start.
  bool anchor = plen > 0 && *p == '^';
  if (anchor) {
    p++;
    plen--;
  }
  qmPatternMatch ms;
  pattern_begin(&ms, L, src.s, src.len, p, plen);
  qmStrBuf B;
  vm_strbuf_init(L, &B);
  const char* s = src.s;
  int32_t count = 0;
  QuitPace pace;
  while (count < max) {
    const char* const from = s;
    const char* e = pattern_match(&ms, s, p);
    if (e) {
      count++;
      add_replacement(&ms, &B, s, e, 3);
    }
    // A non-empty match moves past itself, while an empty or failed match copies one source byte
    // and moves on by one, so a pattern matching empty on "abc" is replaced at all four positions;
    // at the end of the source the loop stops.
    if (e && e > s) {
      s = e;
    } else if (s < ms.src_end) {
      vm_strbuf_add_lstring(&B, s++, 1);
    } else {
      break;
    }
    if (anchor) break;
    if (int32_t err = pace.step(size_t(s - from) + 16)) return err;
  }
  // Whatever the loop did not reach, after max replacements or an anchored try, is copied
  // unchanged.
  vm_strbuf_add_lstring(&B, s, size_t(ms.src_end - s));
  vm_strbuf_push_result(&B);
  vm_push_number(L, count);
  return 2;
}

}  // namespace

// LowerStr and UpperStr are the two instances of cmd_case; the null pair ends the table that
// string_open registers as globals.
const qmCommand kStringCommands[] = {
    {"AddStr", cmd_addstr},
    {"Asc", cmd_asc},
    {"BinStr", cmd_binstr},
    {"Chr", cmd_chr},
    {"CountStr", cmd_countstr},
    {"CRC32Str", cmd_crc32str},
    {"Eval", cmd_eval},
    {"FindStr", cmd_findstr},
    {"FormatStr", cmd_formatstr},
    {"HexStr", cmd_hexstr},
    {"InsertStr", cmd_insertstr},
    {"LeftStr", cmd_leftstr},
    {"LowerStr", cmd_case<false>},
    {"MD5Str", cmd_md5str},
    {"MidStr", cmd_midstr},
    {"PadNum", cmd_padnum},
    {"PatternFindStr", cmd_patternfindstr},
    {"PatternReplaceStr", cmd_patternreplacestr},
    {"RepeatStr", cmd_repeatstr},
    {"ReplaceStr", cmd_replacestr},
    {"RightStr", cmd_rightstr},
    {"SplitStr", cmd_splitstr},
    {"StrLen", cmd_strlen},
    {"StrStr", cmd_strstr},
    {"StrToArray", cmd_strtoarray},
    {"ToNumber", cmd_tonumber},
    {"ToString", cmd_tostring},
    {"TrimStr", cmd_trimstr},
    {"UnleftStr", cmd_unleftstr},
    {"UnmidStr", cmd_unmidstr},
    {"UnrightStr", cmd_unrightstr},
    {"UpperStr", cmd_case<true>},
    {"Val", cmd_val},
    {nullptr, nullptr},
};

namespace {

// clang-format off
const qm::CommandDoc kStringDocs[] = {
    {"AddStr", "a, b", "a followed by b", ""},
    {"Asc", "s", "the first byte's code, 0 for an empty s", ""},
    {"BinStr", "n, type = #INTEGER", "n's binary digits: 32, 16 for #SHORT, 8 for #BYTE, none for another type", ""},
    {"Chr", "code", "a string of that one byte, empty for 0", "ERR_WRONGUSAGE"},
    {"CountStr", "s, find, casesensitive = True, startpos = 0", "occurrences of find that do not overlap", "ERR_WRONGUSAGE"},
    {"CRC32Str", "s", "the CRC-32 of s", "ERR_WRONGUSAGE"},
    {"Eval", "expr, options{variables} = {}", "the value of expr", "ERR_WRONGUSAGE, ERR_STRTABLEARG, ERR_SYNTAXERROR, ERR_VALUEEXPECTED, ERR_UNMPARENTHESES, ERR_ZERODIVISION, ERR_WRONGOPCST"},
    {"FindStr", "s, find, casesensitive = True, startpos = 0", "position of the first occurrence, -1 for none", "ERR_WRONGUSAGE"},
    {"FormatStr", "format, ...", "the text with each % conversion filled", "ERR_WRONGUSAGE"},
    {"HexStr", "n", "\"$\" and n's hexadecimal digits in upper case", ""},
    {"InsertStr", "s, insert, pos, overwrite = False", "the new string", "ERR_WRONGUSAGE"},
    {"LeftStr", "s, n", "the first n bytes", ""},
    {"LowerStr", "s", "s in lower case", ""},
    {"MD5Str", "s", "the MD5 digest in 32 hexadecimal digits", "ERR_WRONGUSAGE"},
    {"MidStr", "s, pos, len", "len bytes from pos", ""},
    {"PadNum", "n, len", "n's digits padded with zeros to len", "ERR_WRONGUSAGE, ERR_MEM"},
    {"PatternFindStr", "s, pattern", "an iterator for a For loop that gives each match's captures", "ERR_MALFORMPAT1, ERR_MALFORMPAT2, ERR_TOOMANYCAPTURES, ERR_INVPATCAP, ERR_INVCAPIDX, ERR_UNBALANCEDPAT, ERR_MISSINGOPBRACK, ERR_UNFINISHEDCAPTURE"},
    {"PatternReplaceStr", "s, pattern, replacement, max = all", "the new string, the number replaced", "ERR_WRONGUSAGE, ERR_MALFORMPAT1, ERR_MALFORMPAT2, ERR_TOOMANYCAPTURES, ERR_INVPATCAP, ERR_INVCAPIDX, ERR_UNBALANCEDPAT, ERR_MISSINGOPBRACK, ERR_UNFINISHEDCAPTURE", "replacement, when it is a function, gets the captures of each match (the whole match when the pattern has none); a string or number that it returns replaces the match, anything else removes it"},
    {"RepeatStr", "s, n", "s n times", "ERR_WRONGUSAGE, ERR_MEM"},
    {"ReplaceStr", "s, find, replacement, casesensitive = True, startpos = 0", "the new string", "ERR_MEM, ERR_WRONGUSAGE"},
    {"RightStr", "s, n", "the last n bytes", ""},
    {"SplitStr", "s, separator", "a table of the pieces from index 0, their number", "ERR_WRONGUSAGE"},
    {"StrLen", "s", "its length in bytes", ""},
    {"StrStr", "n, decimals = 2", "n as text, cut after decimals digits", ""},
    {"StrToArray", "s", "a table of the byte codes from index 0, with 0 after the last", ""},
    {"ToNumber", "s, base = 10", "the number, 0 for none", "ERR_WRONGUSAGE"},
    {"ToString", "value", "the value as text", ""},
    {"TrimStr", "s, c, right", "s without the run of c at its start, or at its end when right is True", "ERR_WRONGUSAGE"},
    {"UnleftStr", "s, n", "s without its last n bytes", "ERR_WRONGUSAGE"},
    {"UnmidStr", "s, pos, len", "s without len bytes from pos", "ERR_WRONGUSAGE"},
    {"UnrightStr", "s, n", "s without its first n bytes", "ERR_WRONGUSAGE"},
    {"UpperStr", "s", "s in upper case", ""},
    {"Val", "s", "the number at its start (\"$\" hexadecimal, \"%\" binary), the characters read", ""},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// The commands become globals first, then the library's name and its docs are registered; the
// first non-zero code is returned.
int32_t string_open(qmState* L) {
  vm_push_value(L, QM_GLOBALSINDEX);
  vm_register_commands(L, nullptr, kStringCommands, 0);
  vm_set_top(L, 0);
  if (int32_t err = qm::library_register_name(kStringCommands, "string")) return err;
  return qm::library_describe(kStringCommands, kStringDocs);
}

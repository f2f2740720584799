// The readers of what other programs put in the clipboard's window properties on the x11 driver,
// on any bytes and without an X server. The first byte says what the first value answers (a
// TARGETS list, a MULTIPLE request's pairs, an INCR start whose pieces follow, a plain answer);
// then come values as Xlib hands them: format (1 byte), item count (4 bytes, little-endian), the
// buffer's size (2 bytes) and the buffer, 32-bit items in 8-byte longs. The ceiling on gathered
// data is a few KiB here, so that inputs reach it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/clipboard.h"
#include "platform/selection_data.h"

namespace {

constexpr size_t kLimit = 4096;
constexpr uint32_t kOwnProperty = 40;

struct Input {
  const uint8_t* at;
  size_t left;
  bool next(qm::SelectionValue* v, int32_t* err) {
    if (left < 7) return false;
    const int32_t format = at[0];
    const uint32_t count =
        uint32_t(at[1]) | uint32_t(at[2]) << 8 | uint32_t(at[3]) << 16 | uint32_t(at[4]) << 24;
    const size_t size = std::min(left - 7, size_t(at[5] | at[6] << 8));
    *err = qm::selection_value_read(format, at + 7, size, count, v);
    at += 7 + size;
    left -= 7 + size;
    return true;
  }
};

qm::SelectionAtoms known() {
  qm::SelectionAtoms a;
  a.utf8_string = 1;
  a.text_plain_utf8 = 2;
  a.text_plain = 3;
  a.string = 31;
  a.text = 5;
  a.image_png = 6;
  a.meta = {7, 8, 9};
  return a;
}

// The server's names: PNG's own, other pictures and other data above 63, none below.
const char* name_of(uint32_t atom) {
  if (atom == 6) return "image/png";
  if (atom < 64) return nullptr;
  return atom % 2 ? "audio/x-wav" : "image/bmp";
}

void check_text(const std::vector<uint8_t>& raw) {
  for (bool latin1 : {false, true}) {
    const std::string text = qm::selection_text(raw, latin1);
    if (text.size() > raw.size()) __builtin_trap();
    if (text.find_first_of(std::string("\r\0", 2)) != std::string::npos) __builtin_trap();
  }
}

void targets(const qm::SelectionValue& v) {
  static const qm::SelectionAtoms a = known();
  std::vector<const char*> names;
  for (uint32_t atom : v.items) names.push_back(name_of(atom));
  uint32_t best = 0;
  const int32_t kind = qm::selection_classify(a, v, names, &best);
  const bool has_best = kind == CLIPBOARD_TEXT || kind == CLIPBOARD_IMAGE;
  if (has_best != (best != 0)) __builtin_trap();
  if (best && std::find(v.items.begin(), v.items.end(), best) == v.items.end()) __builtin_trap();
}

void pairs(const qm::SelectionValue& v) {
  std::vector<qm::SelectionPair> out;
  if (qm::selection_pairs(v, kOwnProperty, &out) != 0) return;
  if (out.size() * 2 != v.items.size()) __builtin_trap();
  for (const qm::SelectionPair& p : out)
    if (p.property == kOwnProperty) __builtin_trap();
}

void incremental(const qm::SelectionValue& first, Input* in) {
  qm::SelectionIncoming got;
  got.limit = kLimit;
  if (qm::selection_incr_start(first, &got) != 0) return;
  qm::SelectionValue piece;
  int32_t err = 0;
  while (!got.done && in->next(&piece, &err)) {
    if (err || qm::selection_incr_add(piece, &got) != 0) return;
    if (got.data.size() > kLimit) __builtin_trap();
  }
  check_text(got.data);
}

void whole(qm::SelectionValue v) {
  qm::SelectionIncoming got;
  got.limit = kLimit;
  if (qm::selection_take_whole(std::move(v), &got) != 0) return;
  if (got.data.size() > kLimit) __builtin_trap();
  check_text(got.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Input in{data + 1, size - 1};
  qm::SelectionValue first;
  int32_t err = 0;
  if (!in.next(&first, &err) || err) return 0;
  switch (data[0] % 4) {
    case 0:
      targets(first);
      break;
    case 1:
      pairs(first);
      break;
    case 2:
      incremental(first, &in);
      break;
    default:
      whole(std::move(first));
      break;
  }
  return 0;
}

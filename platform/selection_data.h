// What other programs put in the window properties of a clipboard transfer on the x11 driver,
// read from the bytes alone: x11_clipboard.cpp makes the X calls and hands their results here, so
// that these readers run, and are fuzzed, without an X server. Everything here is another
// program's word: counts are held to the bytes that came, lists to their shape, and what a read
// gathers to a ceiling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The most one read of the clipboard gathers: the longest string whose every byte a program
// reaches by position (positions are 32-bit). An owner that sends more, or announces more, is
// refused with ERR_MEM instead of taking all memory.
inline constexpr size_t SELECTION_DATA_LIMIT = size_t(INT32_MAX);

// A property's value in the protocol's items: 8-bit ones as bytes, 32-bit ones (atoms, sizes) as
// numbers. No transfer of ours carries 16-bit items; they are counted and kept nowhere.
struct SelectionValue {
  int32_t format = 0;  // 0: there was no property
  size_t count = 0;
  std::vector<uint8_t> bytes;   // format 8
  std::vector<uint32_t> items;  // format 32
};

// Xlib's answer of count items of format bits in the size bytes at data, which hold 32-bit items
// in C longs and 16-bit ones in shorts: 0, ERR_CLIPREAD for a format that the protocol has not or
// a count that the bytes do not hold, or ERR_MEM.
int32_t selection_value_read(int32_t format, const uint8_t* data, size_t size, uint64_t count,
                             SelectionValue* out);

// The atoms that the readers tell apart, as the server numbered them.
struct SelectionAtoms {
  uint32_t utf8_string = 0, text_plain_utf8 = 0, text_plain = 0, string = 0, text = 0;
  uint32_t image_png = 0;
  std::vector<uint32_t> meta;  // targets that carry no data: TARGETS, MULTIPLE, TIMESTAMP, ...
};
bool selection_is_utf8_target(const SelectionAtoms& a, uint32_t target);
bool selection_is_latin1_target(const SelectionAtoms& a, uint32_t target);

// What an owner's TARGETS list holds, walked in the owner's order until one is text or a
// picture: CLIPBOARD_TEXT or CLIPBOARD_IMAGE, CLIPBOARD_UNKNOWN when it offers data of other kinds
// only, CLIPBOARD_EMPTY when it offers none (or the list is no list of atoms). The best target of
// that kind goes to *best: PNG, else the first picture; UTF-8 text, else Latin-1, else plain
// text. names[i] is the name of the list's i-th atom, null where the server knew none; pictures
// are the targets named "image/...".
int32_t selection_classify(const SelectionAtoms& a, const SelectionValue& targets,
                           const std::vector<const char*>& names, uint32_t* best);

struct SelectionPair {
  uint32_t target, property;
};
// The pairs of a MULTIPLE request: 0, or ERR_CLIPREAD for a value that is no list of pairs (not
// 32-bit items, or an odd count). A pair that names no property, or the request's own property
// (which the answer overwrites with the list), gets property 0: it is answered as refused.
int32_t selection_pairs(const SelectionValue& v, uint32_t own_property,
                        std::vector<SelectionPair>* out);

// A conversion's data as it arrives: a plain answer whole, or an incremental one piece by piece.
struct SelectionIncoming {
  size_t limit = SELECTION_DATA_LIMIT;
  std::vector<uint8_t> data;
  bool done = false;
};
// A plain answer: 0, ERR_CLIPREAD for data that is not 8-bit, or ERR_MEM past the limit.
int32_t selection_take_whole(SelectionValue v, SelectionIncoming* in);
// An INCR answer, whose one item is the least size that the data will have (some owners leave it
// out): 0, or ERR_MEM when that size is past the limit.
int32_t selection_incr_start(const SelectionValue& v, SelectionIncoming* in);
// The next piece of an incremental answer, the empty one ending it (done): 0, ERR_CLIPREAD for a
// piece that is not 8-bit, or ERR_MEM when the data grows past the limit.
int32_t selection_incr_add(const SelectionValue& piece, SelectionIncoming* in);

// Text as the owner gave it, in Latin-1 up to its first NUL with CRLF and a lone CR as LF: UTF-8
// unless the owner answered with the STRING type, which is Latin-1.
std::string selection_text(const std::vector<uint8_t>& raw, bool latin1);

}  // namespace qm

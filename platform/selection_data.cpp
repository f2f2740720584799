/*
 * Interprets raw X selection property data and drives clipboard transfers from it.
 * selection_value_read validates format and item count and keeps 8-bit data as bytes and 32-bit
 * data as items narrowed to uint32_t. selection_classify decides from a target list whether text,
 * an image or something unknown is offered and which target to ask for. selection_pairs splits a
 * list into target and property pairs. Whole and incremental transfers collect bytes in a
 * SelectionIncoming under its size limit, and selection_text turns the result into a string.
 */
#include "platform/selection_data.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/errcodes.h"
#include "platform/clipboard.h"
#include "platform/platform.h"

namespace qm {

namespace {

// True when have + more stays within limit, tested without forming the sum, so it cannot overflow:
// have 90, more 20, limit 100 gives 20 <= 10, false.
bool growable(size_t have, size_t more, size_t limit) {
  return have <= limit && more <= limit - have;
}

}  // namespace

int32_t selection_value_read(int32_t format, const uint8_t* data, size_t size, uint64_t count,
                             SelectionValue* out) {
  *out = SelectionValue{};
  // Xlib widens each item to the C type of its format.
  size_t unit = 0;
  switch (format) {
    case 0:
      unit = 0;
      break;
    case 8:
      unit = 1;
      break;
    case 16:
      unit = sizeof(short);
      break;
    case 32:
      unit = sizeof(long);
      break;
    default:
      return ERR_CLIPREAD;
  }
  // Format 0 must carry no items; for other formats the count may not exceed what `size` holds.
  // Dividing avoids overflow in count * unit: format 32 with 8-byte longs and size 24 allows at
  // most 3 items.
  if (format == 0 ? count != 0 : count > size / unit) return ERR_CLIPREAD;
  out->format = format;
  out->count = size_t(count);
  try {
    if (format == 8) out->bytes.assign(data, data + count);
    if (format == 32) {
      out->items.resize(out->count);
      for (size_t i = 0; i < out->count; ++i) {
        unsigned long item;
        // memcpy reads the item whatever the alignment of `data`; the conversion below keeps only
        // the low 32 bits.
        std::memcpy(&item, data + i * unit, sizeof item);
        out->items[i] = uint32_t(item);
      }
    }
  } catch (const std::bad_alloc&) {
    *out = SelectionValue{};
    // The output was reset to empty first, so a failed read leaves no partial value behind.
    return ERR_MEM;
  }
  return 0;
}

bool selection_is_utf8_target(const SelectionAtoms& a, uint32_t target) {
  return target == a.utf8_string || target == a.text_plain_utf8 || target == a.text_plain;
}

bool selection_is_latin1_target(const SelectionAtoms& a, uint32_t target) {
  return target == a.string || target == a.text;
}

// Only a format-32 list counts. Zero atoms and atoms in `a.meta` are skipped; the first text or
// image target decides the kind, and any other target before it turns an otherwise empty result
// into CLIPBOARD_UNKNOWN.
int32_t selection_classify(const SelectionAtoms& a, const SelectionValue& targets,
                           const std::vector<const char*>& names, uint32_t* best) {
  *best = 0;
  if (targets.format != 32) return CLIPBOARD_EMPTY;
  const std::vector<uint32_t>& t = targets.items;
  // `names` runs parallel to the targets; a missing or null name is never an image.
  auto is_image = [&](size_t i) {
    return i < names.size() && names[i] && std::strncmp(names[i], "image/", 6) == 0;
  };
  auto is_text = [&](size_t i) {
    return selection_is_utf8_target(a, t[i]) || selection_is_latin1_target(a, t[i]);
  };
  int32_t kind = CLIPBOARD_EMPTY;
  size_t first = t.size();
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == 0 || std::find(a.meta.begin(), a.meta.end(), t[i]) != a.meta.end()) continue;
    if (is_text(i) || is_image(i)) {
      first = i;
      break;
    }
    kind = CLIPBOARD_UNKNOWN;
  }
  if (first == t.size()) return kind;
  auto offered = [&](uint32_t atom) { return std::find(t.begin(), t.end(), atom) != t.end(); };
  // For an image, image/png wins when offered anywhere in the list, otherwise the first target
  // whose name starts with "image/".
  if (is_image(first)) {
    if (offered(a.image_png)) {
      *best = a.image_png;
    } else {
      for (size_t i = 0; i < t.size() && *best == 0; ++i)
        if (is_image(i)) *best = t[i];
    }
    return CLIPBOARD_IMAGE;
  }
  // Text preference follows this fixed order, not the owner's: for targets [STRING, UTF8_STRING],
  // best becomes UTF8_STRING.
  for (uint32_t atom : {a.utf8_string, a.text_plain_utf8, a.string, a.text, a.text_plain})
    if (*best == 0 && offered(atom)) *best = atom;
  return CLIPBOARD_TEXT;
}

// Items are taken two at a time as target and property, and a property equal to `own_property`
// becomes 0. A non-32 format or an odd count is rejected, and reserving first keeps the push_back
// calls below from allocating.
int32_t selection_pairs(const SelectionValue& v, uint32_t own_property,
                        std::vector<SelectionPair>* out) {
  out->clear();
  if (v.format != 32 || v.items.size() % 2 != 0) return ERR_CLIPREAD;
  try {
    out->reserve(v.items.size() / 2);
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  for (size_t i = 0; i < v.items.size(); i += 2) {
    const uint32_t property = v.items[i + 1] == own_property ? 0 : v.items[i + 1];
    out->push_back(SelectionPair{v.items[i], property});
  }
  return 0;
}

// `done` is set even on failure; a non-8-bit value is accepted only when it has no items, and data
// larger than `limit` gives ERR_MEM with `data` left empty.
int32_t selection_take_whole(SelectionValue v, SelectionIncoming* in) {
  in->data.clear();
  in->done = true;
  if (v.format != 8 && v.count != 0) return ERR_CLIPREAD;
  if (v.bytes.size() > in->limit) return ERR_MEM;
  in->data = std::move(v.bytes);
  return 0;
}

// The first item is the announced size; a size above `limit` is refused at once, and otherwise any
// format starts the transfer.
int32_t selection_incr_start(const SelectionValue& v, SelectionIncoming* in) {
  in->data.clear();
  in->done = false;
  return v.format == 32 && !v.items.empty() && v.items[0] > in->limit ? ERR_MEM : 0;
}

// A piece with no items ends the transfer; the limit is checked before any bytes are appended.
int32_t selection_incr_add(const SelectionValue& piece, SelectionIncoming* in) {
  if (piece.count == 0) {
    in->done = true;
    return 0;
  }
  if (piece.format != 8) return ERR_CLIPREAD;
  if (!growable(in->data.size(), piece.bytes.size(), in->limit)) return ERR_MEM;
  try {
    in->data.insert(in->data.end(), piece.bytes.begin(), piece.bytes.end());
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  return 0;
}

// Text stops at the first NUL byte. Text that is not Latin-1 is converted from UTF-8 to Latin-1,
// then line ends are normalised.
std::string selection_text(const std::vector<uint8_t>& raw, bool latin1) {
  const auto nul = std::find(raw.begin(), raw.end(), 0);
  std::string text(raw.begin(), nul);
  if (!latin1) text = platform_utf8_to_latin1(text);
  return clipboard_normalise_line_ends(std::move(text));
}

}  // namespace qm

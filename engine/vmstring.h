// Interned strings and the text-to-number reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/object.h"

struct qmStringStorage;

// The 32-bit string hash. It samples about 32 bytes of long strings; table iteration order
// depends on it, so it must stay bit-exact.
uint32_t vm_string_hash(const char* s, size_t len);
// A hash over every byte of a string of at least 32 bytes, never 0. Strings that differ only in
// bytes the sampled hash steps over (a trailing counter) share a chain of the string table; this
// hash tells them apart before their bytes are compared. It is made only for strings that meet
// such a neighbour, so that a long string with none (a text appended to) costs no pass over it.
uint32_t vm_string_whole_hash(const char* s, size_t len);

// The interned string for the bytes (created when new).
qmTString* vm_new_string(qmState* L, const char* s, size_t len);
qmTString* vm_new_cstring(qmState* L, const char* s);
// Number texts made while a run of pieces is measured, kept for the copy: slot k holds the text of
// the piece k places before the run's last (len 0: not made, as a number's text never is empty).
struct qmPieceTexts {
  static constexpr int32_t kSlots = 16;
  uint8_t len[kSlots] = {};
  char text[kSlots][32];
};

// The interned string of the count values from first on, one after another (len bytes in all),
// copied once, straight into the new string's storage: strings as they are, numbers as their
// text (taken from texts where it was made), nil as nothing.
qmTString* vm_new_string_joined(qmState* L, const qmValue* first, int32_t count, size_t len,
                                const qmPieceTexts* texts);
// The interned string of up to len bytes that fill writes straight into the new string's storage
// (returning how many it wrote), so that large data is not copied once more; an equal string
// already interned is taken instead. nullptr when the storage cannot be had (nothing is raised).
qmTString* vm_new_string_filled(qmState* L, size_t len,
                                size_t (*fill)(char* dest, size_t len, void* ctx), void* ctx);

// The string of the storage's bytes, taking its block over (see qmStringStorage in engine/vm.h).
qmTString* vm_string_from_storage(qmState* L, qmStringStorage* s);

// Starts moving the strings to newsize buckets (the first call, on an empty table, makes them).
void vm_string_table_resize(qmState* L, int32_t newsize);
// Moves every chain still in the old buckets, for a walk of the whole table.
void vm_string_table_finish(qmState* L);
// The head of the chain that holds, or would hold, a string of hash h.
inline qmGCObject** vm_string_chain(qmStringTable* tb, uint32_t h) {
  if (tb->old) {
    const uint32_t i = h & static_cast<uint32_t>(tb->oldsize - 1);
    if (i >= static_cast<uint32_t>(tb->moved)) return &tb->old[i];
  }
  return &tb->hash[h & static_cast<uint32_t>(tb->size - 1)];
}
void vm_string_free(qmState* L, qmTString* ts);
// The same for a string of the pool whose bit in its slab's bitmap the caller clears itself (the
// sweep, which holds the slab's bitmap word).
void vm_string_free_unnoted(qmState* L, qmTString* ts);
inline size_t vm_string_size(uint32_t len) {
  return sizeof(qmTString) + len + 1;
}

// Reads a number from text: decimal with the C library (locale-independent), or hexadecimal
// after "$" or a "0x" prefix (at least one digit, unsigned 32-bit, saturating at 4294967295).
// Only white space may follow. Returns false for anything else.
bool vm_str_to_number(const char* s, double* result);

// Formats a number the way the engine turns numbers into text ("%.14g", C locale). Returns the
// text length; buf must hold at least 32 bytes.
int vm_number_to_text(double n, char* buf);

// How a script names an object of any library: a number it chose, or the record's own address,
// which it holds as light user data (automatic ids). Here, below every library, so that the
// records and seams of the lower floors (timers, texture brushes) can carry an id.
#pragma once

#include <cstdint>

namespace qm {

// Exactly one part is set.
struct ObjectId {
  int32_t number = 0;
  void* handle = nullptr;
};

inline bool operator==(const ObjectId& a, const ObjectId& b) {
  return a.number == b.number && a.handle == b.handle;
}

}  // namespace qm

// Whether a concatenation's pieces are read after it.
//
// CONCAT leaves each of its pieces after the first as a string in its register (nil as "", a
// number as its text), and code that reads those registers afterwards sees the strings. Code whose
// pieces are temporaries, which every compiled concatenation's are, never reads them again: each
// is written over or dropped before any read. For such a CONCAT the loader puts the executor's
// form that skips making those strings (a number piece would otherwise become a string of its own
// beside the joined one, found or added in the string table and collected soon after).
//
// The answer is conservative: "read" unless every path from the CONCAT writes each piece register
// or leaves the function before reading it, within a bounded walk, through operations whose reads
// and writes are known. A register some local's name covers on the way (a hook or an error report
// may read it by name), or one a closure of the function captures, counts as read.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object.h"

namespace qm {

class PieceReads {
 public:
  explicit PieceReads(const qmProto* p);
  // True unless the registers after the first of the CONCAT at pc are certainly not read after it.
  bool read_later(int32_t pc) const;

 private:
  const qmProto* p_;
  std::vector<uint16_t> named_;  // per instruction: how many registers locals' names cover
  uint64_t captured_[4] = {};    // registers the function's closures capture
};

}  // namespace qm

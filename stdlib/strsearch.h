// Plain substring search for the string commands (FindStr, CountStr, ReplaceStr), exact or through
// the Latin-1 lower-case fold. Made once per command and used for every match, so that a text
// with many matches pays for the set-up once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

class StrSearch {
 public:
  // The needle must outlive the search; an empty needle matches nowhere.
  StrSearch(const char* needle, size_t len, bool case_sensitive);

  // Position of the first match that starts at or after from, or -1.
  int64_t find(const char* text, size_t len, size_t from) const;

 private:
  const char* needle_;
  size_t len_;
  bool exact_;
  // The bytes that fold to the needle's first and to its last byte (the byte twice when exact);
  // a filter over 16 positions at a time looks for both before a candidate is compared whole.
  unsigned char first_[2], last_[2];
  int nfirst_ = 0, nlast_ = 0;

  const char* find_filtered(const char* p, const char* end) const;
  bool same_at(const char* p) const;
};

}  // namespace qm

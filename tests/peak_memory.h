// The process's peak resident memory so far: a test reads it before and after a load, and a file
// that claims far more than it holds must not raise it by what it claims.
#pragma once

#include <sys/resource.h>

namespace qmtest {

inline long peak_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace qmtest

// The pace at which work over a user's data (a string of hundreds of MB, a list of millions)
// looks for a quit: such work runs for seconds, and no script line runs meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace qm {

// step(bytes) counts the work done and, once 4 MB have passed since the last look, answers
// platform_check_quit's code (ERR_USERABORT when the program must quit), else 0. An item of a
// list counts as what it holds plus 64 bytes.
struct QuitPace {
  uint64_t done = 0;
  int32_t step(size_t bytes) {
    done += bytes;
    if (done < (uint64_t(4) << 20)) return 0;
    done = 0;
    return platform_check_quit();
  }
  int32_t item(size_t bytes = 0) { return step(bytes + 64); }
};

// Calls work(at, n) over 0..len in pieces of 1 MB, with a look for a quit after each: 0, or the
// first non-zero code of either.
template <typename Work>
int32_t in_paced_pieces(size_t len, Work work) {
  QuitPace pace;
  for (size_t at = 0; at < len;) {
    const size_t n = len - at < (size_t(1) << 20) ? len - at : size_t(1) << 20;
    if (int32_t err = work(at, n)) return err;
    at += n;
    if (int32_t err = pace.step(n)) return err;
  }
  return 0;
}

}  // namespace qm

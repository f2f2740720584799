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
};

}  // namespace qm

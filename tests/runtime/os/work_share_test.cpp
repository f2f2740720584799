// share_work: a step that throws, on a helper thread or on the caller, stops the work and fails it
// with its code once every thread has ended, where it ended the process.
#include "runtime/os/work_share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>

#include "engine/errcodes.h"

TEST(ShareWork, AStepThatThrowsOnAnyThreadFailsTheWork) {
  struct Case {
    unsigned thread;
    bool memory;
    int32_t code;
  } cases[] = {
      {1, true, qm::ERR_MEM},
      {3, true, qm::ERR_MEM},
      {0, true, qm::ERR_MEM},
      {2, false, qm::ERR_INTERNAL},
  };
  for (const Case& c : cases) {
    std::atomic<int64_t> steps{0};
    const auto step = [&](unsigned t) {
      if (t == c.thread) {
        if (c.memory) throw std::bad_alloc();
        throw std::runtime_error("a fault");
      }
      // The other threads would go on for seconds unless the failure stops them.
      return steps.fetch_add(1) < 100000000;
    };
    EXPECT_EQ(qm::share_work(4, step, [] { return 0; }), c.code) << "thread " << c.thread;
  }
}

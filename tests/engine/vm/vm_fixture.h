// Runs assembled programs on a fresh engine with the test library; print output is captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/state.h"
#include "engine/vm.h"
#include "tools/asm/text.h"
#include "tools/qmrun/testlib.h"

// status is -1 when assembly fails, otherwise the load status or, after a successful load, the run
// status.
struct RunResult {
  int32_t status = 0;
  std::string out;
  std::string where;  // "file:line: message" when status is not 0
};

class VmTest : public ::testing::Test {
 protected:
  // The end request is cleared before opening so that one left by an earlier test cannot stop this
  // one; print output goes into out_.
  void SetUp() override {
    vm_clear_end_request();
    L = vm_open();
    ASSERT_NE(L, nullptr);
    qm::testlib::open(L, &out_);
  }
  void TearDown() override {
    vm_close_state(L);
    vm_clear_end_request();
    // After close the engine must report no residue.
    EXPECT_EQ(vm_close_residue, 0u);
  }

 public:
  RunResult run(const std::string& source) {
    std::vector<uint8_t> chunk;
    std::string error;
    RunResult r;
    if (!qm::asmx::assemble(source, chunk, error)) {
      ADD_FAILURE() << "assembler: " << error << "\n" << source;
      r.status = -1;
      return r;
    }
    // Cleared only after assembly succeeds, so out holds just this run's print output.
    out_.clear();
    r.status = qm::testlib::load_chunk(L, chunk, "test");
    // The chunk runs only if it loaded, and where receives the error location.
    if (r.status == 0) r.status = qm::testlib::run(L, "test", &r.where);
    r.out = out_;
    return r;
  }

  qmState* L = nullptr;

 private:
  std::string out_;
};

// A fresh engine per test and a way to run code that may raise.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/state.h"
#include "engine/vm.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L = vm_open();
    ASSERT_NE(L, nullptr);
    vm_set_error_hooks(L, nullptr, nullptr, [](qmState*, const char* text) { error_text = text; });
    vm_set_error_number_hook(L, [](qmState*, int32_t n) { error_number = n; });
  }
  void TearDown() override {
    vm_close_state(L);
    EXPECT_EQ(vm_close_residue, 0u) << "allocations not returned with their exact size";
  }

  // Runs f protected; returns 0 or the error code it raised.
  int32_t raises(const std::function<void()>& f) {
    return vm_cpcall(
        L, [](qmState*, void* ud) { (*static_cast<const std::function<void()>*>(ud))(); },
        const_cast<std::function<void()>*>(&f));
  }

  qmState* L = nullptr;
  // What the engine hands the runtime's error context: the text for a message's %s and the
  // failing argument's index.
  static inline std::string error_text;
  static inline int32_t error_number = 0;
};

inline qmValue num(double n) {
  qmValue v;
  setnvalue(&v, n);
  return v;
}

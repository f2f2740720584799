// What the body of a worker thread threw, kept for the thread that waits for the work. An
// exception that leaves a thread's body ends the whole process; running out of memory on a worker
// must fail only the command that started the work, with 1000, and the player goes on.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>

#include "engine/errcodes.h"

namespace qm {

class WorkerFailure {
 public:
  // Runs body on this thread and keeps the first exception that any body run so threw.
  template <typename Body>
  void run(Body&& body) noexcept {
    try {
      body();
    } catch (...) {
      std::lock_guard<std::mutex> hold(lock_);
      if (!first_) first_ = std::current_exception();
      failed_.store(true, std::memory_order_release);
    }
  }
  bool failed() const { return failed_.load(std::memory_order_acquire); }
  // The error code of the failure, once the workers are joined: ERR_MEM for memory, ERR_INTERNAL
  // for anything else, 0 when every body returned.
  int32_t code() const {
    if (!first_) return 0;
    try {
      std::rethrow_exception(first_);
    } catch (const std::bad_alloc&) {
      return ERR_MEM;
    } catch (...) {
      return ERR_INTERNAL;
    }
  }
  // Throws the failure again on the waiting thread, once the workers are joined.
  void rethrow() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::mutex lock_;
  std::exception_ptr first_;
  std::atomic<bool> failed_{false};
};

}  // namespace qm

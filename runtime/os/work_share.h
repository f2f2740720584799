// Work shared out between the calling thread and threads of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "engine/worker_failure.h"

namespace qm {

// Lowers an atomic word to value when value is below it.
template <class T>
void store_least(std::atomic<T>& word, T value) {
  for (T least = word.load(); value < least && !word.compare_exchange_weak(least, value);) {
  }
}

// Runs step(t) on threads t = 0 .. threads - 1 until each answers false: thread 0 is the caller,
// which calls serve() before each of its steps (the program's events, a quit); a non-zero answer
// stops every thread after the step it is in and is returned, else 0. A step that throws on any
// thread stops them all the same way, and its code is returned (ERR_MEM for memory). Steps take
// their work from a shared counter of their own, so that where the system gives fewer threads
// than asked, those it gave and the caller do it all. Returns once no other thread runs.
template <typename Step, typename Serve>
int32_t share_work(unsigned threads, Step&& step, Serve&& serve) {
  std::atomic<bool> stop{false};
  WorkerFailure failure;
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(threads > 1 ? threads - 1 : 0);
    for (unsigned t = 1; t < threads; ++t)
      helpers.emplace_back([&, t] {
        failure.run([&] {
          while (!stop.load(std::memory_order_relaxed) && step(t)) {
          }
        });
        if (failure.failed()) stop.store(true);
      });
  } catch (const std::exception&) {
  }
  int32_t err = 0;
  failure.run([&] {
    while (!failure.failed() && !(err = serve()) && step(0u)) {
    }
  });
  stop.store(true);
  for (std::thread& h : helpers) h.join();
  return err ? err : failure.code();
}

}  // namespace qm

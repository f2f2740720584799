#include "runtime/os/page_filler.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>

#include "runtime/os/qmos.h"
#include "runtime/os/work_share.h"

namespace {

using qm::store_least;

// Steps end on 2 MB boundaries: a block marked for large pages then gets whole ones. Each step
// lies within one 2 MB slot, and a slot has one step at most (a step ends where its slot does).
constexpr uintptr_t kPage = 4096, kStep = uintptr_t(2) << 20, kSlotShift = 21;

uintptr_t slot_end(uintptr_t at) {
  return (at + kStep) & ~(kStep - 1);
}

// Sleeps while word holds value, and wakes every sleeper on a word: the system's own wait, without
// the standard library's spinning first, whose yields on a busy machine hand the processor away
// for a whole time slice each while the step waited for is long done.
void sleep_while(std::atomic<uint32_t>& word, uint32_t value) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, nullptr,
          nullptr, 0);
}

void wake_all(std::atomic<uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr,
          nullptr, 0);
}

// Half the processors, at most four: enough to stay ahead of a receive on loopback.
unsigned worker_count() {
  const unsigned n = std::thread::hardware_concurrency() / 2;
  return std::clamp(n, 1u, 4u);
}

}  // namespace

void qmPageFiller::start(char* block, size_t from, size_t to, size_t lead) {
  stop();
  from_ = from;
  base_ = uintptr_t(block);
  if (!block || to <= from) return;
  const uintptr_t first = (base_ + from + kPage - 1) & ~(kPage - 1);
  end_ = (base_ + to) & ~(kPage - 1);
  if (end_ <= first) return;
  first_slot_ = first >> kSlotShift;
  try {
    done_ = std::make_unique<std::atomic<uint8_t>[]>(((end_ - 1) >> kSlotShift) - first_slot_ + 1);
  } catch (const std::bad_alloc&) {
    return;
  }
  written_.store(from, std::memory_order_relaxed);
  wake_at_.store(SIZE_MAX, std::memory_order_relaxed);
  next_.store(first, std::memory_order_relaxed);
  ready_.store(first, std::memory_order_relaxed);
  failed_.store(UINTPTR_MAX, std::memory_order_relaxed);
  // Only a hint: where the system gives fewer threads (a cap on memory or on processes), the
  // workers it gave fill the range, and with none the pages come at the writer's first touch.
  const unsigned n = worker_count();
  try {
    workers_.reserve(n);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this, to, lead] { fill(to, lead); });
  } catch (const std::exception&) {
  }
}

size_t qmPageFiller::stop() {
  if (workers_.empty()) return from_;
  // Past any end: each worker ends at its next look, also one that waits for the writer.
  written_.store(SIZE_MAX);
  wakes_.fetch_add(1);
  wake_all(wakes_);
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  // Every step taken is done now, except any the system refused.
  const uintptr_t reached = std::min(next_.load(), failed_.load());
  from_ = std::max(from_, size_t(reached - base_));
  return from_;
}

void qmPageFiller::advance(size_t written) {
  // Both sides store, then look at the other's word (sequentially consistent): either the writer
  // sees the offset a worker waits for, or the worker sees this one and does not sleep. The
  // writer that takes the offset away wakes the workers, once.
  written_.store(written);
  for (size_t wake = wake_at_.load(); written >= wake;)
    if (wake_at_.compare_exchange_weak(wake, SIZE_MAX)) {
      wakes_.fetch_add(1);
      wake_all(wakes_);
      break;
    }
}

void qmPageFiller::mark_done(uintptr_t at) {
  done_[(at >> kSlotShift) - first_slot_].store(1);
  // Moves ready_ over every slot done from where it stands. A thread that finds the slot at
  // ready_ not done yet leaves it to the one that marks it: each stores, then looks at the other's
  // word, so one of the two sees both.
  for (uintptr_t r = ready_.load(); r < end_ && done_[(r >> kSlotShift) - first_slot_].load();) {
    if (ready_.compare_exchange_weak(r, std::min(slot_end(r), end_))) r = ready_.load();
  }
}

bool qmPageFiller::take(uintptr_t next, uintptr_t at, uintptr_t to) {
  if (!next_.compare_exchange_strong(next, to)) return false;
  // The writer wrote the whole slots it passed without the filler: they are its own.
  for (uintptr_t s = next; (s >> kSlotShift) < (at >> kSlotShift); s = slot_end(s)) mark_done(s);
  return true;
}

bool qmPageFiller::fill_step(uintptr_t at, uintptr_t to) {
  void* const block = reinterpret_cast<void*>(at);
  const bool ok =
      program_writes_ ? qmos_prefault(block, to - at) : qmos_prefault_for_system(block, to - at);
  if (ok)
    mark_done(at);
  else
    store_least(failed_, at);
  progress_.fetch_add(1);
  wake_all(progress_);
  return ok;
}

void qmPageFiller::fill(size_t to, size_t lead) {
  // A step at a time, so that a stop waits for one step at most.
  for (;;) {
    const size_t written = written_.load();
    if (written >= to) return;
    const uintptr_t next = next_.load();
    // Pages the writer reached came in at its touch: going on behind it would only compete.
    const uintptr_t at = std::max(next, (base_ + written + kPage - 1) & ~(kPage - 1));
    if (at >= end_) return;
    const uintptr_t limit =
        std::min(end_, (base_ + written + std::min(lead, to - written)) & ~(kPage - 1));
    const uintptr_t step = std::min(slot_end(at), end_) - at;
    if (limit < at + step) {
      // Less than a step of room before the lead: sleep until the writer has made a step's room.
      // (limit < end_ here, so the lead is the whole lead.)
      const size_t wanted = at - base_ + step;
      const size_t wake = wanted > lead ? std::max(wanted - lead, written + 1) : written + 1;
      // The wake count is read first: a writer that passes wake after this look counts a wake.
      const uint32_t wakes = wakes_.load();
      store_least(wake_at_, wake);
      if (written_.load() < wake) sleep_while(wakes_, wakes);
      continue;
    }
    if (!take(next, at, at + step)) continue;  // another thread took a step
    if (!fill_step(at, at + step)) return;
  }
}

size_t qmPageFiller::ready(size_t at, size_t want) {
  if (workers_.empty()) return want;
  const uintptr_t address = base_ + at;
  for (;;) {
    // Read before the words it judges: a step that ends after them changes it, and the wait
    // below then returns at once.
    const uint32_t seen = progress_.load();
    const uintptr_t ready = ready_.load();
    if (address < ready) return std::min(want, size_t(ready - address));
    if (address >= end_ || address >= failed_.load()) return want;
    const uintptr_t next = next_.load();
    const uintptr_t page = address & ~(kPage - 1);
    if (next <= page) {
      // Nobody has the step the writer needs: it fills that step itself.
      const uintptr_t to = std::min(slot_end(page), end_);
      if (take(next, page, to) && !fill_step(page, to)) return want;
      continue;
    }
    sleep_while(progress_, seen);
  }
}

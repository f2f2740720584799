// A thread that makes the pages of a block present ahead of a writer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// Makes the pages of a block that a writer fills from its start (a download) present on threads
// of their own, so that the system clears them while the writer waits for data instead of when it
// first writes there. Several workers take the range a step at a time, since one cannot keep up
// with a fast receive where each page's first access is dear; the pages are made ready for the
// system's own writes (qmos_prefault_for_system), which is how a receive fills them, or for the
// program's own (a decoder filling the frames of an anim loaded whole). One range at
// a time. The writer reports how far it has written; the workers move on past what the writer
// reached without them, and work no more than a lead ahead of it (pages the writer may never
// reach would be cleared for nothing). Once there, they sleep until the writer has made room for
// a whole step: a writer that moves in small pieces then wakes them once a step, not once a
// piece. A writer that asks how much is ready (ready()) waits for the step it would write into,
// or fills that step itself when no worker has taken it: two threads clearing one large page
// each would both pay for it. stop() returns once no worker touches the block any more: call it
// before the block is moved or freed. Only a hint, as qmos_prefault: where the system cannot
// populate a range, the workers end and the pages come at the first touch.
class qmPageFiller {
 public:
  qmPageFiller() = default;
  // program_writes: the writer is the program's own code (a decoder), not the system; the pages
  // are then only made present (qmos_prefault), which is all such a writer needs.
  explicit qmPageFiller(bool program_writes) : program_writes_(program_writes) {}
  qmPageFiller(const qmPageFiller&) = delete;
  qmPageFiller& operator=(const qmPageFiller&) = delete;
  ~qmPageFiller() { stop(); }
  // Starts filling [from, to) of block, at most lead bytes ahead of the writer, after stopping a
  // range that is still being filled.
  void start(char* block, size_t from, size_t to, size_t lead);
  // The writer has written the block up to offset written.
  void advance(size_t written);
  // How many of the want bytes from offset at (where the writer is) it may write into pages made
  // ready, at least one page's worth unless the range ends first. Waits for the step at at, or
  // fills it when no worker has taken it. Outside the range, while stopped, or once the system
  // could not populate the pages there: want (the pages come at the writer's touch).
  size_t ready(size_t at, size_t want);
  // The offset up to which the pages were made present (the start of the range when none was).
  size_t stop();
  bool running() const { return !workers_.empty(); }

 private:
  void fill(size_t to, size_t lead);
  // Takes the step [at, to) when next_ still holds next (at >= next); false when another thread
  // took a step meanwhile.
  bool take(uintptr_t next, uintptr_t at, uintptr_t to);
  // Fills a step taken; false when the system refused it.
  bool fill_step(uintptr_t at, uintptr_t to);
  void mark_done(uintptr_t at);
  std::vector<std::thread> workers_;
  std::atomic<size_t> written_{0};
  std::atomic<size_t> wake_at_{SIZE_MAX};       // the least offset a sleeping worker waits for
  std::atomic<uint32_t> wakes_{0};              // counts the writer's wakes of sleeping workers
  std::atomic<uintptr_t> next_{0};              // the address of the next step to take
  std::atomic<uintptr_t> failed_{UINTPTR_MAX};  // the least step the system could not populate
  // Every page below this address is ready; the done flags of the 2 MB slots above it (one step
  // a slot) let the thread that finishes the step at ready_ move it past its neighbours done.
  std::atomic<uintptr_t> ready_{0};
  std::unique_ptr<std::atomic<uint8_t>[]> done_;
  std::atomic<uint32_t> progress_{0};  // counts the steps ended, for a writer waiting in ready()
  uintptr_t first_slot_ = 0;
  uintptr_t end_ = 0;
  size_t from_ = 0;
  uintptr_t base_ = 0;
  bool program_writes_ = false;
};

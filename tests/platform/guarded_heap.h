// A test's C++ heap with a guard after every block: while a GuardedHeap lives, each block that
// operator new hands out (on any thread) ends right before a page that may not be touched, with
// the few bytes between the block's end and that page holding a pattern that its delete checks.
// A write past a block, from our code or from a library given the block, then stops the test at
// once (SIGSEGV) or at the delete (abort, naming the block's size), where an ordinary heap would
// go on with its own records damaged. Blocks that C code allocates (FFmpeg's) are not guarded.
//
// Only a test binary that links guarded_heap.cpp has the replaced operator new and delete.
#pragma once

namespace qmtest {

struct GuardedHeap {
  GuardedHeap();
  ~GuardedHeap();
  GuardedHeap(const GuardedHeap&) = delete;
  GuardedHeap& operator=(const GuardedHeap&) = delete;
};

}  // namespace qmtest

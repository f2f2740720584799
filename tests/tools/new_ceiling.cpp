// Preloaded into the player (LD_PRELOAD), gives its operator new a ceiling: once the blocks it
// holds would pass QM_NEW_CEILING bytes, new throws std::bad_alloc, as it does when an
// address-space limit stops the C library's allocator. The sanitizers' allocator cannot stand in
// for that: it cannot map its shadow under an address-space limit, and its operator new ends the
// run where the C++ one throws. Memory the engine and the C libraries take with malloc is not
// counted.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_held{0};

size_t ceiling() {
  static const size_t bytes = [] {
    const char* text = std::getenv("QM_NEW_CEILING");
    return text ? size_t(std::strtoull(text, nullptr, 10)) : SIZE_MAX;
  }();
  return bytes;
}

void* take(size_t size, size_t align) {
  const size_t held = g_held.load();
  if (held > ceiling() || size > ceiling() - held) return nullptr;
  void* p = nullptr;
  if (align <= alignof(std::max_align_t)) {
    p = std::malloc(size ? size : 1);
  } else if (posix_memalign(&p, align, size ? size : 1) != 0) {
    p = nullptr;
  }
  if (p) g_held += malloc_usable_size(p);
  return p;
}

void give(void* p) {
  if (!p) return;
  g_held -= malloc_usable_size(p);
  std::free(p);
}

void* take_or_throw(size_t size, size_t align) {
  if (void* p = take(size, align)) return p;
  throw std::bad_alloc();
}

}  // namespace

// The replacements pair with malloc and free, which the sanitizers see as such.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  return take_or_throw(size, 0);
}
void* operator new[](size_t size) {
  return take_or_throw(size, 0);
}
void* operator new(size_t size, std::align_val_t align) {
  return take_or_throw(size, size_t(align));
}
void* operator new[](size_t size, std::align_val_t align) {
  return take_or_throw(size, size_t(align));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return take(size, 0);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return take(size, 0);
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return take(size, size_t(align));
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return take(size, size_t(align));
}
void operator delete(void* p) noexcept {
  give(p);
}
void operator delete[](void* p) noexcept {
  give(p);
}
void operator delete(void* p, size_t) noexcept {
  give(p);
}
void operator delete[](void* p, size_t) noexcept {
  give(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  give(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  give(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  give(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  give(p);
}

/*
 * Holds posted input entries in a static array guarded by one recursive mutex. Posts append under
 * the lock. Peeks read slots in place while the caller holds the lock through input_queue_lock.
 * Removals free the payloads of a leading run of entries and shift the rest down. Two hooks set by
 * other libraries decide whether a resize is dropped and hear when a display is detached.
 */
#include "platform/input_queue.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/platform.h"

namespace {

// Static storage: the queue can neither fail to exist nor run out of memory.
qmInputEvent g_entries[INPUT_QUEUE_SIZE];
int32_t g_count = 0;
std::recursive_mutex g_mutex;
ResizeAbsorbed g_resize_absorbed = nullptr;
DetachListener g_detach_listener = nullptr;

// Removes entries 0..n with the mutex held; the moved-from tail is cleared so that no payload
// pointer is ever held by two slots.
void remove_locked(int32_t n) {
  if (n > INPUT_QUEUE_SIZE - 1) return;
  // On an empty queue n becomes -1, so nothing is freed and nothing moves.
  if (n < 0 || n >= g_count) n = g_count - 1;
  for (int32_t i = 0; i <= n; ++i) std::free(g_entries[i].payload);
  int32_t rest = g_count - (n + 1);
  if (rest > 0) std::memmove(&g_entries[0], &g_entries[n + 1], size_t(rest) * sizeof(qmInputEvent));
  // With 5 entries and n = 1, three entries move down to slots 0..2 and slots 3..4 are zeroed.
  std::memset(&g_entries[rest], 0, size_t(g_count - rest) * sizeof(qmInputEvent));
  g_count = rest;
}

}  // namespace

bool input_queue_post(qmDisplay* display, int32_t type, int32_t a, int32_t b, int32_t c,
                      void* payload) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  if (g_count >= INPUT_QUEUE_SIZE) return false;
  if (type == INPUT_RESIZED && display && g_resize_absorbed && g_resize_absorbed(display))
    return false;
  g_entries[g_count++] = qmInputEvent{type, a, b, c, platform_input_clock_us(), display, payload};
  return true;
}

int32_t input_queue_peek(int32_t n, qmInputEvent* out, bool take_payload) {
  if (n < 0 || n >= g_count) return 0;
  *out = g_entries[n];
  // The slot's pointer is cleared so that a later removal cannot free the payload that *out now
  // owns.
  if (take_payload) g_entries[n].payload = nullptr;
  return n + 1;
}

void input_queue_remove(int32_t n, int lock) {
  if (lock) {
    std::lock_guard<std::recursive_mutex> guard(g_mutex);
    remove_locked(n);
  } else {
    remove_locked(n);
  }
}

void input_queue_detach_display(const qmDisplay* display) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    for (int32_t i = 0; i < g_count; ++i) {
      if (g_entries[i].display == display) g_entries[i].display = nullptr;
    }
  }
  if (g_detach_listener) g_detach_listener(display);
}

void input_queue_set_detach_listener(DetachListener listener) {
  g_detach_listener = listener;
}

int32_t input_queue_count() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  return g_count;
}

void input_queue_lock() {
  g_mutex.lock();
}
void input_queue_unlock() {
  g_mutex.unlock();
}

void input_queue_set_resize_absorbed(ResizeAbsorbed check) {
  g_resize_absorbed = check;
}

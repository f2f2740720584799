/*
 * Ages out input-queue entries against a timeout in milliseconds that is clamped at zero. Expiring
 * finds the newest entry that is too old and, under the queue lock, removes it together with every
 * entry before it.
 */
#include "events/input_queue.h"

#include "platform/platform.h"

namespace {

int32_t g_timeout_ms = 1500;

}  // namespace

void input_queue_expire() {
  input_queue_lock();
  const int64_t now = platform_input_clock_us();
  int32_t last = -1;
  qmInputEvent entry;
  for (int32_t i = 0; input_queue_peek(i, &entry, false); ++i) {
    if ((now - entry.time_us) / 1000 > g_timeout_ms) last = i;
  }
  if (last >= 0) input_queue_remove(last, 0);
  input_queue_unlock();
}

int32_t input_queue_timeout_ms() {
  return g_timeout_ms;
}
void input_queue_set_timeout_ms(int32_t ms) {
  g_timeout_ms = ms < 0 ? 0 : ms;
}

// The event library's rule for the input queue (platform/input_queue.h, which holds the entries):
// how old an entry may become before the poller lets it go.
#pragma once

#include <cstdint>

#include "platform/input_queue.h"

// Drops every entry older than the event timeout, with every entry posted before it.
void input_queue_expire();

// The event timeout in milliseconds (1500 at start): how old an entry may become.
int32_t input_queue_timeout_ms();
void input_queue_set_timeout_ms(int32_t ms);

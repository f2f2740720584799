// The pump with the quit request, the quit signal and the wake flag, and the look that long work
// takes at the pump. The waits built on the pump are in wait.cpp.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/errcodes.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/pump_look.h"
#include "platform/sdl_lib.h"

namespace {

constexpr int64_t kPumpGapUs = 10000;  // the pump's early return with nothing queued
// The pump asks the window system for its input at most this often, by the machine's own clock
// (a test's fake clock may stand still): work that pumps between small pieces (a transfer pumps
// at every header line it reads) spent more on asking, some syscalls each time, than on its own
// work. Input waits at most this long; events the player pushes itself are in SDL's queue at once.
constexpr int64_t kWindowAskGapUs = 1000;
int64_t g_last_window_ask_us = INT64_MIN / 2;

std::atomic<bool> g_quit_request{false};
std::atomic<int> g_quit_signal{0};
std::atomic<bool> g_wake{false};
// Set by every wake and cleared by the next full pump: a wake is a promise that the finishers run,
// even when it comes within the early-return gap of the last pump and nothing is queued. A
// finisher that was woken once (the sound layer's) is not woken again until it has run.
std::atomic<bool> g_wake_owed{false};
// Set by the tick and by a quit signal: long work on the main thread looks at the pump then.
std::atomic<bool> g_look{false};
pthread_t g_main_thread{};
int g_pumping = 0;  // the pump's depth: a pump serving long work does not pump again
// The input clock stands still from the start of the outermost pump to its end.
int64_t g_pump_start_us = 0;
int64_t g_pumped_us = 0;  // what the pumps took in all
EventTranslator g_translator = nullptr;
// The finishers: the display library's and the sound layer's.
constexpr int kMaxFinishers = 4;
PumpFinisher g_finishers[kMaxFinishers] = {};
int64_t g_last_pump_us = 0;
// The libraries' due sources: the video library's.
constexpr int kMaxDueSources = 4;
WaitDueSource g_due_sources[kMaxDueSources] = {};

// Puts f into the first free slot of the list, unless it is there already.
template <typename F, size_t N>
void add_once(F (&list)[N], F f) {
  for (F& slot : list) {
    if (slot == f) return;
    if (!slot) {
      slot = f;
      return;
    }
  }
}

// One event off SDL's queue. Consecutive motions of one mouse in one window become the last of
// them (with the relative motion summed), so a fast mouse cannot back the queue up.
bool take_one_event(SDL_Event* ev) {
  if (sdl.SDL_PeepEvents(ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
  if (ev->type != SDL_MOUSEMOTION) return true;
  // The motions behind are looked at a batch at a time and taken in one call: the queue's lock
  // is taken twice a batch instead of twice a motion.
  constexpr int kBatch = 64;
  SDL_Event batch[kBatch];
  for (;;) {
    const int n = sdl.SDL_PeepEvents(batch, kBatch, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    int same = 0;
    while (same < n && batch[same].type == SDL_MOUSEMOTION &&
           batch[same].motion.windowID == ev->motion.windowID &&
           batch[same].motion.which == ev->motion.which) {
      batch[same].motion.xrel += ev->motion.xrel;
      batch[same].motion.yrel += ev->motion.yrel;
      *ev = batch[same];
      ++same;
    }
    if (same == 0) return true;
    // The first `same` events of the queue are these motions, so taking motions takes them.
    sdl.SDL_PeepEvents(batch, same, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    if (same < kBatch) return true;
  }
}

bool changes_held_input(uint32_t type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEBUTTONDOWN ||
         type == SDL_MOUSEBUTTONUP;
}

void request_quit() {
  if (platform_quit_requested()) return;
  platform_set_quit_request(true);
  // The script sees the quit at its next line, not only at the next tick.
  platform_internal::tick_now();
}

// `now` is the clock's time at the call. An early return answers -1 and leaves the time of the
// last full pump alone; a full pump keeps its end in g_last_pump_us.
int32_t pump(qmState* L, int64_t now) {
  Clock& clock = platform_clock();
  // SIGINT and SIGTERM are the program's quit request itself, not a close of its windows: a
  // closewindow handler cannot keep the player running against them.
  const bool signalled = platform_internal::take_quit_signal();
  if (signalled) request_quit();
  platform_event_script_feed();
  platform_timers_fire_due();
  const int queued = platform_internal::pending_events(false);
  if (queued <= 0 && !signalled && !g_wake_owed.load() && now - g_last_pump_us < kPumpGapUs &&
      platform_internal::next_due_us() != 0)
    return -1;
  g_wake_owed.store(false);

  // What is queued now is served now, up to the first key or button that goes down or up: a
  // program that looks at the held keys and buttons between pumps (WaitLeftMouse, IsKeyDown in
  // a key's handler) sees every press and release. What arrives meanwhile waits for the next
  // pump, so that a flood of input cannot hold the program.
  int32_t quit = 0;
  SDL_Event ev;
  for (int n = 0; n < queued && take_one_event(&ev); ++n) {
    platform_input_track(ev);
    if (ev.type == SDL_WINDOWEVENT) platform_window_handle_event(ev);
    if (g_translator) {
      quit |= g_translator(L, ev);
    } else if (ev.type == SDL_QUIT) {
      quit = 1;
    }
    if (changes_held_input(ev.type)) break;
  }
  // What the program drew since the last frame shows up between frames too.
  platform_present_pending();
  for (PumpFinisher f : g_finishers)
    if (f && f(L)) quit = 1;
  if (quit) request_quit();
  int32_t result = platform_quit_requested() ? 1 : 0;
  g_last_pump_us = clock.now_us();
  return result;
}

// Long work's look at the pump, once the flag is up: on the main thread only, and never from
// inside a pump (a finisher's work may decode a picture too).
int32_t look() {
  if (g_pumping || !platform_initialised() || !pthread_equal(pthread_self(), g_main_thread))
    return 0;
  g_look.store(false, std::memory_order_relaxed);
  return platform_pump_events(platform_main_state()) || platform_quit_requested()
             ? qm::ERR_USERABORT
             : 0;
}

}  // namespace

namespace platform_internal {

void note_quit_signal() {
  g_quit_signal.store(1);
}
bool quit_signal_pending() {
  return g_quit_signal.load() != 0;
}
bool take_quit_signal() {
  return g_quit_signal.exchange(0) != 0;
}
void clear_quit_signal() {
  g_quit_signal.store(0);
}
bool take_wake() {
  return g_wake.exchange(false);
}
void reset_pump_state() {
  g_last_pump_us = platform_clock().now_us();
  g_main_thread = pthread_self();
  g_look.store(false);
}
void ask_for_look() {
  g_look.store(true, std::memory_order_relaxed);
}

int64_t next_due_us() {
  int64_t next = -1;
  for (WaitDueSource source : g_due_sources) {
    if (!source) break;
    const int64_t due = source();
    if (due >= 0 && (next < 0 || due < next)) next = due;
  }
  return next;
}

int pending_events(bool ask_now) {
  // Until SDL starts there is no window, input device or pushed event to queue anything.
  if (!platform_sdl_started()) return 0;
  const int64_t now = platform_machine_clock().now_us();
  if (ask_now || now - g_last_window_ask_us >= kWindowAskGapUs) {
    sdl.SDL_PumpEvents();
    g_last_window_ask_us = now;
  }
  return sdl.SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace platform_internal

bool platform_quit_requested() {
  return g_quit_request.load();
}
void platform_set_quit_request(bool on) {
  g_quit_request.store(on);
}

void platform_wake() {
  g_wake_owed.store(true);
  g_wake.store(true);
  platform_internal::wake_signal();
}

void platform_set_event_translator(EventTranslator translator) {
  g_translator = translator;
}
void platform_add_pump_finisher(PumpFinisher finisher) {
  add_once(g_finishers, finisher);
}
void platform_add_wait_due(WaitDueSource source) {
  add_once(g_due_sources, source);
}

// The clock is read once for an early return (the per-line hook's usual pump), which does no
// work that queued input should not age by; a full pump's end is the time it keeps for the gap.
int32_t platform_pump_events(qmState* L) {
  const int64_t now = platform_clock().now_us();
  if (g_pumping++ == 0) g_pump_start_us = now;
  const int32_t quit = pump(L, now);
  if (--g_pumping == 0 && quit >= 0)
    g_pumped_us += std::max<int64_t>(g_last_pump_us - g_pump_start_us, 0);
  return std::max(quit, 0);
}

int64_t platform_input_clock_us() {
  return (g_pumping ? g_pump_start_us : platform_clock().now_us()) - g_pumped_us;
}

int32_t platform_check_quit() {
  if (!g_look.load(std::memory_order_relaxed)) return 0;
  return look();
}

bool platform_quit_pending() {
  return platform_internal::quit_signal_pending() || platform_quit_requested();
}

int32_t platform_check_in_pump(bool (*gives_way)(const SDL_Event& queued), bool now) {
  if (platform_quit_pending()) return qm::ERR_USERABORT;
  if (!now && !g_look.load(std::memory_order_relaxed)) return 0;
  g_look.store(false, std::memory_order_relaxed);
  const int queued = platform_internal::pending_events(true);
  if (queued <= 0) return 0;
  static std::vector<SDL_Event> events;  // kept for its storage: the main thread's alone
  events.resize(size_t(queued));
  const int n =
      sdl.SDL_PeepEvents(events.data(), queued, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  for (int i = 0; i < n; ++i)
    if (gives_way(events[size_t(i)])) return qm::ERR_USERABORT;
  return 0;
}

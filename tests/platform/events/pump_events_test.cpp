// The pump with the real translator and real displays on the offscreen driver: events pushed with
// SDL_PushEvent, one per pump call, the quit decisions of the switches and close requests, and the
// mode switch of command+Return.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "display/display.h"
#include "display/input_events.h"
#include "events/input_queue.h"
#include "tests/display/display_harness.h"

namespace {

// Work that a pump does after it posted its entries (a large display laid out again), as long as
// a test asks: the finisher runs after the display library's.
FakeClock* g_work_clock = nullptr;
// Milliseconds that slow_work charges to the fake clock; a test sets it only around the pump it
// wants to be slow and puts it back to 0, so that other pumps cost no time.
int64_t g_work_ms = 0;
// A pump finisher that moves the harness's fake clock on by g_work_ms; with no clock set it does
// nothing, so it stays harmless in later pumps once a test clears g_work_clock.
int32_t slow_work(qmState*) {
  if (g_work_clock) g_work_clock->advance_ms(g_work_ms);
  return 0;
}

// Opens display 1 on an overridden screen and keeps its SDL window id, so that hand-pushed events
// carry the id that the translator matches to d.
class PumpEvents : public qmtest::DisplayHarness {
 protected:
  void SetUp() override {
    DisplayHarness::SetUp();
    ScreenInfo screen;
    // Tells the platform which screen and modes to report; the full-screen test expects 640x480
    // from this list once command+Return switches the mode.
    ASSERT_TRUE(platform_parse_screen("800x600@60", "640x480,800x600", &screen));
    platform_set_screen_override(&screen);
    d = open_display(1);
    // Pushed events are stamped with this id. Any test that reopens the window must read it again,
    // as the full-screen test does.
    window = SDL_GetWindowID(d->win.platform->window);
    // Serves the events that opening the window queued, so each test starts from the queue state
    // that opening left.
    drain();
  }
  void TearDown() override {
    // Clears the switches, the quit request and the input queue, so one test's settings don't
    // carry into the next.
    platform_reset_quit_switches();
    platform_set_quit_request(false);
    input_queue_remove(-1, 1);
    DisplayHarness::TearDown();
  }

 public:
  // Serves what opening the window queued.
  void drain() {
    // With a null array and SDL_PEEKEVENT, SDL_PeepEvents only counts the pending events and
    // removes none. A pump serves one event per call, so this keeps pumping until SDL's queue is
    // empty.
    while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      platform_pump_events(L);
  }
  void push_key(bool down, SDL_Keycode sym, uint16_t mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void push_text(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window;
    // SDL_strlcpy cuts the string to the event's fixed text buffer and terminates it.
    SDL_strlcpy(e.text.text, s, sizeof e.text.text);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void push_button(bool down, uint8_t button, int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void push_window(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Copies the n-th queued entry under the queue's lock and leaves it queued; e starts zeroed, so
  // a missing entry reads as all zeros.
  qmInputEvent entry(int32_t n) {
    qmInputEvent e{};
    input_queue_lock();
    input_queue_peek(n, &e, false);
    input_queue_unlock();
    return e;
  }
  qm::qmDisplay* d = nullptr;
  uint32_t window = 0;
};

// After SetUp's drain, none of the entries left by opening the window may be a move or a resize.
TEST_F(PumpEvents, OpeningAWindowPostsNoMoveOrResizeOfItsOwn) {
  for (int32_t n = 0; n < input_queue_count(); ++n) {
    EXPECT_NE(entry(n).type, INPUT_MOVED);
    EXPECT_NE(entry(n).type, INPUT_RESIZED);
  }
}

TEST_F(PumpEvents, OneEventPerCallAKeyTakingItsText) {
  // Empties the queue, so the counts below cover only these three pushed events.
  input_queue_remove(-1, 1);
  push_key(true, SDLK_b, KMOD_LSHIFT);
  push_text("B");
  push_button(true, SDL_BUTTON_LEFT, 12, 34);
  // Pump 1 serves the key and takes the text event behind it, posting one key entry with 'B'. A
  // return of 0 means no quit.
  EXPECT_EQ(platform_pump_events(L), 0);
  ASSERT_EQ(input_queue_count(), 1);
  EXPECT_EQ(entry(0).type, INPUT_KEY);
  EXPECT_EQ(entry(0).c, 'B');
  EXPECT_EQ(entry(0).display, d);
  // Pump 2 serves the button: it posts a left-mouse entry at 12,34 and sets the window's mouse
  // position attributes to match.
  EXPECT_EQ(platform_pump_events(L), 0);
  ASSERT_EQ(input_queue_count(), 2);
  EXPECT_EQ(entry(1).type, INPUT_LEFTMOUSE);
  EXPECT_EQ(entry(1).a, 12);
  EXPECT_EQ(entry(1).b, 34);
  EXPECT_EQ(platform_get_attr(&d->win, PLATATTR_MOUSEX), 12);
  EXPECT_EQ(platform_get_attr(&d->win, PLATATTR_MOUSEY), 34);
  // The text went with the key, so pump 3 finds nothing left to post.
  EXPECT_EQ(platform_pump_events(L), 0);
  EXPECT_EQ(input_queue_count(), 2);
}

TEST_F(PumpEvents, QuitDecisionsOfTheSwitchesAndCloseRequests) {
  struct Case {
    const char* name;
    int32_t attr, value;  // a switch to set first (0: none)
    std::function<void(PumpEvents&)> cause;
    int32_t quit;
  };
  const Case cases[] = {
      {"Ctrl-C", 0, 0, [](PumpEvents& t) { t.push_key(true, SDLK_c, KMOD_LCTRL); }, 1},
      {"Ctrl-C with CtrlCQuit off", PLATATTR_CTRLCQUIT, 0,
       [](PumpEvents& t) { t.push_key(true, SDLK_c, KMOD_LCTRL); }, 0},
      {"Escape", 0, 0, [](PumpEvents& t) { t.push_key(true, SDLK_ESCAPE); }, 0},
      {"Escape with EscapeQuit on", PLATATTR_ESCAPEQUIT, 1,
       [](PumpEvents& t) { t.push_key(true, SDLK_ESCAPE); }, 1},
      {"left button", 0, 0, [](PumpEvents& t) { t.push_button(true, SDL_BUTTON_LEFT, 1, 1); }, 0},
      {"left button with LeftMouseQuit on", PLATATTR_LEFTMOUSEQUIT, 1,
       [](PumpEvents& t) { t.push_button(true, SDL_BUTTON_LEFT, 1, 1); }, 1},
      {"close without a closewindow handler", 0, 0,
       [](PumpEvents& t) { t.push_window(SDL_WINDOWEVENT_CLOSE); }, 1},
      {"close with a closewindow handler", 0, 0,
       [](PumpEvents& t) {
         // close_handled marks the display as having a closewindow handler; with it set, the close
         // is left to the program and the pump returns 0.
         t.d->close_handled = 1;
         t.push_window(SDL_WINDOWEVENT_CLOSE);
       },
       0},
      {"the quit event with a closewindow handler", 0, 0,
       [](PumpEvents& t) {
         t.d->close_handled = 1;
         SDL_Event e{};
         e.type = SDL_QUIT;
         // SDL_QUIT carries no window id; the handler on the display still keeps the pump from
         // quitting.
         SDL_PushEvent(&e);
       },
       0},
  };
  // Each case sets its switch, causes its event and checks the pump's return. The state is then
  // reset, and any events still in SDL's queue are served, so the next case starts clean.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.attr) platform_set_attr(nullptr, c.attr, c.value);
    c.cause(*this);
    EXPECT_EQ(platform_pump_events(L), c.quit);
    platform_reset_quit_switches();
    platform_set_quit_request(false);
    d->close_handled = 0;
    // The left-button case leaves the button recorded as down. With LeftMouseQuit still on from
    // that case, the finisher would see a held left button in the next case.
    d->mouse_buttons[0] = 0;
    drain();
  }
}

// The down and the up take one pump each, and the switch happens at the up. Afterwards both the
// screen size and the screen height attribute report 640x480 from SetUp's mode list.
TEST_F(PumpEvents, CommandReturnSwitchesToFullScreenAndBack) {
  push_key(true, SDLK_RETURN, KMOD_LGUI);
  push_key(false, SDLK_RETURN, KMOD_LGUI);
  platform_pump_events(L);
  platform_pump_events(L);
  EXPECT_EQ(qm::display_system().fullscreen, 1);
  int32_t w = 0, h = 0;
  platform_screen_size(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(platform_get_attr(nullptr, PLATATTR_SCREENHEIGHT), 480);
  // The mode change opened the display's window again, over the whole desktop with the picture
  // scaled into it: clicks come back in the display's coordinates.
  window = SDL_GetWindowID(d->win.platform->window);
  // Serves the events of the reopened window before the clicks are pushed.
  drain();
  platform_present_pending();
  const qmDisplayPlatform* p = d->win.platform;
  ASSERT_EQ(p->fullscreen, 1);
  // Empties the queue, so entries 0 and 1 are exactly the two clicks below.
  input_queue_remove(-1, 1);
  // The clicks land at the middle and at the last pixel of the full-screen surface. They come back
  // as 320,240 and 639,479, which are half of 640x480 and its last pixel, so they are scaled back
  // into display coordinates.
  push_button(true, SDL_BUTTON_RIGHT, p->surface_w / 2, p->surface_h / 2);
  push_button(true, SDL_BUTTON_MIDDLE, p->surface_w - 1, p->surface_h - 1);
  drain();
  ASSERT_EQ(input_queue_count(), 2);
  EXPECT_EQ(entry(0).a, 320);
  EXPECT_EQ(entry(0).b, 240);
  EXPECT_EQ(entry(1).a, 639);
  EXPECT_EQ(entry(1).b, 479);
  // The same display is primary beside the backfill display made for full screen.
  push_key(true, SDLK_RETURN, KMOD_RGUI);
  push_key(false, SDLK_RETURN, KMOD_RGUI);
  platform_pump_events(L);
  platform_pump_events(L);
  EXPECT_EQ(qm::display_system().fullscreen, 0);
}

// A single resize to 700x500 is posted once. The window size, the platform screen and the
// background picture all take the new width, and relayout_request drops to 0 because the layout
// ran within the same pump.
TEST_F(PumpEvents, AUserResizeIsPostedAndLaysTheDisplayOut) {
  input_queue_remove(-1, 1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = SDL_WINDOWEVENT_RESIZED;
  e.window.data1 = 700;
  e.window.data2 = 500;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  EXPECT_EQ(platform_pump_events(L), 0);
  ASSERT_EQ(input_queue_count(), 1);
  EXPECT_EQ(entry(0).type, INPUT_RESIZED);
  EXPECT_EQ(d->win.width, 700);
  EXPECT_EQ(d->win.platform->screen.width, 700);
  EXPECT_EQ(d->bgpic->width, 700);
  EXPECT_EQ(d->win.platform->relayout_request, 0);
}

// A relayout gives way to a newer size of its window that waits behind a key press (the pump
// stops at the key), which the next pump lays out; and to the quit, keeping its request.
TEST_F(PumpEvents, ARelayoutGivesWayToANewerSizeAndToTheQuit) {
  // Pushes a user resize of this display's window to w by h.
  const auto push_size = [&](int32_t w, int32_t h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    e.window.data1 = w;
    e.window.data2 = h;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  };
  // Kept so the test can show that the 1200x900 size was never laid out.
  const int32_t first_width = d->bgpic->width;
  input_queue_remove(-1, 1);
  push_size(1200, 900);
  push_key(true, SDLK_a);
  push_size(700, 500);
  // Pump 1 serves 1200x900 and stops at the key. The window width follows, but the layout gives
  // way to the newer size waiting behind: bgpic keeps its old width and the request stays at 1.
  EXPECT_EQ(platform_pump_events(L), 0);
  EXPECT_EQ(d->win.width, 1200);
  EXPECT_EQ(d->bgpic->width, first_width);
  EXPECT_EQ(d->win.platform->relayout_request, 1);
  // The next pump reaches 700x500 and lays that size out, which clears the request.
  EXPECT_EQ(platform_pump_events(L), 0);
  EXPECT_EQ(d->bgpic->width, 700);
  EXPECT_EQ(d->bgpic->height, 500);
  EXPECT_EQ(d->win.platform->relayout_request, 0);
  int32_t resized = 0;
  // Both sizes were posted as resize entries, although only the later one was laid out.
  for (int32_t n = 0; n < input_queue_count(); ++n) resized += entry(n).type == INPUT_RESIZED;
  EXPECT_EQ(resized, 2);

  push_size(900, 600);
  platform_set_quit_request(true);
  // With a quit requested, the pump returns 1 and skips the layout for 900x600. bgpic stays at 700
  // and relayout_request stays at 1 for a later pump.
  EXPECT_EQ(platform_pump_events(L), 1);
  EXPECT_EQ(d->bgpic->width, 700);
  EXPECT_EQ(d->win.platform->relayout_request, 1);
}

// A finisher charges 4000 ms to every pump in this test. An entry posted during that pump must
// still survive expiry right after it, and then age normally.
TEST_F(PumpEvents, WhatAPumpPostsDoesNotAgeWhileThePumpWorks) {
  g_work_clock = &clock;
  // slow_work runs after the display library's own finisher, so its time falls after the entries
  // are posted.
  platform_add_pump_finisher(slow_work);
  struct Case {
    const char* name;
    std::function<void(PumpEvents&)> cause;
    int32_t type;  // the entry posted; 0 for a mouse move, which the display keeps
  };
  const Case cases[] = {
      {"a resize",
       [](PumpEvents& t) {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.windowID = t.window;
         e.window.event = SDL_WINDOWEVENT_RESIZED;
         e.window.data1 = 700;
         e.window.data2 = 500;
         SDL_PushEvent(&e);
       },
       INPUT_RESIZED},
      {"a focus lost", [](PumpEvents& t) { t.push_window(SDL_WINDOWEVENT_FOCUS_LOST); },
       INPUT_DEACTIVATED},
      {"a close with a closewindow handler",
       [](PumpEvents& t) {
         t.d->close_handled = 1;
         t.push_window(SDL_WINDOWEVENT_CLOSE);
       },
       INPUT_CLOSE},
      {"a mouse move",
       [](PumpEvents& t) {
         SDL_Event e{};
         e.type = SDL_MOUSEMOTION;
         e.motion.windowID = t.window;
         e.motion.x = 5;
         e.motion.y = 6;
         SDL_PushEvent(&e);
       },
       0},
  };
  // The queue's expiry age; the checks below measure ages against it.
  const int64_t timeout = input_queue_timeout_ms();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_queue_remove(-1, 1);
    c.cause(*this);
    // Only this pump is slow; g_work_ms goes back to 0 right after it.
    g_work_ms = 4000;
    EXPECT_EQ(platform_pump_events(L), 0);
    g_work_ms = 0;
    // A mouse move posts no entry. The display marks it instead, and its time stamp must be no
    // older than the timeout even after the pump's 4000 ms of work.
    if (c.type == 0) {
      EXPECT_EQ(d->mouse_moved, 1);
      EXPECT_LE((platform_input_clock_us() - d->mouse_moved_us) / 1000, timeout);
      continue;
    }
    // If the entry aged from the moment it was posted, the pump's work could already count against
    // it here.
    input_queue_expire();
    EXPECT_EQ(input_queue_count(), 1);
    EXPECT_EQ(entry(0).type, c.type);
    // Once the pump is done, the entry ages as input does.
    clock.advance_ms(timeout + 1);
    input_queue_expire();
    EXPECT_EQ(input_queue_count(), 0);
    // Clears the handler flag set by the close case, so it doesn't carry into the next case.
    d->close_handled = 0;
  }
  // With no clock set, slow_work does nothing in any later pump.
  g_work_clock = nullptr;
}

}  // namespace

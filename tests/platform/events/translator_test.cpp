// The SDL event translator on hand-built events, with no SDL started: what each sequence of
// events leaves in the input queue and in the displays' flags and key states.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/input_events.h"
#include "events/input_queue.h"
#include "platform/platform.h"
#include "platform/sdl_lib.h"

namespace {

using qm::qmDisplay;

// ---- events -------------------------------------------------------------------------------------

SDL_Event key(bool down, SDL_Keycode sym, uint16_t mod = 0, uint32_t window = 1) {
  // Builds a key event for window 1 by default, with state matching the direction.
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  // Keycodes with SDLK_SCANCODE_MASK set (F keys, arrows and the like) are their scancode plus
  // that mask, so clearing the mask recovers the scancode. Any other keycode is stored unchanged
  // as the scancode.
  e.key.keysym.scancode = SDL_Scancode(sym & SDLK_SCANCODE_MASK ? sym & ~SDLK_SCANCODE_MASK : sym);
  e.key.keysym.mod = mod;
  return e;
}
SDL_Event text(const char* utf8, uint32_t window = 1) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window;
  // Copying at most size-1 bytes leaves the last byte at the zero from e{}, so the text is
  // terminated.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}
SDL_Event button(bool down, uint8_t b, int32_t x, int32_t y, uint32_t window = 1) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = b;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event motion(int32_t x, int32_t y, uint32_t window = 1) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// A wheel event on window 1; a direction of SDL_MOUSEWHEEL_FLIPPED reverses the sign of y.
SDL_Event wheel(int32_t x, int32_t y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = 1;
  e.wheel.x = x;
  e.wheel.y = y;
  e.wheel.direction = direction;
  return e;
}
SDL_Event window(uint8_t event, int32_t data1 = 0, int32_t data2 = 0, uint32_t id = 1) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = event;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}
// Begin and complete events pass no file and carry a null name.
SDL_Event drop(uint32_t type, const char* file = nullptr) {
  SDL_Event e{};
  e.type = type;
  e.drop.windowID = 1;
  e.drop.file = file ? SDL_strdup(file) : nullptr;  // the translator frees it, as SDL's own
  return e;
}
// An event with only a type and window id 0, for the quit and clipboard events that belong to no
// window.
SDL_Event plain(uint32_t type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// ---- displays -----------------------------------------------------------------------------------

struct Entry {
  // A queue entry cut down to integers for comparison; display is 1 or 2 as given by
  // Displays::number, or 0 for none.
  int32_t type, a, b, c, display;
  bool operator==(const Entry&) const = default;
};
// Prints an entry in gtest failure messages, in the same layout as the expected tables.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "{" << e.type << ", " << e.a << ", " << e.b << ", " << e.c << ", d" << e.display
            << "}";
}

// Displays 1 and 2 (window ids 1 and 2), display 1 alone in the list unless a case adds 2.
struct Displays {
  // d[0] stays empty, so each index equals both the display's number and its window id.
  std::unique_ptr<qmDisplay> d[3];
  // Static, so that the captureless lambda given to input_set_display_lookup can reach it; only
  // one Displays may exist at a time.
  static inline Displays* current = nullptr;
  Displays() {
    for (int i = 1; i <= 2; ++i) {
      d[i] = std::make_unique<qmDisplay>();
      d[i]->header.id.number = i;
      // Owned by Displays and deleted in the destructor, since qmDisplay is not shown to free it.
      d[i]->win.platform = new qmDisplayPlatform;
      d[i]->win.state = DISPSTATE_OPEN;
      // Both halves of every callback slot start at -1. The clipboard case writes 7 into one slot
      // to make display 2 a watcher.
      for (auto& slot : d[i]->callbacks) slot[0] = slot[1] = -1;
    }
    current = this;
    qm::input_set_display_lookup(
        [](uint32_t id) { return id <= 2 ? current->d[id].get() : nullptr; });
    list({1});
  }
  ~Displays() {
    // The system's list is cleared first, so it never points at headers that are about to be
    // destroyed.
    qm::display_system().list = nullptr;
    for (int i = 1; i <= 2; ++i) delete d[i]->win.platform;
    qm::input_set_display_lookup(nullptr);
  }
  void list(std::initializer_list<int> numbers) {
    // Threads the headers through their next pointers in the given order and ends the list with
    // null; list({1, 2}) gives 1 then 2.
    qm::ObjectHeader** link = &qm::display_system().list;
    for (int n : numbers) {
      *link = &d[n]->header;
      link = &d[n]->header.next;
    }
    *link = nullptr;
  }
  // Maps a display pointer back to 1 or 2, or to 0 for null or an unknown pointer, so entries
  // compare as small numbers.
  int number(const ::qmDisplay* q) const {
    for (int i = 1; i <= 2; ++i)
      if (d[i].get() == q) return i;
    return 0;
  }
};

// Feeds the events the way the pump does: the layer's state first, then the translator, which may
// take the event behind.
void feed(const std::vector<SDL_Event>& events) {
  // Each event is tracked before it is translated, and the event after it is offered (null after
  // the last one). When the translator takes that event, as a key takes its text, the loop skips
  // it.
  for (size_t i = 0; i < events.size(); ++i) {
    platform_input_track(events[i]);
    bool took_next = false;
    EXPECT_EQ(qm::input_translate(events[i], i + 1 < events.size() ? &events[i + 1] : nullptr,
                                  &took_next),
              0);
    if (took_next) ++i;
  }
}

// Copies every queued entry, and optionally the text of its payload, then empties the queue, so
// each call sees only what was posted since the last one.
std::vector<Entry> take_queue(const Displays& ds, std::vector<std::string>* payloads = nullptr) {
  std::vector<Entry> out;
  input_queue_lock();
  qmInputEvent e;
  for (int32_t n = 0; input_queue_peek(n, &e, false); ++n) {
    out.push_back({e.type, e.a, e.b, e.c, ds.number(e.display)});
    if (payloads && e.payload) {
      const char* p = static_cast<const char*>(e.payload);
      std::string all;
      // A payload is a run of NUL-terminated names ended by an empty one. Each name is followed by
      // '|', so "a\0b\0\0" becomes "a|b|".
      while (*p) {
        all += p;
        all += '|';
        p += std::strlen(p) + 1;
      }
      payloads->push_back(all);
    }
  }
  input_queue_unlock();
  input_queue_remove(-1, 1);
  return out;
}

// Everything above row 15 is a drag region; the rest is plain content.
int32_t region_test(const qmDisplayWindow*, int32_t, int32_t y) {
  return y < 15 ? WINHIT_DRAG : WINHIT_NONE;
}

class Translator : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        sdl_load(nullptr));  // the translator frees dropped names through the platform's SDL
    // Clears the translator's state, the platform's input state and the queue, so a key or drop
    // left half-done by another test doesn't carry over.
    qm::input_events_reset();
    platform_input_reset();
    input_queue_remove(-1, 1);
  }
  void TearDown() override {
    qm::input_events_reset();
    platform_input_reset();
    // The borderless cases install a region test; clearing it keeps it from reaching other tests.
    platform_set_window_region_test(nullptr);
    input_queue_remove(-1, 1);
  }
};

TEST_F(Translator, EventsIntoQueueEntriesAndFlags) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<Entry> out;
    // setup runs before the events are fed, and check runs after the queue has been compared.
    std::function<void(Displays&)> setup = nullptr;
    std::function<void(Displays&)> check = nullptr;
  };
  const std::vector<Case> cases = {
      {"control+C posts nothing and sets the flag",
       {key(true, SDLK_LCTRL, KMOD_LCTRL), key(true, SDLK_c, KMOD_LCTRL),
        key(false, SDLK_c, KMOD_LCTRL), key(false, SDLK_LCTRL)},
       {},
       nullptr,
       [](Displays& ds) { EXPECT_EQ(ds.d[1]->win.platform->ctrl_c, 1); }},
      {"control+A posts nothing at all",
       {key(true, SDLK_a, KMOD_RCTRL), key(false, SDLK_a, KMOD_RCTRL)},
       {}},
      {"Escape is key 275 and sets the flag",
       {key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE)},
       {{3, 1, 0, 275, 1}, {3, 0, 0, 275, 1}},
       nullptr,
       [](Displays& ds) { EXPECT_EQ(ds.d[1]->win.platform->escape, 1); }},
      {"command+Return switches the mode at its key-up",
       {key(true, SDLK_RETURN, KMOD_LGUI), key(false, SDLK_RETURN, KMOD_LGUI)},
       {{3, 1, 0, 274, 1}, {13, 0, 0, 0, 1}, {3, 0, 0, 274, 1}},
       nullptr,
       [](Displays& ds) { EXPECT_EQ(ds.d[1]->win.platform->pending_switch, 1); }},
      {"command+Return on a display that is not the only one",
       {key(true, SDLK_RETURN, KMOD_LGUI), key(false, SDLK_RETURN, KMOD_LGUI)},
       {{3, 1, 0, 274, 1}, {3, 0, 0, 274, 1}},
       [](Displays& ds) {
         // With a second display listed, command+Return posts only its two key entries: no mode
         // entry, and pending_switch stays at -1.
         ds.list({1, 2});
       },
       [](Displays& ds) { EXPECT_EQ(ds.d[1]->win.platform->pending_switch, -1); }},
      {"function keys: F1, F13 and the unposted F17",
       {key(true, SDLK_F1), key(true, SDLK_F13), key(true, SDLK_F17), key(false, SDLK_F17)},
       {{3, 1, 0, 261, 1}, {3, 1, 0, 287, 1}}},
      {"keypad Enter, Insert, Print Screen and Pause have key names",
       {key(true, SDLK_KP_ENTER), key(true, SDLK_INSERT), key(true, SDLK_PRINTSCREEN),
        key(true, SDLK_PAUSE)},
       {{3, 1, 0, 273, 1}, {3, 1, 0, 280, 1}, {3, 1, 0, 285, 1}, {3, 1, 0, 286, 1}}},
      {"space is 276 and its text is dropped",
       {key(true, SDLK_SPACE), text(" "), key(false, SDLK_SPACE)},
       {{3, 1, 0, 276, 1}, {3, 0, 0, 276, 1}}},
      {"shift released before the key: its up names what its down posted",
       {key(true, SDLK_LSHIFT, KMOD_LSHIFT), key(true, SDLK_a, KMOD_LSHIFT), text("A"),
        key(false, SDLK_LSHIFT), key(false, SDLK_a)},
       {{3, 1, 0, 65, 1}, {3, 0, 0, 65, 1}},
       nullptr,
       [](Displays& ds) {
         // The up posted 65 like its down, even though Shift had already gone; neither code is
         // left marked as held.
         EXPECT_EQ(ds.d[1]->keys[65], 0);
         EXPECT_EQ(ds.d[1]->keys[97], 0);
       }},
      {"the text decides a printable key; without text its keycode does",
       {key(true, SDLK_2), text("\xc3\xa9"), key(false, SDLK_2), key(true, SDLK_q),
        key(false, SDLK_q)},
       {{3, 1, 0, 233, 1}, {3, 0, 0, 233, 1}, {3, 1, 0, 'q', 1}, {3, 0, 0, 'q', 1}}},
      {"a character beyond Latin-1 is dropped with its key",
       {key(true, SDLK_e, KMOD_RALT), text("\xe2\x82\xac"), key(false, SDLK_e)},
       {}},
      {"a held key repeats as downs",
       {key(true, SDLK_x), text("x"), key(true, SDLK_x), text("x"), key(false, SDLK_x)},
       {{3, 1, 0, 'x', 1}, {3, 1, 0, 'x', 1}, {3, 0, 0, 'x', 1}}},
      {"wheel up, down, flipped and horizontal",
       {wheel(0, 1), wheel(0, -2), wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), wheel(3, 0)},
       {{11, 0, 0, 0, 1}, {12, 0, 0, 0, 1}, {12, 0, 0, 0, 1}}},
      {"buttons: SDL's 1, 3 and 2 are left, right and middle",
       {button(true, 1, 5, 6), button(false, 1, 7, 8), button(true, 3, 1, 2), button(true, 2, 3, 4),
        button(true, 4, 0, 0)},
       {{1, 5, 6, 1, 1}, {1, 7, 8, 0, 1}, {2, 1, 2, 1, 1}, {16, 3, 4, 1, 1}},
       nullptr,
       [](Displays& ds) {
         // The left button went down and up, so it is clear; right and middle stay down. SDL
         // button 4 posts nothing.
         EXPECT_EQ(ds.d[1]->mouse_buttons[0], 0);
         EXPECT_EQ(ds.d[1]->mouse_buttons[1], 1);
         EXPECT_EQ(ds.d[1]->mouse_buttons[2], 1);
       }},
      {"a left click in a drag region of a borderless window goes to the window system",
       {button(true, 1, 40, 5), button(false, 1, 40, 5), button(true, 1, 40, 50),
        button(false, 1, 40, 50), button(true, 3, 40, 5)},
       {{1, 40, 50, 1, 1}, {1, 40, 50, 0, 1}, {2, 40, 5, 1, 1}},
       [](Displays& ds) {
         // In a borderless window, left clicks at y=5 fall in the drag region: neither their down
         // nor their up is posted. The click at y=50 is posted, and so is the right click at y=5.
         ds.d[1]->win.flags |= WINFLAG_BORDERLESS;
         platform_set_window_region_test(region_test);
       }},
      {"a fixed borderless window has no drag region",
       {button(true, 1, 40, 5)},
       {{1, 40, 5, 1, 1}},
       [](Displays& ds) {
         // WINFLAG_FIXED turns the drag region off, so the same click at y=5 is posted.
         ds.d[1]->win.flags |= WINFLAG_BORDERLESS | WINFLAG_FIXED;
         platform_set_window_region_test(region_test);
       }},
      {"clicks on the backfill display are not posted",
       {button(true, 1, 1, 1)},
       {},
       [](Displays& ds) { ds.d[1]->backfill = 1; }},
      {"close requests; a noclose window swallows its own",
       {window(SDL_WINDOWEVENT_CLOSE, 0, 0, 1), window(SDL_WINDOWEVENT_CLOSE, 0, 0, 2)},
       {{7, 0, 0, 0, 1}},
       [](Displays& ds) { ds.d[2]->win.flags |= WINFLAG_NOCLOSE; },
       [](Displays& ds) {
         // Display 2 has WINFLAG_NOCLOSE, so its close posts no entry and sets no request.
         EXPECT_EQ(ds.d[1]->win.platform->close_request, 1);
         EXPECT_EQ(ds.d[2]->win.platform->close_request, 0);
       }},
      {"the quit event closes every display",
       {plain(SDL_QUIT)},
       {{7, 0, 0, 0, 1}, {7, 0, 0, 0, 2}},
       [](Displays& ds) {
         // The quit event posts one close entry for each listed display, in list order.
         ds.list({1, 2});
       },
       [](Displays& ds) { EXPECT_EQ(ds.d[2]->win.platform->close_request, 1); }},
      {"deactivating releases every key without posting key-ups",
       {window(SDL_WINDOWEVENT_FOCUS_GAINED), key(true, SDLK_a), text("a"), key(true, SDLK_LEFT),
        window(SDL_WINDOWEVENT_FOCUS_LOST), key(false, SDLK_a)},
       {{8, 0, 0, 0, 1}, {3, 1, 0, 97, 1}, {3, 1, 0, 259, 1}, {6, 0, 0, 0, 1}},
       nullptr,
       [](Displays& ds) {
         // Losing focus clears the held a and Left keys without key-ups and marks the display
         // inactive; the later up of a posts nothing.
         EXPECT_EQ(ds.d[1]->keys[97], 0);
         EXPECT_EQ(ds.d[1]->keys[259], 0);
         EXPECT_EQ(ds.d[1]->active, 0);
       }},
      {"collapse and expand; un-maximising is no expand",
       {window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_MINIMIZED),
        window(SDL_WINDOWEVENT_RESTORED)},
       {{9, 0, 0, 0, 1}, {10, 0, 0, 0, 1}}},
      {"moves and resizes by the user, not the echoes of the program's own",
       {window(SDL_WINDOWEVENT_MOVED, 104, 125), window(SDL_WINDOWEVENT_MOVED, 304, 225),
        window(SDL_WINDOWEVENT_RESIZED, 640, 480), window(SDL_WINDOWEVENT_RESIZED, 700, 500)},
       {{4, 0, 0, 0, 1}, {5, 0, 0, 0, 1}},
       [](Displays& ds) {
         // The window sits at 100,100 with a 4 by 25 frame, so a move to 104,125 is the program's
         // own echo and is not posted. The move to 304,225 is posted. Of the two resizes, only
         // 700x500 is posted.
         ds.d[1]->win.x = 100;
         ds.d[1]->win.y = 100;
         ds.d[1]->win.frame_left = 4;
         ds.d[1]->win.frame_top = 25;
       },
       [](Displays& ds) {
         // The position stored is the event's minus the frame: 304-4=300 and 225-25=200. The
         // translator only records the layout request; the pump does the layout.
         EXPECT_EQ(ds.d[1]->win.x, 300);
         EXPECT_EQ(ds.d[1]->win.y, 200);
         EXPECT_EQ(ds.d[1]->win.width, 700);
         EXPECT_EQ(ds.d[1]->win.platform->relayout_request, 1);
       }},
      {"clipboard changes reach the displays that watch, each one",
       {plain(SDL_CLIPBOARDUPDATE), plain(SDL_CLIPBOARDUPDATE)},
       {{15, 0, 0, 0, 2}, {15, 0, 0, 0, 2}},
       [](Displays& ds) {
         // Only display 2 watches the clipboard, so each of the two updates posts one entry to
         // display 2 and none to display 1.
         ds.list({1, 2});
         ds.d[2]->callbacks[qm::SLOT_CLIPBOARDCHANGE][0] = 7;
       }},
      {"mouse moves mark the display",
       {motion(3, 4)},
       {},
       nullptr,
       [](Displays& ds) { EXPECT_EQ(ds.d[1]->mouse_moved, 1); }},
      {"events of unknown windows are dropped",
       {key(true, SDLK_a, 0, 9), text("a", 9), button(true, 1, 0, 0, 9)},
       {}},
  };
  // Every case builds fresh displays and resets the region test and the translator afterwards, so
  // no state passes between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Displays ds;
    if (c.setup) c.setup(ds);
    feed(c.in);
    EXPECT_EQ(take_queue(ds), c.out);
    if (c.check) c.check(ds);
    platform_set_window_region_test(nullptr);
    qm::input_events_reset();
  }
}

TEST_F(Translator, DropOfThreeFilesIsOneBlockAtTheMousePosition) {
  // Built before any drop; display 1's drop_target is not set until after the first feed.
  Displays ds;
  // A window that is no drop target refuses drops.
  feed({drop(SDL_DROPBEGIN), drop(SDL_DROPFILE, "/tmp/x"), drop(SDL_DROPCOMPLETE)});
  EXPECT_EQ(input_queue_count(), 0);
  // Makes display 1 accept drops; the second feed then goes through.
  ds.d[1]->win.platform->drop_target = 1;
  feed({motion(30, 40), drop(SDL_DROPBEGIN), drop(SDL_DROPFILE, "/tmp/a.iff"),
        drop(SDL_DROPFILE, "/tmp/b"), drop(SDL_DROPFILE, "/tmp/caf\xc3\xa9.png"),
        drop(SDL_DROPCOMPLETE)});
  std::vector<std::string> payloads;
  // Three files become one entry at 30,40, the last mouse position. Its payload holds all three
  // names in order, and the UTF-8 é (\xc3\xa9) arrives as the single byte \xe9.
  EXPECT_EQ(take_queue(ds, &payloads), (std::vector<Entry>{{14, 30, 40, 0, 1}}));
  ASSERT_EQ(payloads.size(), 1u);
  EXPECT_EQ(payloads[0], "/tmp/a.iff|/tmp/b|/tmp/caf\xe9.png|");
}

TEST_F(Translator, DropIntoAFullQueueFreesItsBlock) {
  Displays ds;
  ds.d[1]->win.platform->drop_target = 1;
  // Fills the queue to its capacity with key entries, so the drop's entry has no room.
  for (int32_t i = 0; i < INPUT_QUEUE_SIZE; ++i)
    input_queue_post(nullptr, INPUT_KEY, 1, 0, 65, nullptr);
  // LeakSanitizer would report the block if nobody freed it.
  feed({drop(SDL_DROPBEGIN), drop(SDL_DROPFILE, "x"), drop(SDL_DROPCOMPLETE)});
  // The drop is refused and the queue keeps exactly its earlier entries.
  EXPECT_EQ(input_queue_count(), INPUT_QUEUE_SIZE);
  // A completed drop without files posts nothing.
  input_queue_remove(-1, 1);
  feed({drop(SDL_DROPBEGIN), drop(SDL_DROPCOMPLETE)});
  EXPECT_EQ(input_queue_count(), 0);
}

// input_pump_finish returns 1 to quit or 0 otherwise. It is driven here by request flags and held
// buttons set by hand, with both displays listed so that flags on display 2 count too.
TEST_F(Translator, FinishingStepQuitsOnCloseWithoutAHandlerAndOnTheSwitches) {
  struct Case {
    const char* name;
    std::function<void(Displays&)> set;
    int32_t quit;
  };
  const Case cases[] = {
      {"nothing", [](Displays&) {}, 0},
      {"close without a closewindow handler",
       [](Displays& ds) { ds.d[1]->win.platform->close_request = 1; }, 1},
      {"close with a closewindow handler",
       [](Displays& ds) {
         // A close request on display 2 that has a handler doesn't quit.
         ds.d[2]->win.platform->close_request = 1;
         ds.d[2]->close_handled = 1;
       },
       0},
      {"Ctrl-C, quitting on it by default", [](Displays& ds) { ds.d[2]->win.platform->ctrl_c = 1; },
       1},
      {"Ctrl-C with CtrlCQuit off",
       [](Displays& ds) {
         ds.d[1]->win.platform->ctrl_c = 1;
         // The switch is read when the pump finishes, so setting it after the flag still stops the
         // quit.
         platform_set_attr(nullptr, PLATATTR_CTRLCQUIT, 0);
       },
       0},
      {"Escape, not quitting by default", [](Displays& ds) { ds.d[1]->win.platform->escape = 1; },
       0},
      {"Escape with EscapeQuit on",
       [](Displays& ds) {
         ds.d[1]->win.platform->escape = 1;
         platform_set_attr(nullptr, PLATATTR_ESCAPEQUIT, 1);
       },
       1},
      {"left button down with LeftMouseQuit on",
       [](Displays& ds) {
         // A held left button quits only when LeftMouseQuit is on.
         ds.d[1]->mouse_buttons[0] = 1;
         platform_set_attr(nullptr, PLATATTR_LEFTMOUSEQUIT, 1);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Displays ds;
    ds.list({1, 2});
    c.set(ds);
    EXPECT_EQ(qm::input_pump_finish(nullptr), c.quit);
    // The request flags last one pump.
    EXPECT_EQ(ds.d[1]->win.platform->ctrl_c + ds.d[1]->win.platform->escape +
                  ds.d[2]->win.platform->close_request,
              0);
    // Restores the default switches, so CtrlCQuit, EscapeQuit and LeftMouseQuit don't carry into
    // the next case.
    platform_reset_quit_switches();
  }
}

}  // namespace

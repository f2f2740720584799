// The event poller: one resumable walk over every event source per cycle, delivering at most one
// event per call, and the pump behind WaitEvent and CheckEvent.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display.h"
#include "engine/errcodes.h"
#include "engine/vm.h"
#include "events/events.h"
#include "runtime/args.h"
#include "runtime/attributes.h"

namespace qm {

namespace {

// Where the next call resumes.
enum Phase : int32_t {
  // Starts a new cycle: event_poll clears every cursor and begins with the music request.
  PH_START = 0,
  PH_TIMERS = 1,
  PH_SOUND = 2,
  PH_MOUSEMOVE = 3,
  PH_PORTS = 4,
  // The first half of a queue entry was delivered, and the next call delivers the second half from
  // the held entry.
  PH_ENTRY_SECOND = 5,
  // The next call continues with the next input queue entry, and the held entry's payload is freed
  // at the start of that step.
  PH_NEXT_ENTRY = 6,
  PH_HOVER = 7,
  PH_UDP = 9,
  PH_SERVERS = 10,
  PH_DATA = 11,
  PH_CLOSED = 12,
  // Set after a FillMusicBuffer event, so the cycle resumes at the timers instead of requesting
  // music again.
  PH_AFTER_MUSIC = 13,
  PH_AFTER_PORT = 14,
};

// Holds what one cycle keeps between event_poll calls: the phase names the step that runs next,
// and the cursors mark where each scan resumes. poller_on_unlink moves cursors off objects as they
// are removed, and a call at PH_START clears them all.
struct Poller {
  int32_t phase = PH_START;
  // The timer scan: the record to read next, and whether this cycle's scan has passed the last
  // record (a null cursor alone would read the list from its head again).
  qmPlatformTimer* timer_cursor = nullptr;
  bool timer_started = false;
  bool timer_done = false;
  qmInputEvent entry{};  // the entry in hand; its payload is ours
  // True while entry holds a dequeued input entry; drop_entry frees that entry's payload and
  // clears this flag.
  bool entry_held = false;
  qmDisplay* move_cursor = nullptr;    // the next display of the mouse-move source
  qmDisplay* hover_display = nullptr;  // the display whose buttons the hover tracking examines
  bool hover_in_buttons = false;       // its button scan goes on at the next call
  // Per-display state of the button hover scan, reset whenever a new display is examined;
  // poller_button_tracking makes it available outside this file.
  ButtonTracking buttons;
  // Each network cursor is the object from which a resumed scan of its source continues; a fresh
  // scan passes null to the source instead.
  void* udp_cursor = nullptr;
  void* server_cursor = nullptr;
  void* data_cursor = nullptr;
  void* closed_cursor = nullptr;
};

Poller g_poll;

// Returns null when no display exists.
qmDisplay* first_display() {
  ObjectHeader* h = display_system().list;
  return h ? display_of(h) : nullptr;
}
qmDisplay* next_display(qmDisplay* d) {
  return d->header.next ? display_of(d->header.next) : nullptr;
}

// Runs before each peek into entry, so the previous entry's payload is released before the record
// is overwritten.
void drop_entry() {
  std::free(g_poll.entry.payload);
  g_poll.entry.payload = nullptr;
  g_poll.entry_held = false;
}

// Fills the record from a handler slot; false when the slot is empty.
bool from_slot(qmEventRecord* r, const int32_t slot[2], int32_t kind, const char* name) {
  // A callback reference of -1 marks an empty slot; the userdata is copied as it is, including -1.
  if (slot[0] == -1) return false;
  r->kind = kind;
  r->callback = slot[0];
  r->userdata = slot[1];
  // The name is truncated to fit the record's buffer.
  std::snprintf(r->name, sizeof r->name, "%s", name);
  return true;
}

// Works like from_slot for a library-wide handler: the global slot's two references are first
// copied into a pair.
bool from_global(qmEventRecord* r, int32_t slot, int32_t kind, const char* name) {
  const HandlerSlot& s = event_global_slot(slot);
  const int32_t pair[2] = {s.callback, s.userdata};
  return from_slot(r, pair, kind, name);
}

// Converts window coordinates to display coordinates by removing the margin and dividing by the
// scale, with a scale of zero or less treated as 1. For example, margin 10, scale 2.0 and x 50
// give (50 - 10) / 2 = 20, and the result is truncated toward zero.
void display_point(const qmDisplay* d, int32_t x, int32_t y, int32_t* ox, int32_t* oy) {
  *ox = int32_t((x - d->margin[0]) / (d->scale_x > 0 ? d->scale_x : 1.0));
  *oy = int32_t((y - d->margin[1]) / (d->scale_y > 0 ? d->scale_y : 1.0));
}

// Looks the label up: true with the Gosub set up (the record's name holds it).
bool label_jump(qmState* L, qmEventRecord* r, const char* label) {
  // When no label has that name, nothing is set up and the caller decides whether to try further
  // records.
  if (vm_label_find(L, label) < 0) return false;
  // Only the first 31 characters are kept, and event_pump looks the label up again by this name to
  // work out the jump.
  std::snprintf(r->name, sizeof r->name, "%.31s", label);
  r->kind = EV_LABEL;
  return true;
}

// Indexed by legacy kind minus 6, matching the MOVEWINDOW to CLOSEWINDOW constants 6 to 10 that
// the library registers.
const char* kWindowLabels[] = {"MOVEWINDOW", "SIZEWINDOW", "INACTIVEWINDOW", "ACTIVEWINDOW",
                               "CLOSEWINDOW"};

// Step 10: label events of the legacy list against the queued input. The mutex is held.
bool legacy_queue_match(qmState* L, qmEventRecord* r) {
  // Queue entries are scanned from the oldest, at index 0, until input_queue_peek reports no more.
  // The first entry that has a matching record whose label exists is removed, and the jump is
  // returned.
  LegacyState& lg = legacy_events();
  if (!lg.list) return false;
  for (int32_t n = 0;; ++n) {
    qmInputEvent e{};
    if (!input_queue_peek(n, &e, false)) return false;
    // Entries without a display are skipped and stay in the queue.
    if (!e.display) continue;
    char keyname[32] = {};
    // Only key presses are matched, and a is 1 for a press. The key's name comes from kKeyNames
    // or, when its code is not there, from its single character.
    const bool key_down = e.type == INPUT_KEY && e.a == 1;
    if (key_down) {
      int32_t row = -1;
      // The last row with a matching code wins; the upper bound of the loop leaves out the
      // modifier rows.
      for (int32_t i = KEYROW_FIRST_KEY; i < KEYROW_FIRST_MODIFIER; ++i)
        if (kKeyNames[i].code == e.c) row = i;
      if (row >= 0)
        std::snprintf(keyname, sizeof keyname, "%s", kKeyNames[row].name);
      else
        std::snprintf(keyname, sizeof keyname, "%c", char(e.c));
    }
    int32_t px = 0, py = 0;
    // Every entry is converted, key entries included, but only the click kinds use the resulting
    // inside test.
    display_point(e.display, e.a, e.b, &px, &py);
    for (LegacyEvent* rec = lg.list; rec; rec = rec->next) {
      if (!rec->enabled) continue;
      const bool inside = px >= rec->x1 && px <= rec->x2 && py >= rec->y1 && py <= rec->y2;
      char label[48] = {};
      switch (rec->kind) {
        // Kind 2 (ONBUTTONCLICK) matches a left-button press inside the rectangle, and the edges
        // count as inside. With all_click the shared label is used and last_id records which
        // record fired; otherwise the id is appended, so id 3 gives ONBUTTONCLICK3.
        case 2:
          if (e.type != INPUT_LEFTMOUSE || e.c != 1 || !inside) continue;
          if (lg.all_click)
            std::snprintf(label, sizeof label, "ONBUTTONCLICKALL"), lg.last_id = rec->id;
          else
            std::snprintf(label, sizeof label, "ONBUTTONCLICK%d", rec->id);
          break;
        // Kind 5 (ONBUTTONRIGHTCLICK) works the same way for the right button.
        case 5:
          if (e.type != INPUT_RIGHTMOUSE || e.c != 1 || !inside) continue;
          if (lg.all_right)
            std::snprintf(label, sizeof label, "ONBUTTONRIGHTCLICKALL"), lg.last_id = rec->id;
          else
            std::snprintf(label, sizeof label, "ONBUTTONRIGHTCLICK%d", rec->id);
          break;
        case 3:
          // Kind 3 (ONKEYDOWN) compares the record's key name case-insensitively, and last_key
          // keeps the raw code of the matched key.
          if (!key_down || !rec->key || strcasecmp(rec->key, keyname) != 0) continue;
          if (lg.all_key)
            std::snprintf(label, sizeof label, "ONKEYDOWNALL"), lg.last_id = rec->id;
          else
            std::snprintf(label, sizeof label, "ONKEYDOWN%d", rec->id);
          lg.last_key = e.c;
          break;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10: {
          static const int32_t kTypes[] = {INPUT_MOVED, INPUT_RESIZED, INPUT_DEACTIVATED,
                                           INPUT_ACTIVATED, INPUT_CLOSE};
          // The window kinds match on the entry type alone and ignore the position.
          if (e.type != kTypes[rec->kind - 6]) continue;
          std::snprintf(label, sizeof label, "%s", kWindowLabels[rec->kind - 6]);
          break;
        }
        default:
          continue;
      }
      if (label_jump(L, r, label)) {
        // Only the matched entry leaves the queue; earlier entries that matched nothing stay there
        // for the later steps.
        input_queue_remove(n, 0);
        return true;
      }
      break;  // no such label: the rest of the records are not tried for this entry
    }
  }
}

// The first half of an entry: the display-level mouse handlers.
bool entry_first_half(qmEventRecord* r, const qmInputEvent& e) {
  // Mouse button and wheel entries offer the display's own handler first, and c is 1 for a press.
  // A false result sends the caller straight on to entry_second_half for the same entry.
  const auto* cb = e.display->callbacks;
  const bool down = e.c == 1;
  switch (e.type) {
    case INPUT_LEFTMOUSE:
      return down ? from_slot(r, cb[HSLOT_ONMOUSEDOWN], EV_DISPLAY, "OnMouseDown")
                  : from_slot(r, cb[HSLOT_ONMOUSEUP], EV_DISPLAY, "OnMouseUp");
    case INPUT_RIGHTMOUSE:
      return down ? from_slot(r, cb[HSLOT_ONRIGHTMOUSEDOWN], EV_DISPLAY, "OnRightMouseDown")
                  : from_slot(r, cb[HSLOT_ONRIGHTMOUSEUP], EV_DISPLAY, "OnRightMouseUp");
    case INPUT_MIDMOUSE:
      return down ? from_slot(r, cb[HSLOT_ONMIDMOUSEDOWN], EV_DISPLAY, "OnMidMouseDown")
                  : from_slot(r, cb[HSLOT_ONMIDMOUSEUP], EV_DISPLAY, "OnMidMouseUp");
    case INPUT_WHEELUP:
      return from_slot(r, cb[HSLOT_ONWHEELUP], EV_DISPLAY, "OnWheelUp");
    case INPUT_WHEELDOWN:
      return from_slot(r, cb[HSLOT_ONWHEELDOWN], EV_DISPLAY, "OnWheelDown");
    default:
      return false;
  }
}

// The second half: buttons, keys, window changes, drops and the rest.
bool entry_second_half(qmEventRecord* r, const qmInputEvent& e) {
  // Every entry with a display reaches this function, either directly or on the call after its
  // first half was delivered.
  const auto* cb = e.display->callbacks;
  switch (e.type) {
    case INPUT_LEFTMOUSE:
    case INPUT_RIGHTMOUSE:
    case INPUT_MIDMOUSE:
      // Clicks go to the button source, which fills the record itself; the default source produces
      // nothing.
      return event_sources().button_click(e.display, e, r);
    case INPUT_KEY: {
      // Key entries carry the press flag in a, while mouse entries use c. The value b is kept as
      // raw_key, and c is turned into the key text.
      const bool down = e.a == 1;
      if (!(down ? from_slot(r, cb[HSLOT_ONKEYDOWN], EV_KEY, "OnKeyDown")
                 : from_slot(r, cb[HSLOT_ONKEYUP], EV_KEY, "OnKeyUp")))
        return false;
      r->raw_key = e.b;
      key_text(e.c, r->key);
      return true;
    }
    case INPUT_MOVED:
      return from_slot(r, cb[HSLOT_MOVEWINDOW], EV_MOVEWINDOW, "MoveWindow");
    case INPUT_RESIZED:
      return from_slot(r, cb[HSLOT_SIZEWINDOW], EV_SIZEWINDOW, "SizeWindow");
    case INPUT_DEACTIVATED:
      return from_slot(r, cb[HSLOT_INACTIVEWINDOW], EV_DISPLAY, "InactiveWindow");
    case INPUT_CLOSE:
      return from_slot(r, cb[HSLOT_CLOSEWINDOW], EV_DISPLAY, "CloseWindow");
    case INPUT_ACTIVATED:
      return from_slot(r, cb[HSLOT_ACTIVEWINDOW], EV_DISPLAY, "ActiveWindow");
    case INPUT_HIDDEN:
      return from_slot(r, cb[HSLOT_HIDEWINDOW], EV_DISPLAY, "HideWindow");
    case INPUT_SHOWN:
      return from_slot(r, cb[HSLOT_SHOWWINDOW], EV_DISPLAY, "ShowWindow");
    case INPUT_MODESWITCH:
      return from_slot(r, cb[HSLOT_MODESWITCH], EV_MODESWITCH, "ModeSwitch");
    case INPUT_DROP:
      if (!from_slot(r, cb[HSLOT_ONDROPFILE], EV_DROPFILE, "OnDropFile")) return false;
      r->x = e.a;
      r->y = e.b;
      // The record borrows the entry's payload. It stays owned by the held entry and is freed when
      // event_poll drops that entry after building the message.
      r->payload = e.payload;
      return true;
    case INPUT_CLIPBOARD:
      return from_slot(r, cb[HSLOT_CLIPBOARDCHANGE], EV_DISPLAY, "ClipboardChange");
    case INPUT_ORIENTATION:
      return from_slot(r, cb[HSLOT_ORIENTATIONCHANGE], EV_ORIENTATION, "OrientationChange");
    case INPUT_KEYBOARDSHOWN:
      return from_slot(r, cb[HSLOT_SHOWKEYBOARD], EV_DISPLAY, "ShowKeyboard");
    case INPUT_KEYBOARDHIDDEN:
      return from_slot(r, cb[HSLOT_HIDEKEYBOARD], EV_DISPLAY, "HideKeyboard");
    default:
      return false;
  }
}

// Steps of one cycle, in order. Each answers whether it produced an event (the record is filled
// and the phase stored).
enum Step : int32_t {
  ST_MUSIC,
  ST_TIMERS,
  ST_SOUND,
  ST_MOUSEMOVE,
  ST_UDP,
  ST_SERVERS,
  ST_DATA,
  ST_CLOSED,
  ST_PORTS,
  ST_LEGACY,
  ST_NEXT_ENTRY,
  // Comes after ST_NEXT_ENTRY. event_poll reaches this step only by resuming, and ST_NEXT_ENTRY
  // skips past it to ST_HOVER by setting the step to it just before the loop increments.
  ST_ENTRY_SECOND,
  ST_HOVER,
};

// The event of a fired interval or timeout.
void timer_event(qmEventRecord* r, int32_t kind, const char* name, const qmInterval& timer) {
  // A fired timer leaves the phase at PH_TIMERS, so the next call goes on reading expiry records
  // from the same cursor.
  g_poll.phase = PH_TIMERS;
  r->kind = kind;
  std::snprintf(r->name, sizeof r->name, "%s", name);
  r->object = timer.header.id;
  r->callback = timer.callback;
  r->userdata = timer.userdata;
}

// The first call of a cycle fires the due platform timers, and if none fired the scan is marked
// done at once. Later calls continue from timer_cursor, and each call returns at the first record
// that yields an event.
bool step_timers(qmEventRecord* r) {
  Poller& s = g_poll;
  if (!s.timer_started) {
    platform_timers_fire_due();
    s.timer_done = platform_timers_fired() == 0;
  }
  while (!s.timer_done) {
    int32_t kind = TIMER_NONE;
    ObjectId id;
    qmPlatformTimer* next =
        qmos_timer_expiry_read(s.timer_started ? s.timer_cursor : nullptr, &kind, &id);
    s.timer_started = true;
    s.timer_cursor = next;
    // Past the last record, or past the last one that fired.
    if (!next || platform_timers_fired() == 0) s.timer_done = true;
    if (kind == TIMER_INTERVAL) {
      qmInterval* iv = nullptr;
      // An interval whose callback is -1 is read but produces no event.
      if (interval_find(id, &iv) == 0 && iv->callback != -1) {
        timer_event(r, EV_INTERVAL, "Interval", *iv);
        return true;
      }
    } else if (kind == TIMER_TIMEOUT) {
      // The record goes before its callback runs; its references after.
      if (qmInterval* to = timeout_take(id)) {
        timer_event(r, EV_TIMEOUT, "Timeout", *to);
        // The record copied into r is all that remains of the timeout, so the object can be
        // deleted before delivery.
        delete to;
        return true;
      }
    }
  }
  return false;
}

bool step_sound(qmEventRecord* r) {
  // With no sound handler installed, the sound source is not read at all, and its pending notices
  // wait until a handler is set.
  if (event_global_slot(GSLOT_ONSAMPLELOOP).callback == -1 &&
      event_global_slot(GSLOT_ONSAMPLEEND).callback == -1 &&
      event_global_slot(GSLOT_ONMUSICEND).callback == -1 &&
      event_global_slot(GSLOT_ONVIDEOEND).callback == -1)
    return false;
  int32_t code = 0, time = 0, starts = 0;
  ObjectId id;
  // Each notice is consumed; a notice with an unknown code or an empty handler slot is dropped,
  // and the next one is taken.
  while (event_sources().sound_take(&code, &id, &time, &starts)) {
    bool got = false;
    switch (code) {
      case 6:
        got = from_global(r, GSLOT_ONSAMPLELOOP, EV_SOUND, "OnSampleLoop");
        break;
      case 5:
        got = from_global(r, GSLOT_ONSAMPLEEND, EV_SOUND, "OnSampleEnd");
        break;
      case 7:
        got = from_global(r, GSLOT_ONMUSICEND, EV_SOUND, "OnMusicEnd");
        break;
      case 8:
        got = from_global(r, GSLOT_ONVIDEOEND, EV_SOUND, "OnVideoEnd");
        break;
      default:
        break;
    }
    if (!got) continue;
    // Staying at PH_SOUND lets the next call drain further notices before the cycle moves on.
    g_poll.phase = PH_SOUND;
    r->object = id;
    r->time = time;
    r->starts = starts;
    return true;
  }
  return false;
}

bool step_mouse_move(qmEventRecord* r, bool resume) {
  Poller& s = g_poll;
  // A fresh scan starts at the first display; a resumed one starts at the display after the last
  // one delivered.
  qmDisplay* d = resume ? s.move_cursor : first_display();
  const int64_t now = platform_input_clock_us();
  for (; d; d = next_display(d)) {
    // A move older than the queue timeout is ignored. mouse_moved_us is in microseconds, so a move
    // 250000 us ago counts as 250 ms. The flag is not cleared here but by step_hover later in the
    // cycle, so this step has to stay before hover.
    if (!d->mouse_moved || (now - d->mouse_moved_us) / 1000 > input_queue_timeout_ms()) continue;
    if (!from_slot(r, d->callbacks[HSLOT_ONMOUSEMOVE], EV_MOUSEMOVE, "OnMouseMove")) continue;
    r->display = d;
    s.move_cursor = next_display(d);
    s.phase = PH_MOUSEMOVE;
    return true;
  }
  // Every display has been scanned, and the cursor is cleared so that a stale one is not resumed.
  s.move_cursor = nullptr;
  return false;
}

// A network source: the object from the cursor on with something pending.
template <class Take>
bool step_network(int32_t slot, int32_t kind, const char* name, int32_t phase, void** cursor,
                  bool resume, qmEventRecord* r, Take take) {
  // Without the handler the source is not asked, and its cursor is left as it was.
  if (event_global_slot(slot).callback == -1) return false;
  void* found = take(resume ? *cursor : nullptr);
  if (!found) {
    *cursor = nullptr;
    return false;
  }
  from_global(r, slot, kind, name);
  *cursor = event_sources().next_of(found);
  g_poll.phase = phase;
  return true;
}

bool step_hover(qmState* L, qmEventRecord* r, bool resume) {
  Poller& s = g_poll;
  LegacyState& lg = legacy_events();
  qmDisplay* cur = display_current();
  // Legacy hover labels are tried only on a fresh call, and only for the current display while it
  // is open. The first enabled kind-1 record under the mouse whose label exists causes a jump, and
  // the cycle restarts from PH_START.
  if (!resume && lg.list && cur && cur->win.state == DISPSTATE_OPEN) {
    int32_t x = 0, y = 0;
    event_mouse_position(cur, &x, &y);
    for (LegacyEvent* rec = lg.list; rec; rec = rec->next) {
      if (!rec->enabled || rec->kind != 1) continue;
      if (x < rec->x1 || x > rec->x2 || y < rec->y1 || y > rec->y2) continue;
      char label[48];
      if (lg.all_over)
        std::snprintf(label, sizeof label, "ONBUTTONOVERALL"), lg.last_id = rec->id;
      else
        std::snprintf(label, sizeof label, "ONBUTTONOVER%d", rec->id);
      // under_mouse is updated even when the label does not exist, and in that case the following
      // records are tried.
      lg.under_mouse = rec;
      if (label_jump(L, r, label)) {
        s.phase = PH_START;
        return true;
      }
    }
  }
  qmDisplay* d = first_display();
  if (resume) {
    // The display left off: the rest of its buttons, then the displays after it.
    d = s.hover_display;
    // Resuming partway through a display continues its button scan with the saved tracking; when
    // that yields nothing, the scan moves on to the next display.
    if (d && s.hover_in_buttons) {
      if (event_sources().button_hover(d, r, true)) {
        r->display = d;
        s.phase = PH_HOVER;
        return true;
      }
      d = next_display(d);
    }
  }
  for (; d; d = next_display(d)) {
    if (!d->mouse_moved) continue;
    // The flag is cleared before the buttons are examined, so a display is scanned once per mouse
    // move; clearing it also ends that display's mouse-move events.
    d->mouse_moved = 0;
    s.hover_display = d;
    s.hover_in_buttons = true;
    // Each display starts its button scan with fresh tracking.
    s.buttons = ButtonTracking{};
    if (event_sources().button_hover(d, r, false)) {
      r->display = d;
      s.phase = PH_HOVER;
      return true;
    }
  }
  s.hover_display = nullptr;
  s.hover_in_buttons = false;
  // Hover is the last step, so when it finishes with nothing the next call begins a new cycle.
  s.phase = PH_START;
  return false;
}

// ---- the default sources: nothing pending ----

bool no_music(ObjectId*, int32_t*, int32_t*) {
  // The defaults report nothing pending, so unless a source is replaced, a cycle passes through
  // each network and button step without producing events.
  return false;
}
bool no_sound(int32_t*, ObjectId*, int32_t*, int32_t*) {
  return false;
}
void* no_server(void*, ObjectId*, ObjectId*) {
  return nullptr;
}
void* no_connection(void*, ObjectId*) {
  return nullptr;
}
void* no_next(void*) {
  return nullptr;
}
bool no_button_click(qmDisplay*, const qmInputEvent&, qmEventRecord*) {
  return false;
}
bool no_button_hover(qmDisplay*, qmEventRecord*, bool) {
  return false;
}

EventSources g_sources;

}  // namespace

EventSources& event_sources() {
  return g_sources;
}
ButtonTracking& poller_button_tracking() {
  return g_poll.buttons;
}

// Restores the defaults in the field order of EventSources, with the last member left null.
void event_sources_reset() {
  g_sources = EventSources{no_music,      no_sound, no_connection,   no_server,       no_connection,
                           no_connection, no_next,  no_button_click, no_button_hover, nullptr};
}

// Called with an object and its successor when the object leaves one of the poller's lists. Every
// cursor that points at the object moves to the successor.
void poller_on_unlink(int32_t list, const void* object, void* next) {
  Poller& s = g_poll;
  switch (list) {
    case POLL_TIMERS:
      if (s.timer_cursor == object) {
        s.timer_cursor = static_cast<qmPlatformTimer*>(next);
        // When the removed record was the last one, the timer scan ends for this cycle, because a
        // null cursor would otherwise restart at the list head.
        if (!next) s.timer_done = true;
      }
      break;
    case POLL_DISPLAYS:
      if (s.move_cursor == object) s.move_cursor = static_cast<qmDisplay*>(next);
      if (s.hover_display == object) {
        // The display under examination goes: the next one is examined whole.
        s.hover_display = static_cast<qmDisplay*>(next);
        s.hover_in_buttons = false;
        s.buttons = ButtonTracking{};
      }
      if (s.entry_held && s.entry.display == object) {
        // The entry in hand has lost its display: its payload goes, and so does its second half.
        drop_entry();
        s.entry.display = nullptr;
        if (s.phase == PH_ENTRY_SECOND) s.phase = PH_NEXT_ENTRY;
      }
      break;
    case POLL_BUTTONS:
      if (s.buttons.cursor == object) s.buttons.cursor = next;
      // Hovered and pressed buttons are forgotten rather than advanced, since the successor was
      // neither hovered nor pressed.
      if (s.buttons.hovered == object) s.buttons.hovered = nullptr;
      if (s.buttons.pressed == object) s.buttons.pressed = nullptr;
      break;
    case POLL_NETWORK:
      for (void** c : {&s.udp_cursor, &s.server_cursor, &s.data_cursor, &s.closed_cursor})
        if (*c == object) *c = next;
      break;
    default:
      break;
  }
}

void poller_reset() {
  // The payload is freed before the struct is replaced, because replacing it would otherwise lose
  // the pointer.
  drop_entry();
  g_poll = Poller{};
}

// Delivers at most one event per call. It returns 0 with kind EV_NONE when this call found
// nothing, -1 when a legacy label jump was set up (name holds the label), and otherwise the result
// of build_event_message. The phase left behind decides where the next call starts, and the cycle
// returns to PH_START only after the hover step.
int32_t event_poll(qmState* L, qmEventRecord* r) {
  Poller& s = g_poll;
  r->kind = EV_NONE;
  r->id_present = 0;
  int32_t step = ST_MUSIC;
  bool resume = false;
  // Each phase maps to the step that stored it. resume is set only for steps that keep cursors,
  // and it applies only to the first step run.
  switch (s.phase) {
    case PH_START:
      // A new cycle forgets every cursor, so each scan starts again from its first object.
      s.timer_cursor = nullptr;
      s.timer_started = s.timer_done = false;
      s.move_cursor = s.hover_display = nullptr;
      s.hover_in_buttons = false;
      s.buttons = ButtonTracking{};
      s.udp_cursor = s.server_cursor = s.data_cursor = s.closed_cursor = nullptr;
      step = ST_MUSIC;
      break;
    case PH_AFTER_MUSIC:
      step = ST_TIMERS;
      break;
    case PH_TIMERS:
      step = ST_TIMERS;
      break;
    case PH_SOUND:
      step = ST_SOUND;
      break;
    case PH_MOUSEMOVE:
      step = ST_MOUSEMOVE, resume = true;
      break;
    case PH_UDP:
      step = ST_UDP, resume = true;
      break;
    case PH_SERVERS:
      step = ST_SERVERS, resume = true;
      break;
    case PH_DATA:
      step = ST_DATA, resume = true;
      break;
    case PH_CLOSED:
      step = ST_CLOSED, resume = true;
      break;
    case PH_PORTS:
    case PH_AFTER_PORT:
      step = ST_PORTS;
      break;
    case PH_ENTRY_SECOND:
      step = ST_ENTRY_SECOND;
      break;
    case PH_NEXT_ENTRY:
      step = ST_NEXT_ENTRY;
      break;
    case PH_HOVER:
      step = ST_HOVER, resume = true;
      break;
    default:
      step = ST_MUSIC;
      break;
  }
  // Resuming into the entry steps skips ST_LEGACY, which normally takes the lock, so the queue is
  // expired and locked here instead. The lock is held until ST_NEXT_ENTRY finds the queue empty or
  // an event is delivered.
  if (step == ST_ENTRY_SECOND || step == ST_NEXT_ENTRY) {
    input_queue_expire();
    input_queue_lock();
  }
  bool got = false;
  // resume is cleared after the first step, so later steps in the same call scan from their start.
  for (; step <= ST_HOVER && !got; ++step, resume = false) {
    switch (step) {
      case ST_MUSIC: {
        if (s.phase != PH_START) break;
        ObjectId music;
        int32_t samples = 0, count = 0;
        if (event_sources().music_request(&music, &samples, &count)) {
          // PH_AFTER_MUSIC sends the next call to the timers, so at most one music request is made
          // per cycle.
          s.phase = PH_AFTER_MUSIC;
          from_global(r, GSLOT_FILLMUSICBUFFER, EV_FILLMUSICBUFFER, "FillMusicBuffer");
          r->kind = EV_FILLMUSICBUFFER;
          r->object = music;
          r->samples = samples;
          r->count = count;
          got = true;
        }
        break;
      }
      case ST_TIMERS:
        got = step_timers(r);
        break;
      case ST_SOUND:
        got = step_sound(r);
        break;
      case ST_MOUSEMOVE:
        got = step_mouse_move(r, resume);
        break;
      case ST_UDP:
        got = step_network(GSLOT_ONRECEIVEUDPDATA, EV_RECEIVEUDP, "OnReceiveUDPData", PH_UDP,
                           &s.udp_cursor, resume, r,
                           [r](void* from) { return event_sources().udp_waiting(from, &r->udp); });
        break;
      case ST_SERVERS:
        got = step_network(GSLOT_ONCONNECT, EV_CONNECT, "OnConnect", PH_SERVERS, &s.server_cursor,
                           resume, r, [r](void* from) {
                             return event_sources().server_accepting(from, &r->server,
                                                                     &r->connection);
                           });
        break;
      case ST_DATA:
        got = step_network(
            GSLOT_ONRECEIVEDATA, EV_RECEIVEDATA, "OnReceiveData", PH_DATA, &s.data_cursor, resume,
            r, [r](void* from) { return event_sources().connection_data(from, &r->connection); });
        break;
      case ST_CLOSED:
        got = step_network(
            GSLOT_ONDISCONNECT, EV_DISCONNECT, "OnDisconnect", PH_CLOSED, &s.closed_cursor, resume,
            r, [r](void* from) { return event_sources().connection_closed(from, &r->connection); });
        break;
      case ST_PORTS:
        // This host has no message ports: nothing is ever received.
        break;
      case ST_LEGACY:
        // Expired entries are dropped before matching, and the lock taken here stays held through
        // ST_NEXT_ENTRY.
        input_queue_expire();
        input_queue_lock();
        if (legacy_queue_match(L, r)) {
          input_queue_unlock();
          s.phase = PH_START;
          // Returning -1 tells event_pump to jump to the label in r->name instead of building a
          // message.
          return -1;
        }
        break;
      case ST_NEXT_ENTRY:
        for (;;) {
          // Each pass takes the oldest entry out of the queue and holds it. An entry without a
          // display, or one whose halves both find no handler, is discarded, and the loop takes
          // the next.
          drop_entry();
          if (!input_queue_peek(0, &s.entry, true)) {
            input_queue_unlock();
            // Setting the step to ST_ENTRY_SECOND makes the loop's increment land on ST_HOVER,
            // which skips the second-half step.
            step = ST_ENTRY_SECOND;  // on to hover tracking
            break;
          }
          input_queue_remove(0, 0);
          s.entry_held = true;
          if (!s.entry.display) continue;
          if (entry_first_half(r, s.entry)) {
            r->display = s.entry.display;
            // The entry stays held so the next call can deliver its second half, which lets one
            // click fire the display handler first and then the button.
            s.phase = PH_ENTRY_SECOND;
            input_queue_unlock();
            got = true;
            break;
          }
          if (entry_second_half(r, s.entry)) {
            r->display = s.entry.display;
            s.phase = PH_NEXT_ENTRY;
            input_queue_unlock();
            got = true;
            break;
          }
        }
        break;
      case ST_ENTRY_SECOND:
        // Reached only on resuming after a first half: the second half, then on with the queue.
        if (s.entry_held && s.entry.display && entry_second_half(r, s.entry)) {
          r->display = s.entry.display;
          s.phase = PH_NEXT_ENTRY;
          input_queue_unlock();
          got = true;
        } else {
          step = ST_LEGACY;  // the loop's increment goes on with the next entry
        }
        break;
      case ST_HOVER:
        got = step_hover(L, r, resume);
        // A legacy hover label jump returns -1, just as ST_LEGACY does.
        if (got && r->kind == EV_LABEL) return -1;
        break;
      default:
        break;
    }
  }
  if (!got) return 0;
  int32_t err = build_event_message(L, r, false);
  if (r->kind == EV_TIMEOUT) {
    // The fired timeout's references, now that its callback ran.
    vm_ref_free(L, QM_REGISTRYINDEX, r->callback);
    if (r->userdata != -1) vm_ref_free(L, QM_REGISTRYINDEX, r->userdata);
  }
  // The held entry's payload, which a drop event may have borrowed, is freed only now that the
  // message is built; after a first half the entry is kept for its second half.
  if (s.phase == PH_NEXT_ENTRY && s.entry_held) drop_entry();
  return err;
}

// Runs the poller for WaitEvent (wait true) and for CheckEvent. It first finishes any cycle left
// partway, then runs one whole cycle, and when waiting it sleeps on platform events and reruns
// cycles until an event is dispatched. It leaves one table on the stack with action, id, nresults,
// triggered and, when the callback returned values, results.
int32_t event_pump(qmState* L, bool wait, int32_t* results) {
  *results = 0;
  // Inside a protected call (a callback) both commands refuse with ERR_WRONGUSAGE, as the refusal
  // rule in the library's docs states.
  if (runtime_flags().protected_calls != 0) return ERR_WRONGUSAGE;
  platform_event_script_events_looked_at();
  qmEventRecord r;
  int32_t err = 0;
  auto run_cycle = [&](bool from_here) {
    // Until an event was dispatched, an error, or the phase is back at the start of a cycle.
    if (!from_here && g_poll.phase == PH_START) return;
    do {
      err = event_poll(L, &r);
      if (err || r.kind != EV_NONE) return;
    } while (g_poll.phase != PH_START);
  };
  run_cycle(false);
  // The unfinished cycle covered only the steps after the point where it stopped, so a full cycle
  // gives the earlier sources their turn.
  if (!err && r.kind == EV_NONE) run_cycle(true);
  while (!err && r.kind == EV_NONE && wait) {
    // A quit ends the program here, as it does in every wait; a quit taken by an earlier wait is
    // not waited for again.
    if (platform_quit_requested()) return ERR_USERABORT;
    // While recording, the blocking wait is skipped and the loop only pumps events and polls.
    if (!display_system().recording) platform_wait_event();
    if (platform_pump_events(L)) return ERR_USERABORT;
    run_cycle(true);
  }
  if (err) {
    std::free(r.reply);
    // For a label jump, the distance is the label's position minus the current call position.
    if (err == -1) vm_set_jump_distance(L, vm_label_find(L, r.name) - vm_get_call_position(L));
    return err;
  }
  std::free(r.reply);
  int32_t n = 0;
  if (r.kind != EV_NONE) {
    // The message table sits just above saved_top, with the callback's return values above it. For
    // example, saved_top 4, the table at 5 and top 7 give n = 2, so slots 6 and 7 are copied to
    // results[0] and results[1].
    const int32_t table = r.saved_top + 1;
    n = vm_get_top(L) - table;
    if (n >= 1) {
      vm_new_table(L);
      for (int32_t i = 0; i < n; ++i) {
        vm_push_value(L, table + 1 + i);
        vm_raw_seti(L, -2, i);
      }
      vm_push_string(L, "results");
      // Moves the key under the results table, so vm_set_table stores the results table as the
      // message table's results field.
      vm_insert(L, -2);
      vm_set_table(L, table);
    }
    // Drops the return values and leaves the message table on top for the fields set below.
    vm_set_top(L, table);
  } else {
    // When nothing was triggered, a fresh empty table gets the same fields, with an empty action
    // and id 0.
    vm_new_table(L);
  }
  table_set_string(L, "action", r.kind != EV_NONE ? r.name : "");
  // id is the event's id only when the record marks one as present; otherwise it is 0.
  if (r.kind != EV_NONE && r.id_present)
    table_set_id(L, "id", r.id);
  else
    table_set_number(L, "id", 0);
  table_set_number(L, "nresults", n);
  table_set_number(L, "triggered", r.kind != EV_NONE ? 1 : 0);
  *results = 1;
  return 0;
}

}  // namespace qm

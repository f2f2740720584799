// Handler slots and InstallEventHandler, the key-name table, and the legacy label events.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "display/display.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "events/event_internal.h"
#include "events/events.h"
#include "runtime/args.h"
#include "runtime/attributes.h"
#include "runtime/os/qmos.h"

namespace qm {

// Each row maps a case-insensitive name to a code. Rows 0 to 8 carry the kinds 6 to 14, and kinds
// 10 to 14 are the ones set_all_flag switches on. The last eight rows set bit 31 plus one bit from
// 16 to 23, so their codes are negative and cmd_iskeydown treats them as a mask of held modifiers.
// Row order matters, because key_text and key_name_row search by row ranges.
const KeyName kKeyNames[kKeyNameCount] = {
    {"MOVEWINDOW", 6},
    {"SIZEWINDOW", 7},
    {"INACTIVEWINDOW", 8},
    {"ACTIVEWINDOW", 9},
    {"CLOSEWINDOW", 10},
    {"ONBUTTONCLICKALL", 11},
    {"ONBUTTONRIGHTCLICKALL", 12},
    {"ONBUTTONOVERALL", 13},
    {"ONKEYDOWNALL", 14},
    {"TAB", 272},
    {"RETURN", 274},
    {"ENTER", 273},
    {"SPACE", 276},
    {"ESC", 275},
    {"UP", 256},
    {"DOWN", 257},
    {"RIGHT", 258},
    {"LEFT", 259},
    {"HELP", 260},
    {"BACKSPACE", 271},
    {"DEL", 277},
    {"F1", 261},
    {"F2", 262},
    {"F3", 263},
    {"F4", 264},
    {"F5", 265},
    {"F6", 266},
    {"F7", 267},
    {"F8", 268},
    {"F9", 269},
    {"F10", 270},
    {"F11", 278},
    {"F12", 279},
    {"F13", 287},
    {"F14", 288},
    {"F15", 289},
    {"F16", 290},
    {"INSERT", 280},
    {"HOME", 281},
    {"END", 282},
    {"PAGEUP", 283},
    {"PAGEDOWN", 284},
    {"PRINT", 285},
    {"PAUSE", 286},
    {"LSHIFT", int32_t(0x80000000u | (1u << 16))},
    {"RSHIFT", int32_t(0x80000000u | (1u << 17))},
    {"LALT", int32_t(0x80000000u | (1u << 18))},
    {"RALT", int32_t(0x80000000u | (1u << 19))},
    {"LCOMMAND", int32_t(0x80000000u | (1u << 20))},
    {"RCOMMAND", int32_t(0x80000000u | (1u << 21))},
    {"LCONTROL", int32_t(0x80000000u | (1u << 22))},
    {"RCONTROL", int32_t(0x80000000u | (1u << 23))},
};

namespace {

// Row of ESC in kKeyNames. key_text starts here so that rows 9 to 12 (TAB, RETURN, ENTER, SPACE)
// are never printed by name; its switch turns their codes into whitespace instead.
constexpr int32_t KEYROW_ESC = 13;

// Position i names the display's callbacks[i] pair. cmd_installeventhandler and
// handler_refs_by_name rely on this order matching the HSLOT_ indices.
const char* const kDisplayKeys[kCallbackSlots] = {
    "onkeydown",    "onkeyup",           "onmousemove",      "closewindow",     "movewindow",
    "sizewindow",   "activewindow",      "inactivewindow",   "hidewindow",      "showwindow",
    "onmousedown",  "onmouseup",         "onrightmousedown", "onrightmouseup",  "onwheeldown",
    "onwheelup",    "modeswitch",        "ondropfile",       "clipboardchange", "onmidmousedown",
    "onmidmouseup", "orientationchange", "showkeyboard",     "hidekeyboard",
};

// Position i names g_global[i], so the order has to follow the GSLOT_ indices.
const char* const kGlobalKeys[GSLOT_COUNT] = {
    "onsampleloop", "onsampleend",   "onmusicend",      "onarexx",
    "onconnect",    "ondisconnect",  "onreceivedata",   "onreceiveudpdata",
    "onvideoend",   "onusermessage", "fillmusicbuffer",
};

// Handlers that belong to no display, each a pair of registry references in which -1 means none.
HandlerSlot g_global[GSLOT_COUNT];
// Legacy label records, plus the all-switches and the last id and key that other commands read.
LegacyState g_legacy;

// The runtime attributes that tell the sound layer whether a sound-end slot holds a callback.
struct SoundEndHook {
  int32_t tag, slot;
};
// Only these four global slots are reported through runtime attributes; the network slots drive
// the service timer instead.
constexpr SoundEndHook kSoundEndHooks[] = {
    {ATTR_ONSAMPLELOOP, GSLOT_ONSAMPLELOOP},
    {ATTR_ONSAMPLEEND, GSLOT_ONSAMPLEEND},
    {ATTR_ONMUSICEND, GSLOT_ONMUSICEND},
    {ATTR_ONVIDEOEND, GSLOT_ONVIDEOEND},
};

// True when any of the four network slots has a callback. cmd_installeventhandler compares this
// before and after so that it starts or stops the service timer only on a change.
bool network_handled() {
  for (int32_t s :
       {GSLOT_ONCONNECT, GSLOT_ONDISCONNECT, GSLOT_ONRECEIVEDATA, GSLOT_ONRECEIVEUDPDATA})
    if (g_global[s].callback != -1) return true;
  return false;
}

// Installs (the function on top of the stack, popped) or removes a handler.
void slot_update(qmState* L, int32_t* callback, int32_t* userdata, bool install,
                 bool has_userdata) {
  // The old callback reference is released before the new one is taken, so a replaced handler does
  // not keep its registry entry. vm_ref_new consumes the function that handler_field left on the
  // stack; when install is false nothing was left there.
  if (*callback != -1) vm_ref_free(L, QM_REGISTRYINDEX, *callback);
  *callback = install ? vm_ref_new(L, QM_REGISTRYINDEX) : -1;
  // Installing without user data keeps the slot's earlier user data. A removal, or any call that
  // has user data, drops the old user data first.
  if (install && !has_userdata) return;
  if (*userdata != -1) vm_ref_free(L, QM_REGISTRYINDEX, *userdata);
  *userdata = -1;
  if (has_userdata) {
    // Argument 2 of InstallEventHandler is the user data.
    vm_push_value(L, 2);
    *userdata = vm_ref_new(L, QM_REGISTRYINDEX);
  }
}

// Reads field key of the handler table: absent 0, a function 1 (pushed), a number 2; else
// ERR_FUNCEXPECTED.
int32_t handler_field(qmState* L, const char* key, int32_t* what) {
  // The table is argument 1. The looked-up value is popped in every case except a function, which
  // stays on the stack for slot_update.
  vm_push_string(L, key);
  vm_get_table(L, 1);
  switch (vm_type(L, -1)) {
    case QM_TNIL:
      *what = 0;
      break;
    case QM_TFUNCTION:
      *what = 1;
      return 0;
    case QM_TNUMBER:
      *what = 2;
      break;
    default:
      vm_pop(L, 1);
      return ERR_FUNCEXPECTED;
  }
  vm_pop(L, 1);
  return 0;
}

// under_mouse is cleared first so it never points at freed memory.
void legacy_free(LegacyEvent* e) {
  if (g_legacy.under_mouse == e) g_legacy.under_mouse = nullptr;
  delete[] e->key;
  delete e;
}

// A copy of a key name, or nullptr when it cannot be made.
static char* key_copy(const char* name) {
  const size_t size = std::strlen(name) + 1;
  char* copy = new (std::nothrow) char[size];
  if (copy) std::memcpy(copy, name, size);
  return copy;
}

// Kinds 10 to 14 match the CLOSEWINDOW to ONKEYDOWNALL rows of kKeyNames; any other kind changes
// nothing. Kind 10 writes to the current display, so it does nothing when there is no display.
void set_all_flag(int32_t kind, int32_t on) {
  switch (kind) {
    case 10:
      if (qmDisplay* d = display_current()) d->close_handled = on;
      break;
    case 11:
      g_legacy.all_click = on;
      break;
    case 12:
      g_legacy.all_right = on;
      break;
    case 13:
      g_legacy.all_over = on;
      break;
    case 14:
      g_legacy.all_key = on;
      break;
    default:
      break;
  }
}

// Sets both the matching all-switch and the enabled flag of the first record with that kind and
// id; id defaults to 0. A kind with neither a switch nor a record is accepted silently.
int32_t enable(qmState* L, int32_t on) {
  arg_check_count(L, 1, 2);
  const int32_t kind = to_i32(vm_arg_check_number(L, 1));
  const int32_t id = to_i32(vm_arg_opt_number(L, 2, 0));
  set_all_flag(kind, on);
  if (LegacyEvent* e = legacy_event_find(kind, id)) e->enabled = on;
  return 0;
}

}  // namespace

HandlerSlot& event_global_slot(int32_t slot) {
  return g_global[slot];
}

// Display names are searched before global ones, and both compare case-insensitively. A display
// name still matches when there is no current display and then yields -1 for both references;
// false is returned only for an unknown name.
bool handler_refs_by_name(const char* name, int32_t* callback, int32_t* userdata) {
  for (int32_t i = 0; i < kCallbackSlots; ++i) {
    if (strcasecmp(kDisplayKeys[i], name) != 0) continue;
    const qmDisplay* d = display_current();
    *callback = d ? d->callbacks[i][0] : -1;
    *userdata = d ? d->callbacks[i][1] : -1;
    return true;
  }
  for (int32_t i = 0; i < GSLOT_COUNT; ++i) {
    if (strcasecmp(kGlobalKeys[i], name) != 0) continue;
    *callback = g_global[i].callback;
    *userdata = g_global[i].userdata;
    return true;
  }
  return false;
}
LegacyState& legacy_events() {
  return g_legacy;
}

// Searches rows first to last-1 and returns -1 when none matches.
int32_t key_name_row(const char* name, int32_t first, int32_t last) {
  for (int32_t i = first; i < last; ++i)
    if (strcasecmp(kKeyNames[i].name, name) == 0) return i;
  return -1;
}

// Fills out with the text of a key code. TAB gives eight spaces, ENTER and RETURN a newline, and
// SPACE one space. A named key from ESC up to the modifiers gives its name, so 261 gives "F1". Any
// other code gives the single character of its low byte, so 65 gives "A".
void key_text(int32_t code, char out[32]) {
  switch (code) {
    case 272:
      std::snprintf(out, 32, "        ");
      return;
    case 273:
    case 274:
      std::snprintf(out, 32, "\n");
      return;
    case 276:
      std::snprintf(out, 32, " ");
      return;
    default:
      break;
  }
  for (int32_t i = KEYROW_ESC; i < KEYROW_FIRST_MODIFIER; ++i) {
    if (kKeyNames[i].code == code) {
      std::snprintf(out, 32, "%s", kKeyNames[i].name);
      return;
    }
  }
  out[0] = char(code);
  out[1] = '\0';
}

// key is copied so the caller's string need not outlive the record, and a null key stores null.
// The record starts enabled and goes at the tail, so find returns the oldest of any duplicates. On
// failure nothing is appended and the copy is freed.
int32_t legacy_event_append(int32_t kind, int32_t id, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2, const char* key, LegacyEvent** out) {
  char* copy = nullptr;
  if (key && !(copy = key_copy(key))) return ERR_MEM;
  auto* e = new (std::nothrow) LegacyEvent{nullptr, kind, id, x1, y1, x2, y2, copy, 1};
  if (!e) {
    delete[] copy;
    return ERR_MEM;
  }
  LegacyEvent** tail = &g_legacy.list;
  while (*tail) tail = &(*tail)->next;
  *tail = e;
  if (out) *out = e;
  return 0;
}

LegacyEvent* legacy_event_find(int32_t kind, int32_t id) {
  for (LegacyEvent* e = g_legacy.list; e; e = e->next)
    if (e->kind == kind && e->id == id) return e;
  return nullptr;
}

// Unlinks by identity. A record that is not in the list is neither unlinked nor freed.
void legacy_event_discard(LegacyEvent* e) {
  for (LegacyEvent** p = &g_legacy.list; *p; p = &(*p)->next) {
    if (*p == e) {
      *p = e->next;
      legacy_free(e);
      return;
    }
  }
}

// Only the first record with this kind and id is removed.
void legacy_event_remove(int32_t kind, int32_t id) {
  for (LegacyEvent** p = &g_legacy.list; *p; p = &(*p)->next) {
    if ((*p)->kind == kind && (*p)->id == id) {
      LegacyEvent* e = *p;
      *p = e->next;
      legacy_free(e);
      return;
    }
  }
}

// Records are taken from the head, so the list stays valid across each legacy_free.
void legacy_events_free_all() {
  while (LegacyEvent* e = g_legacy.list) {
    g_legacy.list = e->next;
    // A close record going lets closing the current display quit again.
    if (e->kind == 10) set_all_flag(10, 0);
    legacy_free(e);
  }
}

// L may be null, and then the references are only forgotten, not freed. The legacy switches and
// the last id are reset as well.
void handlers_free_all(qmState* L) {
  legacy_events_free_all();
  g_legacy = LegacyState{};
  for (HandlerSlot& s : g_global) {
    if (L && s.callback != -1) vm_ref_free(L, QM_REGISTRYINDEX, s.callback);
    if (L && s.userdata != -1) vm_ref_free(L, QM_REGISTRYINDEX, s.userdata);
    s = HandlerSlot{};
  }
}

// Returns ERR_WRONGUSAGE when there is no current display. A key absent from the table leaves its
// slot unchanged, a number removes the handler and a function installs it. The first bad key stops
// both loops, but slots updated before it stay updated.
int32_t cmd_installeventhandler(qmState* L) {
  arg_check_count(L, 1, 2);
  vm_arg_check_table(L, 1);
  qmDisplay* d = display_current();
  if (!d) return ERR_WRONGUSAGE;
  const bool has_userdata = vm_get_top(L) >= 2;
  // The old drop and clipboard callbacks are kept so the platform is called only when they change.
  const int32_t old_drop = d->callbacks[HSLOT_ONDROPFILE][0];
  const int32_t old_clip = d->callbacks[HSLOT_CLIPBOARDCHANGE][0];
  const bool had_network = network_handled();
  int32_t err = 0;
  for (int32_t i = 0; i < kCallbackSlots && !err; ++i) {
    int32_t what = 0;
    if ((err = handler_field(L, kDisplayKeys[i], &what)) || what == 0) continue;
    slot_update(L, &d->callbacks[i][0], &d->callbacks[i][1], what == 1, has_userdata);
  }
  for (int32_t i = 0; i < GSLOT_COUNT && !err; ++i) {
    int32_t what = 0;
    if ((err = handler_field(L, kGlobalKeys[i], &what)) || what == 0) continue;
    slot_update(L, &g_global[i].callback, &g_global[i].userdata, what == 1, has_userdata);
  }
  // What changed reaches the platform, the service timer and the sound layer even when a later
  // key failed.
  d->close_handled = d->callbacks[HSLOT_CLOSEWINDOW][0] != -1 ? 1 : 0;
  // The drop target is touched only on an open window, and its error is returned only if no key
  // failed.
  if (d->win.state == DISPSTATE_OPEN && d->callbacks[HSLOT_ONDROPFILE][0] != old_drop) {
    d->win.has_drop_callback = d->callbacks[HSLOT_ONDROPFILE][0] != -1 ? 1 : 0;
    const int32_t drop_err = platform_window_set_drop_target(&d->win);
    if (!err) err = drop_err;
  }
  // Skipped after any earlier error.
  if (d->callbacks[HSLOT_CLIPBOARDCHANGE][0] != old_clip && !err)
    err = platform_clipboard_watch(&d->win);
  const bool has_network = network_handled();
  if (has_network && !had_network) qmos_sound_timer_start(nullptr, QMOS_TIMER_EVENTS);
  if (!has_network && had_network) qmos_sound_timer_stop(nullptr, QMOS_TIMER_EVENTS);
  // The extra element stays zeroed and ends the tag list. Each hook tag gets 1 when its slot holds
  // a callback.
  TagItem wanted[std::size(kSoundEndHooks) + 1] = {};
  for (size_t i = 0; i < std::size(kSoundEndHooks); ++i)
    wanted[i] = {kSoundEndHooks[i].tag, g_global[kSoundEndHooks[i].slot].callback != -1};
  runtime_set_attrs(L, wanted);
  return err;
}

// For a sound-end tag, writes 0 or 1 through data (read as a pointer to intptr_t) and returns 1.
// Any other tag returns 0 and leaves data untouched.
int event_attr_get_hook(qmState*, int32_t tag, intptr_t data) {
  for (const SoundEndHook& h : kSoundEndHooks) {
    if (h.tag != tag) continue;
    *reinterpret_cast<intptr_t*>(data) = g_global[h.slot].callback != -1 ? 1 : 0;
    return 1;
  }
  return 0;
}

int32_t cmd_enableevent(qmState* L) {
  return enable(L, 1);
}
int32_t cmd_disableevent(qmState* L) {
  return enable(L, 0);
}

int32_t cmd_createkeydown(qmState* L) {
  arg_check_count(L, 2, 2);
  const int32_t id = to_i32(vm_arg_check_number(L, 1));
  const char* name = vm_arg_check_string(L, 2, nullptr);
  // Kind 3 is the record kind that RemoveKeyDown and ModifyKeyDown look up.
  return legacy_event_append(3, id, 0, 0, 0, 0, name, nullptr);
}

int32_t cmd_removekeydown(qmState* L) {
  arg_check_count(L, 1, 1);
  legacy_event_remove(3, to_i32(vm_arg_check_number(L, 1)));
  return 0;
}

// An unknown id is ignored. The new copy is made before the old key is freed, so ERR_MEM leaves
// the record as it was. On success the coordinates are reset to 0.
int32_t cmd_modifykeydown(qmState* L) {
  arg_check_count(L, 2, 2);
  const int32_t id = to_i32(vm_arg_check_number(L, 1));
  const char* name = vm_arg_check_string(L, 2, nullptr);
  LegacyEvent* e = legacy_event_find(3, id);
  if (!e) return 0;
  char* copy = key_copy(name);
  if (!copy) return ERR_MEM;
  e->x1 = e->y1 = e->x2 = e->y2 = 0;
  delete[] e->key;
  e->key = copy;
  return 0;
}

int32_t cmd_clearevents(qmState* L) {
  arg_check_count(L, 0, 0);
  legacy_events_free_all();
  return 0;
}

int32_t cmd_geteventcode(qmState* L) {
  arg_check_count(L, 0, 0);
  vm_push_number(L, g_legacy.last_id);
  return 1;
}

}  // namespace qm

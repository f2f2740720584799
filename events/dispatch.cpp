// The dispatcher: the message table of an event, built by kind, and the protected call of the
// program's callback with it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/display.h"
#include "engine/errcodes.h"
#include "engine/vm.h"
#include "events/events.h"
#include "events/fields.h"
#include "runtime/args.h"
#include "runtime/attributes.h"

namespace qm {

namespace {

// Gives the record the display's id and sets the table's "id" key. Without a display it does
// nothing, so "id" is missing from the table and id_present keeps the 0 that build_event_message
// stored.
void set_display_id(qmState* L, qmEventRecord* r) {
  if (!r->display) return;
  r->id = r->display->header.id;
  r->id_present = 1;
  table_set_id(L, "id", r->id);
}

// Unlike set_display_id, this always sets "id", even when the given id is empty.
void set_object_id(qmState* L, qmEventRecord* r, const ObjectId& id) {
  r->id = id;
  r->id_present = 1;
  table_set_id(L, "id", id);
}

// "command", "args", "rawargs" and "argc" of a port or host message.
void message_fields(qmState* L, const char* text) {
  // The text is split at its first space only. Example: `go a "b c" d` gives command "go", rawargs
  // `a "b c" d`, args "a\0b c\0d" and argc 3. Quotes are dropped and keep their spaces. A trailing
  // `go ` gives argc 1 with empty args.
  const char* space = std::strchr(text, ' ');
  // Without a space the whole text is the command, and argc is 0.
  if (!space) {
    table_set_string(L, "command", text);
    table_set_string(L, "args", "");
    table_set_string(L, "rawargs", "");
    table_set_number(L, "argc", 0);
    return;
  }
  const std::string command(text, size_t(space - text));
  const char* raw = space + 1;
  std::string args;
  int32_t argc = 1;
  bool quoted = false;
  for (const char* p = raw; *p; ++p) {
    if (*p == '"') {
      quoted = !quoted;
    } else if (*p == ' ' && !quoted) {
      args.push_back('\0');
      ++argc;
    } else {
      args.push_back(*p);
    }
  }
  table_set_string(L, "command", command.c_str());
  // Pushed with an explicit length because args holds NUL separators, which a C string would end
  // at.
  vm_push_string(L, "args");
  vm_push_lstring(L, args.data(), args.size());
  // Stack: table at -3, key at -2, value at -1. vm_set_table stores the pair and pops both.
  vm_set_table(L, -3);
  table_set_string(L, "rawargs", raw);
  table_set_number(L, "argc", argc);
}

// Fills the table on top of the stack with the keys of r->kind. Kinds without a case, such as
// EV_LABEL, get nothing here beyond "action" and "userdata".
void fill_message(qmState* L, qmEventRecord* r) {
  switch (r->kind) {
    case EV_BUTTON:
      // The button keys come from the hook that the buttons install. Until it is installed, a
      // button's table has no keys from this step.
      if (event_sources().button_message) event_sources().button_message(L, r);
      break;
    case EV_KEY:
      table_set_string(L, "key", r->key);
      set_display_id(L, r);
      break;
    case EV_DISPLAY:
      set_display_id(L, r);
      break;
    case EV_SIZEWINDOW:
      if (r->display) {
        // Width and height are read from the display when the message is built, not from the time
        // of the event.
        table_set_number(L, "width", r->display->win.width);
        table_set_number(L, "height", r->display->win.height);
      }
      set_display_id(L, r);
      break;
    case EV_MOVEWINDOW:
      if (r->display) {
        table_set_number(L, "x", r->display->win.x);
        table_set_number(L, "y", r->display->win.y);
      }
      set_display_id(L, r);
      break;
    case EV_INTERVAL:
    case EV_TIMEOUT:
      set_object_id(L, r, r->object);
      break;
    case EV_MOUSEMOVE: {
      int32_t x = 0, y = 0;
      // The position is queried now, from the current display, not taken from r->x and r->y.
      event_mouse_position(display_current(), &x, &y);
      table_set_number(L, "x", x);
      table_set_number(L, "y", y);
      set_display_id(L, r);
      break;
    }
    case EV_SOUND:
      // Only names starting with "OnSample" carry time and starts. Music and video ends get just
      // their id.
      if (std::strncmp(r->name, "OnSample", 8) == 0) {
        table_set_number(L, "time", r->time);
        table_set_number(L, "starts", r->starts);
      }
      set_object_id(L, r, r->object);
      break;
    case EV_HOSTMESSAGE:
    case EV_USERMESSAGE:
      // A null message is read as empty text, giving an empty command and argc 0.
      message_fields(L, r->message ? r->message : "");
      break;
    case EV_MODESWITCH:
      // 2 for full screen and 1 for a window, taken from the system state at dispatch.
      table_set_number(L, "mode", display_system().fullscreen ? 2 : 1);
      set_display_id(L, r);
      break;
    case EV_DROPFILE: {
      set_display_id(L, r);
      table_set_number(L, "x", r->x);
      table_set_number(L, "y", r->y);
      vm_push_string(L, "dropfiles");
      vm_new_table(L);
      int32_t n = 0;
      // The payload is a run of NUL-terminated names ended by an empty one. For example,
      // "a\0b\0\0" gives dropfiles[0]="a", dropfiles[1]="b" and numdropfiles 2. A null payload
      // gives an empty table and 0.
      for (const char* p = static_cast<const char*>(r->payload); p && *p; p += std::strlen(p) + 1) {
        vm_push_string(L, p);
        vm_raw_seti(L, -2, n++);
      }
      vm_set_table(L, -3);
      table_set_number(L, "numdropfiles", n);
      break;
    }
    case EV_CONNECT:
      // Connect events leave id_present at 0, so the table has serverid and clientid but no "id".
      table_set_id(L, "serverid", r->server);
      table_set_id(L, "clientid", r->connection);
      break;
    case EV_DISCONNECT:
    case EV_RECEIVEDATA:
      set_object_id(L, r, r->connection);
      break;
    case EV_RECEIVEUDP:
      set_object_id(L, r, r->udp);
      break;
    case EV_ORIENTATION:
      set_display_id(L, r);
      table_set_number(L, "orientation", 0);  // this desktop has one orientation
      break;
    case EV_FILLMUSICBUFFER:
      set_object_id(L, r, r->object);
      table_set_number(L, "samples", r->samples);
      table_set_number(L, "count", r->count);
      break;
    default:
      break;
  }
}

// Set only for the span of a FillMusicBuffer callback's protected call.
bool g_in_fillmusicbuffer = false;

}  // namespace

// clang-format off
// One row a line, as fill_message builds each kind.
const EventFields kEventFields[] = {
    {"onkeydown, onkeyup",                       "OnKeyDown, OnKeyUp",                   "key, id"},
    {"onmousedown, onmouseup",                   "OnMouseDown, OnMouseUp",               "id"},
    {"onrightmousedown, onrightmouseup",         "OnRightMouseDown, OnRightMouseUp",     "id"},
    {"onmidmousedown, onmidmouseup",             "OnMidMouseDown, OnMidMouseUp",         "id"},
    {"onwheelup, onwheeldown",                   "OnWheelUp, OnWheelDown",               "id"},
    {"onmousemove",                              "OnMouseMove",                          "x, y, id"},
    {"closewindow",                              "CloseWindow",                          "id"},
    {"activewindow, inactivewindow",             "ActiveWindow, InactiveWindow",         "id"},
    {"showwindow, hidewindow",                   "ShowWindow, HideWindow",               "id"},
    {"movewindow",                               "MoveWindow",                           "x, y, id"},
    {"sizewindow",                               "SizeWindow",                           "width, height, id"},
    {"modeswitch",                               "ModeSwitch",                           "mode (1 window, 2 full screen), id"},
    {"ondropfile",                               "OnDropFile",                           "id, x, y, dropfiles (from index 0), numdropfiles"},
    {"clipboardchange",                          "ClipboardChange",                      "id; another program's change arrives when the window is next activated"},
    {"orientationchange",                        "OrientationChange",                    "id, orientation (always 0)"},
    {"showkeyboard, hidekeyboard",               "ShowKeyboard, HideKeyboard",           "id"},
    {"MakeButton's table",                       "OnMouseOver, OnMouseOut, OnMouseDown, OnMouseUp, OnRightMouseDown, OnRightMouseUp, OnMidMouseDown, OnMidMouseUp", "id (the button), x, y, width, height, mousedown, rightmousedown, midmousedown, display; layer and layername for a layer's button"},
    {"SetInterval",                              "Interval",                             "id"},
    {"SetTimeout",                               "Timeout",                              "id"},
    {"onsampleloop, onsampleend",                "OnSampleLoop, OnSampleEnd",            "id (the sample), time (the ms it has played), starts (the passes begun)"},
    {"onmusicend",                               "OnMusicEnd",                           "id (the music); never for a module, which repeats for ever"},
    {"onvideoend",                               "OnVideoEnd",                           "id (the video)"},
    {"fillmusicbuffer",                          "FillMusicBuffer",                      "id (the music), samples (the frames it wants), count (the frames queued so far)"},
    {"onconnect",                                "OnConnect",                            "serverid, clientid"},
    {"onreceivedata, ondisconnect",              "OnReceiveData, OnDisconnect",          "id (the connection)"},
    {"onreceiveudpdata",                         "OnReceiveUDPData",                     "id (the UDP object)"},
    {"onusermessage (nothing sends one here)",   "OnUserMessage",                       "command, args, rawargs, argc"},
    {nullptr, nullptr, nullptr},
};
// clang-format on

bool event_in_fillmusicbuffer() {
  return g_in_fillmusicbuffer;
}

int32_t build_event_message(qmState* L, qmEventRecord* r, bool drop_copy) {
  // Stack from saved_top+1: the callback from the registry, then its new message table.
  r->saved_top = vm_get_top(L);
  // Cleared so that a reused record does not report the id of an earlier event.
  r->id_present = 0;
  vm_check_stack(L, 8);
  vm_raw_geti(L, QM_REGISTRYINDEX, r->callback);
  vm_new_table(L);
  table_set_string(L, "action", r->name);
  fill_message(L, r);
  if (r->userdata != -1) {
    vm_push_string(L, "userdata");
    vm_raw_geti(L, QM_REGISTRYINDEX, r->userdata);
    vm_set_table(L, -3);
  }
  if (!drop_copy) {
    // A copy of the table is inserted below the callback. After the call it sits at saved_top+1
    // with the return values above it, which is why first adds 2 and not 1.
    vm_push_value(L, -1);
    vm_insert(L, r->saved_top + 1);
  }
  if (r->kind == EV_FILLMUSICBUFFER) g_in_fillmusicbuffer = true;
  runtime_flags().protected_calls++;
  // One argument (the table), with all of the callback's results kept on the stack.
  int32_t err = vm_pcall(L, 1, QM_MULTRET, 0);
  runtime_flags().protected_calls--;
  if (r->kind == EV_FILLMUSICBUFFER) g_in_fillmusicbuffer = false;
  // A host message's reply is its first return value. A nonzero code from the argument read
  // becomes the error instead.
  if (!err && r->kind == EV_HOSTMESSAGE) {
    const int32_t first = r->saved_top + (drop_copy ? 1 : 2);
    if (vm_get_top(L) >= first) {
      size_t len = 0;
      int32_t code = 0;
      const char* text = vm_arg_get_string_or_code(L, first, &len, &code);
      if (code) {
        err = code;
      } else {
        // The reply is heap memory held by the record.
        r->reply = static_cast<char*>(std::malloc(len + 1));
        // This returns at once, skipping the quit check below.
        if (!r->reply) return ERR_MEM;
        std::memcpy(r->reply, text, len);
        r->reply[len] = '\0';
      }
    }
  }
  // A pending quit wins over any result, success included.
  if (platform_quit_requested()) return ERR_USERABORT;
  return err;
}

int32_t event_call_fillmusicbuffer(qmState* L, qmEventRecord* given, const ObjectId& music,
                                   int32_t samples, int32_t count, bool drop_results) {
  qmEventRecord local;
  // Without a given record, a local one carries the request. Its saved_top is then lost to the
  // caller.
  qmEventRecord* r = given ? given : &local;
  const HandlerSlot& slot = event_global_slot(GSLOT_FILLMUSICBUFFER);
  r->kind = EV_FILLMUSICBUFFER;
  std::strcpy(r->name, "FillMusicBuffer");
  // Callback and user data come from the process-wide slot, not from the music object.
  r->callback = slot.callback;
  r->userdata = slot.userdata;
  r->object = music;
  r->samples = samples;
  r->count = count;
  // With no callback installed, this returns 0 before anything is pushed, and saved_top is not
  // updated.
  if (r->callback == -1) return 0;
  int32_t err = build_event_message(L, r, false);
  // The stack is cut back to before the callback, dropping the table copy and every return value.
  // Without drop_results, the caller must pop them.
  if (drop_results) vm_set_top(L, r->saved_top);
  return err;
}

}  // namespace qm

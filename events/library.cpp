// The event library's start-up, command table, constants and clean-up.
#include "display/display.h"
#include "engine/vm.h"
#include "events/buttons.h"
#include "events/event_internal.h"
#include "events/events.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"

namespace qm {

namespace {

// Commands are registered from this table by vm_register_commands; the {nullptr, nullptr} row ends
// it, so a new command goes above that row and the count in the static_assert below must grow with
// it.
const qmCommand kEventCommands[] = {
    {"WaitLeftMouse", cmd_waitleftmouse},
    {"WaitRightMouse", cmd_waitrightmouse},
    {"WaitKeyDown", cmd_waitkeydown},
    {"IsKeyDown", cmd_iskeydown},
    {"WhileRightMouseDown", cmd_whilerightmousedown},
    {"WhileMouseDown", cmd_whilemousedown},
    {"WhileKeyDown", cmd_whilekeydown},
    {"IsLeftMouse", cmd_isleftmouse},
    {"IsRightMouse", cmd_isrightmouse},
    {"BreakWhileMouseOn", cmd_breakwhilemouseon},
    {"SetEventTimeout", cmd_seteventtimeout},
    {"GetEventCode", cmd_geteventcode},
    {"LeftMouseQuit", cmd_leftmousequit},
    {"EscapeQuit", cmd_escapequit},
    {"CtrlCQuit", cmd_ctrlcquit},
    {"EnableEvent", cmd_enableevent},
    {"DisableEvent", cmd_disableevent},
    {"RemoveButton", cmd_removebutton},
    {"RemoveKeyDown", cmd_removekeydown},
    {"ModifyButton", cmd_modifybutton},
    {"ModifyKeyDown", cmd_modifykeydown},
    {"WhileMouseOn", cmd_whilemouseon},
    {"CreateButton", cmd_createbutton},
    {"CreateKeyDown", cmd_createkeydown},
    {"FreeEventCache", cmd_freeeventcache},
    {"ClearEvents", cmd_clearevents},
    {"CheckEvent", cmd_checkevent},
    {"WaitEvent", cmd_waitevent},
    {"MouseX", cmd_mousex},
    {"MouseY", cmd_mousey},
    {"MakeButton", cmd_makebutton},
    {"DeleteButton", cmd_deletebutton},
    {"DisableButton", cmd_disablebutton},
    {"EnableButton", cmd_enablebutton},
    {"InstallEventHandler", cmd_installeventhandler},
    {"SetInterval", cmd_setinterval},
    {"SetTimeout", cmd_settimeout},
    {"ClearInterval", cmd_clearinterval},
    {"ClearTimeout", cmd_cleartimeout},
    {"ChangeInterval", cmd_changeinterval},
    {"DumpButtons", cmd_dumpbuttons},
    {"WaitMidMouse", cmd_waitmidmouse},
    {"IsMidMouse", cmd_ismidmouse},
    {"ResetKeyStates", cmd_resetkeystates},
    {"JoyDir", cmd_joydir},
    {"JoyFire", cmd_joyfire},
    {"CountJoysticks", cmd_countjoysticks},
    {"CreatePort", cmd_createport},
    {"SendMessage", cmd_sendmessage},
    {nullptr, nullptr},
};
// Stops the build when a row is added or removed without updating the count; the 50 includes the
// terminating null row, which is why the message says 49.
static_assert(sizeof kEventCommands / sizeof kEventCommands[0] == 50, "49 commands");

// A program cannot wait for events inside a callback.
constexpr RefusalRule kWaitInCallback{"ERR_WRONGUSAGE", "inside a callback", false};

// clang-format off
const CommandDoc kEventDocs[] = {
    {"WaitLeftMouse", "", "", "ERR_CLOSEDDISPDRAW"},
    {"WaitRightMouse", "", "", "ERR_CLOSEDDISPDRAW"},
    {"WaitMidMouse", "", "", "ERR_CLOSEDDISPDRAW"},
    {"WaitKeyDown", "key", "", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW"},
    {"IsKeyDown", "key", "1 while the key (or modifier: LSHIFT ... RCONTROL) is held, else 0", "ERR_WRONGUSAGE, ERR_CLOSEDDISPDRAW"},
    {"WhileRightMouseDown", "", "", ""},
    {"WhileMouseDown", "", "", ""},
    {"WhileKeyDown", "", "", ""},
    {"IsLeftMouse", "", "1 while the left button is held, else 0", ""},
    {"IsRightMouse", "", "1 while the right button is held, else 0", ""},
    {"IsMidMouse", "", "1 while the middle button is held, else 0", ""},
    {"MouseX", "", "the mouse's x on the current display, 0 while it is closed", ""},
    {"MouseY", "", "the mouse's y on the current display, 0 while it is closed", ""},
    {"BreakWhileMouseOn", "", "", ""},
    {"WhileMouseOn", "", "", ""},
    {"SetEventTimeout", "ms", "", ""},
    {"GetEventCode", "", "the id of the last label event", ""},
    {"LeftMouseQuit", "enable (False when the program starts)", "", ""},
    {"EscapeQuit", "enable (False when the program starts)", "", ""},
    {"CtrlCQuit", "enable (True when the program starts: Ctrl+C in a window ends the program)", "", ""},
    {"EnableEvent", "kind, id = 0", "", ""},
    {"DisableEvent", "kind, id = 0", "", ""},
    {"CreateButton", "id, x1, y1, x2, y2", "", ""},
    {"RemoveButton", "id", "", ""},
    {"ModifyButton", "id, x1, y1, x2, y2", "", ""},
    {"CreateKeyDown", "id, key", "", "ERR_MEM"},
    {"RemoveKeyDown", "id", "", ""},
    {"ModifyKeyDown", "id, key", "", ""},
    {"ClearEvents", "", "", ""},
    {"FreeEventCache", "", "", ""},
    {"ResetKeyStates", "", "", ""},
    {"CheckEvent", "", "a table: action, id, triggered (0 when nothing came), nresults and results (what the callback returned)", "ERR_WRONGUSAGE", nullptr, {&kWaitInCallback}},
    {"WaitEvent", "", "a table: action, id, triggered, nresults and results (what the callback returned)", "ERR_CLOSEDDISPDRAW, ERR_WRONGUSAGE", nullptr, {&kWaitInCallback}},
    {"MakeButton", "id, #SIMPLEBUTTON, x, y, width, height, callbacks{onmouseover, onmouseout, onmousedown, onmouseup, onrightmousedown, onrightmouseup, onmidmousedown, onmidmouseup}, userdata = none / id, #LAYERBUTTON, layer, pixelexact, hidden, callbacks{onmouseover, onmouseout, onmousedown, onmouseup, onrightmousedown, onrightmouseup, onmidmousedown, onmidmouseup}, userdata = none", "a handle when id is Nil", "ERR_BGPICBUTTON, ERR_WRONGUSAGE, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_TABEXPECTED, ERR_MEM", "callbacks: each gets the button's message when its event comes (see Events)"},
    {"DeleteButton", "id", "", "ERR_BGPICBUTTON, ERR_FINDBUTTON, ERR_FINDARRAY"},
    {"EnableButton", "id", "", "ERR_BGPICBUTTON, ERR_FINDBUTTON, ERR_FINDARRAY"},
    {"DisableButton", "id", "", "ERR_BGPICBUTTON, ERR_FINDBUTTON, ERR_FINDARRAY"},
    {"DumpButtons", "", "", "ERR_BGPICBUTTON"},
    {"InstallEventHandler", "handlers{onkeydown, onkeyup, onmousemove, closewindow, movewindow, sizewindow, activewindow, inactivewindow, hidewindow, showwindow, onmousedown, onmouseup, onrightmousedown, onrightmouseup, onwheeldown, onwheelup, modeswitch, ondropfile, clipboardchange, onmidmousedown, onmidmouseup, orientationchange, showkeyboard, hidekeyboard, onsampleloop, onsampleend, onmusicend, onarexx, onconnect, ondisconnect, onreceivedata, onreceiveudpdata, onvideoend, onusermessage, fillmusicbuffer}, userdata = none", "", "ERR_WRONGUSAGE, ERR_FUNCEXPECTED", "handlers: each gets its event's message (see Events); a number in a handler's place removes it"},
    {"SetInterval", "id, function, ms, userdata = none", "a handle when id is Nil", "ERR_FUNCEXPECTED, ERR_WRONGUSAGE, ERR_MEM", "function gets the Interval message every ms milliseconds (see Events)"},
    {"SetTimeout", "id, function, ms, userdata = none", "a handle when id is Nil", "ERR_FUNCEXPECTED, ERR_WRONGUSAGE, ERR_MEM", "function gets the Timeout message once, after ms milliseconds (see Events)"},
    {"ChangeInterval", "id, ms", "", "ERR_FINDINTERVAL, ERR_FINDARRAY"},
    {"ClearInterval", "id", "", "ERR_FINDINTERVAL, ERR_FINDARRAY"},
    {"ClearTimeout", "id", "", "ERR_FINDTIMEOUT, ERR_FINDARRAY"},
    {"JoyDir", "port", "the direction, #JOYUP to #JOYUPLEFT clockwise or #JOYNODIR", "ERR_NOJOYATPORT, ERR_MEM"},
    {"JoyFire", "port, button = 1", "1 while the button is held, else 0; button 0: the mask of all", "ERR_WRONGUSAGE, ERR_NOJOYATPORT, ERR_MEM"},
    {"CountJoysticks", "", "the joysticks found", "ERR_MEM"},
    {"CreatePort", "name", "", "ERR_WRONGUSAGE, ERR_CREATEPORT"},
    {"SendMessage", "port, command, ...", "", "ERR_WRONGUSAGE, ERR_FINDPORT"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kEventConstants[] = {
    {"MOVEWINDOW", nullptr, 6},
    {"SIZEWINDOW", nullptr, 7},
    {"INACTIVEWINDOW", nullptr, 8},
    {"ACTIVEWINDOW", nullptr, 9},
    {"CLOSEWINDOW", nullptr, 10},
    {"ONBUTTONCLICKALL", nullptr, 11},
    {"ONBUTTONRIGHTCLICKALL", nullptr, 12},
    {"ONBUTTONOVERALL", nullptr, 13},
    {"ONKEYDOWNALL", nullptr, 14},
    {"JOYUP", nullptr, 0},
    {"JOYUPRIGHT", nullptr, 1},
    {"JOYRIGHT", nullptr, 2},
    {"JOYDOWNRIGHT", nullptr, 3},
    {"JOYDOWN", nullptr, 4},
    {"JOYDOWNLEFT", nullptr, 5},
    {"JOYLEFT", nullptr, 6},
    {"JOYUPLEFT", nullptr, 7},
    {"JOYNODIR", nullptr, 8},
    {"ONBUTTONCLICK", nullptr, 2},
    {"ONBUTTONOVER", nullptr, 1},
    {"ONKEYDOWN", nullptr, 3},
    {"ONBUTTONRIGHTCLICK", nullptr, 5},
    {"SIMPLEBUTTON", nullptr, 0},
    {"LAYERBUTTON", nullptr, 1},
    {nullptr, nullptr, 0},
};

// Freeing a display moves the poller's cursors off it.
void display_gone(const ::qmDisplay* d) {
  // The listener receives the display being detached, and its successor in the display list is
  // read here so the poller can carry on from that display.
  const qmDisplay* rec = d;
  // When the detached display is the last one, the successor is null, so the poller's mouse-move
  // and hover cursors become null and those scans end for the cycle. A held input entry on this
  // display also loses its payload.
  poller_on_unlink(POLL_DISPLAYS, rec, rec->header.next ? display_of(rec->header.next) : nullptr);
}

}  // namespace

// Puts the library into a known empty state before anything is registered: handlers, poller
// cursors and event sources are reset, the button source is installed, and the detach listener is
// hooked so that removing a display keeps the poller's cursors valid. Returns 0, or the first
// registration error; on an error the interval and attribute set-up at the end does not run.
int32_t event_init(qmState* L) {
  // This receives nullptr, whereas event_cleanup passes the state L to the same call.
  handlers_free_all(nullptr);
  poller_reset();
  // Every event source becomes a no-op default that reports nothing pending, and buttons_install
  // comes after this line.
  event_sources_reset();
  buttons_install();
  // From here on each detached display is reported to display_gone.
  input_queue_set_detach_listener(display_gone);
  // The commands are registered into the globals table pushed here.
  vm_push_value(L, QM_GLOBALSINDEX);
  int32_t err = vm_register_commands(L, nullptr, kEventCommands, 0);
  // The stack is emptied whether or not registration succeeded, so an early return does not leave
  // the pushed globals table behind.
  vm_set_top(L, 0);
  // Constants are registered only after the commands went in, and either failure returns its error
  // code unchanged.
  if (err || (err = vm_register_constants(L, kEventConstants, 0))) return err;
  if ((err = library_register_name(kEventCommands, "event"))) return err;
  // An error from naming or describing the library returns before intervals and attributes are set
  // up.
  if ((err = library_describe(kEventCommands, kEventDocs))) return err;
  intervals_register();
  event_attributes_open();
  return 0;
}

// Reverses event_init. Handlers and intervals are freed with the state L, the poller is cleared
// (including any payload of a held entry), and the detach listener is unhooked so that later
// display frees no longer reach the poller.
void event_cleanup(qmState* L) {
  handlers_free_all(L);
  intervals_free_all(L);
  poller_reset();
  input_queue_set_detach_listener(nullptr);
}

}  // namespace qm

// The clipboard on the x11 driver: the CLIPBOARD selection, owned by a window of ours on SDL's own
// connection, whose events reach us through SDL's pump (the window-system messages that
// x11_windows.cpp filters). While we own it, other programs convert it to our text or our PNG
// picture, in pieces (INCR) when the data is larger than one request takes; reads convert TARGETS
// first and then the best picture or text target. Every wait for another program has a deadline,
// so that a client that never answers costs a read that fails, not a player that stops, and what
// an owner lists is looked at only up to a bound. The server tells us of every new owner (the fixes
// extension); another program's change reaches the displays when the player is activated again.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "engine/errcodes.h"
#include "platform/clipboard.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sdl_lib.h"
#include "platform/selection_data.h"
#include "platform/window_internal.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include "platform/xlib.h"

using namespace qm;
using SteadyClock = std::chrono::steady_clock;

namespace {

using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

// How long another program may take over one step of a transfer: its answer to a conversion or
// the next piece of an incremental one. The X server's time, not the program's (a fake clock
// would never let the other program answer).
constexpr auto kStepWait = std::chrono::milliseconds(1500);
// An incremental transfer to a program that stopped asking is dropped after this.
constexpr auto kAbandoned = std::chrono::seconds(30);
constexpr int kPollSliceMs = 20;
constexpr size_t kLargestPiece = 256 * 1024;
// The most atoms of an owner's TARGETS list that a read looks at. Owners offer a few dozen; the
// names of atoms not ours come in one call that waits for all of them, with no deadline and no
// quit.
constexpr long kTargetsLooked = 256;
// Properties read whole: the server's own bound on a property is far below this.
constexpr long kWhole = INT_MAX / 4;

// clang-format off
enum AtomId {
  A_CLIPBOARD, A_TARGETS, A_MULTIPLE, A_TIMESTAMP, A_INCR, A_ATOM_PAIR, A_UTF8_STRING, A_TEXT,
  A_TEXT_PLAIN, A_TEXT_PLAIN_UTF8, A_IMAGE_PNG, A_CLIPBOARD_MANAGER, A_SAVE_TARGETS, A_DELETE,
  A_INSERT_SELECTION, A_INSERT_PROPERTY, A_PROPERTY, A_COUNT
};
const char* kAtomNames[A_COUNT] = {
  "CLIPBOARD", "TARGETS", "MULTIPLE", "TIMESTAMP", "INCR", "ATOM_PAIR", "UTF8_STRING", "TEXT",
  "text/plain", "text/plain;charset=utf-8", "image/png", "CLIPBOARD_MANAGER", "SAVE_TARGETS",
  "DELETE", "INSERT_SELECTION", "INSERT_PROPERTY", "QM_CLIPBOARD",
};
// clang-format on

// An incremental transfer to another program: each piece goes when it deleted the last.
struct Outgoing {
  Window requestor;
  Atom property, type;
  SharedBytes data;
  size_t offset;
  SteadyClock::time_point last;
};

struct State {
  const XlibLibrary* x = nullptr;
  ::Display* dpy = nullptr;
  Window window = None;
  Atom atom[A_COUNT] = {};
  SelectionAtoms known;
  // What we offer while we own the selection.
  bool owner = false;
  int32_t kind = CLIPBOARD_EMPTY;
  std::string text;  // Latin-1
  SharedBytes picture;
  std::vector<Outgoing> outgoing;
  // The conversion we wait for: its answer, and the new values of our property since.
  bool answered = false;
  Atom answer_property = None;
  int new_values = 0;
  // The fixes extension's selection event, -1 without the extension; whether another program
  // changed the clipboard since the program last read or wrote it; our own clears whose news the
  // server has yet to send.
  int owner_event = -1;
  bool changed = false;
  int own_clears = 0;
};

State g;
// Whether a display asked to hear of changes; it outlives the connection's state.
bool g_watched = false;

Atom atom(AtomId id) {
  return g.atom[id];
}

bool is_utf8_target(Atom target) {
  return selection_is_utf8_target(g.known, uint32_t(target));
}

bool is_latin1_target(Atom target) {
  return selection_is_latin1_target(g.known, uint32_t(target));
}

// Our data for a target, with the type it goes as; false for a target we do not offer.
bool representation(Atom target, Atom* type, SharedBytes* data) {
  if (g.kind == CLIPBOARD_TEXT && (is_utf8_target(target) || is_latin1_target(target))) {
    const bool utf8 = is_utf8_target(target);
    const std::string text = utf8 ? platform_latin1_to_utf8(g.text) : g.text;
    *type = utf8 ? target : XA_STRING;
    *data = std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
    return true;
  }
  if (g.kind == CLIPBOARD_IMAGE && target == atom(A_IMAGE_PNG)) {
    *type = target;
    *data = g.picture;
    return true;
  }
  return false;
}

// The targets that carry our data (without TARGETS and MULTIPLE).
std::vector<Atom> data_targets() {
  if (g.kind == CLIPBOARD_TEXT)
    return {atom(A_UTF8_STRING), atom(A_TEXT_PLAIN_UTF8), XA_STRING, atom(A_TEXT),
            atom(A_TEXT_PLAIN)};
  if (g.kind == CLIPBOARD_IMAGE) return {atom(A_IMAGE_PNG)};
  return {};
}

// A request may be at most this large; larger data goes in pieces.
size_t largest_piece() {
  long words = g.x->XExtendedMaxRequestSize(g.dpy);
  if (words == 0) words = g.x->XMaxRequestSize(g.dpy);
  return std::min(kLargestPiece, size_t(words) * 4 - 1024);
}

void put_property(Window w, Atom property, Atom type, int format, const void* data, size_t n) {
  g.x->XChangeProperty(g.dpy, w, property, type, format, PropModeReplace,
                       static_cast<const unsigned char*>(data), int(n));
}

// Puts our data for target into the requestor's property; false when we have none for it.
bool answer_target(Window requestor, Atom target, Atom property) {
  if (target == atom(A_TARGETS)) {
    std::vector<Atom> list = data_targets();
    list.insert(list.begin(), {atom(A_TARGETS), atom(A_MULTIPLE)});
    put_property(requestor, property, XA_ATOM, 32, list.data(), list.size());
    return true;
  }
  Atom type;
  SharedBytes data;
  if (!representation(target, &type, &data)) return false;
  if (data->size() <= largest_piece()) {
    put_property(requestor, property, type, 8, data->data(), data->size());
    return true;
  }
  g.x->XSelectInput(g.dpy, requestor, PropertyChangeMask);
  const long size = long(data->size());
  put_property(requestor, property, atom(A_INCR), 32, &size, 1);
  g.outgoing.push_back(Outgoing{requestor, property, type, data, 0, SteadyClock::now()});
  return true;
}

// The property's value up to its first `longest` 32-bit units, deleted with the read when asked:
// 0, ERR_CLIPREAD when the property could not be read, or ERR_MEM.
int32_t read_property(Window w, Atom property, bool remove, long longest, Atom* type,
                      SelectionValue* out) {
  unsigned char* data = nullptr;
  int format = 0;
  unsigned long items = 0, after = 0;
  if (g.x->XGetWindowProperty(g.dpy, w, property, 0, longest, remove ? True : False,
                              AnyPropertyType, type, &format, &items, &after, &data) != Success)
    return ERR_CLIPREAD;
  // The server deletes only a property that was read to its end.
  if (remove && after > 0) g.x->XDeleteProperty(g.dpy, w, property);
  const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
  const int32_t err = selection_value_read(format, data, data ? items * unit : 0, items, out);
  if (data) g.x->XFree(data);
  return err;
}

bool answer_multiple(Window requestor, Atom property) {
  Atom type;
  SelectionValue value;
  std::vector<SelectionPair> pairs;
  if (read_property(requestor, property, false, kWhole, &type, &value) != 0 ||
      selection_pairs(value, uint32_t(property), &pairs) != 0)
    return false;
  // A pair whose target we cannot give loses its property.
  std::vector<long> answer;
  for (const SelectionPair& p : pairs) {
    const bool given = p.property != None && answer_target(requestor, p.target, p.property);
    answer.insert(answer.end(), {long(p.target), given ? long(p.property) : long(None)});
  }
  put_property(requestor, property, atom(A_ATOM_PAIR), 32, answer.data(), answer.size());
  return true;
}

void answer_request(const XSelectionRequestEvent& r) {
  const auto now = SteadyClock::now();
  std::erase_if(g.outgoing, [&](const Outgoing& o) { return now - o.last > kAbandoned; });
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = r.display;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  reply.xselection.property = None;
  // Requestors that name no property are answered in the target's (an old convention).
  const Atom property = r.property != None ? r.property : r.target;
  if (g.owner && r.selection == atom(A_CLIPBOARD)) {
    const bool done = r.target == atom(A_MULTIPLE)
                          ? r.property != None && answer_multiple(r.requestor, r.property)
                          : answer_target(r.requestor, r.target, property);
    if (done) reply.xselection.property = property;
  }
  g.x->XSendEvent(g.dpy, r.requestor, False, NoEventMask, &reply);
  g.x->XFlush(g.dpy);
}

// A requestor deleted the property of an incremental transfer: the next piece, and after the
// last one the empty piece that ends it.
void send_next_piece(const XPropertyEvent& e) {
  auto it = std::find_if(g.outgoing.begin(), g.outgoing.end(), [&](const Outgoing& o) {
    return o.requestor == e.window && o.property == e.atom;
  });
  if (it == g.outgoing.end()) return;
  const size_t n = std::min(largest_piece(), it->data->size() - it->offset);
  put_property(it->requestor, it->property, it->type, 8, it->data->data() + it->offset, n);
  it->offset += n;
  it->last = SteadyClock::now();
  if (n == 0) {
    const Window requestor = it->requestor;
    g.outgoing.erase(it);
    if (std::none_of(g.outgoing.begin(), g.outgoing.end(),
                     [&](const Outgoing& o) { return o.requestor == requestor; }))
      g.x->XSelectInput(g.dpy, requestor, NoEventMask);
  }
  g.x->XFlush(g.dpy);
}

void forget_offer() {
  g.owner = false;
  g.kind = CLIPBOARD_EMPTY;
  g.text.clear();
  g.picture.reset();
}

// The connection that SDL opened: any SDL window tells it, and it outlives the windows.
::Display* sdl_connection() {
  for (qmDisplayWindow* d : window_system().open) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (d->platform && d->platform->window && sdl.SDL_GetWindowWMInfo(d->platform->window, &info) &&
        info.subsystem == SDL_SYSWM_X11)
      return info.info.x11.display;
  }
  // With no window open, one that is never shown tells it.
  SDL_Window* probe = sdl.SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (!probe) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ::Display* dpy = nullptr;
  if (sdl.SDL_GetWindowWMInfo(probe, &info) && info.subsystem == SDL_SYSWM_X11)
    dpy = info.info.x11.display;
  sdl.SDL_DestroyWindow(probe);
  return dpy;
}

// Our window on SDL's connection, made on first use: false without one.
bool connect() {
  if (g.window != None) return true;
  if (!(g.x = xlib())) return false;
  if (!(g.dpy = sdl_connection())) return false;
  if (!g.x->XInternAtoms(g.dpy, const_cast<char**>(kAtomNames), A_COUNT, False, g.atom))
    return false;
  g.known.utf8_string = uint32_t(atom(A_UTF8_STRING));
  g.known.text_plain_utf8 = uint32_t(atom(A_TEXT_PLAIN_UTF8));
  g.known.text_plain = uint32_t(atom(A_TEXT_PLAIN));
  g.known.string = XA_STRING;
  g.known.text = uint32_t(atom(A_TEXT));
  g.known.image_png = uint32_t(atom(A_IMAGE_PNG));
  for (AtomId id : {A_TARGETS, A_MULTIPLE, A_TIMESTAMP, A_SAVE_TARGETS, A_DELETE,
                    A_INSERT_SELECTION, A_INSERT_PROPERTY})
    g.known.meta.push_back(uint32_t(atom(id)));
  g.window = g.x->XCreateSimpleWindow(g.dpy, DefaultRootWindow(g.dpy), -10, -10, 1, 1, 0, 0, 0);
  if (g.window == None) return false;
  g.x->XSelectInput(g.dpy, g.window, PropertyChangeMask);
  int event_base = 0, error_base = 0;
  const XfixesLibrary* fixes = xfixes();
  if (fixes && fixes->XFixesQueryExtension(g.dpy, &event_base, &error_base)) {
    fixes->XFixesSelectSelectionInput(g.dpy, g.window, atom(A_CLIPBOARD),
                                      XFixesSetSelectionOwnerNotifyMask |
                                          XFixesSelectionWindowDestroyNotifyMask |
                                          XFixesSelectionClientCloseNotifyMask);
    g.owner_event = event_base + XFixesSelectionNotify;
  }
  g.x->XFlush(g.dpy);
  return true;
}

// Serves the connection until done() holds: 0, ERR_CLIPREAD when another program leaves a step
// unanswered past its deadline, or ERR_USERABORT when the program must quit (only where the
// program still runs: the hand-over at exit waits out its deadline).
template <typename Done>
int32_t serve_until(Done done, bool answer_quit) {
  const auto deadline = SteadyClock::now() + kStepWait;
  for (;;) {
    sdl.SDL_PumpEvents();
    if (done()) return 0;
    if (answer_quit) {
      if (platform_check_quit() != 0 || platform_quit_requested()) return ERR_USERABORT;
      if (done()) return 0;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) return ERR_CLIPREAD;
    pollfd p{ConnectionNumber(g.dpy), POLLIN, 0};
    poll(&p, 1, int(std::min<int64_t>(left.count(), kPollSliceMs)));
  }
}

// Asks the owner for the selection as target: 0 with the value of its answer (up to its first
// `longest` 32-bit units) and the value's type, the type None when the owner refused;
// ERR_CLIPREAD, ERR_MEM or ERR_USERABORT.
int32_t convert(Atom selection, Atom target, long longest, Atom* type, SelectionValue* value) {
  const Atom property = atom(A_PROPERTY);
  g.x->XDeleteProperty(g.dpy, g.window, property);
  g.answered = false;
  g.x->XConvertSelection(g.dpy, selection, target, property, g.window, CurrentTime);
  g.x->XFlush(g.dpy);
  if (int32_t err = serve_until([] { return g.answered; }, true)) return err;
  *type = None;
  *value = SelectionValue{};
  if (g.answer_property == None) return 0;
  return read_property(g.window, property, true, longest, type, value);
}

// The selection's data as target, whole or gathered from its pieces (INCR): as convert.
int32_t convert_data(Atom selection, Atom target, Atom* type, std::vector<uint8_t>* out) {
  SelectionValue value;
  SelectionIncoming in;
  out->clear();
  if (int32_t err = convert(selection, target, kWhole, type, &value)) return err;
  if (*type == None) return 0;
  if (*type != atom(A_INCR)) {
    if (int32_t err = selection_take_whole(std::move(value), &in)) return err;
    *out = std::move(in.data);
    return 0;
  }
  if (int32_t err = selection_incr_start(value, &in)) return err;
  // Each new value of the property is the next piece; the empty one ends the data.
  while (!in.done) {
    if (int32_t err = serve_until([] { return g.new_values > 0; }, true)) return err;
    g.new_values--;
    if (int32_t err = read_property(g.window, atom(A_PROPERTY), true, kWhole, type, &value))
      return err;
    if (int32_t err = selection_incr_add(value, &in)) return err;
  }
  *out = std::move(in.data);
  return 0;
}

// The name of one of our own atoms, null for another.
const char* own_name(uint32_t a) {
  for (int id = 0; id < A_COUNT; ++id)
    if (g.atom[id] == a) return kAtomNames[id];
  return nullptr;
}

// What the owner's targets hold (selection_classify), with the names of the targets' atoms: the
// server is asked only for atoms that are not ours, each once.
int32_t classify(const SelectionValue& targets, Atom* best) {
  std::vector<Atom> asked;
  for (uint32_t a : targets.items)
    if (a != None && !own_name(a)) asked.push_back(a);
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  // A name the server does not know stays null; the others are ours to free either way.
  std::vector<char*> got(asked.size(), nullptr);
  if (!asked.empty()) g.x->XGetAtomNames(g.dpy, asked.data(), int(asked.size()), got.data());
  std::vector<const char*> names;
  names.reserve(targets.items.size());
  for (uint32_t a : targets.items) {
    const auto at = std::lower_bound(asked.begin(), asked.end(), Atom(a));
    names.push_back(at != asked.end() && *at == a ? got[size_t(at - asked.begin())] : own_name(a));
  }
  uint32_t chosen = 0;
  const int32_t kind = selection_classify(g.known, targets, names, &chosen);
  *best = chosen;
  for (char* n : got)
    if (n) g.x->XFree(n);
  return kind;
}

int32_t read_other(int32_t* kind, std::string* text, std::vector<uint8_t>* picture) {
  Atom type = None;
  SelectionValue targets;
  std::vector<uint8_t> raw;
  if (int32_t err = convert(atom(A_CLIPBOARD), atom(A_TARGETS), kTargetsLooked, &type, &targets))
    return err;
  if (type == None || type == atom(A_INCR) || targets.format != 32) {
    // An owner that lists no targets may still give text; what else it holds we cannot tell.
    *kind = CLIPBOARD_UNKNOWN;
    for (Atom target : {atom(A_UTF8_STRING), Atom(XA_STRING)}) {
      if (int32_t err = convert_data(atom(A_CLIPBOARD), target, &type, &raw)) return err;
      if (type == None) continue;
      *kind = CLIPBOARD_TEXT;
      if (text) *text = selection_text(raw, type == XA_STRING);
      break;
    }
    return 0;
  }
  Atom best = None;
  *kind = classify(targets, &best);
  const bool wanted =
      *kind == CLIPBOARD_TEXT ? text != nullptr : *kind == CLIPBOARD_IMAGE && picture != nullptr;
  if (!wanted) return 0;
  if (int32_t err = convert_data(atom(A_CLIPBOARD), best, &type, &raw)) return err;
  // The owner listed the target and then refused it.
  if (type == None) return ERR_CLIPREAD;
  if (*kind == CLIPBOARD_IMAGE)
    *picture = std::move(raw);
  else
    *text = selection_text(raw, type == XA_STRING);
  return 0;
}

// What the clipboard holds now: our own offer as we made it, with the line ends of a read, or
// another program's through conversions.
int32_t read_now(int32_t* kind, std::string* text, std::vector<uint8_t>* picture) {
  const Window owner = g.x->XGetSelectionOwner(g.dpy, atom(A_CLIPBOARD));
  if (owner == None) return 0;
  if (owner == g.window && g.owner) {
    *kind = g.kind;
    if (text && g.kind == CLIPBOARD_TEXT) *text = clipboard_normalise_line_ends(g.text);
    if (picture && g.kind == CLIPBOARD_IMAGE) *picture = *g.picture;
    return 0;
  }
  try {
    return read_other(kind, text, picture);
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
}

// Takes the selection for the offer: 0, or ERR_CLIPWRITE when the server gave it to nobody.
int32_t own() {
  g.x->XSetSelectionOwner(g.dpy, atom(A_CLIPBOARD), g.window, CurrentTime);
  if (g.x->XGetSelectionOwner(g.dpy, atom(A_CLIPBOARD)) != g.window) {
    forget_offer();
    return ERR_CLIPWRITE;
  }
  g.owner = true;
  return 0;
}

// The server's news of a new owner of the clipboard, or of its owner's end: a change of another
// program's, unless it is our own ownership or our own clear.
void note_owner(const XFixesSelectionNotifyEvent& n) {
  if (n.selection != atom(A_CLIPBOARD) || n.owner == g.window) return;
  if (n.subtype == XFixesSetSelectionOwnerNotify && n.owner == None && g.own_clears > 0) {
    g.own_clears--;
    return;
  }
  g.changed = true;
}

// Asks a clipboard manager to keep our data once we are gone, serving its conversions until it
// says it has them or its time is up.
void hand_to_manager() {
  if (!g.owner || g.x->XGetSelectionOwner(g.dpy, atom(A_CLIPBOARD_MANAGER)) == None) return;
  const std::vector<Atom> targets = data_targets();
  put_property(g.window, atom(A_PROPERTY), XA_ATOM, 32, targets.data(), targets.size());
  g.answered = false;
  g.x->XConvertSelection(g.dpy, atom(A_CLIPBOARD_MANAGER), atom(A_SAVE_TARGETS), atom(A_PROPERTY),
                         g.window, CurrentTime);
  g.x->XFlush(g.dpy);
  serve_until([] { return g.answered; }, false);
}

}  // namespace

namespace platform_internal {

bool x11_clipboard_active() {
  if (!platform_video_started()) return false;
  const char* driver = sdl.SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

int32_t x11_clipboard_read(int32_t* kind, std::string* text, std::vector<uint8_t>* picture) {
  *kind = CLIPBOARD_EMPTY;
  if (!connect()) return ERR_CLIPOPEN;
  const int32_t err = read_now(kind, text, picture);
  // The program has seen the clipboard as it is: an earlier change is no news at the next
  // activation. The news of the owner it read came before the owner's answer.
  if (err == 0) g.changed = false;
  return err;
}

int32_t x11_clipboard_write(int32_t kind, const std::string& text, std::vector<uint8_t> picture) {
  if (!connect()) return ERR_CLIPWRITE;
  g.changed = false;
  g.kind = kind;
  g.text = text;
  g.picture = std::make_shared<const std::vector<uint8_t>>(std::move(picture));
  return own();
}

int32_t x11_clipboard_clear() {
  if (!connect()) return ERR_CLIPWRITE;
  // Our own release is no change that another program made (see the SelectionClear below), and
  // the server's news of it is not either.
  forget_offer();
  g.changed = false;
  if (g.owner_event >= 0) g.own_clears++;
  g.x->XSetSelectionOwner(g.dpy, atom(A_CLIPBOARD), None, CurrentTime);
  g.x->XFlush(g.dpy);
  return 0;
}

void x11_clipboard_watch() {
  g_watched = true;
  if (x11_clipboard_active()) connect();
}

void x11_clipboard_activated() {
  // A watch asked for before video ran hears of changes from the first activation on.
  if (g.window == None && g_watched) connect();
  if (!g.changed) return;
  g.changed = false;
  SDL_Event change{};
  change.type = SDL_CLIPBOARDUPDATE;
  change.common.timestamp = sdl.SDL_GetTicks();
  sdl.SDL_PushEvent(&change);
}

bool x11_clipboard_event(const XEvent& e) {
  if (g.window == None) return false;
  if (e.type == g.owner_event) {
    note_owner(reinterpret_cast<const XFixesSelectionNotifyEvent&>(e));
    return true;
  }
  switch (e.type) {
    case SelectionRequest:
      if (e.xselectionrequest.owner != g.window) return false;
      answer_request(e.xselectionrequest);
      return true;
    case SelectionNotify:
      if (e.xselection.requestor != g.window) return false;
      g.answered = true;
      g.answer_property = e.xselection.property;
      g.new_values = 0;
      return true;
    case SelectionClear:
      if (e.xselectionclear.window != g.window) return false;
      // Another program took the clipboard, unless this is the echo of an ownership we gave up
      // or took again since. Without the fixes extension this is the only change we hear of.
      if (g.owner && e.xselectionclear.selection == atom(A_CLIPBOARD) &&
          g.x->XGetSelectionOwner(g.dpy, atom(A_CLIPBOARD)) != g.window) {
        forget_offer();
        g.changed = true;
      }
      return true;
    case PropertyNotify:
      if (e.xproperty.window == g.window) {
        if (e.xproperty.atom == atom(A_PROPERTY) && e.xproperty.state == PropertyNewValue)
          g.new_values++;
        return true;
      }
      if (e.xproperty.state == PropertyDelete) send_next_piece(e.xproperty);
      return false;
    default:
      return false;
  }
}

int x11_clipboard_connection() {
  return g.window != None ? ConnectionNumber(g.dpy) : -1;
}

void x11_clipboard_shutdown() {
  if (g.window == None) return;
  hand_to_manager();
  g.x->XDestroyWindow(g.dpy, g.window);
  g.x->XFlush(g.dpy);
  g = State{};
}

}  // namespace platform_internal

#else

namespace platform_internal {

bool x11_clipboard_active() {
  return false;
}
int32_t x11_clipboard_read(int32_t*, std::string*, std::vector<uint8_t>*) {
  return qm::ERR_CLIPOPEN;
}
int32_t x11_clipboard_write(int32_t, const std::string&, std::vector<uint8_t>) {
  return qm::ERR_CLIPWRITE;
}
int32_t x11_clipboard_clear() {
  return qm::ERR_CLIPWRITE;
}
void x11_clipboard_watch() {}
void x11_clipboard_activated() {}
int x11_clipboard_connection() {
  return -1;
}
void x11_clipboard_shutdown() {}

}  // namespace platform_internal

#endif

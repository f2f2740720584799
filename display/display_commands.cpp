// The display library: its fourteen commands and constants, the size change that ChangeDisplaySize
// and SetDisplayAttributes share, screen mode switches, and GetAttribute for displays.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "display/asyncdraw.h"
#include "display/bgpic.h"
#include "display/clipregion.h"
#include "display/display.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "display/pointer.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"
#include "runtime/script_call.h"

namespace qm {

namespace {

// Shorthand for the process-wide display state, so the commands read the display list, the
// full-screen flag and the recording flag through one name.
DisplaySystem& ds() {
  return display_system();
}

// Attribute numbers of the display rows.
enum : int32_t {
  ATTRMAXWIDTH = 2,
  ATTRMAXHEIGHT = 3,
  ATTRBGPIC = 4,
  ATTRXPOS = 7,
  ATTRYPOS = 8,
  ATTRCURSORX = 21,
  ATTRCURSORY = 22,
  ATTRBORDERLEFT = 24,
  ATTRBORDERTOP = 25,
  ATTRBORDERRIGHT = 26,
  ATTRBORDERBOTTOM = 27,
  ATTRHOSTWIDTH = 28,
  ATTRHOSTHEIGHT = 29,
  ATTRPOINTER = 38,
  ATTRSTATE = 40,
  ATTRACTIVE = 41,
  ATTRMODE = 42,
  ATTRSCALEMODE = 43,
  ATTRSCALEWIDTH = 44,
  ATTRSCALEHEIGHT = 45,
  ATTRBORDERLESS = 46,
  ATTRFIXED = 47,
  ATTRSIZEABLE = 48,
  ATTRNOHIDE = 49,
  ATTRNOMODESWITCH = 50,
  ATTRTITLE = 51,
  ATTRMARGINLEFT = 52,
  ATTRMARGINRIGHT = 53,
  ATTROUTPUTDEVICE = 54,
  ATTRDOUBLEBUFFER = 55,
  ATTRHOSTDEPTH = 56,
  ATTRNOCLOSE = 61,
  ATTRLAYERSON = 69,
  ATTRORIENTATION = 70,
  ATTRKEYBOARD = 71,
};

// Commands that act on the current display fail with ERR_WRONGUSAGE when there is none; *out is
// written either way, null in that case.
int32_t current_or_fail(qmDisplay** out) {
  *out = display_current();
  return *out ? 0 : ERR_WRONGUSAGE;
}

// Reads argument n as an object id and looks the display up, so the lookup's ERR_FINDARRAY or
// ERR_FINDDISPLAY reaches the caller unchanged.
int32_t find_arg(qmState* L, int32_t n, qmDisplay** out) {
  return display_find(arg_get_id(L, n), out);
}

// A picture counts as shaped when its current state has a mask or an alpha channel; a null picture
// does not. A shaped window is closed and opened again where an unshaped one is only resized or
// moved, in set_attributes and display_size_change.
bool shaped(const qmBGPic* pic) {
  return pic && (pic->current.mask || pic->current.alpha);
}

// While an offscreen select holds the text state (select_saved), the reset goes into the saved
// block, so that restoring the output state brings the home position back; otherwise the live
// fields change. The right margin is the picture's last column: 639 for a picture 640 wide, 0 with
// no picture.
void reset_text_cursor(qmDisplay* d) {
  int32_t* block = d->select_saved ? d->saved_cursor : nullptr;
  const int32_t right = d->bgpic ? d->bgpic->width - 1 : 0;
  if (block) {
    block[0] = block[1] = block[2] = 0;
    block[3] = right;
  } else {
    d->cursor_x = d->cursor_y = d->text_margin_left = 0;
    d->text_margin_right = right;
  }
}

// ---- commands -----------------------------------------------------------------------------------

int32_t cmd_createdisplay(qmState* L) {
  // The option table is optional: a missing or Nil second argument means none (index 0), and any
  // other value must be a table, whose stack index 2 display_create reads.
  arg_check_count(L, 1, 2);
  int32_t options = 0;
  if (vm_get_top(L) >= 2 && vm_type(L, 2) != QM_TNIL) {
    vm_arg_check_table(L, 2);
    options = 2;
  }
  // A Nil id asks for an automatic id. Only then is the new record pushed as a light userdata
  // handle and one result returned; a numbered display returns nothing.
  const bool automatic = vm_type(L, 1) == QM_TNIL;
  const ObjectId id = automatic ? automatic_id() : arg_get_id(L, 1);
  qmDisplay* d = nullptr;
  if (int32_t err = display_create(L, id, options, &d)) return err;
  if (!automatic) return 0;
  vm_push_lightuserdata(L, d);
  return 1;
}

int32_t cmd_opendisplay(qmState* L) {
  arg_check_count(L, 1, 2);
  if (ds().recording) return ERR_WRONGCMDRECVIDEO;
  qmDisplay* d = nullptr;
  if (int32_t err = find_arg(L, 1, &d)) return err;
  // Only a closed display can be opened. It opens active when its WINFLAG_ACTIVE flag is set.
  if (d->win.state != DISPSTATE_CLOSED) return ERR_WRONGUSAGE;
  if (int32_t err = display_open(L, d, (d->win.flags & WINFLAG_ACTIVE) ? 1 : 0)) return err;
  // Unless told otherwise the new window is selected as SelectDisplay does it: in front, and
  // current.
  if (flag_arg(L, 2)) return 0;
  platform_window_activate(&d->win);
  display_make_current(d);
  return 0;
}

int32_t cmd_closedisplay(qmState* L) {
  arg_check_count(L, 1, 1);
  if (ds().recording) return ERR_WRONGCMDRECVIDEO;
  qmDisplay* d = nullptr;
  if (int32_t err = find_arg(L, 1, &d)) return err;
  if (d->win.state == DISPSTATE_CLOSED) return ERR_WRONGUSAGE;
  // A display that the video hooks report as in use cannot be closed.
  if (video_hooks().on_display(d)) return ERR_VIDATTACHED;
  display_close(d);
  return 0;
}

int32_t cmd_freedisplay(qmState* L) {
  arg_check_count(L, 1, 1);
  if (ds().recording) return ERR_WRONGCMDRECVIDEO;
  qmDisplay* d = nullptr;
  // A failed lookup is not returned here: display_free_by_id looks the id up again and reports its
  // own error. A display that an asynchronous draw uses cannot be freed.
  if (display_find(arg_get_id(L, 1), &d) == 0 && asyncdraw_uses_display(d)) return ERR_ADFFREEDISP;
  return display_free_by_id(L, arg_get_id(L, 1));
}

int32_t cmd_selectdisplay(qmState* L) {
  arg_check_count(L, 1, 2);
  if (ds().recording) return ERR_WRONGCMDRECVIDEO;
  qmDisplay* d = nullptr;
  if (int32_t err = find_arg(L, 1, &d)) return err;
  // Selecting the current display does nothing at all, not even bringing its window to the front.
  if (d == display_current()) return 0;
  // A closed or minimized display still becomes current; only an open window is brought forward,
  // and only when the second argument is not true.
  if (!flag_arg(L, 2) && d->win.state == DISPSTATE_OPEN) platform_window_activate(&d->win);
  display_make_current(d);
  return 0;
}

int32_t cmd_activatedisplay(qmState* L) {
  arg_check_count(L, 1, 2);
  qmDisplay* d = nullptr;
  // Any second argument is accepted and ignored.
  if (int32_t err = find_arg(L, 1, &d)) return err;
  if (d->win.state != DISPSTATE_OPEN) return ERR_WRONGUSAGE;
  platform_window_activate(&d->win);
  return 0;
}

int32_t cmd_settitle(qmState* L) {
  arg_check_count(L, 1, 1);
  size_t len = 0;
  const char* title = vm_arg_check_string(L, 1, &len);
  // The length is checked before the current display is looked up, so a title over 255 bytes fails
  // even when there is no display.
  if (len > 255) return ERR_WRONGUSAGE;
  qmDisplay* d = nullptr;
  if (int32_t err = current_or_fail(&d)) return err;
  // The title is copied with its length and ended with a terminator. It is stored while the window
  // is closed as well, and a closed window takes it when it opens.
  std::memcpy(d->win.title, title, len);
  d->win.title[len] = 0;
  if (d->win.state != DISPSTATE_CLOSED) platform_window_set_title(&d->win);
  return 0;
}

int32_t cmd_hidedisplay(qmState* L) {
  arg_check_count(L, 0, 0);
  if (ds().recording) return ERR_WRONGCMDRECVIDEO;
  qmDisplay* d = nullptr;
  if (int32_t err = current_or_fail(&d)) return err;
  if (d->win.state != DISPSTATE_OPEN) return ERR_WRONGUSAGE;
  // The state and the active flag change only after the platform minimized the window; a platform
  // error leaves the display open and active.
  if (int32_t err = platform_window_minimize(&d->win, 1)) return err;
  d->win.state = DISPSTATE_MINIMIZED;
  d->active = 0;
  return 0;
}

int32_t cmd_showdisplay(qmState* L) {
  arg_check_count(L, 0, 0);
  if (ds().recording) return ERR_WRONGCMDRECVIDEO;
  qmDisplay* d = nullptr;
  if (int32_t err = current_or_fail(&d)) return err;
  if (d->win.state != DISPSTATE_MINIMIZED) return ERR_WRONGUSAGE;
  // The reverse of HideDisplay: only a minimized display is shown, and only a successful platform
  // call makes it open and active again.
  if (int32_t err = platform_window_minimize(&d->win, 0)) return err;
  d->win.state = DISPSTATE_OPEN;
  d->active = 1;
  return 0;
}

int32_t cmd_movedisplay(qmState* L) {
  arg_check_count(L, 2, 2);
  qmDisplay* d = nullptr;
  if (int32_t err = current_or_fail(&d)) return err;
  // The numbers are stored as given and then resolved against the desktop, so a special position
  // becomes real coordinates before the platform moves the window. A closed display only records
  // them.
  d->win.x = to_i32(vm_arg_check_number(L, 1));
  d->win.y = to_i32(vm_arg_check_number(L, 2));
  display_resolve_position(d);
  if (d->win.state != DISPSTATE_CLOSED) platform_window_move(&d->win);
  return 0;
}

// A size argument: a number or a percentage text of the picture's size.
int32_t size_arg(qmState* L, int32_t n, int32_t reference) {
  // A string is read as a number or a percentage of the reference, which is the picture's width or
  // height; any other value must be a number.
  if (vm_type(L, n) == QM_TSTRING) return to_i32(number_or_percent(L, n, reference));
  return to_i32(vm_arg_check_number(L, n));
}

int32_t cmd_changedisplaysize(qmState* L) {
  arg_check_count(L, 2, 3);
  qmDisplay* d = nullptr;
  if (int32_t err = current_or_fail(&d)) return err;
  const qmBGPic* pic = d->bgpic;
  int32_t width = size_arg(L, 1, pic->width), height = size_arg(L, 2, pic->height);
  // With both sides KEEPASPRAT there is no side to derive the other from.
  if (width == KEEPASPRAT && height == KEEPASPRAT) return ERR_WRONGUSAGE;
  // size_keep_aspect fills in a side given as KEEPASPRAT from the other side and the picture's
  // proportions.
  if (int32_t err = size_keep_aspect(pic->width, pic->height, &width, &height)) return err;
  int32_t x = POS_CENTER, y = POS_CENTER;
  bool smooth = false;
  // The third argument is either an option table (x, y, smooth) or the smooth flag itself. Unset
  // positions stay POS_CENTER.
  if (vm_get_top(L) >= 3 && vm_type(L, 3) == QM_TTABLE) {
    opt_get_int(L, 3, "x", &x, nullptr);
    opt_get_int(L, 3, "y", &y, nullptr);
    smooth = table_flag(L, 3, "smooth");
  } else {
    smooth = flag_arg(L, 3);
  }
  // KEEPPOSITION becomes the window's present coordinate, so the window stays where it is.
  if (x == KEEPPOSITION) x = d->win.x;
  if (y == KEEPPOSITION) y = d->win.y;
  // A display that is not open (closed or minimized) changes size without touching its window.
  return display_size_change(L, d, x, y, width, height, true, smooth,
                             d->win.state != DISPSTATE_OPEN);
}

// ---- SetDisplayAttributes ---------------------------------------------------------------------

constexpr uint32_t kReopenFlags = WINFLAG_FITSCALE | WINFLAG_KEEPPROPORTIONS | WINFLAG_NOCLOSE |
                                  WINFLAG_USEQUARTZ | WINFLAG_NOHIDE | WINFLAG_FIXED |
                                  WINFLAG_SIZEABLE | WINFLAG_BORDERLESS;

// The display's picture shown at its own size: its display image is the picture again and its
// layers lose their scaled display states.
int32_t unscaled_display_image(qmState* L, qmDisplay* d) {
  qmBGPic* pic = d->bgpic;
  // The display image is made again at the picture's own width and height, unsmoothed, and the
  // layers are rebuilt to match.
  if (int32_t err = bgpic_scale_current(pic, pic->width, pic->height, false)) return err;
  return layer_hooks().rebuild_layers(L, d);
}

// Without refresh the window keeps showing what it showed (a transition draws the new picture in).
int32_t set_attributes(qmState* L, qmDisplay* d, int32_t t, bool refresh = true) {
  // The options are read into a copy of the record, so an error while reading leaves the display
  // as it was. The copy starts at the picture's size so that an omitted width or height reads as
  // no change, and with no picture so that a given one stands out as non-null.
  auto copy = std::make_unique<qmDisplay>(*d);
  const qmBGPic* old_pic = d->bgpic;
  copy->win.width = old_pic->width;
  copy->win.height = old_pic->height;
  copy->bgpic = nullptr;
  bool scale_given = false;
  if (int32_t err = display_read_options(L, t, copy.get(), true, &scale_given)) return err;
  // Scale mode 2 turns the layers on, which an asynchronous draw bound to the display forbids
  // as it forbids EnableLayers: its frames draw for the layer mode they began in.
  if (copy->scale_layer && !d->layers && asyncdraw_uses_display(d)) return ERR_LAYERSWITCH;
  // With neither scale mode the scale size and the border margins are dropped.
  if (!copy->scale_auto && !copy->scale_layer) {
    copy->scale_width = copy->scale_height = 0;
    std::fill(std::begin(copy->margin), std::end(copy->margin), 0);
  }
  // The geometry and flags before any change, for the comparisons below and the reopen decision.
  const int32_t old_x = d->win.x, old_y = d->win.y;
  const int32_t old_w = d->win.width, old_h = d->win.height;
  const uint32_t old_flags = d->win.flags;
  const bool was_scaled =
      (d->scale_auto || d->scale_layer) && d->scale_width > 0 && d->scale_height > 0;
  const bool mode_changed =
      d->scale_auto != copy->scale_auto || d->scale_layer != copy->scale_layer;
  const bool was_shaped = shaped(old_pic);
  // Naming the picture the display already shows is not a new picture. A size change counts only
  // without a new picture, since a new picture sets the window to its own size.
  const bool new_pic = copy->bgpic && copy->bgpic != old_pic;
  const bool size_change =
      !new_pic && (copy->win.width != old_pic->width || copy->win.height != old_pic->height);
  int32_t x = copy->win.x, y = copy->win.y;
  // An omitted coordinate keeps the old one while that dimension keeps its size, else centres: an
  // omitted x with the width going from 640 to 800 becomes POS_CENTER.
  if (x == POS_NOT_GIVEN) x = copy->win.width == old_pic->width ? old_x : POS_CENTER;
  if (y == POS_NOT_GIVEN) y = copy->win.height == old_pic->height ? old_y : POS_CENTER;

  // The new attributes.
  d->win.flags = copy->win.flags;
  std::memcpy(d->win.title, copy->win.title, sizeof d->win.title);
  d->drag = copy->drag;
  d->size = copy->size;
  d->scale_auto = copy->scale_auto;
  d->scale_layer = copy->scale_layer;
  d->smooth_scale = copy->smooth_scale;
  d->scale_width = copy->scale_width;
  d->scale_height = copy->scale_height;
  std::copy(std::begin(copy->margin), std::end(copy->margin), std::begin(d->margin));
  d->fill_style = copy->fill_style;
  d->fill_colour = copy->fill_colour;
  d->gradient = copy->gradient;
  d->texture_brush = copy->texture_brush;
  d->texture_x = copy->texture_x;
  d->texture_y = copy->texture_y;
  // Scale mode 2 turns the layers on.
  if (d->scale_layer) d->layers = 1;
  if (was_scaled && mode_changed) {
    // A scaled display leaving its scale mode first returns to its picture's size.
    d->win.width = old_pic->width;
    d->win.height = old_pic->height;
    std::fill(std::begin(d->margin), std::end(d->margin), 0);
    d->scale_x = d->scale_y = 1.0;
    if (int32_t err = unscaled_display_image(L, d)) return err;
    // Front bitmaps that keep their size keep what the display drew on them: only the window
    // changes. New ones start as the picture.
    const qmBitmap* drawn = d->buffer1;
    // display_make_buffers is asked not to fill. When buffer1 is the same bitmap as before, it
    // still holds what the display drew, and BLTBITMAP makes the two buffers alike from it; new
    // buffers are filled from the picture instead.
    if (int32_t err = display_make_buffers(d, false)) return err;
    if (d->buffer1 == drawn)
      BLTBITMAP(d->buffer1, 0, 0, d->buffer2, 0, 0, d->buffer1->width, d->buffer1->height);
    else
      display_fill_buffers(d);
  }

  if (new_pic) {
    // The display no longer owns its picture; bgpic_collect runs last, after the display points at
    // the new picture and its size, cursor and current state follow it.
    d->bgpic_owned = 0;
    display_bind_bgpic(d, copy->bgpic);
    // A picture that a display scaling its layers showed before is shown at its own size again,
    // unless the scale size below makes it anew.
    if (!d->scale_layer)
      if (int32_t err = unscaled_display_image(L, d)) return err;
    // Without refresh the caller puts what the window shows into the buffers.
    if (int32_t err = display_make_buffers(d, refresh)) return err;
    d->win.width = copy->bgpic->width;
    d->win.height = copy->bgpic->height;
    // Making the current display current again makes its new picture the current BGPic.
    if (d == display_current()) display_make_current(d);
    reset_text_cursor(d);
    bgpic_collect(L);
  } else if (size_change) {
    // A coordinate equal to the old one is passed as POS_CENTER. no_refresh is set, so the window
    // itself is resized or moved further down, and x and y then take the position the size change
    // resolved.
    if (int32_t err = display_size_change(L, d, x == old_x ? POS_CENTER : x,
                                          y == old_y ? POS_CENTER : y, copy->win.width,
                                          copy->win.height, true, d->smooth_scale != 0, true))
      return err;
    x = d->win.x;
    y = d->win.y;
  }
  // A new scale size is applied, and so is the old one when the display changes between the two
  // scale modes or shows a new picture: the window keeps the scale size and the new picture (with
  // its layers) is scaled into it.
  if (d->scale_width > 0 && d->scale_height > 0 && (d->scale_auto || d->scale_layer) &&
      (scale_given || (was_scaled && mode_changed) || new_pic)) {
    // The scale size is applied as a window resize (program_request false), so the picture keeps
    // its size, the scale factors and margins are worked out for the window, and
    // WINFLAG_KEEPPROPORTIONS is honoured.
    if (int32_t err = display_size_change(L, d, x, y, d->scale_width, d->scale_height, false,
                                          d->smooth_scale != 0, true))
      return err;
  }
  // The position is stored last, after any size change resolved its own.
  d->win.x = x;
  d->win.y = y;
  // A closed display only records the new attributes and takes them when it opens.
  if (d->win.state == DISPSTATE_CLOSED) return 0;

  // The window is made again when a flag in kReopenFlags changed, or when a shaped picture, old or
  // new, is replaced or changes size, since the window's shape follows its picture.
  const bool reopen = ((old_flags ^ d->win.flags) & kReopenFlags) ||
                      ((was_shaped || shaped(d->bgpic)) && (new_pic || size_change));
  if (reopen) {
    // When only the borderless flag changed and the position was not moved, the window is shifted
    // by the frame size the platform reports: by +frame_left and +frame_top when it becomes
    // borderless, by the negatives when it gets a frame back.
    if ((old_flags ^ d->win.flags) & WINFLAG_BORDERLESS && x == old_x && y == old_y) {
      const int32_t sign = (d->win.flags & WINFLAG_BORDERLESS) ? 1 : -1;
      platform_window_frame_size(&d->win);
      d->win.x += sign * d->win.frame_left;
      d->win.y += sign * d->win.frame_top;
    }
    // The activity before the close is what display_open gets.
    const int32_t active = d->active;
    display_close(d);
    // Without refresh a new picture's buffers were left unfilled; before the window opens again
    // they are filled from the picture.
    if (new_pic && !refresh) display_fill_buffers(d);
    return display_open(L, d, active);
  }
  display_resolve_position(d);
  // A size change is sent as a resize; a move is sent only when the size stayed.
  if (d->win.width != old_w || d->win.height != old_h) {
    platform_window_resize(&d->win);
  } else if (d->win.x != old_x || d->win.y != old_y) {
    platform_window_move(&d->win);
  }
  // Regions the program did not give are dropped so that display_region_defaults makes them for
  // the new size; given ones are kept and clamped.
  if (!d->drag.given) d->drag.count = 0;
  if (!d->size.given) d->size.count = 0;
  display_region_defaults(d);
  platform_window_regions_changed(&d->win);
  platform_window_set_title(&d->win);
  if (refresh) display_refresh(L, d);
  return 0;
}

int32_t cmd_setdisplayattributes(qmState* L) {
  arg_check_count(L, 1, 1);
  vm_arg_check_table(L, 1);
  qmDisplay* d = nullptr;
  if (int32_t err = current_or_fail(&d)) return err;
  // Unlike display_set_attributes, this command calls set_attributes without ending double
  // buffering first.
  return set_attributes(L, d, 1);
}

// ---- screen modes -------------------------------------------------------------------------------

constexpr uint32_t kFrameFlags = WINFLAG_BORDERLESS | WINFLAG_FIXED | WINFLAG_SIZEABLE;

// Visits the displays that ChangeDisplayMode marked for reopening and the backfill display,
// clearing each mark. Only closed displays are opened, in list order, which puts the backfill
// first. The first open error stops the walk, and later displays stay closed.
int32_t reopen_all(qmState* L, bool fullscreen, bool recentre) {
  for (ObjectHeader* h = ds().list; h; h = h->next) {
    qmDisplay* d = display_of(h);
    if (!d->reopen && !d->backfill) continue;
    d->reopen = 0;
    // With recentre every display other than the backfill is centred. Full screen makes it
    // borderless and fixed, not sizeable; a window loses both and gets back the frame flags saved
    // at the switch, if any.
    if (!d->backfill && recentre) {
      d->win.x = d->win.y = POS_CENTER;
      if (fullscreen) {
        d->win.flags = (d->win.flags | WINFLAG_BORDERLESS | WINFLAG_FIXED) & ~WINFLAG_SIZEABLE;
      } else {
        d->win.flags &= ~(WINFLAG_BORDERLESS | WINFLAG_FIXED);
        // A window made full screen by the program gets its own frame back: a sizeable window
        // stays sizeable, a fixed one fixed.
        if (d->windowed_frame_kept)
          d->win.flags = (d->win.flags & ~kFrameFlags) | d->windowed_frame;
        d->windowed_frame_kept = 0;
      }
    }
    if (d->win.state != DISPSTATE_CLOSED) continue;
    if (int32_t err = display_open(L, d, d->active)) return err;
  }
  return 0;
}

void free_backfill(qmState* L) {
  DisplaySystem& s = ds();
  // A backfill object exists when its id has a number or a handle. The display is freed before its
  // picture and brush; the commands' results are not checked, and all three ids are cleared.
  if (s.backfill_display.number || s.backfill_display.handle)
    script_call_command(L, "FreeDisplay", 0, {CallArg::object_id(s.backfill_display)});
  if (s.backfill_bgpic.number || s.backfill_bgpic.handle)
    script_call_command(L, "FreeBGPic", 0, {CallArg::object_id(s.backfill_bgpic)});
  if (s.backfill_brush.number || s.backfill_brush.handle)
    script_call_command(L, "FreeBrush", 0, {CallArg::object_id(s.backfill_brush)});
  s.backfill_display = s.backfill_bgpic = s.backfill_brush = ObjectId{};
}

int32_t cmd_changedisplaymode(qmState* L) {
  arg_check_count(L, 1, 3);
  const int32_t mode = to_i32(vm_arg_check_number(L, 1));
  int32_t width = 0, height = 0;
  // Full screen needs a width and a height of at least 1; windowed mode takes none. Any other mode
  // is refused before the recording check.
  if (mode == DISPMODE_FULLSCREEN_CMD) {
    width = to_i32(vm_arg_opt_number(L, 2, 0));
    height = to_i32(vm_arg_opt_number(L, 3, 0));
    if (width < 1 || height < 1) return ERR_WRONGUSAGE;
  } else if (mode != DISPMODE_WINDOWED_CMD) {
    return ERR_WRONGUSAGE;
  }
  DisplaySystem& s = ds();
  if (s.recording) return ERR_WRONGCMDRECVIDEO;
  const bool fullscreen = mode == DISPMODE_FULLSCREEN_CMD;
  // A switch to the full-screen size already in use, or to windowed mode while windowed, does
  // nothing and does not fade.
  if (fullscreen && s.fullscreen) {
    int32_t sw = 0, sh = 0;
    platform_screen_size(&sw, &sh);
    if (sw == width && sh == height) return 0;
  }
  if (!fullscreen && !s.fullscreen) return 0;
  uint32_t token = 0;
  // Every path after the fade-out fades back in with the same token.
  platform_display_fade_out(&token, 1);
  for (ObjectHeader* h = s.list; h; h = h->next) {
    qmDisplay* d = display_of(h);
    // Each open display is marked to open again and closed. A display's frame flags are saved only
    // on a switch from windowed to full screen, so a change between two full-screen sizes keeps
    // those saved at the first switch.
    d->reopen = d->win.state != DISPSTATE_CLOSED ? 1 : 0;
    if (d->reopen) {
      if (fullscreen && !s.fullscreen && !d->backfill) {
        d->windowed_frame = d->win.flags & kFrameFlags;
        d->windowed_frame_kept = 1;
      }
      const int32_t active = d->active;
      display_close(d);
      // The active flag is put back after the close, so the display opens again with the activity
      // it had.
      d->active = active;
    }
  }
  free_backfill(L);
  if (fullscreen) {
    int32_t depth = 32;
    if (int32_t err = platform_display_set_mode(width, height, depth)) {
      // The displays come back in the mode they had, with its backfill: a failed switch never
      // leaves them closed.
      int32_t reopen_err =
          s.fullscreen ? display_make_backfill(L, display_backfill_settings(true)) : 0;
      if (!reopen_err) reopen_err = reopen_all(L, s.fullscreen != 0, false);
      platform_display_fade_in(token, 1);
      return reopen_err ? reopen_err : err;
    }
    s.fullscreen = 1;
  } else {
    platform_display_restore_mode();
    s.fullscreen = 0;
  }
  // The new backfill is made before the displays reopen. A backfill in full screen sets UI mode 2;
  // a windowed backfill leaves the UI mode alone; no backfill sets mode 0.
  BackfillBlock block = display_backfill_settings(fullscreen);
  if (block.kind) {
    if (fullscreen) platform_set_ui_mode(2);
    if (int32_t err = display_make_backfill(L, block)) {
      platform_display_fade_in(token, 1);
      return err;
    }
  } else {
    platform_set_ui_mode(0);
  }
  int32_t err = reopen_all(L, fullscreen, true);
  platform_display_fade_in(token, 1);
  return err;
}

int32_t cmd_getdisplaymodes(qmState* L) {
  arg_check_count(L, 0, 0);
  // The first call only counts the modes; the second fills width and height pairs, and its own
  // count is what is used.
  const int32_t count = platform_get_display_modes(nullptr);
  if (count < 1) return ERR_NODISPMODES;
  std::vector<int32_t> pairs(size_t(count) * 2);
  const int32_t n = platform_get_display_modes(pairs.data());
  std::vector<std::pair<int32_t, int32_t>> modes;
  for (int32_t i = 0; i < n; ++i) modes.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
  // Pairs sort by width, then height; duplicates are kept. The result table is indexed from 0.
  std::sort(modes.begin(), modes.end());
  vm_new_table(L);
  for (size_t i = 0; i < modes.size(); ++i) {
    vm_new_table(L);
    table_set_number(L, "width", modes[i].first);
    table_set_number(L, "height", modes[i].second);
    vm_raw_seti(L, -2, int32_t(i));
  }
  return 1;
}

// The null entry ends the table.
const qmCommand kDisplayCommands[] = {
    {"CreateDisplay", cmd_createdisplay},
    {"OpenDisplay", cmd_opendisplay},
    {"CloseDisplay", cmd_closedisplay},
    {"FreeDisplay", cmd_freedisplay},
    {"SelectDisplay", cmd_selectdisplay},
    {"ActivateDisplay", cmd_activatedisplay},
    {"SetTitle", cmd_settitle},
    {"HideDisplay", cmd_hidedisplay},
    {"ShowDisplay", cmd_showdisplay},
    {"MoveDisplay", cmd_movedisplay},
    {"ChangeDisplaySize", cmd_changedisplaysize},
    {"ChangeDisplayMode", cmd_changedisplaymode},
    {"SetDisplayAttributes", cmd_setdisplayattributes},
    {"GetDisplayModes", cmd_getdisplaymodes},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kDisplayDocs[] = {
    {"CreateDisplay", "id, options{x, y, width, height, bgpic, title, fillstyle, color, gradientstyle, gradientstartcolor, gradientendcolor, gradientangle, gradientcolors, gradientcenterx, gradientcentery, gradientbalance, gradientborder, texturebrush, texturex, texturey, dragregion, sizeregion, borderless, sizeable, fixed, nohide, nomodeswitch, smoothscale, active, hidepointer, usequartz, noclose, keepproportions, fitscale, scalemode, scalewidth, scaleheight, hidden, layers} = {}", "the display's handle when id is Nil", "ERR_VIDRECMULTI, ERR_FREEADISPLAY, ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_MULTIBGPIC, ERR_DISPLAYDESKTOP"},
    {"OpenDisplay", "id, keepcurrent = False", "", "ERR_WRONGCMDRECVIDEO, ERR_FINDARRAY, ERR_FINDDISPLAY, ERR_WRONGUSAGE, ERR_DISPLAYSIZE"},
    {"CloseDisplay", "id", "", "ERR_WRONGCMDRECVIDEO, ERR_FINDARRAY, ERR_FINDDISPLAY, ERR_WRONGUSAGE, ERR_VIDATTACHED"},
    {"FreeDisplay", "id", "", "ERR_WRONGCMDRECVIDEO, ERR_FINDARRAY, ERR_FINDDISPLAY, ERR_FREEADISPLAY, ERR_ADFFREEDISP"},
    {"SelectDisplay", "id, nofront = False", "", "ERR_WRONGCMDRECVIDEO, ERR_FINDARRAY, ERR_FINDDISPLAY"},
    {"ActivateDisplay", "id, ignored = none", "", "ERR_FINDARRAY, ERR_FINDDISPLAY, ERR_WRONGUSAGE"},
    {"SetTitle", "title (up to 255 characters)", "", "ERR_WRONGUSAGE"},
    {"HideDisplay", "", "", "ERR_WRONGCMDRECVIDEO, ERR_WRONGUSAGE"},
    {"ShowDisplay", "", "", "ERR_WRONGCMDRECVIDEO, ERR_WRONGUSAGE"},
    {"MoveDisplay", "x, y", "", "ERR_WRONGUSAGE"},
    {"ChangeDisplaySize", "width, height, options{x, y, smooth} = {} / width, height, smooth = False", "", "ERR_WRONGUSAGE, ERR_BADDIMENSIONS, ERR_DISPLAYSIZE"},
    {"ChangeDisplayMode", "#DISPMODE_WINDOWED / #DISPMODE_FULLSCREEN, width, height", "", "ERR_WRONGUSAGE, ERR_WRONGCMDRECVIDEO"},
    {"SetDisplayAttributes", "options{x, y, width, height, bgpic, title, fillstyle, color, gradientstyle, gradientstartcolor, gradientendcolor, gradientangle, gradientcolors, gradientcenterx, gradientcentery, gradientbalance, gradientborder, texturebrush, texturex, texturey, dragregion, sizeregion, borderless, sizeable, fixed, nohide, nomodeswitch, smoothscale, active, hidepointer, usequartz, noclose, keepproportions, fitscale, scalemode, scalewidth, scaleheight}", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBGPIC, ERR_MULTIBGPIC, ERR_BADDIMENSIONS, ERR_DISPLAYSIZE"},
    {"GetDisplayModes", "", "a table from index 0 of {width, height}, by width then height", "ERR_NODISPMODES"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kDisplayConstants[] = {
    {"DISPSTATE_OPEN", nullptr, 1},
    {"DISPSTATE_CLOSED", nullptr, 0},
    {"DISPSTATE_MINIMIZED", nullptr, 2},
    {"DISPMODE_FULLSCREEN", nullptr, 2},
    {"DISPMODE_WINDOWED", nullptr, 1},
    {"SCALEMODE_NONE", nullptr, 0},
    {"SCALEMODE_AUTO", nullptr, 1},
    {"SCALEMODE_LAYER", nullptr, 2},
    {"KEEPPOSITION", nullptr, 100000},
    {"ORIENTATION_NONE", nullptr, 0},
    {"ORIENTATION_PORTRAIT", nullptr, 1},
    {"ORIENTATION_LANDSCAPE", nullptr, 3},
    {"ORIENTATION_PORTRAITREV", nullptr, 2},
    {"ORIENTATION_LANDSCAPEREV", nullptr, 4},
    {nullptr, nullptr, 0},
};

// ---- GetAttribute -------------------------------------------------------------------------------

int32_t push_int(qmState* L, int64_t v) {
  // Numbers go to the script as doubles, exact up to 2^53.
  vm_push_number(L, double(v));
  return 1;
}

// An automatic id goes back as its handle, a numbered one as its number: the same forms that
// CreateDisplay and the commands accept.
int32_t push_id(qmState* L, const ObjectId& id) {
  if (id.handle)
    vm_push_lightuserdata(L, id.handle);
  else
    vm_push_number(L, id.number);
  return 1;
}

int32_t display_attribute(qmState* L, int32_t attribute) {
  qmDisplay* d = nullptr;
  // A number 0 as the second argument means the current display; with none current the error names
  // display 0.
  const bool current = vm_type(L, 2) == QM_TNUMBER && vm_to_number(L, 2) == 0;
  if (current) {
    d = display_current();
    if (!d) {
      err_set_number_arg(0);
      return ERR_FINDDISPLAY;
    }
  } else if (int32_t err = find_arg(L, 2, &d)) {
    return err;
  }
  // The border widths are the scaling margins of both sides plus the frame's extra size. Margins
  // of 10 and 10 with a frame_extra_width of 16 give 36, so ATTRMAXWIDTH on a 1920-pixel screen is
  // 1884.
  const int32_t border_w = d->margin[0] + d->margin[2] + d->win.frame_extra_width;
  const int32_t border_h = d->margin[1] + d->margin[3] + d->win.frame_extra_height;
  int32_t sw = 0, sh = 0;
  switch (attribute) {
    case ATTRWIDTH:
      return push_int(L, d->bgpic->width);
    case ATTRHEIGHT:
      return push_int(L, d->bgpic->height);
    case ATTRMAXWIDTH:
      platform_screen_size(&sw, &sh);
      return push_int(L, sw - border_w);
    case ATTRMAXHEIGHT:
      platform_screen_size(&sw, &sh);
      return push_int(L, sh - border_h);
    case ATTRBGPIC:
      return push_id(L, d->bgpic->header.id);
    case ATTRLAYERS:
      return push_int(L, layer_hooks().layer_count(d->bgpic));
    case ATTRXPOS:
      return push_int(L, d->win.x);
    case ATTRYPOS:
      return push_int(L, d->win.y);
    case ATTRCURSORX:
      return push_int(L, d->cursor_x);
    case ATTRCURSORY:
      return push_int(L, d->cursor_y);
    case ATTRBORDERLEFT:
      return push_int(L, d->margin[0] + d->win.frame_left);
    case ATTRBORDERTOP:
      return push_int(L, d->margin[1] + d->win.frame_top);
    case ATTRBORDERRIGHT:
      // The right border is what remains of border_w after the left side: margin[2] +
      // frame_extra_width - frame_left.
      return push_int(L, border_w - d->margin[0] - d->win.frame_left);
    case ATTRBORDERBOTTOM:
      return push_int(L, border_h - d->margin[1] - d->win.frame_top);
    case ATTRHOSTWIDTH:
      platform_screen_size(&sw, &sh);
      return push_int(L, sw);
    case ATTRHOSTHEIGHT:
      platform_screen_size(&sw, &sh);
      return push_int(L, sh);
    case ATTRHOSTDEPTH: {
      // 24- and 32-bit desktops both answer 32.
      ScreenInfo s;
      // A failed screen query answers 32.
      const int32_t bits = platform_screen_info(&s) == 0 ? s.bits : 32;
      return push_int(L, bits >= 24 ? 32 : bits);
    }
    case ATTRPOINTER:
      return d->pointer ? push_id(L, static_cast<qmPointer*>(d->pointer)->header.id)
                        : push_int(L, 0);
    case ATTRSTATE:
      return push_int(L, d->win.state);
    case ATTRACTIVE:
      return push_int(L, d->active);
    case ATTRMODE:
      return push_int(L, ds().fullscreen ? 2 : 1);
    case ATTRSCALEMODE:
      // scale_auto wins when both modes are set.
      return push_int(L, d->scale_auto ? 1 : d->scale_layer ? 2 : 0);
    case ATTRSCALEWIDTH:
      // Without a scale size the window's size is answered.
      return push_int(L, d->scale_width > 0 ? d->scale_width : d->win.width);
    case ATTRSCALEHEIGHT:
      return push_int(L, d->scale_height > 0 ? d->scale_height : d->win.height);
    case ATTRBORDERLESS:
      // The window flags are answered bit by bit: bit 0, 1, 2, 3, 5 and 14 in the order of these
      // cases.
      return push_int(L, d->win.flags & 1);
    case ATTRSIZEABLE:
      return push_int(L, d->win.flags >> 1 & 1);
    case ATTRFIXED:
      return push_int(L, d->win.flags >> 2 & 1);
    case ATTRNOMODESWITCH:
      return push_int(L, d->win.flags >> 3 & 1);
    case ATTRNOHIDE:
      return push_int(L, d->win.flags >> 5 & 1);
    case ATTRNOCLOSE:
      return push_int(L, d->win.flags >> 14 & 1);
    case ATTRTITLE:
      vm_push_string(L, d->win.title);
      return 1;
    case ATTRMARGINLEFT:
      return push_int(L, d->text_margin_left);
    case ATTRMARGINRIGHT:
      return push_int(L, d->text_margin_right);
    case ATTROUTPUTDEVICE: {
      // A double-buffered display answers three zeros.
      if (d->double_buffer) {
        for (int i = 0; i < 3; ++i) vm_push_number(L, 0);
        return 3;
      }
      // The selected object's type and id, then where in it drawing goes (picture, mask or alpha
      // channel); the display and a picture's layers have no output type of their own.
      const auto* t = static_cast<const OutputTarget*>(d->select_target);
      // Only an active target while the output type is not the display counts as selected. Its
      // layers report its id with type 0 and output 0; otherwise an unselected display reports 0,
      // its own id, 0.
      const bool selected = d->output_type != kOutputDisplay && t && t->active;
      const bool own = !selected || d->output_type == TARGET_LAYERS;
      push_int(L, own ? 0 : t->object_type);
      push_id(L, selected ? t->id : d->header.id);
      push_int(L, own ? 0 : d->output_type);
      return 3;
    }
    case ATTRDOUBLEBUFFER:
      // A double buffer that is suspended (output_switch[1]) still counts.
      return push_int(L, (d->double_buffer || d->output_switch[1]) ? 1 : 0);
    case ATTRMASKMODE:
      return push_int(L, graphics_mask_mode());
    case ATTRALPHAINTENSITY:
      return push_int(L, graphics_alpha_intensity());
    case ATTRLAYERSON:
      return push_int(L, d->layers);
    case ATTRFONTASCENDER:
    case ATTRFONTDESCENDER:
    case ATTRFONTNAME:
    case ATTRFONTSIZE:
    case ATTRFONTSCALABLE:
    case ATTRFONTAA: {
      FontAttributes font;
      // With no current font the font attributes are unknown.
      if (!graphics_current_font(&font)) return ERR_UNKNOWNATTR;
      return graphics_push_font_attribute(L, attribute, font);
    }
    case ATTRORIENTATION:
      // Orientation and keyboard are always 0.
      return push_int(L, 0);
    case ATTRKEYBOARD:
      return push_int(L, 0);
    default:
      return ERR_UNKNOWNATTR;
  }
}

}  // namespace

int32_t display_size_change(qmState* L, qmDisplay* d, int32_t x, int32_t y, int32_t width,
                            int32_t height, bool program_request, bool smooth, bool no_refresh,
                            int32_t (*between_bands)()) {
  // The size cap is checked before anything changes, so an oversized request returns ERR_MEM with
  // the display untouched.
  if (!display_size_allowed(width, height)) return ERR_MEM;
  if (program_request && d->double_buffer) dblbuf_end_display(d);
  qmBGPic* pic = d->bgpic;
  const bool scaled = d->scale_width > 0 && d->scale_height > 0;
  // A layer-scaled display asked by the program keeps its window at the scale size: only the
  // picture changes size and is scaled into the window, with factors of scale size over picture
  // size, so 1280x720 over 640x360 gives 2.0. The window is not resized or moved, and an unchanged
  // size does nothing.
  if (d->scale_layer && scaled && program_request) {
    if (width == pic->width && height == pic->height) return 0;
    if (int32_t err = bgpic_resize(pic, width, height, smooth, between_bands)) return err;
    // The window keeps its scale size: the picture's display image stays at it.
    if (int32_t err = bgpic_scale_current(pic, d->scale_width, d->scale_height,
                                          d->smooth_scale != 0, between_bands))
      return err;
    d->scale_x = double(d->scale_width) / width;
    d->scale_y = double(d->scale_height) / height;
    if (int32_t err = layer_hooks().rebuild_layers(L, d)) return err;
    if (int32_t err = display_make_buffers(d, true, between_bands)) return err;
    if (!no_refresh)
      if (int32_t err = display_refresh(L, d, between_bands)) return err;
    reset_text_cursor(d);
    return 0;
  }
  // The old geometry serves the rollback below and the resize or move decision.
  const int32_t old_x = d->win.x, old_y = d->win.y, old_w = d->win.width, old_h = d->win.height;
  // A program request moves and resizes the window unless the display scales automatically; in
  // that mode the window keeps its size and position and only the picture changes.
  if (program_request && !d->scale_auto) {
    d->win.x = x;
    d->win.y = y;
    d->win.width = width;
    d->win.height = height;
    display_resolve_position(d);
  } else if (!program_request) {
    d->win.width = width;
    d->win.height = height;
    if ((d->scale_auto || d->scale_layer) && (d->win.flags & WINFLAG_KEEPPROPORTIONS) &&
        !shaped(pic)) {
      int32_t sw = width, sh = int32_t(std::lround(double(pic->height) / pic->width * width));
      if (sh > height) {
        sw = int32_t(std::lround(double(pic->width) / pic->height * height));
        sh = height;
      }
      d->margin[0] = (width - sw) / 2;
      d->margin[2] = width - sw - d->margin[0];
      d->margin[1] = (height - sh) / 2;
      d->margin[3] = height - sh - d->margin[1];
      d->scale_width = sw;
      d->scale_height = sh;
    } else if (d->scale_auto || d->scale_layer) {
      std::fill(std::begin(d->margin), std::end(d->margin), 0);
      d->scale_width = width;
      d->scale_height = height;
    }
  }
  // The rollback happens before any platform call or picture change, so a refused request leaves
  // the record as it was; the error argument reads as width x height.
  if (program_request && !shaped(pic) && (width > 32767 || height > 32767)) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", width, height);
    err_set_string_arg(text);
    d->win.x = old_x, d->win.y = old_y, d->win.width = old_w, d->win.height = old_h;
    return ERR_DISPLAYSIZE;
  }
  // Only an unshaped window that is not closed is resized or moved here, and its regions made
  // again; a shaped one is reopened further down instead.
  if (!shaped(pic) && !no_refresh && d->win.state != DISPSTATE_CLOSED) {
    if (d->win.width != old_w || d->win.height != old_h)
      platform_window_resize(&d->win);
    else if (d->win.x != old_x || d->win.y != old_y)
      platform_window_move(&d->win);
    if (!d->drag.given) d->drag.count = 0;
    if (!d->size.given) d->size.count = 0;
    display_region_defaults(d);
    platform_window_regions_changed(&d->win);
  }
  // A user resize in automatic scale mode leaves the picture and its buffers as they are: only the
  // scale factors, the layers and the blit view follow, and the text cursor is kept.
  const bool window_resize_scaled = !program_request && d->scale_auto;
  // The picture takes the new size on program requests and on user resizes of an unscaled display;
  // layer scaling keeps the picture's size on a user resize.
  if (!d->scale_auto || program_request) {
    if (!(d->scale_layer && !program_request)) {
      if (int32_t err = bgpic_resize(pic, width, height, smooth, between_bands)) return err;
    }
  }
  // Layer scaling on a window resize: the picture keeps its size and its display image is made at
  // the scale size, which the background buffers and the composition then have.
  if (d->scale_layer && !program_request && d->scale_width > 0 && d->scale_height > 0)
    if (int32_t err = bgpic_scale_current(pic, d->scale_width, d->scale_height,
                                          d->smooth_scale != 0, between_bands))
      return err;
  // Without a scale size the display draws at 1:1.
  if (d->scale_width > 0 && d->scale_height > 0) {
    d->scale_x = double(d->scale_width) / pic->width;
    d->scale_y = double(d->scale_height) / pic->height;
  } else {
    d->scale_x = d->scale_y = 1.0;
  }
  if (int32_t err = layer_hooks().rebuild_layers(L, d)) return err;
  if (!window_resize_scaled) {
    if (int32_t err = display_make_buffers(d, true, between_bands)) return err;
  }
  // Binding again makes the display's blit view follow the picture's new bitmaps.
  display_bind_bgpic(d, pic);
  // A double-buffered display in automatic scale mode gets a front buffer of its new scale size,
  // black until the next Flip fills it.
  if ((d->double_buffer || d->output_switch[1]) && d->scale_auto && d->scale_width > 0 &&
      d->scale_height > 0)
    if (int32_t err = dblbuf_resize_front(d, d->scale_width, d->scale_height)) return err;
  if (!no_refresh) {
    // An open shaped window is closed and opened again, so its shape is made from the resized
    // picture; otherwise the display is refreshed, and a nonzero between_bands code is returned
    // from the refresh.
    if (shaped(pic) && d->win.state == DISPSTATE_OPEN) {
      const int32_t active = d->active;
      display_close(d);
      if (int32_t err = display_open(L, d, active)) return err;
    } else if (int32_t err = display_refresh(L, d, between_bands)) {
      return err;
    }
  }
  if (window_resize_scaled) return 0;
  reset_text_cursor(d);
  return 0;
}

int32_t display_set_attributes(qmState* L, int32_t t, bool refresh) {
  qmDisplay* d = nullptr;
  if (int32_t err = current_or_fail(&d)) return err;
  // Both the copy-based attribute change and DisplayBGPic's use of it run without double
  // buffering.
  if (d->double_buffer) dblbuf_end_display(d);  // the attributes change without double buffering
  return set_attributes(L, d, t, refresh);
}

}  // namespace qm

using namespace qm;

int32_t display_init(qmState* L) {
  DisplaySystem& s = display_system();
  // The mutex is made on the first call and kept on later ones; failing to make it returns
  // ERR_SEMAPHORE before anything is registered.
  if (!s.mutex) s.mutex = platform_mutex_create();
  if (!s.mutex) return ERR_SEMAPHORE;
  display_install_services();
  graphics_set_attribute_handler(OBJ_DISPLAY, display_attribute);
  // The display list's head is handed to the library opener with the command and constant tables,
  // and the descriptions are attached only after the commands are registered.
  if (int32_t err =
          picture_library_open(L, kDisplayCommands, kDisplayConstants, "display", &s.list))
    return err;
  if (int32_t err = library_describe(kDisplayCommands, kDisplayDocs)) return err;
  drawtarget_install_hooks();
  return clipregion_open(L);
}

// Display records and their lifecycle: the list and the current display, creating a record with
// its options and its own picture, preparing and opening its window, closing, freeing and the
// clean-up at exit, and the display's services to the blit layer and the picture libraries.
#include "display/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "display/asyncdraw.h"
#include "display/bgpic.h"
#include "display/brush.h"
#include "display/fill.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/input_events.h"
#include "display/picture.h"
#include "display/snapshot.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/blit.h"
#include "platform/input_queue.h"
#include "runtime/args.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"

namespace qm {

namespace {

// The process-wide display state that every function here reads or changes: the list of display
// records, the current display, the optional list mutex, and the up, recording and fullscreen
// flags.
DisplaySystem g_displays;

void sync_output(qmDisplay* d);

// True when the display scales automatically or scales its layers; display_read_options sets both
// fields from the window flags, and only one of the two scale-mode flags can be set at a time.
bool has_scale_mode(const qmDisplay* d) {
  return d->scale_auto || d->scale_layer;
}

// ---- the list -----------------------------------------------------------------------------------

void list_link(qmDisplay* d) {
  DisplaySystem& ds = g_displays;
  // The lock is taken only once the mutex exists; before that, the list is changed without a lock.
  if (ds.mutex) platform_mutex_lock(ds.mutex);
  d->header.next = nullptr;
  if (d->backfill) {
    d->header.next = ds.list;
    ds.list = &d->header;
  } else {
    // Walks the links to the last null `next` and hangs the record there.
    ObjectHeader** p = &ds.list;
    while (*p) p = &(*p)->next;
    *p = &d->header;
  }
  if (ds.mutex) platform_mutex_unlock(ds.mutex);
}

// Unlinks the first link that points at this record; a record that is not in the list leaves the
// list unchanged. The record's own `next` is left as it was.
void list_unlink(qmDisplay* d) {
  DisplaySystem& ds = g_displays;
  if (ds.mutex) platform_mutex_lock(ds.mutex);
  for (ObjectHeader** p = &ds.list; *p; p = &(*p)->next) {
    if (*p == &d->header) {
      *p = d->header.next;
      break;
    }
  }
  if (ds.mutex) platform_mutex_unlock(ds.mutex);
}

// ---- regions ------------------------------------------------------------------------------------

// The region table under key: entries from index 0 up to the first nil. An absent key keeps set.
int32_t read_regions(qmState* L, int32_t t, const char* key, RegionSet* set) {
  vm_push_string(L, key);
  vm_get_table(L, t);
  const int32_t rt = vm_get_top(L);
  // Pops the value that vm_get_table pushed, on every return path, so the stack stays balanced.
  struct Pop {
    qmState* L;
    ~Pop() { vm_pop(L, 1); }
  } pop{L};
  if (vm_type(L, rt) == QM_TNIL) return 0;
  if (vm_type(L, rt) != QM_TTABLE) return ERR_WRONGUSAGE;
  int32_t count = 0;
  // Entries are collected here first, so an invalid entry returns an error and leaves `set`
  // exactly as it was.
  DisplayRegion regions[kMaxRegions];
  // Reading starts at index 0 and stops at the first nil, so entries after a gap are never read.
  for (int32_t i = 0;; ++i) {
    vm_raw_geti(L, rt, i);
    const int32_t et = vm_get_top(L);
    if (vm_type(L, et) == QM_TNIL) {
      vm_pop(L, 1);
      break;
    }
    int32_t err = 0;
    DisplayRegion r;
    r.type = REGION_BOX;
    // An entry beyond kMaxRegions is an error rather than being dropped, and the check comes
    // before the store, so `regions` never overflows.
    if (count >= kMaxRegions || vm_type(L, et) != QM_TTABLE) err = ERR_WRONGUSAGE;
    // The type defaults to REGION_BOX when absent, and only that type is accepted.
    if (!err) opt_get_int(L, et, "type", &r.type, nullptr);
    if (!err && r.type != REGION_BOX) err = ERR_WRONGUSAGE;
    int32_t* fields[] = {&r.x, &r.y, &r.width, &r.height};
    const char* names[] = {"x", "y", "width", "height"};
    // All four of x, y, width and height must be present; the first one missing gives
    // ERR_MISSINGPARAMTR.
    for (int32_t f = 0; f < 4 && !err; ++f)
      if (opt_get_int(L, et, names[f], fields[f], nullptr) == 0) err = ERR_MISSINGPARAMTR;
    if (!err && (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1)) err = ERR_WRONGUSAGE;
    // The entry is popped before an error return, so only the table is left for Pop to remove.
    vm_pop(L, 1);
    if (err) return err;
    regions[count++] = r;
  }
  // Both copies get the entries; display_open rebuilds `used` from `unscaled` when the display
  // scales, so repeated opens never scale a region twice.
  for (int32_t i = 0; i < count; ++i) set->used[i] = set->unscaled[i] = regions[i];
  set->count = count;
  // An empty table sets count 0 and given 0, so the regions fall back to the defaults when the
  // display opens. For example, {{x=0, y=0, width=100, height=20}} gives count 1 and given 1.
  set->given = count > 0 ? 1 : 0;
  return 0;
}

// Shrinks a region to fit a width-by-height area and keeps each side at least 1. The sums are
// taken in 64 bits so a large x + width cannot overflow. Example on 640 wide: x=600, width=100
// becomes width 40; x=700 gives width -60, then x=639 and width 1.
void clamp_region(DisplayRegion& r, int32_t width, int32_t height) {
  if (int64_t(r.x) + r.width > width) r.width = width - r.x;
  if (int64_t(r.y) + r.height > height) r.height = height - r.y;
  if (r.x >= width) r.x = width - 1;
  if (r.y >= height) r.y = height - 1;
  r.width = std::max(r.width, 1);
  r.height = std::max(r.height, 1);
}

// ---- the display's own picture ----------------------------------------------------------------

int32_t make_own_bgpic(qmState* L, qmDisplay* d) {
  // `fill` holds the gradient and texture settings copied from the display; every error return
  // before bgpic_create frees them.
  FillOptions fill;
  fill.kind = d->fill_style == 0 ? FILLCOLOR : d->fill_style;
  fill.colour = d->fill_colour;
  fill.gradient = d->gradient;
  fill.texture_brush = d->texture_brush;
  fill.texture_x = d->texture_x;
  fill.texture_y = d->texture_y;
  // Display 1 owns BGPic 1 before the first display opens; every other display's picture gets an
  // automatic id. The desktop display's picture is left unfilled: it receives the desktop.
  ObjectId id = automatic_id();
  // Only display number 1, made before the display system is up, takes BGPic 1; a handle id or a
  // later display keeps the automatic id.
  const bool owns_one = !g_displays.up && d->header.id.number == 1 && !d->header.id.handle;
  const bool desktop = owns_one && display_wants_desktop(d);
  if (owns_one) {
    id = ObjectId{1, nullptr};
    qmBGPic* existing = nullptr;
    // A desktop display cannot take BGPic 1 when that picture already exists, so creation fails
    // with ERR_DISPLAYDESKTOP.
    if (desktop && bgpic_find(id, 0, &existing) == 0) {
      fill_options_free(fill);
      return ERR_DISPLAYDESKTOP;
    }
  }
  qmBitmap* bm = nullptr;
  if (desktop) {
    bm = qmos_alloc_bitmap(d->win.width, d->win.height);
    if (!bm) {
      fill_options_free(fill);
      return ERR_MEM;
    }
    // The desktop picture starts as zeroed pixels sized to the window; the desktop is put into it
    // later.
    std::memset(bm->pixels, 0, size_t(bm->bytes_per_row) * size_t(bm->height));
  } else if (int32_t err = fill_render(fill, d->win.width, d->win.height, &bm)) {
    fill_options_free(fill);
    return err;
  }
  if (owns_one && !desktop) {
    // Any existing BGPic 1 is freed so the new picture can take its id. If that fails, the bitmap
    // just made is freed as well.
    if (int32_t err = bgpic_free_by_id(L, id, false)) {
      qmos_free_bitmap(bm);
      fill_options_free(fill);
      return err;
    }
  }
  qmBGPic* pic = nullptr;
  // Colour pictures are plain pixels; gradients and textures can be made again at any size.
  const int32_t rerender = fill.kind == FILLCOLOR ? 0 : 1;
  if (int32_t err = bgpic_create(id, rerender, d->win.width, d->win.height, d->win.width, nullptr,
                                 bm, nullptr, -1, nullptr, nullptr, &fill, &pic))
    return err;
  // bgpic_owned marks a picture made here; release_record frees only owned pictures, so a picture
  // bound with the bgpic option outlives the display.
  d->bgpic = pic;
  d->bgpic_owned = 1;
  return 0;
}

// ---- pictures made ready for transitions --------------------------------------------------------

bool g_transitions_expected = false;  // display_expect_transitions was called

// The pictures a transition works in (the old and the new picture, and the two that the moving,
// fading and scaling families add) are made ready ahead, not in its set-up, at the size of the
// largest display with buffers (they serve pictures of that size or smaller), leaving out one
// being freed; only once transitions are expected.
void prepare_transition_pictures(const qmDisplay* leaving) {
  // The old picture, the new picture, and the two that the moving, fading and scaling families
  // add.
  constexpr int32_t kTransitionPictures = 4;
  // Nothing is allocated until display_expect_transitions has run once.
  if (!g_transitions_expected) return;
  const qmBitmap* largest = nullptr;
  for (ObjectHeader* h = g_displays.list; h; h = h->next) {
    const qmDisplay* d = display_of(h);
    const qmBitmap* b = d->buffer1;
    if (d == leaving || !b) continue;
    // Areas are compared in 64 bits. For example, a 1920x1080 buffer (2073600 pixels) beats a
    // 1280x1024 one (1310720 pixels).
    if (!largest || int64_t(b->width) * b->height > int64_t(largest->width) * largest->height)
      largest = b;
  }
  // When no display has buffers, nothing is prepared.
  if (largest) qmos_prepare_bitmaps(largest->width, largest->height, kTransitionPictures);
}

// ---- the free worker ----------------------------------------------------------------------------

void release_record(qmState* L, qmDisplay* d, bool at_exit) {
  // At exit the video hooks, the picture free and the transition preparation are skipped; only the
  // record's own resources are released.
  if (!at_exit) video_hooks().detach_display(L, d);
  // The draw target is released and the window closed before the bitmaps it may present are freed.
  drawtarget_release(d);
  if (d->win.state != DISPSTATE_CLOSED) display_close(d, false);
  if (!at_exit && d->bgpic_owned && d->bgpic) bgpic_free_by_id(L, d->bgpic->header.id, false);
  d->bgpic = nullptr;
  qmos_free_bitmap(d->buffer1);
  qmos_free_bitmap(d->buffer2);
  // Drops the kept bitmaps along with this display's buffers, before the transition pictures are
  // made again for the remaining displays.
  qmos_drop_kept_bitmaps();                      // with the buffers that the display prepared
  if (!at_exit) prepare_transition_pictures(d);  // for the displays left
  qmos_free_bitmap(d->scaled_output);
  qmos_free_bitmap(d->double_buffer_bitmap);
  qmos_free_mask(d->scaled_mask);
  qmos_free_alpha(d->scaled_alpha);
  // The pointers are reset so the record no longer names freed bitmaps, even though destroy
  // deletes it next.
  d->buffer1 = d->buffer2 = d->scaled_output = d->double_buffer_bitmap = nullptr;
  d->scaled_mask = nullptr;
  d->scaled_alpha = nullptr;
  platform_display_free(&d->win);
  // Callback references can be freed only through a VM state; each slot set to -1 counts as empty.
  if (L) {
    for (auto& slot : d->callbacks)
      for (int32_t& ref : slot)
        if (ref != -1) {
          vm_ref_free(L, QM_REGISTRYINDEX, ref);
          ref = -1;
        }
  }
  std::free(d->dirty.entries);
  d->dirty = DirtyList{};
  // With no state given, the reference list is freed through picture_state().
  if (d->header.refs) reflist_free(L ? L : picture_state(), d->header.refs);
  d->header.refs = nullptr;
}

// The caller must unlink the record first: display_create, display_free_by_id and display_cleanup
// all take it off the list before calling this.
void destroy(qmState* L, qmDisplay* d, bool at_exit) {
  release_record(L, d, at_exit);
  delete d;
}

// ---- the blit layer's view --------------------------------------------------------------------

void sync_output(qmDisplay* d) {
  // Copies the display's current picture, buffers and scaling into the output record the blit
  // layer reads. Call it after any change to these.
  qmBlitOutput& o = d->output;
  o.object_type = kOutputDisplay;
  o.layers_on = d->layers;
  // The display composes and presents the picture's display image (at the scale size when the
  // display scales its layers).
  d->picture.width = d->bgpic ? d->bgpic->display_width : 0;
  d->picture.height = d->bgpic ? d->bgpic->display_height : 0;
  d->picture.sprites = d->bgpic ? static_cast<const qmSpriteRect*>(d->bgpic->sprites) : nullptr;
  d->picture.owner = d->bgpic;
  o.picture = d->bgpic ? &d->picture : nullptr;
  o.target_mask = nullptr;
  o.target_alpha = nullptr;
  o.front = display_front(d);
  o.back = d->buffer2;
  // Scaling is on only when both scale sizes are positive and differ from the display image. For
  // example, 1280x960 over a 640x480 image gives 1; a scale size equal to the image gives 0.
  o.scaled =
      (d->scale_width > 0 && d->scale_height > 0 && d->bgpic &&
       (d->scale_width != d->bgpic->display_width || d->scale_height != d->bgpic->display_height))
          ? 1
          : 0;
  o.scaled_width = o.scaled ? d->scale_width : 0;
  o.scaled_height = o.scaled ? d->scale_height : 0;
  o.smooth_scale = d->smooth_scale;
  o.double_buffer = d->double_buffer;
  o.second_buffer = d->output_switch[1];
  o.owner = &d->win;
  // The left and top margins become the window offsets, so the picture is drawn inside the border
  // strips.
  d->win.offset_x = d->margin[0];
  d->win.offset_y = d->margin[1];
}

// ---- services -----------------------------------------------------------------------------------

bool shown_by_display_hook(const qmBGPic* pic) {
  return display_shows_bgpic(pic);
}

// Null when no display is current.
qmBGPic* current_bgpic_hook() {
  qmDisplay* d = g_displays.current;
  return d ? d->bgpic : nullptr;
}

// The area is the whole picture at its own width and height (not the display image size), from
// 0,0. It answers false when there is no current display or it has no picture.
bool output_area_hook(int32_t* x, int32_t* y, int32_t* w, int32_t* h) {
  qmDisplay* d = g_displays.current;
  if (!d || !d->bgpic) return false;
  *x = 0;
  *y = 0;
  *w = d->bgpic->width;
  *h = d->bgpic->height;
  return true;
}

void draw_borders_service(qmBlitOutput* output) {
  // The output's owner is the window inside a display record; display_of maps it back to the
  // record.
  if (output && output->owner)
    display_draw_borders(display_of(static_cast<qmDisplayWindow*>(output->owner)));
}

void refresh_service(qmBlitOutput* output, int32_t, int32_t) {
  if (!output || !output->owner) return;
  qmDisplay* d = display_of(static_cast<qmDisplayWindow*>(output->owner));
  // Double buffering, also while a selection suspends it, shows its front.
  const bool buffered = d->double_buffer || d->output_switch[1];
  // A scaled, buffered display presents its whole scaled output.
  if (buffered && d->scaled_output) {
    display_present_rect(d->scaled_output, 0, 0, output, 0, 0, d->scaled_output->width,
                         d->scaled_output->height, 1);
    return;
  }
  // Marking the whole screen buffer makes the platform show it again without composing anything.
  if (buffered) {  // the window's screen buffer is the front and shows the last Flip
    if (d->win.platform) screen_mark_all(d->win.platform->screen);
    return;
  }
  // Unbuffered: the front is presented at the display image size.
  if (!d->bgpic || !output->front) return;
  display_present_rect(output->front, 0, 0, output, 0, 0, d->bgpic->display_width,
                       d->bgpic->display_height, 1);
}

}  // namespace

// Runs once; the first call prepares the pictures for the displays that already have buffers.
void display_expect_transitions() {
  if (g_transitions_expected) return;
  g_transitions_expected = true;
  prepare_transition_pictures(nullptr);
}

// Three kinds of snapshot: the desktop needs no display; SNAPDISPLAY copies the picture; any other
// type copies the open window's screen buffer. The caller owns the bitmap returned in `out`.
int32_t display_snapshot(int32_t type, qmBitmap** out) {
  *out = nullptr;
  qmDisplay* d = g_displays.current;
  if (type == SNAPDESKTOP) {
    int32_t w = 0, h = 0;
    platform_screen_size(&w, &h);
    *out = platform_screen_grab(0, 0, w, h);
    return *out ? 0 : ERR_MEM;
  }
  if (!d) return ERR_CLOSEDDISPDRAW;
  if (type == SNAPDISPLAY) {
    qmBGPic* pic = d->bgpic;
    // While double buffering, the double-buffer bitmap is taken in place of the picture.
    const qmBitmap* from =
        d->double_buffer && d->double_buffer_bitmap ? d->double_buffer_bitmap : nullptr;
    const int32_t w = from ? from->width : pic->width, h = from ? from->height : pic->height;
    qmBitmap* bm = qmos_alloc_bitmap(w, h);
    if (!bm) return ERR_MEM;
    if (from) {
      // Copies h rows at the row stride of the new bitmap, which has the source's width.
      std::memcpy(bm->pixels, from->pixels, size_t(bm->bytes_per_row) * size_t(h));
    } else {
      // The picture at its own size: a display that scales its layers keeps a larger display image.
      const bool scaled = pic->display_width != pic->width || pic->display_height != pic->height;
      // A picture whose display image differs from its own size is read from its working bitmap,
      // at the picture's size.
      const qmBitmap* image = scaled ? pic->working.bitmap : display_front(d);
      std::memcpy(bm->pixels, image->pixels, size_t(bm->bytes_per_row) * size_t(h));
      // Layers and sprites are drawn over the copy, so the snapshot shows what the display
      // composes.
      layer_hooks().redraw_rect(pic, bm, 0, 0, w, h);
    }
    *out = bm;
    return 0;
  }
  // The window: what its screen buffer shows, the picture with its border margins.
  if (d->win.state != DISPSTATE_OPEN || !d->win.platform) return ERR_CLOSEDDISPDRAW;
  const qmScreenBuffer& screen = d->win.platform->screen;
  qmBitmap* bm = qmos_alloc_bitmap(screen.width, screen.height);
  if (!bm) return ERR_MEM;
  // Pixels per row, at four bytes per pixel.
  const int32_t ppr = bm->bytes_per_row / 4;
  for (int32_t y = 0; y < screen.height; ++y) {
    const uint32_t* in = screen.row(y);
    uint32_t* row = bm->pixels + size_t(y) * size_t(ppr);
    // Each 32-bit pixel of the screen buffer is stored with its byte order reversed.
    for (int32_t x = 0; x < screen.width; ++x) row[x] = __builtin_bswap32(in[x]);
  }
  *out = bm;
  return 0;
}

DisplaySystem& display_system() {
  return g_displays;
}
qmDisplay* display_current() {
  return g_displays.current;
}

// Linear search over the list. A miss gives ERR_FINDARRAY for a handle id, or ERR_FINDDISPLAY with
// the number recorded as the error argument.
int32_t display_find(const ObjectId& id, qmDisplay** out) {
  *out = nullptr;
  for (ObjectHeader* h = g_displays.list; h; h = h->next) {
    if (h->id == id) {
      *out = display_of(h);
      return 0;
    }
  }
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDDISPLAY;
}

// True when any display in the list shows this picture.
bool display_shows_bgpic(const qmBGPic* pic) {
  for (ObjectHeader* h = g_displays.list; h; h = h->next)
    if (display_of(h)->bgpic == pic) return true;
  return false;
}

// buffer1 counts as the front only when it matches the display image size, as it may not after a
// resize and before new buffers are made; otherwise the picture's current bitmap is used.
qmBitmap* display_front(const qmDisplay* d) {
  const qmBGPic* pic = d ? d->bgpic : nullptr;
  if (!pic) return nullptr;
  const qmBitmap* b = d->buffer1;
  if (b && b->width == pic->display_width && b->height == pic->display_height) return d->buffer1;
  return pic->current.bitmap;
}

// The first display showing the picture gives its front; a picture no display shows gives its
// current bitmap.
qmBitmap* bgpic_shown_image(const qmBGPic* pic) {
  if (!pic) return nullptr;
  for (ObjectHeader* h = g_displays.list; h; h = h->next)
    if (display_of(h)->bgpic == pic) return display_front(display_of(h));
  return pic->current.bitmap;
}

// Connects this module's callbacks to the blit layer, the output hooks and snapshots;
// display_cleanup resets the output and snapshot hooks again.
void display_install_services() {
  qmGfxServices& s = gfx_services();
  s.window_blit = platform_window_blit_output;
  s.draw_borders = draw_borders_service;
  s.display_refresh = refresh_service;
  OutputHooks& o = output_hooks();
  o.shown_by_display = shown_by_display_hook;
  o.current_bgpic = current_bgpic_hook;
  o.output_area = output_area_hook;
  snapshot_hooks().capture = display_snapshot;
  display_install_window_glue();
}

void display_bind_bgpic(qmDisplay* d, qmBGPic* pic) {
  // Switching to a different picture clears the old picture's sprites; binding the same picture
  // again keeps them.
  if (d->bgpic && d->bgpic != pic) layer_hooks().clear_sprites(d->bgpic);
  d->bgpic = pic;
  sync_output(d);
}

void display_make_current(qmDisplay* d) {
  // The previous current display leaves its draw target before the switch; null clears both the
  // current display and the blit layer's current output.
  if (g_displays.current && g_displays.current != d) drawtarget_leave(g_displays.current);
  g_displays.current = d;
  if (d) sync_output(d);
  blit_globals().current = d ? drawtarget_output(d) : nullptr;
}

// ---- options ------------------------------------------------------------------------------------

int32_t display_read_options(qmState* L, int32_t t, qmDisplay* d, bool attribute_mode,
                             bool* scale_given) {
  *scale_given = false;
  const DisplaySystem& ds = g_displays;
  // Changing attributes while recording skips the regions, flags, position and scale, and reads
  // only the picture, size and fill.
  if (!attribute_mode || !ds.recording) {
    if (int32_t err = read_regions(L, t, "dragregion", &d->drag)) return err;
    if (int32_t err = read_regions(L, t, "sizeregion", &d->size)) return err;
    struct FlagKey {
      const char* key;
      uint32_t bit;
    };
    static constexpr FlagKey kFlags[] = {
        {"borderless", WINFLAG_BORDERLESS},
        {"sizeable", WINFLAG_SIZEABLE},
        {"fixed", WINFLAG_FIXED},
        {"nomodeswitch", WINFLAG_NOMODESWITCH},
        {"hidepointer", WINFLAG_HIDEPOINTER},
        {"nohide", WINFLAG_NOHIDE},
        {"smoothscale", WINFLAG_SMOOTHSCALE},
        {"active", WINFLAG_ACTIVE},
        {"usequartz", WINFLAG_USEQUARTZ},
        {"noclose", WINFLAG_NOCLOSE},
        {"keepproportions", WINFLAG_KEEPPROPORTIONS},
        {"fitscale", WINFLAG_FITSCALE},
    };
    for (const FlagKey& f : kFlags) {
      vm_push_string(L, f.key);
      vm_get_table(L, t);
      // Only keys that are present change a flag: present and false clears the bit, and absent
      // keeps it.
      const bool present = vm_type(L, -1) != QM_TNIL;
      vm_pop(L, 1);
      if (!present) continue;
      if (table_flag(L, t, f.key))
        d->win.flags |= f.bit;
      else
        d->win.flags &= ~f.bit;
    }
    opt_get_int(L, t, "x", &d->win.x, nullptr);
    opt_get_int(L, t, "y", &d->win.y, nullptr);
    int32_t given = 0;
    // A scale size of 0 is refused; negative values are percentages resolved further down.
    if (opt_get_int(L, t, "scalewidth", &d->scale_width, &given) && d->scale_width == 0)
      return ERR_WRONGUSAGE;
    if (given) *scale_given = true;
    given = 0;
    if (opt_get_int(L, t, "scaleheight", &d->scale_height, &given) && d->scale_height == 0)
      return ERR_WRONGUSAGE;
    if (given) *scale_given = true;
    int32_t mode = 0;
    if (opt_get_int(L, t, "scalemode", &mode, nullptr)) {
      switch (mode) {
        case 0:
          // Mode 0 turns scaling off and zeroes the margins and scale sizes; modes 1 and 2 each
          // clear the other's flag.
          d->win.flags &= ~(WINFLAG_SCALEMODE_AUTO | WINFLAG_SCALEMODE_LAYER);
          std::fill(std::begin(d->margin), std::end(d->margin), 0);
          d->scale_width = d->scale_height = 0;
          break;
        case 1:
          d->win.flags = (d->win.flags | WINFLAG_SCALEMODE_AUTO) & ~WINFLAG_SCALEMODE_LAYER;
          break;
        case 2:
          d->win.flags = (d->win.flags | WINFLAG_SCALEMODE_LAYER) & ~WINFLAG_SCALEMODE_AUTO;
          break;
        default:
          return ERR_WRONGUSAGE;
      }
    }
  }
  ObjectId pic_id;
  int32_t pic_given = 0;
  opt_get_id(L, t, "bgpic", &pic_id, &pic_given);
  if (pic_given) {
    qmBGPic* pic = nullptr;
    if (int32_t err = bgpic_find(pic_id, 0, &pic)) return err;
    // A picture another display already shows is refused with ERR_MULTIBGPIC. In attribute mode
    // the current display may keep its own picture.
    for (ObjectHeader* h = ds.list; h; h = h->next) {
      const qmDisplay* other = display_of(h);
      if (other->bgpic != pic) continue;
      if (!attribute_mode || other != ds.current) return ERR_MULTIBGPIC;
    }
    // The video hooks are detached when the display moves to a different picture.
    if (d->bgpic && d->bgpic != pic) video_hooks().detach_display(L, d);
    d->bgpic = pic;
    // The window takes the picture's size; in attribute mode width and height below may still
    // override it.
    d->win.width = pic->width;
    d->win.height = pic->height;
  }
  if (!pic_given || attribute_mode) {
    opt_get_int(L, t, "width", &d->win.width, nullptr);
    opt_get_int(L, t, "height", &d->win.height, nullptr);
    // The fill style defaults to 1 (colour) before the key is read; values outside 1 to 3 are
    // refused.
    d->fill_style = 1;
    opt_get_int(L, t, "fillstyle", &d->fill_style, nullptr);
    switch (d->fill_style) {
      case 1:
        opt_get_uint(L, t, "color", &d->fill_colour, nullptr);
        break;
      case 2:
        if (int32_t err = gradient_read_fill_keys(L, t, &d->gradient)) return err;
        break;
      case 3:
        opt_get_id(L, t, "texturebrush", &d->texture_brush, nullptr);
        opt_get_int(L, t, "texturex", &d->texture_x, nullptr);
        opt_get_int(L, t, "texturey", &d->texture_y, nullptr);
        break;
      default:
        return ERR_WRONGUSAGE;
    }
    // Only the low 24 bits of the colour are kept.
    d->fill_colour &= 0xFFFFFF;
    if (d->win.width < 1 || d->win.height < 1) return ERR_WRONGUSAGE;
  }
  // Recording in attribute mode stops here, before the title and the scale are resolved.
  if (attribute_mode && ds.recording) return 0;
  // The buffer is larger than the 255-character limit, so an overlong title can be detected and
  // refused.
  char title[300];
  int32_t title_given = 0;
  opt_get_string(L, t, "title", title, sizeof title, &title_given);
  if (title_given) {
    if (std::strlen(title) > 255) return ERR_WRONGUSAGE;
    std::strcpy(d->win.title, title);
  }
  // A negative scale size is a percentage of the window. For example, -150 on a width of 640 gives
  // lround(960.0) = 960.
  if (d->scale_width < 0)
    d->scale_width = int32_t(std::lround(double(d->win.width) * -d->scale_width / 100.0));
  if (d->scale_height < 0)
    d->scale_height = int32_t(std::lround(double(d->win.height) * -d->scale_height / 100.0));
  // The scale fields are set again from the window flags on every call.
  d->scale_auto = (d->win.flags & WINFLAG_SCALEMODE_AUTO) ? 1 : 0;
  d->scale_layer = (d->win.flags & WINFLAG_SCALEMODE_LAYER) ? 1 : 0;
  d->smooth_scale = (d->win.flags & WINFLAG_SMOOTHSCALE) ? 1 : 0;
  return 0;
}

// ---- creation -----------------------------------------------------------------------------------

int32_t display_create(qmState* L, const ObjectId& id, int32_t options, qmDisplay** out) {
  DisplaySystem& ds = g_displays;
  // No display can be made while recording.
  if (ds.recording) return ERR_VIDRECMULTI;
  // A numbered id replaces an existing display with that number, unless it is the current one.
  if (!id.handle) {
    qmDisplay* old = nullptr;
    if (display_find(id, &old) == 0) {
      if (old == ds.current) return ERR_FREEADISPLAY;
      list_unlink(old);
      destroy(L, old, false);
    }
  }
  auto* d = new (std::nothrow) qmDisplay;
  if (!d) return ERR_MEM;
  // -1 marks an empty callback slot; release_record skips those.
  for (auto& slot : d->callbacks) slot[0] = slot[1] = -1;
  d->header.type = OBJ_DISPLAY;
  // A handle id becomes the record's own address.
  d->header.id = id.handle ? ObjectId{0, d} : id;
  // Destroys the half-built record on every error return; it is disarmed only after the record is
  // linked.
  struct Guard {
    qmState* L;
    qmDisplay* d;
    ~Guard() {
      if (d) destroy(L, d, false);
    }
  } guard{L, d};

  bool scale_given = false;
  if (options) {
    if (int32_t err = display_read_options(L, options, d, false, &scale_given)) return err;
    if (table_flag(L, options, "hidden")) d->win.flags |= WINFLAG_HIDDEN;
    if (table_flag(L, options, "layers")) d->win.flags |= WINFLAG_LAYERS;
    // The private1 key sets backfill, which decides the list position and the screen area used for
    // placement.
    opt_get_int(L, options, "private1", &d->backfill, nullptr);
    opt_get_int(L, options, "private2", &d->private2, nullptr);
    opt_get_int(L, options, "private3", &d->private3, nullptr);
  }
  // Layers are on in layer scale mode or with the layers flag.
  d->layers = (d->scale_layer || (d->win.flags & WINFLAG_LAYERS)) ? 1 : 0;
  // Without a scale mode, any scale sizes and margins read from the options are dropped.
  if (!has_scale_mode(d)) {
    std::fill(std::begin(d->margin), std::end(d->margin), 0);
    d->scale_width = d->scale_height = 0;
  }
  if (!d->bgpic) {
    // A size the display cannot hold is refused as ERR_MEM before any picture is made.
    if (!display_size_allowed(d->win.width, d->win.height)) return ERR_MEM;
    if (int32_t err = make_own_bgpic(L, d)) return err;
  }
  d->cursor_x = d->cursor_y = d->text_margin_left = 0;
  d->text_margin_right = d->bgpic->width - 1;
  // Buffers and scaling are prepared now only when the display system is up.
  if (ds.up) {
    if (int32_t err = display_prepare(L, d)) return err;
  }
  d->win.max_area = kPictureMaxPixels / kDisplayBuffers;
  if (int32_t err = platform_display_alloc(L, &d->win)) return err;
  sync_output(d);
  // The record joins the list only after every step has succeeded, so a failed creation never
  // appears in it.
  list_link(d);
  guard.d = nullptr;
  *out = d;
  return 0;
}

// ---- preparing, opening, closing --------------------------------------------------------------

namespace {

void free_buffers(qmDisplay* d) {
  qmos_free_bitmap(d->buffer1);
  qmos_free_bitmap(d->buffer2);
  d->buffer1 = d->buffer2 = nullptr;
  // Syncing here keeps the blit layer from holding a freed buffer.
  sync_output(d);  // the blit layer must not keep the freed buffer
}

// Rows y to y + rows of the picture into both buffers, those that read black untouched (marked in
// `untouched`, when given) left as the cleared buffers have them.
void copy_buffer_rows(qmDisplay* d, int32_t y, int32_t rows,
                      const std::vector<uint8_t>* untouched) {
  // Rows are copied with the picture's row stride; the buffers were made at the picture's size, so
  // the strides match.
  const qmBitmap* pixels = d->bgpic->current.bitmap;
  const size_t row = size_t(pixels->bytes_per_row);
  for (const int32_t end = y + rows; y < end; ++y) {
    if (untouched && (*untouched)[size_t(y)]) continue;
    const auto* from = reinterpret_cast<const uint8_t*>(pixels->pixels) + size_t(y) * row;
    std::memcpy(reinterpret_cast<uint8_t*>(d->buffer1->pixels) + size_t(y) * row, from, row);
    std::memcpy(reinterpret_cast<uint8_t*>(d->buffer2->pixels) + size_t(y) * row, from, row);
  }
}

}  // namespace

int32_t display_make_buffers(qmDisplay* d, bool fill, int32_t (*between_bands)()) {
  const int32_t w = d->bgpic->display_width, h = d->bgpic->display_height;
  // When the size is not allowed, both buffers are freed, none are made, and the call fails with
  // ERR_MEM below.
  const bool allowed = display_size_allowed(w, h);
  // Buffers of the right size are kept: a new picture of the display's size costs no fresh pages.
  for (qmBitmap** b : {&d->buffer1, &d->buffer2}) {
    if (*b && (!allowed || (*b)->width != w || (*b)->height != h)) {
      qmos_free_bitmap(*b);
      *b = nullptr;
    }
  }
  // Two new buffers for a picture with rows that read black untouched (a fresh black picture,
  // the usual first display) are cleared ones, and only the other rows are copied into them: a
  // black display then opens without bringing in the pages of its picture and buffers.
  const qmBitmap* pixels = d->bgpic->current.bitmap;
  std::vector<uint8_t> untouched;
  // Only two brand-new buffers for a picture of exactly the display image size, with at least one
  // untouched row, take the cleared path.
  const bool fresh = allowed && fill && !d->buffer1 && !d->buffer2 && pixels &&
                     pixels->width == w && pixels->height == h &&
                     qmos_bitmap_untouched_rows(pixels, &untouched) > 0;
  for (qmBitmap** b : {&d->buffer1, &d->buffer2})
    if (allowed && !*b) *b = fresh ? qmos_alloc_bitmap_cleared(w, h) : qmos_alloc_bitmap(w, h);
  // Any allocation failure frees both buffers, so a display never keeps only one.
  if (!d->buffer1 || !d->buffer2) {
    free_buffers(d);
    return ERR_MEM;
  }
  // between_bands runs before each band, and its error frees the buffers and is returned. The last
  // band takes the remaining h - y rows.
  if (between_bands && (fresh || fill)) {
    for (int32_t y = 0; y < h; y += kBandRows) {
      if (int32_t err = between_bands()) {
        free_buffers(d);
        return err;
      }
      copy_buffer_rows(d, y, std::min(kBandRows, h - y), fresh ? &untouched : nullptr);
    }
  } else if (fresh) {
    copy_buffer_rows(d, 0, h, &untouched);
  } else if (fill) {
    display_fill_buffers(d);
  }
  // The new buffers may change the largest display size the transition pictures need.
  prepare_transition_pictures(nullptr);
  sync_output(d);
  return 0;
}

// Copies the whole picture into both buffers; this needs the picture's current bitmap to be at the
// buffers' size.
void display_fill_buffers(qmDisplay* d) {
  if (!d->buffer1 || !d->buffer2) return;
  const size_t bytes = size_t(d->buffer1->bytes_per_row) * size_t(d->buffer1->height);
  std::memcpy(d->buffer1->pixels, d->bgpic->current.bitmap->pixels, bytes);
  std::memcpy(d->buffer2->pixels, d->bgpic->current.bitmap->pixels, bytes);
}

int32_t display_prepare(qmState* L, qmDisplay* d) {
  // Buffers first; without a scale mode nothing else is needed.
  if (int32_t err = display_make_buffers(d)) return err;
  if (!has_scale_mode(d)) return 0;
  // The target size is the scale size where one is set, otherwise the window size.
  int32_t width = d->scale_width > 0 ? d->scale_width : d->win.width;
  int32_t height = d->scale_height > 0 ? d->scale_height : d->win.height;
  // Fit-scale fills the work area, or the whole screen for a backfill display, minus the window
  // frame, and places the window at that area's origin.
  if (d->win.flags & WINFLAG_FITSCALE) {
    int32_t area[4];
    if (d->backfill) {
      area[0] = area[1] = 0;
      platform_screen_size(&area[2], &area[3]);
    } else {
      platform_get_work_area(area);
    }
    platform_window_frame_size(&d->win);
    d->win.x = area[0];
    d->win.y = area[1];
    width = area[2] - d->win.frame_extra_width;
    height = area[3] - d->win.frame_extra_height;
  }
  // When nothing changes size and proportions need not be kept, no size change runs.
  if (width == d->bgpic->width && height == d->bgpic->height &&
      !(d->win.flags & WINFLAG_KEEPPROPORTIONS))
    return 0;
  return display_size_change(L, d, d->win.x, d->win.y, width, height, false, d->smooth_scale != 0,
                             true);
}

void display_resolve_position(qmDisplay* d) {
  int32_t area[4];
  if (d->backfill) {
    area[0] = area[1] = 0;
    platform_screen_size(&area[2], &area[3]);
  } else {
    platform_get_work_area(area);
  }
  const int32_t outer_w = d->win.width + d->win.frame_extra_width;
  const int32_t outer_h = d->win.height + d->win.frame_extra_height;
  // A coordinate the resolver returns changed is taken as relative to the area, so the area's
  // origin is added; an unchanged one stays absolute.
  const int32_t x = coord_resolve_special_x(d->win.x, outer_w, area[2], 0.0);
  const int32_t y = coord_resolve_special_y(d->win.y, outer_h, area[3], 0.0);
  d->win.x = x != d->win.x ? x + area[0] : x;
  d->win.y = y != d->win.y ? y + area[1] : y;
}

void display_region_defaults(qmDisplay* d) {
  const int32_t w = d->win.width, h = d->win.height;
  // The defaults are a 15-row drag strip across the top and a 10x10 size box in the bottom-right
  // corner. At 640x480 that gives {0,0,640,15} and {630,470,10,10}.
  if (d->drag.count == 0) {
    d->drag.used[0] = DisplayRegion{REGION_BOX, 0, 0, w, 15};
    d->drag.count = 1;
  }
  if (d->size.count == 0) {
    d->size.used[0] = DisplayRegion{REGION_BOX, w - 10, h - 10, 10, 10};
    d->size.count = 1;
  }
  for (RegionSet* set : {&d->drag, &d->size})
    for (int32_t i = 0; i < set->count; ++i) clamp_region(set->used[i], w, h);
}

int32_t display_open(qmState* L, qmDisplay* d, int32_t activate) {
  platform_window_frame_size(&d->win);
  // Given regions are scaled from their unscaled copies. For example, scale_x 2 turns x 10, width
  // 50 into x 20, width 100.
  if (has_scale_mode(d) && d->scale_width > 0 && d->scale_height > 0) {
    for (RegionSet* set : {&d->drag, &d->size}) {
      if (!set->given) continue;
      for (int32_t i = 0; i < set->count; ++i) {
        const DisplayRegion& u = set->unscaled[i];
        set->used[i] = DisplayRegion{u.type, int32_t(std::lround(u.x * d->scale_x)),
                                     int32_t(std::lround(u.y * d->scale_y)),
                                     int32_t(std::lround(u.width * d->scale_x)),
                                     int32_t(std::lround(u.height * d->scale_y))};
      }
    }
  }
  display_resolve_position(d);
  // Regions not given are cleared, so the defaults are worked out again from the current size on
  // each open.
  if (!d->drag.given) d->drag.count = 0;
  if (!d->size.given) d->size.count = 0;
  display_region_defaults(d);
  // Sizes above 32767 are refused with ERR_DISPLAYSIZE and the size given as "WxH".
  if (d->win.width > 32767 || d->win.height > 32767) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", d->win.width, d->win.height);
    err_set_string_arg(text);
    return ERR_DISPLAYSIZE;
  }
  const qmMask* mask = d->scaled_mask ? d->scaled_mask : d->bgpic->current.mask;
  const qmAlphaChannel* alpha = d->scaled_alpha ? d->scaled_alpha : d->bgpic->current.alpha;
  // Once a scaled shape exists, only the scaled mask is used, even when it is null.
  if (d->scaled_mask || d->scaled_alpha) mask = d->scaled_mask;
  // A mask takes precedence; the alpha channel is passed only when there is no mask.
  if (int32_t err = platform_window_open(&d->win, activate, mask, mask ? nullptr : alpha))
    return err;
  d->win.state = DISPSTATE_OPEN;
  d->active = activate ? 1 : 0;
  // A drop target is set up only when an ondropfile callback is registered.
  d->win.has_drop_callback = d->callbacks[SLOT_ONDROPFILE][0] != -1 ? 1 : 0;
  if (d->win.has_drop_callback)
    if (int32_t err = platform_window_set_drop_target(&d->win)) return err;
  const bool full = g_displays.fullscreen || (d->win.flags & WINFLAG_FULLSCREENWINDOW);
  // The hidepointer flag hides the pointer only in full screen; pointer_hidden hides it in any
  // mode.
  if (((d->win.flags & WINFLAG_HIDEPOINTER) && full) || d->pointer_hidden) {
    platform_pointer_hide(&d->win);
  } else {
    platform_pointer_show(&d->win);
  }
  sync_output(d);
  display_refresh(L, d);
  video_hooks().reattach_display(L, d);
  return 0;
}

namespace {

void clear_input_tables(qmDisplay* d) {
  std::memset(d->keys, 0, sizeof d->keys);
  std::fill(std::begin(d->mouse_buttons), std::end(d->mouse_buttons), 0);
  // The picture's button states are reset together with this display's key and mouse tables.
  if (d->bgpic) button_hooks().reset_states(d->bgpic);
}

}  // namespace

void display_reset_input_state(qmDisplay* d) {
  clear_input_tables(d);
  // Also forgets the global held keys and the platform's held input, unlike display_close.
  input_forget_held_keys();
  platform_input_release_held();
}

void display_close(qmDisplay* d, bool keep_picture) {
  video_hooks().window_closing(d);
  platform_window_close(&d->win, keep_picture);
  // Only this display's tables: a key held in another display must still post its up.
  clear_input_tables(d);
  d->win.state = DISPSTATE_CLOSED;
  d->active = 0;
}

// Fills each non-zero margin (left, top, right, bottom) with colour 0; with no margins nothing is
// drawn.
void display_draw_borders(qmDisplay* d) {
  const int32_t l = d->margin[0], t = d->margin[1], r = d->margin[2], b = d->margin[3];
  if (!l && !t && !r && !b) return;
  const int32_t w = d->win.width, h = d->win.height;
  // The platform draws at the picture's offsets: strips start left and above them.
  if (l) platform_window_fill_rect(&d->win, -l, -t, l, h, 0);
  if (t) platform_window_fill_rect(&d->win, -l, -t, w, t, 0);
  // w is the whole window width, so with l = r = 10 and w = 660 the right strip starts at 640 from
  // the offset, which is column 650 of the window.
  if (r) platform_window_fill_rect(&d->win, w - l - r, -t, r, h, 0);
  if (b) platform_window_fill_rect(&d->win, -l, h - t - b, w, b, 0);
}

namespace {

// display_refresh_whole of a display that neither scales nor double-buffers, a band of rows at a
// time.
int32_t refresh_in_bands(qmState* L, qmDisplay* d, int32_t (*between_bands)()) {
  qmBlitOutput& o = d->output;
  qmBlitPicture* pic = o.picture;
  display_draw_borders(d);
  // As in the whole refresh: layers and sprites are composed over the back buffer.
  qmBitmap* shown = (o.layers_on || pic->sprites) && o.back ? o.back : o.front;
  for (int32_t y = 0; y < pic->height; y += kBandRows) {
    // An error from between_bands stops the refresh at once, and the refreshed hook does not run.
    if (int32_t err = between_bands()) return err;
    const int32_t rows = std::min(kBandRows, pic->height - y);
    gfx_services().layers_redraw(L, &o, pic, shown, 0, y, pic->width, rows, 0, 0);
    display_present_rect(shown, 0, y, &o, 0, y, pic->width, rows, 1);
  }
  return 0;
}

}  // namespace

int32_t display_refresh(qmState* L, qmDisplay* d, int32_t (*between_bands)()) {
  // A display that is not open is not refreshed, and the call succeeds.
  if (d->win.state != DISPSTATE_OPEN) return 0;
  sync_output(d);
  const qmBlitOutput& o = d->output;
  // Banding is used only for an unscaled, single-buffered display with a picture and a front;
  // every other case refreshes in one pass.
  if (!between_bands || o.scaled || o.double_buffer || o.second_buffer || !o.picture || !o.front)
    display_refresh_whole(L, &d->output, 0);
  else if (int32_t err = refresh_in_bands(L, d, between_bands))
    return err;
  video_hooks().refreshed(d);
  return 0;
}

int32_t display_free_by_id(qmState* L, const ObjectId& id) {
  qmDisplay* d = nullptr;
  if (int32_t err = display_find(id, &d)) return err;
  // The current display cannot be freed.
  if (d == g_displays.current) return ERR_FREEADISPLAY;
  list_unlink(d);
  // Queued input keeps flowing, without the display it named.
  input_queue_detach_display(d);
  destroy(L, d, false);
  return 0;
}

void display_save_output_state(qmDisplay* d, bool keep_layers, int32_t target_width) {
  // Saving happens at most once: a second call is ignored until the state is restored.
  if (d->select_saved) return;
  d->select_saved = 1;
  d->saved_layers = d->layers;
  if (!keep_layers) d->layers = 0;
  d->saved_cursor[0] = d->cursor_x;
  d->saved_cursor[1] = d->cursor_y;
  d->saved_cursor[2] = d->text_margin_left;
  d->saved_cursor[3] = d->text_margin_right;
  d->cursor_x = d->cursor_y = d->text_margin_left = 0;
  // The text cursor starts at the top left, with the right margin at the target's last column.
  d->text_margin_right = target_width - 1;
}

void display_restore_output_state(qmDisplay* d) {
  if (!d->select_saved) return;
  d->select_saved = 0;
  d->layers = d->saved_layers;
  d->cursor_x = d->saved_cursor[0];
  d->cursor_y = d->saved_cursor[1];
  d->text_margin_left = d->saved_cursor[2];
  d->text_margin_right = d->saved_cursor[3];
}

// Primary means the only display, or the second display when the first in the list is a backfill
// display.
bool display_is_primary(const qmDisplay* d) {
  const ObjectHeader* first = g_displays.list;
  if (!first) return false;
  if (&d->header == first) return first->next == nullptr;
  return first->next == &d->header && display_of(const_cast<ObjectHeader*>(first))->backfill;
}

void display_cleanup(qmState* L) {
  DisplaySystem& ds = g_displays;
  // Asynchronous draws are freed before the displays they may draw into.
  asyncdraw_free_all(L);
  uint32_t token = 0;
  // In full screen the screen fades out; the token lets the matching fade-in further down bring it
  // back.
  if (ds.fullscreen) platform_display_fade_out(&token, 1);
  // The head is taken off before each destroy, so no record is ever destroyed while still linked.
  while (ds.list) {
    qmDisplay* d = display_of(ds.list);
    ds.list = d->header.next;
    destroy(L, d, true);
  }
  ds.current = nullptr;
  blit_globals().current = nullptr;
  platform_pointer_reset();
  if (ds.fullscreen) {
    platform_display_restore_mode();
    platform_display_fade_in(token, 1);
    ds.fullscreen = 0;
  }
  qmos_free_bitmap(ds.desktop_grab);
  ds.desktop_grab = nullptr;
  if (ds.mutex) platform_mutex_free(ds.mutex);
  ds.mutex = nullptr;
  ds.up = 0;
  // The backfill choices are cleared, so a later start begins without them.
  ds.backfill_display = ds.backfill_bgpic = ds.backfill_brush = ObjectId{};
  ds.backfill_first_choice = 0;
  output_hooks_reset();
  snapshot_hooks_reset();
}

}  // namespace qm

// Pointers: cursor objects made from ARGB pictures, each display's cursor, hiding, showing and
// moving the pointer. A cursor keeps its picture and hot spot and makes the SDL cursor when it is
// first shown, so cursors can be made where SDL cannot make them (headless).
#include <new>
#include <string>
#include <vector>

#include "engine/errcodes.h"
#include "platform/sdl_lib.h"
#include "platform/window_internal.h"

using namespace qm;

// A cursor's picture and hot spot, kept so the SDL cursor can be made later. The sdl field stays
// null until make_sdl_cursor succeeds. ARROW and BUSY keep no pixels and become SDL's system arrow
// and wait cursors.
struct qmCursor {
  enum Kind { ARROW, BUSY, IMAGE } kind = IMAGE;
  int32_t width = 0, height = 0, hot_x = 0, hot_y = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, rows packed
  SDL_Cursor* sdl = nullptr;
  const char* name = "image";  // for the call recorder
};

namespace {

qmCursor* standard(qmCursor::Kind kind, const char* name) {
  // Plain new throws on failure rather than answering null; these cursors are made once, at first
  // use.
  auto* c = new qmCursor;
  c->kind = kind;
  c->width = c->height = 16;
  c->name = name;
  return c;
}

bool make_sdl_cursor(qmCursor* c) {
  // Once made, the SDL cursor is kept and reused, so this runs its SDL calls at most once per
  // success.
  if (c->sdl) return true;
  if (c->kind != qmCursor::IMAGE) {
    c->sdl = sdl.SDL_CreateSystemCursor(c->kind == qmCursor::ARROW ? SDL_SYSTEM_CURSOR_ARROW
                                                                   : SDL_SYSTEM_CURSOR_WAIT);
    return c->sdl != nullptr;
  }
  // The words are 0xAARRGGBB in host order, which is SDL's ARGB8888: no byte reordering needed.
  SDL_Surface* s = sdl.SDL_CreateRGBSurfaceWithFormatFrom(c->argb.data(), c->width, c->height, 32,
                                                          c->width * 4, SDL_PIXELFORMAT_ARGB8888);
  // A failure leaves sdl null, so the next apply tries again.
  if (!s) return false;
  c->sdl = sdl.SDL_CreateColorCursor(s, c->hot_x, c->hot_y);
  sdl.SDL_FreeSurface(s);
  return c->sdl != nullptr;
}

}  // namespace

qmCursor* platform_cursor_arrow() {
  // Made at first call and never freed: platform_cursor_free ignores this and the other two shared
  // cursors.
  static qmCursor* arrow = standard(qmCursor::ARROW, "arrow");
  return arrow;
}

qmCursor* platform_cursor_busy() {
  static qmCursor* busy = standard(qmCursor::BUSY, "busy");
  return busy;
}

qmCursor* platform_cursor_invisible() {
  // One transparent pixel (alpha 0 in 0xAARRGGBB), with the hot spot on that pixel.
  static qmCursor* invisible = [] {
    qmCursor* c = nullptr;
    const uint32_t clear = 0;
    platform_cursor_create(&clear, 0, 0, &c, 1, 1);
    c->name = "invisible";
    return c;
  }();
  return invisible;
}

int32_t platform_cursor_create(const uint32_t* pixels, int32_t hot_x, int32_t hot_y, qmCursor** out,
                               int32_t width, int32_t height) {
  // The hot spot must lie inside the picture: for 32 by 32, hot_x and hot_y run 0..31. *out is
  // written only on success.
  if (!pixels || width < 1 || height < 1 || hot_x < 0 || hot_y < 0 || hot_x >= width ||
      hot_y >= height)
    return ERR_POINTERIMG;
  // A size the check refuses answers ERR_MEM before anything is allocated.
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  auto* c = new (std::nothrow) qmCursor;
  if (!c) return ERR_MEM;
  try {
    // The count is taken in size_t, so 46341 by 46341 (past int32's range) does not wrap. A
    // bad_alloc from the vector becomes ERR_MEM.
    c->argb.assign(pixels, pixels + size_t(width) * size_t(height));
  } catch (const std::bad_alloc&) {
    delete c;
    return ERR_MEM;
  }
  c->width = width;
  c->height = height;
  c->hot_x = hot_x;
  c->hot_y = hot_y;
  *out = c;
  return 0;
}

void platform_cursor_free(qmCursor* cursor) {
  if (!cursor || cursor == platform_cursor_arrow() || cursor == platform_cursor_busy() ||
      cursor == platform_cursor_invisible())
    return;
  if (cursor->sdl) sdl.SDL_FreeCursor(cursor->sdl);
  delete cursor;
}

void platform_cursor_apply(qmCursor* cursor) {
  // Null stands for the arrow. Without video no SDL cursor is made, but the choice is still
  // recorded, so headless runs can check it.
  if (!cursor) cursor = platform_cursor_arrow();
  if (platform_video_started() && make_sdl_cursor(cursor)) sdl.SDL_SetCursor(cursor->sdl);
  platform_record("cursor", cursor->name);
}

void cursor_apply_for(qmDisplayWindow* display) {
  qmDisplayPlatform* p = display->platform;
  if (!p) return;
  // A hidden pointer shows the invisible cursor while current_cursor is kept, so showing it again
  // brings that cursor back.
  platform_cursor_apply(p->pointer_hidden ? platform_cursor_invisible() : p->current_cursor);
}

namespace {

// The change takes effect at once only on the focused window; any other window shows it when it
// gets the focus or the mouse.
void pointer_changed(qmDisplayWindow* display) {
  if (window_has_focus(display)) cursor_apply_for(display);
}

}  // namespace

void platform_pointer_set(qmDisplayWindow* display, qmCursor* custom, int32_t kind) {
  qmDisplayPlatform* p = display->platform;
  if (!p) return;
  // Any kind other than arrow and busy takes the custom cursor, and a null custom falls back to
  // the arrow. Setting a pointer also unhides it.
  p->current_cursor = kind == POINTER_ARROW  ? platform_cursor_arrow()
                      : kind == POINTER_BUSY ? platform_cursor_busy()
                                             : custom;
  if (!p->current_cursor) p->current_cursor = platform_cursor_arrow();
  p->pointer_hidden = 0;
  pointer_changed(display);
}

void platform_pointer_show(qmDisplayWindow* display) {
  if (!display->platform) return;
  display->platform->pointer_hidden = 0;
  pointer_changed(display);
}

void platform_pointer_hide(qmDisplayWindow* display) {
  if (!display->platform) return;
  display->platform->pointer_hidden = 1;
  pointer_changed(display);
}

void platform_pointer_move(qmDisplayWindow* display, int32_t x, int32_t y) {
  qmDisplayPlatform* p = display->platform;
  if (!p || !p->window || p->gone) return;
  // Display coordinates are scaled into the letterbox: screen 640 wide in a box at x 160, 1280
  // wide, maps x 320 to 160 + 320*1280/640 = 800. Products are taken in int64, and max(…, 1) keeps
  // a zero size from dividing by zero.
  if (window_letterboxed(p)) {
    qmLetterbox box = letterbox_fit(p->screen.width, p->screen.height, p->surface_w, p->surface_h);
    x = box.x + int32_t(int64_t(x) * box.w / std::max(p->screen.width, 1));
    y = box.y + int32_t(int64_t(y) * box.h / std::max(p->screen.height, 1));
  }
  sdl.SDL_WarpMouseInWindow(p->window, x, y);
  platform_record("warp", std::to_string(x) + " " + std::to_string(y));
}

void cursors_forget_sdl() {
  // Only the three shared cursors are cleared here. Their null sdl makes the next apply create
  // fresh ones; other cursors keep theirs.
  for (qmCursor* c :
       {platform_cursor_arrow(), platform_cursor_busy(), platform_cursor_invisible()}) {
    if (c->sdl) sdl.SDL_FreeCursor(c->sdl);
    c->sdl = nullptr;
  }
}

void platform_pointer_reset() {
  platform_cursor_apply(platform_cursor_arrow());
}

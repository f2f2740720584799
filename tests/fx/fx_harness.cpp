// The effect harness's runs and checks (see fx_harness.h).
#include "tests/fx/fx_harness.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

#include "display/asyncdraw.h"
#include "display/bgpic.h"
#include "display/brush.h"
#include "display/clipregion.h"
#include "gfx/bitmap.h"
#include "platform/window.h"
#include "runtime/random.h"
#include "tests/fx/fx_oracle.h"

namespace fxtest {

using qm::ObjectId;

// Gives each kind the name that FxCase::name and the failure messages print; a value outside the
// enum falls through the switch to "?".
const char* kind_name(Kind k) {
  switch (k) {
    case Kind::Picture:
      return "picture";
    case Kind::Brush:
      return "brush";
    case Kind::BrushMask:
      return "brush-mask";
    case Kind::BrushAlpha:
      return "brush-alpha";
    case Kind::BrushMaskOut:
      return "brush-mask-out";
    case Kind::BrushAlphaOut:
      return "brush-alpha-out";
    case Kind::BrushLayer:
      return "brush-layer";
    case Kind::Show:
      return "show";
    case Kind::ShowRealtime:
      return "show-realtime";
    case Kind::Hide:
      return "hide";
    case Kind::Remove:
      return "remove";
    case Kind::Emulated:
      return "bgpicemu";
    case Kind::BrushClipped:
      return "brush-clipped";
    case Kind::BrushShaped:
      return "brush-mask-shaped";
    case Kind::BrushLayerShaped:
      return "brush-layer-shaped";
  }
  return "?";
}

// These are the kinds for which reset enables layers and for which run checks the display's
// composition and the layer count at the end.
bool kind_uses_layers(Kind k) {
  return k == Kind::BrushLayer || k == Kind::BrushLayerShaped || k == Kind::Show ||
         k == Kind::ShowRealtime || k == Kind::Hide || k == Kind::Remove || k == Kind::Emulated;
}

// These are the kinds whose brush 1 is made with a mask whose holes come from hole(). Wherever
// there is a hole, the expected target shows picture A.
bool kind_masked(Kind k) {
  return k == Kind::BrushMask || k == Kind::BrushMaskOut || k == Kind::BrushLayer ||
         k == Kind::ShowRealtime || k == Kind::BrushShaped || k == Kind::BrushLayerShaped;
}

namespace {

// The regions: a box that cuts every size of picture at (10, 10) on its inner sides and misses the
// 1 x 1 one, and a shape of the same reach whose mask has holes of a few pixels.
constexpr Rect kBoxRegion{14, 12, 30, 28};
// The shape region's bounds on the display. in_region tests shape_bit at offsets from this origin,
// so (12, 8) on the display reads the mask's (0, 0).
constexpr Rect kShapeRegion{12, 8, 40, 40};
// These are the ids given to CreateClipRegion in SetUp and to SetClipRegion in reset. Region 0 is
// set in reset to clear any region before a scene is built.
constexpr int32_t kBoxRegionId = 1, kShapeRegionId = 2;
// The shape's mask. It is written into brush 5 for the region in SetUp and tested again by
// in_region for the target, so both must use this one function. Example: (0, 0) gives 0 % 4 == 0,
// a hole; (2, 0) gives 7 % 4 == 3, which is visible.
bool shape_bit(int32_t x, int32_t y) {
  return ((x / 2) * 7 + (y / 3) * 5) % 4 != 0;
}

}  // namespace

// These are the kinds run with a clip region set. watched_of narrows their watched area to the
// region's bounds.
bool kind_clipped(Kind k) {
  return k == Kind::BrushClipped || k == Kind::BrushShaped || k == Kind::BrushLayerShaped;
}

// Takes display coordinates. Unclipped kinds count every pixel as inside.
bool in_region(Kind k, int32_t x, int32_t y) {
  if (k == Kind::BrushClipped) return kBoxRegion.contains(x, y);
  if (k == Kind::BrushShaped || k == Kind::BrushLayerShaped)
    return kShapeRegion.contains(x, y) && shape_bit(x - kShapeRegion.x, y - kShapeRegion.y);
  return true;
}

// The name used to prefix run_both's failures. snprintf cuts it at 159 characters rather than
// overflowing buf.
std::string FxCase::name() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "id %d %dx%d %s speed %d parameter %d%s", id, w, h,
                kind_name(kind), speed, parameter, async ? " async" : "");
  return buf;
}

// True when the id has no effect, or its effect has no setup step. EveryId asserts this is false
// before running any case.
bool effect_pending(int32_t id) {
  const qm::FxEffect* e = qm::fx_effect(id);
  return !e || !e->steps.setup;
}

namespace {

// The side of picture A, so the display is kDisplay x kDisplay. kLayerAt is the display position
// of brush 1 and its layer for most kinds.
constexpr int32_t kDisplay = 220;
constexpr int32_t kLayerAt = 10;

// Spreads the bits of a 64-bit key so that neighbouring coordinates give unrelated values. These
// are the SplitMix64 finishing steps.
uint32_t mix(uint64_t v) {
  v += 0x9E3779B97F4A7C15ull;
  v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
  v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
  return uint32_t(v ^ (v >> 31));
}
// Old pixels have the lowest blue bit clear, new ones set: no old pixel equals a new one.
uint32_t old_pixel(int32_t x, int32_t y) {
  // x goes in the high word and y in the low word. new_pixel swaps them and sets bit 62, so the
  // two pictures' patterns are unrelated. Only 24 bits are kept, to match the colour-only screens.
  return mix((uint64_t(x) << 32) | uint32_t(y)) & 0xFFFFFE;
}
uint32_t new_pixel(int32_t x, int32_t y) {
  return (mix((uint64_t(y) << 32) | uint32_t(x) | (1ull << 62)) & 0xFFFFFF) | 1;
}
// A pixel is a hole when its mixed value is divisible by 4. reset uses it for brush 1's mask and
// run uses it for the target, so both agree pixel by pixel.
bool hole(int32_t x, int32_t y) {
  return mix((uint64_t(x) << 20) ^ uint64_t(y) ^ 0x5A5Aull) % 4 == 0;
}
// The alpha climbs from 0 at the left column to 255 at the right. With w = 5: x = 0 gives 0, x = 2
// gives 510 / 4 = 127, x = 4 gives 255. A width of 1 gives full opacity and avoids dividing by
// zero.
uint8_t ramp(int32_t x, int32_t w) {
  return w > 1 ? uint8_t(x * 255 / (w - 1)) : 255;
}

// These are the kinds whose brush 1 gets an alpha channel filled with ramp. For the out kinds and
// BrushAlpha, the target blends by that ramp.
bool alpha_ramp(Kind k) {
  return k == Kind::BrushAlpha || k == Kind::BrushAlphaOut || k == Kind::Hide;
}

// Random choices repeat from run to run, so that an async run draws what the sync one drew.
void seed() {
  // Both generators are seeded because the effects may draw from either one; the puzzle order, for
  // instance, comes from drand48. run and check_seeks call this just before the command, so each
  // run starts from the same state.
  qm::random_seed(kRunSeed);
  srand48(kRunSeed);
}

// FNV-1a style: xor then multiply, over whole 32-bit pixels, row by row. An empty rectangle hashes
// to the offset basis. These hashes are what run_both and check_seeks compare.
uint64_t hash_rect(const Screen& s, const Rect& r) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = r.y; y < r.y + r.h; ++y)
    for (int32_t x = r.x; x < r.x + r.w; ++x) h = (h ^ s.at(x, y)) * 1099511628211ull;
  return h;
}

// Intersects r with [0, w) x [0, h) and never gives a negative side. Example: {-10, -7, 16, 16} in
// 220 x 220 gives x2 = 6, y2 = 9, so the result is {0, 0, 6, 9}.
Rect clip(Rect r, int32_t w, int32_t h) {
  const int32_t x2 = std::min(r.x + r.w, w), y2 = std::min(r.y + r.h, h);
  r.x = std::max(r.x, 0), r.y = std::max(r.y, 0);
  r.w = std::max(x2 - r.x, 0), r.h = std::max(y2 - r.y, 0);
  return r;
}

// Prints both colours as six hex digits, the 24 bits the screens keep.
std::string where(const char* what, int32_t x, int32_t y, uint32_t got, uint32_t want) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s at (%d, %d): 0x%06X, expected 0x%06X", what, x, y, got, want);
  return buf;
}

// The first pixel where two screens differ (only where `only` holds, when given), or "".
std::string compare(const char* what, const Screen& got, const Screen& want,
                    const std::function<bool(int32_t, int32_t)>& only = nullptr) {
  // A size mismatch is reported before any pixel is read, since indexing want by got's width would
  // run past its end.
  if (got.w != want.w || got.h != want.h) {
    char buf[120];
    std::snprintf(buf, sizeof buf, "%s: %dx%d, expected %dx%d", what, got.w, got.h, want.w, want.h);
    return buf;
  }
  // Both screens have the same width here, so one row length serves both memcmp calls.
  const size_t row_bytes = size_t(got.w) * sizeof(uint32_t);
  for (int32_t y = 0; y < got.h; ++y) {
    // most rows are equal: only a row that differs is looked at pixel by pixel
    if (std::memcmp(got.px.data() + size_t(y) * size_t(got.w),
                    want.px.data() + size_t(y) * size_t(got.w), row_bytes) == 0)
      continue;
    for (int32_t x = 0; x < got.w; ++x) {
      // The filter is applied only within rows that memcmp found different. A row whose only
      // differences fall where `only` is false passes.
      if (only && !only(x, y)) continue;
      if (got.at(x, y) != want.at(x, y)) return where(what, x, y, got.at(x, y), want.at(x, y));
    }
  }
  return "";
}

// Reads a w x h area from b's top-left. Callers pass sizes within the bitmap: the case's size for
// the display buffers, kDisplay for picture A and the front.
Screen of_bitmap(const qm::qmBitmap* b, int32_t w, int32_t h) {
  Screen s;
  s.w = w, s.h = h;
  s.px.resize(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      s.px[size_t(y) * size_t(w) + size_t(x)] = qm::qmos_read_pixel(b, x, y);
  return s;
}

// A fresh composition of the display's picture with its layers.
Screen composed(qmState* L, qm::qmDisplay* d) {
  // Redraws the display's whole area from the picture and its layers, over the display front as
  // background, without sprites. The drawing goes into a scratch bitmap that is copied out and
  // freed. This checks the layers themselves, apart from what the window was last shown.
  qm::qmBGPic* pic = d->bgpic;
  qm::qmBitmap* b = qm::qmos_alloc_bitmap(pic->display_width, pic->display_height);
  qm::RedrawSource s;
  s.L = L;
  s.pic = pic;
  s.background = qm::display_front(d);
  s.dest = b;
  qm::layers_redraw(s, 0, 0, pic->display_width, pic->display_height, qm::REDRAW_NOSPRITES);
  Screen out = of_bitmap(b, pic->display_width, pic->display_height);
  qm::qmos_free_bitmap(b);
  return out;
}

// What one run watches through the driver's observer.
struct Watch {
  // Watch is shared by reference with observe during one command; it lives on run's stack, and run
  // clears the observer before returning.
  FxHarness* harness = nullptr;
  const FxCase* c = nullptr;
  std::function<void(Screen&)> screen;
  std::function<Screen()> composition;
  Screen before, target;
  Screen now;    // the frame being checked
  Rect rect;     // the picture's rectangle
  Rect watched;  // what the run may change
  // total stays -1 until FXOBS_SETUP reports the effect's frame count. frames counts the frame
  // stages seen. cap is the frame count after which observe stops the effect.
  int32_t frames = 0, total = -1, cap = 0;
  std::vector<uint64_t>* hashes = nullptr;
  // Per-pixel memory that a family's frame_check keeps from frame to frame; check_in_place_except
  // sizes it on first use.
  std::vector<uint8_t> state;
  const FamilyRule* rule = nullptr;
  bool final_seen = false;
  std::string failure;
  // Only the first failure is kept, so that its cause is not buried under what follows from it.
  void fail(const std::string& f) {
    if (failure.empty()) failure = f;
  }
};

// The driver calls this at each stage of the effect. Returning nonzero stops the effect; that
// happens only when the frame cap is passed.
int32_t observe(const qm::qmFXRequest* r, int32_t what, void* user) {
  auto* w = static_cast<Watch*>(user);
  // Resolution draws nothing, so there is nothing to check.
  if (what == qm::FXOBS_RESOLVED) return 0;
  if (what == qm::FXOBS_SETUP) {
    w->total = r->frames;
    // Nothing shows before the first frame: not on the window, not in the composition.
    w->screen(w->now);
    w->fail(compare("before frame 1, the window", w->now, w->before));
    if (w->composition)
      w->fail(compare("before frame 1, the composition", w->composition(), w->before));
    return 0;
  }
  if (what == qm::FXOBS_FINAL) {
    w->final_seen = true;
    w->screen(w->now);
    w->fail(compare("the last frame", w->now, w->target));
    return 0;
  }
  // Any stage other than resolve, setup and final counts as one drawn frame.
  ++w->frames;
  w->screen(w->now);
  const Screen& now = w->now;
  // Nothing changes outside the rectangle, nor outside an active clip region.
  w->fail(compare("outside the rectangle", now, w->before, [w](int32_t x, int32_t y) {
    // Pixels outside the watched area, or outside the kind's clip region, must still equal the
    // screen taken before the command.
    return !w->watched.contains(x, y) || !in_region(w->c->kind, x, y);
  }));
  // Frame n's hash lands at index n - 1. run_both compares these between the sync and async runs,
  // and check_seeks compares them against its seeks.
  w->hashes->push_back(hash_rect(now, w->watched));
  // The family's level rule is checked only on realtime requests.
  if (w->rule && w->rule->level && r->realtime) {
    const int32_t want = w->rule->level(*w->c, w->frames);
    if (r->level != want)
      w->fail("frame " + std::to_string(w->frames) + ": level " + std::to_string(r->level) +
              ", expected " + std::to_string(want));
  }
  if (w->rule && w->rule->frame_check) {
    const std::string f = w->rule->frame_check(
        FrameView{*w->c, w->before, w->target, now, w->rect, w->frames, w->state});
    if (!f.empty()) w->fail("frame " + std::to_string(w->frames) + ": " + f);
  }
  // Exceeding the cap fails the run and returns 1, so an effect that never ends is stopped instead
  // of looping.
  if (w->frames > w->cap) {
    w->fail("no end within " + std::to_string(w->cap) + " frames");
    return 1;
  }
  return 0;
}

// The rectangles that presents covered, from the recorder's lines.
// What a window shows beyond its screen buffer (a window is never narrower than a few pixels) is
// not the display's.
std::string presents_inside(const std::vector<std::string>& lines, const Rect& rect,
                            int32_t screen_w, int32_t screen_h) {
  // Only recorder lines of the form "present <window> x,y,wxh ..." are read. Any part that does
  // not parse as four numbers is skipped.
  for (const std::string& line : lines) {
    if (line.rfind("present ", 0) != 0) continue;
    std::istringstream in(line.substr(8));
    std::string window, part;
    in >> window;
    while (in >> part) {
      int32_t x = 0, y = 0, w = 0, h = 0;
      if (std::sscanf(part.c_str(), "%d,%d,%dx%d", &x, &y, &w, &h) != 4) continue;
      // Each part is first cut to the screen buffer. A part lying wholly beyond the buffer is then
      // empty and is skipped.
      const Rect shown = clip(Rect{x, y, w, h}, screen_w, screen_h);
      x = shown.x, y = shown.y, w = shown.w, h = shown.h;
      if (w < 1 || h < 1) continue;
      // What remains must lie within rect. Example: with rect {10, 10, 16, 16}, a present of
      // 9,10,4x4 fails.
      if (x < rect.x || y < rect.y || x + w > rect.x + rect.w || y + h > rect.y + rect.h)
        return "presented " + part + " outside the rectangle";
    }
  }
  return "";
}

}  // namespace

// Passes the empty Rect{} as the area to skip.
std::string check_in_place(const FrameView& v) {
  return check_in_place_except(v, Rect{});
}

// Holds two rules for every pixel of the rectangle: each frame shows the old or the new pixel, and
// once a pixel has shown new it never shows old again.
std::string check_in_place_except(const FrameView& v, const Rect& skip) {
  // On the first call this sizes state to one byte per screen pixel, all unreached. The same
  // vector then comes back through Watch::state on later frames.
  if (v.state.empty()) v.state.assign(size_t(v.now.w) * size_t(v.now.h), 0);
  for (int32_t y = v.rect.y; y < v.rect.y + v.rect.h; ++y)
    for (int32_t x = v.rect.x; x < v.rect.x + v.rect.w; ++x) {
      if (skip.contains(x, y)) continue;
      const uint32_t p = v.now.at(x, y), old = v.before.at(x, y), fresh = v.target.at(x, y);
      uint8_t& reached = v.state[size_t(y) * size_t(v.now.w) + size_t(x)];
      // A pixel whose old and new values are equal never counts as reached, since a frame cannot
      // tell the two apart there.
      if (p == fresh && fresh != old) reached = 1;
      if (p != old && p != fresh) return where("neither old nor new", x, y, p, fresh);
      if (reached && p != fresh) return where("new, then old again", x, y, p, fresh);
    }
  return "";
}

// Layers and transition effects are initialised before the display opens. Picture A is created at
// kDisplay x kDisplay. a_pixels is filled here, and reset paints it into A before every run.
void FxHarness::SetUp() {
  DisplayHarness::SetUp();
  ASSERT_EQ(qm::layers_init(L), 0);
  ASSERT_EQ(transitionfx_init(L), 0);
  d = open_display();
  ASSERT_EQ(code("CreateBGPic", {1.0, double(kDisplay), double(kDisplay), 0.0}), 0);
  qm::qmBGPic* a = bgpic(1);
  a_pixels.resize(size_t(kDisplay) * kDisplay);
  for (int32_t y = 0; y < kDisplay; ++y)
    for (int32_t x = 0; x < kDisplay; ++x)
      a_pixels[size_t(y) * kDisplay + size_t(x)] = old_pixel(x, y);
  (void)a;
  ASSERT_EQ(code("DisplayBGPic", {1.0}), 0);
  // The clip regions of the clipped kinds, the shape's mask taken from a brush.
  ASSERT_EQ(
      code("CreateClipRegion", {double(kBoxRegionId), 14.0, double(kBoxRegion.x),
                                double(kBoxRegion.y), double(kBoxRegion.w), double(kBoxRegion.h)}),
      0);
  // Brush 5 exists only to carry the shape's mask. Its pixels are set visible or invisible by
  // shape_bit over the region's full size.
  qm::qmBrush* shape = nullptr;
  ASSERT_EQ(qm::brush_new(ObjectId{5, nullptr}, kShapeRegion.w, kShapeRegion.h, 0, true, false,
                          false, false, &shape),
            0);
  for (int32_t y = 0; y < kShapeRegion.h; ++y)
    for (int32_t x = 0; x < kShapeRegion.w; ++x)
      qm::qmos_write_pixel(shape->mask, x, y,
                           shape_bit(x, y) ? qm::MASKVISIBLE : qm::MASKINVISIBLE);
  // Makes the shape region from brush 5 at kShapeRegion's origin. The brush is freed once the
  // region has been made from it.
  ASSERT_EQ(code("CreateClipRegion", {double(kShapeRegionId), 28.0, 5.0, double(kShapeRegion.x),
                                      double(kShapeRegion.y)}),
            0);
  ASSERT_EQ(code("FreeBrush", {5.0}), 0);
}

// The observer is cleared first, so that no callback reaches a Watch that no longer exists.
// Allocation failures are switched off, and async draws are freed before the layers and clip
// regions they use.
void FxHarness::TearDown() {
  qm::fx_set_observer(nullptr);
  qm::fx_fail_allocation(0);
  qm::asyncdraw_free_all(L);
  if (qm::qmBGPic* a = bgpic(1)) qm::bgpic_layers_free(L, a);
  qm::clipregion_free_all(L);
  DisplayHarness::TearDown();
}

Screen FxHarness::screen() const {
  Screen out;
  screen_into(out);
  return out;
}

// Keeps only the low 24 bits of each window pixel, so comparisons see colour alone. out's storage
// is reused between frames.
void FxHarness::screen_into(Screen& out) const {
  const qmScreenBuffer& s = d->win.platform->screen;
  out.w = s.width, out.h = s.height;
  out.px.resize(size_t(s.width) * size_t(s.height));
  for (int32_t y = 0; y < s.height; ++y) {
    const uint32_t* from = s.row(y);
    uint32_t* to = out.px.data() + size_t(y) * size_t(s.width);
    for (int32_t x = 0; x < s.width; ++x) to[x] = from[x] & 0xFFFFFF;
  }
}

// The out kinds are placed partly off the display at (-10, -7); the picture kind sits at the
// origin; every other kind sits at (kLayerAt, kLayerAt).
Rect picture_place(const FxCase& c) {
  switch (c.kind) {
    case Kind::Picture:
      return Rect{0, 0, c.w, c.h};
    case Kind::BrushMaskOut:
    case Kind::BrushAlphaOut:
      return Rect{-10, -7, c.w, c.h};
    default:
      return Rect{kLayerAt, kLayerAt, c.w, c.h};
  }
}

Rect FxHarness::rect_of(const FxCase& c) const {
  // Non-picture rectangles are cut to the display. Example: a 16 x 16 out brush gives {0, 0, 6,
  // 9}.
  return c.kind == Kind::Picture ? picture_place(c) : clip(picture_place(c), kDisplay, kDisplay);
}

Rect FxHarness::watched_of(const FxCase& c, bool whole) const {
  const FamilyRule* rule = family_rule(c.id);
  // Families whose rule says they travel may draw across the whole display when they run on a
  // brush or layer. For them, the watched area is the display.
  Rect watched = rule && rule->travels && c.kind != Kind::Picture ? Rect{0, 0, kDisplay, kDisplay}
                                                                  : rect_of(c);
  // When `whole` is false, a clipped kind watches only the part inside its region's bounds. With
  // `whole` true, run checks a clipped layer's presents against its unclipped bounds.
  if (kind_clipped(c.kind) && !whole) {
    // Only the part inside the region's bounds.
    const Rect& region = c.kind == Kind::BrushClipped ? kBoxRegion : kShapeRegion;
    const int32_t x2 = std::min(watched.x + watched.w, region.x + region.w);
    const int32_t y2 = std::min(watched.y + watched.h, region.y + region.h);
    watched.x = std::max(watched.x, region.x), watched.y = std::max(watched.y, region.y);
    watched.w = std::max(x2 - watched.x, 0), watched.h = std::max(y2 - watched.y, 0);
  }
  return watched;
}

// Rebuilds the scene from nothing for each run. Async draws and the observer go first, then the
// clip region, layers and display. After that comes the display size, picture A's pixels, and
// brush 1 and picture 2 remade at the case's size.
void FxHarness::reset(const FxCase& c) {
  qm::fx_set_observer(nullptr);
  qm::asyncdraw_free_all(L);
  code("SetClipRegion", {0.0});
  qm::qmBGPic* a = bgpic(1);
  qm::bgpic_layers_free(L, a);
  code("DisableLayers", {});
  ASSERT_EQ(code("DisplayBGPic", {1.0}), 0);
  // A run that resized the display gets it back at its size.
  if (a->width != kDisplay || a->height != kDisplay) {
    ASSERT_EQ(qm::display_size_change(L, d, qm::KEEPPOSITION, qm::KEEPPOSITION, kDisplay, kDisplay,
                                      true, false, true),
              0);
  }
  a = bgpic(1);
  for (int32_t y = 0; y < kDisplay; ++y)
    for (int32_t x = 0; x < kDisplay; ++x)
      qm::qmos_write_pixel(a->current.bitmap, x, y, a_pixels[size_t(y) * kDisplay + size_t(x)]);
  ASSERT_EQ(qm::display_make_buffers(d), 0);
  // Brush 1 and picture 2 are freed before they are remade, since the case's size may differ from
  // the last one's.
  code("FreeBrush", {1.0});
  code("FreeBGPic", {2.0});
  // B as brush 1, with a holed mask or an alpha ramp where the kind asks.
  qm::qmBrush* b = nullptr;
  ASSERT_EQ(qm::brush_new(ObjectId{1, nullptr}, c.w, c.h, 0, kind_masked(c.kind),
                          alpha_ramp(c.kind), false, false, &b),
            0);
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x) {
      qm::qmos_write_pixel(b->bitmap, x, y, new_pixel(x, y));
      if (b->mask)
        qm::qmos_write_pixel(b->mask, x, y, hole(x, y) ? qm::MASKINVISIBLE : qm::MASKVISIBLE);
      if (b->alpha)
        b->alpha->data[size_t(y) * size_t(b->alpha->bytes_per_row) + size_t(x)] = ramp(x, c.w);
    }
  // Only the picture and bgpicemu kinds get picture 2. DisplayTransitionFX shows it directly;
  // bgpicemu names it through the "bgpic" option.
  if (c.kind == Kind::Picture || c.kind == Kind::Emulated) {
    ASSERT_EQ(code("CreateBGPic", {2.0, double(c.w), double(c.h), 0.0}), 0);
    qm::qmBGPic* p = bgpic(2);
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x)
        qm::qmos_write_pixel(p->current.bitmap, x, y, new_pixel(x, y));
  }
  if (kind_uses_layers(c.kind)) {
    ASSERT_EQ(code("EnableLayers", {}), 0);
    // The brush-layer kinds only enable layers here: their DisplayBrushFX command places brush 1
    // at (kLayerAt, kLayerAt). The other layer kinds put it on the display now, and the show kinds
    // hide it so that the effect can show it.
    if (c.kind != Kind::BrushLayer && c.kind != Kind::BrushLayerShaped) {
      ASSERT_EQ(code("DisplayBrush", {1.0, double(kLayerAt), double(kLayerAt)}), 0);
      if (c.kind == Kind::Show || c.kind == Kind::ShowRealtime || c.kind == Kind::Emulated) {
        ASSERT_EQ(code("HideLayer", {1.0}), 0);
      }
    }
  }
  qm::display_refresh(L, d);
  // The region is set after display_refresh, so the scene is refreshed before any region applies.
  if (kind_clipped(c.kind)) {
    ASSERT_EQ(code("SetClipRegion",
                   {double(c.kind == Kind::BrushClipped ? kBoxRegionId : kShapeRegionId)}),
              0);
  }
  // The scene is on the screen before the effect starts, and the window system's answers to a
  // change of size are taken (a new surface is shown whole once).
  for (int32_t i = 0; i < 4; ++i) {
    for (int32_t n = 0; n < 8; ++n) platform_pump_events(L);
    qm::display_wait_refresh(L);
  }
}

// Calls the script's asyncdrawframe with the handle, plus a frame number when frame >= 0.
// check_seeks uses that number to seek; -1 steps to the next frame. A nonzero result sets done. On
// an error, *done is left as it was. The stack is emptied before and after.
int32_t FxHarness::async_frame(void* handle, int32_t frame, bool* done) {
  vm_set_top(L, 0);
  vm_push_string(L, "asyncdrawframe");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_lightuserdata(L, handle);
  if (frame >= 0) vm_push_number(L, frame);
  const int32_t err = vm_pcall(L, frame >= 0 ? 2 : 1, 1, 0);
  if (err == 0) *done = vm_to_number(L, -1) != 0;
  vm_set_top(L, 0);
  return err;
}

RunResult FxHarness::run(const FxCase& c, bool realtime) {
  RunResult out;
  reset(c);
  // reset's ASSERTs return only from reset, so a fatal failure there is checked here and becomes
  // the run's failure.
  if (::testing::Test::HasFatalFailure()) {
    out.failure = "the scene could not be made";
    return out;
  }
  Watch w;
  w.harness = this;
  w.c = &c;
  w.rule = family_rule(c.id);
  w.hashes = &out.hashes;
  w.screen = [this](Screen& out) { screen_into(out); };
  if (kind_uses_layers(c.kind)) w.composition = [this] { return composed(L, d); };
  w.before = screen();
  w.rect = rect_of(c);
  w.watched = watched_of(c);
  const int32_t expected = w.rule && w.rule->total ? w.rule->total(c) : -1;
  // Sixteen frames of slack over the family's total. Without a rule total, the cap is a large
  // bound that only stops a run which never ends.
  w.cap = expected > 0 ? expected + 16 : 200000;
  // The target: what the window must show at the end.
  if (c.kind == Kind::Picture) {
    // The picture kind replaces the display with picture 2, so before and target are cut to the
    // case's w x h at the origin, and the target is picture 2's pixels.
    Screen cropped;
    cropped.w = c.w, cropped.h = c.h;
    cropped.px.resize(size_t(c.w) * size_t(c.h));
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x)
        cropped.px[size_t(y) * size_t(c.w) + size_t(x)] = w.before.at(x, y);
    w.before = cropped;
    w.target = cropped;
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x)
        w.target.px[size_t(y) * size_t(c.w) + size_t(x)] = new_pixel(x, y);
  } else {
    // The target is built pixel by pixel. It starts from brush 1's pixel; a hole shows A; the
    // alpha kinds blend A with it by the ramp; outside the region it is A. Hide and Remove expect
    // A bare.
    w.target = w.before;
    const bool hiding = c.kind == Kind::Hide || c.kind == Kind::Remove;
    // ox and oy are brush 1's display origin, matching picture_place, so bx and by index the
    // brush's own pixels.
    const int32_t ox =
        c.kind == Kind::BrushMaskOut || c.kind == Kind::BrushAlphaOut ? -10 : kLayerAt;
    const int32_t oy =
        c.kind == Kind::BrushMaskOut || c.kind == Kind::BrushAlphaOut ? -7 : kLayerAt;
    for (int32_t y = w.rect.y; y < w.rect.y + w.rect.h; ++y)
      for (int32_t x = w.rect.x; x < w.rect.x + w.rect.w; ++x) {
        const int32_t bx = x - ox, by = y - oy;
        const uint32_t under = a_pixels[size_t(y) * kDisplay + size_t(x)];
        uint32_t shown = new_pixel(bx, by);
        if (kind_masked(c.kind) && hole(bx, by)) shown = under;
        if (alpha_ramp(c.kind)) shown = blend(under, shown, ramp(bx, c.w));
        if (!in_region(c.kind, x, y)) shown = under;
        w.target.px[size_t(y) * kDisplay + size_t(x)] = hiding ? under : shown;
      }
  }
  seed();
  qm::FxObserver observer{observe, &w};
  qm::fx_set_observer(&observer);
  // The recorder captures the present lines that presents_inside checks after the run.
  platform_recorder_start();
  vm_set_top(L, 0);
  // The command.
  const char* command = "DisplayBrushFX";
  std::vector<double> args;
  switch (c.kind) {
    case Kind::Picture:
      command = "DisplayTransitionFX", args = {2.0};
      break;
    case Kind::BrushMaskOut:
    case Kind::BrushAlphaOut:
      args = {1.0, -10.0, -7.0};
      break;
    case Kind::Show:
    case Kind::ShowRealtime:
    case Kind::Emulated:
      command = "ShowLayerFX", args = {1.0};
      break;
    case Kind::Hide:
      command = "HideLayerFX", args = {1.0};
      break;
    case Kind::Remove:
      command = "RemoveLayerFX", args = {1.0};
      break;
    default:
      args = {1.0, double(kLayerAt), double(kLayerAt)};
      break;
  }
  // The command's global is looked up by its lower-case name, the form check_seeks uses too.
  std::string lower(command);
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  vm_push_string(L, lower.c_str());
  vm_get_table(L, QM_GLOBALSINDEX);
  for (double v : args) vm_push_number(L, v);
  // The options table carries the effect id, speed and parameter; async, forcerealtimelayers and
  // the bgpicemu pair are added only when the case asks.
  vm_new_table(L);
  set_number("type", c.id);
  set_number("speed", c.speed);
  set_number("parameter", c.parameter);
  if (c.async) set_number("async", 1);
  if (realtime || c.kind == Kind::ShowRealtime) set_number("forcerealtimelayers", 1);
  if (c.kind == Kind::Emulated) {
    set_number("bgpicemu", 1);
    set_number("bgpic", 2);
  }
  // One argument per number pushed, plus the options table.
  out.code = vm_pcall(L, int32_t(args.size()) + 1, 1, 0);
  // An async command returns a handle. Its total is asked through ADCTL_TOTAL, then frames are
  // stepped until done. Calls are bounded at cap + 2, after which all async draws are freed.
  if (out.code == 0 && c.async) {
    void* handle = vm_to_userdata(L, -1);
    auto* a = static_cast<qm::qmAsyncDraw*>(handle);
    vm_set_top(L, 0);
    out.total = int32_t(a->control(qm::ADCTL_TOTAL, 0, a->data));
    bool done = false;
    for (int32_t calls = 0; !done && out.code == 0; ++calls) {
      out.code = async_frame(handle, -1, &done);
      qm::display_wait_refresh(L);
      if (calls > w.cap + 2) {
        w.fail("no end within " + std::to_string(w.cap) + " frames");
        qm::asyncdraw_free_all(L);
        break;
      }
    }
  } else {
    // A sync run's total comes from the observer at setup.
    out.total = w.total;
  }
  vm_set_top(L, 0);
  qm::fx_set_observer(nullptr);
  const std::vector<std::string> lines = platform_recorder_take();
  platform_recorder_stop();
  out.frames = w.frames;
  out.failure = w.failure;
  auto fail = [&](const std::string& f) {
    if (out.failure.empty() && !f.empty()) out.failure = f;
  };
  if (out.code) fail("the command answered " + std::to_string(out.code));
  // Stops at the first failure, so that the end checks do not report what follows from it.
  if (!out.failure.empty()) return out;
  // The total: what the effect reports, what it drew, and what its family's rule gives.
  if (out.total != out.frames)
    fail("reported " + std::to_string(out.total) + " frames, drew " + std::to_string(out.frames));
  if (expected >= 0 && out.total != expected)
    fail("reported " + std::to_string(out.total) + " frames, the speed rule gives " +
         std::to_string(expected));
  // The end: the window, the composition, the pictures.
  w.screen(w.now);
  fail(compare("at the end, the window", w.now, w.target));
  if (c.kind == Kind::Picture) {
    if (!w.final_seen) fail("no final frame seen");
    // The picture kind must leave the target in picture 1's current bitmap and in both display
    // buffers, not only on the window.
    for (const qm::qmBitmap* b : {d->bgpic->current.bitmap, d->buffer1, d->buffer2})
      fail(compare("a display buffer", of_bitmap(b, c.w, c.h), w.target));
  } else if (kind_uses_layers(c.kind)) {
    fail(compare("at the end, the composition", composed(L, d), w.target));
    // Remove must leave no layers. Every other layer kind must leave exactly one layer, hold no
    // effect image, and be hidden only for Hide.
    const int32_t count = qm::layers_count(d->bgpic);
    qm::qmLayer* layer = qm::layer_at_index(d->bgpic, 1);
    if (c.kind == Kind::Remove && count != 0) fail("the removed layer is still there");
    if (c.kind != Kind::Remove && (count != 1 || !layer))
      fail("the layer count is " + std::to_string(count));
    if (layer && layer->effect) fail("the layer keeps an effect image");
    if (layer && (c.kind == Kind::Hide) != (layer->hidden != 0))
      fail("the layer's hidden flag is wrong");
  } else {
    // Without layers, the effect draws onto the display front, and picture A must stay exactly as
    // SetUp's a_pixels made it.
    fail(compare("at the end, the display", of_bitmap(qm::display_front(d), kDisplay, kDisplay),
                 w.target));
    // What the display drew leaves its picture as it was made.
    fail(compare("at the end, picture A", of_bitmap(d->bgpic->current.bitmap, kDisplay, kDisplay),
                 Screen{kDisplay, kDisplay, a_pixels}));
  }
  // The locks as found.
  if (qm::qmBrush* b = brush(1); b && b->locked) fail("the brush stays locked");
  if (qm::qmBGPic* p = bgpic(1); p && p->lock) fail("picture A stays locked");
  if (qm::qmBGPic* p = bgpic(2); p && p->lock) fail("picture B stays locked");
  // A clipped layer's own refreshes (an async draw's after each frame) cover its bounds: what they
  // show is the clipped composition, which the pixel checks judge.
  const bool layer_refreshes = kind_clipped(c.kind) && kind_uses_layers(c.kind);
  const qmScreenBuffer& shown = d->win.platform->screen;
  fail(presents_inside(lines, layer_refreshes ? watched_of(c, true) : w.watched, shown.width,
                       shown.height));
  return out;
}

// Restarts the case as an async layer draw and seeks to three frames. Each screen's hash must
// match the stepped run's hash for that frame. Example: n = 7 seeks to 3, back to 1, then forward
// to 7; n = 1 seeks to 1 three times.
std::string FxHarness::check_seeks(const FxCase& c, const std::vector<uint64_t>& stepped) {
  const int32_t n = int32_t(stepped.size());
  if (n < 1) return "";
  reset(c);
  vm_set_top(L, 0);
  const bool brush = c.kind == Kind::BrushLayer || c.kind == Kind::BrushLayerShaped;
  const char* command = brush                    ? "displaybrushfx"
                        : c.kind == Kind::Hide   ? "hidelayerfx"
                        : c.kind == Kind::Remove ? "removelayerfx"
                                                 : "showlayerfx";
  vm_push_string(L, command);
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_number(L, 1);
  if (brush) {
    vm_push_number(L, kLayerAt);
    vm_push_number(L, kLayerAt);
  }
  vm_new_table(L);
  set_number("type", c.id);
  set_number("speed", c.speed);
  set_number("parameter", c.parameter);
  set_number("async", 1);
  seed();
  // The call takes 4 arguments for the brush commands (id, x, y, options) and 2 for the layer
  // commands.
  if (int32_t err = vm_pcall(L, brush ? 4 : 2, 1, 0))
    return "async start answered " + std::to_string(err);
  void* handle = vm_to_userdata(L, -1);
  vm_set_top(L, 0);
  const Rect rect = watched_of(c);
  for (int32_t k : {std::max(n / 2, 1), 1, n}) {
    bool done = false;
    if (int32_t err = async_frame(handle, k, &done))
      return "AsyncDrawFrame(h, " + std::to_string(k) + ") answered " + std::to_string(err);
    if (hash_rect(screen(), rect) != stepped[size_t(k) - 1])
      return "AsyncDrawFrame(h, " + std::to_string(k) + ") differs from " + std::to_string(k) +
             " steps";
  }
  qm::asyncdraw_free_all(L);
  return "";
}

std::string FxHarness::run_both(const FxCase& c) {
  // The sync run comes first, and it is the only run for the picture kind.
  FxCase sync = c;
  sync.async = false;
  // A layer's async run is realtime: it is compared with a sync run that is too.
  const bool layered = kind_uses_layers(c.kind);
  RunResult s = run(sync, false);
  if (!s.failure.empty()) return sync.name() + ": " + s.failure;
  if (c.kind == Kind::Picture) return "";
  // Layer kinds other than ShowRealtime, whose first run is already realtime, run sync again with
  // realtime forced. s then holds those hashes, which are the ones the async run must match.
  if (layered && c.kind != Kind::ShowRealtime) {
    s = run(sync, true);
    if (!s.failure.empty()) return sync.name() + " (realtime): " + s.failure;
  }
  FxCase async = c;
  async.async = true;
  RunResult a = run(async, false);
  if (!a.failure.empty()) return async.name() + ": " + a.failure;
  // Reports the first frame whose hash differs. When one run is a prefix of the other, that is the
  // frame after the shorter run's last.
  if (a.hashes != s.hashes) {
    size_t i = 0;
    while (i < a.hashes.size() && i < s.hashes.size() && a.hashes[i] == s.hashes[i]) ++i;
    return async.name() + ": frame " + std::to_string(i + 1) + " differs from the sync run's";
  }
  // Seeks are checked for layer kinds other than bgpicemu, against the async run's own hashes.
  if (layered && c.kind != Kind::Emulated) {
    const std::string seek = check_seeks(c, a.hashes);
    if (!seek.empty()) return async.name() + ": " + seek;
  }
  return "";
}

}  // namespace fxtest

// The driver in process: the commands' two forms, the error codes, the random choice and the
// effect swaps, a resize under a running effect, seeking and rebuilding, and allocation failures.
#include <gtest/gtest.h>

#include <cmath>

#include "display/asyncdraw.h"
#include "display/brush.h"
#include "engine/errcodes.h"
#include "fx/fx.h"
#include "gfx/bitmap.h"
#include "layers/layers.h"
#include "platform/platform.h"
#include "tests/fx/fx_harness.h"

namespace fxtest {
namespace {

using namespace qm;

// What the driver resolved, before it prepared anything (the run then ends at once).
struct Resolved {
  // effect starts at -99 and seen at 0, so a command that failed before the driver resolved
  // anything shows as effect -99 with seen 0.
  int32_t effect = -99, speed = 0, parameter = 0, x = 0, y = 0, part_x = 0, part_y = 0, async = 0;
  int32_t seen = 0;
};

// Observer callback that records only the FXOBS_RESOLVED event and returns 0 for every other one.
// The braced list is built before the assignment, so seen becomes its old value plus one;
// RandomChoicesAndSwaps relies on this to check that each call resolved exactly once.
int32_t record_resolved(const qmFXRequest* r, int32_t what, void* user) {
  if (what != FXOBS_RESOLVED) return 0;
  auto* out = static_cast<Resolved*>(user);
  *out = {r->effect, r->speed,  r->parameter, r->x,         r->y,
          r->part_x, r->part_y, r->async,     out->seen + 1};
  return 1;
}

// Fixture over FxHarness whose helpers run a command with an observer installed and read back what
// the driver decided.
class DriverTest : public FxHarness {
 protected:
  // Brush 1 of 64 x 48 and picture 2; with layers, brush 1 as hidden layer 1.
  void scene(bool layers, bool hidden = true) {
    FxCase c;
    // With layers, a hidden layer gives the Show case and a visible one the Hide case. Without
    // layers it is a plain picture scene, and reset rebuilds the whole scene from this case.
    c.kind = layers ? (hidden ? Kind::Show : Kind::Hide) : Kind::Picture;
    reset(c);
  }
  // Installs the recording observer only for the command's run and clears it afterwards, so later
  // calls in a test go unobserved. The error code is handed back through code when asked for, and
  // r is returned whether or not the command failed.
  Resolved resolve(const std::function<int32_t()>& command, int32_t* code = nullptr) {
    Resolved r;
    FxObserver o{record_resolved, &r};
    fx_set_observer(&o);
    const int32_t err = command();
    fx_set_observer(nullptr);
    if (code) *code = err;
    return r;
  }
  Resolved resolve_call(const char* name, std::initializer_list<qmtest::Arg> args) {
    return resolve([&] { return code(name, args); });
  }
  Resolved resolve_table(const char* name, std::initializer_list<qmtest::Arg> args,
                         const std::function<void()>& fill) {
    return resolve([&] { return call_table(name, args, fill).code; });
  }
  // Starts an effect in async mode through the table form with speed 1 and parameter 7. On
  // success, stack slot 1 holds the async draw's userdata. On failure the EXPECT records it and
  // nullptr is returned, which callers stop on with ASSERT_NE.
  qmAsyncDraw* start_async(const char* name, std::initializer_list<qmtest::Arg> args,
                           int32_t effect) {
    qmtest::Outcome o = call_table(name, args, [&] {
      set_number("type", effect);
      set_number("speed", 1);
      set_number("parameter", 7);
      set_number("async", 1);
    });
    EXPECT_EQ(o.code, 0);
    return o.code ? nullptr : static_cast<qmAsyncDraw*>(vm_to_userdata(L, 1));
  }
  static qmFXRequest* request_of(qmAsyncDraw* a) { return static_cast<qmFXRequest*>(a->data); }
  // Folds every pixel of the w by h area into one 64-bit value, row by row, by xor and then
  // multiply. Two masks can then be compared as one number, and since the order matters, a moved
  // pixel changes the result.
  static uint64_t hash_mask(const qmMask* m, int32_t w, int32_t h) {
    uint64_t v = 1469598103934665603ull;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) v = (v ^ qmos_read_pixel(m, x, y)) * 1099511628211ull;
    return v;
  }
};

TEST_F(DriverTest, TheTableFormIsTakenByItsPositionAndType) {
  scene(false);
  Resolved r = resolve_table("DisplayTransitionFX", {2.0}, [&] {
    set_number("type", 7), set_number("speed", 3), set_number("parameter", 5);
  });
  EXPECT_EQ(std::vector<int32_t>({r.effect, r.speed, r.parameter}),
            std::vector<int32_t>({7, 3, 5}));
  // In the positional form with only a type, speed and parameter resolve to -1.
  r = resolve_call("DisplayTransitionFX", {2.0, 9.0});
  EXPECT_EQ(std::vector<int32_t>({r.effect, r.speed, r.parameter}),
            std::vector<int32_t>({9, -1, -1}));
  r = resolve_table("DisplayBrushFX", {1.0, 4.0, 5.0},
                    [&] { set_number("type", 8), set_number("dy", 40); });
  EXPECT_EQ(std::vector<int32_t>({r.effect, r.x, r.y}), std::vector<int32_t>({8, 4, 40}));
  // Positional order is brush, x, y, type, speed, parameter: {1, 4, 5, 8, 2, 3} gives effect 8,
  // speed 2, parameter 3, x 4, y 5.
  r = resolve_call("DisplayBrushFX", {1.0, 4.0, 5.0, 8.0, 2.0, 3.0});
  EXPECT_EQ(std::vector<int32_t>({r.effect, r.speed, r.parameter, r.x, r.y}),
            std::vector<int32_t>({8, 2, 3, 4, 5}));
  r = resolve_table("DisplayBGPicPartFX", {2.0, 1.0, 2.0, 10.0, 10.0},
                    [&] { set_number("type", 9), set_number("dx", 30), set_number("dy", 40); });
  EXPECT_EQ(std::vector<int32_t>({r.effect, r.x, r.y, r.part_x, r.part_y}),
            std::vector<int32_t>({9, 30, 40, 1, 2}));
  // Without dx and dy, x and y resolve to the part's corner (1, 2).
  r = resolve_call("DisplayBGPicPartFX", {2.0, 1.0, 2.0, 10.0, 10.0, 9.0, -2.0, 4.0});
  EXPECT_EQ(std::vector<int32_t>({r.effect, r.speed, r.x, r.y}),
            std::vector<int32_t>({9, -2, 1, 2}));
  r = resolve_table("ClearScreen", {7.0, 255.0}, [&] { set_number("speed", 4); });
  EXPECT_EQ(std::vector<int32_t>({r.effect, r.speed}), std::vector<int32_t>({7, 4}));
  // A table where the form has a number is a wrong argument, not the table form.
  EXPECT_EQ(call_table("DisplayBrushFX", {1.0, 4.0, 5.0, 8.0}, [] {}).code, ERR_NUMEXPECTED);
  EXPECT_EQ(call_table("DisplayTransitionFX", {2.0, 8.0}, [] {}).code, ERR_NUMEXPECTED);
}

TEST_F(DriverTest, ErrorCodes) {
  scene(false);
  // Async on a picture transition is refused as wrong usage.
  EXPECT_EQ(call_table("DisplayTransitionFX", {2.0}, [&] { set_number("async", 1); }).code,
            ERR_WRONGUSAGE);
  EXPECT_EQ(code("UndoFX", {3.0, 1.0}), ERR_NOLAYERS);
  EXPECT_EQ(code("ShowLayerFX", {1.0, 0.0}), ERR_NOLAYERS);
  // Outputs other than the display refuse effects.
  ASSERT_EQ(code("CreateBrush", {3.0, 8.0, 8.0, 0.0}), 0);
  const struct {
    const char* select;
    int32_t error;
  } outputs[] = {{"SelectBrush", ERR_SELECTBRUSH},
                 {"SelectMask", ERR_SELECTMASK},
                 {"SelectAlphaChannel", ERR_SELECTALPHACHANNEL}};
  for (const auto& o : outputs) {
    ASSERT_EQ(code(o.select, {3.0}), 0) << o.select;
    EXPECT_EQ(code("DisplayBrushFX", {1.0, 0.0, 0.0, 0.0}), o.error) << o.select;
    ASSERT_EQ(code("EndSelect", {}), 0);
  }
  ASSERT_EQ(code("SelectBGPic", {2.0, 0.0}), 0);
  EXPECT_EQ(code("DisplayBrushFX", {1.0, 0.0, 0.0, 0.0}), ERR_SELECTBG);
  ASSERT_EQ(code("EndSelect", {}), 0);
  // None of the refused calls may leave brush 1 locked.
  EXPECT_EQ(brush(1)->locked, 0);

  scene(true);
  EXPECT_EQ(call_table("ShowLayerFX", {1.0}, [&] { set_number("bgpicemu", 1); }).code,
            ERR_MISSINGPARAMTR);
  // Layer 5 does not exist in a scene that has only one layer.
  EXPECT_EQ(code("ShowLayerFX", {5.0, 0.0}), ERR_LAYERRANGE);
  EXPECT_EQ(code("UndoFX", {double(OBJ_BRUSH), 9.0}), ERR_FINDARRAY);
  EXPECT_EQ(code("UndoFX", {double(OBJ_BRUSH), 1.0, 0.0, -1.0, -1.0, 2.0}), ERR_FINDARRAY);
  // An id without a step leaves the layer as it was (while any id is without one).
  for (int32_t id = 0; id < FX_EFFECTS; ++id) {
    if (id == FX_UNUSED_ID || fx_effect(id)->steps.setup || fx_in_set(id, FXSET_TWOPICTURE))
      continue;
    EXPECT_EQ(code("ShowLayerFX", {1.0, double(id)}), ERR_WRONGUSAGE);
    EXPECT_TRUE(layer_at_index(d->bgpic, 1)->hidden);
    EXPECT_EQ(layer_at_index(d->bgpic, 1)->effect, nullptr);
    break;
  }
  // While an async effect holds layer 1, a second effect on it is refused.
  qmAsyncDraw* a = start_async("ShowLayerFX", {1.0}, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(code("HideLayerFX", {1.0, 0.0}), ERR_ALREADYASYNC);
  // UndoFX finds its layer from the top.
  asyncdraw_free_all(L);
  // After the async draws are freed, this UndoFX succeeds and leaves no layer in the scene.
  EXPECT_EQ(code("UndoFX", {double(OBJ_BRUSH), 1.0, 0.0, 1000.0}), 0);
  EXPECT_EQ(layers_count(d->bgpic), 0);
}

TEST_F(DriverTest, RandomChoicesAndSwaps) {
  scene(false);
  for (const bool picture : {false, true}) {
    // Seeds drand48 the same way before both the recording and the replay, so the two see the same
    // sequence of draws.
    srand48(1234 + picture);
    std::vector<int32_t> got;
    // An effect number of 140 asks for a random pick; 2000 calls are recorded, each resolved
    // exactly once.
    for (int32_t i = 0; i < 2000; ++i) {
      const Resolved r = picture ? resolve_call("DisplayTransitionFX", {2.0, 140.0})
                                 : resolve_call("DisplayBrushFX", {1.0, 0.0, 0.0, 140.0});
      ASSERT_EQ(r.seen, 1);
      got.push_back(r.effect);
    }
    srand48(1234 + picture);
    for (int32_t i = 0; i < 2000; ++i) {
      int32_t n = 0;
      // Replays the driver's rule: floor(drand48() * 141) gives 0 to 140. The draw is repeated
      // while it hits 113, 140 or, on a brush, a two-picture effect. For example, a draw of 0.5
      // gives 70, which is kept unless 70 is in the two-picture set on a brush.
      do n = int32_t(drand48() * 141);
      while (n == 113 || n >= 140 || (!picture && fx_in_set(n, FXSET_TWOPICTURE)));
      ASSERT_EQ(got[size_t(i)], n) << i;
    }
  }
  // 113 is taken as RANDOMEFFECT; a two-picture effect on a brush is HSTRIPES.
  EXPECT_NE(resolve_call("DisplayBrushFX", {1.0, 0.0, 0.0, 113.0}).effect, 113);
  // 74 on a brush and on a layer resolves to 0, but a picture transition keeps it.
  EXPECT_EQ(resolve_call("DisplayBrushFX", {1.0, 0.0, 0.0, 74.0}).effect, 0);
  EXPECT_EQ(resolve_call("DisplayTransitionFX", {2.0, 74.0}).effect, 74);
  // A visible layer (the Hide case), so Hide and Remove can run. Their ids are swapped in pairs
  // (30 to 31, 39 to 89, 89 to 39, 24 to 25), while Show keeps 30.
  scene(true, false);
  EXPECT_EQ(resolve_call("ShowLayerFX", {1.0, 74.0}).effect, 0);
  EXPECT_EQ(resolve_call("HideLayerFX", {1.0, 30.0}).effect, 31);
  EXPECT_EQ(resolve_call("HideLayerFX", {1.0, 39.0}).effect, 89);
  EXPECT_EQ(resolve_call("RemoveLayerFX", {1.0, 89.0}).effect, 39);
  EXPECT_EQ(resolve_call("RemoveLayerFX", {1.0, 24.0}).effect, 25);
  EXPECT_EQ(resolve_call("ShowLayerFX", {1.0, 30.0}).effect, 30);
}

// Resizes the display once, at the third frame of the first run.
struct Resizer {
  qmtest::DisplayHarness* h;
  qmState* L;
  qmDisplay* d;
  // setups counts FXOBS_SETUP events and frames counts FXOBS_FRAME events over the whole command,
  // restarts included.
  int32_t setups = 0, frames = 0;
};

// Shrinks the window by 20 by 40 and applies the change with KEEPPOSITION. setups == 1 limits this
// to the first run, so the restarted effect is not resized again.
int32_t resize_at_third(const qmFXRequest*, int32_t what, void* user) {
  auto* r = static_cast<Resizer*>(user);
  if (what == FXOBS_SETUP) ++r->setups;
  if (what != FXOBS_FRAME) return 0;
  if (++r->frames == 3 && r->setups == 1) {
    const int32_t w = r->d->win.width - 20, h = r->d->win.height - 40;
    r->d->win.width = w, r->d->win.height = h;
    platform_window_resize(&r->d->win);
    EXPECT_EQ(
        display_size_change(r->L, r->d, KEEPPOSITION, KEEPPOSITION, w, h, false, false, false), 0);
  }
  return 0;
}

TEST_F(DriverTest, AResizeRestartsALayerEffectAndStopsAPictures) {
  for (const bool inserted : {false, true}) {
    scene(true);
    // With inserted set, the scene has no layers and DisplayBrushFX must add one; otherwise
    // ShowLayerFX runs on the existing hidden layer.
    if (inserted) bgpic_layers_free(L, d->bgpic);
    Resizer rs{this, L, d};
    FxObserver o{resize_at_third, &rs};
    fx_set_observer(&o);
    if (inserted)
      EXPECT_EQ(code("DisplayBrushFX", {1.0, 10.0, 10.0, 0.0, 1.0}), 0);
    else
      EXPECT_EQ(code("ShowLayerFX", {1.0, 0.0, 1.0}), 0);
    fx_set_observer(nullptr);
    // The layer effect is set up twice and runs 3 frames before the restart plus a full 64 after
    // it, ending with a visible layer, no effect and brush 1 unlocked.
    EXPECT_EQ(rs.setups, 2) << inserted;
    EXPECT_EQ(rs.frames, 3 + 64) << inserted;
    ASSERT_EQ(layers_count(d->bgpic), 1) << inserted;
    EXPECT_FALSE(layer_at_index(d->bgpic, 1)->hidden);
    EXPECT_EQ(layer_at_index(d->bgpic, 1)->effect, nullptr);
    EXPECT_EQ(brush(1)->locked, 0);
  }
  scene(false);
  Resizer rs{this, L, d};
  FxObserver o{resize_at_third, &rs};
  fx_set_observer(&o);
  EXPECT_EQ(code("DisplayTransitionFX", {2.0, 0.0, 1.0}), 0);
  fx_set_observer(nullptr);
  // A picture transition is not restarted: it stops at the third frame with one setup and leaves
  // picture 2 unlocked.
  EXPECT_EQ(rs.setups, 1);
  EXPECT_EQ(rs.frames, 3);
  EXPECT_EQ(bgpic(2)->lock, 0);
}

// The clock's time at each frame.
int32_t clock_at_frames(const qmFXRequest*, int32_t what, void* user) {
  if (what == FXOBS_FRAME)
    static_cast<std::vector<int64_t>*>(user)->push_back(platform_clock().now_us());
  return 0;
}

TEST_F(DriverTest, ASynchronousEffectIsPacedOneFramePeriodAFrame) {
  scene(false);
  // At 50 frames a second each frame is 20000 µs, so 64 frames span 63 gaps: 63 × 20000 =
  // 1,260,000 µs from the first frame to the last.
  platform_set_frame_rate_limit(50);
  std::vector<int64_t> at;
  FxObserver o{clock_at_frames, &at};
  fx_set_observer(&o);
  EXPECT_EQ(code("DisplayBrushFX", {1.0, 0.0, 0.0, 0.0, 1.0}), 0);
  fx_set_observer(nullptr);
  ASSERT_EQ(at.size(), 64u);
  EXPECT_EQ(at.back() - at.front(), 63 * 20000);
}

TEST_F(DriverTest, ASeekToTheCurrentFrameRefreshesAndARebuildReplays) {
  scene(true);
  qmAsyncDraw* a = start_async("ShowLayerFX", {1.0}, 0);
  ASSERT_NE(a, nullptr);
  qmFXRequest* r = request_of(a);
  // Steps the async effect five frames by hand through its draw_frame.
  for (int32_t i = 0; i < 5; ++i) ASSERT_EQ(a->draw_frame(a->data, &a->finished), 0);
  qmLayer* layer = layer_at_index(d->bgpic, 1);
  qmLayerEffect* e = layer->effect;
  ASSERT_NE(e, nullptr);
  const uint64_t mask = hash_mask(e->mask, 64, 48);
  // Damage the image and the visibility: a seek to where the effect is takes them from the source.
  qmos_fill_bitmap_rect(e->bitmap, 0, 0, 64, 48, 0);
  qmos_mask_rect_op(e->mask, 0, 0, 64, 48, MASKINVISIBLE);
  int32_t target = 5;
  // Seeks to frame 5, the current frame. The mask must hash as before the damage, and the image's
  // corner pixel must match brush 1's.
  EXPECT_EQ(a->control(ADCTL_SEEK, reinterpret_cast<intptr_t>(&target), a->data), 0);
  EXPECT_EQ(r->frame, 5);
  EXPECT_EQ(hash_mask(e->mask, 64, 48), mask);
  EXPECT_EQ(qmos_read_pixel(e->bitmap, 63, 47), qmos_read_pixel(brush(1)->bitmap, 63, 47));
  // The layer at half its width: the effect is set up again and sought to the same share.
  const int32_t old_frames = r->frames;
  ASSERT_EQ(call_table("SetLayerStyle", {1.0}, [&] { set_number("width", 32); }).code, 0);
  ASSERT_EQ(r->width, 32);
  EXPECT_EQ(r->frames, 32);
  // The frame is scaled by the new frame count over the old one and rounded by lrint. For example,
  // if old_frames were 64, then 32 × 5 / 64 = 2.5, which rounds to even and gives 2.
  EXPECT_EQ(r->frame, int32_t(std::lrint(32.0 * 5 / old_frames)));
  const int32_t k = r->frame;
  const uint64_t rebuilt = hash_mask(layer->effect->mask, 32, 48);
  // The same as k steps of a fresh effect on the narrower layer.
  asyncdraw_free_all(L);
  a = start_async("ShowLayerFX", {1.0}, 0);
  ASSERT_NE(a, nullptr);
  for (int32_t i = 0; i < k; ++i) ASSERT_EQ(a->draw_frame(a->data, &a->finished), 0);
  EXPECT_EQ(hash_mask(layer->effect->mask, 32, 48), rebuilt);
}

TEST_F(DriverTest, ABorderEndsAtItsFullLevel) {
  // The last frame draws the border at (frames - 1) / frames of its level; the end shows it whole.
  for (const bool realtime : {false, true}) {
    scene(true);
    ASSERT_EQ(code("SetLayerBorder", {1.0, 1.0, double(0x0000FF), 3.0}), 0);
    ASSERT_EQ(call_table("ShowLayerFX", {1.0},
                         [&] {
                           set_number("type", 7), set_number("speed", 5),
                               set_number("forcerealtimelayers", realtime);
                         })
                  .code,
              0);
    // The screen straight after the effect must already equal a full refresh, so the last frame
    // left nothing that the refresh would redraw.
    const Screen after = screen();
    display_refresh(L, d);
    EXPECT_TRUE(after.px == screen().px) << "the window had a stale border, realtime " << realtime;
    EXPECT_EQ(layer_at_index(d->bgpic, 1)->border_fade, 0);
    // Pixel (8, 8) must show the border colour set above, in both the realtime and the
    // non-realtime run.
    EXPECT_EQ(screen().at(8, 8), 0x0000FFu) << realtime;
  }
}

// The scaling families (stretches and zooms, ZOOMIN and ZOOMOUT, crushes, coin flips, TURN-DOWN)
// make their buffers at the setup: no frame allocates, so none waits for fresh memory halfway
// through the effect. Drawn straight on the display, those that scale a plain picture through
// fx_put_scaled make none at all; the crushes and coin flips (120-127) scale on their own. A
// masked or translucent picture is scaled into planes of its own.
struct Allocations {
  // at_setup is fx_allocations() at setup; buffer records a scale_scratch buffer, and planes a
  // scaled copy with a scaled mask or alpha.
  int32_t effect = -1;
  int32_t at_setup = -1;
  bool buffer = false, planes = false;
  int32_t frames = 0, frames_allocating = 0;
};

int32_t watch_allocations(const qmFXRequest* r, int32_t what, void* user) {
  auto* a = static_cast<Allocations*>(user);
  if (what == FXOBS_SETUP) {
    a->effect = r->effect, a->at_setup = fx_allocations(), a->buffer = r->scale_scratch != nullptr;
    a->planes = r->scaled_copy && (r->scaled_mask || r->scaled_alpha);
  }
  // fx_allocations() is compared with the count at setup. Once one frame allocates, every later
  // frame counts as allocating too, so any allocation in a frame makes the total non-zero.
  if (what == FXOBS_FRAME) ++a->frames, a->frames_allocating += fx_allocations() != a->at_setup;
  return 0;
}

TEST_F(DriverTest, ScalingFramesAllocateNothing) {
  std::vector<int32_t> ids;
  // Ids 55 to 69 and 118 to 131: the scaling families this test covers.
  for (int32_t id = 55; id <= 69; ++id) ids.push_back(id);
  for (int32_t id = 118; id <= 131; ++id) ids.push_back(id);
  for (const int32_t id : ids) {
    scene(false);
    Allocations a;
    FxObserver o{watch_allocations, &a};
    fx_set_observer(&o);
    // The two-picture effects (118 on) between pictures, the others on a plain brush.
    const auto fill = [&] {
      set_number("type", id), set_number("speed", 1), set_number("parameter", 7);
    };
    const int32_t code = id >= 118 ? call_table("DisplayTransitionFX", {2.0}, fill).code
                                   : call_table("DisplayBrushFX", {1.0, 10.0, 10.0}, fill).code;
    fx_set_observer(nullptr);
    ASSERT_EQ(code, 0) << id;
    EXPECT_EQ(a.effect, id);
    // More than 20 frames, so the no-allocation check covered a real run and not one that ended
    // early.
    EXPECT_GT(a.frames, 20) << id;
    EXPECT_EQ(a.frames_allocating, 0) << id << " allocated in frames";
    // Only ids 120 to 127 may have a scale buffer when drawn straight on the display.
    EXPECT_EQ(a.buffer, id >= 120 && id <= 127) << id;
  }
  // A realtime layer's copies go into its effect image through the buffer.
  scene(true);
  Allocations a;
  FxObserver o{watch_allocations, &a};
  fx_set_observer(&o);
  const qmtest::Outcome shown = call_table("ShowLayerFX", {1.0}, [&] {
    set_number("type", 61), set_number("speed", 1), set_number("forcerealtimelayers", 1);
  });
  fx_set_observer(nullptr);
  ASSERT_EQ(shown.code, 0);
  EXPECT_TRUE(a.buffer);
  EXPECT_EQ(a.frames_allocating, 0);
  // Masked and translucent brushes: composed on the old picture in the buffer when drawn on the
  // display, through their planes into a realtime layer's image.
  for (const Kind kind : {Kind::BrushMask, Kind::BrushAlpha, Kind::ShowRealtime}) {
    for (const int32_t id : {55, 61, 69}) {
      FxCase c;
      c.kind = kind;
      reset(c);
      Allocations m;
      FxObserver watch{watch_allocations, &m};
      fx_set_observer(&watch);
      const auto fill = [&] {
        set_number("type", id), set_number("speed", 1), set_number("forcerealtimelayers", 1);
      };
      const int32_t err = kind == Kind::ShowRealtime
                              ? call_table("ShowLayerFX", {1.0}, fill).code
                              : call_table("DisplayBrushFX", {1.0, 10.0, 10.0}, fill).code;
      fx_set_observer(nullptr);
      ASSERT_EQ(err, 0) << kind_name(kind) << " " << id;
      EXPECT_EQ(m.effect, id);
      EXPECT_GT(m.frames, 20) << kind_name(kind) << " " << id;
      EXPECT_TRUE(m.planes) << kind_name(kind) << " " << id;
      // Each of these cases must scale through planes; only the two drawn on the display also use
      // the buffer.
      EXPECT_EQ(m.buffer, kind != Kind::ShowRealtime) << kind_name(kind) << " " << id;
      EXPECT_EQ(m.frames_allocating, 0) << kind_name(kind) << " " << id << " allocated in frames";
    }
  }
}

TEST_F(DriverTest, EveryFailedAllocationIsUndone) {
  struct Case {
    Kind kind;
    bool async;
  } cases[] = {
      {Kind::BrushMask, false}, {Kind::Show, true}, {Kind::Hide, false}, {Kind::BrushLayer, true}};
  for (const Case& k : cases) {
    int32_t failures = 0;
    // The n-th allocation fails, with n counting up from 1. The loop ends at the first n the run
    // no longer reaches, which is the first run that succeeds.
    for (int32_t n = 1;; ++n) {
      FxCase c;
      c.kind = k.kind;
      reset(c);
      const int32_t layers_before = layers_count(d->bgpic);
      // The hidden flag is read only when a layer exists; a scene without layers counts as not
      // hidden.
      const bool hidden_before = layers_before ? layer_at_index(d->bgpic, 1)->hidden != 0 : false;
      fx_fail_allocation(n);
      const char* name = k.kind == Kind::Show   ? "ShowLayerFX"
                         : k.kind == Kind::Hide ? "HideLayerFX"
                                                : "DisplayBrushFX";
      const std::vector<double> args = k.kind == Kind::Show || k.kind == Kind::Hide
                                           ? std::vector<double>{1.0}
                                           : std::vector<double>{1.0, 10.0, 10.0};
      qmtest::Outcome o =
          k.kind == Kind::Show || k.kind == Kind::Hide
              ? call_table(name, {args[0]},
                           [&] { set_number("type", 0), set_number("async", k.async); })
              : call_table(name, {args[0], args[1], args[2]},
                           [&] { set_number("type", 0), set_number("async", k.async); });
      // Read before fx_fail_allocation(0) clears the failure point. A run that succeeds must have
      // made at least n - 1 allocations, since every earlier n failed inside it.
      const int32_t used = fx_allocations();
      fx_fail_allocation(0);
      if (o.code == 0) {
        EXPECT_GE(used, n - 1);
        break;
      }
      ++failures;
      // Each failure must report ERR_MEM and leave the layer count, the layer's visibility, its
      // missing effect and brush 1's lock as they were before the call.
      EXPECT_EQ(o.code, ERR_MEM) << kind_name(k.kind) << " allocation " << n;
      EXPECT_EQ(layers_count(d->bgpic), layers_before) << kind_name(k.kind) << " allocation " << n;
      if (layers_before) {
        EXPECT_EQ(layer_at_index(d->bgpic, 1)->hidden != 0, hidden_before)
            << kind_name(k.kind) << " " << n;
        EXPECT_EQ(layer_at_index(d->bgpic, 1)->effect, nullptr);
      }
      EXPECT_EQ(brush(1)->locked, 0);
      // Stops the loop if the run keeps failing through 50 allocations.
      ASSERT_LT(n, 50);
    }
    // At least two failing allocation points per case, so more than one step of undoing is
    // checked.
    EXPECT_GT(failures, 1) << kind_name(k.kind);
    // Frees the async draws left by a successful async run before the next case starts.
    asyncdraw_free_all(L);
  }
}

}  // namespace
}  // namespace fxtest

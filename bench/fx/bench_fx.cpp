// Transition effects at 1920x1080 on a fake clock (only the work is timed): ms per frame, mean and
// max, and the whole effect, for HSTRIPES and VSTRIPES between two pictures and a realtime layer
// stripe effect, each beside the physical floor measured in the same run (a full-frame BLTBITMAP
// into the display plus display_wait_refresh). Then the driver's own cost per frame (a nearly empty
// step against bare display_wait_refresh), and a realtime layer under 50 layers refreshed rectangle
// by rectangle against recomposed whole once a frame. Then the pixel, coin, polygon, fade and roll
// effects picture to picture and as a realtime layer beside the same floor and their goals, the
// setups that draw a map or dry-run a polygon, and CROSSFADE and DISSOLVE beside pixman doing the
// same pixel work a frame (each side's mean frame in interleaved pairs). Then one member of each of
// the other families between two pictures, its goal beside it: no frame above the floor for the
// in-place families, every frame within 8 ms for the moving and scaling ones, and ZOOMCENTER and
// STRETCHLEFT of a masked brush of the display's size drawn on the display; ZOOMCENTER's and
// TURNDOWNTOP's scaling against pixman's nearest scaled composite of the same rectangles; PUZZLE's
// order at 1920x1080 with side 5 and against the linear search at 640x480; SPIRAL's dry run. Last,
// every family direct and as a realtime layer against one 60 Hz frame: its set-up (preparation
// included) and its worst frame, in this process and as the first transition of a fresh one (whose
// display made the pictures ready when it opened, as for a program that names a transition command;
// CROSSFADE also as in a program that names none). The floor and the frames are presented to a
// window: the benchmark refuses SDL's offscreen and dummy drivers, which present nowhere; without a
// display scripts/run-bench starts one. Those tables time the work on a fake clock; beside them,
// every family as the real player presents it in a 1920x1080 window with a window manager, and
// offscreen, from the times the recorder stamps on each present (QM_PLATFORM_RECORD_TIMES), with
// the floor of a plain SDL2 program presenting whole frames at 60 Hz beside them: see
// presented_frames().
#include <SDL2/SDL.h>
#include <malloc.h>
#include <pixman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/open_display.h"
#include "bench/pairs.h"
#include "bench/window.h"
#include "display/bgpic.h"
#include "display/brush.h"
#include "display/display.h"
#include "display/graphics.h"
#include "engine/object_id.h"
#include "engine/vm.h"
#include "fx/fx.h"
#include "fx/steps.h"
#include "gfx/bitmap.h"
#include "gfx/blit.h"
#include "gfx/scale.h"
#include "layers/layers.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"
#include "runtime/random.h"
#include "runtime/registry.h"
#include "tests/fx/puzzle_linear.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;
// False: the process stands for a program that names no transition command, whose first
// transition makes its pictures itself.
bool g_expect_transitions = true;

double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long page_faults() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_minflt + u.ru_majflt;
}

struct Frames {
  std::vector<double> ms;
  std::vector<double> cpu;   // the thread's processor time of each frame: what load cannot add
  std::vector<long> faults;  // pages first touched (or read in) during each frame
  double last = 0, last_cpu = 0;
  long last_faults = 0;
  double start = 0, start_cpu = 0;  // the effect resolved: its preparation and setup begin
  long start_faults = 0;
  double setup = 0, setup_cpu = 0;  // preparation and setup, elapsed and processor ms
  long setup_faults = 0;
  double mean() const {
    double s = 0;
    for (double v : ms) s += v;
    return ms.empty() ? 0 : s / double(ms.size());
  }
  double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
  double max_cpu() const { return cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end()); }
};

// Each frame's cost: from the end of one frame's step to the end of the next (pump, pacing, step).
int32_t time_frames(const qm::qmFXRequest*, int32_t what, void* user) {
  auto* f = static_cast<Frames*>(user);
  const double t = now_ms();
  const double c = cpu_ms();
  const long faults = page_faults();
  if (what == qm::FXOBS_RESOLVED) f->start = t, f->start_cpu = c, f->start_faults = faults;
  if (what == qm::FXOBS_SETUP) {
    f->last = t, f->last_cpu = c, f->last_faults = faults;
    f->setup = t - f->start, f->setup_cpu = c - f->start_cpu,
    f->setup_faults = faults - f->start_faults;
  }
  if (what == qm::FXOBS_FRAME) {
    f->ms.push_back(t - f->last);
    f->cpu.push_back(c - f->last_cpu);
    f->faults.push_back(faults - f->last_faults);
    f->last = t, f->last_cpu = c, f->last_faults = faults;
  }
  return 0;
}

void noise(qm::qmBitmap* b, uint32_t salt) {
  uint32_t v = salt;
  for (int32_t y = 0; y < b->height; ++y)
    for (int32_t x = 0; x < b->width; ++x) {
      v = v * 1664525u + 1013904223u;
      b->pixels[size_t(y) * size_t(b->bytes_per_row / 4) + size_t(x)] = v;
    }
}

struct Bench {
  qmState* L = nullptr;
  qm::qmDisplay* d = nullptr;
  FakeClock clock;

  bool open() {
    qm::registry_free_all();
    L = vm_open();
    qm::err_install(L);
    for (auto f :
         {graphics_init, brush_init, bgpic_init, display_init, qm::layers_init, transitionfx_init})
      if (f(L) != 0) return false;
    ScreenInfo screen;
    platform_parse_screen("1920x1080@60", nullptr, &screen);
    platform_set_screen_override(&screen);
    platform_set_clock(&clock);
    // As for a program that names a transition command: the display makes their pictures ready.
    if (g_expect_transitions) qm::display_expect_transitions();
    d = qmbench::open_display(L, 1, kW, kH);
    if (!d) return false;
    for (int32_t id : {2, 3}) {
      qm::qmBGPic* pic = nullptr;
      if (qm::bgpic_create_filled(qm::ObjectId{id, nullptr}, kW, kH, 0, &pic) != 0) return false;
      noise(pic->current.bitmap, uint32_t(id));
    }
    qm::qmBrush* b = nullptr;
    if (qm::brush_new(qm::ObjectId{1, nullptr}, kW, kH, 0, false, false, false, false, &b) != 0)
      return false;
    noise(b->bitmap, 7);
    if (qm::brush_new(qm::ObjectId{2, nullptr}, kW, 1, 0xFF00FF, false, false, false, false, &b) !=
        0)
      return false;
    // Brush 3: noise with a mask of round holes.
    if (qm::brush_new(qm::ObjectId{3, nullptr}, kW, kH, 0, true, false, false, false, &b) != 0)
      return false;
    noise(b->bitmap, 9);
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const int32_t cx = x % 64 - 32, cy = y % 64 - 32;
        qm::qmos_write_pixel(b->mask, x, y,
                             cx * cx + cy * cy < 400 ? qm::MASKINVISIBLE : qm::MASKVISIBLE);
      }
    return true;
  }

  // The floor: a whole frame copied into the display and presented and paced.
  Frames floor(int32_t n) {
    Frames f;
    qm::qmBrush* b = nullptr;
    qm::brush_find(qm::ObjectId{1, nullptr}, 0, &b);
    for (int32_t i = 0; i < n; ++i) {
      const double t0 = now_ms();
      qm::SAFEBLT(L, {.bitmap = b->bitmap, .width = kW, .height = kH}, {.width = kW, .height = kH},
                  kW, kH, qm::BLIT_FRONT, nullptr);
      qm::display_wait_refresh(L);
      f.ms.push_back(now_ms() - t0);
    }
    return f;
  }

  Frames bare_waits(int32_t n) {
    Frames f;
    for (int32_t i = 0; i < n; ++i) {
      const double t0 = now_ms();
      qm::display_wait_refresh(L);
      f.ms.push_back(now_ms() - t0);
    }
    return f;
  }

  Frames effect(qm::qmFXRequest r, double* whole, bool* failed = nullptr) {
    Frames f;
    qm::FxObserver o{time_frames, &f};
    qm::fx_set_observer(&o);
    r.script = L;
    const double t0 = now_ms();
    if (qm::fx_command(r) < 0) {
      if (failed)
        *failed = true;
      else
        std::printf("  (the effect failed)\n");
    }
    *whole = now_ms() - t0;
    qm::fx_set_observer(nullptr);
    return f;
  }

  void reset_layers(bool with_layers) {
    qm::bgpic_layers_free(L, d->bgpic);
    d->layers = with_layers ? 1 : 0;
    qm::display_refresh(L, d);
  }
};

void row(const char* what, const Frames& f, double whole, const Frames& floor) {
  std::printf("  %-44s %8.3f %8.3f %6.2f %9.1f %6zu\n", what, f.mean(), f.max(),
              f.max() / std::max(floor.max(), 1e-9), whole, f.ms.size());
}

struct PixelEffect {
  int32_t id;
  const char* name;
  double goal_ms;     // every frame within this
  double goal_floor;  // and at most this many floors (0: no such goal)
};

// 8 ms, half a 60 Hz frame; the trigonometric maps a whole frame; the polygons 3 floors.
constexpr PixelEffect kPixelEffects[] = {
    {139, "DISSOLVE", 8, 0},   {138, "STRUDEL", 16.7, 0}, {132, "PIXELZOOM1", 8, 0},
    {133, "PIXELZOOM2", 8, 0}, {124, "VFLIPCOIN", 8, 0},  {120, "CRUSHLEFT", 8, 0},
    {114, "SUN", 8, 3},        {98, "STAR", 8, 3},        {97, "CLOCKWIPE", 8, 3},
    {116, "FADE", 8, 0},       {117, "BLEND", 8, 0},      {134, "WATER1", 16.7, 0},
    {115, "CROSSFADE", 8, 0},  {84, "ROLLTOP", 8, 0},     {87, "WALLPAPERLEFT", 8, 0},
};

void goal_row(const char* what, const Frames& f, double whole, const Frames& floor,
              const PixelEffect& e) {
  const double floors = f.max() / std::max(floor.max(), 1e-9);
  const bool met = f.max() <= e.goal_ms && (e.goal_floor == 0 || floors <= e.goal_floor);
  std::printf("  %-44s %8.3f %8.3f %6.2f %9.1f %6zu  goal %.1f ms%s: %s\n", what, f.mean(), f.max(),
              floors, whole, f.ms.size(), e.goal_ms, e.goal_floor > 0 ? ", 3 floors" : "",
              met ? "met" : "MISSED");
}

// Direct (picture 2 to 3) and realtime layer (the noise brush; the two-picture effects on a layer
// that emulates picture 3) runs of each effect; PIXELZOOM1's frames of blocks 24 and 2 apart.
// The setups that draw a map or dry-run their polygons are timed against one frame period.
// With names given, only the members and pixel effects named run (and the floor), each member as
// often as asked by --repeat, each with its frames over --above ms listed.
std::vector<const char*> g_only;
int32_t g_repeat = 1;
double g_above = 4;

bool chosen(const char* name) {
  if (g_only.empty()) return true;
  for (const char* n : g_only)
    if (std::strcmp(n, name) == 0) return true;
  return false;
}

// Frames above this many ms are listed by their index when names are given, to show where the
// maxima lie, each as elapsed/processor ms and the pages it faulted in: a frame whose processor
// time is short waited for the machine.
void frame_list(const Frames& f, double above) {
  double cpu_max = 0, cpu_sum = 0;
  for (double v : f.cpu) cpu_max = std::max(cpu_max, v), cpu_sum += v;
  long faults = 0;
  for (long n : f.faults) faults += n;
  std::printf(
      "    processor ms per frame: mean %.3f max %.3f; page faults in frames %ld; frames over %.1f "
      "ms:",
      f.cpu.empty() ? 0 : cpu_sum / double(f.cpu.size()), cpu_max, faults, above);
  for (size_t i = 0; i < f.ms.size(); ++i)
    if (f.ms[i] > above) std::printf(" %zu:%.2f/%.2f/%ldpf", i, f.ms[i], f.cpu[i], f.faults[i]);
  std::printf("\n");
}

// False when no pixel effect was chosen (nothing printed).
bool pixel_effects(Bench& b, const Frames& floor) {
  const auto named = [](const PixelEffect& e) { return chosen(e.name); };
  if (!std::any_of(std::begin(kPixelEffects), std::end(kPixelEffects), named)) return false;
  std::printf("pixel, coin, polygon, fade and roll effects at %dx%d, ms per frame\n", kW, kH);
  std::printf("  %-44s %8s %8s %6s %9s %6s\n", "", "mean", "max", "max/fl", "effect ms", "frames");
  row("floor: full BLTBITMAP + display_wait_refresh", floor, 0, floor);
  double whole = 0;
  std::vector<std::pair<const char*, double>> setups;
  for (const PixelEffect& e : kPixelEffects) {
    if (!chosen(e.name)) continue;
    b.reset_layers(false);
    qm::qmFXRequest r;
    r.kind = qm::OBJ_BGPIC;
    r.id = qm::ObjectId{e.id % 2 ? 2 : 3, nullptr};
    r.effect = e.id;
    r.bg_x = r.bg_y = qm::POS_NOT_GIVEN;
    const Frames f = b.effect(r, &whole);
    char what[80];
    std::snprintf(what, sizeof what, "%s, picture to picture", e.name);
    goal_row(what, f, whole, floor, e);
    if (!g_only.empty()) frame_list(f, g_above);
    if (std::strcmp(e.name, "PIXELZOOM1") == 0 && f.ms.size() >= 23) {
      std::printf("  %-44s %8.3f\n", "  PIXELZOOM1 frame of blocks 24", f.ms[0]);
      std::printf("  %-44s %8.3f\n", "  PIXELZOOM1 frame of blocks 2", f.ms[22]);
    }
    if (std::strcmp(e.name, "DISSOLVE") == 0) setups.emplace_back("DISSOLVE map", f.setup);
    if (std::strcmp(e.name, "SUN") == 0) setups.emplace_back("SUN dry run", f.setup);
    if (std::strcmp(e.name, "CLOCKWIPE") == 0) setups.emplace_back("CLOCKWIPE dry run", f.setup);
  }
  for (const PixelEffect& e : kPixelEffects) {
    if (!chosen(e.name)) continue;
    b.reset_layers(true);
    qm::insert_object_layer(b.L, 0, qm::OBJ_BRUSH, qm::ObjectId{1, nullptr}, 0, 0, true, true,
                            nullptr);
    qm::qmFXRequest r;
    r.kind = qm::OBJ_LAYER;
    r.id = qm::ObjectId{1, nullptr};
    r.effect = e.id;
    r.forcerealtimelayers = 1;
    if (qm::fx_in_set(e.id, qm::FXSET_TWOPICTURE)) {
      r.bgpicemu = 1;
      qm::bgpic_find(qm::ObjectId{3, nullptr}, 0, &r.bgpic);
    }
    const Frames f = b.effect(r, &whole);
    char what[80];
    std::snprintf(what, sizeof what, "%s, realtime layer", e.name);
    goal_row(what, f, whole, floor, e);
    if (!g_only.empty()) frame_list(f, g_above);
  }
  b.reset_layers(false);
  std::printf("setups at %dx%d (preparation included), against one 60 Hz frame\n", kW, kH);
  for (const auto& [what, ms] : setups)
    std::printf("  %-44s %8.3f ms  %s\n", what, ms,
                ms <= 1000.0 / 60 ? "under a frame" : "MORE THAN A FRAME");
  return true;
}

pixman_image_t* wrap(qm::qmBitmap* bitmap) {
  return pixman_image_create_bits(PIXMAN_x8r8g8b8, bitmap->width, bitmap->height, bitmap->pixels,
                                  bitmap->bytes_per_row);
}

// pixman doing a frame's pixel work of CROSSFADE (the new picture over the old one through a solid
// mask of the level) and of DISSOLVE (the new picture over the old one through an A8 mask built
// from the random map by the threshold), each then copied to the display and presented as the
// effects do; beside the effects' own mean frame, same run.
void pixman_peers(Bench& b) {
  qm::qmBGPic* from = nullptr;
  qm::qmBGPic* to = nullptr;
  qm::bgpic_find(qm::ObjectId{2, nullptr}, 0, &from);
  qm::bgpic_find(qm::ObjectId{3, nullptr}, 0, &to);
  qm::qmBitmap* work = qm::qmos_alloc_bitmap(kW, kH);
  if (!from || !to || !work) return;
  pixman_image_t* old_image = wrap(from->current.bitmap);
  pixman_image_t* new_image = wrap(to->current.bitmap);
  pixman_image_t* work_image = wrap(work);
  std::vector<uint8_t> map(size_t(kW) * kH), a8(size_t(kW) * kH);
  for (uint8_t& v : map) v = uint8_t(std::rand() % 255);
  pixman_image_t* a8_image =
      pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(a8.data()), kW);
  auto present = [&] {
    qm::SAFEBLT(b.L, {.bitmap = work, .width = kW, .height = kH}, {.width = kW, .height = kH}, kW,
                kH, qm::BLIT_FRONT, nullptr);
    qm::display_wait_refresh(b.L);
  };
  // Each side's mean frame, in seconds, for the pairs.
  auto pixman_crossfade = [&] {
    Frames f;
    for (int32_t level = 10; level < 255; level += 10) {
      const double t0 = now_ms();
      pixman_color_t c{0, 0, 0, uint16_t(level * 257)};
      pixman_image_t* solid = pixman_image_create_solid_fill(&c);
      pixman_image_composite32(PIXMAN_OP_SRC, old_image, nullptr, work_image, 0, 0, 0, 0, 0, 0, kW,
                               kH);
      pixman_image_composite32(PIXMAN_OP_OVER, new_image, solid, work_image, 0, 0, 0, 0, 0, 0, kW,
                               kH);
      pixman_image_unref(solid);
      present();
      f.ms.push_back(now_ms() - t0);
    }
    return f.mean() / 1e3;
  };
  auto pixman_dissolve = [&] {
    Frames f;
    for (int32_t t = 4; t < 256; t += 4) {
      const double t0 = now_ms();
      for (size_t i = 0; i < map.size(); ++i) a8[i] = map[i] < t ? 255 : 0;
      pixman_image_composite32(PIXMAN_OP_SRC, old_image, nullptr, work_image, 0, 0, 0, 0, 0, 0, kW,
                               kH);
      pixman_image_composite32(PIXMAN_OP_OVER, new_image, a8_image, work_image, 0, 0, 0, 0, 0, 0,
                               kW, kH);
      present();
      f.ms.push_back(now_ms() - t0);
    }
    return f.mean() / 1e3;
  };
  // Each of our runs goes to the picture that is not shown, as a program's would.
  int32_t shown = 2;
  auto ours = [&](int32_t effect) {
    double whole = 0;
    qm::qmFXRequest r;
    r.kind = qm::OBJ_BGPIC;
    r.bg_x = r.bg_y = qm::POS_NOT_GIVEN;
    shown = shown == 2 ? 3 : 2;
    r.id = qm::ObjectId{shown, nullptr};
    r.effect = effect;
    return b.effect(r, &whole).mean() / 1e3;
  };
  const qmbench::Pairs crossfade =
      qmbench::interleaved([&] { return ours(115); }, pixman_crossfade, 5);
  const qmbench::Pairs dissolve =
      qmbench::interleaved([&] { return ours(139); }, pixman_dissolve, 5);
  std::printf(
      "beside pixman, ms per frame, median of 5 interleaved pairs (ratio: pixman / ours, goal at "
      "least "
      "0.8)\n");
  for (const auto& [what, pairs] :
       {std::pair{"CROSSFADE", &crossfade}, std::pair{"DISSOLVE", &dissolve}}) {
    const double ratio = 1 / std::max(pairs->ratio, 1e-9);
    std::printf("  %-12s ours %8.3f  pixman %8.3f  ratio %5.2f  %s\n", what, pairs->ours * 1e3,
                pairs->peer * 1e3, ratio, ratio >= 0.8 ? "met" : "MISSED");
  }
  pixman_image_unref(a8_image);
  pixman_image_unref(work_image);
  pixman_image_unref(new_image);
  pixman_image_unref(old_image);
  qm::qmos_free_bitmap(work);
}

// One member of each family, and whether its goal is the floor (in place) or 8 ms.
struct Member {
  int32_t id;
  const char* name;
  bool in_place;
  int32_t speed = -1;
  int32_t parameter = qm::FX_RANDOMPARAMETER;
};

constexpr Member kMembers[] = {
    {16, "HBLINDS32", true},
    {28, "BARS", true},
    {24, "VOPENCURTAIN", true},
    {36, "HLINES", true},
    {30, "REVEALLEFT", true},
    {38, "RECTCENTER", true},
    {70, "HFLOWTOP at speed 1", false, 1},
    {78, "PUSHLEFT", false},
    {101, "SLIDELEFT", false},
    {82, "PUZZLE", true, -1, 5},
    {105, "SPIRAL", true},
    {128, "TURNDOWNTOP", false},
    {61, "ZOOMCENTER", false},
    {119, "ZOOMOUT", false},
    {99, "HSTRANGEPUSH", false},
    {47, "SCROLLLEFT", false},
};

constexpr Member kMaskedMembers[] = {{61, "ZOOMCENTER, masked brush", false},
                                     {55, "STRETCHLEFT, masked brush", false}};

// A scaled copy: the source rectangle (sx, sy, sw, sh) drawn at (dx, dy, dw, dh).
struct Scaled {
  int32_t sx, sy, sw, sh, dx, dy, dw, dh;
};

// Pixels per frame of the effect at the default speed.
int32_t default_step(int32_t effect, int32_t extent) {
  qm::qmFXRequest r;
  r.effect = effect;
  return qm::fx_step_size(&r, extent);
}

// The scaled copies of ZOOMCENTER (the whole picture into a centred rectangle of its aspect) and
// TURNDOWNTOP (halves squeezed and unfolded) at the default speed.
std::vector<Scaled> zoom_rects() {
  std::vector<Scaled> v;
  const int32_t step = default_step(qm::FX_ZOOMCENTER, kW);
  for (int32_t s = step; s < kW; s += step) {
    const int32_t h = std::max(int32_t(double(s) * kH / kW), 1);
    v.push_back({0, 0, kW, kH, (kW - s) / 2, (kH - h) / 2, s, h});
  }
  return v;
}

std::vector<Scaled> turndown_rects() {
  std::vector<Scaled> v;
  const int32_t step = default_step(qm::FX_TURNDOWNTOP, kH), m = kH / 2;
  for (int32_t d = step; d < kH; d += step) {
    if (d <= m) {
      const int32_t a = d + step > m ? m : d;
      v.push_back({0, 0, kW, m, 0, 0, kW, a});
      if (m - a > 0) v.push_back({0, 0, kW, m, 0, a, kW, m - a});
    } else {
      v.push_back({0, m, kW, kH - m, 0, m, kW, d - m});
    }
  }
  return v;
}

// Milliseconds for the copies through the player's scaler, and through pixman. As in the effects
// drawn on a display, each copy is scaled straight into the picture.
double scale_ours(const qm::qmBitmap* src, qm::qmBitmap* dst, const std::vector<Scaled>& rects) {
  const double t0 = now_ms();
  for (const Scaled& c : rects)
    qm::bitmap_draw_part(src, c.sx, c.sy, c.sw, c.sh, c.dw, c.dh, 0, 0, c.dw, c.dh, dst, c.dx,
                         c.dy);
  return now_ms() - t0;
}

double scale_pixman(const qm::qmBitmap* src, qm::qmBitmap* dst, const std::vector<Scaled>& rects) {
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_x8r8g8b8, src->width, src->height,
                                               src->pixels, src->bytes_per_row);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, dst->width, dst->height,
                                               dst->pixels, dst->bytes_per_row);
  pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
  const double t0 = now_ms();
  for (const Scaled& c : rects) {
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(double(c.sw) / c.dw),
                                pixman_double_to_fixed(double(c.sh) / c.dh));
    pixman_image_set_transform(s, &t);
    // The destination origin maps to the source rectangle's corner: the scaled source point of
    // (dx, dy) is (sx, sy).
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, int32_t(double(c.sx) * c.dw / c.sw),
                             int32_t(double(c.sy) * c.dh / c.sh), 0, 0, c.dx, c.dy, c.dw, c.dh);
  }
  const double ms = now_ms() - t0;
  pixman_image_unref(s);
  pixman_image_unref(d);
  return ms;
}

int32_t puzzle_pieces(int32_t w, int32_t h, int32_t side) {
  return (w / side + 1) * (h / side + 1);
}

void families(Bench& b, const Frames& floor) {
  const auto run = [&](const Member& m, int32_t kind, int32_t id) {
    srand48(1);
    qm::qmFXRequest r;
    r.kind = kind;
    r.id = qm::ObjectId{id, nullptr};
    r.effect = m.id;
    r.speed = m.speed;
    r.parameter = m.parameter;
    r.bg_x = r.bg_y = qm::POS_NOT_GIVEN;
    double whole = 0;
    const Frames f = b.effect(r, &whole);
    std::printf("  %-44s %8.3f %8.3f %6.2f %9.1f %6zu  %s\n", m.name, f.mean(), f.max(),
                f.max() / std::max(floor.max(), 1e-9), whole, f.ms.size(),
                m.in_place ? (f.max() <= floor.max() ? "floor: met" : "floor: over")
                           : (f.max() <= 8.0 ? "8 ms: met" : "8 ms: over"));
    if (!g_only.empty()) {
      std::printf("   ");
      for (double ms : f.ms) std::printf(" %.2f", ms);
      std::printf("\n");
      frame_list(f, g_above);
    }
  };
  std::printf("one member of each family, picture to picture\n");
  std::printf("  %-44s %8s %8s %6s %9s %6s  %s\n", "", "mean", "max", "max/fl", "effect ms",
              "frames", "goal");
  int32_t next = 2;
  for (const Member& m : kMembers)
    for (int32_t rep = 0; rep < g_repeat && chosen(m.name); ++rep) {
      run(m, qm::OBJ_BGPIC, next);
      next = next == 2 ? 3 : 2;
    }
  // A masked brush of the display's size scaled on the display: each copy is composed on the
  // picture under it.
  for (const Member& m : kMaskedMembers)
    for (int32_t rep = 0; rep < g_repeat && chosen(m.name); ++rep) {
      b.reset_layers(false);
      run(m, qm::OBJ_BRUSH, 3);
    }
  if (!g_only.empty()) return;
  // The scaling beside pixman: the same copies, in interleaved pairs.
  qm::qmBrush* src = nullptr;
  qm::brush_find(qm::ObjectId{1, nullptr}, 0, &src);
  qm::qmBitmap* dst = qm::qmos_alloc_bitmap(kW, kH);
  if (src && dst) {
    for (const auto& [name, rects] :
         {std::pair{"ZOOMCENTER", zoom_rects()}, std::pair{"TURNDOWNTOP", turndown_rects()}}) {
      const qmbench::Pairs t = qmbench::interleaved(
          [&] { return scale_ours(src->bitmap, dst, rects); },
          [&] { return scale_pixman(src->bitmap, dst, rects); }, qmbench::kMinPairs);
      std::printf(
          "%s scaling, %zu copies: %.1f ms, pixman nearest %.1f ms, speed ratio %s (goal at least "
          "0.8: %s)\n",
          name, rects.size(), t.ours, t.peer, qmbench::spread(t, true).c_str(),
          qmbench::verdict(t.ratio > 0 && 1 / t.ratio >= 0.8));
    }
  }
  qm::qmos_free_bitmap(dst);
  // PUZZLE's order.
  {
    const int32_t n = puzzle_pieces(kW, kH, 5);
    std::vector<int32_t> order(static_cast<size_t>(n));
    srand48(1);
    const double t0 = now_ms();
    qm::fx_puzzle_order(order.data(), n);
    const double ours = now_ms() - t0;
    const int32_t small = puzzle_pieces(640, 480, 5);
    std::vector<int32_t> mine(static_cast<size_t>(small));
    srand48(1);
    const double t1 = now_ms();
    qm::fx_puzzle_order(mine.data(), small);
    const double ours_small = now_ms() - t1;
    srand48(1);
    const double t2 = now_ms();
    const std::vector<int32_t> linear = fxtest::puzzle_linear_order(small);
    const double peer = now_ms() - t2;
    std::printf(
        "PUZZLE order, side 5: %d pieces at %dx%d in %.2f ms (goal 10 ms: %s); %d pieces at "
        "640x480 in "
        "%.3f ms, "
        "linear search %.1f ms, ratio %.0f, %s permutation\n",
        n, kW, kH, ours, qmbench::verdict(ours <= 10), small, ours_small, peer,
        peer / std::max(ours_small, 1e-9), mine == linear ? "the same" : "A DIFFERENT");
  }
  {
    // At 1 pixel a frame, the slowest, the path is longest.
    const double t0 = now_ms();
    const int32_t frames = qm::fx_spiral_frames(kW, kH, 1);
    const double ms = now_ms() - t0;
    std::printf(
        "SPIRAL dry run at %dx%d, 1 px a frame: %d frames counted in %.3f ms (goal 1 ms: %s)\n", kW,
        kH, frames, ms, qmbench::verdict(ms <= 1));
  }
}

// Every family (its first id; with --all every id) at 1920x1080, picture to picture and as a
// realtime layer (the noise brush; the two-picture effects on a layer that emulates picture 3),
// against one 60 Hz frame: the set-up (from the resolved effect, its preparation included, to the
// end of the setup step) and every frame must fit in it. Elapsed and processor ms are shown apart,
// with the pages first touched in the set-up. With --repeat N each is the median of N runs.
// Each run starts from memory given back to the system (the kept picture buffers stay), and each
// row is run once more as the first transition of a fresh process, judged by the same frame.
bool g_all_ids = false;
bool g_goal_only = false;       // only the floor and this table
bool g_first = true;            // each row also as the first transition of a fresh process
bool g_presented_only = false;  // only the presented frames of every family
constexpr double kFrameMs = 1000.0 / 60;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A family's request: picture 2 or 3 (by rep) to the display directly, or the noise brush as a
// realtime layer (the two-picture effects on a layer that emulates picture 3).
qm::qmFXRequest family_request(Bench& b, int32_t id, bool layer, int32_t rep) {
  srand48(1);
  qm::random_seed(1);
  qm::qmFXRequest r;
  r.effect = id;
  if (layer) {
    b.reset_layers(true);
    qm::insert_object_layer(b.L, 0, qm::OBJ_BRUSH, qm::ObjectId{1, nullptr}, 0, 0, true, true,
                            nullptr);
    r.kind = qm::OBJ_LAYER;
    r.id = qm::ObjectId{1, nullptr};
    r.forcerealtimelayers = 1;
    if (qm::fx_in_set(id, qm::FXSET_TWOPICTURE)) {
      r.bgpicemu = 1;
      qm::bgpic_find(qm::ObjectId{3, nullptr}, 0, &r.bgpic);
    }
  } else {
    b.reset_layers(false);
    r.kind = qm::OBJ_BGPIC;
    r.id = qm::ObjectId{rep % 2 ? 3 : 2, nullptr};
    r.bg_x = r.bg_y = qm::POS_NOT_GIVEN;
  }
  return r;
}

// The first transition of a program: a fresh process of this benchmark opens the display, makes
// its pictures and runs the one effect at once (bench_fx --first ID 0|1). Its set-up meets every
// page the effect needs for the first time, which no run after the first in one process shows.
struct FirstRun {
  bool ran = false, failed = false;
  double setup = 0, max = 0, setup_cpu = 0;
  long faults = 0;
};

void first_transition(Bench& b, int32_t id, bool layer) {
  const qm::qmFXRequest r = family_request(b, id, layer, 0);
  double whole = 0;
  bool failed = false;
  const Frames f = b.effect(r, &whole, &failed);
  std::printf("first %d %.3f %.3f %ld %.3f\n", failed ? 1 : 0, f.setup, f.max(), f.setup_faults,
              f.setup_cpu);
}

FirstRun first_of_process(int32_t id, bool layer, bool expected = true) {
  FirstRun run;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return run;
  exe[n] = 0;
  char command[4200];
  std::snprintf(command, sizeof command, "'%s' --first %d %d%s", exe, id, layer ? 1 : 0,
                expected ? "" : " --unexpected");
  FILE* child = popen(command, "r");
  if (!child) return run;
  char line[256];
  while (std::fgets(line, sizeof line, child)) {
    int32_t failed = 0;
    if (std::sscanf(line, "first %d %lf %lf %ld %lf", &failed, &run.setup, &run.max, &run.faults,
                    &run.setup_cpu) == 5) {
      run.ran = true;
      run.failed = failed != 0;
    }
  }
  if (pclose(child) != 0) run.ran = false;
  return run;
}

void every_family(Bench& b) {
  std::printf(
      "every family at %dx%d against one 60 Hz frame (%.1f ms) for the set-up and each frame%s\n",
      kW, kH, kFrameMs, g_repeat > 1 ? ", medians of the runs" : "");
  std::printf("  %-30s %9s %8s %7s %8s %8s %8s %6s %9s %8s %7s %8s  %s\n", "", "setup ms", "cpu",
              "faults", "mean", "max", "max cpu", "frames", "1st setup", "cpu", "faults", "1st max",
              "goal");
  const qm::FxFrameFn* last_frame = nullptr;
  int32_t met = 0, missed = 0, cpu_met = 0, first_met = 0;
  for (int32_t id = 0; id < qm::FX_EFFECTS; ++id) {
    const qm::FxEffect* e = qm::fx_effect(id);
    if (!e || !e->steps.frame || !e->name) continue;
    if (!g_all_ids && last_frame && *last_frame == e->steps.frame) continue;
    last_frame = &e->steps.frame;
    if (!chosen(e->name)) continue;
    for (const bool layer : {false, true}) {
      std::vector<double> setup, setup_cpu, faults, mean, max, max_cpu;
      size_t frames = 0;
      bool failed = false;
      for (int32_t rep = 0; rep < g_repeat; ++rep) {
        // The memory the effects before freed goes back to the system, so that this set-up
        // finds fresh pages as the first effect of a program does (the kept picture buffers stay).
        malloc_trim(0);
        const qm::qmFXRequest r = family_request(b, id, layer, rep);
        double whole = 0;
        const Frames f = b.effect(r, &whole, &failed);
        setup.push_back(f.setup), setup_cpu.push_back(f.setup_cpu),
            faults.push_back(double(f.setup_faults));
        mean.push_back(f.mean()), max.push_back(f.max()), max_cpu.push_back(f.max_cpu());
        frames = f.ms.size();
      }
      char what[64];
      std::snprintf(what, sizeof what, "%s, %s", e->name, layer ? "realtime layer" : "direct");
      const double s = median(setup), m = median(max), sc = median(setup_cpu), mc = median(max_cpu);
      const FirstRun first = g_first ? first_of_process(id, layer) : FirstRun{};
      failed = failed || (g_first && (!first.ran || first.failed));
      const bool first_ok = !g_first || (first.setup <= kFrameMs && first.max <= kFrameMs);
      const bool ok = !failed && s <= kFrameMs && m <= kFrameMs && first_ok;
      (ok ? met : missed) += 1;
      first_met += g_first && !failed && first_ok ? 1 : 0;
      // On a loaded machine the elapsed times take in other programs' turns: the processor
      // times' verdict shows whether the work itself fits.
      const bool cpu_ok = !failed && sc <= kFrameMs && mc <= kFrameMs;
      cpu_met += cpu_ok ? 1 : 0;
      std::printf(
          "  %-30s %9.3f %8.3f %7.0f %8.3f %8.3f %8.3f %6zu %9.3f %8.3f %7ld %8.3f  %s%s%s%s; "
          "processor time %s\n",
          what, s, sc, median(faults), median(mean), m, mc, frames, first.setup, first.setup_cpu,
          first.faults, first.max,
          failed ? "FAILED"
          : ok   ? "met"
                 : "MISSED",
          !failed && s > kFrameMs ? " (set-up)" : "", !failed && m > kFrameMs ? " (frame)" : "",
          !failed && !first_ok ? " (first of a process)" : "", cpu_ok ? "within" : "OVER");
    }
  }
  b.reset_layers(false);
  std::printf("  %d met, %d missed; %d within a frame in processor time", met, missed, cpu_met);
  if (g_first) std::printf("; %d first transitions of a process within a frame", first_met);
  std::printf("\n");
  // The same first transition in a program that names none: its pictures are fresh.
  if (g_first && chosen("CROSSFADE")) {
    const FirstRun named = first_of_process(115, false),
                   unnamed = first_of_process(115, false, false);
    std::printf(
        "  CROSSFADE as a program's first transition: set-up %.3f ms when the program names a "
        "transition "
        "command (its pictures made ready when the display opened; goal: within a frame, %s), %.3f "
        "ms when "
        "it names none (it takes fresh ones itself)\n",
        named.setup, named.ran && named.setup <= kFrameMs ? "met" : "MISSED", unnamed.setup);
  }
}

// ---- presented frames, in the real player -------------------------------------------------------

// The families' first ids, as every_family takes them (each id with --all).
std::vector<int32_t> family_ids() {
  std::vector<int32_t> ids;
  const qm::FxFrameFn* last_frame = nullptr;
  for (int32_t id = 0; id < qm::FX_EFFECTS; ++id) {
    const qm::FxEffect* e = qm::fx_effect(id);
    if (!e || !e->steps.frame || !e->name) continue;
    if (!g_all_ids && last_frame && *last_frame == e->steps.frame) continue;
    last_frame = &e->steps.frame;
    if (chosen(e->name)) ids.push_back(id);
  }
  return ids;
}

// A program that loads two pictures of 1920x1080, shows one and runs every family from it to the
// other and back, each after a title that names it, so that the recorder's stamped lines tell
// which presents are whose; a last title ends the last effect.
std::string presented_program(const std::vector<int32_t>& ids) {
  std::string q = ".declare display 1 width=1920 height=1080\n.maxstack 8\n";
  for (int32_t pic : {2, 3})
    q += "  GETGLOBAL r0 \"loadbgpic\"\n  LOADK r1 #" + std::to_string(pic) + "\n  LOADK r2 \"p" +
         std::to_string(pic) + ".png\"\n  CALL r0 3 1\n";
  q += "  GETGLOBAL r0 \"displaybgpic\"\n  LOADK r1 #2\n  CALL r0 2 1\n";
  int32_t next = 3;
  for (int32_t id : ids) {
    q += "  GETGLOBAL r0 \"settitle\"\n  LOADK r1 \"fx " + std::to_string(id) +
         "\"\n  CALL r0 2 1\n";
    q += "  GETGLOBAL r0 \"displaytransitionfx\"\n  LOADK r1 #" + std::to_string(next) +
         "\n  NEWTABLE r2 0 1\n  LOADK r3 #" + std::to_string(id) +
         "\n  SETTABLE r2 \"type\" r3\n  CALL r0 3 1\n";
    next = next == 2 ? 3 : 2;
  }
  q += "  GETGLOBAL r0 \"settitle\"\n  LOADK r1 \"end\"\n  CALL r0 2 1\n  RETURN r0 1\n";
  return q;
}

// One family's presents: the set-up (from its title to its first present, the first frame's
// drawing included) and the intervals between its presents, ms. A frame that changed nothing (a
// PUZZLE piece off the picture) is shown all the same: the recorder stamps it as still.
struct Presented {
  double setup = 0;
  std::vector<double> frames;
  double mean() const {
    double sum = 0;
    for (double v : frames) sum += v;
    return frames.empty() ? 0 : sum / double(frames.size());
  }
  double over(double ms) const {
    size_t n = 0;
    for (double v : frames) n += v > ms ? 1 : 0;
    return frames.empty() ? 0 : 100.0 * double(n) / double(frames.size());
  }
};

// Runs the program in the player (offscreen: SDL's offscreen driver) with the recorder's lines
// stamped, and splits the presents by the titles. Empty when the player failed.
std::map<int32_t, Presented> presents_of(const std::string& dir, bool offscreen) {
  const std::string record = dir + (offscreen ? "/offscreen.txt" : "/window.txt");
  std::remove(record.c_str());
  const std::string command = "cd " + dir + " && " +
                              (offscreen ? "SDL_VIDEODRIVER=offscreen " : "") +
                              "SDL_AUDIODRIVER=dummy QM_PLATFORM_RECORD=" + record +
                              " QM_PLATFORM_RECORD_TIMES=1 " QM_PLAYER " -quiet presented.qmb";
  std::map<int32_t, Presented> out;
  if (std::system(command.c_str()) != 0) return out;
  FILE* f = std::fopen(record.c_str(), "r");
  if (!f) return out;
  char line[4096];
  int32_t current = -1;
  double title_at = 0, last = -1;
  while (std::fgets(line, sizeof line, f)) {
    const char* at = std::strrchr(line, '@');
    if (!at) continue;
    const double ms = std::atof(at + 1) / 1000.0;
    if (std::strncmp(line, "video ", 6) == 0 && !offscreen) {
      const std::string driver(static_cast<const char*>(line) + 6, at - 1);
      qmbench::require_window("bench_fx", driver.c_str());
    }
    if (std::strncmp(line, "title ", 6) == 0) {
      current = std::strncmp(line + 6, "fx ", 3) == 0 ? std::atoi(line + 9) : -1;
      title_at = ms, last = -1;
      if (current >= 0) out[current];
    } else if ((std::strncmp(line, "present ", 8) == 0 || std::strncmp(line, "still ", 6) == 0) &&
               current >= 0) {
      Presented& p = out[current];
      if (last < 0)
        p.setup = ms - title_at;
      else
        p.frames.push_back(ms - last);
      last = ms;
    }
  }
  std::fclose(f);
  return out;
}

// The floor's presents (present_floor): a plain program presenting a whole 1920x1080 frame at
// 60 Hz where the player presents, in a window or offscreen, for 10 s. No frames when it failed.
struct FloorRun {
  size_t frames = 0;
  double mean = 0, max = 0, over = 0;  // ms, ms, the share over 20 ms in %
};

FloorRun floor_presents(bool offscreen) {
  FloorRun f;
  const std::string command =
      std::string(offscreen ? "SDL_VIDEODRIVER=offscreen " : "") + "'" + QM_PRESENT_FLOOR + "' 10";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return f;
  if (std::fscanf(out, "frames %zu mean %lf max %lf over20 %lf", &f.frames, &f.mean, &f.max,
                  &f.over) != 4)
    f.frames = 0;
  if (pclose(out) != 0) f.frames = 0;
  return f;
}

// Every family as the player presents it in a 1920x1080 window (with the window manager that
// scripts/run-bench starts), and offscreen beside it: the mean interval between presented frames
// and the share of intervals over 20 ms, against the goal of a mean of at most 16.9 ms with at
// most 2 % over 20 ms. The floor's row comes first: the share of its periods that the host made
// it miss is the part of each family's share that is no fault of the player's. False when the
// player failed.
bool presented_frames() {
  const std::vector<int32_t> ids = family_ids();
  if (ids.empty()) return true;
  const std::string dir = std::filesystem::absolute("bench_fx_presented").string();
  if (std::system(("rm -rf " + dir + " && mkdir -p " + dir +
                   " && ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080 -frames:v 1 " + dir +
                   "/p2.png" +
                   " && ffmpeg -v error -y -f lavfi -i mandelbrot=size=1920x1080 -frames:v 1 " +
                   dir + "/p3.png")
                      .c_str()) != 0) {
    std::printf("bench_fx: cannot make the pictures (ffmpeg?)\n");
    return false;
  }
  std::FILE* text = std::fopen((dir + "/presented.qasm").c_str(), "w");
  if (!text) return false;
  std::fputs(presented_program(ids).c_str(), text);
  std::fclose(text);
  if (std::system(
          ("'" QM_QMASM "' " + dir + "/presented.qasm -o " + dir + "/presented.qmb").c_str()) != 0)
    return false;
  const double load_before = qmbench::load_average();
  const FloorRun floor_window = floor_presents(false);
  const std::map<int32_t, Presented> window = presents_of(dir, false);
  const std::map<int32_t, Presented> offscreen = presents_of(dir, true);
  const FloorRun floor_offscreen = floor_presents(true);
  const double load = qmbench::load_average();
  if (window.size() != ids.size() || offscreen.size() != ids.size()) {
    std::printf("bench_fx: the player did not run every family (%zu and %zu of %zu)\n",
                window.size(), offscreen.size(), ids.size());
    return false;
  }
  std::printf(
      "every family as presented by the player at %dx%d, in a window with a window manager and "
      "offscreen, "
      "ms between presented frames (goal: mean at most 16.9, at most 2 %% over 20 ms; load "
      "%.2f-%.2f, %s)\n",
      kW, kH, load_before, load,
      qmbench::quiet(std::max(load_before, load)) ? "quiet" : "NOT QUIET");
  std::printf("  %-30s %9s %8s %8s %8s %6s  %-6s  %9s %8s %8s\n", "window:", "setup ms", "mean",
              "max", "% >20", "frames", "goal", "offscreen", "mean", "% >20");
  if (floor_window.frames == 0 || floor_offscreen.frames == 0)
    std::printf("  %-30s the floor did not run\n", "floor: plain SDL2 program");
  else
    std::printf("  %-30s %9s %8.2f %8.2f %8.1f %6zu  %-6s  %9s %8.2f %8.1f\n",
                "floor: plain SDL2 program", "-", floor_window.mean, floor_window.max,
                floor_window.over, floor_window.frames, "-", "-", floor_offscreen.mean,
                floor_offscreen.over);
  int32_t met = 0;
  for (int32_t id : ids) {
    const Presented& w = window.at(id);
    const Presented& o = offscreen.at(id);
    const double max = w.frames.empty() ? 0 : *std::max_element(w.frames.begin(), w.frames.end());
    const bool ok = w.mean() <= 16.9 && w.over(20) <= 2.0;
    met += ok ? 1 : 0;
    std::printf("  %-30s %9.2f %8.2f %8.2f %8.1f %6zu  %-6s  %9.2f %8.2f %8.1f\n",
                qm::fx_effect(id)->name, w.setup, w.mean(), max, w.over(20), w.frames.size(),
                ok ? "met" : "MISSED", o.setup, o.mean(), o.over(20));
  }
  std::printf("  %d of %zu families met the goal in the window\n", met, ids.size());
  std::system(("rm -rf " + dir).c_str());
  return true;
}

// Everything before the families: the stripes, the driver's cost, the layers, the pixel effects and
// their pixman peers.
void driver_and_pixel_effects(Bench& b, const Frames& floor) {
  std::printf("transition effects at %dx%d on a fake clock, ms per frame\n", kW, kH);
  std::printf("  %-44s %8s %8s %6s %9s %6s\n", "", "mean", "max", "max/fl", "effect ms", "frames");
  row("floor: full BLTBITMAP + display_wait_refresh", floor, 0, floor);
  double whole = 0;
  srand48(1);
  qm::random_seed(1);
  for (int32_t effect : {qm::FX_HSTRIPES, qm::FX_VSTRIPES}) {
    qm::qmFXRequest r;
    r.kind = qm::OBJ_BGPIC;
    r.id = qm::ObjectId{effect == qm::FX_HSTRIPES ? 2 : 3, nullptr};
    r.effect = effect;
    r.parameter = 16;
    r.bg_x = r.bg_y = qm::POS_NOT_GIVEN;
    const Frames f = b.effect(r, &whole);
    row(effect == qm::FX_HSTRIPES ? "HSTRIPES, picture to picture" : "VSTRIPES, picture to picture",
        f, whole, floor);
  }
  // A realtime layer effect: the brush as a layer drawn into its effect image.
  b.reset_layers(true);
  qm::insert_object_layer(b.L, 0, qm::OBJ_BRUSH, qm::ObjectId{1, nullptr}, 0, 0, true, true,
                          nullptr);
  {
    qm::qmFXRequest r;
    r.kind = qm::OBJ_LAYER;
    r.id = qm::ObjectId{1, nullptr};
    r.effect = qm::FX_HSTRIPES;
    r.parameter = 16;
    r.forcerealtimelayers = 1;
    const Frames f = b.effect(r, &whole);
    row("HSTRIPES, realtime layer", f, whole, floor);
  }
  // The driver's cost: a 1920 x 1 brush at 1 pixel a frame draws two pixels a frame.
  b.reset_layers(false);
  {
    const Frames bare = b.bare_waits(1920);
    qm::qmFXRequest r;
    r.kind = qm::OBJ_BRUSH;
    r.id = qm::ObjectId{2, nullptr};
    r.effect = qm::FX_HSTRIPES;
    r.speed = 1;
    r.parameter = 1;
    const Frames f = b.effect(r, &whole);
    std::printf(
        "driver overhead: %.2f us a frame over bare display_wait_refresh (%.2f us), %zu frames\n",
        (f.mean() - bare.mean()) * 1000, bare.mean() * 1000, f.ms.size());
  }
  // A realtime layer under 50 layers: refreshed rectangle by rectangle (each recomposed, as the
  // layers above obscure it) against recomposed whole once a frame (a bordered layer).
  for (const bool whole_layer : {false, true}) {
    b.reset_layers(true);
    qm::insert_object_layer(b.L, 0, qm::OBJ_BRUSH, qm::ObjectId{1, nullptr}, 0, 0, true, true,
                            nullptr);
    qm::qmLayer* layer = qm::layer_at_index(b.d->bgpic, 1);
    if (whole_layer) layer->border = 1, layer->border_size = 2;
    for (int32_t i = 0; i < 50; ++i)
      qm::insert_object_layer(b.L, 0, qm::OBJ_BRUSH, qm::ObjectId{2, nullptr}, (i * 37) % kW,
                              (i * 53) % kH, true, false, nullptr);
    qm::qmFXRequest r;
    r.kind = qm::OBJ_LAYER;
    r.id = qm::ObjectId{1, nullptr};
    r.effect = qm::FX_VSTRIPES;
    r.parameter = 16;
    r.forcerealtimelayers = 1;
    const Frames f = b.effect(r, &whole);
    row(whole_layer ? "under 50 layers, recomposed whole"
                    : "under 50 layers, rectangle by rectangle",
        f, whole, floor);
  }
  pixel_effects(b, floor);
  pixman_peers(b);
}

}  // namespace

int main(int argc, char** argv) {
  int32_t first_id = -1;
  bool first_layer = false;
  bool failed = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "usage: bench_fx [--repeat N] [--above MS] [--all] [--goal] [--no-first] [MEMBER...]\n"
          "  MEMBER names one member of a family (BARS, SPIRAL, ...): only the floor and\n"
          "  those members run, each N times, with the time of every frame and\n"
          "  its frames over MS ms listed\n"
          "  or a pixel effect (WALLPAPERLEFT, CLOCKWIPE, ...): it runs picture to picture and\n"
          "  on a realtime layer, with its frames over MS ms (default 4)\n"
          "  or any effect's name: its family's first member is timed against one 60 Hz\n"
          "  frame, set-up and frames, direct and as a realtime layer (--all: every effect,\n"
          "  not only the first of each family; --goal: only that table), each also as the\n"
          "  first transition of a fresh process (--no-first: not)\n"
          "  --presented: only every family as the player presents it in a window\n");
      return 0;
    }
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      g_repeat = std::max(std::atoi(argv[++i]), 1);
    } else if (std::strcmp(argv[i], "--all") == 0) {
      g_all_ids = true;
    } else if (std::strcmp(argv[i], "--goal") == 0) {
      g_goal_only = true;
    } else if (std::strcmp(argv[i], "--unexpected") == 0) {
      g_expect_transitions = false;
    } else if (std::strcmp(argv[i], "--presented") == 0) {
      g_presented_only = true;
    } else if (std::strcmp(argv[i], "--no-first") == 0) {
      g_first = false;
    } else if (std::strcmp(argv[i], "--first") == 0 && i + 2 < argc) {
      first_id = std::atoi(argv[i + 1]);
      first_layer = std::atoi(argv[i + 2]) != 0;
      i += 2;
    } else if (std::strcmp(argv[i], "--above") == 0 && i + 1 < argc) {
      g_above = std::atof(argv[++i]);
    } else {
      g_only.push_back(argv[i]);
    }
  }
  qmbench::require_window("bench_fx");
  qmbench::pin_and_say();
  if (platform_init() != 0 || platform_video_start() != 0) {
    std::printf("bench_fx: no video (%s)\n", platform_last_error().c_str());
    return 1;
  }
  qmbench::require_window("bench_fx", SDL_GetCurrentVideoDriver());
  if (g_presented_only) {
    platform_exit();
    return presented_frames() ? 0 : 1;
  }
  Bench b;
  if (!b.open()) {
    std::printf("bench_fx: no %dx%d display\n", kW, kH);
    return 0;
  }
  platform_set_frame_rate_limit(60);
  if (first_id >= 0) {
    first_transition(b, first_id, first_layer);
  } else {
    const Frames floor = b.floor(60);
    if (g_goal_only) {
      every_family(b);
    } else if (g_only.empty()) {
      driver_and_pixel_effects(b, floor);
    } else if (!pixel_effects(b, floor)) {
      // Members only: the floor they are measured against, which the pixel effects' table shows.
      std::printf("  %-44s %8.3f %8.3f\n", "floor: full BLTBITMAP + display_wait_refresh",
                  floor.mean(), floor.max());
    }
    if (!g_goal_only) {
      b.reset_layers(false);
      families(b, floor);
      every_family(b);
    }
    if (!presented_frames()) failed = true;
  }
  platform_set_clock(nullptr);
  qm::display_cleanup(b.L);
  brush_free_all();
  bgpic_free_all();
  vm_close_state(b.L);
  qm::registry_free_all();
  platform_exit();
  return failed ? 1 : 0;
}

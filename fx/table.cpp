// The effect table: every effect id with its constant's name, its family's calls (setup, frame,
// release), the speed divisors and the sets the driver reads, built once at compile time from the
// family rows and the set ranges below; and the 145 constants the library registers.
#include <array>
#include <cstdlib>

#include "engine/vm.h"
#include "fx/internal.h"
#include "fx/steps.h"

namespace qm {

namespace {

// Each entry of QM_FX_EFFECTS stores its constant's name, as a string, at its id; ids the list
// leaves out keep the null of the value-initialised array.
#define QM_FX_NAME(name, id) t[id] = #name;
constexpr std::array<const char*, FX_EFFECTS> build_names() {
  std::array<const char*, FX_EFFECTS> t{};
  QM_FX_EFFECTS(QM_FX_NAME)
  return t;
}
#undef QM_FX_NAME

// Both the effect table and the constant list read these names, so an id with a null name gets no
// constant and a table row with no name.
constexpr std::array<const char*, FX_EFFECTS> kNames = build_names();

// One row per family and pace: the ids it draws, its calls and its speed divisors (0: the family
// paces itself). A family not built yet has no calls.
struct FamilyRow {
  // An inclusive range of ids, first <= last, all given the same calls and divisors.
  int32_t first, last;
  FxSteps steps;
  // The largest divisor used below is 320, so uint16_t holds every value.
  uint16_t div_normal, div_fast, div_slow;
};

// clang-format off
constexpr FamilyRow kFamilies[] = {
    {FX_HSTRIPES, FX_VSTRIPES64, {fx_stripes_setup, fx_stripes_frame, nullptr}, 70, 30, 200},
    {FX_HBLINDS8, FX_VBLINDS128, {fx_blinds_setup, fx_blinds_frame, nullptr}, 8, 3, 20},
    {FX_VOPENCURTAIN, FX_VOPENCURTAIN, {fx_opencurtain_setup, fx_opencurtain_frame, nullptr}, 140, 60, 320},
    {FX_VCLOSECURTAIN, FX_VCLOSECURTAIN, {fx_closecurtain_setup, fx_closecurtain_frame, nullptr}, 140, 60, 320},
    {FX_HOPENCURTAIN, FX_HOPENCURTAIN, {fx_opencurtain_setup, fx_opencurtain_frame, nullptr}, 140, 60, 320},
    {FX_HCLOSECURTAIN, FX_HCLOSECURTAIN, {fx_closecurtain_setup, fx_closecurtain_frame, nullptr}, 140, 60, 320},
    {FX_BARS, FX_BARS, {fx_bars_setup, fx_bars_frame, nullptr}, 16, 8, 40},
    {FX_QUARTERS, FX_QUARTERS, {fx_quarters_setup, fx_quarters_frame, nullptr}, 70, 30, 200},
    {FX_REVEALLEFT, FX_REVEALLEFT, {fx_reveal_setup, fx_reveal_near_frame, nullptr}, 70, 30, 200},
    {FX_REVEALRIGHT, FX_REVEALRIGHT, {fx_reveal_setup, fx_reveal_far_frame, nullptr}, 70, 30, 200},
    {FX_REVEALTOP, FX_REVEALTOP, {fx_reveal_setup, fx_reveal_near_frame, nullptr}, 70, 30, 200},
    {FX_REVEALBOTTOM, FX_REVEALBOTTOM, {fx_reveal_setup, fx_reveal_far_frame, nullptr}, 70, 30, 200},
    {FX_VLINES2, FX_HLINES2, {fx_lines2_setup, fx_lines2_frame, nullptr}, 0, 0, 0},
    {FX_HLINES, FX_VLINES, {fx_lines_setup, fx_lines_frame, nullptr}, 0, 0, 0},
    {FX_RECTCENTER, FX_RECTNORTHWEST, {fx_rect_setup, fx_rect_frame, nullptr}, 70, 30, 200},
    {FX_SCROLLLEFT, FX_SCROLLNORTHWEST, {fx_scroll_setup, fx_scroll_frame, fx_scroll_free}, 0, 0, 0},
    {FX_STRETCHLEFT, FX_ZOOMNORTHWEST, {fx_stretch_setup, fx_stretch_frame, nullptr}, 30, 10, 80},
    {FX_HFLOWTOP, FX_HFLOWBOTTOM, {fx_flow_setup, fx_flow_frame, fx_flow_free}, 50, 20, 120},
    {FX_VFLOWLEFT, FX_VFLOWRIGHT, {fx_flow_setup, fx_flow_frame, fx_flow_free}, 30, 10, 80},
    {FX_HOPENGATE, FX_HOPENGATE, {fx_opengate_setup, fx_opengate_frame, nullptr}, 80, 30, 200},
    {FX_HCLOSEGATE, FX_HCLOSEGATE, {fx_closegate_setup, fx_closegate_frame, nullptr}, 80, 30, 200},
    {FX_VOPENGATE, FX_VOPENGATE, {fx_opengate_setup, fx_opengate_frame, nullptr}, 80, 30, 200},
    {FX_VCLOSEGATE, FX_VCLOSEGATE, {fx_closegate_setup, fx_closegate_frame, nullptr}, 80, 30, 200},
    {FX_PUSHLEFT, FX_PUSHBOTTOM, {fx_push_setup, fx_push_frame, nullptr}, 40, 10, 100},
    {FX_PUZZLE, FX_PUZZLE, {fx_puzzle_setup, fx_puzzle_frame, fx_puzzle_free}, 20, 10, 30},
    {FX_DIAGONAL, FX_DIAGONAL, {fx_diagonal_setup, fx_diagonal_frame, nullptr}, 60, 20, 130},
    {FX_ROLLTOP, FX_WALLPAPERLEFT, {fx_roll_setup, fx_roll_frame, fx_roll_free}, 0, 0, 0},
    {FX_RECTBACKCENTER, FX_RECTBACKNORTHWEST, {fx_rectback_setup, fx_rectback_frame, nullptr}, 70, 30, 200},
    {FX_CLOCKWIPE, FX_CLOCKWIPE, {fx_clockwipe_setup, fx_clockwipe_frame, fx_clockwipe_free}, 0, 0, 0},
    {FX_STAR, FX_STAR, {fx_star_setup, fx_star_frame, fx_star_free}, 12, 6, 24},
    {FX_HSTRANGEPUSH, FX_VSTRANGEPUSH, {fx_strangepush_setup, fx_strangepush_frame, fx_strangepush_free}, 60, 30, 120},
    {FX_SLIDELEFT, FX_SLIDEBOTTOM, {fx_slide_setup, fx_slide_frame, nullptr}, 60, 30, 120},
    {FX_SPIRAL, FX_SPIRAL, {fx_spiral_setup, fx_spiral_frame, nullptr}, 0, 0, 0},
    {FX_SWISS, FX_SWISS, {fx_swiss_setup, fx_swiss_frame, nullptr}, 120, 60, 240},
    {FX_QUADRECT, FX_QUADRECT, {fx_quadrect_setup, fx_quadrect_frame, nullptr}, 120, 60, 240},
    {FX_HSPLIT, FX_VSPLIT, {fx_split_setup, fx_split_frame, nullptr}, 120, 60, 240},
    {FX_UPNDOWN, FX_UPNDOWN, {fx_upndown_setup, fx_upndown_frame, nullptr}, 60, 30, 120},
    {FX_CARDTOP, FX_CARDBOTTOM, {fx_card_setup, fx_card_frame, nullptr}, 60, 30, 120},
    {FX_SUN, FX_SUN, {fx_sun_setup, fx_sun_frame, fx_sun_free}, 12, 6, 24},
    {FX_CROSSFADE, FX_CROSSFADE, {fx_crossfade_setup, fx_crossfade_frame, fx_crossfade_free}, 0, 0, 0},
    {FX_FADE, FX_BLEND, {fx_fade_setup, fx_fade_frame, fx_fade_free}, 0, 0, 0},
    {FX_ZOOMIN, FX_ZOOMOUT, {fx_zoominout_setup, fx_zoominout_frame, nullptr}, 60, 30, 120},
    {FX_CRUSHLEFT, FX_CRUSHBOTTOM, {fx_crush_setup, fx_crush_frame, nullptr}, 60, 30, 120},
    {FX_VFLIPCOIN, FX_HLOWFLIPCOIN, {fx_coinflip_setup, fx_coinflip_frame, nullptr}, 60, 30, 120},
    {FX_TURNDOWNTOP, FX_TURNDOWNRIGHT, {fx_turndown_setup, fx_turndown_frame, nullptr}, 60, 30, 120},
    {FX_PIXELZOOM1, FX_PIXELZOOM2, {fx_pixelzoom_setup, fx_pixelzoom_frame, fx_pixelzoom_free}, 0, 0, 0},
    {FX_WATER1, FX_WATER4, {fx_water_setup, fx_water_frame, fx_water_free}, 0, 0, 0},
    {FX_STRUDEL, FX_STRUDEL, {fx_strudel_setup, fx_strudel_frame, fx_strudel_free}, 0, 0, 0},
    {FX_DISSOLVE, FX_DISSOLVE, {fx_dissolve_setup, fx_dissolve_frame, fx_dissolve_free}, 0, 0, 0},
};
// clang-format on

struct SetRange {
  // An inclusive range of ids and the set bits each of them gains.
  int32_t first, last;
  uint32_t set;
};

// Rows are ORed into the table, so their order does not matter and overlapping rows add up. For
// example, FX_PIXELZOOM2 gets FXSET_TWOPICTURE from one row and FXSET_HIDEREALTIME |
// FXSET_NOMASKCOMPOSITE from another.
constexpr SetRange kSets[] = {
    {FX_HOPENGATE, FX_PUSHBOTTOM, FXSET_TWOPICTURE},
    {FX_SLIDELEFT, FX_SLIDEBOTTOM, FXSET_TWOPICTURE},
    {FX_CARDTOP, FX_CARDBOTTOM, FXSET_TWOPICTURE},
    {FX_ZOOMIN, FX_TURNDOWNRIGHT, FXSET_TWOPICTURE},
    {FX_PIXELZOOM2, FX_PIXELZOOM2, FXSET_TWOPICTURE},

    {FX_CROSSFADE, FX_BLEND, FXSET_ALPHA},
    {FX_WATER1, FX_STRUDEL, FXSET_ALPHA},

    {FX_STRETCHLEFT, FX_VFLOWRIGHT, FXSET_HIDEREALTIME | FXSET_NOMASKCOMPOSITE | FXSET_OLDPIC},
    {FX_ROLLTOP, FX_WALLPAPERLEFT, FXSET_HIDEREALTIME | FXSET_NOMASKCOMPOSITE | FXSET_OLDPIC},
    {FX_HSTRANGEPUSH, FX_VSTRANGEPUSH, FXSET_HIDEREALTIME | FXSET_NOMASKCOMPOSITE | FXSET_OLDPIC},
    {FX_FADE, FX_BLEND, FXSET_HIDEREALTIME | FXSET_NOMASKCOMPOSITE | FXSET_OLDPIC},
    {FX_PIXELZOOM1, FX_PIXELZOOM1, FXSET_HIDEREALTIME | FXSET_NOMASKCOMPOSITE | FXSET_OLDPIC},
    {FX_PIXELZOOM2, FX_PIXELZOOM2, FXSET_HIDEREALTIME | FXSET_NOMASKCOMPOSITE},
    {FX_SCROLLLEFT, FX_SCROLLNORTHWEST, FXSET_NOMASKCOMPOSITE | FXSET_SCROLL},

    {FX_CLOCKWIPE, FX_STAR, FXSET_OLDPIC},
    {FX_SUN, FX_SUN, FXSET_OLDPIC},
    {FX_WATER1, FX_DISSOLVE, FXSET_OLDPIC},
    {FX_HCLOSEGATE, FX_HCLOSEGATE, FXSET_OLDPICREALTIME},
    {FX_VCLOSEGATE, FX_VCLOSEGATE, FXSET_OLDPICREALTIME},

    {FX_STRETCHLEFT, FX_PUSHBOTTOM, FXSET_DIRECTSEEK},
    {FX_ROLLTOP, FX_WALLPAPERLEFT, FXSET_DIRECTSEEK},
    {FX_CLOCKWIPE, FX_SLIDEBOTTOM, FXSET_DIRECTSEEK},
    {FX_CARDTOP, FX_CARDBOTTOM, FXSET_DIRECTSEEK},
    {FX_SUN, FX_DISSOLVE, FXSET_DIRECTSEEK},
};

// Hiding runs the effect of the opposite direction.
constexpr int16_t hide_swap_of(int32_t id) {
  // Maps each RECT id to the RECTBACK id at the same offset in its block, and back again. This
  // needs both blocks to list their directions in the same order.
  constexpr int32_t kRectToBack = FX_RECTBACKCENTER - FX_RECTCENTER;
  switch (id) {
    case FX_VOPENCURTAIN:
      return FX_VCLOSECURTAIN;
    case FX_VCLOSECURTAIN:
      return FX_VOPENCURTAIN;
    case FX_HOPENCURTAIN:
      return FX_HCLOSECURTAIN;
    case FX_HCLOSECURTAIN:
      return FX_HOPENCURTAIN;
    case FX_REVEALLEFT:
      return FX_REVEALRIGHT;
    case FX_REVEALRIGHT:
      return FX_REVEALLEFT;
    case FX_REVEALTOP:
      return FX_REVEALBOTTOM;
    case FX_REVEALBOTTOM:
      return FX_REVEALTOP;
    // Any other id has no opposite, marked -1.
    default:
      if (id >= FX_RECTCENTER && id <= FX_RECTNORTHWEST) return int16_t(id + kRectToBack);
      if (id >= FX_RECTBACKCENTER && id <= FX_RECTBACKNORTHWEST) return int16_t(id - kRectToBack);
      return -1;
  }
}

// Three passes. First every id gets its name and hide swap, with empty calls and zero numeric
// fields. Then the family rows set the calls and divisors. Last, the set ranges OR in their bits.
// An id in no family keeps empty calls, and if two family rows covered one id, the later row would
// overwrite it.
constexpr std::array<FxEffect, FX_EFFECTS> build_table() {
  std::array<FxEffect, FX_EFFECTS> t{};
  for (int32_t id = 0; id < FX_EFFECTS; ++id)
    t[size_t(id)] = {kNames[size_t(id)], {}, 0, 0, 0, 0, hide_swap_of(id)};
  for (const FamilyRow& f : kFamilies)
    for (int32_t id = f.first; id <= f.last; ++id) {
      FxEffect& e = t[size_t(id)];
      e.steps = f.steps;
      e.div_normal = f.div_normal, e.div_fast = f.div_fast, e.div_slow = f.div_slow;
    }
  for (const SetRange& s : kSets)
    for (int32_t id = s.first; id <= s.last; ++id) t[size_t(id)].sets |= s.set;
  return t;
}

// Built at compile time, so a range running past FX_EFFECTS is an out-of-bounds write in a
// constant expression and fails the build.
constexpr std::array<FxEffect, FX_EFFECTS> kEffects = build_table();

// The unused id must be in no family row and have no name, so it never becomes a constant and has
// no setup to call.
static_assert(kEffects[FX_UNUSED_ID].name == nullptr &&
              kEffects[FX_UNUSED_ID].steps.setup == nullptr);
static_assert(kEffects[FX_DISSOLVE].sets == (FXSET_OLDPIC | FXSET_DIRECTSEEK));

constexpr int32_t two_picture_count() {
  int32_t n = 0;
  for (const FxEffect& e : kEffects) n += (e.sets & FXSET_TWOPICTURE) ? 1 : 0;
  return n;
}
// 29 is the sum of the five FXSET_TWOPICTURE ranges. Renumbering ids so that those ranges grow or
// shrink fails here.
static_assert(two_picture_count() == 29);

// The effect names, the four scroll aliases, RANDOMEFFECT and RANDOMPARAMETER, and the end row.
constexpr std::array<qmConstant, FX_EFFECTS - 1 + 4 + 2 + 1> build_constants() {
  // The size assumes exactly one id has a null name. It counts FX_EFFECTS - 1 names, plus 4
  // aliases, 2 random constants and the end row.
  std::array<qmConstant, FX_EFFECTS - 1 + 4 + 2 + 1> c{};
  size_t n = 0;
  for (int32_t id = 0; id < FX_EFFECTS; ++id)
    if (kNames[size_t(id)]) c[n++] = {kNames[size_t(id)], nullptr, double(id)};
  // The aliases share the ids of the named SCROLL constants, so both spellings select the same
  // effect.
  c[n++] = {"SCROLLWEST", nullptr, FX_SCROLLLEFT};
  c[n++] = {"SCROLLEAST", nullptr, FX_SCROLLRIGHT};
  c[n++] = {"SCROLLNORTH", nullptr, FX_SCROLLTOP};
  c[n++] = {"SCROLLSOUTH", nullptr, FX_SCROLLBOTTOM};
  c[n++] = {"RANDOMEFFECT", nullptr, double(FX_RANDOMEFFECT)};
  c[n++] = {"RANDOMPARAMETER", nullptr, double(FX_RANDOMPARAMETER)};
  // The null-named end row is the terminator for whoever walks the list from fx_constants().
  c[n] = {nullptr, nullptr, 0};
  return c;
}

}  // namespace

constexpr auto kFxConstants = build_constants();
// Size 146 means FX_EFFECTS is 140, giving 139 names, then 4 aliases and 2 random constants in
// slots 139 to 144, and the end row at 145. If a second id had a null name, slot 144 would be the
// end row and this check would fail.
static_assert(kFxConstants.size() == 146 && kFxConstants[144].name != nullptr);

const qmConstant* fx_constants() {
  // Points into the static array, so the list lives for the whole program and needs no release.
  return kFxConstants.data();
}

// Returns null only for an id outside 0..FX_EFFECTS-1. An in-range id can still have a null name
// and empty calls, as the unused id does.
const FxEffect* fx_effect(int32_t id) {
  return id >= 0 && id < FX_EFFECTS ? &kEffects[size_t(id)] : nullptr;
}

// True when the effect holds any bit of set, so a mask of several sets tests for membership in at
// least one of them. An invalid id gives false.
bool fx_in_set(int32_t id, uint32_t set) {
  const FxEffect* e = fx_effect(id);
  return e && (e->sets & set) != 0;
}

int32_t fx_random_effect(bool exclude_two_picture) {
  for (;;) {
    // drand48() is below 1, so n runs from 0 to 140.
    const int32_t n = int32_t(drand48() * 141);
    // Redrawing rather than remapping keeps every accepted id equally likely.
    if (n == FX_UNUSED_ID || n == FX_RANDOMEFFECT || n == 141) continue;
    // Two-picture effects are redrawn too when the caller excludes them, so the loop keeps going
    // until it draws an id outside FXSET_TWOPICTURE.
    if (exclude_two_picture && fx_in_set(n, FXSET_TWOPICTURE)) continue;
    return n;
  }
}

}  // namespace qm

// Buttons: the hit test on a plain and a scaled display, and buttons leaving their own picture's
// list, with the poller's hold on them, when layers of a picture that no display shows go; the
// legacy records of CreateButton and ModifyKeyDown when memory runs out.
#include "events/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "display/display.h"
#include "display/hooks.h"
#include "engine/errcodes.h"
#include "engine/vm.h"
#include "events/event_internal.h"
#include "events/events.h"
#include "layers/layers.h"
#include "tests/counting_new.h"

using namespace qm;

TEST(Buttons, HitTestOfASimpleButtonOnPlainAndScaledDisplays) {
  qmDisplay d{};
  qmBGPicButton b;
  b.x1 = b.x2 = 10;  // 1 x 1 at 10, 10
  b.y1 = b.y2 = 10;
  struct Case {
    int32_t margin_x, margin_y;
    double scale;
    int32_t x, y;
    bool hit;
  } cases[] = {
      {0, 0, 1.0, 10, 10, true},
      {0, 0, 1.0, 11, 10, false},
      {0, 0, 1.0, 9, 10, false},
      {0, 0, 1.0, 10, 11, false},
      {0, 0, 1.0, 10, 9, false},
      // Scaled by 2 behind margins of 10 and 20: the window points 30..31 x 40..41 are the pixel.
      {10, 20, 2.0, 30, 40, true},
      {10, 20, 2.0, 31, 41, true},
      {10, 20, 2.0, 32, 40, false},
      {10, 20, 2.0, 29, 40, false},
      {10, 20, 2.0, 30, 42, false},
  };
  for (const Case& c : cases) {
    d.margin[0] = c.margin_x;
    d.margin[1] = c.margin_y;
    d.scale_x = d.scale_y = c.scale;
    EXPECT_EQ(button_hit_test(nullptr, &d, c.x, c.y, &b), c.hit)
        << c.x << "," << c.y << " at scale " << c.scale;
  }
  // The border just left of or above a scaled picture is not its first column or row.
  b.x1 = b.x2 = b.y1 = b.y2 = 0;
  EXPECT_FALSE(button_hit_test(nullptr, &d, 9, 20, &b));
  EXPECT_FALSE(button_hit_test(nullptr, &d, 10, 19, &b));
  EXPECT_TRUE(button_hit_test(nullptr, &d, 10, 20, &b));
}

TEST(Buttons, LayersOfAPictureNotShownTakeTheirButtonsAlong) {
  buttons_install();
  qmState* L = vm_open();
  qmBGPic shown{}, other{};
  qmDisplay d{};
  d.bgpic = &shown;
  display_system().current = &d;
  LayerSpec spec;
  spec.type = OBJ_BOX;
  spec.width = spec.height = 4;
  qmLayer* first = nullptr;
  qmLayer* second = nullptr;
  ASSERT_EQ(layer_new(nullptr, &other, spec, &first), 0);
  ASSERT_EQ(layer_new(nullptr, &other, spec, &second), 0);
  qmBGPicButton* on_first = button_new(&other);
  on_first->type = LAYERBUTTON, on_first->layer = first, on_first->id = ObjectId{1, nullptr};
  qmBGPicButton* on_second = button_new(&other);
  on_second->type = LAYERBUTTON, on_second->layer = second, on_second->id = ObjectId{1, nullptr};
  button_new(&shown)->id = ObjectId{1, nullptr};  // the same id on the shown picture stays
  ButtonTracking& t = poller_button_tracking();
  t = ButtonTracking{on_second, on_second, on_first};
  bgpic_layers_free(L, &other);
  EXPECT_EQ(buttons_count(&other), 0);
  EXPECT_EQ(buttons_count(&shown), 1);
  EXPECT_EQ(t.cursor, nullptr);
  EXPECT_EQ(t.hovered, nullptr);
  EXPECT_EQ(t.pressed, nullptr);
  buttons_free_all(L, &shown);
  display_system().current = nullptr;
  poller_reset();
  button_hooks_reset();
  vm_close_state(L);
}

namespace {

using LegacyList = std::vector<std::tuple<int32_t, int32_t, int32_t, std::string>>;

LegacyList legacy_list() {
  LegacyList out;
  for (const LegacyEvent* e = legacy_events().list; e; e = e->next)
    out.emplace_back(e->kind, e->id, e->x1, e->key ? e->key : "(none)");
  return out;
}

// Runs the command on the numbers and a string, with `passed` allocations allowed and the next
// refused.
int32_t run_starved(qmState* L, int32_t (*command)(qmState*), std::initializer_list<double> numbers,
                    const char* text, long passed) {
  vm_set_top(L, 0);
  for (double n : numbers) vm_push_number(L, n);
  if (text) vm_push_string(L, text);
  g_passed_allocations = passed;
  g_refused_allocations = 1;
  const int32_t err = command(L);
  g_passed_allocations = 0;
  g_refused_allocations = 0;
  return err;
}

}  // namespace

TEST(Buttons, LegacyRecordsThatCannotBeMadeFailTheCommandAndLeaveTheList) {
  qmState* L = vm_open();
  ASSERT_EQ(legacy_event_append(3, 1, 0, 0, 0, 0, "a", nullptr), 0);
  ASSERT_EQ(legacy_event_append(1, 7, 5, 5, 9, 9, nullptr, nullptr), 0);
  const LegacyList before = legacy_list();
  // Each of CreateButton's three records in turn is the one that cannot be made; one of the same
  // id is already there, so that the undo must take the new records and leave the old.
  long passed = 0;
  for (int32_t err; (err = run_starved(L, cmd_createbutton, {7, 1, 2, 3, 4}, nullptr, passed));
       ++passed) {
    ASSERT_EQ(err, ERR_MEM) << passed << " allowed";
    EXPECT_EQ(legacy_list(), before) << passed << " allowed";
  }
  EXPECT_EQ(passed, 3);
  EXPECT_EQ(legacy_list().size(), before.size() + 3);
  while (legacy_events().list->next->next) legacy_event_discard(legacy_events().list->next->next);
  EXPECT_EQ(run_starved(L, cmd_modifykeydown, {1}, "escape", 0), ERR_MEM);
  EXPECT_EQ(legacy_list(), before);
  EXPECT_EQ(run_starved(L, cmd_modifykeydown, {1}, "escape", 1), 0);
  EXPECT_EQ(std::get<3>(legacy_list().front()), "escape");
  legacy_events_free_all();
  vm_close_state(L);
}

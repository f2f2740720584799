// Every seam that a library fills when it opens is filled once the player has started: the
// composition root's libraries opened in their order, the program loaded and display 1 up, as the
// player runs up to a program's first line. A slot left at its table's default answers as if its
// library were missing (a layer name refused, a sprite that finds no text object) and nothing else
// notices, so a library that forgets to install one is a fault that only a program meeting that
// slot would show.
//
// Each table's slots are listed below in their order. A slot added to a table without its row here
// fails the build (the size of the table against the rows); a row also belongs in the table of
// seams in CONTRIBUTING.md, which this test reads. A slot that may keep its default says why, and
// must keep it, so that the reason goes when a library comes to fill the slot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "display/graphics.h"
#include "display/hooks.h"
#include "display/snapshot.h"
#include "engine/vm.h"
#include "events/events.h"
#include "gfx/blitservices.h"
#include "layers/layer.h"
#include "layers/sprite.h"
#include "player/libraries.h"
#include "runtime/args.h"
#include "runtime/object_types.h"
#include "runtime/plugins/plugins.h"
#include "runtime/plugins/qmplugin.h"
#include "runtime/startup.h"
#include "tools/asm/text.h"

namespace {

using namespace qm;

struct Slot {
  const char* name;
  size_t offset;
  const char* may_stay;  // why the slot may keep its default; nullptr: it must be filled
};

// True when the rows name every slot of T once, in the table's order (every slot a pointer).
template <typename T, size_t N>
constexpr bool lists_every_slot(const Slot (&slots)[N]) {
  if (sizeof(T) != N * sizeof(void*)) return false;
  for (size_t i = 0; i < N; ++i)
    if (slots[i].offset != i * sizeof(void*)) return false;
  return true;
}

// The rows of one table, rows_<Table>::kRows, counted against the table at compile time.
#define SLOT(field) (Slot{#field, offsetof(T, field), nullptr})
#define SLOT_MAY_STAY(field, why) (Slot{#field, offsetof(T, field), why})
#define SLOTS(Table, ...)                                                                 \
  namespace rows_##Table {                                                                \
    using T = Table;                                                                      \
    constexpr Slot kRows[] = {__VA_ARGS__};                                               \
    static_assert(lists_every_slot<T>(kRows), #Table " has a slot without its row here"); \
  }

SLOTS(LayerHooks, SLOT(shows_object), SLOT(redirect_object), SLOT(redraw_rect),
      SLOT(insert_image_layer), SLOT(layer_count), SLOT(free_layers), SLOT(flush_dirty),
      SLOT(clear_sprites), SLOT(rebuild_layers), SLOT(layer_target), SLOT(layer_target_get),
      SLOT(layer_target_replace), SLOT(layer_target_end), SLOT(read_filters), SLOT(apply_filters),
      SLOT(layer_picture))
SLOTS(OutputHooks, SLOT(is_output_target), SLOT(shown_by_display), SLOT(current_bgpic),
      SLOT(output_area))
SLOTS(AnimHooks, SLOT(frame), SLOT(insert_layer), SLOT(frame_delay), SLOT(lock))
SLOTS(TextObjectHooks, SLOT(find))
SLOTS(SpriteHooks, SLOT(frame))
SLOTS(VideoHooks, SLOT(on_display), SLOT(hit_test), SLOT(detach_display), SLOT(reattach_display),
      SLOT(window_closing), SLOT(refreshed))
SLOTS(ButtonHooks, SLOT(free_all), SLOT(layer_gone), SLOT(layer_replaced), SLOT(reset_states))
SLOTS(SnapshotHooks, SLOT(capture))
SLOTS(LayerServices, SLOT(async_draw_error), SLOT(render_content), SLOT(draw_sprites),
      SLOT(sprites_shown), SLOT(anim_frame), SLOT(textobject_image), SLOT(create_anim_layer),
      SLOT(insert_object), SLOT(anim_modify_frames), SLOT(draw_style), SLOT(text_style),
      SLOT(font_open), SLOT(path_find), SLOT(drawn_border), SLOT(render_transformed),
      SLOT(font_attributes), SLOT(textobject_collect), SLOT(anim_collect), SLOT(anim_layer_frame))
SLOTS(SpriteSources, SLOT(load_file), SLOT(anim), SLOT(textobject))
SLOTS(qmGfxServices, SLOT(layers_redraw), SLOT(window_blit), SLOT(draw_borders),
      SLOT(display_refresh), SLOT(brush_find))
SLOTS(EventSources, SLOT(music_request), SLOT(sound_take), SLOT(udp_waiting),
      SLOT(server_accepting), SLOT(connection_data), SLOT(connection_closed), SLOT(next_of),
      SLOT(button_click), SLOT(button_hover), SLOT(button_message))
SLOTS(ArgServices, SLOT(layer_find_by_name))
SLOTS(PluginGraphicsServices, SLOT(picture_info), SLOT(picture_load), SLOT(picture_free),
      SLOT(brush_lock), SLOT(brush_unlock))
SLOTS(PluginSoundServices, SLOT(sample_lock), SLOT(sample_unlock))

#undef SLOTS
#undef SLOT_MAY_STAY
#undef SLOT

// The plug-ins' font table is an array of the plug-in interface, not a record.
constexpr Slot kPluginFontRows[] = {
    Slot{"open", QMPLUGIN_FONT_OPEN * sizeof(qmPluginFunction), nullptr},
};
static_assert(std::size(kPluginFontRows) == QMPLUGIN_FONT_SLOTS,
              "the plug-in font table has a slot without its row here");

struct Table {
  const char* name;
  const Slot* slots;
  size_t count;
  size_t size;
  void (*reset)();        // puts the table's defaults back
  const void* (*live)();  // the table as the libraries leave it
};

template <typename T, T& (*get)()>
const void* live_of() {
  return &get();
}

// The plug-in services are installed as whole tables: none installed is every slot empty.
template <typename T, const T* (*get)()>
const void* installed_or_none() {
  static const T kNone{};
  const T* s = get();
  return s ? s : &kNone;
}
template <typename T, void (*set)(const T*)>
void uninstall() {
  set(nullptr);
}

template <size_t N>
Table table(const char* name, const Slot (&rows)[N], size_t size, void (*reset)(),
            const void* (*live)()) {
  return Table{name, rows, N, size, reset, live};
}

#define TABLE(Table, get, reset) \
  table(#Table, rows_##Table::kRows, sizeof(Table), reset, live_of<Table, get>)
#define PLUGIN_TABLE(Table, get, set)                                      \
  table(#Table, rows_##Table::kRows, sizeof(Table), uninstall<Table, set>, \
        installed_or_none<Table, get>)

const std::vector<Table>& tables() {
  static const std::vector<Table> kTables = {
      TABLE(LayerHooks, layer_hooks, layer_hooks_reset),
      TABLE(OutputHooks, output_hooks, output_hooks_reset),
      TABLE(AnimHooks, anim_hooks, anim_hooks_reset),
      TABLE(TextObjectHooks, textobject_hooks, textobject_hooks_reset),
      TABLE(SpriteHooks, sprite_hooks, sprite_hooks_reset),
      TABLE(VideoHooks, video_hooks, video_hooks_reset),
      TABLE(ButtonHooks, button_hooks, button_hooks_reset),
      TABLE(SnapshotHooks, snapshot_hooks, snapshot_hooks_reset),
      TABLE(LayerServices, layer_services, layer_services_reset),
      TABLE(SpriteSources, sprite_sources, sprite_sources_reset),
      TABLE(qmGfxServices, gfx_services, gfx_services_reset),
      TABLE(EventSources, event_sources, event_sources_reset),
      TABLE(ArgServices, arg_services, arg_services_reset),
      PLUGIN_TABLE(PluginGraphicsServices, plugin_graphics_services, plugin_set_graphics_services),
      PLUGIN_TABLE(PluginSoundServices, plugin_sound_services, plugin_set_sound_services),
      table(
          "qmPluginBase::font", kPluginFontRows, QMPLUGIN_FONT_SLOTS * sizeof(qmPluginFunction),
          [] { plugin_set_font_services(nullptr, nullptr, 0); },
          []() -> const void* { return plugin_base_table.font; }),
  };
  return kTables;
}

#undef PLUGIN_TABLE
#undef TABLE

std::string slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(StartupSeams, EverySlotIsFilledOnceThePlayerHasStarted) {
  std::vector<std::vector<unsigned char>> defaults;
  for (const Table& t : tables()) {
    t.reset();
    const auto* bytes = static_cast<const unsigned char*>(t.live());
    defaults.emplace_back(bytes, bytes + t.size);
  }

  std::vector<uint8_t> chunk;
  std::string error;
  ASSERT_TRUE(qm::asmx::assemble(".maxstack 2\n  RETURN r0 1\n", chunk, error)) << error;
  const std::string program = testing::TempDir() + "seams_" + std::to_string(getpid()) + ".qmb";
  std::ofstream(program, std::ios::binary)
      .write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size()));

  startup_register_libraries(&player_libraries());
  Player* player = new Player;
  player->L = vm_open();
  const char* argv[] = {"quillmere", "-quiet", program.c_str()};
  bool run = false;
  ASSERT_EQ(startup_open_program(player, 3, argv, &run), 0);
  ASSERT_TRUE(run);

  for (size_t n = 0; n < tables().size(); ++n) {
    const Table& t = tables()[n];
    const auto* live = static_cast<const unsigned char*>(t.live());
    for (size_t i = 0; i < t.count; ++i) {
      const Slot& s = t.slots[i];
      const bool at_default =
          std::memcmp(live + s.offset, defaults[n].data() + s.offset, sizeof(void*)) == 0;
      EXPECT_TRUE(!at_default || s.may_stay)
          << t.name << "::" << s.name
          << " is still at its default once the player has started: the library that owns the "
             "work must install it when it opens, or the slot is listed here as one that may keep "
             "its default, with the reason";
      // The reasons stay true: a slot that a library has come to fill loses its mark.
      EXPECT_TRUE(at_default || !s.may_stay)
          << t.name << "::" << s.name
          << " is filled now: drop the reason why it may keep its default";
    }
  }

  // GetAttribute reads every object type through a handler that the type's library installs.
  for (int32_t type :
       {OBJ_ANIM, OBJ_ASYNCDRAW, OBJ_BGPIC, OBJ_BRUSH, OBJ_CLIPREGION, OBJ_DISPLAY,
        OBJ_EVENTHANDLER, OBJ_FILE, OBJ_FONT, OBJ_INTERVAL, OBJ_LAYER, OBJ_MEMORY, OBJ_MUSIC,
        OBJ_POINTER, OBJ_SAMPLE, OBJ_SPRITE, OBJ_TEXTOBJECT, OBJ_TIMEOUT, OBJ_VIDEO})
    EXPECT_TRUE(graphics_has_attribute_handler(type))
        << "GetAttribute has no handler for object type " << type << " once the player has started";

  // The table of seams in CONTRIBUTING.md has a row for every slot.
  const std::string contributing = slurp(QM_CONTRIBUTING);
  ASSERT_FALSE(contributing.empty()) << QM_CONTRIBUTING;
  for (const Table& t : tables())
    for (size_t i = 0; i < t.count; ++i) {
      const std::string row = std::string("| `") + t.name + "::" + t.slots[i].name + "` |";
      EXPECT_NE(contributing.find(row), std::string::npos) << "CONTRIBUTING.md has no row " << row;
    }

  shutdown_exit(0, player);
  std::remove(program.c_str());
}

}  // namespace

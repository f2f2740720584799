// The function tables handed to plug-ins through their InitPlugin, and the small adapters that
// exist only for them. Slots of services that have no implementation in this player yet, or whose
// library is not running, point at functions that report failure.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/strutil.h"
#include "engine/vm.h"
#include "platform/platform.h"
#include "platform/requester.h"
#include "runtime/errors.h"
#include "runtime/os/qmos.h"
#include "runtime/plugins/plugins.h"
#include "runtime/vfile.h"

namespace {

// Casts any function pointer to the generic slot type so that one table can hold several
// signatures; a plug-in has to call each slot through its true type.
template <typename F>
qmPluginFunction slot(F f) {
  return reinterpret_cast<qmPluginFunction>(f);
}

// Time functions are handed out directly, so the plug-in's time record must match the player's in
// size, or the build stops.
static_assert(sizeof(qmPluginTime) == sizeof(qmTimeVal));
// The id pair must match the object id in size and handle offset, so that one can be read as the
// other.
static_assert(sizeof(qmPluginIdPair) == sizeof(qmPluginObjectId) &&
              offsetof(qmPluginIdPair, handle) == offsetof(qmPluginObjectId, handle));

// The tag whose occurrences plug-ins count in an attribute list.
constexpr uint32_t kCountedTag = 25;

// Walks the list up to a tag of 0 (a null list counts 0) and clears the data of each counted tag
// as it counts it; for example, tags 25, 3, 25, 0 give 2, and both 25 entries end with data 0.
int32_t plugin_tag_count(qmPluginTag* tags) {
  int32_t count = 0;
  for (qmPluginTag* t = tags; t && t->tag != 0; ++t) {
    if (t->tag == kCountedTag) {
      t->data = 0;
      ++count;
    }
  }
  return count;
}

// Returns 1 only when the whole formatted date fits into out; otherwise it returns 0.
int32_t plugin_date_text(int32_t mode, char* out, size_t size) {
  return qm::copy_bounded(out, size, platform_format_date(mode).c_str()) ? 1 : 0;
}

void* plugin_alloc(size_t size, uint32_t flags) {
  // Only bit 0 of the plug-in's flags is passed on, as 1 or 0; every other flag bit is dropped.
  return qmos_alloc(size, (flags & 1) ? 1 : 0);
}
void plugin_free(void* block) {
  qmos_free(block);
}

int64_t plugin_file_seek(qmFileHandle* h, int32_t offset, int32_t mode) {
  // Gives the slot a 32-bit offset, while the position comes back in 64 bits as qmos_seek reports
  // it.
  return qmos_seek(h, offset, mode);
}

void fill_record(qmPluginFileRecord* rec, int32_t is_dir, const qmFileInfo& info) {
  uint64_t size = static_cast<uint64_t>(info.size);
  rec->is_dir = is_dir;
  // Splits the 64-bit size into two 32-bit halves; for example, 0x100000005 bytes give size_low 5
  // and size_high 1.
  rec->size_low = static_cast<uint32_t>(size);
  rec->size_high = static_cast<uint32_t>(size >> 32);
  rec->protection = info.protection;
}

int32_t plugin_file_examine(qmVLock* lock, qmPluginFileRecord* rec) {
  qmFileInfo info;
  vfile_examine(lock, &info);
  // The record is filled with is_dir 0 here; directory flags reach plug-ins only through
  // plugin_dir_next.
  fill_record(rec, 0, info);
  return 1;
}

// 1 for an entry, 0 at the end. An entry whose name does not fit into the plug-in's buffer is
// refused with 0 rather than handed over shortened.
int32_t plugin_dir_next(qmVLock* lock, char* name, size_t size, qmPluginFileRecord* rec) {
  std::string entry;
  int32_t is_dir = 0;
  qmFileInfo info;
  // Any answer other than 1 from dir_next_entry ends the listing for the plug-in.
  if (dir_next_entry(lock, &entry, &is_dir, &info) != 1) return 0;
  // The name is checked before the record is filled, so a refused entry leaves rec as it was.
  if (!qm::copy_bounded(name, size, entry.c_str())) return 0;
  fill_record(rec, is_dir, info);
  return 1;
}

int32_t plugin_current_dir(char* out, size_t size) {
  char buf[4096];
  // A working directory longer than this buffer makes getcwd fail, and the slot answers 0.
  if (getcwd(buf, sizeof buf) == nullptr) return 0;
  // The directory is turned into the player's form by qmos_player_name before it is copied.
  return qm::copy_bounded(out, size, qmos_player_name(buf).c_str()) ? 1 : 0;
}

int32_t plugin_temp_name(char* out, size_t size) {
  return vfile_temp_name(out, size, "");
}

int32_t plugin_basename(const char* path, char* out, size_t size) {
  return qm::copy_bounded(out, size, vfile_basename(path).c_str()) ? 1 : 0;
}

int plugin_char_lower(int c) {
  // The value is narrowed to unsigned char first, so bytes above 127 that arrive as negative ints
  // are passed as 128 to 255.
  return qm::char_to_lower(static_cast<unsigned char>(c));
}
int plugin_char_upper(int c) {
  return qm::char_to_upper(static_cast<unsigned char>(c));
}
void plugin_str_upper(char* text) {
  // Converts in place, byte by byte, up to the terminating zero.
  for (char* p = text; *p; ++p)
    *p = static_cast<char>(qm::char_to_upper(static_cast<unsigned char>(*p)));
}

// The graphics slots reach the graphics library through the services it installed.
const PluginGraphicsServices* g_graphics = nullptr;

// Null out-pointers are allowed; each non-null one is zeroed first, so a refused or failed call
// still leaves 0s behind.
void clear_out(int32_t* width, int32_t* height, int32_t* has_alpha) {
  if (width) *width = 0;
  if (height) *height = 0;
  if (has_alpha) *has_alpha = 0;
}

int32_t plugin_picture_info(const char* name, int32_t* width, int32_t* height, int32_t* has_alpha) {
  clear_out(width, height, has_alpha);
  // Without installed graphics services or without a name, the answer is 0 with the outputs
  // already zeroed.
  if (!g_graphics || !name) return 0;
  return g_graphics->picture_info(name, width, height, has_alpha);
}
void* plugin_picture_load(const char* name, int32_t* width, int32_t* height, int32_t* has_alpha) {
  clear_out(width, height, has_alpha);
  if (!g_graphics || !name) return nullptr;
  return g_graphics->picture_load(name, width, height, has_alpha);
}
// A picture handed out is its own pixel block.
void* plugin_picture_pixels(void* picture) {
  return picture;
}
void plugin_picture_free(void* picture) {
  // A null picture, or graphics services that are not installed, makes this a no-op.
  if (g_graphics && picture) g_graphics->picture_free(static_cast<uint32_t*>(picture));
}
int32_t plugin_brush_lock(int32_t id, uint32_t, qmPluginBrushLock* record) {
  // The record is zeroed before locking, so that after a failed lock its brush is null and
  // plugin_brush_unlock skips it.
  if (!record) return 0;
  *record = qmPluginBrushLock{};
  return g_graphics ? g_graphics->brush_lock(id, record) : 0;
}
void plugin_brush_unlock(qmPluginBrushLock* record) {
  if (g_graphics && record && record->brush) g_graphics->brush_unlock(record);
}

// The sample slots reach the sound library through the services it installed.
const PluginSoundServices* g_sound = nullptr;

int32_t plugin_sample_lock(int32_t id, int32_t copy, uint32_t, qmPluginSampleLock* record) {
  // As with brushes, a zeroed record keeps sample null on failure, so plugin_sample_unlock ignores
  // it.
  if (!record) return 0;
  *record = qmPluginSampleLock{};
  return g_sound ? g_sound->sample_lock(id, copy, record) : 0;
}
void plugin_sample_unlock(qmPluginSampleLock* record) {
  if (g_sound && record && record->sample) g_sound->sample_unlock(record);
}
// Stands in the font-open slot while no font service is installed: the plug-in gets a null font
// and ERR_OPENFONT.
int32_t plugin_font_open_none(const char*, int32_t, int32_t, int32_t, int32_t, void** font) {
  *font = nullptr;
  return qm::ERR_OPENFONT;
}

// The requesters answer into the plug-in's buffer: a path that does not fit is no answer.
int32_t plugin_file_request(const char* title, char* out, size_t size) {
  if (!out || size == 0) return 0;
  // The buffer is emptied first, so every failure path leaves an empty string rather than stale
  // text.
  out[0] = '\0';
  FileRequestResult result;
  // Any result other than 1, or an answer with no names, counts as no answer.
  if (platform_file_request(title ? title : "", "#?", REQ_NORMAL, "", "", &result) != 1 ||
      result.names.empty())
    return 0;
  // The chosen directory is copied first, and then only the first selected name is appended to it;
  // if either step overflows size, the buffer is emptied again.
  if (qm::copy_bounded(out, size, result.path.c_str()) &&
      path_add_part(out, size, result.names[0].c_str()))
    return 1;
  out[0] = '\0';
  return 0;
}

int32_t plugin_path_request(const char* title, char* out, size_t size) {
  if (!out || size == 0) return 0;
  out[0] = '\0';
  std::string folder;
  // The folder must fit whole; a partial copy is wiped on the next lines.
  if (platform_path_request(title ? title : "", "", &folder) != 1) return 0;
  if (qm::copy_bounded(out, size, folder.c_str())) return 1;
  out[0] = '\0';
  return 0;
}

int32_t plugin_system_request(const char* title, const char* text, const char* buttons) {
  return qm::err_system_request(title, text, buttons, 1);
}

// One row of slots a line; each row's comment is the number of its first slot.
// clang-format off
const qmPluginFunction kStrings[QMPLUGIN_STRINGS_SLOTS] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,    // 0
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,    // 8
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,             // 16
    slot(qm::str_case_cmp),  slot(qm::str_case_ncmp), slot(plugin_char_lower), // 23
    slot(plugin_char_upper), slot(qm::str_to_lower),  slot(plugin_str_upper),  // 26
    nullptr, nullptr, nullptr,                                                 // 29
};

// A plug-in finds each function by its index, so moving a row changes which function it calls at
// that slot.
const qmPluginFunction kSystem[QMPLUGIN_SYSTEM_SLOTS] = {
    slot(plugin_tag_count),       slot(qm::err_add_user), slot(qm::err_set_string_arg), // 0
    slot(qm::err_set_number_arg), slot(qm::err_get_text), slot(qmos_get_time),          // 3
    slot(qmos_time_sub),          slot(qmos_time_add),    slot(qmos_time_cmp),          // 6
    slot(platform_wait_ms),       slot(plugin_date_text), slot(plugin_alloc),           // 9
    slot(plugin_free),                                                                  // 12
};

const qmPluginFunction kFile[QMPLUGIN_FILE_SLOTS] = {
    slot(qmos_open),           slot(qmos_close),        slot(plugin_file_seek), // 0
    slot(qmos_read),           slot(qmos_write),        slot(qmos_read_byte),   // 3
    slot(qmos_write_byte),     slot(qmos_eof),          slot(qmos_delete),      // 6
    slot(vfile_lock),          slot(vfile_unlock),      slot(vfile_lock_name),  // 9
    slot(plugin_file_examine), slot(vfile_lock_is_dir), slot(qmos_nop),         // 12
    slot(plugin_dir_next),     slot(qmos_mkdir),        slot(qmos_rename),      // 15
    slot(plugin_current_dir),  slot(plugin_temp_name),  slot(path_add_part),    // 18
    slot(path_file_part),      slot(plugin_basename),                           // 21
};

const qmPluginFunction kGraphics[QMPLUGIN_GRAPHICS_SLOTS] = {
    slot(plugin_picture_info), slot(plugin_picture_load), slot(plugin_picture_pixels), // 0
    slot(plugin_picture_free), slot(plugin_brush_lock),   slot(plugin_brush_unlock),   // 3
};

const qmPluginFunction kSound[QMPLUGIN_SOUND_SLOTS] = {
    slot(plugin_sample_lock), slot(plugin_sample_unlock), // 0
};

// The order here is system request, file request, then path request.
const qmPluginFunction kRequester[QMPLUGIN_REQUESTER_SLOTS] = {
    slot(plugin_system_request), slot(plugin_file_request), slot(plugin_path_request), // 0
};
// clang-format on

qmPluginFunction g_font[QMPLUGIN_FONT_SLOTS] = {slot(plugin_font_open_none)};

// clang-format off
const qmPluginFunction kFreeType[QMPLUGIN_FREETYPE_SLOTS] = {
    slot(FT_Init_FreeType),     slot(FT_Done_FreeType),      slot(FT_New_Face),           // 0
    slot(FT_New_Memory_Face),   slot(FT_Load_Glyph),         slot(FT_Render_Glyph),       // 3
    slot(FT_Get_Glyph),         slot(FT_Done_Glyph),         slot(FT_Outline_Transform),  // 6
    slot(FT_Outline_Translate), slot(FT_Outline_Get_Bitmap), slot(FT_Outline_Get_CBox),   // 9
    slot(FT_Outline_Decompose), slot(FT_Done_Face),          slot(FT_Get_Char_Index),     // 12
    slot(FT_Get_First_Char),    slot(FT_Get_Next_Char),      slot(FT_Set_Transform),      // 15
    slot(FT_Set_Charmap),       slot(FT_Set_Pixel_Sizes),    slot(FT_Set_Char_Size),      // 18
    slot(FT_MulFix),            slot(FT_Vector_Transform),   slot(FT_Get_Kerning),        // 21
    slot(FT_Get_Sfnt_Table),    slot(FT_Load_Sfnt_Table),                                 // 24
};
// clang-format on

constexpr size_t kMaxDefaultFonts = 3;
// There is one more block than fonts; plugin_set_font_services fills at most kMaxDefaultFonts, so
// the last block always stays empty and ends the list.
qmPluginFontBlock g_default_fonts[kMaxDefaultFonts + 1] = {};

}  // namespace

// clang-format off
const qmPluginBase plugin_base_table = {
    QMPLUGIN_PLAYER_VERSION, QMPLUGIN_PLAYER_REVISION,
    kStrings, kSystem, kFile, kGraphics, kSound, kRequester, g_font, kFreeType,
    vm_plugin_script_table, g_default_fonts,
};
// clang-format on

void plugin_set_font_services(qmPluginFunction open, const qmPluginFontBlock* faces, size_t count) {
  // Passing a null open restores the failing default rather than leaving a null slot.
  g_font[QMPLUGIN_FONT_OPEN] = open ? open : slot(plugin_font_open_none);
  // Faces beyond three are dropped; for example, count 5 copies faces 0 to 2 and clears block 3,
  // while count 1 copies face 0 and clears blocks 1 to 3.
  count = std::min(count, kMaxDefaultFonts);
  for (size_t i = 0; i <= kMaxDefaultFonts; ++i)
    g_default_fonts[i] = i < count ? faces[i] : qmPluginFontBlock{};
}

void plugin_set_graphics_services(const PluginGraphicsServices* services) {
  // Only the pointer is kept and later slot calls read through it, so the services must stay valid
  // until they are replaced or reset with null.
  g_graphics = services;
}
void plugin_set_sound_services(const PluginSoundServices* services) {
  // Like the graphics services, this pointer is read on every sample lock and unlock until it is
  // replaced; null makes locks answer 0.
  g_sound = services;
}
const PluginGraphicsServices* plugin_graphics_services() {
  return g_graphics;
}
const PluginSoundServices* plugin_sound_services() {
  return g_sound;
}

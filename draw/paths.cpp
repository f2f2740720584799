// Paths: the path list, the operation buffers, the stroke settings, the plug-in's calls and the
// vector fonts made for AddTextToPath.
#include "draw/paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/errcodes.h"
#include "runtime/args.h"
#include "runtime/errors.h"
#include "text/font_driver.h"
#include "text/truetype.h"

namespace qm {

namespace {

ObjectList g_paths;
qmVectorStyle g_style;
// Null means buffers come from calloc; buffer_alloc also zero-fills what a test allocator returns,
// so every buffer keeps qmPath's zero-filled rule.
PathAllocator g_allocator = nullptr;
// Set by path_plugin once a plug-in is found and never cleared here; path_free_all then has the
// font cache drop its vector fonts.
bool g_plugin_used = false;

constexpr size_t kOpRoom = 128;   // what one operation takes at most, texts aside
constexpr size_t kGrowth = 1024;  // the least a buffer grows by
// Bytes of an opcode, an integer or handle operand, and the end word.
constexpr size_t kWord = 4;
// A lone end word, which path_ops hands the plug-in for a path that has no buffer.
const uint32_t kEmptyOps = 0;

void* buffer_alloc(size_t bytes) {
  if (g_allocator) {
    void* p = g_allocator(bytes);
    if (p) std::memset(p, 0, bytes);
    return p;
  }
  return std::calloc(1, bytes);
}

// Makes room for `needed` more bytes after the used ones (the end word included): the buffer grows
// by max(needed, 1024). False when memory runs out; the path is then unchanged.
bool reserve(qmPath* p, size_t needed) {
  // A path without a buffer always allocates, even for a small need. Example: the first 128-byte
  // operation makes a 1024-byte buffer; once 1024 - used < 128, the next one makes it 2048.
  if (p->ops && p->capacity - p->used >= needed) return true;
  const size_t growth = std::max(needed, kGrowth);
  // Keeps capacity + growth from wrapping; path_append and path_append_path cap their needs at
  // half of SIZE_MAX for the same reason.
  if (p->capacity > SIZE_MAX / 2 - growth) return false;
  const size_t capacity = p->capacity + growth;
  auto* ops = static_cast<uint8_t*>(buffer_alloc(capacity));
  if (!ops) return false;
  // Only the used bytes move: the new buffer is already zero, and each caller writes a fresh end
  // word after its data.
  if (p->ops) std::memcpy(ops, p->ops, p->used);
  std::free(p->ops);
  p->ops = ops;
  p->capacity = capacity;
  return true;
}

// memcpy writes the word at any alignment, in the host's byte order, and moves the cursor past it.
void put_word(uint8_t*& at, uint32_t v) {
  std::memcpy(at, &v, kWord);
  at += kWord;
}

// A vector font: the plug-in's handle and the face opened for it alone.
struct VectorFont {
  uint32_t handle = 0;
  FT_Face face = nullptr;
};

}  // namespace

qmVectorStyle& path_vector_style() {
  return g_style;
}

// A handle id (an automatic path) that is not in the list gives ERR_FINDARRAY; a numbered one puts
// its number into the error message.
int32_t path_find(const ObjectId& id, qmPath** out) {
  *out = nullptr;
  if (ObjectHeader* h = g_paths.find(id)) {
    *out = reinterpret_cast<qmPath*>(h);
    return 0;
  }
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDPATH;
}

int32_t path_new(qmState* L, const ObjectId& id, qmPath** out) {
  *out = nullptr;
  // Automatic ids never match an existing path, so the lookup and free are skipped for them.
  const bool automatic = id == automatic_id();
  if (!automatic) {
    if (ObjectHeader* old = g_paths.find(id)) path_free(L, reinterpret_cast<qmPath*>(old));
  }
  auto* p = new (std::nothrow) qmPath();
  if (!p) return ERR_MEM;
  p->header.type = OBJ_VECTORPATH;
  // The record's own address serves as the handle, so it is unique while the path lives.
  p->header.id = automatic ? ObjectId{0, p} : id;
  // When the list append fails, an older path of the chosen number has already been freed.
  if (!g_paths.append(&p->header)) {
    delete p;
    return ERR_MEM;
  }
  *out = p;
  return 0;
}

void path_free(qmState* L, qmPath* path) {
  g_paths.remove(&path->header);
  // Without a state the data-item list is not released.
  if (L) reflist_free(L, path->header.refs);
  std::free(path->ops);
  delete path;
}

void path_clear(qmPath* path) {
  std::free(path->ops);
  path->ops = nullptr;
  path->capacity = path->used = 0;
}

int32_t path_copy(qmState* L, const qmPath* source, const ObjectId& target, qmPath** out) {
  *out = nullptr;
  // The buffer first, so that freeing an older path of the target's number cannot touch it.
  uint8_t* ops = nullptr;
  if (source->ops) {
    ops = static_cast<uint8_t*>(buffer_alloc(source->capacity));
    if (!ops) return ERR_MEM;
    // The whole capacity is copied, so the copy has the same room, the end word and the zero tail.
    std::memcpy(ops, source->ops, source->capacity);
  }
  const size_t capacity = source->capacity, used = source->used;
  RefNode* refs = nullptr;
  if (source->header.refs && !(refs = reflist_copy(L, source->header.refs))) {
    std::free(ops);
    return ERR_MEM;
  }
  qmPath* p = nullptr;
  // On failure both copies already made are released; the source is never changed.
  if (int32_t err = path_new(L, target, &p)) {
    std::free(ops);
    reflist_free(L, refs);
    return err;
  }
  p->header.refs = refs;
  // Only when the source had a buffer; otherwise the new path stays empty.
  if (ops) p->ops = ops, p->capacity = capacity, p->used = used;
  *out = p;
  return 0;
}

ObjectHeader** path_list_head() {
  return &g_paths.head;
}

void path_free_all(qmState* L) {
  // The list is detached first, so it is empty while its records are freed.
  ObjectHeader* h = g_paths.take_all();
  while (h) {
    ObjectHeader* next = h->next;
    auto* p = reinterpret_cast<qmPath*>(h);
    if (L) reflist_free(L, p->header.refs);
    std::free(p->ops);
    delete p;
    h = next;
  }
  g_style = qmVectorStyle{};
  if (g_plugin_used) font_cache_free_vector_fonts();
}

int32_t path_append(qmPath* path, int32_t opcode, const PathOperand* operands, size_t count) {
  // 128 bytes cover the opcode, the non-text operands and the end word; each text adds its room.
  // Example: an opcode with two reals and an integer takes 4 + 8 + 8 + 4 bytes, then the 4-byte
  // end word.
  size_t needed = kOpRoom;
  for (size_t i = 0; i < count; ++i)
    if (operands[i].kind == PathOperand::Text) {
      // Caps each text so the sum cannot wrap; the path is still unchanged here.
      if (operands[i].length > SIZE_MAX / 2) return ERR_MEM;
      needed += qmvec_text_room(operands[i].length);
    }
  if (!reserve(path, needed)) return ERR_MEM;
  uint8_t* at = path->ops + path->used;
  put_word(at, uint32_t(opcode));
  for (size_t i = 0; i < count; ++i) {
    const PathOperand& o = operands[i];
    switch (o.kind) {
      case PathOperand::Integer:
      case PathOperand::Handle:
        put_word(at, uint32_t(o.word));
        break;
      case PathOperand::Real:
        // A real is stored as its 8 raw bytes, unaligned.
        std::memcpy(at, &o.real, sizeof(double));
        at += sizeof(double);
        break;
      case PathOperand::Text: {
        // The bytes after the zero stay as the zero-filled buffer has them.
        const size_t room = qmvec_text_room(o.length);
        std::memcpy(at, o.text, o.length);
        std::memset(at + o.length, 0, room - o.length);
        at += room;
        break;
      }
    }
  }
  // used stops before the end word, so the next append overwrites it.
  path->used = size_t(at - path->ops);
  put_word(at, QMVEC_OP_END);
  return 0;
}

int32_t path_append_path(qmPath* target, const qmPath* source) {
  // An empty source appends nothing and leaves the target as it is, even without a buffer.
  if (!source->ops || source->used == 0) return 0;
  if (source->used > SIZE_MAX / 2 || !reserve(target, source->used + kWord)) return ERR_MEM;
  // used excludes the source's end word; a new one is written after the copied data.
  std::memcpy(target->ops + target->used, source->ops, source->used);
  target->used += source->used;
  uint8_t* at = target->ops + target->used;
  put_word(at, QMVEC_OP_END);
  return 0;
}

const void* path_ops(const qmPath* path) {
  return path->ops ? path->ops : reinterpret_cast<const uint8_t*>(&kEmptyOps);
}

PathDraw path_drawing(const qmPath* path, uint32_t colour) {
  PathDraw d;
  d.ops = path->ops;
  // Four more bytes count the end word; for an empty path ops is null.
  d.ops_size = path->used + 4;
  d.stroke = g_style;
  d.style = draw_get_style();
  d.colour = colour;
  d.path = path->header.id;
  d.add_origin = true;
  return d;
}

void path_set_allocator(PathAllocator allocator) {
  g_allocator = allocator;
}

qmPluginEntry* path_plugin() {
  qmPluginEntry* e = plugin_vector_graphics();
  if (e) g_plugin_used = true;
  return e;
}

qmVecStroke path_stroke_block(const qmVectorStyle& style, bool antialias) {
  qmVecStroke s{};
  s.size = sizeof(qmVecStroke);
  s.line_join = style.line_join;
  s.line_cap = style.line_cap;
  s.fill_rule = style.fill_rule;
  s.antialias = antialias ? 1 : 0;
  s.dash_offset = style.dash_offset;
  // The block points into the style's vector, so it is valid only while that style lives and its
  // dashes are unchanged.
  s.dashes = style.dashes.empty() ? nullptr : style.dashes.data();
  s.dash_count = int32_t(std::min<size_t>(style.dashes.size(), INT32_MAX));
  return s;
}

int32_t path_measure(qmPluginEntry* plugin, const void* ops, const qmVecStroke& stroke,
                     int32_t kind, int32_t line_width, double x, double y, PathBox* out) {
  *out = PathBox{};
  auto measure = plugin_entry<qmVecGetPathExtentsFn>(plugin, PLUGIN_EP_GET_PATH_EXTENTS);
  // A record of kind 2 or a missing entry point gives ERR_EMPTYPATH without a call.
  if (plugin->kind == 2 || !measure) return ERR_EMPTYPATH;
  qmVecExtents e{};
  e.size = sizeof e;
  e.ops = ops;
  e.stroke = &stroke;
  e.filled = kind;
  e.line_width = line_width;
  e.x = x, e.y = y;
  measure(&e);
  // The block was zeroed, so an all-zero box means the plug-in measured nothing; out stays zeroed.
  if (e.left == 0 && e.top == 0 && e.right == 0 && e.bottom == 0) return ERR_EMPTYPATH;
  *out = PathBox{e.left, e.top, e.right, e.bottom};
  return 0;
}

int32_t path_vector_font(qmFont* font, uint32_t* handle) {
  // Cached per font: later calls return the same handle without the plug-in.
  if (auto* v = static_cast<VectorFont*>(font->vector_font)) {
    *handle = v->handle;
    return 0;
  }
  qmPluginEntry* plugin = path_plugin();
  auto create = plugin ? plugin_entry<qmVecCreateVectorFontFn>(plugin, PLUGIN_EP_CREATE_VECTOR_FONT)
                       : nullptr;
  if (!plugin || plugin->kind == 2 || !create) return ERR_VFONT;
  auto* v = new (std::nothrow) VectorFont();
  if (!v) return ERR_MEM;
  // A face of its own: sizes and transforms the plug-in sets never reach the text rendering.
  v->face = ttf_open_face_copy(font);
  if (v->face) v->handle = create(v->face);
  // The handle stays 0 when no face copy opened or create gave 0; vector_font stays null, so a
  // later call tries again.
  if (v->handle == 0) {
    ttf_close_face_copy(v->face);
    delete v;
    return ERR_VFONT;
  }
  font->vector_font = v;
  *handle = v->handle;
  return 0;
}

void font_free_vector_font(qmFont* font) {
  auto* v = static_cast<VectorFont*>(font->vector_font);
  if (!v) return;
  // Found directly, so freeing does not mark the plug-in used; the face copy and record go whether
  // or not release runs.
  qmPluginEntry* plugin = plugin_vector_graphics();
  if (plugin && plugin->kind != 2)
    if (auto release = plugin_entry<qmVecFreeVectorFontFn>(plugin, PLUGIN_EP_FREE_VECTOR_FONT))
      release(v->handle);
  ttf_close_face_copy(v->face);
  delete v;
  // Cleared so a second call returns at once.
  font->vector_font = nullptr;
}

}  // namespace qm

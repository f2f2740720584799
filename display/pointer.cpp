// The pointer commands: CreatePointer, SetPointer, FreePointer, ShowPointer, HidePointer and
// MovePointer, over the platform's cursors.
#include "display/pointer.h"

#include <new>
#include <string>

#include "display/brush.h"
#include "display/display.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"

namespace qm {

namespace {

// Every pointer in creation order, new ones appended at the tail, including those that wait to be
// freed.
ObjectHeader* g_pointers = nullptr;

qmPointer* as_pointer(ObjectHeader* h) {
  return reinterpret_cast<qmPointer*>(h);
}

// Pointers waiting to be freed are skipped, so a freed id is never found again; a handle that
// matches nothing gives ERR_FINDARRAY, a number gives ERR_FINDPOINTER with that number set.
int32_t find(const ObjectId& id, qmPointer** out) {
  for (ObjectHeader* h = g_pointers; h; h = h->next)
    if (h->id == id && !as_pointer(h)->to_be_freed) {
      *out = as_pointer(h);
      return 0;
    }
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDPOINTER;
}

bool held_by_display(const qmPointer* p) {
  for (ObjectHeader* h = display_system().list; h; h = h->next)
    if (display_of(h)->pointer == p) return true;
  return false;
}

// Unlinks the pointer, frees its platform cursor and releases its script references through L, or
// through the stored state when L is null, then deletes it.
void destroy(qmState* L, qmPointer* p) {
  for (ObjectHeader** link = &g_pointers; *link; link = &(*link)->next)
    if (*link == &p->header) {
      *link = p->header.next;
      break;
    }
  platform_cursor_free(p->cursor);
  if (p->header.refs) reflist_free(L ? L : picture_state(), p->header.refs);
  delete p;
}

// FreePointer's rule: a pointer that a display shows loses its id and waits.
void release(qmState* L, qmPointer* p) {
  if (held_by_display(p)) {
    p->to_be_freed = 1;
    // Taking the handle form of its own address frees the number for a new pointer while displays
    // still hold the object.
    p->header.id = ObjectId{0, p};
    return;
  }
  destroy(L, p);
}

// Pointers waiting to be freed go once no display shows them any more.
void collect(qmState* L) {
  for (ObjectHeader* h = g_pointers; h;) {
    qmPointer* p = as_pointer(h);
    // The next link is read before destroy deletes p.
    h = h->next;
    if (p->to_be_freed && !held_by_display(p)) destroy(L, p);
  }
}

// A picture as 0xAARRGGBB words: clear mask bits transparent, the alpha plane as the alpha byte,
// everything else opaque.
uint32_t* picture_argb(const qmBitmap* bitmap, const qmMask* mask, const qmAlphaChannel* alpha,
                       int32_t width, int32_t height) {
  uint32_t* px = qmos_bitmap_to_argb(bitmap, width, height);
  if (!px) return nullptr;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint32_t a = 255;
      if (alpha) a = alpha->data[int64_t(y) * alpha->bytes_per_row + x];
      // A clear mask bit wins over the alpha plane: a pixel with alpha 128 and its mask bit clear
      // gets 0.
      if (mask && !mask_bit(mask->data + int64_t(y) * mask->bytes_per_row, x)) a = 0;
      uint32_t& w = px[int64_t(y) * width + x];
      // The colour's low 24 bits are kept and the top byte is replaced.
      w = (a << 24) | (w & 0xFFFFFF);
    }
  return px;
}

// The platform's cursor of a picture, its hot spot in arguments hot_arg and hot_arg + 1.
int32_t image_pointer(qmState* L, qmPointer* p, const qmBitmap* bitmap, const qmMask* mask,
                      const qmAlphaChannel* alpha, int32_t width, int32_t height, int32_t hot_arg) {
  // Hot spots default to the centre and are capped at the last pixel, as pointer_hot_spot works
  // them out.
  const int32_t hot_x = pointer_hot_spot(to_i32(vm_arg_opt_number(L, hot_arg, -1)), width);
  const int32_t hot_y = pointer_hot_spot(to_i32(vm_arg_opt_number(L, hot_arg + 1, -1)), height);
  uint32_t* px = picture_argb(bitmap, mask, alpha, width, height);
  const int32_t err =
      px ? platform_cursor_create(px, hot_x, hot_y, &p->cursor, width, height) : ERR_MEM;
  // The word buffer is freed whether or not the cursor was made.
  qmos_free_pixels(px);
  // Kind and size are set even on failure; cmd_createpointer deletes the pointer in that case.
  p->kind = STDPTR_CUSTOM;
  p->width = width, p->height = height;
  if (!err)
    platform_record("pointer", std::to_string(width) + "x" + std::to_string(height) + " hot " +
                                   std::to_string(hot_x) + "," + std::to_string(hot_y));
  return err;
}

int32_t cmd_createpointer(qmState* L) {
  arg_check_count(L, 3, 6);
  const bool automatic = vm_type(L, 1) == QM_TNIL;
  const ObjectId id = automatic ? automatic_id() : arg_get_id(L, 1);
  const int32_t type = to_i32(vm_arg_check_number(L, 2));
  auto* p = new (std::nothrow) qmPointer();
  if (!p) return ERR_MEM;
  int32_t err = 0;
  // Argument 2 picks the source: a standard kind (only system or busy), a bitmap brush with its
  // hot spot at arguments 4 and 5, or a sprite frame with the frame at 4 and the hot spot at 5 and
  // 6.
  if (type == OBJ_POINTER) {
    const int32_t kind = to_i32(vm_arg_check_number(L, 3));
    if (kind != STDPTR_SYSTEM && kind != STDPTR_BUSY) err = ERR_WRONGUSAGE;
    p->kind = kind;
  } else if (type == OBJ_BRUSH) {
    qmBrush* b = nullptr;
    if (!(err = brush_find(arg_get_id(L, 3), BRUSHFIND_NOVECTOR, &b)))
      err = image_pointer(L, p, b->bitmap, b->mask, b->alpha, b->width, b->height, 4);
  } else if (type == OBJ_SPRITE) {
    const int32_t frame = to_i32(vm_arg_opt_number(L, 4, 1));
    SpriteFrameSlots f;
    // The 1-based frame goes to the sprite as 0-based, or as -1 when below 1, and is checked
    // against the frame count afterwards: frame 0 ends in ERR_ANIMFRAME.
    if (!(err = sprite_hooks().frame(L, arg_get_id(L, 3), frame >= 1 ? frame - 1 : -1, &f))) {
      if (frame < 1 || frame > f.count || !f.bitmap)
        err = ERR_ANIMFRAME;
      else
        err = image_pointer(L, p, f.bitmap, f.mask, f.alpha, f.width, f.height, 5);
    }
  } else {
    err = ERR_WRONGUSAGE;
  }
  // A failure deletes the new pointer before the list is touched, so a pointer already under that
  // id survives.
  if (err) {
    delete p;
    return err;
  }
  if (!automatic) {
    qmPointer* old = nullptr;
    // An explicit id already in use is released only once its replacement exists, and waits if a
    // display still shows it.
    if (find(id, &old) == 0) release(L, old);
  }
  p->header.type = OBJ_POINTER;
  p->header.id = automatic ? ObjectId{0, p} : id;
  ObjectHeader** tail = &g_pointers;
  while (*tail) tail = &(*tail)->next;
  *tail = &p->header;
  // Only an automatic id returns a value: the new pointer's handle.
  if (!automatic) return 0;
  vm_push_lightuserdata(L, p);
  return 1;
}

int32_t cmd_setpointer(qmState* L) {
  arg_check_count(L, 1, 1);
  qmPointer* p = nullptr;
  if (int32_t err = find(arg_get_id(L, 1), &p)) return err;
  // Without a current display nothing is shown, but waiting pointers are still collected.
  if (qmDisplay* d = display_current()) {
    d->pointer = p;
    d->pointer_hidden = 0;
    // Busy and custom kinds map to their own platform pointers; every other kind, system included,
    // gets the arrow.
    platform_pointer_set(&d->win, p->cursor,
                         p->kind == STDPTR_BUSY     ? POINTER_BUSY
                         : p->kind == STDPTR_CUSTOM ? POINTER_CUSTOM
                                                    : POINTER_ARROW);
  }
  // Collecting after the switch lets a waiting pointer that this display just stopped showing go
  // at once.
  collect(L);
  return 0;
}

int32_t cmd_freepointer(qmState* L) {
  arg_check_count(L, 1, 1);
  qmPointer* p = nullptr;
  if (int32_t err = find(arg_get_id(L, 1), &p)) return err;
  release(L, p);
  return 0;
}

int32_t cmd_showpointer(qmState* L) {
  arg_check_count(L, 0, 1);
  if (qmDisplay* d = display_current()) {
    d->pointer_hidden = 0;
    platform_pointer_show(&d->win);
  }
  return 0;
}

int32_t cmd_hidepointer(qmState* L) {
  arg_check_count(L, 0, 0);
  if (qmDisplay* d = display_current()) {
    d->pointer_hidden = 1;
    platform_pointer_hide(&d->win);
  }
  return 0;
}

int32_t cmd_movepointer(qmState* L) {
  arg_check_count(L, 2, 2);
  qmDisplay* d = display_current();
  // Nothing moves while the display system is recording or when there is no current display.
  if (!d || display_system().recording) return 0;
  const qmPointer* p = static_cast<const qmPointer*>(d->pointer);
  // The current pointer's size, 16 x 16 when none is set, goes into resolving special coordinates.
  const int32_t w = p ? p->width : 16, h = p ? p->height : 16;
  const int32_t x = coord_resolve_special_x(to_i32(vm_arg_check_number(L, 1)), w, 0, 0.0);
  const int32_t y = coord_resolve_special_y(to_i32(vm_arg_check_number(L, 2)), h, 0, 0.0);
  // Script coordinates are scaled to the window: x 100 with scale_x 2.0 goes to 200.
  platform_pointer_move(&d->win, to_i32(double(x) * d->scale_x), to_i32(double(y) * d->scale_y));
  return 0;
}

// The pointer's id is argument 2 of the attribute query.
int32_t pointer_attribute(qmState* L, int32_t attribute) {
  qmPointer* p = nullptr;
  if (int32_t err = find(arg_get_id(L, 2), &p)) return err;
  switch (attribute) {
    case ATTRWIDTH:
      vm_push_number(L, p->width);
      return 1;
    case ATTRHEIGHT:
      vm_push_number(L, p->height);
      return 1;
    case ATTRTYPE:
      vm_push_number(L, p->kind);
      return 1;
    default:
      return ERR_UNKNOWNATTR;
  }
}

const qmCommand kPointerCommands[] = {
    {"CreatePointer", cmd_createpointer},
    {"SetPointer", cmd_setpointer},
    {"FreePointer", cmd_freepointer},
    {"ShowPointer", cmd_showpointer},
    {"HidePointer", cmd_hidepointer},
    {"MovePointer", cmd_movepointer},
    {nullptr, nullptr},
};

}  // namespace

int32_t pointer_hot_spot(int32_t hot, int32_t size) {
  // Negative means centre and too large means the last pixel: size 32 gives 16 for -1, 31 for 40
  // and 5 for 5.
  if (hot < 0) return size / 2;
  return hot >= size ? size - 1 : hot;
}

// Displays forget their pointers first, so none is left showing a deleted pointer; then every
// pointer goes, waiting ones included.
void pointer_free_all(qmState* L) {
  for (ObjectHeader* h = display_system().list; h; h = h->next) display_of(h)->pointer = nullptr;
  while (g_pointers) destroy(L, as_pointer(g_pointers));
}

// clang-format off
const CommandDoc kPointerDocs[] = {
    {"CreatePointer", "id, #POINTER, kind (#STDPTR_SYSTEM or #STDPTR_BUSY) / id, #BRUSH, brush, hotx = centre, hoty = centre / id, #SPRITE, sprite, frame = 1, hotx = centre, hoty = centre", "the pointer's handle when id is Nil", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_FINDSPRITE, ERR_ANIMFRAME"},
    {"SetPointer", "id", "", "ERR_FINDARRAY, ERR_FINDPOINTER"},
    {"FreePointer", "id", "", "ERR_FINDARRAY, ERR_FINDPOINTER"},
    {"ShowPointer", "ignored = none", "", ""},
    {"HidePointer", "", "", ""},
    {"MovePointer", "x, y", "", ""},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmCommand* pointer_commands() {
  return kPointerCommands;
}

const CommandDoc* pointer_docs() {
  return kPointerDocs;
}

int32_t pointer_open(qmState*) {
  graphics_set_attribute_handler(OBJ_POINTER, pointer_attribute);
  return objlist_register(&g_pointers);
}

}  // namespace qm

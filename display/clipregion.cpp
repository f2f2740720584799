// Clip regions: CreateClipRegion, SetClipRegion and FreeClipRegion, the region list and the
// active region of each output.
#include "display/clipregion.h"

#include <new>
#include <utility>
#include <vector>

#include "display/brush.h"
#include "display/display.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"

namespace qm {

namespace {

// Values of argument 2 of CreateClipRegion: REGION_BOX takes x, y, width and height, and
// REGION_SHAPE takes a brush whose mask gives the shape, then x and y.
enum : int32_t { REGION_BOX = 14, REGION_SHAPE = 28 };
// Attribute codes that region_attribute answers with the region's position, next to ATTRWIDTH and
// ATTRHEIGHT.
enum : int32_t { ATTR_X = 7, ATTR_Y = 8 };

// Head of the singly linked list of every region through header.next, in creation order. It
// includes temporary ones, which stay listed until clipregion_free_all.
ObjectHeader* g_regions = nullptr;
// The active region of each output that has one.
std::vector<std::pair<const qmBlitOutput*, qmClipRegionRecord*>> g_active;
// The output_area hook that was installed before clipregion_open took its place. It reports the
// output's own area; while it is null, area_with_region and clipregion_output_size both fail.
bool (*g_area_next)(int32_t*, int32_t*, int32_t*, int32_t*) = nullptr;

qmClipRegionRecord* as_region(ObjectHeader* h) {
  return reinterpret_cast<qmClipRegionRecord*>(h);
}

// nullptr when no display is current, which then serves as a key like any other output.
const qmBlitOutput* current_output() {
  qmDisplay* d = display_current();
  return d ? drawtarget_output(d) : nullptr;
}

// Linear search; set_active keeps at most one entry per output, so the first match is the only
// one.
qmClipRegionRecord* active_on(const qmBlitOutput* out) {
  for (auto& [o, r] : g_active)
    if (o == out) return r;
  return nullptr;
}

// Replaces the entry of out, erases it when r is null, or appends one when out had none. It
// returns right after erase, so the invalidated iterator is never advanced.
void set_active(const qmBlitOutput* out, qmClipRegionRecord* r) {
  for (auto it = g_active.begin(); it != g_active.end(); ++it)
    if (it->first == out) {
      if (r)
        it->second = r;
      else
        g_active.erase(it);
      return;
    }
  if (r) g_active.emplace_back(out, r);
}

// Installed as the output_area hook. When the previous hook fails, nothing else is touched.
// Otherwise an active region replaces the whole area with its own rectangle, so position specials
// resolve inside the region.
bool area_with_region(int32_t* x, int32_t* y, int32_t* w, int32_t* h) {
  if (!g_area_next || !g_area_next(x, y, w, h)) return false;
  if (const qmClipRegion* c = clipregion_active())
    *x = c->x, *y = c->y, *w = c->width, *h = c->height;
  return true;
}

// Frees the mask, then the reference list (with picture_state() when no state is passed), then the
// record itself.
void record_free(qmState* L, qmClipRegionRecord* r) {
  qmos_free_mask(r->mask);
  if (r->header.refs) reflist_free(L ? L : picture_state(), r->header.refs);
  delete r;
}

// Walking a pointer to each link removes the head without a special case; a record not in the list
// is left alone.
void unlink(qmClipRegionRecord* r) {
  for (ObjectHeader** p = &g_regions; *p; p = &(*p)->next)
    if (*p == &r->header) {
      *p = r->header.next;
      return;
    }
}

// Handle ids fail with ERR_FINDARRAY; numbered ids record their number for the message and fail
// with ERR_FINDCLIPREGION.
int32_t not_found(const ObjectId& id) {
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDCLIPREGION;
}

// Switches the region off wherever it is active, then frees it, or keeps it for the layers that
// still clip by it.
void release(qmState* L, qmClipRegionRecord* r) {
  // erase returns the next element, so every output where r is active is cleared in one pass.
  for (auto it = g_active.begin(); it != g_active.end();)
    it = it->second == r ? g_active.erase(it) : it + 1;
  // While a layer still shows the region, it stays listed under its own address and is marked
  // temporary. clipregion_find then skips it, and its old id is free for reuse.
  if (layer_hooks().shows_object(OBJ_CLIPREGION, r->header.id, nullptr)) {
    r->header.id = ObjectId{0, r};
    r->temporary = 1;
    return;
  }
  unlink(r);
  record_free(L, r);
}

// With a nil id, the region gets an automatic id and its handle is the one result. With an
// explicit id there are no results, and an existing region of that id is released. Argument errors
// and a failed mask allocation return before that release, so the old region survives them.
int32_t cmd_createclipregion(qmState* L) {
  arg_check_count(L, 2, 6);
  const bool automatic = vm_type(L, 1) == QM_TNIL;
  const ObjectId id = automatic ? automatic_id() : arg_get_id(L, 1);
  const int32_t type = to_i32(vm_arg_check_number(L, 2));
  int32_t x = 0, y = 0, width = 0, height = 0;
  const qmMask* source_mask = nullptr;
  if (type == REGION_BOX) {
    arg_check_count(L, 6, 6);
    x = to_i32(vm_arg_check_number(L, 3)), y = to_i32(vm_arg_check_number(L, 4));
    width = to_i32(vm_arg_check_number(L, 5)), height = to_i32(vm_arg_check_number(L, 6));
    if (width < 1 || height < 1) return ERR_BADDIMENSIONS;
  } else if (type == REGION_SHAPE) {
    arg_check_count(L, 5, 5);
    qmBrush* b = nullptr;
    if (int32_t err = brush_find(arg_get_id(L, 3), BRUSHFIND_NOVECTOR, &b)) return err;
    // A brush without a mask cannot give a shape; the brush's size becomes the region's size.
    if (!b->mask) return ERR_NOMASKBRUSH;
    source_mask = b->mask;
    width = b->width, height = b->height;
    x = to_i32(vm_arg_check_number(L, 4)), y = to_i32(vm_arg_check_number(L, 5));
  } else {
    return ERR_WRONGUSAGE;
  }
  int32_t out_w = 0, out_h = 0;
  clipregion_output_size(&out_w, &out_h);
  const qmClipRegion* active = clipregion_active();
  int32_t origin_x = 0, origin_y = 0, container_w = out_w, container_h = out_h;
  // When the output reports zero width, an active region's width serves as the container instead,
  // and its x becomes the origin; the height is handled the same way.
  if (active && container_w == 0) container_w = active->width, origin_x = active->x;
  if (active && container_h == 0) container_h = active->height, origin_y = active->y;
  const int32_t rx = coord_resolve_special_x(x, width, container_w, 0.0);
  const int32_t ry = coord_resolve_special_y(y, height, container_h, 0.0);
  // An unchanged result means x was an ordinary coordinate and stays as given; a resolved special
  // is placed relative to the container's origin.
  x = rx == x ? x : rx + origin_x;
  y = ry == y ? y : ry + origin_y;
  // The sums are widened so large values cannot overflow. A region lying wholly left of or above
  // the origin is refused, e.g. x = -50 with width 50 gives 0.
  if (int64_t(x) + width < 1 || int64_t(y) + height < 1) return ERR_WRONGUSAGE;
  // Cut at the output's origin; a mask keeps only its visible part.
  const int32_t cut_x = x < 0 ? -x : 0, cut_y = y < 0 ? -y : 0;
  // Example: x = -10 with width 50 gives cut_x 10, so x becomes 0 and width 40, and the mask copy
  // starts at column 10 of the brush mask.
  x += cut_x, y += cut_y, width -= cut_x, height -= cut_y;
  qmMask* mask = nullptr;
  if (source_mask) {
    if (!(mask = qmos_alloc_mask(width, height, 1))) return ERR_MEM;
    qmos_blit_mask_bits(source_mask, cut_x, cut_y, mask, 0, 0, width, height, MASKVANILLACOPY);
  }
  if (!automatic) {
    qmClipRegionRecord* old = nullptr;
    if (clipregion_find(id, &old) == 0) release(L, old);
  }
  // By this point an old region of the same id has already been released; the mask made above is
  // freed on failure.
  auto* r = new (std::nothrow) qmClipRegionRecord();
  if (!r) {
    qmos_free_mask(mask);
    return ERR_MEM;
  }
  r->header.type = OBJ_CLIPREGION;
  // Automatic regions use their own address as the handle, the same value pushed as the result.
  r->header.id = automatic ? ObjectId{0, r} : id;
  r->mask = mask;
  r->region = qmClipRegion{x, y, width, height, mask, mask ? mask->bytes_per_row : 0};
  // Appending at the tail keeps creation order, and clipregion_find returns the first match.
  ObjectHeader** tail = &g_regions;
  while (*tail) tail = &(*tail)->next;
  *tail = &r->header;
  if (!automatic) return 0;
  vm_push_lightuserdata(L, r);
  return 1;
}

// Text is printed between the margins: switching a region moves the cursor to its top left
// corner and the margins to its sides, switching it off to the output's.
void set_text_area(int32_t left, int32_t right) {
  if (qmDisplay* d = display_current()) {
    d->cursor_x = d->text_margin_left = left;
    d->cursor_y = 0;
    d->text_margin_right = right;
  }
}

// Mask and alpha targets are refused. The number 0 or -1 switches the region off; any other value
// is looked up as an id. A region must fit the output's own size: with w = 640, x = 600 and width
// 50 give 650 > 640, which is ERR_WRONGCLIPREG.
int32_t cmd_setclipregion(qmState* L) {
  arg_check_count(L, 1, 1);
  const qmBlitOutput* out = current_output();
  if (out && (out->object_type == TARGET_MASK || out->object_type == TARGET_ALPHA))
    return ERR_WRONGUSAGE;
  if (vm_type(L, 1) == QM_TNUMBER) {
    const double n = vm_to_number(L, 1);
    if (n == 0 || n == -1) {
      set_active(out, nullptr);
      int32_t w = 0, h = 0;
      clipregion_output_size(&w, &h);
      set_text_area(0, w - 1);
      return 0;
    }
  }
  qmClipRegionRecord* r = nullptr;
  if (int32_t err = clipregion_find(arg_get_id(L, 1), &r)) return err;
  int32_t w = 0, h = 0;
  clipregion_output_size(&w, &h);
  if (int64_t(r->region.x) + r->region.width > w || int64_t(r->region.y) + r->region.height > h)
    return ERR_WRONGCLIPREG;
  if (!out) return ERR_CLOSEDDISPDRAW;
  set_active(out, r);
  // The right margin is the last column inside the region, e.g. x = 100 and width 200 give margins
  // 100 and 299.
  set_text_area(r->region.x, r->region.x + r->region.width - 1);
  return 0;
}

// The region stays as a temporary record while layers still show it; either way its id can no
// longer be found.
int32_t cmd_freeclipregion(qmState* L) {
  arg_check_count(L, 1, 1);
  qmClipRegionRecord* r = nullptr;
  if (int32_t err = clipregion_find(arg_get_id(L, 1), &r)) return err;
  release(L, r);
  return 0;
}

// Argument 2 names the region; the value is pushed as one number.
int32_t region_attribute(qmState* L, int32_t attribute) {
  qmClipRegionRecord* r = nullptr;
  if (int32_t err = clipregion_find(arg_get_id(L, 2), &r)) return err;
  int32_t v = 0;
  switch (attribute) {
    case ATTR_X:
      v = r->region.x;
      break;
    case ATTR_Y:
      v = r->region.y;
      break;
    case ATTRWIDTH:
      v = r->region.width;
      break;
    case ATTRHEIGHT:
      v = r->region.height;
      break;
    default:
      return ERR_UNKNOWNATTR;
  }
  vm_push_number(L, v);
  return 1;
}

// The null row ends the table.
const qmCommand kClipCommands[] = {
    {"CreateClipRegion", cmd_createclipregion},
    {"SetClipRegion", cmd_setclipregion},
    {"FreeClipRegion", cmd_freeclipregion},
    {nullptr, nullptr},
};

}  // namespace

// The area's position is discarded. On failure, *w and *h keep whatever the hook left in them.
bool clipregion_output_size(int32_t* w, int32_t* h) {
  int32_t x = 0, y = 0;
  return g_area_next && g_area_next(&x, &y, w, h);
}

// Pushes the handle for regions with handle ids (including automatic ones) and the number
// otherwise.
int32_t clipregion_push_active_id(qmState* L) {
  const qmClipRegionRecord* r = active_on(current_output());
  if (!r)
    vm_push_number(L, 0);
  else if (r->header.id.handle)
    vm_push_lightuserdata(L, r->header.id.handle);
  else
    vm_push_number(L, r->header.id.number);
  return 1;
}

const qmClipRegion* clipregion_active() {
  if (g_active.empty()) return nullptr;  // the usual case, asked by every drawing
  const qmClipRegionRecord* r = active_on(current_output());
  return r ? &r->region : nullptr;
}

// *out is cleared first, so it is null on every failure.
int32_t clipregion_find(const ObjectId& id, qmClipRegionRecord** out) {
  *out = nullptr;
  for (ObjectHeader* h = g_regions; h; h = h->next)
    if (h->id == id && !as_region(h)->temporary) {
      *out = as_region(h);
      return 0;
    }
  return not_found(id);
}

void clipregion_free_all(qmState* L) {
  // Clearing the active entries first means none is left pointing at a freed record; temporary
  // records are freed too.
  g_active.clear();
  while (g_regions) {
    qmClipRegionRecord* r = as_region(g_regions);
    g_regions = r->header.next;
    record_free(L, r);
  }
}

// clang-format off
const CommandDoc kClipDocs[] = {
    {"CreateClipRegion", "id, #BOX, x, y, width, height / id, #SHAPE, brush, x, y", "the region's handle when id is Nil", "ERR_WRONGUSAGE, ERR_BADDIMENSIONS, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_NOMASKBRUSH"},
    {"SetClipRegion", "id (#NONE: none)", "", "ERR_FINDARRAY, ERR_FINDCLIPREGION, ERR_WRONGCLIPREG, ERR_WRONGUSAGE"},
    {"FreeClipRegion", "id", "", "ERR_FINDARRAY, ERR_FINDCLIPREGION"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmCommand* clipregion_commands() {
  return kClipCommands;
}

const CommandDoc* clipregion_docs() {
  return kClipDocs;
}

int32_t clipregion_open(qmState*) {
  OutputHooks& hooks = output_hooks();
  // The check keeps a second open from saving area_with_region as its own next hook, which would
  // make it call itself.
  if (hooks.output_area != area_with_region) {
    g_area_next = hooks.output_area;
    hooks.output_area = area_with_region;
  }
  graphics_set_attribute_handler(OBJ_CLIPREGION, region_attribute);
  // Registers the list head with the object list layer.
  return objlist_register(&g_regions);
}

}  // namespace qm

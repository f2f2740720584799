// Layer arguments that name an existing layer or a group, the library's dirty list, and the joined
// command table.
#include "layers/access.h"

#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/vm.h"
#include "layers/layers.h"
#include "runtime/errors.h"

namespace qm {

namespace {

// A layer whose group field is empty never matches, whatever name is asked for; otherwise the
// names must compare equal under str_case_cmp.
bool in_group(const qmLayer* l, const char* name) {
  return l->group[0] && str_case_cmp(l->group, name) == 0;
}

}  // namespace

int32_t layer_arg_layer(qmState* L, int32_t n, qmBGPic* pic, qmLayer** layer) {
  int32_t position = 0;
  // Any error from resolving argument n to a position is returned unchanged, leaving *layer unset.
  if (int32_t err = layer_arg_index(L, pic, n, &position)) return err;
  *layer = layer_at_index(pic, position);
  return *layer ? 0 : ERR_LAYERRANGE;
}

int32_t layer_arg_next(qmState* L, int32_t n, qmBGPic* pic, qmLayer** layer, int32_t* cursor,
                       bool* group) {
  *group = false;
  if (vm_type(L, n) != QM_TSTRING) {
    *cursor = -1;
    return layer_arg_layer(L, n, pic, layer);
  }
  const char* name = vm_to_string(L, n);
  // A nonzero position means some layer carries this name, and that layer wins over a group of the
  // same name.
  if (const int32_t position = layer_find_by_name(pic, name)) {
    *cursor = -1;
    *layer = layer_at_index(pic, position);
    return 0;
  }
  // Each call rescans the list from the bottom. k counts group members seen, and found is the
  // member whose count equals *cursor. Meeting one more member returns found with the cursor at
  // that member's count. With members A, B, C: cursor 0 gives A and cursor 1, then B and cursor 2,
  // then C and cursor -1.
  int32_t k = 0;
  qmLayer* found = nullptr;
  for (qmLayer* l = layers_bottom(pic); l; l = l->next) {
    if (!in_group(l, name)) continue;
    if (found) {
      *cursor = k;
      *layer = found;
      *group = true;
      return 0;
    }
    if (k++ == *cursor) found = l;
  }
  // No member matched the cursor, which with a starting cursor of 0 means the group has no
  // members.
  if (!found) {
    err_set_string_arg(name);
    return ERR_FINDLAYER;
  }
  *cursor = -1;
  *layer = found;
  *group = true;
  return 0;
}

// A function-local static, created on first use and shared by every caller.
DirtyList& layers_dirty() {
  static DirtyList list{};
  return list;
}

void layers_dirty_flush(qmState* L) {
  DirtyList& list = layers_dirty();
  const qmDisplay* d = display_current();
  // Without a current display and picture the rectangles are not drawn, but they are still
  // discarded below.
  if (d && d->bgpic && list.count > 0) {
    // A layer's rectangles before and after a change mostly overlap: one redraw covers both.
    if (!dirty_list_full(list)) dirty_rects_merge(list);
    dirty_rects_flush(list, d->bgpic->display_width, d->bgpic->display_height,
                      [&](const Rect& r) { refresh_dirty_rect(L, r); });
  }
  // Reset even when nothing was drawn, so rectangles never carry over to a later flush.
  list.count = 0;
}

}  // namespace qm

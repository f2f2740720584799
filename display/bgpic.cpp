// The BGPic list and its rules: find, create, copy, free, collect, resize, and the copy-on-change
// step that lets layers keep showing an object that a command is about to change.
#include "display/bgpic.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "display/codecs/codecs.h"
#include "display/fill.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/blitpixels.h"
#include "gfx/scale.h"
#include "runtime/args.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"
#include "runtime/os/qmos.h"

namespace qm {

namespace {

// Head of the BGPic list, linked through ObjectHeader::next. bgpic_create appends at the end, so
// the list keeps creation order. Temporary copies sit in the same list and are told apart only by
// their temporary field.
ObjectHeader* g_bgpics = nullptr;

// The cast relies on header being the first member of qmBGPic, so a node's header address is the
// record's address.
qmBGPic* as_bgpic(ObjectHeader* h) {
  return reinterpret_cast<qmBGPic*>(h);
}

// Walks with a pointer to the link, so the head and inner nodes are unlinked the same way. A
// record that is not in the list leaves it unchanged. The record is not freed here.
void list_unlink(qmBGPic* pic) {
  for (ObjectHeader** p = &g_bgpics; *p; p = &(*p)->next) {
    if (*p == &pic->header) {
      *p = pic->header.next;
      return;
    }
  }
}

// The freeing rule of the three image sets: a plane is freed with the last set that holds it.
void free_images(qmBGPic* pic) {
  // Each plane is compared only with the same plane of the later sets. current is freed unless
  // working or unscaled holds it, working unless unscaled holds it, and unscaled always. For a
  // picture never scaled, all three sets are equal, so only the unscaled frees run.
  BGPicImage& c = pic->current;
  BGPicImage& w = pic->working;
  BGPicImage& u = pic->unscaled;
  if (c.bitmap != w.bitmap && c.bitmap != u.bitmap) qmos_free_bitmap(c.bitmap);
  if (c.mask != w.mask && c.mask != u.mask) qmos_free_mask(c.mask);
  if (c.alpha != w.alpha && c.alpha != u.alpha) qmos_free_alpha(c.alpha);
  if (w.bitmap != u.bitmap) qmos_free_bitmap(w.bitmap);
  if (w.mask != u.mask) qmos_free_mask(w.mask);
  if (w.alpha != u.alpha) qmos_free_alpha(w.alpha);
  qmos_free_bitmap(u.bitmap);
  qmos_free_mask(u.mask);
  qmos_free_alpha(u.alpha);
  // All three sets are emptied, so a second call finds nothing of its own to free.
  c = w = u = BGPicImage{};
}

// Does not unlink: each caller takes the record out of g_bgpics first. A null L falls back to
// picture_state(). The hooks run before free_images, while the planes still exist.
void bgpic_free(qmState* L, qmBGPic* pic) {
  button_hooks().free_all(L ? L : picture_state(), pic);
  layer_hooks().free_layers(pic);
  layer_hooks().clear_sprites(pic);
  free_images(pic);
  if (pic->source) imagesource_release(pic->source);
  qmos_free(pic->palette);
  fill_options_free(pic->fill);
  if (pic->header.refs) reflist_free(L ? L : picture_state(), pic->header.refs);
  delete pic;
}

// The CopyForLayers step for BGPics. The copy gets an automatic id and is marked temporary, so
// bgpic_find only returns it with BGPICFIND_TEMPORARY. bgpic_collect frees it once no display or
// layer shows it.
int32_t copy_for_layers(qmState* L, void* object, ObjectId* out_id) {
  qmBGPic* copy = nullptr;
  if (int32_t err = bgpic_copy(L, static_cast<qmBGPic*>(object), automatic_id(), &copy)) return err;
  copy->temporary = 1;
  *out_id = copy->header.id;
  return 0;
}

// Copies one set's planes at the given size. p.release() follows the hand-over into *to, so p no
// longer holds those planes.
int32_t copy_set(const BGPicImage& from, int32_t width, int32_t height, BGPicImage* to) {
  Planes p;
  if (int32_t err = planes_copy(from.bitmap, from.mask, from.alpha, width, height, &p)) return err;
  *to = BGPicImage{p.bitmap, p.mask, p.alpha};
  p.release();
  return 0;
}

// Frees all three planes with no sharing check; callers make that check before calling it.
void free_set(BGPicImage& set) {
  qmos_free_bitmap(set.bitmap);
  qmos_free_mask(set.mask);
  qmos_free_alpha(set.alpha);
  set = BGPicImage{};
}

}  // namespace

ObjectHeader* bgpic_list() {
  return g_bgpics;
}

// A numbered id first frees the BGPic of that number without report, so a missing one is no error.
// A locked one (ERR_LOCKEDOBJ) or the output target (ERR_MODIFYABGPIC) stops the creating command.
int32_t bgpic_prepare_id(qmState* L, int32_t n, NewId* out) {
  *out = new_id_arg(L, n);
  return out->automatic ? 0 : bgpic_free_by_id(L, out->id, false);
}

int32_t object_copy_for_layers(qmState* L, int32_t type, const ObjectId& id, CopyForLayers copy,
                               void* object, ObjectId* out_id) {
  *out_id = ObjectId{};
  // No layer shows the object: nothing is copied and *out_id stays empty.
  if (!layer_hooks().shows_object(type, id, nullptr)) return 0;
  ObjectId copy_id;
  // A failed copy returns before any layer is switched, so the layers keep the original.
  if (int32_t err = copy(L, object, &copy_id)) return err;
  layer_hooks().redirect_object(type, id, copy_id);
  *out_id = copy_id;
  return 0;
}

// Returns the first match. Temporary records are skipped unless BGPICFIND_TEMPORARY is set.
int32_t bgpic_find(const ObjectId& id, int32_t flags, qmBGPic** out) {
  *out = nullptr;
  qmBGPic* pic = nullptr;
  for (ObjectHeader* h = g_bgpics; h && !pic; h = h->next)
    if (h->id == id && ((flags & BGPICFIND_TEMPORARY) || !as_bgpic(h)->temporary))
      pic = as_bgpic(h);
  if (!pic) {
    // A handle id reports ERR_FINDARRAY. A number reports ERR_FINDBGPIC, with the number stored
    // for the message.
    if (id.handle) return ERR_FINDARRAY;
    err_set_number_arg(id.number);
    return ERR_FINDBGPIC;
  }
  // For a change: a locked picture is refused. Unless NOCOPY is set, layers that show it are first
  // moved to a copy, so they keep the old pixels while the caller changes this record.
  if (flags & BGPICFIND_MODIFY) {
    if (pic->lock) return ERR_LOCKEDOBJ;
    if (!(flags & BGPICFIND_NOCOPY)) {
      ObjectId copy_id;
      if (int32_t err = object_copy_for_layers(picture_state(), OBJ_BGPIC, pic->header.id,
                                               copy_for_layers, pic, &copy_id))
        return err;
    }
  }
  *out = pic;
  return 0;
}

int32_t bgpic_create(const ObjectId& id, int32_t rerender, int32_t width, int32_t height,
                     int32_t row_width, qmImageSource* source, qmBitmap* bitmap, uint32_t* palette,
                     int32_t transparent, qmMask* mask, qmAlphaChannel* alpha,
                     const FillOptions* fill, qmBGPic** out) {
  // On allocation failure every plane, the palette, the fill's texture and the source reference
  // passed in are freed. The caller therefore never frees them after this call, whatever it
  // returns.
  if (out) *out = nullptr;
  auto* pic = new (std::nothrow) qmBGPic();
  if (!pic) {
    qmos_free_bitmap(bitmap);
    qmos_free_mask(mask);
    qmos_free_alpha(alpha);
    qmos_free(palette);
    if (fill) qmos_free_bitmap(fill->texture);
    if (source) imagesource_release(source);
    return ERR_MEM;
  }
  pic->header.type = OBJ_BGPIC;
  // A handle id is replaced by the record's own address. A numbered id is kept as given.
  pic->header.id = id.handle ? ObjectId{0, pic} : id;
  pic->rerender = rerender;
  pic->source = source;
  // All three sets start on the same planes, so free_images frees them once, through unscaled.
  pic->current = pic->working = pic->unscaled = BGPicImage{bitmap, mask, alpha};
  pic->display_width = pic->width = pic->unscaled_width = width;
  pic->display_height = pic->height = pic->unscaled_height = height;
  pic->row_width = row_width;
  pic->palette = palette;
  pic->transparent = transparent;
  pic->layers.tail_pred = &pic->layers;
  // The fill is copied by value, so the record takes over the texture pointer.
  if (fill) pic->fill = *fill;
  // Appends by walking to the end of the list.
  ObjectHeader** tail = &g_bgpics;
  while (*tail) tail = &(*tail)->next;
  *tail = &pic->header;
  if (out) *out = pic;
  return 0;
}

int32_t bgpic_create_filled(const ObjectId& id, int32_t width, int32_t height, uint32_t colour,
                            qmBGPic** out) {
  // A failed bitmap returns ERR_MEM before any record exists.
  qmBitmap* bm = bitmap_new_filled(width, height, colour);
  if (!bm) return ERR_MEM;
  // A solid picture: no rerender, no palette, transparent -1, no mask or alpha.
  return bgpic_create(id, 0, width, height, width, nullptr, bm, nullptr, -1, nullptr, nullptr,
                      nullptr, out);
}

// A deep copy that keeps the source's sharing pattern. A set that shares its bitmap with a later
// set is shared in the copy too. Example: after bgpic_resize, current == working != unscaled, so
// two sets are copied and the copy's current points at its working set.
int32_t bgpic_copy(qmState* L, const qmBGPic* source, const ObjectId& id, qmBGPic** out) {
  if (out) *out = nullptr;
  BGPicImage unscaled, working, current;
  uint32_t* palette = nullptr;
  FillOptions fill = source->fill;
  fill.texture = nullptr;
  RefNode* refs = nullptr;
  // Frees what has been made so far, using the same sharing checks as free_images.
  auto fail = [&](int32_t err) {
    if (current.bitmap != working.bitmap) free_set(current);
    if (working.bitmap != unscaled.bitmap) free_set(working);
    free_set(unscaled);
    qmos_free(palette);
    qmos_free_bitmap(fill.texture);
    reflist_free(L, refs);
    return err;
  };
  if (source->palette) {
    // The palette is always 256 entries.
    if (!(palette = static_cast<uint32_t*>(qmos_alloc(256 * sizeof(uint32_t), 0))))
      return fail(ERR_MEM);
    std::memcpy(palette, source->palette, 256 * sizeof(uint32_t));
  }
  if (int32_t err =
          copy_set(source->unscaled, source->unscaled_width, source->unscaled_height, &unscaled))
    return fail(err);
  working = unscaled;
  if (source->working.bitmap != source->unscaled.bitmap) {
    working = BGPicImage{};
    if (int32_t err = copy_set(source->working, source->width, source->height, &working))
      return fail(err);
  }
  current = working;
  if (source->current.bitmap != source->working.bitmap &&
      source->current.bitmap != source->unscaled.bitmap) {
    current = BGPicImage{};
    if (int32_t err =
            copy_set(source->current, source->display_width, source->display_height, &current))
      return fail(err);
  }
  if (source->fill.texture) {
    Planes t;
    if (int32_t err = planes_copy(source->fill.texture, nullptr, nullptr,
                                  source->fill.texture_width, source->fill.texture_height, &t))
      return fail(err);
    fill.texture = t.bitmap;
    t.release();
  }
  // A null from reflist_copy means ERR_MEM only when the source has refs.
  if (source->header.refs && !(refs = reflist_copy(L, source->header.refs))) return fail(ERR_MEM);
  qmBGPic* pic = nullptr;
  // From bgpic_create on, the unscaled planes, palette and fill texture belong to it, even on
  // failure. So fail() can no longer be used. Only the unshared working and current sets and refs
  // are freed here.
  const BGPicImage u = unscaled, w = working, c = current;
  // bgpic_create consumes one source reference even when it fails, so this one is taken first.
  if (source->source) imagesource_retain(source->source);  // the copy holds a reference of its own
  if (int32_t err =
          bgpic_create(id, source->rerender, source->unscaled_width, source->unscaled_height,
                       source->unscaled_width, source->source, u.bitmap, palette,
                       source->transparent, u.mask, u.alpha, &fill, &pic)) {
    if (c.bitmap != w.bitmap) free_set(current);
    if (w.bitmap != u.bitmap) free_set(working);
    reflist_free(L, refs);
    return err;
  }
  // bgpic_create set every set and size from unscaled; working, current and their sizes are put
  // back here.
  pic->header.refs = refs;
  pic->working = w;
  pic->current = c;
  pic->width = source->width;
  pic->height = source->height;
  pic->display_width = source->display_width;
  pic->display_height = source->display_height;
  if (out) *out = pic;
  return 0;
}

// Frees a BGPic by id, or keeps it as temporary when something still shows it.
int32_t bgpic_free_by_id(qmState* L, const ObjectId& id, bool report) {
  qmBGPic* pic = nullptr;
  for (ObjectHeader* h = g_bgpics; h && !pic; h = h->next)
    if (h->id == id && !as_bgpic(h)->temporary) pic = as_bgpic(h);
  // The output target is refused even without report.
  if (pic && output_hooks().is_output_target(OBJ_BGPIC, pic)) return ERR_MODIFYABGPIC;
  int32_t err = bgpic_find(id, BGPICFIND_MODIFY | BGPICFIND_NOCOPY, &pic);
  // Without report a missing picture is 0, but a locked one is still an error.
  if (err) return (report || err == ERR_LOCKEDOBJ) ? err : 0;
  const ObjectId handle{0, pic};
  const bool layers = layer_hooks().redirect_object(OBJ_BGPIC, pic->header.id, handle);
  // Still shown by layers or a display: the record gets its own address as id and becomes
  // temporary. This frees the number for a new picture, and bgpic_collect frees the record later.
  if (layers || output_hooks().shown_by_display(pic)) {
    pic->header.id = handle;
    pic->temporary = 1;
    return 0;
  }
  list_unlink(pic);
  bgpic_free(L, pic);
  return 0;
}

// The pointer-to-link walk unlinks in place without skipping the next record. Only temporary
// records are freed here.
void bgpic_collect(qmState* L) {
  ObjectHeader** p = &g_bgpics;
  while (*p) {
    qmBGPic* pic = as_bgpic(*p);
    // Any display that still shows a temporary picture keeps it, not only the current one.
    if (pic->temporary && !output_hooks().shown_by_display(pic) &&
        !layer_hooks().shows_object(OBJ_BGPIC, pic->header.id, nullptr)) {
      *p = pic->header.next;
      bgpic_free(L, pic);
    } else {
      p = &(*p)->next;
    }
  }
}

// A transparent picture drawn onto its fill: the result has neither mask nor alpha plane.
int32_t fill_behind(FillOptions& fill, int32_t width, int32_t height, Planes& planes) {
  // Opaque planes or FILLNONE change nothing. On fill_render's error the planes are unchanged.
  if (fill.kind == FILLNONE || (!planes.mask && !planes.alpha)) return 0;
  qmBitmap* filled = nullptr;
  if (int32_t err = fill_render(fill, width, height, &filled)) return err;
  // The alpha plane wins over the mask when both exist.
  if (planes.alpha)
    BLTALPHABITMAP(planes.bitmap, 0, 0, filled, 0, 0, width, height, planes.alpha);
  else
    BLTMASK(planes.bitmap, 0, 0, filled, 0, 0, width, height, planes.mask);
  Planes old;
  // The former planes move to old and planes is emptied, leaving only the filled bitmap.
  old.bitmap = planes.bitmap, old.mask = planes.mask, old.alpha = planes.alpha;
  planes.release();
  planes.bitmap = filled;
  return 0;
}

namespace {

// The unscaled pixels of a picture with neither mask nor alpha plane, scaled without smoothing a
// band of rows at a time, with between_bands looked at before each band.
int32_t draw_in_bands(const qmBGPic* pic, int32_t width, int32_t height, qmBitmap** out,
                      int32_t (*between_bands)()) {
  // The whole bitmap is allocated first. Example: height 300 gives bands at y 0, 128 and 256 of
  // 128, 128 and 44 rows.
  qmBitmap* bm = qmos_alloc_bitmap(width, height);
  if (!bm) return ERR_MEM;
  for (int32_t y = 0; y < height; y += kBandRows) {
    const int32_t rows = std::min(kBandRows, height - y);
    // Called before every band, the first included. A nonzero code frees the partial bitmap.
    int32_t err = between_bands();
    if (!err)
      err = bitmap_draw_part(pic->unscaled.bitmap, 0, 0, pic->unscaled_width, pic->unscaled_height,
                             width, height, 0, y, width, rows, bm, 0, y);
    if (err) {
      qmos_free_bitmap(bm);
      return err;
    }
  }
  *out = bm;
  return 0;
}

}  // namespace

// Renders a picture's planes at a new size by one of three paths.
int32_t bgpic_render_at_size(qmBGPic* pic, int32_t width, int32_t height, bool smooth,
                             BGPicImage* out, int32_t (*between_bands)()) {
  *out = BGPicImage{};
  // Sizes that picture_size_allowed refuses report ERR_MEM. *out was cleared first, so errors
  // leave it empty.
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  // A fill-only picture (rerender without source) is drawn again from its fill options.
  if (pic->rerender && !pic->source)
    return fill_render(pic->fill, width, height, &out->bitmap, between_bands);
  if (between_bands)
    if (int32_t err = between_bands()) return err;
  if (pic->source) {
    // A vector picture is drawn again from its source and put on its fill as when it was loaded.
    const double matrix[4] = {double(width) / pic->unscaled_width, 0, 0,
                              double(height) / pic->unscaled_height};
    Planes p;
    if (int32_t err = image_render_vector(pic->source, matrix, 0, 0, width, height, &p)) return err;
    if (int32_t err = fill_behind(pic->fill, width, height, p)) return err;
    out->bitmap = p.bitmap, out->mask = p.mask, out->alpha = p.alpha;
    p.release();
    return 0;
  }
  // The banded path is taken only without smoothing and without mask or alpha. Otherwise the scale
  // is a single call with no between_bands in it.
  if (between_bands && !smooth && !pic->unscaled.mask && !pic->unscaled.alpha)
    return draw_in_bands(pic, width, height, &out->bitmap, between_bands);
  return bitmap_draw(pic->unscaled.bitmap, pic->unscaled.mask, pic->unscaled.alpha, 0, 0, nullptr,
                     pic->unscaled_width, pic->unscaled_height, width, height, smooth ? 1 : 0,
                     &out->bitmap, &out->mask, &out->alpha);
}

int32_t bgpic_resize(qmBGPic* pic, int32_t width, int32_t height, bool smooth,
                     int32_t (*between_bands)()) {
  // size_keep_aspect settles the requested size against the current one, and its error stops the
  // resize.
  if (int32_t err = size_keep_aspect(pic->width, pic->height, &width, &height)) return err;
  if (width == pic->width && height == pic->height) return 0;
  BGPicImage made;
  // The new set is made before anything is freed, so a failed render leaves the picture unchanged.
  if (int32_t err = bgpic_render_at_size(pic, width, height, smooth, &made, between_bands))
    return err;
  BGPicImage& c = pic->current;
  BGPicImage& w = pic->working;
  const BGPicImage& u = pic->unscaled;
  // unscaled is never freed, so each resize starts again from the unscaled planes or the fill.
  if (c.bitmap != w.bitmap && c.bitmap != u.bitmap) free_set(c);
  if (w.bitmap != u.bitmap) free_set(w);
  c = w = made;
  pic->width = pic->display_width = width;
  pic->height = pic->display_height = height;
  return 0;
}

int32_t bgpic_scale_current(qmBGPic* pic, int32_t width, int32_t height, bool smooth,
                            int32_t (*between_bands)()) {
  BGPicImage& c = pic->current;
  const BGPicImage& w = pic->working;
  const BGPicImage& u = pic->unscaled;
  BGPicImage made = w;
  // At the picture size nothing is rendered: current shares working's planes.
  if (width != pic->width || height != pic->height)
    if (int32_t err = bgpic_render_at_size(pic, width, height, smooth, &made, between_bands))
      return err;
  // The old current planes go unless the working or unscaled set shares them.
  auto shared = [&](const void* p) {
    // Compares each current plane with all six planes of working and unscaled, so a plane shared
    // with either set survives.
    return p == w.bitmap || p == w.mask || p == w.alpha || p == u.bitmap || p == u.mask ||
           p == u.alpha;
  };
  if (!shared(c.bitmap)) qmos_free_bitmap(c.bitmap);
  if (!shared(c.mask)) qmos_free_mask(c.mask);
  if (!shared(c.alpha)) qmos_free_alpha(c.alpha);
  c = made;
  pic->display_width = width;
  pic->display_height = height;
  return 0;
}

// Counts temporary records too.
int32_t bgpic_total_layers() {
  int32_t n = 0;
  for (ObjectHeader* h = g_bgpics; h; h = h->next) n += layer_hooks().layer_count(as_bgpic(h));
  return n;
}

ObjectHeader** bgpic_list_head() {
  return &g_bgpics;
}

}  // namespace qm

// Unlinks the head before freeing it, temporary and still-shown pictures included, each with
// picture_state() as the state.
void bgpic_free_all() {
  while (qm::g_bgpics) {
    qm::qmBGPic* pic = qm::as_bgpic(qm::g_bgpics);
    qm::g_bgpics = pic->header.next;
    qm::bgpic_free(qm::picture_state(), pic);
  }
}

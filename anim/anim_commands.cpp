// The anim library's commands apart from playback: loading and making anims, copies, frames to
// brushes, showing and selecting a frame, scaling, changing the frames and their delays, and the
// library's start with its GetAttribute row.
#include <algorithm>
#include <string>

#include "anim/anim.h"
#include "anim/animlib.h"
#include "anim/playback.h"
#include "anim/streams.h"
#include "display/brush.h"
#include "display/graphics.h"
#include "display/picture.h"
#include "display/picture_load.h"
#include "display/showbrush.h"
#include "display/target.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/scale.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/attributes.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"
#include "runtime/messages.h"

namespace qm {

namespace {

// The attribute number for a frame's delay. Only anim_attribute below handles it, and it reads the
// wanted frame from argument 4.
enum : int32_t { ATTRFRAMEDELAY = 37 };

// Lets each attribute case push its value and return in one statement: the value goes to the VM as
// a double, exact up to 2^53, and 1 is the number of results pushed.
int32_t push_int(qmState* L, int64_t v) {
  vm_push_number(L, double(v));
  return 1;
}

// With an explicit id, whatever anim already holds that id is freed before the new one takes it.
// An automatic id has nothing to free, so the result is 0.
int32_t prepare_id(qmState* L, const NewId& id) {
  return id.automatic ? 0 : anim_free_by_id(L, id.id, false);
}

// A memory anim made of frames cut elsewhere (handed over, also on failure).
int32_t anim_from_planes(const ObjectId& id, int32_t width, int32_t height, int32_t transparent,
                         std::vector<qmBitmap*>& bitmaps, std::vector<qmMask*>& masks,
                         std::vector<qmAlphaChannel*>& alphas, qmAnim** out) {
  // Frees every handed-over plane and empties the three vectors. It runs only when anim_new fails,
  // so the caller's vectors are never left holding freed pointers.
  auto drop = [&] {
    for (qmBitmap* b : bitmaps) qmos_free_bitmap(b);
    for (qmMask* m : masks) qmos_free_mask(m);
    for (qmAlphaChannel* a : alphas) qmos_free_alpha(a);
    bitmaps.clear(), masks.clear(), alphas.clear();
  };
  qmAnim* a = nullptr;
  // The frame count comes from the number of bitmaps. The three vectors are expected to have one
  // entry per frame.
  if (int32_t err = anim_new(id, width, height, int32_t(bitmaps.size()), transparent, false, &a)) {
    drop();
    return err;
  }
  // The swaps move the planes into the anim without copying them. The caller's vectors end up
  // holding whatever the anim's vectors held before, and nothing of that is freed here.
  a->bitmaps.swap(bitmaps);
  a->masks.swap(masks);
  a->alphas.swap(alphas);
  *out = a;
  return 0;
}

// Unlike drop in anim_from_planes, this leaves the freed pointers in the vectors. Every caller
// discards the vectors right after it returns.
void free_cut(std::vector<qmBitmap*>& bitmaps, std::vector<qmMask*>& masks,
              std::vector<qmAlphaChannel*>& alphas) {
  for (qmBitmap* b : bitmaps) qmos_free_bitmap(b);
  for (qmMask* m : masks) qmos_free_mask(m);
  for (qmAlphaChannel* a : alphas) qmos_free_alpha(a);
}

// The anim of argument n for a change: not a frame of it selected, not playing, and layers that
// show it keep their own copy.
qmAnim* changing_anim(qmState* L, int32_t n) {
  // A plain lookup comes first, so an anim that is the current output target is refused with
  // ERR_MODIFYAANIM before the modifying lookup runs.
  const ObjectId id = arg_get_id(L, n);
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(id, 0, &a)) vm_command_fail(L, err);
  if (anim_is_output_target(a)) vm_command_fail(L, ERR_MODIFYAANIM);
  // The ANIMFIND_MODIFY lookup replaces a. Callers must use this result, not any pointer they
  // looked up earlier.
  if (int32_t err = anim_find(id, ANIMFIND_MODIFY, &a)) vm_command_fail(L, err);
  return a;
}

// LoadAnim(id, file [, options or transparent colour])
int32_t cmd_loadanim(qmState* L) {
  arg_check_count(L, 2, 3);
  const NewId id = new_id_arg(L, 1);
  FrameLoadOptions options;
  // The options come from argument 3, which may be a table or a single transparent colour.
  if (int32_t err = frame_load_options(L, 3, &options)) return err;
  // fromdisk is read only when argument 3 is a table.
  const bool from_disk = vm_type(L, 3) == QM_TTABLE && table_flag(L, 3, "fromdisk");
  // A frames cut makes anim_load read the file as one picture, and that path never uses from_disk,
  // so the two are refused together.
  if (options.frames_given && from_disk) return ERR_WRONGUSAGE;
  // The file name is resolved before prepare_id frees the old anim. A bad file argument therefore
  // fails with the old anim still in place.
  const std::string name = arg_get_linked_file(L, 2, 0, nullptr);
  if (int32_t err = prepare_id(L, id)) return err;
  ConsoleReport report(MSG_LOADING_ANIM, name);
  qmAnim* a = nullptr;
  if (int32_t err = anim_load(id.id, name.c_str(), options, from_disk, &a)) return err;
  // The report is marked ok only after anim_load succeeds.
  report.ok = true;
  return push_new_id(L, id, a);
}

// CreateAnim(id, brush, width, height, frames, fpr [, x, y])
int32_t cmd_createanim(qmState* L) {
  // Six to eight arguments: x and y default to 0.
  arg_check_count(L, 6, 8);
  const NewId id = new_id_arg(L, 1);
  const ObjectId source = arg_get_id(L, 2);
  FrameCut cut;
  cut.width = to_i32(vm_arg_check_number(L, 3));
  cut.height = to_i32(vm_arg_check_number(L, 4));
  cut.frames = to_i32(vm_arg_check_number(L, 5));
  cut.fpr = to_i32(vm_arg_check_number(L, 6));
  cut.x = to_i32(vm_arg_opt_number(L, 7, 0));
  cut.y = to_i32(vm_arg_opt_number(L, 8, 0));
  qmBrush* b = nullptr;
  // Vector brushes are refused, because the cut needs the brush's bitmap, mask and alpha planes.
  if (int32_t err = brush_find(source, BRUSHFIND_NOVECTOR, &b)) return err;
  std::vector<qmBitmap*> bitmaps;
  std::vector<qmMask*> masks;
  std::vector<qmAlphaChannel*> alphas;
  // On failure, the frames cut so far are still in the vectors, so they are freed here.
  if (int32_t err = anim_cut_frames(b->bitmap, b->mask, b->alpha, b->width, b->height, cut,
                                    &bitmaps, &masks, &alphas)) {
    free_cut(bitmaps, masks, alphas);
    return err;
  }
  // A brush whose mask was made rather than keyed from a colour gets -1, the value that means no
  // transparent colour elsewhere in this file.
  const int32_t transparent = b->transparent == BRUSH_MASK_MADE ? -1 : b->transparent;
  // The destination is freed only after the cut has succeeded. A failed cut therefore leaves any
  // old anim with that id untouched.
  if (int32_t err = prepare_id(L, id)) {
    free_cut(bitmaps, masks, alphas);
    return err;
  }
  qmAnim* a = nullptr;
  // anim_from_planes takes over the planes even when it fails, so no free_cut follows here.
  if (int32_t err =
          anim_from_planes(id.id, cut.width, cut.height, transparent, bitmaps, masks, alphas, &a))
    return err;
  return push_new_id(L, id, a);
}

int32_t cmd_freeanim(qmState* L) {
  arg_check_count(L, 1, 1);
  return anim_free_by_id(L, arg_get_id(L, 1), true);
}

// IsAnim(file)
int32_t cmd_isanim(qmState* L) {
  arg_check_count(L, 1, 1);
  const std::string name = arg_get_linked_file(L, 1, 0, nullptr);
  // qmos_anim_info answers 0 for a file of one frame, so a one-frame GIF gives False.
  vm_push_boolean(L, qmos_anim_info(name.c_str()) != 0);
  return 1;
}

// CopyAnim(source, destination)
int32_t cmd_copyanim(qmState* L) {
  arg_check_count(L, 2, 2);
  const ObjectId source_id = arg_get_id(L, 1);
  const NewId id = new_id_arg(L, 2);
  qmAnim* source = nullptr;
  if (int32_t err = anim_find(source_id, 0, &source)) return err;
  // Copying onto the source's own id is refused, because prepare_id would otherwise free the
  // source before anim_copy reads it.
  if (!id.automatic && id.id == source->header.id) return ERR_WRONGUSAGE;
  if (int32_t err = prepare_id(L, id)) return err;
  qmAnim* a = nullptr;
  if (int32_t err = anim_copy(L, source, id.id, &a)) return err;
  return push_new_id(L, id, a);
}

// The 1-based frame argument n (-1: the last) as an index of the anim.
int32_t frame_arg(qmState* L, int32_t n, int32_t frames, bool last_allowed) {
  // Example with five frames: 1 gives index 0 and 5 gives 4. -1 gives 4 only when last_allowed is
  // set. 0, 6, or -1 without last_allowed fail with ERR_ANIMFRAME.
  const int32_t frame = to_i32(vm_arg_check_number(L, n));
  if (last_allowed && frame == -1) return frames - 1;
  if (frame < 1 || frame > frames) vm_command_fail(L, ERR_ANIMFRAME);
  return frame - 1;
}

// GetAnimFrame(brush, frame, anim)
int32_t cmd_getanimframe(qmState* L) {
  arg_check_count(L, 3, 3);
  const NewId id = new_id_arg(L, 1);
  qmAnim* a = nullptr;
  // The anim is argument 3. The frame number, argument 2, is checked against its count, and -1 is
  // not accepted.
  if (int32_t err = anim_find(arg_get_id(L, 3), 0, &a)) return err;
  const int32_t index = frame_arg(L, 2, a->frames, false);
  // An explicit brush id is checked before any planes are made, so a refused id costs no
  // allocation.
  if (!id.automatic)
    if (int32_t err = brush_lookup(L, id.id, false)) return err;
  Planes frame;
  if (int32_t err =
          anim_get_frame_bitmap(a, index, true, false, &frame.bitmap, &frame.mask, &frame.alpha))
    return err;
  // A frame slot that holds no bitmap is reported as a bad frame.
  if (!frame.bitmap) return ERR_ANIMFRAME;
  qmBrush* b = nullptr;
  if (int32_t err = brush_new_from_planes(id.id, BRUSHKIND_BITMAP, a->width, a->height, frame,
                                          a->transparent, nullptr, &b))
    return err;
  return push_new_id(L, id, b);
}

// LoadAnimFrame(brush, frame, file [, transparent colour])
int32_t cmd_loadanimframe(qmState* L) {
  arg_check_count(L, 3, 4);
  const NewId id = new_id_arg(L, 1);
  // The number is kept raw: it can be checked only once the file's frame count is known.
  const int32_t frame = to_i32(vm_arg_check_number(L, 2));
  const std::string name = arg_get_linked_file(L, 3, 0, nullptr);
  const int32_t transparent = transparent_colour(vm_arg_opt_number(L, 4, -1));
  qmAnimFile* f = nullptr;
  int32_t width = 0, height = 0, frames = 0;
  // The file is opened straight through the anim driver. No anim object is created, and every exit
  // below closes the file.
  if (int32_t err = qmos_open_anim(name.c_str(), &f, &width, &height, &frames)) return err;
  // Example with ten frames: 3 gives index 2 and -1 gives 9. 0 gives -1 and 11 gives 10, and both
  // are refused.
  int32_t index = frame == -1 ? frames - 1 : frame - 1;
  if (index < 0 || index >= frames) {
    qmos_close_anim(f);
    return ERR_ANIMFRAME;
  }
  if (!id.automatic)
    if (int32_t err = brush_lookup(L, id.id, false)) {
      qmos_close_anim(f);
      return err;
    }
  uint32_t* pixels = qmos_load_frame(f, index);
  if (!pixels) {
    const int32_t err = qmos_frame_error(f);
    qmos_close_anim(f);
    // ERR_MEM is passed on as it is. Any other failure becomes ERR_USERABORT when the platform
    // asks to quit, and ERR_LOADFRAME otherwise.
    return err == ERR_MEM ? err : platform_quit_requested() ? ERR_USERABORT : ERR_LOADFRAME;
  }
  Planes planes;
  // The 0x00RRGGBB words become a bitmap and, from the transparent colour, a mask, at the frame's
  // own size.
  int32_t err =
      qmos_scale_bitmap(pixels, transparent, width, height, width, &planes.bitmap, &planes.mask);
  // The frame and the file are released before err is looked at, so both the failing path and the
  // successful one give them back.
  qmos_free_anim_frame(f, pixels);
  qmos_close_anim(f);
  if (err) return err;
  qmBrush* b = nullptr;
  if ((err = brush_new_from_planes(id.id, BRUSHKIND_BITMAP, width, height, planes, transparent,
                                   nullptr, &b)))
    return err;
  return push_new_id(L, id, b);
}

// DisplayAnimFrame(id, x, y, frame [, options])
int32_t cmd_displayanimframe(qmState* L) {
  arg_check_count(L, 4, 5);
  const ObjectId id = arg_get_id(L, 1);
  const int32_t x = to_i32(vm_arg_check_number(L, 2)), y = to_i32(vm_arg_check_number(L, 3));
  const int32_t frame = to_i32(vm_arg_check_number(L, 4));
  // The frame goes over 0-based with no range check here. ERR_ANIMFRAME for a bad frame comes from
  // anim_frame_render.
  return anim_frame_render(L, id, frame - 1, x, y, 5);
}

// SelectAnim(id, frame [, mode, combo])
int32_t cmd_selectanim(qmState* L) {
  arg_check_count(L, 2, 4);
  const ObjectId id = arg_get_id(L, 1);
  const int32_t frame = to_i32(vm_arg_check_number(L, 2));
  const int32_t mode = to_i32(vm_arg_opt_number(L, 3, SELMODE_NORMAL));
  const int32_t combo = to_i32(vm_arg_opt_number(L, 4, 0));
  // The frame goes over 0-based. mode defaults to SELMODE_NORMAL and combo to 0.
  return drawtarget_select(L, OBJ_ANIM, id, TARGET_PICTURE, frame - 1, mode, combo);
}

// SetAnimFrameDelay(id, frame, delay)
int32_t cmd_setanimframedelay(qmState* L) {
  arg_check_count(L, 3, 3);
  qmAnim* a = nullptr;
  if (int32_t err = anim_find(arg_get_id(L, 1), 0, &a)) return err;
  const int32_t index = frame_arg(L, 2, a->frames, false);
  const int32_t delay = to_i32(vm_arg_check_number(L, 3));
  // Negative delays are refused and 0 is accepted. The value is stored unsigned.
  if (delay < 0) return ERR_WRONGUSAGE;
  a->delays[size_t(index)] = uint32_t(delay);
  return 0;
}

// ScaleAnim(id, width, height [, smooth])
int32_t cmd_scaleanim(qmState* L) {
  arg_check_count(L, 3, 4);
  // A refused anim, such as a playing or selected one, stops the command here inside
  // changing_anim.
  qmAnim* a = changing_anim(L, 1);
  int32_t width = size_or_percent(L, 2, a->width), height = size_or_percent(L, 3, a->height);
  const bool smooth = flag_arg(L, 4);
  // size_keep_aspect may adjust width and height to keep the anim's aspect ratio.
  if (int32_t err = size_keep_aspect(a->width, a->height, &width, &height)) return err;
  if (width == a->width && height == a->height) return 0;
  // The new size must pass the picture allocation cap before anything is freed or scaled.
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  // A disk anim has no resident frames to scale. anim_free_frames drops what it holds, and the new
  // size and smooth flag are recorded for the frames still to be read.
  if (a->from_disk) {
    anim_free_frames(a);
    a->width = width, a->height = height, a->smooth = smooth ? 1 : 0;
    return 0;
  }
  // Every frame is scaled aside first: a failure leaves the anim as it was.
  std::vector<qmBitmap*> bitmaps(size_t(a->frames), nullptr);
  // One slot per frame, starting null, so free_cut can release a partial result.
  std::vector<qmMask*> masks(size_t(a->frames), nullptr);
  std::vector<qmAlphaChannel*> alphas(size_t(a->frames), nullptr);
  for (size_t i = 0; i < size_t(a->frames); ++i) {
    // A frame without a bitmap stays a null slot in the scaled anim.
    if (!a->bitmaps[i]) continue;
    // The mask and alpha are scaled only where this frame has them. Otherwise their output pointer
    // is null and the slot stays null.
    if (int32_t err =
            bitmap_draw(a->bitmaps[i], a->masks[i], a->alphas[i], 0, 0, nullptr, a->width,
                        a->height, width, height, smooth ? 1 : 0, &bitmaps[i],
                        a->masks[i] ? &masks[i] : nullptr, a->alphas[i] ? &alphas[i] : nullptr)) {
      // Only the new copies are freed. The anim's own frames are not touched yet.
      free_cut(bitmaps, masks, alphas);
      return err;
    }
  }
  // The old frames are freed only once every frame has been scaled, and the swaps then install the
  // new ones.
  anim_free_frames(a);
  a->bitmaps.swap(bitmaps);
  a->masks.swap(masks);
  a->alphas.swap(alphas);
  a->width = width, a->height = height, a->smooth = smooth ? 1 : 0;
  return 0;
}

}  // namespace

int32_t anim_load(const ObjectId& id, const char* name, const FrameLoadOptions& options,
                  bool from_disk, qmAnim** out) {
  *out = nullptr;
  // A cached load needs both the option and the runtime flag.
  const bool cached = options.cache.cached_load[0] && runtime_flags().word6 != 0;
  // When frames are given or the load is cached, the anim readers are skipped. ERR_OPENANIM2 is
  // set by hand so the picture path below takes over.
  int32_t err = options.frames_given || cached
                    ? ERR_OPENANIM2
                    : anim_build_from_file(id, name, options.transparent, from_disk, out);
  // Success and every other error return here. Only "no reader takes it" falls through to loading
  // the file as a picture.
  if (err != ERR_OPENANIM2) return err;
  LoadedPicture picture;
  if ((err = picture_open_cached(name, options.cache, -1, 0, options.load_alpha, &picture)))
    return err;
  Planes p;
  if ((err = picture_make_planes(picture, 0, 0, picture.width, picture.height, options.transparent,
                                 &p)))
    return err;
  FrameCut cut = options.cut;
  // Without a cut size, the whole picture becomes one frame. For example, a 320x200 picture gives
  // one 320x200 frame.
  if (cut.width <= 0 || cut.height <= 0) cut = FrameCut{picture.width, picture.height, 1, 1, 0, 0};
  std::vector<qmBitmap*> bitmaps;
  std::vector<qmMask*> masks;
  std::vector<qmAlphaChannel*> alphas;
  // A failed cut may have left some frames in the vectors, and these are freed before returning.
  if ((err = anim_cut_frames(p.bitmap, p.mask, p.alpha, picture.width, picture.height, cut,
                             &bitmaps, &masks, &alphas))) {
    free_cut(bitmaps, masks, alphas);
    return err;
  }
  return anim_from_planes(id, cut.width, cut.height, options.transparent, bitmaps, masks, alphas,
                          out);
}

int32_t anim_modify_frames(qmAnim* a, int32_t count, int32_t position) {
  // This repeats the checks of cmd_modifyanimframes because layers call it directly through
  // service_modify_frames.
  if (a->from_disk) return ERR_ANIMDISK;
  if (count == 0 || position < 0) return ERR_WRONGUSAGE;
  // position may equal the frame count.
  if (position > a->frames) return ERR_ANIMFRAME;
  if (count < 0) {
    // Removal of -count frames from position (0: the last ones).
    const int64_t n = -int64_t(count);
    // At least one frame must remain.
    if (n >= a->frames) return ERR_WRONGUSAGE;
    // Example with ten frames and count -3: position 0 gives first 7 and removes frames 8 to 10.
    // Position 4 gives first 3 and removes frames 4 to 6.
    const int64_t first = position == 0 ? a->frames - n : position - 1;
    // A range that runs past the end is refused. For example, position 9 with count -3 gives first
    // 8, and 8 + 3 > 10.
    if (first + n > a->frames) return ERR_WRONGUSAGE;
    for (int64_t i = first; i < first + n; ++i) {
      qmos_free_bitmap(a->bitmaps[size_t(i)]);
      qmos_free_mask(a->masks[size_t(i)]);
      qmos_free_alpha(a->alphas[size_t(i)]);
    }
    // The same range is erased from all four vectors, so they stay the same length as frames.
    auto cut = [&](auto& v) { v.erase(v.begin() + first, v.begin() + first + n); };
    cut(a->bitmaps), cut(a->masks), cut(a->alphas), cut(a->delays);
    a->frames -= int32_t(n);
    return 0;
  }
  // No more than 2^24 frames in all.
  if (int64_t(a->frames) + count > (int64_t(1) << 24)) return ERR_MEM;
  // New frames get a mask or an alpha channel when frame 0 has one, so all frames carry the same
  // planes.
  const bool with_mask = a->masks[0] != nullptr, with_alpha = a->alphas[0] != nullptr;
  std::vector<qmBitmap*> bitmaps;
  std::vector<qmMask*> masks;
  std::vector<qmAlphaChannel*> alphas;
  for (int32_t i = 0; i < count; ++i) {
    qmBitmap* b = bitmap_new_filled(a->width, a->height, 0);
    qmMask* m = with_mask ? qmos_alloc_mask(a->width, a->height, 1) : nullptr;
    qmAlphaChannel* al = with_alpha ? qmos_alloc_alpha(a->width, a->height, 1) : nullptr;
    // The planes are pushed before the check, so free_cut also releases the trio that failed along
    // with the frames made earlier.
    bitmaps.push_back(b), masks.push_back(m), alphas.push_back(al);
    if (!b || (with_mask && !m) || (with_alpha && !al)) {
      free_cut(bitmaps, masks, alphas);
      return ERR_MEM;
    }
  }
  // Position 0 means the end. Otherwise the new frames go after the position-th frame. For
  // example, five frames with position 2 and count 2 make the new frames 3 and 4.
  const size_t at = position == 0 ? size_t(a->frames) : size_t(position);
  a->bitmaps.insert(a->bitmaps.begin() + at, bitmaps.begin(), bitmaps.end());
  a->masks.insert(a->masks.begin() + at, masks.begin(), masks.end());
  a->alphas.insert(a->alphas.begin() + at, alphas.begin(), alphas.end());
  // Each new frame gets the delay value kAnimDelayFromFile.
  a->delays.insert(a->delays.begin() + at, size_t(count), kAnimDelayFromFile);
  a->frames += count;
  return 0;
}

namespace {

// ModifyAnimFrames(id, count [, position])
int32_t cmd_modifyanimframes(qmState* L) {
  arg_check_count(L, 2, 3);
  const ObjectId id = arg_get_id(L, 1);
  qmAnim* a = nullptr;
  // The argument checks run on a plain lookup, before changing_anim's modifying lookup. Bad
  // arguments thus fail without that lookup.
  if (int32_t err = anim_find(id, 0, &a)) return err;
  if (a->from_disk) return ERR_ANIMDISK;
  const int32_t count = to_i32(vm_arg_check_number(L, 2));
  const int32_t position = to_i32(vm_arg_opt_number(L, 3, 0));
  if (count == 0 || position < 0) return ERR_WRONGUSAGE;
  if (position > a->frames) return ERR_ANIMFRAME;
  // a is replaced by the result of the modifying lookup, which anim_modify_frames then changes.
  a = changing_anim(L, 1);
  return anim_modify_frames(a, count, position);
}

int32_t anim_attribute(qmState* L, int32_t attribute) {
  qmAnim* a = nullptr;
  // Argument 2 is the anim. Argument 4 is read only for the frame delay.
  if (int32_t err = anim_find(arg_get_id(L, 2), 0, &a)) return err;
  switch (attribute) {
    case ATTRWIDTH:
      return push_int(L, a->width);
    case ATTRHEIGHT:
      return push_int(L, a->height);
    case ATTRTRANSPARENTCOLOR:
      return push_int(L, a->transparent);
    case ATTRNUMFRAMES:
      return push_int(L, a->frames);
    case ATTRHASMASK:
      // A disk anim holds no mask planes in memory, so the answer rests on having a transparent
      // colour.
      return push_int(L, a->from_disk ? a->transparent != -1 : a->masks[0] != nullptr);
    case ATTRHASALPHA:
      return push_int(L, a->from_disk ? 0 : a->alphas[0] != nullptr);
    case ATTRFRAMEDELAY: {
      // Without argument 4 the frame is 0, which fails with ERR_ANIMFRAME.
      const int32_t frame = to_i32(vm_arg_opt_number(L, 4, 0));
      if (frame < 1 || frame > a->frames) return ERR_ANIMFRAME;
      return push_int(L, anim_get_frame_delay(a, frame - 1));
    }
    default:
      return ERR_UNKNOWNATTR;
  }
}

// The commands the library registers, ended by a null entry. Each is documented in kAnimDocs under
// the same name.
const qmCommand kAnimCommands[] = {
    {"PlayAnim", cmd_playanim},
    {"FreeAnim", cmd_freeanim},
    {"ScaleAnim", cmd_scaleanim},
    {"PlayAnimDisk", cmd_playanimdisk},
    {"LoadAnimFrame", cmd_loadanimframe},
    {"LoadAnim", cmd_loadanim},
    {"IsAnim", cmd_isanim},
    {"CreateAnim", cmd_createanim},
    {"CopyAnim", cmd_copyanim},
    {"GetAnimFrame", cmd_getanimframe},
    {"DisplayAnimFrame", cmd_displayanimframe},
    {"ModifyAnimFrames", cmd_modifyanimframes},
    {"SelectAnim", cmd_selectanim},
    {"SaveAnim", cmd_saveanim},
    {"BeginAnimStream", cmd_beginanimstream},
    {"WriteAnimFrame", cmd_writeanimframe},
    {"FinishAnimStream", cmd_finishanimstream},
    {"SetAnimFrameDelay", cmd_setanimframedelay},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kAnimDocs[] = {
    {"PlayAnim", "id, x, y, options{speed, times, async, width, height, the draw tags} / id, x, y, speed = #NORMALSPEED, times = 1 (0: for ever)", "a handle for AsyncDrawFrame when async is True", "ERR_FINDARRAY, ERR_FINDANIM, ERR_CLOSEDDISPDRAW, ERR_ENDDOUBLEBUFFER, ERR_SELECTANIM, ERR_SELECTBG, ERR_SELECTBRUSH, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_WRONGUSAGE, ERR_LOADFRAME", nullptr, {&kRefusedWhileDoubleBuffer, &kRefusedWhileBrushSelected}},
    {"FreeAnim", "id", "", "ERR_FINDARRAY, ERR_FINDANIM, ERR_MODIFYAANIM, ERR_LOCKEDOBJ"},
    {"ScaleAnim", "id, width, height, smooth = False", "", "ERR_FINDARRAY, ERR_FINDANIM, ERR_MODIFYAANIM, ERR_LOCKEDOBJ, ERR_BADDIMENSIONS, ERR_WRONGUSAGE"},
    {"PlayAnimDisk", "file, x = 0, y = 0, options{width, height, the draw tags} = {}, speed = #NORMALSPEED, transparency = -1 (none), times = 1 (0: for ever)", "", "ERR_CLOSEDDISPDRAW, ERR_ENDDOUBLEBUFFER, ERR_SELECTANIM, ERR_SELECTBG, ERR_SELECTBRUSH, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_WRONGUSAGE, ERR_READFILE, ERR_LOADPICTURE2, ERR_LOADFRAME", nullptr, {&kRefusedWhileDoubleBuffer, &kRefusedWhileBrushSelected}},
    {"LoadAnimFrame", "brush, frame (-1: the last), file, transparency = -1 (none)", "the brush's handle when brush is Nil", "ERR_READFILE, ERR_OPENANIM2, ERR_ANIMFRAME, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_LOADFRAME"},
    {"LoadAnim", "id, file, options{transparency, loadalpha, x, y, width, height, frames, fpr, fromdisk, cache, cachedload, cachealpha} = {} / id, file, transparency = -1 (none)", "the anim's handle when id is Nil", "ERR_MASKNALPHA, ERR_WRONGUSAGE, ERR_MODIFYAANIM, ERR_LOCKEDOBJ, ERR_READFILE, ERR_LOADPICTURE2, ERR_NOALPHA, ERR_LOADFRAME, ERR_NEGCOORDS, ERR_BRUSHSIZE"},
    {"IsAnim", "file", "True when the file opens as an anim of two frames or more", ""},
    {"CreateAnim", "id, brush, width, height, frames, fpr (below 1: all in one row), x = 0, y = 0", "the anim's handle when id is Nil", "ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_WRONGUSAGE, ERR_NEGCOORDS, ERR_BRUSHSIZE, ERR_MODIFYAANIM, ERR_LOCKEDOBJ"},
    {"CopyAnim", "source, id", "the copy's handle when id is Nil", "ERR_FINDARRAY, ERR_FINDANIM, ERR_WRONGUSAGE, ERR_MODIFYAANIM, ERR_LOCKEDOBJ"},
    {"GetAnimFrame", "brush, frame, anim", "the brush's handle when brush is Nil", "ERR_FINDARRAY, ERR_FINDANIM, ERR_ANIMFRAME, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_LOADFRAME"},
    {"DisplayAnimFrame", "id, x, y, frame, options{width, height, the draw tags} = {}", "", "ERR_CLOSEDDISPDRAW, ERR_FINDARRAY, ERR_FINDANIM, ERR_ANIMFRAME"},
    {"ModifyAnimFrames", "id, count (above 0 inserts and below 0 removes), position = 0 (the end)", "", "ERR_FINDARRAY, ERR_FINDANIM, ERR_ANIMDISK, ERR_WRONGUSAGE, ERR_ANIMFRAME, ERR_MODIFYAANIM, ERR_LOCKEDOBJ"},
    {"SelectAnim", "id, frame, mode = #SELMODE_NORMAL, combo = False", "", "ERR_CLOSEDDISPDRAW, ERR_FINDARRAY, ERR_FINDANIM, ERR_ANIMDISK, ERR_ANIMFRAME"},
    {"SaveAnim", "id, file, format = #ANMFMT_GIF, options{dither, colors, transparency, optimize, quality, fps} = {}", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDANIM, ERR_UNKNOWNANMOUT, ERR_WRITEFILE, ERR_SAVEANIM, ERR_LOCKBMAP, ERR_LOADFRAME"},
    {"BeginAnimStream", "id, file, width, height, format = #ANMFMT_GIF, options{quality, fps} = {}", "the stream's handle when id is Nil", "ERR_WRONGUSAGE, ERR_UNKNOWNANMOUT, ERR_WRITEFILE, ERR_SAVEANIM"},
    {"WriteAnimFrame", "stream, brush, options{dither, colors, transparency, optimize, delay, x, y} = {}", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDANIMSTREAM, ERR_FINDBRUSH, ERR_LOCKBMAP, ERR_WRITEFILE, ERR_SAVEANIM"},
    {"FinishAnimStream", "stream", "", "ERR_FINDARRAY, ERR_FINDANIMSTREAM, ERR_WRITEFILE, ERR_SAVEANIM"},
    {"SetAnimFrameDelay", "id, frame, delay (ms)", "", "ERR_FINDARRAY, ERR_FINDANIM, ERR_ANIMFRAME, ERR_WRONGUSAGE"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

}  // namespace qm

// The hooks and the attribute handler are installed before the library opens. The docs are
// attached after the table has been registered, and the streams come last. The first error stops
// the start.
int32_t anim_init(qmState* L) {
  qm::anim_install_hooks();
  qm::graphics_set_attribute_handler(qm::OBJ_ANIM, qm::anim_attribute);
  if (int32_t err =
          qm::picture_library_open(L, qm::kAnimCommands, nullptr, "anim", qm::anim_list()))
    return err;
  if (int32_t err = qm::library_describe(qm::kAnimCommands, qm::kAnimDocs)) return err;
  return qm::anim_streams_open();
}

// The anims are freed first, then any open anim streams are finished.
void anim_cleanup(qmState* L) {
  qm::anim_free_all(L);
  qm::anim_streams_finish_all(L);
}

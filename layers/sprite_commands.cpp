// The sprite library's commands: loading and making sprites, showing, moving and taking them
// off, scaling, flipping, copying and freeing them, with the library's start.
#include <algorithm>
#include <string>
#include <vector>

#include "display/brush.h"
#include "display/display.h"
#include "display/graphics.h"
#include "display/hooks.h"
#include "display/picture.h"
#include "display/picture_load.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "gfx/effects.h"
#include "gfx/scale.h"
#include "layers/layer.h"
#include "layers/layers.h"
#include "layers/sprite.h"
#include "platform/window.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"
#include "runtime/messages.h"

namespace qm {

namespace {

// The builders sprite_sources hands out. They stay empty until the first call to sprite_sources or
// a reset fills them with the fallbacks below; other libraries install theirs by assigning through
// sprite_sources().
SpriteSources g_sources;

// The anim builder used while the anim library has installed none. An id holding a handle fails
// with ERR_FINDARRAY; a numbered id sets its number as the error's argument and fails with
// ERR_FINDANIM.
int32_t anim_not_found(qmState*, const ObjectId& id, SpriteFrames*) {
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDANIM;
}

// The same fallback for text objects, failing with ERR_FINDTEXTOBJECT for a numbered id.
int32_t textobject_not_found(qmState*, const ObjectId& id, SpriteFrames*) {
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDTEXTOBJECT;
}

// The file loader used while none is installed: LoadSprite then fails with ERR_UNSUPPORTEDFEAT for
// every file.
int32_t no_file_loader(qmState*, const char*, const FrameLoadOptions&, SpriteFrames*) {
  return ERR_UNSUPPORTEDFEAT;
}

// CreateSprite's cut of a brush: width and height 0 take the whole brush as one frame.
int32_t cut_frames(const qmBitmap* bitmap, const qmMask* mask, const qmAlphaChannel* alpha,
                   int32_t source_w, int32_t source_h, FrameCut cut, SpriteFrames* out) {
  // When both sizes are 0 or less, the cut becomes the whole brush as a single frame at (0, 0). If
  // only one size is 0, the check below refuses the call with ERR_WRONGUSAGE.
  if (cut.width <= 0 && cut.height <= 0) cut = FrameCut{source_w, source_h, 1, 1, 0, 0};
  if (cut.width < 1 || cut.height < 1 || cut.frames < 1) return ERR_WRONGUSAGE;
  if (cut.x < 0 || cut.y < 0) return ERR_NEGCOORDS;
  // An fpr below 1 puts every frame in one row.
  if (cut.fpr < 1) cut.fpr = cut.frames;
  // The grid is worked out in 64 bits so the bounds products cannot overflow. For example, 5
  // frames with fpr 2 and width 16 give 2 columns and 3 rows, so the brush must reach x + 32
  // columns and y + 3 * height rows.
  const int64_t columns = std::min(cut.fpr, cut.frames),
                rows = (int64_t(cut.frames) + cut.fpr - 1) / cut.fpr;
  if (cut.x + columns * cut.width > source_w || cut.y + rows * cut.height > source_h)
    return ERR_BRUSHSIZE;
  out->width = cut.width;
  out->height = cut.height;
  for (int32_t i = 0; i < cut.frames; ++i) {
    // Frames run left to right, then down the rows. With the example above, frame 3 (from 0)
    // starts at x + 16, y + height.
    const int32_t fx = cut.x + (i % cut.fpr) * cut.width, fy = cut.y + (i / cut.fpr) * cut.height;
    SpriteFrame f;
    // Each frame gets new planes cut from the brush. A mask or alpha plane is made only when the
    // brush has one.
    if (bitmap_new_with_parts(bitmap, mask, alpha, fx, fy, cut.width, cut.height, 0, &f.bitmap,
                              mask ? &f.mask : nullptr, alpha ? &f.alpha : nullptr)) {
      // Frames already cut are freed before ERR_MEM is returned.
      sprite_frames_free(out->frames);
      return ERR_MEM;
    }
    out->frames.push_back(f);
  }
  return 0;
}

int32_t make_sprite(qmState* L, const NewId& id, SpriteFrames& made) {
  qmSprite* s = nullptr;
  // Per its declaration, sprite_new takes ownership of the frames even when it fails, so made is
  // never freed here. The transparent colour is set only once the record exists.
  if (int32_t err = sprite_new(id.id, made.width, made.height, made.frames, &s)) return err;
  s->transparent = made.transparent;
  return push_new_id(L, id, s);
}

int32_t free_numbered(qmState* L, const NewId& id) {
  // An automatic id needs no room. A numbered id first frees the sprite holding that number; with
  // report false, finding none is not an error.
  return id.automatic ? 0 : sprite_free_by_id(L, id.id, false);
}

int32_t cmd_loadsprite(qmState* L) {
  arg_check_count(L, 2, 3);
  const NewId id = new_id_arg(L, 1);
  FrameLoadOptions options;
  // The options and the file name are read before the destination is freed, so a call refused for
  // its arguments leaves the old sprite in place.
  if (int32_t err = frame_load_options(L, 3, &options)) return err;
  const std::string name = arg_get_linked_file(L, 2, 0, nullptr);
  if (int32_t err = free_numbered(L, id)) return err;
  ConsoleReport report(MSG_LOADING_SPRITE, name);
  SpriteFrames made;
  if (int32_t err = sprite_sources().load_file(L, name.c_str(), options, &made)) return err;
  // The report is marked ok only after the loader has made the frames.
  report.ok = true;
  return make_sprite(L, id, made);
}

// The most arguments CreateSprite takes with a source of this type: 0 for any number (the
// segments of a linked sprite), -1 for a type it cannot make a sprite of.
int32_t createsprite_most_args(int32_t type) {
  // For example, a brush allows id, type, brush and six cut numbers, 9 arguments in all. An anim
  // or text object allows only id, type and source.
  switch (type) {
    case OBJ_SPRITE:
      return 0;
    case OBJ_BRUSH:
      return 9;
    case OBJ_ANIM:
    case OBJ_TEXTOBJECT:
      return 3;
    default:
      return -1;
  }
}

int32_t cmd_createsprite(qmState* L) {
  arg_check_count(L, 3, 0);
  const NewId id = new_id_arg(L, 1);
  const int32_t type = to_i32(vm_arg_check_number(L, 2));
  const int32_t argc = vm_get_top(L);
  // Every argument is read before the destination is freed, so that a call refused for its
  // arguments leaves the sprite of that number. The sources are looked up afterwards, so none of
  // them can be a sprite that freeing the destination took away.
  const int32_t most = createsprite_most_args(type);
  if (most < 0) return ERR_WRONGUSAGE;
  if (most > 0 && argc > most) return ERR_TOOMANYARGS;
  std::vector<ObjectId> sources;
  // For #SPRITE, every argument from 3 on is a segment: CreateSprite(1, #SPRITE, 2, 3, 4) collects
  // sprites 2, 3 and 4. The other types read only argument 3.
  for (int32_t n = 3; n <= (type == OBJ_SPRITE ? argc : 3); ++n)
    sources.push_back(arg_get_id(L, n));
  int32_t v[6] = {0, 0, 0, 0, 0, 0};
  // Up to six numbers are read from argument 4: width, height, frames, fpr, x and y. Any not given
  // stay 0.
  if (type == OBJ_BRUSH)
    for (int32_t i = 0; i < 6 && 4 + i <= argc; ++i) v[i] = to_i32(vm_arg_check_number(L, 4 + i));
  if (int32_t err = free_numbered(L, id)) return err;
  if (type == OBJ_SPRITE) {
    std::vector<qmSprite*> segments;
    for (const ObjectId& source : sources) {
      qmSprite* seg = nullptr;
      // Any segment that cannot be found ends the call with its error. By then the destination
      // number has already been freed.
      if (int32_t err = sprite_find(source, 0, &seg)) return err;
      segments.push_back(seg);
    }
    qmSprite* s = nullptr;
    if (int32_t err = sprite_new_linked(id.id, segments, &s)) return err;
    return push_new_id(L, id, s);
  }
  SpriteFrames made;
  int32_t err = 0;
  if (type == OBJ_BRUSH) {
    qmBrush* b = nullptr;
    if ((err = brush_find(sources[0], BRUSHFIND_NOVECTOR, &b))) return err;
    // Frames is forced to 1 when both sizes are 0 or less, matching the whole-brush cut. Otherwise
    // a frames value of 0 is refused by cut_frames.
    const FrameCut cut{v[0], v[1], v[0] <= 0 && v[1] <= 0 ? 1 : v[2], v[3], v[4], v[5]};
    err = cut_frames(b->bitmap, b->mask, b->alpha, b->width, b->height, cut, &made);
    made.transparent = b->transparent;
  } else if (type == OBJ_ANIM) {
    err = sprite_sources().anim(L, sources[0], &made);
  } else {
    err = sprite_sources().textobject(L, sources[0], &made);
  }
  if (err) return err;
  return make_sprite(L, id, made);
}

qmSprite* sprite_arg(qmState* L, int32_t n, int32_t flags = 0) {
  qmSprite* s = nullptr;
  // A failed lookup is handed to vm_command_fail, and callers use the result unchecked.
  if (int32_t err = sprite_find(arg_get_id(L, n), flags, &s)) vm_command_fail(L, err);
  return s;
}

int32_t cmd_displaysprite(qmState* L) {
  arg_check_count(L, 3, 4);
  const ObjectId id = arg_get_id(L, 1);
  const int32_t x = to_i32(vm_arg_check_number(L, 2)), y = to_i32(vm_arg_check_number(L, 3));
  // Frame 0 asks for the next frame, or frame 1 when the sprite gets a new entry.
  const int32_t frame = to_i32(vm_arg_opt_number(L, 4, 0));
  if (int32_t err = sprite_output_check(display_current())) return err;
  qmSprite* s = nullptr;
  if (int32_t err = sprite_find(id, 0, &s)) return err;
  // A run of moves is recomposed once, before the next command or present can see it.
  const int32_t err = sprite_show(L, s, x, y, frame, true);
  // The flush barrier is set only when this show or an earlier one left areas or moves pending.
  if (sprites_pending())
    vm_set_command_barrier(L, cmd_displaysprite, [](qmState*) { sprites_flush_pending(); });
  return err;
}

int32_t cmd_removesprite(qmState* L) {
  arg_check_count(L, 1, 1);
  const ObjectId id = arg_get_id(L, 1);
  if (int32_t err = sprite_output_check(display_current())) return err;
  qmSprite* s = nullptr;
  // Unlike DisplaySprite's lookup, this one passes SPRITEFIND_UNLOCKED.
  if (int32_t err = sprite_find(id, SPRITEFIND_UNLOCKED, &s)) return err;
  return sprite_remove(L, s);
}

int32_t cmd_removesprites(qmState* L) {
  arg_check_count(L, 0, 1);
  const bool keep = flag_arg(L, 1);
  if (int32_t err = sprite_output_check(display_current())) return err;
  return sprites_remove_all(L, keep);
}

int32_t cmd_freesprite(qmState* L) {
  arg_check_count(L, 1, 1);
  // With report true, a missing sprite is an error here, unlike when a destination number is
  // freed.
  return sprite_free_by_id(L, arg_get_id(L, 1), true);
}

int32_t cmd_scalesprite(qmState* L) {
  arg_check_count(L, 3, 4);
  qmSprite* s = sprite_arg(L, 1);
  // Each size is read against the current one, as a size or a percentage.
  int32_t width = size_or_percent(L, 2, s->width), height = size_or_percent(L, 3, s->height);
  const bool smooth = flag_arg(L, 4);
  if (int32_t err = sprite_modify_check(s)) return err;
  if (int32_t err = size_keep_aspect(s->width, s->height, &width, &height)) return err;
  // An unchanged size returns before the checks of sizes and memory, and before any frame is
  // touched.
  if (width == s->width && height == s->height) return 0;
  if (width < 1 || height < 1) return ERR_WRONGUSAGE;
  // A size the picture limits refuse is reported as ERR_MEM.
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  // Every frame is scaled before any is replaced, so a failure leaves the sprite as it was.
  std::vector<SpriteFrame> scaled;
  // sprite_modify_check has already refused linked sprites, so s->frames are frames this sprite
  // owns.
  for (const SpriteFrame& f : s->frames) {
    SpriteFrame n;
    // Each frame is drawn from the old width and height to the new ones, with mode 1 when smooth.
    // Mask and alpha are made only where the frame has them.
    if (int32_t err = bitmap_draw(f.bitmap, f.mask, f.alpha, 0, 0, nullptr, s->width, s->height,
                                  width, height, smooth ? 1 : 0, &n.bitmap,
                                  f.mask ? &n.mask : nullptr, f.alpha ? &n.alpha : nullptr)) {
      sprite_frames_free(scaled);
      return err;
    }
    scaled.push_back(n);
  }
  // The old frames are freed only after every new one exists, and then the size is updated to
  // match.
  sprite_frames_free(s->frames);
  s->frames = std::move(scaled);
  s->width = width;
  s->height = height;
  return 0;
}

int32_t cmd_flipsprite(qmState* L) {
  arg_check_count(L, 2, 2);
  qmSprite* s = sprite_arg(L, 1);
  // Any non-zero second argument flips horizontally.
  const int32_t horizontal = vm_arg_check_number(L, 2) != 0 ? 1 : 0;
  if (int32_t err = sprite_modify_check(s)) return err;
  for (SpriteFrame& f : s->frames) {
    qmBitmapLock lock;
    // Each frame's bitmap is locked and at once unlocked before its flip. A bitmap that cannot be
    // locked ends the command with ERR_LOCKBMAP.
    if (!qmos_lock_bitmap(f.bitmap, &lock)) return ERR_LOCKBMAP;
    qmos_unlock_bitmap(&lock);
    if (int32_t err = bitmap_flip(f.bitmap, f.mask, f.alpha, s->width, s->height, horizontal))
      return err;
  }
  return 0;
}

int32_t cmd_copysprite(qmState* L) {
  arg_check_count(L, 2, 2);
  qmSprite* source = sprite_arg(L, 1);
  const NewId id = new_id_arg(L, 2);
  if (!id.automatic) {
    // Copying a sprite onto its own number is refused.
    if (id.id == source->header.id) return ERR_WRONGUSAGE;
    qmSprite* old = nullptr;
    // An existing sprite at the destination is freed before the copy is made. A locked one is
    // refused instead.
    if (sprite_find(id.id, 0, &old) == 0) {
      if (old->lock) return ERR_LOCKEDOBJ;
      // Freeing a segment frees the sprites linked to it, the source among them.
      if (source->linked && std::find(source->segments.begin(), source->segments.end(), old) !=
                                source->segments.end())
        return ERR_MODIFYSPRITE2;
      sprite_free(L, old);
    }
  }
  qmSprite* s = nullptr;
  // An automatic id passes id.id as it stands, and push_new_id returns the copy's handle.
  if (int32_t err = sprite_copy(L, source, id.id, &s)) return err;
  return push_new_id(L, id, s);
}

// The command table ends with a null pair; picture_library_open and library_describe both receive
// it.
const qmCommand kSpriteCommands[] = {
    {"LoadSprite", cmd_loadsprite},       {"CreateSprite", cmd_createsprite},
    {"DisplaySprite", cmd_displaysprite}, {"RemoveSprite", cmd_removesprite},
    {"RemoveSprites", cmd_removesprites}, {"FreeSprite", cmd_freesprite},
    {"ScaleSprite", cmd_scalesprite},     {"CopySprite", cmd_copysprite},
    {"FlipSprite", cmd_flipsprite},       {nullptr, nullptr},
};

// clang-format off
const CommandDoc kSpriteDocs[] = {
    {"LoadSprite", "id, file, options{transparency, loadalpha, x, y, width, height, frames, fpr, cache, cachedload, cachealpha} = {} / id, file, transparency = -1 (none)", "the sprite's handle when id is Nil", "ERR_MASKNALPHA, ERR_LOCKEDOBJ, ERR_READFILE, ERR_LOADPICTURE2, ERR_NOALPHA, ERR_LOADFRAME, ERR_WRONGUSAGE, ERR_NEGCOORDS, ERR_BRUSHSIZE"},
    {"CreateSprite", "id, #BRUSH, brush, width = 0 (with height 0: the whole brush), height = 0, frames = 0, fpr = 0 (all in one row), x = 0, y = 0 / id, #ANIM, anim / id, #TEXTOBJECT, textobject / id, #SPRITE, sprite, ...", "the sprite's handle when id is Nil", "ERR_WRONGUSAGE, ERR_LOCKEDOBJ, ERR_FINDARRAY, ERR_FINDBRUSH, ERR_BRUSHTYPE, ERR_NEGCOORDS, ERR_BRUSHSIZE, ERR_FINDANIM, ERR_FINDTEXTOBJECT, ERR_FINDSPRITE, ERR_SPRITELINK, ERR_WRONGSPRITESIZE"},
    {"DisplaySprite", "id, x, y, frame = 0 (the next)", "", "ERR_CLOSEDDISPDRAW, ERR_SELECTBG, ERR_ENDDOUBLEBUFFER, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_LAYERSOFF, ERR_FINDARRAY, ERR_FINDSPRITE, ERR_ANIMFRAME, ERR_WRONGUSAGE", nullptr, {&kRefusedWhileLayers, &kRefusedWhileDoubleBuffer, &kRefusedWhileBrushSelected}},
    {"RemoveSprite", "id", "", "ERR_CLOSEDDISPDRAW, ERR_SELECTBG, ERR_ENDDOUBLEBUFFER, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_LAYERSOFF, ERR_FINDARRAY, ERR_FINDSPRITE, ERR_LOCKEDOBJ, ERR_SPRITEONSCREEN, ERR_SPRITEONSCREEN2", nullptr, {&kRefusedWhileLayers, &kRefusedWhileDoubleBuffer, &kRefusedWhileBrushSelected}},
    {"RemoveSprites", "keep = False (True: their images stay on the background)", "", "ERR_CLOSEDDISPDRAW, ERR_SELECTBG, ERR_ENDDOUBLEBUFFER, ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_LAYERSOFF, ERR_LOCKEDOBJ", nullptr, {&kRefusedWhileLayers, &kRefusedWhileDoubleBuffer, &kRefusedWhileBrushSelected}},
    {"FreeSprite", "id", "", "ERR_FINDARRAY, ERR_FINDSPRITE, ERR_LOCKEDOBJ"},
    {"ScaleSprite", "id, width, height, smooth = False", "", "ERR_FINDARRAY, ERR_FINDSPRITE, ERR_MODIFYSPRITE, ERR_LOCKEDOBJ, ERR_MODIFYSPRITE2, ERR_BADDIMENSIONS, ERR_WRONGUSAGE"},
    {"CopySprite", "source, id", "the copy's handle when id is Nil", "ERR_FINDARRAY, ERR_FINDSPRITE, ERR_WRONGUSAGE, ERR_LOCKEDOBJ, ERR_MODIFYSPRITE2"},
    {"FlipSprite", "id, horizontal (False: top to bottom)", "", "ERR_FINDARRAY, ERR_FINDSPRITE, ERR_MODIFYSPRITE, ERR_LOCKEDOBJ, ERR_MODIFYSPRITE2, ERR_LOCKBMAP"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

// A sprite's frame for the libraries below: converting it to a brush, making a pointer of it.
int32_t frame_service(qmState*, const ObjectId& id, int32_t frame, SpriteFrameSlots* out) {
  qmSprite* s = nullptr;
  if (int32_t err = sprite_find(id, 0, &s)) return err;
  // Size, frame count and transparent colour are filled even when the requested frame does not
  // exist. The colour comes from the first segment for a linked sprite.
  out->width = s->width, out->height = s->height;
  out->count = s->frame_count;
  out->transparent = sprite_transparent(s);
  // The frame index counts from 0, and the result of sprite_get_frame is not checked.
  sprite_get_frame(s, frame, &out->bitmap, &out->mask, &out->alpha);
  return 0;
}

}  // namespace

SpriteSources& sprite_sources() {
  // A zeroed g_sources, with no anim builder, is filled with the fallbacks on first use, so each
  // pointer is set before any caller reads it.
  if (!g_sources.anim) sprite_sources_reset();
  return g_sources;
}

void sprite_sources_reset() {
  // The fallbacks in the struct's order: file loader, anim builder, text object builder.
  g_sources = SpriteSources{no_file_loader, anim_not_found, textobject_not_found};
}

int32_t sprite_init(qmState* L) {
  // The hooks are installed before the library opens, so the layer code clears, draws and tests
  // sprites through these functions.
  layer_hooks().clear_sprites = sprites_clear;
  sprite_hooks().frame = frame_service;
  layer_services().draw_sprites = [](qmState*, qmBGPic* pic, qmBitmap* dest, const Rect& area) {
    sprites_draw(pic, dest, area);
  };
  // A picture counts as showing sprites while its list has any entry.
  layer_services().sprites_shown = [](const qmBGPic* pic) { return pic && pic->sprites; };
  // Each present of a window first flushes the areas that deferred shows left pending.
  platform_set_present_preparer(sprites_flush_pending);
  sprite_attributes_open();
  if (int32_t err = picture_library_open(L, kSpriteCommands, nullptr, "sprite", sprite_list()))
    return err;
  // The commands are described with kSpriteDocs only after the library opened without error.
  return library_describe(kSpriteCommands, kSpriteDocs);
}

}  // namespace qm

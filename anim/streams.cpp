/*
 * Writes anims to files, either a whole anim in one call or frame by frame from brushes through
 * stream objects kept in g_streams. Both paths hand frames to the frame writer of anim/animout.h:
 * it is opened first, then given each frame with its options and delay, and at the end it is
 * either closed or abandoned. A stream holds one open writer and the size its frames are composed
 * at. cmd_writeanimframe places a brush on a frame of that size before writing it. stream_finish
 * is the only way a stream leaves the list, whether the program finishes it or the player exits.
 */
#include "anim/streams.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <string>

#include "anim/animlib.h"
#include "anim/animout.h"
#include "display/brush.h"
#include "display/graphics.h"
#include "display/picture.h"
#include "display/picture_load.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "gfx/bitmap.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/errors.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/os/qmos.h"
#include "runtime/vfile.h"

namespace qm {

namespace {

// The header stays the first member: the list hands back ObjectHeader pointers, which are cast to
// the stream.
struct qmAnimStream {
  ObjectHeader header;  // OBJ_ANIMSTREAM
  int32_t width = 0, height = 0;
  AnimOut out;
};

// Registered by anim_streams_open; anim_streams_finish_all drains it at exit.
ObjectList g_streams;

// An id given as a handle that is not listed fails with ERR_FINDARRAY; a numbered id fails with
// ERR_FINDANIMSTREAM and its number as the error's argument.
int32_t stream_find(const ObjectId& id, qmAnimStream** out) {
  *out = reinterpret_cast<qmAnimStream*>(g_streams.find(id));
  if (*out) return 0;
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDANIMSTREAM;
}

// Leaves the list before the writer closes, so the stream can no longer be found once finishing
// starts; the result is the close's. Without a state, the picture state frees the references.
int32_t stream_finish(qmState* L, qmAnimStream* s) {
  g_streams.remove(&s->header);
  const int32_t rc = animout_close(&s->out);
  if (s->header.refs) reflist_free(L ? L : picture_state(), s->header.refs);
  delete s;
  return rc;
}

// The option table at argument n, when one is given: its index, or 0.
int32_t options_arg(qmState* L, int32_t n) {
  // Argument indices start at 1, so 0 can stand for "no table"; an absent or Nil argument gives
  // it, and any other non-table fails the command.
  if (vm_get_top(L) < n || vm_type(L, n) == QM_TNIL) return 0;
  if (vm_type(L, n) != QM_TTABLE) vm_command_fail(L, ERR_TABEXPECTED);
  return n;
}

// dither, colors, transparency and optimize of a frame; colors outside 2..256 give ERR_WRONGUSAGE.
int32_t frame_options(qmState* L, int32_t t, AnimFrameOptions* o) {
  if (t) {
    opt_get_int(L, t, "dither", &o->dither, nullptr);
    opt_get_int(L, t, "colors", &o->colors, nullptr);
    o->transparency = opt_transparent_colour(L, t, "transparency", o->transparency);
    opt_get_int(L, t, "optimize", &o->optimize, nullptr);
  }
  // Runs after the table is read, so a colors value left at its default is checked as well.
  if (o->colors < 2 || o->colors > 256) return ERR_WRONGUSAGE;
  return 0;
}

// The brush's picture at x, y on a background of the stream's size in the transparency colour
// (black when there is none): the brush's own bitmap when it covers the stream exactly.
int32_t frame_bitmap(const qmAnimStream& s, const qmBrush& b, int32_t x, int32_t y,
                     int32_t transparency, qmBitmap** made, const qmBitmap** frame) {
  *made = nullptr;
  // With an exact cover nothing is copied and made stays null, so the caller frees only a bitmap
  // composed here.
  if (x == 0 && y == 0 && b.width == s.width && b.height == s.height) {
    *frame = b.bitmap;
    return 0;
  }
  qmBitmap* bm = qmos_alloc_bitmap(s.width, s.height);
  if (!bm) return ERR_MEM;
  // A negative transparency means none, and the background is then black.
  qmos_fill_bitmap_rect(bm, 0, 0, s.width, s.height, transparency < 0 ? 0 : uint32_t(transparency));
  // The brush is clipped to the stream in 64 bits, so x plus width cannot overflow. Example: a
  // stream 100x50 and a brush 40x30 at -10, 40 give x0 0, y0 40, x1 30, y1 50, so 30x10 pixels are
  // copied from the brush's 10, 0.
  const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(int64_t(x) + b.width, s.width);
  const int64_t y1 = std::min<int64_t>(int64_t(y) + b.height, s.height);
  if (x1 > x0 && y1 > y0)
    BLTBITMAP(b.bitmap, int32_t(x0 - x), int32_t(y0 - y), bm, int32_t(x0), int32_t(y0),
              int32_t(x1 - x0), int32_t(y1 - y0));
  *made = bm;
  *frame = bm;
  return 0;
}

// Decides whether anim_save writes a new file, which keeps partial output, or replaces an existing
// one.
bool file_exists(const char* name) {
  struct stat st;
  return ::stat(qmos_native_name(name, true).c_str(), &st) == 0;
}

}  // namespace

int32_t anim_save(qmAnim* anim, const char* name, int32_t format, AnimFrameOptions options,
                  int32_t quality, int32_t fps) {
  AnimOut out;
  // A new file keeps the frames written before a frame failed; one saved over stays as it was.
  if (const int32_t rc = animout_open(name, path_file_part(name), anim->width, anim->height, format,
                                      quality, fps, !file_exists(name), &out))
    return rc;
  // Stops at the first error; the quit check runs before each frame, including the first.
  int32_t rc = 0;
  for (int32_t i = 0; i < anim->frames && !rc; ++i) {
    if ((rc = platform_check_quit())) break;
    qmBitmap* bitmap = nullptr;
    qmMask* mask = nullptr;
    qmAlphaChannel* alpha = nullptr;
    if ((rc = anim_get_frame_bitmap(anim, i, false, false, &bitmap, &mask, &alpha))) break;
    // Each frame's own delay overrides whatever delay the options carried.
    options.delay = anim_get_frame_delay(anim, i);
    rc = animout_write(&out, bitmap, mask, alpha, options);
    if (anim->from_disk) {  // a disk anim's frames are read for the caller alone
      qmos_free_bitmap(bitmap);
      qmos_free_mask(mask);
      qmos_free_alpha(alpha);
    }
  }
  // A failed save is abandoned, not closed, so a file that is being replaced is left as it was.
  if (rc) {
    // A quit keeps nothing of a new file either.
    if (rc == ERR_USERABORT) out.keep_partial = false;
    animout_abandon(&out);
    return rc;
  }
  return animout_close(&out);
}

// SaveAnim(id, file[, format, {dither, colors, transparency, optimize, quality, fps}])
int32_t cmd_saveanim(qmState* L) {
  arg_check_count(L, 2, 4);
  const ObjectId id = arg_get_id(L, 1);
  const char* name = arg_get_file_name(L, 2, ERR_WRITEFILE);
  const int32_t format = to_i32(vm_arg_opt_number(L, 3, ANMFMT_GIF));
  AnimFrameOptions options;
  int32_t quality = 90, fps = 25;
  const int32_t t = options_arg(L, 4);
  if (t) {
    opt_get_int(L, t, "quality", &quality, nullptr);
    opt_get_int(L, t, "fps", &fps, nullptr);
  }
  // Options are validated before the empty name and the anim lookup are checked.
  if (const int32_t rc = frame_options(L, t, &options)) return rc;
  if (!*name) return ERR_WRONGUSAGE;
  qmAnim* anim = nullptr;
  if (const int32_t rc = anim_find(id, 0, &anim)) return rc;
  return anim_save(anim, name, format, options, quality, fps);
}

// BeginAnimStream(id, file, width, height[, format, {quality, fps}])
int32_t cmd_beginanimstream(qmState* L) {
  arg_check_count(L, 4, 6);
  const NewId id = new_id_arg(L, 1);
  const char* name = arg_get_file_name(L, 2, ERR_WRITEFILE);
  const int32_t width = to_i32(vm_arg_check_number(L, 3));
  const int32_t height = to_i32(vm_arg_check_number(L, 4));
  const int32_t format = to_i32(vm_arg_opt_number(L, 5, ANMFMT_GIF));
  int32_t quality = 90, fps = 25;
  if (const int32_t t = options_arg(L, 6)) {
    opt_get_int(L, t, "quality", &quality, nullptr);
    opt_get_int(L, t, "fps", &fps, nullptr);
  }
  if (!*name || width < 1 || height < 1) return ERR_WRONGUSAGE;
  qmAnimStream* old = nullptr;
  // An explicit id that is already in use finishes the old stream first, which completes its file;
  // that finish's result is dropped.
  if (!id.automatic && stream_find(id.id, &old) == 0) stream_finish(L, old);

  auto* s = new (std::nothrow) qmAnimStream();
  if (!s) return ERR_MEM;
  s->width = width;
  s->height = height;
  // If the writer cannot open, the stream is deleted before it was ever listed.
  if (const int32_t rc = animout_open(name, path_file_part(name), width, height, format, quality,
                                      fps, false, &s->out)) {
    delete s;
    return rc;
  }
  s->header.type = OBJ_ANIMSTREAM;
  // An automatic id uses the stream's own address as its handle.
  s->header.id = id.automatic ? ObjectId{0, s} : id.id;
  // If the list cannot grow, the writer that was already opened is closed again.
  if (!g_streams.append(&s->header)) {
    animout_close(&s->out);
    delete s;
    return ERR_MEM;
  }
  return push_new_id(L, id, s);
}

// WriteAnimFrame(stream, brush[, {dither, colors, transparency, optimize, delay, x, y}])
int32_t cmd_writeanimframe(qmState* L) {
  arg_check_count(L, 2, 3);
  const ObjectId stream_id = arg_get_id(L, 1);
  const ObjectId brush_id = arg_get_id(L, 2);
  AnimFrameOptions options;
  int32_t x = 0, y = 0;
  const int32_t t = options_arg(L, 3);
  if (t) {
    opt_get_int(L, t, "delay", &options.delay, nullptr);
    opt_get_int(L, t, "x", &x, nullptr);
    opt_get_int(L, t, "y", &y, nullptr);
  }
  if (const int32_t rc = frame_options(L, t, &options)) return rc;
  // The range is checked before the specials resolve, because resolving needs the brush and the
  // stream, which are looked up afterwards.
  if (!position_in_range(x) || !position_in_range(y)) return ERR_WRONGUSAGE;
  qmAnimStream* s = nullptr;
  if (const int32_t rc = stream_find(stream_id, &s)) return rc;
  qmBrush* b = nullptr;
  if (const int32_t rc = brush_find(brush_id, 0, &b)) return rc;
  if (!b->bitmap) return ERR_LOCKBMAP;
  // Specials resolve against the brush's size within the stream's size, for example centring the
  // brush in the frame.
  x = coord_resolve_special_x(x, b->width, s->width, 0);
  y = coord_resolve_special_y(y, b->height, s->height, 0);

  qmBitmap* made = nullptr;
  const qmBitmap* frame = nullptr;
  if (const int32_t rc = frame_bitmap(*s, *b, x, y, options.transparency, &made, &frame)) return rc;
  const int32_t rc = animout_write(&s->out, frame, nullptr, nullptr, options);
  // The frame may be the brush's own bitmap; only a bitmap composed by frame_bitmap is freed.
  qmos_free_bitmap(made);
  return rc;
}

int32_t cmd_finishanimstream(qmState* L) {
  arg_check_count(L, 1, 1);
  qmAnimStream* s = nullptr;
  if (const int32_t rc = stream_find(arg_get_id(L, 1), &s)) return rc;
  return stream_finish(L, s);
}

int32_t anim_streams_open() {
  return objlist_register(&g_streams.head);
}

// Ends because stream_finish removes the head each time round.
void anim_streams_finish_all(qmState* L) {
  while (g_streams.head) stream_finish(L, reinterpret_cast<qmAnimStream*>(g_streams.head));
}

}  // namespace qm

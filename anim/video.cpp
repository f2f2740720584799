// The "video" library. See video.h.
#include "anim/video.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "display/bgpic.h"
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
#include "platform/movie.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/object_types.h"
#include "runtime/os/qmos.h"
#include "sound/channels.h"
#include "sound/library.h"

namespace qm {

// The header stays the first member because list pointers are cast to qmVideo. x, y, width and
// height form the program's rectangle, the shown fields hold the same rectangle in window pixels,
// and the natural size is the movie's own.
struct qmVideo {
  ObjectHeader header;  // OBJ_VIDEO
  qmMovie* movie = nullptr;
  qmFileHandle* file = nullptr;  // the movie's bytes, read in place (also a linked file's)
  int32_t x = 0, y = 0;
  int32_t shown_x = 0, shown_y = 0;
  int32_t natural_width = 0, natural_height = 0;
  int32_t width = 0, height = 0;
  int32_t shown_width = 0, shown_height = 0;
  int64_t duration = 0;
  // PLAYING, PAUSED and ENDED are shown; OFFSCREEN holds while the window is gone; STOPPED means
  // detached.
  int32_t state = VIDEO_STOPPED;
  // Saved by window_closing and restored by video_reattach_display.
  int32_t previous_state = VIDEO_STOPPED;
  qmDisplay* display = nullptr;
  // Kept in 0 to 64 by SetVideoVolume and applied at each start.
  int32_t volume = 64;
  int32_t seekable = 0;
  int64_t frames = 0;
  const char* format = "";
  int64_t position = 0;  // where the next start begins, in milliseconds
  // Makes sure at most one onvideoend event is posted per start; start clears it.
  bool end_posted = false;
  // The picture last shown, kept for repaints (moves, new sizes, a recreated window).
  std::vector<uint32_t> picture;
  int32_t picture_width = 0, picture_height = 0;
};

namespace {

// 20 ms, in microseconds: the least gap between two looks for finished movies.
constexpr int64_t kIdleStepUs = 20000;
// The movie sound input holds half a second.
constexpr int32_t kSoundRingFrames = 24000;

ObjectList g_videos;
// Held around every change to the list's links; it is recursive, so a holder may take it again.
std::recursive_mutex g_video_mutex;
// Only one video at a time feeds the movie sound input; the others play without sound.
qmVideo* g_sound_owner = nullptr;
// When the idle step last looked for ends; next_due counts from it as well.
int64_t g_last_idle_us = 0;

const qmMovieSoundSink kSink{movie_sound_write, movie_sound_queued};

qmVideo* first_video() {
  return reinterpret_cast<qmVideo*>(g_videos.head);
}
qmVideo* next_video(const qmVideo* v) {
  return reinterpret_cast<qmVideo*>(v->header.next);
}

// A STOPPED or OFFSCREEN video is not shown, and neither is one without a display.
bool shown(const qmVideo* v) {
  return v->display &&
         (v->state == VIDEO_PLAYING || v->state == VIDEO_PAUSED || v->state == VIDEO_ENDED);
}

// Only the auto and layer scale modes scale videos, and then only with positive factors that are
// not both 1.
bool display_scaled(const qmDisplay* d) {
  return (d->win.flags & (WINFLAG_SCALEMODE_AUTO | WINFLAG_SCALEMODE_LAYER)) &&
         (d->scale_x != 1.0 || d->scale_y != 1.0) && d->scale_x > 0 && d->scale_y > 0;
}

// Window pixels of the program's rectangle, scaled with the display.
void compute_shown(qmVideo* v) {
  const qmDisplay* d = v->display;
  if (d && display_scaled(d)) {
    // Example: at scale 1.5, x 100 becomes 150. A width of 1 at scale 0.4 would become 0, and the
    // max keeps it at 1.
    v->shown_x = to_i32_sat(v->x * d->scale_x);
    v->shown_y = to_i32_sat(v->y * d->scale_y);
    v->shown_width = std::max(to_i32_sat(v->width * d->scale_x), 1);
    v->shown_height = std::max(to_i32_sat(v->height * d->scale_y), 1);
  } else {
    v->shown_x = v->x;
    v->shown_y = v->y;
    v->shown_width = v->width;
    v->shown_height = v->height;
  }
}

// The rectangles of the display's videos, recomputed, become the holes that drawing into its
// window leaves alone (where two overlap, their common part is drawn into again).
void update_holes(qmDisplay* d) {
  std::vector<qmScreenRect> holes;
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    // OFFSCREEN videos still leave holes; only stopped ones give theirs up.
    if (v->display != d || v->state == VIDEO_STOPPED) continue;
    compute_shown(v);
    // The window offsets are added in 64 bits and saturated.
    holes.push_back(qmScreenRect{sat_i32(int64_t(v->shown_x) + d->win.offset_x),
                                 sat_i32(int64_t(v->shown_y) + d->win.offset_y), v->shown_width,
                                 v->shown_height});
  }
  platform_window_set_holes(&d->win, holes.data(), holes.size());
}

// The display drawn again whole, its videos on top.
void redraw(qmState* L, qmDisplay* d) {
  // The holes are renewed before the refresh, so the refresh leaves the videos' current areas
  // alone.
  update_holes(d);
  display_refresh(L, d);
}

// The last picture, scaled to the shown rectangle, into the window's screen buffer.
void paint(qmVideo* v) {
  qmDisplay* d = v->display;
  // Nothing is drawn without an open window or a kept picture.
  if (!d || d->win.state != DISPSTATE_OPEN || !d->win.platform || v->picture.empty()) return;
  qmScreenBuffer& s = d->win.platform->screen;
  const int64_t left = int64_t(v->shown_x) + d->win.offset_x;
  const int64_t top = int64_t(v->shown_y) + d->win.offset_y;
  // Clipped to the screen buffer; a rectangle wholly outside it draws nothing.
  const int64_t x0 = std::max<int64_t>(left, 0),
                x1 = std::min<int64_t>(left + v->shown_width, s.width);
  const int64_t y0 = std::max<int64_t>(top, 0),
                y1 = std::min<int64_t>(top + v->shown_height, s.height);
  if (x0 >= x1 || y0 >= y1) return;
  // At the same size rows are copied; otherwise each pixel takes the nearest source pixel.
  // Example: a picture 320 wide shown 640 wide maps column 101 of the rectangle to 101*320/640,
  // that is 50.
  const bool same = v->picture_width == v->shown_width && v->picture_height == v->shown_height;
  for (int64_t y = y0; y < y1; ++y) {
    const int64_t sy = same ? y - top : (y - top) * v->picture_height / v->shown_height;
    const uint32_t* src = v->picture.data() + size_t(sy) * size_t(v->picture_width);
    uint32_t* dst = s.row(int32_t(y));
    if (same) {
      std::copy(src + (x0 - left), src + (x1 - left), dst + x0);
    } else {
      for (int64_t x = x0; x < x1; ++x)
        dst[x] = src[(x - left) * v->picture_width / v->shown_width];
    }
  }
  // Only the painted area is marked for presentation.
  screen_mark(s, int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0));
}

void keep_picture(qmVideo* v, const uint32_t* pixels, int32_t width, int32_t height,
                  int32_t row_words) {
  // When memory runs out the picture is emptied, so paint draws nothing until a later frame fits.
  try {
    v->picture.resize(size_t(width) * size_t(height));
  } catch (const std::bad_alloc&) {
    v->picture.clear();
    return;
  }
  for (int32_t y = 0; y < height; ++y) {
    // The source rows are row_words apart, which can be more than the width; the kept copy is
    // packed.
    const uint32_t* row = pixels + size_t(y) * size_t(row_words);
    std::copy(row, row + width, v->picture.data() + size_t(y) * size_t(width));
  }
  v->picture_width = width;
  v->picture_height = height;
}

// Gives the sound input back when this video held it; its thread has stopped writing by then.
void release_sound(qmVideo* v) {
  // Does nothing unless this video holds the input.
  if (g_sound_owner != v) return;
  movie_sound_close();
  g_sound_owner = nullptr;
}

// Halts the decode thread and notes where the movie stood.
void halt(qmVideo* v) {
  if (!platform_movie_playing(v->movie)) return;
  // The position is clamped to duration minus 1, so a later start never begins at or past the end.
  // Example: a duration of 5000 and a time of 5003 give 4999; a duration of 0 gives 0.
  v->position = std::min(platform_movie_get_time(v->movie), std::max<int64_t>(v->duration - 1, 0));
  platform_movie_stop(v->movie);
  // The sound is released after the movie stops, when nothing writes into it any more.
  release_sound(v);
}

// Starts the decode thread at the video's position, with the sound input when it is free.
int32_t start(qmVideo* v) {
  const qmMovieSoundSink* sink = nullptr;
  // Sound is used only when the movie has it, the input is free or already this video's, and the
  // device starts.
  if (platform_movie_has_sound(v->movie) && (!g_sound_owner || g_sound_owner == v) &&
      sound_device_start()) {
    // An owner reuses the input it already opened; otherwise a new ring is opened, and if that
    // fails the movie plays silently.
    if (g_sound_owner == v || movie_sound_open(kSoundRingFrames)) {
      g_sound_owner = v;
      movie_sound_set_volume(v->volume);
      sink = &kSink;
    }
  }
  // Each start may post its own end event.
  v->end_posted = false;
  const int32_t err =
      platform_movie_play(v->movie, v->position, v->shown_width, v->shown_height, sink);
  // If the start fails, the input goes back so that another video can take it.
  if (err) release_sound(v);
  return err;
}

// Stops the video, uncovers the picture under it and detaches it.
void stop(qmState* L, qmVideo* v) {
  halt(v);
  v->position = 0;
  qmDisplay* d = v->display;
  // Taken before the state changes; an OFFSCREEN video counts, so its display is still drawn
  // again.
  const bool was_shown = shown(v) || v->state == VIDEO_OFFSCREEN;
  v->state = VIDEO_STOPPED;
  v->display = nullptr;
  v->picture.clear();
  // The redraw comes after the state became STOPPED, so update_holes leaves out this video's hole
  // and the picture under it shows.
  if (was_shown && d) redraw(L, d);
}

// Also a video whose file or movie failed to open.
void video_free(qmState* L, qmVideo* v) {
  // A failed open can leave movie null, so halt is skipped then.
  if (v->movie) halt(v);
  platform_movie_close(v->movie);
  if (v->file) qmos_close(v->file);
  // The deleter in cmd_openvideo passes null, because a video that was never listed has no
  // references to free.
  if (L) reflist_free(L, v->header.refs);
  delete v;
}

// Stops and uncovers first, then unlinks under the mutex, and only then frees.
void close_video(qmState* L, qmVideo* v) {
  stop(L, v);
  {
    std::lock_guard<std::recursive_mutex> hold(g_video_mutex);
    g_videos.remove(&v->header);
  }
  video_free(L, v);
}

// Every listed video that shares this movie pointer gets the state.
void set_state_by_movie(const qmMovie* movie, int32_t state) {
  for (qmVideo* v = first_video(); v; v = next_video(v))
    if (v->movie == movie) v->state = state;
}

// The newest picture due into the video's window: true when there was one.
bool show_due(qmVideo* v) {
  const uint32_t* pixels = nullptr;
  int32_t w = 0, h = 0, row = 0;
  // False when no new picture is due, and nothing is painted then.
  if (!platform_movie_due_frame(v->movie, &pixels, &w, &h, &row)) return false;
  keep_picture(v, pixels, w, h, row);
  paint(v);
  if (platform_recording())
    platform_record("video_frame", std::to_string(platform_movie_shown_ms(v->movie)) + " " +
                                       std::to_string(platform_movie_get_time(v->movie)));
  return true;
}

// The idle step: the due pictures into the windows at every pump, and, at most every 20 ms, the
// movies that ran out.
int32_t idle_step(qmState*) {
  // Returns at once while no video is open.
  if (!g_videos.head) return 0;
  const int64_t now = platform_clock().now_us();
  // Pictures are painted at every pump, but ends are looked for at most once every kIdleStepUs.
  const bool look_for_ends = now - g_last_idle_us >= kIdleStepUs;
  if (look_for_ends) g_last_idle_us = now;
  bool painted = false;
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    if (v->state != VIDEO_PLAYING) continue;
    painted |= show_due(v);
    // A finished movie is stopped, gives back its sound, rewinds to 0 and becomes ENDED.
    if (look_for_ends && platform_movie_finished(v->movie)) {
      platform_movie_stop(v->movie);
      release_sound(v);
      v->position = 0;
      set_state_by_movie(v->movie, VIDEO_ENDED);
      // Posted only when a handler for onvideoend exists, and only once per start; platform_wake
      // rouses a waiting program.
      if (!v->end_posted && qmos_sound_handler("onvideoend") >= 0) {
        qmos_post_sound_event(8, v->header.id, 0, 0, 0);
        v->end_posted = true;
        platform_wake();
      }
    }
  }
  // One presentation covers every video painted in this step.
  if (painted) platform_present_pending();
  return 0;
}

// When the waits must wake for a playing video: when its next picture is due, or, while it has
// none queued (the last one shown, its sound still playing, or the decoder behind), at the next
// idle step, which looks whether it ran out. Nothing while no video plays.
int64_t next_due() {
  int64_t next = -1;
  const int64_t now = platform_clock().now_us();
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    if (v->state != VIDEO_PLAYING) continue;
    int64_t due = platform_movie_next_due_us(v->movie);
    // A negative due means no picture is queued, so the wait ends at the next idle step instead,
    // never less than 0. Example: the last step at 1,000,000 µs and now 1,015,000 give 5,000.
    if (due < 0) due = std::max<int64_t>(g_last_idle_us + kIdleStepUs - now, 0);
    if (next < 0 || due < next) next = due;
  }
  // The least delay over the playing videos, or -1 when none is playing.
  return next;
}

qmVideo* video_arg(qmState* L, int32_t n) {
  qmVideo* v = nullptr;
  // A failed lookup goes through vm_command_fail instead of being returned.
  if (int32_t err = video_find(arg_get_id(L, n), &v)) vm_command_fail(L, err);
  return v;
}

// A size argument: a number, or a percentage of the natural size.
int32_t size_arg(qmState* L, int32_t n, int32_t natural) {
  bool fraction = false;
  // The percentage is taken of the natural size: "50%" of 640 gives 320. Whether it was a fraction
  // is not used.
  return to_i32(arg_get_number_or_percent(L, n, natural, true, &fraction));
}

// Places a shown video again after its rectangle changed.
void replace(qmState* L, qmVideo* v) {
  // A hidden video only keeps its new rectangle; shown ones redraw, and update_holes recomputes
  // their shown rectangle.
  if (!shown(v)) return;
  redraw(L, v->display);
  platform_present_pending();
}

// After the display was drawn whole: its videos at their rectangles, on top.
void refreshed(qmDisplay* d) {
  update_holes(d);
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    if (v->display != d || !shown(v)) continue;
    // Playing movies learn the shown size, so the decoder scales to it.
    if (v->state == VIDEO_PLAYING)
      platform_movie_set_size(v->movie, v->shown_width, v->shown_height);
    paint(v);
  }
}

// ---- commands -----------------------------------------------------------------------------------

int32_t cmd_openvideo(qmState* L) {
  arg_check_count(L, 2, 2);
  const NewId id = new_id_arg(L, 1);
  const std::string name = arg_get_linked_file(L, 2, 0, nullptr);
  if (!id.automatic) {
    qmVideo* old = nullptr;
    // An explicit id that is already in use closes the old video first.
    if (video_find(id.id, &old) == 0) close_video(L, old);
  }
  ConsoleReport report(MSG_LOADING_VIDEO, name);
  // Until the list holds it, the video goes back on every way out, a throw of the file layer's
  // among them.
  const auto unlisted = [](qmVideo* v) { video_free(nullptr, v); };
  // Every return before release frees the half-built video through the deleter, with no state.
  std::unique_ptr<qmVideo, decltype(unlisted)> v(new (std::nothrow) qmVideo(), unlisted);
  if (!v) return ERR_MEM;
  v->file = qmos_open(name.c_str(), QMOS_MODE_READ);
  if (!v->file) {
    err_set_string_arg(name.c_str());
    return ERR_READFILE;
  }
  qmMovieInfo info;
  // The movie reads through the file handle, which stays open until video_free.
  if (int32_t err = platform_movie_open(file_handle_io(v->file), &v->movie, &info)) {
    err_set_string_arg(name.c_str());
    return err;
  }
  // The program's rectangle and the shown one both start at the natural size.
  v->natural_width = v->width = v->shown_width = info.width;
  v->natural_height = v->height = v->shown_height = info.height;
  v->duration = info.duration_ms;
  v->seekable = info.seekable ? 1 : 0;
  v->frames = info.frames;
  v->format = info.format;
  v->header.type = OBJ_VIDEO;
  v->header.id = id.automatic ? ObjectId{0, v.get()} : id.id;
  {
    std::lock_guard<std::recursive_mutex> hold(g_video_mutex);
    // If the append fails, the unique_ptr still owns the video and frees it.
    if (!g_videos.append(&v->header)) return ERR_MEM;
  }
  report.ok = true;
  // release hands ownership to the list, which already holds the header.
  return push_new_id(L, id, v.release());
}

int32_t cmd_closevideo(qmState* L) {
  arg_check_count(L, 1, 1);
  close_video(L, video_arg(L, 1));
  return 0;
}

int32_t cmd_playvideo(qmState* L) {
  arg_check_count(L, 1, 3);
  qmDisplay* d = display_current();
  // Refusals are checked in order: a selected draw target, recording, a display that is not ready,
  // then a masked or transparent background.
  if (int32_t err = drawtarget_selection_error(d)) return err;
  if (display_system().recording) return ERR_WRONGCMDRECVIDEO;
  if (!d || d->win.state != DISPSTATE_OPEN || !d->bgpic) return ERR_WRONGUSAGE;
  if (d->bgpic->current.mask || d->bgpic->current.alpha) return ERR_VIDEOTRANS;
  qmVideo* v = video_arg(L, 1);
  // A position argument that is absent or Nil keeps the one set before; specials resolve against
  // the video's width.
  if (vm_get_top(L) >= 2 && vm_type(L, 2) != QM_TNIL)
    v->x = coord_resolve_special_x(to_i32(vm_arg_check_number(L, 2)), v->width, 0, 0.0);
  if (vm_get_top(L) >= 3 && vm_type(L, 3) != QM_TNIL)
    v->y = coord_resolve_special_y(to_i32(vm_arg_check_number(L, 3)), v->height, 0, 0.0);
  // A video on another display is stopped there first, which uncovers that display and rewinds the
  // video.
  if (v->display && v->display != d) stop(L, v);
  // A playing video halts so that its position is noted, then starts again from there.
  if (v->state == VIDEO_PLAYING) halt(v);
  if (v->state == VIDEO_ENDED) v->position = 0;
  // A video already shown on this display has its old rectangle drawn over whole; otherwise only
  // the holes change.
  const bool moved = shown(v);
  v->display = d;
  v->state = VIDEO_PLAYING;
  if (moved) {
    redraw(L, d);
  } else {
    update_holes(d);
  }
  // If the start fails, the video is left stopped and detached.
  if (int32_t err = start(v)) {
    v->state = VIDEO_STOPPED;
    v->display = nullptr;
    return err;
  }
  return 0;
}

int32_t cmd_stopvideo(qmState* L) {
  arg_check_count(L, 1, 1);
  stop(L, video_arg(L, 1));
  return 0;
}

int32_t cmd_pausevideo(qmState* L) {
  arg_check_count(L, 1, 1);
  qmVideo* v = video_arg(L, 1);
  if (v->state != VIDEO_PLAYING) return ERR_VIDNOTPLAYING;
  // The paused picture is the one due now, not the one the last idle step found.
  if (show_due(v)) platform_present_pending();
  // Halting after the paint notes the position the paused picture belongs to.
  halt(v);
  v->state = VIDEO_PAUSED;
  return 0;
}

int32_t cmd_resumevideo(qmState* L) {
  arg_check_count(L, 1, 1);
  qmVideo* v = video_arg(L, 1);
  if (v->state != VIDEO_PAUSED) return ERR_VIDNOTPAUSED;
  v->state = VIDEO_PLAYING;
  if (int32_t err = start(v)) {
    // A failed resume leaves the video paused.
    v->state = VIDEO_PAUSED;
    return err;
  }
  return 0;
}

int32_t cmd_seekvideo(qmState* L) {
  arg_check_count(L, 2, 2);
  qmVideo* v = video_arg(L, 1);
  const int64_t ms = to_i64(vm_arg_check_number(L, 2));
  if (!v->seekable) return ERR_SEEKFORMAT;
  // Example: a duration of 10000 allows 0 to 9999.
  if (ms < 0 || ms > v->duration - 1) return ERR_SEEKRANGE;
  const bool playing = v->state == VIDEO_PLAYING;
  halt(v);
  v->position = ms;
  // An ended video becomes paused at the new position, so ResumeVideo starts there.
  if (v->state == VIDEO_ENDED) v->state = VIDEO_PAUSED;
  // Only a video that was playing restarts; others just keep the new position.
  return playing ? start(v) : 0;
}

int32_t cmd_isvideo(qmState* L) {
  arg_check_count(L, 1, 1);
  const std::string name = arg_get_linked_file(L, 1, 0, nullptr);
  bool is_video = false;
  // A file that cannot be opened counts as no video.
  if (qmFileHandle* fh = qmos_open(name.c_str(), QMOS_MODE_READ)) {
    is_video = platform_movie_probe(file_handle_io(fh));
    qmos_close(fh);
  }
  vm_push_boolean(L, is_video);
  return 1;
}

int32_t cmd_setvideosize(qmState* L) {
  arg_check_count(L, 3, 3);
  qmVideo* v = video_arg(L, 1);
  const int32_t width = size_arg(L, 2, v->natural_width);
  const int32_t height = size_arg(L, 3, v->natural_height);
  if (width < 1 || height < 1) return ERR_BADDIMENSIONS;
  // Each shown frame is scaled into a picture of this size.
  if (!picture_size_allowed(width, height)) return ERR_MEM;
  v->width = width;
  v->height = height;
  // A shown video redraws, which recomputes its shown rectangle; a hidden one recomputes it
  // directly.
  if (shown(v)) {
    replace(L, v);
  } else {
    compute_shown(v);
  }
  return 0;
}

int32_t cmd_setvideoposition(qmState* L) {
  arg_check_count(L, 3, 3);
  qmVideo* v = video_arg(L, 1);
  v->x = coord_resolve_special_x(to_i32(vm_arg_check_number(L, 2)), v->width, 0, 0.0);
  v->y = coord_resolve_special_y(to_i32(vm_arg_check_number(L, 3)), v->height, 0, 0.0);
  // Only a shown video is redrawn at once.
  replace(L, v);
  return 0;
}

int32_t cmd_setvideovolume(qmState* L) {
  arg_check_count(L, 2, 2);
  qmVideo* v = video_arg(L, 1);
  bool fraction = false;
  const int64_t volume = to_i64(arg_get_number_or_percent(L, 2, 64, false, &fraction));
  // The percentage is of 64: "50%" gives 32. Numbers are clamped, so 100 gives 64.
  v->volume = int32_t(std::clamp<int64_t>(volume, 0, 64));
  // Applied to the live input only when this video owns it; otherwise the next start applies it.
  if (g_sound_owner == v) movie_sound_set_volume(v->volume);
  return 0;
}

// The frame's 0x00RRGGBB words as a new bitmap.
qmBitmap* frame_bitmap(const uint32_t* pixels, int32_t width, int32_t height, int32_t row_words) {
  qmBitmap* bm = qmos_alloc_bitmap(width, height);
  if (!bm) return nullptr;
  // bytes_per_row can exceed width times 4; the stride is in words.
  const int32_t stride = bm->bytes_per_row / 4;
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* src = pixels + size_t(y) * size_t(row_words);
    uint32_t* dst = bm->pixels + size_t(y) * size_t(stride);
    // Swapping the bytes turns 0x00RRGGBB into the bitmap's 0xBBGGRR00 order.
    for (int32_t x = 0; x < width; ++x) dst[x] = __builtin_bswap32(src[x]);
  }
  return bm;
}

int32_t cmd_getvideoframe(qmState* L) {
  arg_check_count(L, 3, 5);
  const NewId id = new_id_arg(L, 1);
  const int64_t where = to_i64(vm_arg_check_number(L, 2));
  qmVideo* v = video_arg(L, 3);
  const int32_t mode =
      vm_get_top(L) >= 4 && vm_type(L, 4) != QM_TNIL ? to_i32(vm_arg_check_number(L, 4)) : 0;
  // The accuracy is taken and not used: every grab is exact.
  if (vm_get_top(L) >= 5 && vm_type(L, 5) != QM_TNIL) vm_arg_check_number(L, 5);
  // Frames are grabbed only from a stopped video.
  if (v->state != VIDEO_STOPPED) return ERR_FGRABVIDSTATE;
  // Frame numbers start at 1; times run from 0 to duration minus 1, and only in seekable movies.
  if (mode == MOVIE_FRAME_BY_NUMBER) {
    if (where < 1) return ERR_VIDEOFRAME;
  } else if (mode == MOVIE_FRAME_BY_TIME) {
    if (!v->seekable) return ERR_SEEKFORMAT;
    if (where < 0 || where > v->duration - 1) return ERR_SEEKRANGE;
  } else {
    return ERR_WRONGUSAGE;
  }
  if (!id.automatic) {
    // An explicit brush id is checked before any decoding, so a refused id costs no grab.
    if (int32_t err = brush_lookup(L, id.id, false)) return err;
  }
  const uint32_t* pixels = nullptr;
  int32_t width = 0, height = 0, row = 0;
  if (int32_t err = platform_movie_get_frame(v->movie, where, mode, &pixels, &width, &height, &row))
    return err;
  // If the bitmap cannot be made, the grab fails with ERR_MEM.
  Planes frame(frame_bitmap(pixels, width, height, row));
  if (!frame.bitmap) return ERR_MEM;
  qmBrush* b = nullptr;
  if (int32_t err =
          brush_new_from_planes(id.id, BRUSHKIND_BITMAP, width, height, frame, -1, nullptr, &b))
    return err;
  return push_new_id(L, id, b);
}

int32_t cmd_isvideoplaying(qmState* L) {
  arg_check_count(L, 1, 1);
  qmVideo* v = video_arg(L, 1);
  // The idle step runs first, so a movie that just ran out already reports ENDED and not playing.
  idle_step(L);
  vm_push_boolean(L, v->state == VIDEO_PLAYING);
  return 1;
}

int32_t video_get_attribute(qmState* L, int32_t attribute) {
  qmVideo* v = nullptr;
  if (int32_t err = video_find(arg_get_id(L, 2), &v)) return err;
  switch (attribute) {
    case ATTRWIDTH:
      vm_push_number(L, v->width);
      return 1;
    case ATTRHEIGHT:
      vm_push_number(L, v->height);
      return 1;
    case ATTRNUMFRAMES:
      vm_push_number(L, double(v->frames));
      return 1;
    case ATTRDURATION:
      vm_push_number(L, double(v->duration));
      return 1;
    case ATTRPOSITION: {
      // The live time is used while the decode thread runs, the noted position otherwise; both are
      // clamped to 0 through duration.
      const int64_t at =
          platform_movie_playing(v->movie) ? platform_movie_get_time(v->movie) : v->position;
      vm_push_number(L, double(std::clamp<int64_t>(at, 0, std::max<int64_t>(v->duration, 0))));
      return 1;
    }
    case ATTRFORMAT:
      vm_push_string(L, v->format);
      return 1;
    case ATTRCANSEEK:
      vm_push_number(L, v->seekable);
      return 1;
    default:
      return ERR_UNKNOWNATTR;
  }
}

// The window of the display is about to go: its videos halt offscreen and keep their state.
void window_closing(qmDisplay* d) {
  // OFFSCREEN keeps a video's hole and its playing or paused state for video_reattach_display.
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    if (v->display != d || !shown(v)) continue;
    halt(v);
    v->previous_state = v->state;
    v->state = VIDEO_OFFSCREEN;
  }
}

// The null pair ends the table.
const qmCommand kVideoCommands[] = {
    {"OpenVideo", cmd_openvideo},           {"CloseVideo", cmd_closevideo},
    {"PlayVideo", cmd_playvideo},           {"StopVideo", cmd_stopvideo},
    {"PauseVideo", cmd_pausevideo},         {"ResumeVideo", cmd_resumevideo},
    {"SeekVideo", cmd_seekvideo},           {"IsVideo", cmd_isvideo},
    {"SetVideoSize", cmd_setvideosize},     {"SetVideoPosition", cmd_setvideoposition},
    {"SetVideoVolume", cmd_setvideovolume}, {"GetVideoFrame", cmd_getvideoframe},
    {"IsVideoPlaying", cmd_isvideoplaying}, {nullptr, nullptr},
};

// clang-format off
const CommandDoc kVideoDocs[] = {
    {"OpenVideo", "id, file", "the new video's handle when id is Nil", "ERR_READFILE, ERR_LOADVIDEO, ERR_MEM"},
    {"CloseVideo", "id", "", "ERR_FINDARRAY, ERR_FINDVIDEO"},
    {"PlayVideo", "id, x = as set, y = as set", "", "ERR_SELECTBRUSH, ERR_SELECTANIM, ERR_SELECTMASK, ERR_SELECTALPHACHANNEL, ERR_WRONGCMDRECVIDEO, ERR_WRONGUSAGE, ERR_VIDEOTRANS, ERR_FINDARRAY, ERR_FINDVIDEO, ERR_MEM", nullptr, {&kRefusedWhileBrushSelected}},
    {"StopVideo", "id", "", "ERR_FINDARRAY, ERR_FINDVIDEO"},
    {"PauseVideo", "id", "", "ERR_FINDARRAY, ERR_FINDVIDEO, ERR_VIDNOTPLAYING"},
    {"ResumeVideo", "id", "", "ERR_FINDARRAY, ERR_FINDVIDEO, ERR_VIDNOTPAUSED, ERR_MEM"},
    {"SeekVideo", "id, ms", "", "ERR_FINDARRAY, ERR_FINDVIDEO, ERR_SEEKFORMAT, ERR_SEEKRANGE, ERR_MEM"},
    {"IsVideo", "file", "True when the file opens as a movie", ""},
    {"SetVideoSize", "id, width, height (each a number or a per cent string of the movie's own size)", "", "ERR_FINDARRAY, ERR_FINDVIDEO, ERR_BADDIMENSIONS, ERR_MEM"},
    {"SetVideoPosition", "id, x, y", "", "ERR_FINDARRAY, ERR_FINDVIDEO"},
    {"SetVideoVolume", "id, volume (0 to 64 or a per cent string)", "", "ERR_FINDARRAY, ERR_FINDVIDEO"},
    {"GetVideoFrame", "brush, where, video, mode = 0 (where is a frame number from 1; 1: a time in ms), accuracy = 15 (every grab is exact)", "the brush's handle when brush is Nil", "ERR_FINDARRAY, ERR_FINDVIDEO, ERR_FGRABVIDSTATE, ERR_VIDEOFRAME, ERR_SEEKFORMAT, ERR_SEEKRANGE, ERR_WRONGUSAGE, ERR_MODIFYABR, ERR_LOCKEDOBJ, ERR_MEM"},
    {"IsVideoPlaying", "id", "True while it plays: not stopped, paused or at its end", "ERR_FINDARRAY, ERR_FINDVIDEO"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// Works as stream_find does: a missing handle gives ERR_FINDARRAY, a missing number gives
// ERR_FINDVIDEO with the number as argument.
int32_t video_find(const ObjectId& id, qmVideo** out) {
  *out = reinterpret_cast<qmVideo*>(g_videos.find(id));
  if (*out) return 0;
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDVIDEO;
}

bool video_on_display(const qmDisplay* d) {
  for (qmVideo* v = first_video(); v; v = next_video(v))
    if (v->display == d && shown(v)) return true;
  return false;
}

bool video_hit_test(const qmDisplay* d, int32_t x, int32_t y) {
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    if (v->display != d || !shown(v)) continue;
    // Compared in the same window pixels as shown_x, before the window offsets; the right and
    // bottom edges are found in 64 bits.
    if (x >= v->shown_x && y >= v->shown_y && int64_t(x) < int64_t(v->shown_x) + v->shown_width &&
        int64_t(y) < int64_t(v->shown_y) + v->shown_height)
      return true;
  }
  return false;
}

// OFFSCREEN videos get their saved state back. A playing one whose thread had stopped starts
// again, and falls back to paused if that fails. The display is repainted only when some video is
// shown.
void video_reattach_display(qmState* L, qmDisplay* d) {
  bool any = false;
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    if (v->display != d) continue;
    if (v->state == VIDEO_OFFSCREEN) v->state = v->previous_state;
    if (!shown(v)) continue;
    any = true;
    compute_shown(v);
    if (v->state == VIDEO_PLAYING) {
      if (platform_movie_playing(v->movie)) {
        platform_movie_set_size(v->movie, v->shown_width, v->shown_height);
      } else if (start(v) != 0) {
        v->state = VIDEO_PAUSED;
      }
    }
  }
  if (!any) return;
  refreshed(d);
  platform_present_pending();
  (void)L;
}

// Each video on the display is stopped, which uncovers it.
void video_detach_display(qmState* L, qmDisplay* d) {
  for (qmVideo* v = first_video(); v; v = next_video(v))
    if (v->display == d) stop(L, v);
}

qmMovie* video_movie(const qmVideo* v) {
  return v->movie;
}

// Halts without redrawing or rewinding: each video keeps the position halt noted and drops its
// display.
void video_stop_all(qmState* L) {
  for (qmVideo* v = first_video(); v; v = next_video(v)) {
    halt(v);
    v->state = VIDEO_STOPPED;
    v->display = nullptr;
  }
  (void)L;
}

// take_all empties the list first, and each next link is read before its video is freed.
void video_free_all(qmState* L) {
  std::lock_guard<std::recursive_mutex> hold(g_video_mutex);
  for (ObjectHeader* h = g_videos.take_all(); h;) {
    auto* v = reinterpret_cast<qmVideo*>(h);
    h = h->next;
    video_free(L, v);
  }
  g_sound_owner = nullptr;
}

// Registers the commands, name and docs, then the video list, the attribute handler and the
// display hooks; last, idle_step runs after every pump and next_due bounds the waits.
int32_t video_open(qmState* L) {
  vm_push_value(L, QM_GLOBALSINDEX);
  vm_register_commands(L, nullptr, kVideoCommands, 0);
  vm_set_top(L, 0);
  if (int32_t err = library_register_name(kVideoCommands, "video")) return err;
  if (int32_t err = library_describe(kVideoCommands, kVideoDocs)) return err;
  objlist_register(&g_videos.head);
  graphics_set_attribute_handler(OBJ_VIDEO, video_get_attribute);
  VideoHooks& hooks = video_hooks();
  hooks.on_display = video_on_display;
  hooks.hit_test = video_hit_test;
  hooks.detach_display = video_detach_display;
  hooks.reattach_display = video_reattach_display;
  hooks.window_closing = window_closing;
  hooks.refreshed = refreshed;
  platform_add_pump_finisher(idle_step);
  platform_add_wait_due(next_due);
  return 0;
}

}  // namespace qm

// The anim driver: detection, and the dispatch of every per-anim operation to the reader that
// opened the file.
#include <cstring>
#include <memory>
#include <new>

#include "anim/anim.h"
#include "anim/readers.h"
#include "display/codecs/gif.h"
#include "display/codecs/picture_io.h"
#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/plugins/plugins.h"

namespace qm {

namespace {

// kind_of reads at most the first 12 bytes of this probe; a shorter file leaves the rest of the
// zero-initialised buffer, which matches no signature.
constexpr size_t kProbeSize = 64;
// A plug-in of kind 2 is called through the manager's indirect path, which answers 0 to
// everything: such a plug-in never opens an anim.
constexpr int32_t kIndirectPluginKind = 2;

// The five entry points of an anim-loader plug-in. open_by_plugin accepts a plug-in only when all
// five are present, so the later dispatch calls them without checking for null.
struct AnimLoader {
  PluginFn<qmPluginOpenAnimFn> open;
  PluginFn<qmPluginLoadFrameFn> load;
  PluginFn<qmPluginFreeFrameFn> free_frame;
  PluginFn<qmPluginGetFrameDelayFn> delay;
  PluginFn<qmPluginCloseAnimFn> close;
};

// Looked up again on each call: every operation on a plug-in anim rebuilds this set from
// anim->plugin instead of keeping it in the record.
AnimLoader loader_of(const qmPluginEntry* e) {
  return {plugin_entry<qmPluginOpenAnimFn>(e, PLUGIN_EP_OPEN_ANIM),
          plugin_entry<qmPluginLoadFrameFn>(e, PLUGIN_EP_LOAD_FRAME),
          plugin_entry<qmPluginFreeFrameFn>(e, PLUGIN_EP_FREE_FRAME),
          plugin_entry<qmPluginGetFrameDelayFn>(e, PLUGIN_EP_GET_FRAME_DELAY),
          plugin_entry<qmPluginCloseAnimFn>(e, PLUGIN_EP_CLOSE_ANIM)};
}

// A loader needs the anim capability, a loaded handle with an entry, and a kind other than the
// indirect one.
bool is_anim_loader(const qmPluginNode* n) {
  return (n->caps & QMPLUGIN_CAP_ANIM) && n->handle && n->handle->entry &&
         n->handle->entry->kind != kIndirectPluginKind;
}

// A plug-in's report is used only when it describes frames the player can hold.
bool plugin_report_valid(const qmPluginAnimInfo& info) {
  // For example, a report of 0 frames or a 0-pixel width is refused, as is a size that
  // picture_size_allowed rejects.
  return info.width >= 1 && info.height >= 1 && info.frames >= 1 &&
         picture_size_allowed(info.width, info.height);
}

// The first anim-loader plug-in that takes the file; false when none does.
bool open_by_plugin(const char* name, qmAnimFile* anim, qmPluginAnimInfo* info) {
  // Plug-ins are tried in list order, and the first that accepts the file wins.
  for (qmPluginNode* n = plugin_list(); n; n = n->next) {
    if (!is_anim_loader(n)) continue;
    qmPluginEntry* e = n->handle->entry;
    const AnimLoader f = loader_of(e);
    if (!f.open || !f.load || !f.free_frame || !f.delay || !f.close) continue;
    *info = qmPluginAnimInfo{};
    void* handle = f.open(name, info);
    if (!handle) continue;
    // A plug-in that opened the file but reported unusable frames has its handle closed here, so
    // nothing stays open when the next plug-in is tried.
    if (!plugin_report_valid(*info)) {
      f.close(handle);
      continue;
    }
    anim->reader = handle;
    anim->kind = ANIMKIND_PLUGIN;
    anim->plugin = e;
    return true;
  }
  return false;
}

// IFF needs "FORM" at 0 and "ANIM" at 8, GIF a five-byte version tag, AVI "RIFF" and "AVI ".
// Everything else falls to the platform slot, which open_builtin declines.
qmAnimKind kind_of(const uint8_t* h) {
  if (!std::memcmp(h, "FORM", 4) && !std::memcmp(h + 8, "ANIM", 4)) return ANIMKIND_IFF;
  if (!std::memcmp(h, "GIF87", 5) || !std::memcmp(h, "GIF89", 5)) return ANIMKIND_GIF;
  if (!std::memcmp(h, "RIFF", 4) && !std::memcmp(h + 8, "AVI ", 4)) return ANIMKIND_AVI;
  return ANIMKIND_PLATFORM;
}

// The built-in reader of the kind; 0, ERR_MEM, ERR_USERABORT when the program must quit while the
// reader looks the file through, or ERR_OPENANIM2 when it does not take the file.
int32_t open_builtin(const char* name, qmAnimKind kind, qmAnimFile* anim, int32_t* width,
                     int32_t* height, int32_t* frames) {
  // The kind is set before the reader opens, so close_reader after a failure picks the matching
  // closer.
  anim->kind = kind;
  switch (kind) {
    case ANIMKIND_IFF: {
      qmIffAnim* r = nullptr;
      int32_t err = iffanim_open(name, &r, width, height, frames);
      anim->reader = r;
      // ERR_MEM and ERR_USERABORT pass through; any other failure becomes ERR_OPENANIM2.
      return err == ERR_MEM || err == ERR_USERABORT ? err : err ? ERR_OPENANIM2 : 0;
    }
    case ANIMKIND_AVI: {
      qmAviReader* r = nullptr;
      int32_t err = avi_open(name, &r, width, height, frames);
      anim->reader = r;
      // Only ERR_MEM passes through; a read error or a malformed file both become ERR_OPENANIM2.
      return err == ERR_MEM ? err : err ? ERR_OPENANIM2 : 0;
    }
    case ANIMKIND_GIF: {
      int32_t err = 0;
      qmGifReader* r = gifanim_open(name, width, height, frames, 0, &err);
      anim->reader = r;
      // Success needs both a reader and at least one frame. A reader with no frames stays in
      // anim->reader for the caller's close_reader.
      if (r && *frames > 0) return 0;
      if (err == ERR_MEM) return err;
      // A scan that a quit stopped is the quit.
      return platform_quit_requested() ? ERR_USERABORT : ERR_OPENANIM2;
    }
    default:
      return ERR_OPENANIM2;  // the platform slot declines every file
  }
}

// The kind decides which closer receives the reader. Afterwards the record no longer points at the
// closed reader.
void close_reader(qmAnimFile* anim) {
  switch (anim->kind) {
    case ANIMKIND_IFF:
      iffanim_close(static_cast<qmIffAnim*>(anim->reader));
      break;
    case ANIMKIND_GIF:
      gifanim_close(static_cast<qmGifReader*>(anim->reader));
      break;
    case ANIMKIND_AVI:
      avi_close(static_cast<qmAviReader*>(anim->reader));
      break;
    case ANIMKIND_PLUGIN:
      if (anim->reader) loader_of(anim->plugin).close(anim->reader);
      break;
    default:
      break;
  }
  anim->reader = nullptr;
}

}  // namespace

int32_t qmos_open_anim(const char* name, qmAnimFile** out, int32_t* width_out, int32_t* height_out,
                       int32_t* frames_out) {
  // The name goes into the error's string slot first, so an early ERR_READFILE carries it. It is
  // set again after a failed open, once the reader is closed.
  err_set_string_arg(name);
  uint8_t head[kProbeSize] = {};
  {
    // The file is opened only to fill the probe and is closed at the end of this block; the
    // readers open it again by name.
    FilePtr file(qmos_open(name, QMOS_MODE_READ));
    if (!file) return ERR_READFILE;
    qmos_read(file.get(), head, sizeof head);
  }
  // The file layer's allocations may throw while a reader opens: the record goes with them.
  std::unique_ptr<qmAnimFile> owner(new (std::nothrow) qmAnimFile{});
  qmAnimFile* anim = owner.get();
  if (!anim) return ERR_MEM;

  int32_t width = 0, height = 0, frames = 0;
  qmPluginAnimInfo info{};
  int32_t err = 0;
  // Plug-ins come before the built-in readers, even for a signature that a built-in reader knows.
  // The header decides only when no plug-in takes the file.
  if (open_by_plugin(name, anim, &info)) {
    width = info.width;
    height = info.height;
    frames = info.frames;
  } else {
    err = open_builtin(name, kind_of(head), anim, &width, &height, &frames);
  }
  if (err) {
    close_reader(anim);
    err_set_string_arg(name);
    return err;
  }
  // The open's size is kept: qmos_load_frame checks plug-in frames against it, and
  // qmos_load_frame_into checks bitmaps against it.
  anim->width = width;
  anim->height = height;
  *out = owner.release();
  if (width_out) *width_out = width;
  if (height_out) *height_out = height;
  if (frames_out) *frames_out = frames;
  return 0;
}

// The caller owns the returned frame and must give it back through qmos_free_anim_frame with the
// same anim, so that a plug-in frame reaches the plug-in's own free.
uint32_t* qmos_load_frame(qmAnimFile* anim, int32_t index) {
  if (!anim) return nullptr;
  switch (anim->kind) {
    case ANIMKIND_IFF:
      return iffanim_load_frame(static_cast<qmIffAnim*>(anim->reader), index);
    case ANIMKIND_GIF:
      return gifanim_load_frame(static_cast<qmGifReader*>(anim->reader), index);
    case ANIMKIND_AVI:
      return avi_load_frame(static_cast<qmAviReader*>(anim->reader), index);
    case ANIMKIND_PLUGIN: {
      const AnimLoader f = loader_of(anim->plugin);
      qmPluginAnimInfo info{};
      uint32_t* frame = f.load(anim->reader, index, &info);
      // Callers size their copies from the open's report: a frame of another size goes back.
      if (frame && (info.width != anim->width || info.height != anim->height)) {
        f.free_frame(frame);
        return nullptr;
      }
      return frame;
    }
    default:
      return nullptr;
  }
}

// ERR_MEM only when a built-in reader flagged its last failure as a lack of memory. Plug-in frames
// and unknown kinds always answer ERR_LOADFRAME.
int32_t qmos_frame_error(const qmAnimFile* anim) {
  if (!anim) return ERR_LOADFRAME;
  bool no_memory = false;
  switch (anim->kind) {
    case ANIMKIND_IFF:
      no_memory = iffanim_out_of_memory(static_cast<const qmIffAnim*>(anim->reader));
      break;
    case ANIMKIND_GIF:
      no_memory = gifanim_out_of_memory(static_cast<const qmGifReader*>(anim->reader));
      break;
    case ANIMKIND_AVI:
      no_memory = avi_out_of_memory(static_cast<const qmAviReader*>(anim->reader));
      break;
    default:
      break;
  }
  return no_memory ? ERR_MEM : ERR_LOADFRAME;
}

int32_t qmos_load_frame_into(qmAnimFile* anim, int32_t index, qmBitmap* bitmap) {
  if (!anim || !bitmap || bitmap->width != anim->width || bitmap->height != anim->height)
    return ERR_LOADFRAME;
  // bytes_per_row becomes a row length in 32-bit words for the direct decoders and for the copy
  // loop below.
  const int32_t pixels_per_row = bitmap->bytes_per_row / 4;
  switch (anim->kind) {
    case ANIMKIND_IFF:
      // IFF and AVI decode straight into the bitmap in swapped word order. GIF and plug-in frames
      // go through a separate frame that is swapped while it is copied.
      return iffanim_load_frame_into(static_cast<qmIffAnim*>(anim->reader), index, bitmap->pixels,
                                     pixels_per_row, true)
                 ? 0
                 : qmos_frame_error(anim);
    case ANIMKIND_AVI:
      return avi_load_frame_into(static_cast<qmAviReader*>(anim->reader), index, bitmap->pixels,
                                 pixels_per_row, true)
                 ? 0
                 : qmos_frame_error(anim);
    default: {
      uint32_t* frame = qmos_load_frame(anim, index);
      if (!frame) return qmos_frame_error(anim);
      for (int32_t y = 0; y < anim->height; ++y) {
        const uint32_t* s = frame + size_t(y) * size_t(anim->width);
        uint32_t* d = bitmap->pixels + size_t(y) * size_t(pixels_per_row);
        // Each word is byte-reversed: for example, 0x00112233 becomes 0x33221100, the same order
        // the swapped direct decoders write.
        for (int32_t x = 0; x < anim->width; ++x) d[x] = __builtin_bswap32(s[x]);
      }
      qmos_free_anim_frame(anim, frame);
      return 0;
    }
  }
}

// A null frame is ignored. Plug-in frames go back to the plug-in, and all others to
// qmos_free_pixels.
void qmos_free_anim_frame(qmAnimFile* anim, uint32_t* frame) {
  if (!frame) return;
  if (anim && anim->kind == ANIMKIND_PLUGIN)
    loader_of(anim->plugin).free_frame(frame);
  else
    qmos_free_pixels(frame);
}

// The answer is the frame's delay as its reader gives it; a null anim, an AVI or the platform slot
// answer 0.
int32_t qmos_anim_frame_delay(qmAnimFile* anim, int32_t index) {
  if (!anim) return 0;
  switch (anim->kind) {
    case ANIMKIND_IFF:
      return iffanim_frame_delay(static_cast<qmIffAnim*>(anim->reader), index);
    case ANIMKIND_GIF:
      return gifanim_frame_delay(static_cast<qmGifReader*>(anim->reader), index);
    case ANIMKIND_PLUGIN:
      return loader_of(anim->plugin).delay(anim->reader, index);
    default:
      return 0;  // AVI frames carry no delay of their own; the platform slot has none
  }
}

qmAnimFile* qmos_anim_copy(const qmAnimFile* anim) {
  // Only AVI anims are copied, and avi_copy also refuses a reader without an index. The copy keeps
  // the record's fields and gets its own reader.
  if (!anim || anim->kind != ANIMKIND_AVI) return nullptr;
  qmAviReader* r = avi_copy(static_cast<const qmAviReader*>(anim->reader));
  if (!r) return nullptr;
  auto* copy = new (std::nothrow) qmAnimFile(*anim);
  if (!copy) {
    avi_close(r);
    return nullptr;
  }
  copy->reader = r;
  return copy;
}

void qmos_close_anim(qmAnimFile* anim) {
  if (!anim) return;
  close_reader(anim);
  delete anim;
}

// Answers 1 only for a file that opens with more than one frame. Any open error, or a single
// frame, answers 0.
int32_t qmos_anim_info(const char* name) {
  qmAnimFile* anim = nullptr;
  int32_t frames = 0;
  if (qmos_open_anim(name, &anim, nullptr, nullptr, &frames)) return 0;
  qmos_close_anim(anim);
  return frames > 1 ? 1 : 0;
}

}  // namespace qm

// The "sound" library's start-up and its sample commands. The audio device opens with the first
// command that makes something to play; when it cannot open, or the player runs without sound,
// every command succeeds without effect.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "display/graphics.h"
#include "engine/endian.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/os/qmos.h"
#include "runtime/plugins/plugins.h"
#include "sound/channels.h"
#include "sound/library.h"
#include "sound/library_internal.h"
#include "sound/sample_edit.h"
#include "stdlib/dos_internal.h"
#include "stdlib/memblock.h"

namespace qm {

using sound_internal::audio_up;
using sound_internal::clamp_volume;
using sound_internal::format_from_script;
using sound_internal::format_to_script;
using sound_internal::free_existing;
using sound_internal::kMinPitch;
using sound_internal::lazy_start;
using sound_internal::no_sound;
using sound_internal::sample_add;
using sound_internal::sample_find;

namespace {

// Script-visible sample formats.
constexpr int32_t kMono8 = 0, kMono16 = 1, kStereo8 = 2, kStereo16 = 3;

// The panning specials of the graphics library.
constexpr int32_t kPanCenter = -100000, kPanLeft = -90000, kPanRight = -80000;

// Specials are tested before clamping because all three are negative and would otherwise clamp to
// 0; -100000 gives 128, while an ordinary -5 gives 0 and 300 gives 255.
int32_t panning_of(double v) {
  const int64_t p = to_i64(v);
  if (p == kPanCenter) return 128;
  if (p == kPanLeft) return 0;
  if (p == kPanRight) return 255;
  return p < 0 ? 0 : p > 255 ? 255 : int32_t(p);
}

// Looks up the sample named by argument n; when the lookup fails, its error code goes to
// vm_command_fail.
qmSample* sample_arg(qmState* L, int32_t n) {
  qmSample* s = nullptr;
  if (int32_t err = sample_find(arg_get_id(L, n), &s)) vm_command_fail(L, err);
  return s;
}

// ---- commands -----------------------------------------------------------------------------------

int32_t cmd_loadsample(qmState* L) {
  // The id and file name are read before the device is opened, and a device that cannot open ends
  // the command with no results. The steps after that run in a fixed order: free the id, then
  // load, then add.
  arg_check_count(L, 2, 2);
  if (no_sound()) return 0;
  const NewId id = new_id_arg(L, 1);
  const std::string name = arg_get_linked_file(L, 2, 0, nullptr);
  if (!lazy_start()) return 0;
  // Any sample holding the id is freed before the file is read, so the old one is already gone
  // when the load fails.
  if (int32_t err = free_existing(L, id)) return err;
  err_set_string_arg(name.c_str());
  // report.ok becomes true only once the load returned 0, so the report sees every earlier return
  // as a failure.
  ConsoleReport report(MSG_LOADING_SAMPLE, name);
  qmSampleData* data = nullptr;
  int32_t rate = 0;
  if (int32_t err = qmos_sample_load(name.c_str(), &data, nullptr, &rate, nullptr)) return err;
  report.ok = true;
  int32_t results = 0;
  // sample_add sets results to the number of values it pushed. The docs name the new handle as the
  // value pushed when id is Nil.
  if (int32_t err = sample_add(L, id, data, rate, &results)) return err;
  return results;
}

// Reads length frames of 16-bit values (swapped when asked) or 8-bit ones from bytes.
int32_t create_from_bytes(const uint8_t* bytes, int64_t size, int32_t format, bool swap,
                          uint8_t** out) {
  // At least one byte is allocated so that a zero size still yields a buffer. Bytes are swapped in
  // pairs only for 16-bit formats: 0x12 0x34 becomes 0x34 0x12. With an odd size, the last byte
  // stays as it is because of the i + 1 < size test.
  auto* buffer = static_cast<uint8_t*>(qmos_alloc(size_t(size > 0 ? size : 1), 0));
  if (!buffer) return ERR_MEM;
  if (size > 0) std::memcpy(buffer, bytes, size_t(size));
  if (swap && (format == SAMPLE_MONO16 || format == SAMPLE_STEREO16)) {
    for (int64_t i = 0; i + 1 < size; i += 2) std::swap(buffer[i], buffer[i + 1]);
  }
  *out = buffer;
  return 0;
}

int32_t cmd_createsample(qmState* L) {
  // The table in argument 2 holds the values or the source options. Format defaults to the
  // script's MONO8, and a length of 0 means "as many as given".
  arg_check_count(L, 3, 5);
  if (no_sound()) return 0;
  const NewId id = new_id_arg(L, 1);
  if (!lazy_start()) return 0;
  if (vm_type(L, 2) != QM_TTABLE) return ERR_TABEXPECTED;
  const int32_t pitch = to_i32(vm_arg_check_number(L, 3));
  const int32_t format = format_from_script(to_i64(vm_arg_opt_number(L, 4, kMono8)));
  if (format < 0) return ERR_WRONGUSAGE;
  const int64_t length_arg = to_i64(vm_arg_opt_number(L, 5, 0));
  if (length_arg < 0) return ERR_WRONGUSAGE;
  // The pitch is checked only after the format and length, so a bad format reports ERR_WRONGUSAGE
  // first.
  if (pitch < kMinPitch) return ERR_LOWFREQ;
  if (int32_t err = free_existing(L, id)) return err;
  const int32_t frame_bytes = qmos_sample_frame_bytes(format);
  const int32_t channels = format == SAMPLE_STEREO8 || format == SAMPLE_STEREO16 ? 2 : 1;
  const bool wide = format == SAMPLE_MONO16 || format == SAMPLE_STEREO16;
  char source[16] = "pcm";
  opt_get_string(L, 2, "source", source, sizeof source, nullptr);
  uint8_t* buffer = nullptr;
  int64_t frames = length_arg;
  if (strcasecmp(source, "pcm") == 0) {
    int64_t count = 0;
    // With no length, the table's entries are counted from index 0 up to the first nil, capped at
    // INT32_MAX. Six values in stereo give 3 frames; five values in stereo, or an empty table, are
    // refused.
    if (frames == 0) {
      for (;; ++count) {
        vm_raw_geti(L, 2, int32_t(count));
        const bool nil = vm_type(L, -1) == QM_TNIL;
        vm_pop(L, 1);
        if (nil || count >= INT32_MAX) break;
      }
      if (count == 0 || count % channels != 0) return ERR_WRONGUSAGE;
      frames = count / channels;
    }
    // Division keeps frames * frame_bytes from overflowing in the limit test.
    if (frames > SAMPLE_MAX_BYTES / frame_bytes) return ERR_MEM;
    count = frames * channels;
    buffer = static_cast<uint8_t*>(qmos_alloc(size_t(frames * frame_bytes), 0));
    if (!buffer) return ERR_MEM;
    // With an explicit length longer than the table, the missing entries read as nil and are
    // stored as 0, as is any entry that is not a number.
    for (int64_t i = 0; i < count; ++i) {
      vm_raw_geti(L, 2, int32_t(i));
      const int64_t v = vm_type(L, -1) == QM_TNUMBER ? to_i64(vm_to_number(L, -1)) : 0;
      vm_pop(L, 1);
      const int64_t lo = wide ? -32768 : -128, hi = wide ? 32767 : 127;
      // A value outside the signed range of the width frees the partly filled buffer and fails:
      // -128..127 for 8 bits, -32768..32767 for 16 bits.
      if (v < lo || v > hi) {
        qmos_free(buffer);
        return ERR_SMPRANGE;
      }
      if (wide) {
        const int16_t s = int16_t(v);
        // The 16-bit value is copied in host byte order.
        std::memcpy(buffer + i * 2, &s, 2);
      } else {
        // 8-bit values are stored as signed bytes, so -1 becomes 0xFF.
        buffer[i] = uint8_t(int8_t(v));
      }
    }
  } else if (strcasecmp(source, "file") == 0 || strcasecmp(source, "memory") == 0) {
    const bool from_file = strcasecmp(source, "file") == 0;
    ObjectId object;
    // For "file" the id option names an open file object; for "memory" it names a memory block.
    // "swap" asks for 16-bit byte pairs to be reversed.
    opt_get_id(L, 2, "id", &object, nullptr);
    int32_t swap = 0;
    opt_get_int(L, 2, "swap", &swap, nullptr);
    if (frames > SAMPLE_MAX_BYTES / frame_bytes) return ERR_MEM;
    const int64_t bytes = frames * frame_bytes;
    if (from_file) {
      // A file source needs an explicit length. A memory source accepts 0, which makes a
      // zero-frame sample on a one-byte buffer.
      if (frames == 0) return ERR_WRONGUSAGE;
      dos::FileObject* f = nullptr;
      if (int32_t err = dos::file_object_find(object, &f)) return err;
      if (f->access == dos::ACCESS_WRITE) return ERR_WRITEONLY;
      if (bytes > SAMPLE_MAX_BYTES) return ERR_MEM;
      buffer = static_cast<uint8_t*>(qmos_alloc(size_t(bytes > 0 ? bytes : 1), 0));
      if (!buffer) return ERR_MEM;
      // The file must still hold at least the requested bytes, and the read must succeed;
      // otherwise the buffer is freed and ERR_READ is returned.
      if (int64_t(dos::file_bytes_left(f)) < bytes ||
          dos::file_read(f, buffer, uint64_t(bytes)) != 0) {
        qmos_free(buffer);
        return ERR_READ;
      }
      uint8_t* swapped = nullptr;
      // create_from_bytes copies the read bytes into a fresh buffer, applying the swap, and the
      // read buffer is then freed in either case.
      int32_t err = create_from_bytes(buffer, bytes, format, swap != 0, &swapped);
      qmos_free(buffer);
      if (err) return err;
      buffer = swapped;
    } else {
      MemBlock* m = nullptr;
      if (int32_t err = memblock_find(object, &m)) return err;
      double offset_arg = 0;
      opt_get_float(L, 2, "offset", &offset_arg, nullptr);
      const int64_t offset = to_i64(offset_arg);
      if (offset < 0) return ERR_WRONGUSAGE;
      // The test is written as offset > size - bytes so that offset + bytes cannot overflow. With
      // size 100 and bytes 40, offset 60 passes and 61 fails.
      if (bytes > int64_t(m->size) || offset > int64_t(m->size) - bytes) return ERR_MEMRANGE;
      if (int32_t err = create_from_bytes(m->data + offset, bytes, format, swap != 0, &buffer))
        return err;
    }
  } else {
    return ERR_WRONGUSAGE;
  }
  // qmos_sample_create takes the buffer. Only when it returns null is the buffer still this
  // function's to free.
  qmSampleData* data = qmos_sample_create(buffer, int32_t(frames), format);
  if (!data) {
    qmos_free(buffer);
    return ERR_MEM;
  }
  int32_t results = 0;
  if (int32_t err = sample_add(L, id, data, pitch, &results)) return err;
  return results;
}

int32_t cmd_freesample(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  qmSample* s = sample_arg(L, 1);
  // A sample whose data has a lock count above 0 is refused rather than deleted.
  if (s->data->lock > 0) return ERR_LOCKEDOBJ;
  sound_internal::sample_delete(L, s);
  return 0;
}

int32_t cmd_issample(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  // Pushes whether the linked file passes qmos_sample_check, without loading it as a sample.
  const std::string name = arg_get_linked_file(L, 1, 0, nullptr);
  vm_push_boolean(L, qmos_sample_check(name.c_str()));
  return 1;
}

int32_t cmd_issound(qmState* L) {
  arg_check_count(L, 0, 0);
  // lazy_start opens the device when it is not open yet, so asking this question may start audio.
  vm_push_boolean(L, lazy_start());
  return 1;
}

int32_t cmd_playsample(qmState* L) {
  const int32_t argc = vm_get_top(L);
  arg_check_count(L, 1, 0);
  if (no_sound() || !audio_up()) return 0;
  // Arguments come in pairs of id and optional second value, at most four pairs. Nine arguments
  // give (9 + 1) / 2 = 5 and are refused.
  if ((argc + 1) / 2 > 4) return ERR_WRONGUSAGE;
  // What this call prepared is released again when a later pair fails, so that a failed call
  // leaves no channel waiting for the next start.
  auto fail = [](int32_t err) {
    qmos_channels_release_prepared();
    return err;
  };
  // Each pair only prepares a channel. qmos_channels_start_prepared starts them all together once
  // every pair succeeded, so the samples begin in step.
  for (int32_t n = 1; n <= argc; n += 2) {
    qmSample* s = nullptr;
    if (int32_t err = sample_find(arg_get_id(L, n), &s)) return fail(err);
    // Defaults come from the sample's stored volume, panning and pitch, so an option overrides
    // them only for this play.
    int32_t passes = 1, volume = s->volume, pan = s->panning, pitch = s->pitch;
    int64_t time = 0;
    const int32_t opt = n + 1;
    if (opt <= argc && vm_type(L, opt) == QM_TTABLE) {
      double t = 0;
      int32_t time_given = 0, times_given = 0, pan_given = 0;
      opt_get_float(L, opt, "time", &t, &time_given);
      int32_t times = 1;
      opt_get_int(L, opt, "times", &times, &times_given);
      double v = volume;
      int32_t volume_given = 0;
      bool fraction = false;
      // The volume accepts a number or a per cent string on a base of 64, clamped to 0..64 by
      // clamp_volume.
      opt_get_number_or_percent(L, opt, "volume", 64, false, &v, &fraction, &volume_given);
      if (volume_given) volume = clamp_volume(v);
      double p = 0;
      opt_get_float(L, opt, "panning", &p, &pan_given);
      if (pan_given) pan = panning_of(p);
      opt_get_int(L, opt, "pitch", &pitch, nullptr);
      // "times" takes precedence over "time". A time is used only when times was not given, and
      // must be at least 1.
      if (times_given) {
        passes = times;
      } else if (time_given) {
        time = to_i64(t);
        if (time < 1) return fail(ERR_WRONGUSAGE);
      }
    } else if (opt <= argc && vm_type(L, opt) != QM_TNIL) {
      // A plain second value that is neither a table nor nil is the number of passes.
      passes = to_i32(vm_arg_check_number(L, opt));
    }
    if (pitch < kMinPitch) return fail(ERR_LOWFREQ);
    // Negative passes become 0; the docs give 0 as playing without end.
    if (passes < 0) passes = 0;
    if (int32_t err = qmos_sample_play(s->data, s->header.id, s->format, s->length, pitch, volume,
                                       pan, time, passes))
      return fail(err);
  }
  qmos_channels_start_prepared();
  return 0;
}

int32_t cmd_stopsample(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  qmSample* s = sample_arg(L, 1);
  // The sample is looked up even with the device down, so a wrong id still fails.
  if (audio_up()) qmos_sample_stop(s->data);
  return 0;
}

int32_t cmd_waitsampleend(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  qmSample* s = sample_arg(L, 1);
  if (!audio_up()) return 0;
  // wait_until loops until no channel plays this sample's data, or until the user aborts.
  return sound_internal::wait_until(
      L, [](void* data) { return !qmos_sample_is_playing(static_cast<qmSampleData*>(data)); },
      s->data);
}

int32_t cmd_issampleplaying(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  qmSample* s = sample_arg(L, 1);
  // The finished channels are released before the playing check, as the position attribute also
  // does.
  if (audio_up()) sound_release_finished();
  vm_push_boolean(L, audio_up() && qmos_sample_is_playing(s->data));
  return 1;
}

// SetVolume, SetPitch and SetPanning.
enum class Param { kVolume, kPitch, kPanning };
// With the device down, the command returns before storing anything, so the sample's values stay
// unchanged.
int32_t set_param(qmState* L, Param which) {
  arg_check_count(L, 2, 2);
  if (no_sound()) return 0;
  qmSample* s = sample_arg(L, 1);
  if (!audio_up()) return 0;
  switch (which) {
    case Param::kVolume: {
      bool fraction = false;
      s->volume = clamp_volume(arg_get_number_or_percent(L, 2, 64, false, &fraction));
      break;
    }
    case Param::kPitch: {
      const int32_t pitch = to_i32(vm_arg_check_number(L, 2));
      if (pitch < kMinPitch) return ERR_LOWFREQ;
      // The pitch returns before qmos_channel_update_params, so channels already playing keep
      // their pitch.
      s->pitch = pitch;  // heard from the next PlaySample on
      return 0;
    }
    case Param::kPanning:
      s->panning = panning_of(vm_arg_check_number(L, 2));
      break;
  }
  // Volume and panning are both passed on each call, so the one not changed goes along with its
  // stored value.
  qmos_channel_update_params(s->data, s->volume, s->panning);
  return 0;
}

int32_t cmd_setvolume(qmState* L) {
  return set_param(L, Param::kVolume);
}
int32_t cmd_setpitch(qmState* L) {
  return set_param(L, Param::kPitch);
}
int32_t cmd_setpanning(qmState* L) {
  return set_param(L, Param::kPanning);
}
// Accepts any arguments and does nothing.
int32_t cmd_setmastervolume(qmState*) {
  return 0;
}

int32_t cmd_savesample(qmState* L) {
  arg_check_count(L, 2, 3);
  if (no_sound()) return 0;
  qmSample* s = sample_arg(L, 1);
  const char* name = arg_get_file_name(L, 2, ERR_WRITEFILE);
  // Format 0 writes a WAVE file. Any other value up to UINT32_MAX is handed to a saver plug-in's
  // format; negative or larger values are unknown.
  const int64_t format = to_i64(vm_arg_opt_number(L, 3, 0));
  if (format == 0) return qmos_sample_save_wave(name, s->data, s->pitch);
  if (format < 0 || format > int64_t(UINT32_MAX)) return ERR_UNKNOWNSMPOUT;
  return qmos_sample_save_plugin(name, s->data, s->pitch, uint32_t(format));
}

int32_t cmd_getsampledata(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  qmSample* s = sample_arg(L, 1);
  const qmSampleData* d = s->data;
  // Stereo values are interleaved, left then right, so the table holds frames * channels entries
  // from index 0.
  const int64_t count = int64_t(d->frames) * d->channels;
  vm_new_table(L);
  const auto* bytes = static_cast<const uint8_t*>(d->data);
  const bool big = (d->flags & SAMPLE_BIG_ENDIAN) != 0;
  for (int64_t i = 0; i < count; ++i) {
    int32_t v;
    // 16-bit values are read with the byte order the data's flags declare, so the result does not
    // depend on the host.
    if (d->bits == 16) {
      v = big ? int16_t(get_be16(bytes + i * 2)) : int16_t(get_le16(bytes + i * 2));
    } else {
      // Unsigned 8-bit data is shifted down by 128, so every 8-bit value comes out in -128..127;
      // the unsigned byte 200 gives 72.
      v = (d->flags & SAMPLE_SIGNED) ? int8_t(bytes[i]) : int32_t(bytes[i]) - 128;
    }
    vm_push_number(L, v);
    vm_raw_seti(L, -2, int32_t(i));
  }
  // Returns the table and the frame count as two results.
  vm_push_number(L, d->frames);
  return 2;
}

int32_t cmd_copysample(qmState* L) {
  arg_check_count(L, 2, 2);
  if (no_sound()) return 0;
  qmSample* source = sample_arg(L, 1);
  const NewId id = new_id_arg(L, 2);
  // An explicit id equal to the source's is refused, since free_existing would free the source
  // being copied.
  if (!id.automatic && id.id == source->header.id) return ERR_WRONGUSAGE;
  // The data is copied before free_existing runs, and each failure after it frees the copy.
  qmSampleData* data = qmos_sample_copy(source->data);
  if (!data) return ERR_MEM;
  if (int32_t err = free_existing(L, id)) {
    qmos_sample_free(data);
    return err;
  }
  RefNode* refs = nullptr;
  if (source->header.refs && !(refs = reflist_copy(L, source->header.refs))) {
    qmos_sample_free(data);
    return ERR_MEM;
  }
  int32_t results = 0;
  qmSample* copy = nullptr;
  // On failure the copied references are freed; on success they are attached to the copy along
  // with the source's volume, panning, format and length, replacing what sample_add set.
  if (int32_t err = sample_add(L, id, data, source->pitch, &results, &copy)) {
    reflist_free(L, refs);
    return err;
  }
  copy->header.refs = refs;
  copy->volume = source->volume;
  copy->panning = source->panning;
  copy->format = source->format;
  copy->length = source->length;
  return results;
}

// The sample conversion's options of the table at t: "loop", "offset", "start" and "end", checked
// against the source.
int32_t read_window(qmState* L, int32_t t, const qmSampleData* source, ConvertWindow* w) {
  // loop defaults to on and the window values to 0; convert_window_check judges them against the
  // source.
  int32_t loop = 1;
  double offset = 0, start = 0, end = 0;
  opt_get_int(L, t, "loop", &loop, nullptr);
  opt_get_float(L, t, "offset", &offset, nullptr);
  opt_get_float(L, t, "start", &start, nullptr);
  opt_get_float(L, t, "end", &end, nullptr);
  w->loop = loop != 0;
  w->offset = to_i64(offset);
  w->start = to_i64(start);
  w->end = to_i64(end);
  return convert_window_check(source, w);
}

int32_t cmd_mixsample(qmState* L) {
  const int32_t argc = vm_get_top(L);
  // At least six arguments: id, count, pitch, format, and then one or more pairs of a sample and
  // an optional options table.
  arg_check_count(L, 6, 0);
  if (no_sound()) return 0;
  const NewId id = new_id_arg(L, 1);
  if (!lazy_start()) return 0;
  const int64_t count = to_i64(vm_arg_check_number(L, 2));
  const int32_t pitch = to_i32_sat(vm_arg_check_number(L, 3));
  const int32_t format = format_from_script(to_i64(vm_arg_check_number(L, 4)));
  // Pairs must be complete. Seven arguments leave (7 - 4) % 2 = 1 and are refused.
  if ((argc - 4) % 2 != 0 || format < 0 || count < 1) return ERR_WRONGUSAGE;
  if (pitch < kMinPitch) return ERR_LOWFREQ;
  const int32_t frame_bytes = qmos_sample_frame_bytes(format);
  if (count > SAMPLE_MAX_BYTES / frame_bytes) return ERR_MEM;
  std::vector<MixSource> sources;
  for (int32_t n = 5; n < argc; n += 2) {
    qmSample* s = nullptr;
    if (int32_t err = sample_find(arg_get_id(L, n), &s)) return err;
    MixSource m;
    m.sample = s->data;
    m.pitch = s->pitch;
    if (vm_type(L, n + 1) == QM_TTABLE) {
      const int32_t t = n + 1;
      double p = 0, offset = 0, threshold = 0, length = 0;
      int32_t pitch_given = 0, length_given = 0, loop = 1;
      opt_get_float(L, t, "pitch", &p, &pitch_given);
      if (pitch_given) {
        if (p < 1) return ERR_WRONGUSAGE;
        m.pitch = to_i32_sat(p);
      }
      opt_get_float(L, t, "offset", &offset, nullptr);
      // Written as !(offset >= 0) so that a NaN offset is refused along with negative ones.
      if (!(offset >= 0)) return ERR_SMPRANGE;
      m.offset = offset;
      opt_get_float(L, t, "threshold", &threshold, nullptr);
      m.threshold = to_i64(threshold);
      opt_get_float(L, t, "length", &length, &length_given);
      // A given length below 0 is clamped to 0.
      if (length_given) m.length = std::max<int64_t>(to_i64(length), 0);
      opt_get_int(L, t, "loop", &loop, nullptr);
      m.loop = loop != 0;
      opt_get_float(L, t, "scale", &m.scale, nullptr);
    } else if (vm_type(L, n + 1) != QM_TNIL) {
      return ERR_TABEXPECTED;
    }
    sources.push_back(m);
  }
  // count * frame_bytes cannot overflow here because of the check against SAMPLE_MAX_BYTES above.
  auto* buffer = static_cast<uint8_t*>(qmos_sample_alloc_present(size_t(count * frame_bytes)));
  if (!buffer) return ERR_MEM;
  // The sources are mixed at the target pitch into the new buffer in the target format's layout.
  sample_mix(sources.data(), sources.size(), pitch, format_layout(format), buffer, count);
  qmSampleData* data = qmos_sample_create(buffer, int32_t(count), format);
  if (!data) {
    qmos_free(buffer);
    return ERR_MEM;
  }
  // Only now that the sources have been read may a sample of the new one's number go: it can be
  // one of them.
  if (int32_t err = free_existing(L, id)) {
    qmos_sample_free(data);
    return err;
  }
  int32_t results = 0;
  if (int32_t err = sample_add(L, id, data, pitch, &results)) return err;
  return results;
}

int32_t cmd_insertsample(qmState* L) {
  arg_check_count(L, 3, 5);
  if (no_sound()) return 0;
  qmSample* source = sample_arg(L, 1);
  qmSample* dest = sample_arg(L, 2);
  // Inserting a sample into itself is refused, since its data is replaced while being read.
  if (source == dest) return ERR_WRONGUSAGE;
  const int64_t dest_frames = dest->data->frames, source_frames = source->data->frames;
  // The position is clamped to 0..dest_frames, so 150 on a 100-frame destination appends at the
  // end.
  const int64_t position = std::clamp<int64_t>(to_i64(vm_arg_check_number(L, 3)), 0, dest_frames);
  int64_t length = to_i64(vm_arg_opt_number(L, 4, 0));
  // A length below 1 or beyond the source means the whole source.
  if (length < 1 || length > source_frames) length = source_frames;
  ConvertWindow window;
  if (vm_type(L, 5) == QM_TTABLE) {
    if (int32_t err = read_window(L, 5, source->data, &window)) return err;
  } else if (int32_t err = convert_window_check(source->data, &window)) {
    return err;
  }
  // The destination is checked for playing and for locks only after the window passed.
  if (sample_is_playing(dest->data)) return ERR_MODIFYPSMP;
  if (dest->data->lock > 0) return ERR_LOCKEDOBJ;
  const int64_t frame_bytes = dest->data->bytes_per_frame;
  // The new frame count is the old count plus the inserted length. The limit test divides so that
  // the multiplication cannot overflow.
  const int64_t frames = dest_frames + length;
  if (frames > SAMPLE_MAX_BYTES / frame_bytes) return ERR_MEM;
  auto* buffer =
      static_cast<uint8_t*>(qmos_alloc(size_t(frames > 0 ? frames * frame_bytes : 1), 0));
  if (!buffer) return ERR_MEM;
  const auto* old = static_cast<const uint8_t*>(dest->data->data);
  // Head, converted source, tail: with 10 frames, position 4 and length 3, the result is old 0..3,
  // three new frames, then old 4..9 at frames 7..12.
  if (position > 0) std::memcpy(buffer, old, size_t(position * frame_bytes));
  // The source is converted into the destination's layout, so the samples may differ in format.
  sample_convert(source->data, window, sample_layout(dest->data), buffer + position * frame_bytes,
                 length);
  if (dest_frames > position)
    std::memcpy(buffer + (position + length) * frame_bytes, old + position * frame_bytes,
                size_t((dest_frames - position) * frame_bytes));
  qmos_sample_replace_data(dest->data, buffer, int32_t(frames));
  // length holds the byte size, which is kept in step with the new frame count.
  dest->length = int32_t(frames * frame_bytes);
  return 0;
}

// The null entry ends the table; sound_commands' loop stops at the first null name.
const qmCommand kSoundCommands[] = {
    {"LoadSample", cmd_loadsample},
    {"CreateSample", cmd_createsample},
    {"FreeSample", cmd_freesample},
    {"IsSample", cmd_issample},
    {"IsSound", cmd_issound},
    {"PlaySample", cmd_playsample},
    {"StopSample", cmd_stopsample},
    {"WaitSampleEnd", cmd_waitsampleend},
    {"IsSamplePlaying", cmd_issampleplaying},
    {"SetVolume", cmd_setvolume},
    {"SetPitch", cmd_setpitch},
    {"SetPanning", cmd_setpanning},
    {"SetMasterVolume", cmd_setmastervolume},
    {"SaveSample", cmd_savesample},
    {"GetSampleData", cmd_getsampledata},
    {"MixSample", cmd_mixsample},
    {"CopySample", cmd_copysample},
    {"InsertSample", cmd_insertsample},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kSampleDocs[] = {
    {"LoadSample", "id, file", "the new sample's handle when id is Nil", "ERR_LOCKEDOBJ, ERR_READFILE, ERR_UNKNOWNMUSFMT, ERR_STREAMASSAMPLE, ERR_8OR16BITONLY, ERR_MEM, ERR_USERABORT"},
    {"CreateSample", "id, data{source, id, swap, offset}, pitch, format = #MONO8, length = 0 (every value given)", "the new sample's handle when id is Nil", "ERR_TABEXPECTED, ERR_WRONGUSAGE, ERR_LOWFREQ, ERR_LOCKEDOBJ, ERR_SMPRANGE, ERR_FINDARRAY, ERR_FINDFILE, ERR_WRITEONLY, ERR_READ, ERR_FINDMEMBLK, ERR_MEMRANGE, ERR_MEM"},
    {"FreeSample", "id", "", "ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_LOCKEDOBJ"},
    {"IsSample", "file", "True when the file loads as a sample: a sound of known length in 8 or 16 bits", ""},
    {"IsSound", "", "True when sound can play (the device opens now if it can)", ""},
    {"PlaySample", "id, times = 1 (0: without end), ... / id, options{times, time, volume, panning, pitch}, ...", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_LOWFREQ, ERR_NOCHANNEL, ERR_AUDIOCONVERTER"},
    {"StopSample", "id", "", "ERR_FINDARRAY, ERR_FINDSAMPLE"},
    {"WaitSampleEnd", "id", "", "ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_USERABORT"},
    {"IsSamplePlaying", "id", "True while a channel plays the sample", "ERR_FINDARRAY, ERR_FINDSAMPLE"},
    {"SetVolume", "id, volume (0 to 64 or a per cent string)", "", "ERR_FINDARRAY, ERR_FINDSAMPLE"},
    {"SetPitch", "id, pitch (from the next PlaySample on)", "", "ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_LOWFREQ"},
    {"SetPanning", "id, panning (0 to 255 or #LEFT or #CENTER or #RIGHT)", "", "ERR_FINDARRAY, ERR_FINDSAMPLE"},
    {"SetMasterVolume", "...", "", ""},
    {"SaveSample", "id, file, format = #SMPFMT_WAVE (or a saver plug-in's format)", "", "ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_WRITEFILE, ERR_UNKNOWNSMPOUT, ERR_SAVESAMPLE, ERR_USERABORT"},
    {"GetSampleData", "id", "a table of the values from index 0 (stereo ones left and right in turn) and the number of frames", "ERR_FINDARRAY, ERR_FINDSAMPLE"},
    {"CopySample", "source, dest", "the copy's handle when dest is Nil", "ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_WRONGUSAGE, ERR_LOCKEDOBJ, ERR_MEM"},
    {"MixSample", "id, count, pitch, format, sample, options{pitch, offset, threshold, length, loop, scale}, ...", "the new sample's handle when id is Nil", "ERR_WRONGUSAGE, ERR_LOWFREQ, ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_SMPRANGE, ERR_TABEXPECTED, ERR_LOCKEDOBJ, ERR_MEM"},
    {"InsertSample", "source, dest, position, length = 0 (the whole source), options{loop, offset, start, end} = {}", "", "ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_WRONGUSAGE, ERR_SMPRANGE, ERR_MODIFYPSMP, ERR_LOCKEDOBJ, ERR_MEM"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kSoundConstants[] = {
    {"MONO8", nullptr, kMono8},      {"MONO16", nullptr, kMono16},
    {"STEREO8", nullptr, kStereo8},  {"STEREO16", nullptr, kStereo16},
    {"SAMPLE", nullptr, OBJ_SAMPLE}, {"MUSIC", nullptr, OBJ_MUSIC},
    {"SMPFMT_WAVE", nullptr, 0},     {nullptr, nullptr, 0},
};

}  // namespace

// The library's one table, the sample commands and then the music commands: the command listing
// and the error reports, which look a command's name up by library, know every one of them.
const qmCommand* sound_commands() {
  // Built once, on the first call, in a function-local static, so the pointer returned stays valid
  // for later calls. The null entry is appended after both tables.
  static const std::vector<qmCommand> table = [] {
    std::vector<qmCommand> all;
    for (const qmCommand* c = kSoundCommands; c->name; ++c) all.push_back(*c);
    for (const qmCommand* c = sound_internal::kMusicCommands; c->name; ++c) all.push_back(*c);
    all.push_back({nullptr, nullptr});
    return all;
  }();
  return table.data();
}

// The rows of both, in the same manner.
const CommandDoc* sound_docs() {
  // Built once in the same way; the null row ends the merged list.
  static const std::vector<CommandDoc> rows = [] {
    std::vector<CommandDoc> all;
    for (const CommandDoc* d = kSampleDocs; d->name; ++d) all.push_back(*d);
    for (const CommandDoc* d = sound_internal::kMusicDocs; d->name; ++d) all.push_back(*d);
    all.push_back({nullptr, nullptr, nullptr, nullptr});
    return all;
  }();
  return rows.data();
}

// The command table is registered into the globals table pushed here, and vm_set_top then empties
// the stack. The last steps set up objects, music and hooks, and the function returns
// sound_channels_init's result.
int32_t sound_open(qmState* L) {
  vm_push_value(L, QM_GLOBALSINDEX);
  vm_register_commands(L, nullptr, sound_commands(), 0);
  vm_set_top(L, 0);
  if (int32_t err = library_register_name(sound_commands(), "sound")) return err;
  if (int32_t err = library_describe(sound_commands(), sound_docs())) return err;
  if (int32_t err = vm_register_constants(L, kSoundConstants, 0)) return err;
  objlist_register(sound_internal::sample_list());
  objlist_register(sound_internal::music_list());
  sound_internal::music_open();
  graphics_set_attribute_handler(OBJ_SAMPLE, sound_internal::sample_get_attribute);
  plugin_set_sound_services(&sound_internal::kPluginServices);
  return sound_channels_init();
}

namespace sound_internal {

int32_t clamp_volume(double v) {
  const int64_t n = to_i64(v);
  // 80 gives 64; -3 gives 0.
  return n < 0 ? 0 : n > 64 ? 64 : int32_t(n);
}

// Any other script value gives -1, which the callers turn into ERR_WRONGUSAGE.
int32_t format_from_script(int64_t f) {
  switch (f) {
    case kMono8:
      return SAMPLE_MONO8;
    case kMono16:
      return SAMPLE_MONO16;
    case kStereo8:
      return SAMPLE_STEREO8;
    case kStereo16:
      return SAMPLE_STEREO16;
    default:
      return -1;
  }
}

int32_t sample_window(qmState* L, int32_t t, const qmSampleData* source, ConvertWindow* window) {
  // Makes read_window reachable from other files of the library.
  return read_window(L, t, source, window);
}

// Signed and unsigned 8-bit codes map to the same script format. Any code not listed reports
// STEREO16.
int32_t format_to_script(int32_t code) {
  switch (code) {
    case SAMPLE_MONO8U:
    case SAMPLE_MONO8:
      return kMono8;
    case SAMPLE_STEREO8U:
    case SAMPLE_STEREO8:
      return kStereo8;
    case SAMPLE_MONO16:
      return kMono16;
    default:
      return kStereo16;
  }
}

// The mixer wakes the main thread when a channel plays out (and at each new row while a RowWatch
// lives), so the wait blocks between looks. What the pump served may have ended the wait too.
int32_t wait_until(qmState* L, bool (*done)(void* context), void* context) {
  auto finished = [&] {
    sound_release_finished();
    return done(context);
  };
  for (;;) {
    if (finished()) return 0;
    // A failing event pump or a quit request ends the wait with ERR_USERABORT, even while the
    // sample still plays.
    if (platform_pump_events(L) != 0 || platform_quit_requested()) return ERR_USERABORT;
    if (finished()) return 0;
    // Blocks until the mixer or another source wakes the thread, and then the loop looks again.
    platform_wait_wake();
  }
}

}  // namespace sound_internal

}  // namespace qm

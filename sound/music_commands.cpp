// The "sound" library's musics: streams and tracker modules opened from files, one of them
// playing at a time, with pause, resume, seek and the modules' position queries.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "display/graphics.h"
#include "engine/endian.h"
#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "events/events.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/os/qmos.h"
#include "sound/channels.h"
#include "sound/library_internal.h"

namespace qm::sound_internal {

namespace {

// One opened music, kept in g_musics; header must stay first, since lookups cast the list's header
// pointer back to qmMusic.
struct qmMusic {
  ObjectHeader header;  // OBJ_MUSIC
  void* handle = nullptr;
  int32_t kind = MUSIC_STREAM;
  // The volume handed to the player on each start and by SetMusicVolume.
  int32_t volume = 64;
  int32_t paused = 0;
  // How many passes PlayMusic asked for, never below 0.
  int32_t times = 1;
  // resume_pass and resume_position are where the next start begins; 1 and 0 mean the beginning,
  // and pause stores the player's pass and frame here.
  int32_t resume_pass = 1;
  int64_t resume_position = 0;
  // 1 for a program-fed music from CreateMusic, whose frames come from FillMusicBuffer.
  int32_t custom = 0;
  int32_t seekable = 0;
  qmState* feed_state = nullptr;  // the program-fed music's state, for the timer
};

ObjectList g_musics;
// At most one music plays and one is kept as paused; both point into g_musics and are cleared by
// stop before their music is freed.
qmMusic* g_playing = nullptr;
qmMusic* g_paused = nullptr;

int32_t music_find(const ObjectId& id, qmMusic** out) {
  *out = reinterpret_cast<qmMusic*>(g_musics.find(id));
  if (*out) return 0;
  // A handle id that finds nothing is ERR_FINDARRAY; a numbered one is ERR_FINDMUSIC with its
  // number as the error's argument.
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDMUSIC;
}

qmMusic* music_arg(qmState* L, int32_t n) {
  qmMusic* m = nullptr;
  if (int32_t err = music_find(arg_get_id(L, n), &m)) vm_command_fail(L, err);
  return m;
}

// An omitted volume is 64, and clamp_volume bounds the number.
int32_t volume_arg(qmState* L, int32_t n) {
  bool fraction = false;
  return clamp_volume(arg_get_number_or_percent(L, n, 64, false, &fraction));
}

// A program-fed music holds the shared 20 ms timer while it plays, so that the event loop asks
// for its data in time even when nothing else happens.
void feed_timer_release(qmMusic* m) {
  // Only program-fed musics started the timer, so only they stop it.
  if (m->custom) qmos_sound_timer_stop(nullptr, QMOS_TIMER_SOUND);
}

// Stops the music: it starts from its beginning next time.
void stop(qmMusic* m) {
  // Only the playing music is stopped in the player; a paused one just loses its paused place.
  if (g_playing == m) {
    qmos_music_stop_or_pause(m->kind, m->handle, false, nullptr, nullptr);
    g_playing = nullptr;
    feed_timer_release(m);
  }
  if (g_paused == m) g_paused = nullptr;
  // The kept pass and position go back to the beginning, so the next start plays from the top.
  m->resume_pass = 1;
  m->resume_position = 0;
  m->paused = 0;
}

// Pauses the playing music, keeping where it was.
void pause(qmMusic* m) {
  // The player fills pass and frame with where the music was. pause is only reached for the
  // playing music, so g_playing is cleared without a check.
  int32_t pass = 1;
  int64_t frame = 0;
  qmos_music_stop_or_pause(m->kind, m->handle, true, &pass, &frame);
  m->resume_pass = pass;
  m->resume_position = frame;
  g_playing = nullptr;
  g_paused = m;
  m->paused = 1;
  feed_timer_release(m);
}

// Starts the music from its kept pass and position, stopping the playing one first.
int32_t start(qmMusic* m) {
  if (in_callback()) return ERR_NOCALLBACK;
  if (g_playing) {
    qmMusic* old = g_playing;
    const bool same = old == m;
    const int32_t pass = m->resume_pass;
    const int64_t position = m->resume_position;
    // stop resets the kept pass and position, so when the music restarts itself they are put back,
    // and it starts again from where it was last started.
    stop(old);
    if (same) m->resume_pass = pass, m->resume_position = position;
  }
  if (m->kind == MUSIC_STREAM) {
    auto* source = static_cast<qmSoundSource*>(m->handle);
    // A seekable stream goes to its kept frame. An unseekable one is only rewound to 0; with a
    // nonzero kept frame it is left where its source is.
    if (m->seekable || m->resume_position == 0) qmos_source_seek(source, m->resume_position);
  }
  if (int32_t err =
          qmos_music_play(m->kind, m->handle, m->header.id, m->times, m->resume_pass, m->volume))
    return err;
  // g_playing is set only after the player accepted the music, so a failed start leaves nothing
  // playing.
  g_playing = m;
  if (g_paused == m) g_paused = nullptr;
  m->paused = 0;
  if (m->custom) {
    // A failed timer start stops the music again, so no program-fed music plays without the timer
    // that requests its data.
    if (int32_t err = qmos_sound_timer_start(m->feed_state, QMOS_TIMER_SOUND)) {
      stop(m);
      return err;
    }
  }
  return 0;
}

void music_ended(qmSoundSource* source) {
  // The player's hook runs for each ended source, and only the playing music's own handle counts.
  // Its place is reset so PlayMusic starts it from the top.
  if (!g_playing || g_playing->handle != source) return;
  g_playing->resume_pass = 1;
  g_playing->resume_position = 0;
  feed_timer_release(g_playing);
  g_playing = nullptr;
}

void music_free(qmState* L, qmMusic* m) {
  // Stopped first, so the music is out of g_playing and g_paused before its handle is closed;
  // without a VM state the references are left alone.
  stop(m);
  qmos_music_close(m->kind, m->handle);
  if (L) reflist_free(L, m->header.refs);
  delete m;
}

// ---- commands -----------------------------------------------------------------------------------

// A numbered id's music goes before a new one takes the number: 0, or 1478 when it is the playing
// one and a callback runs.
int32_t free_numbered(qmState* L, const NewId& id) {
  // Automatic ids are new objects and never take an existing music's number; an unused number
  // frees nothing.
  if (id.automatic) return 0;
  qmMusic* old = nullptr;
  if (music_find(id.id, &old) != 0) return 0;
  if (old == g_playing && in_callback()) return ERR_NOCALLBACK;
  g_musics.remove(&old->header);
  music_free(L, old);
  return 0;
}

int32_t cmd_openmusic(qmState* L) {
  arg_check_count(L, 2, 2);
  // Without sound the command does nothing and returns no results.
  if (no_sound()) return 0;
  const NewId id = new_id_arg(L, 1);
  const std::string name = arg_get_linked_file(L, 2, 0, nullptr);
  if (!lazy_start()) return 0;
  // The old music of a numbered id is freed before the new file is tried, so a failed open still
  // loses it.
  if (int32_t err = free_numbered(L, id)) return err;
  err_set_string_arg(name.c_str());
  ConsoleReport report(MSG_LOADING_MUSIC, name);
  auto* m = new (std::nothrow) qmMusic();
  if (!m) return ERR_MEM;
  if (int32_t err = qmos_music_open(name.c_str(), &m->kind, &m->handle, &m->seekable)) {
    delete m;
    return err;
  }
  report.ok = true;
  m->header.type = OBJ_MUSIC;
  // An automatic id uses the music's own address as its handle.
  m->header.id = id.automatic ? ObjectId{0, m} : id.id;
  // When the list cannot take it, the music is freed, closing the opened handle too.
  if (!g_musics.append(&m->header)) {
    music_free(L, m);
    return ERR_MEM;
  }
  return push_new_id(L, id, m);
}

int32_t cmd_createmusic(qmState* L) {
  arg_check_count(L, 3, 3);
  if (no_sound()) return 0;
  const NewId id = new_id_arg(L, 1);
  const int32_t pitch = to_i32_sat(vm_arg_check_number(L, 2));
  const int32_t format = format_from_script(to_i64(vm_arg_check_number(L, 3)));
  if (!lazy_start()) return 0;
  if (in_callback()) return ERR_NOCALLBACK;
  // A callback of -1 in the slot means no handler, and then a program-fed music could never get
  // data.
  if (event_global_slot(GSLOT_FILLMUSICBUFFER).callback == -1) return ERR_NOFMBHANDLER;
  if (format < 0) return ERR_WRONGUSAGE;
  if (pitch < kMinPitch) return ERR_LOWFREQ;
  if (int32_t err = free_numbered(L, id)) return err;
  auto* m = new (std::nothrow) qmMusic();
  if (!m) return ERR_MEM;
  qmSoundSource* source = nullptr;
  if (int32_t err = qmos_custom_stream_create(L, pitch, format, &m->kind, &source)) {
    delete m;
    return err;
  }
  m->handle = source;
  m->custom = 1;
  m->seekable = 0;
  m->feed_state = L;
  m->header.type = OBJ_MUSIC;
  m->header.id = id.automatic ? ObjectId{0, m} : id.id;
  if (!g_musics.append(&m->header)) {
    music_free(L, m);
    return ERR_MEM;
  }
  // The id's results are pushed before the first fill callback runs and returned after it.
  const int32_t results = push_new_id(L, id, m);
  // The program fills the first two seconds at once.
  const int32_t frames = int32_t(std::min<int64_t>(int64_t(pitch) * 2, INT32_MAX));
  // pitch 22050 asks for 44100 frames, capped at INT32_MAX. A failing callback returns its error,
  // though the music stays registered.
  if (int32_t err = event_call_fillmusicbuffer(L, nullptr, m->header.id, frames, 0, true))
    return err;
  return results;
}

// A "pcm" entry: the values of the table's "data" table from index 0, up to the first that is
// not a number, clamped to the format's range; frames after the last value stay silent.
int32_t fill_pcm(qmState* L, const qmSoundSource* source, int64_t frames, qmMusicBufferEntry* e) {
  // The options table is argument 4.
  if (vm_type(L, 4) != QM_TTABLE) return ERR_WRONGUSAGE;
  vm_push_string(L, "data");
  vm_get_table(L, 4);
  if (vm_type(L, -1) != QM_TTABLE) {
    vm_pop(L, 1);
    return ERR_WRONGUSAGE;
  }
  // One value per channel per frame: 100 stereo frames read indexes 0..199.
  const int64_t values = frames * source->channels;
  const bool wide = source->bits == 16;
  const double lo = wide ? -32768 : -128, hi = wide ? 32767 : 127;
  // i stays within what an int32 index can name, and the loop ends early at the first non-number.
  for (int64_t i = 0; i < values && i <= INT32_MAX; ++i) {
    vm_raw_geti(L, -1, int32_t(i));
    const bool number = vm_type(L, -1) == QM_TNUMBER;
    const double v = number ? vm_to_number(L, -1) : 0;
    vm_pop(L, 1);
    if (!number) break;
    // NaN becomes 0 and other values are clamped: 40000 in 16 bits becomes 32767, and -200 in 8
    // bits becomes -128.
    const int32_t value = to_i32(std::isnan(v) ? 0 : std::clamp(v, lo, hi));
    if (wide) {
      // 16-bit values are stored little-endian, two bytes each.
      put_le16(e->data + i * 2, uint16_t(int16_t(value)));
    } else {
      e->data[i] = uint8_t(int8_t(value));
    }
  }
  vm_pop(L, 1);
  return 0;
}

// A "sample" entry: frames of the sample named by the table's "id", converted into the music's
// format through the conversion's options; "free" frees the sample afterwards.
int32_t fill_sample(qmState* L, const qmSoundSource* source, int64_t frames,
                    qmMusicBufferEntry* e) {
  if (vm_type(L, 4) != QM_TTABLE) return ERR_WRONGUSAGE;
  ObjectId sample_id;
  int32_t given = 0, free_after = 0;
  opt_get_id(L, 4, "id", &sample_id, &given);
  // The id option is required; without it nothing is looked up.
  if (!given) return ERR_WRONGUSAGE;
  qmSample* sample = nullptr;
  if (int32_t err = sample_find(sample_id, &sample)) return err;
  ConvertWindow window;
  // The window comes from the same options table, the loop, offset, start and end options of
  // FillMusicBuffer.
  if (int32_t err = sample_window(L, 4, sample->data, &window)) return err;
  opt_get_int(L, 4, "free", &free_after, nullptr);
  sample_convert(sample->data, window, format_layout(source->format), e->data, frames);
  // The sample is freed only after its frames were copied into the entry.
  if (free_after) sample_delete(L, sample);
  return 0;
}

int32_t cmd_fillmusicbuffer(qmState* L) {
  arg_check_count(L, 3, 4);
  if (no_sound()) return 0;
  // Only a fillmusicbuffer callback may queue data.
  if (!event_in_fillmusicbuffer()) return ERR_NOMUSICCB;
  const ObjectId id = arg_get_id(L, 1);
  const char* type = vm_arg_check_string(L, 2, nullptr);
  const int64_t count = to_i64(vm_arg_check_number(L, 3));
  qmMusic* m = nullptr;
  // An unknown id, a music opened from a file or a negative count all give ERR_WRONGUSAGE.
  if (music_find(id, &m) != 0 || !m->custom || count < 0) return ERR_WRONGUSAGE;
  auto* source = static_cast<qmSoundSource*>(m->handle);
  // Keeps count * bytes_per_frame within SAMPLE_MAX_BYTES without multiplying: with 4 bytes a
  // frame, at most SAMPLE_MAX_BYTES / 4 frames.
  if (count > SAMPLE_MAX_BYTES / source->bytes_per_frame) return ERR_MEM;
  const bool end = strcasecmp(type, "end") == 0;
  using Filler = int32_t (*)(qmState*, const qmSoundSource*, int64_t, qmMusicBufferEntry*);
  Filler fill = nullptr;
  if (strcasecmp(type, "pcm") == 0) {
    fill = fill_pcm;
  } else if (strcasecmp(type, "sample") == 0) {
    fill = fill_sample;
  } else if (!end && strcasecmp(type, "mute") != 0) {
    return ERR_WRONGUSAGE;
  }
  // An end entry is unbounded, whatever its count.
  qmMusicBufferEntry* e = qmos_custom_entry_new(source, end ? SOURCE_UNBOUNDED : count);
  if (!e) return ERR_MEM;
  if (fill) {
    // A failed fill frees the entry, so nothing reaches the source.
    if (int32_t err = fill(L, source, count, e)) {
      qmos_custom_entry_free(e);
      return err;
    }
  }
  qmos_custom_append(source, e);
  return 0;
}

// The event poller's music source: the playing program-fed music while it holds less than a
// second of unplayed frames and has not queued its end.
bool music_buffer_request(ObjectId* music, int32_t* samples, int32_t* count) {
  if (!audio_up() || !g_playing || !g_playing->custom) return false;
  auto* source = static_cast<qmSoundSource*>(g_playing->handle);
  // Once the program queued its end, no more data is asked for.
  if (source->feed->ended) return false;
  const int64_t unplayed = qmos_custom_unplayed(source);
  // A second of frames is rate frames, and the request tops the queue up to it: at 44100 Hz with
  // 30000 unplayed, samples is 14100.
  if (unplayed >= source->rate) return false;
  *music = g_playing->header.id;
  *samples = int32_t(source->rate - unplayed);
  *count = int32_t(std::min<int64_t>(source->feed->total_queued, INT32_MAX));
  return true;
}

int32_t cmd_closemusic(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  qmMusic* m = music_arg(L, 1);
  // Freeing is refused inside a callback only for the playing music; others may be closed.
  if (m == g_playing && in_callback()) return ERR_NOCALLBACK;
  g_musics.remove(&m->header);
  music_free(L, m);
  return 0;
}

int32_t cmd_playmusic(qmState* L) {
  arg_check_count(L, 1, 2);
  if (no_sound()) return 0;
  qmMusic* m = music_arg(L, 1);
  // times goes back to 1 on every call, so a count from an earlier PlayMusic does not carry over.
  m->times = 1;
  if (vm_type(L, 2) == QM_TTABLE) {
    double v = m->volume;
    bool fraction = false;
    int32_t given = 0;
    opt_get_number_or_percent(L, 2, "volume", 64, false, &v, &fraction, &given);
    // The volume changes only when the option was given.
    if (given) m->volume = clamp_volume(v);
    opt_get_int(L, 2, "times", &m->times, nullptr);
  } else if (vm_type(L, 2) != QM_TNIL && vm_get_top(L) >= 2) {
    m->times = to_i32(vm_arg_check_number(L, 2));
  }
  if (m->times < 0) m->times = 0;
  // Without audio the settings are kept but nothing starts.
  if (!audio_up()) return 0;
  return start(m);
}

// The music that StopMusic and PauseMusic act on: the playing one, which an id must name.
int32_t playing_arg(qmState* L, qmMusic** out) {
  if (vm_get_top(L) < 1 || vm_type(L, 1) == QM_TNIL) {
    if (audio_up()) sound_release_finished();
    // With no id the playing music is the target; when none plays the result is ERR_WRONGUSAGE.
    if (!g_playing) return ERR_WRONGUSAGE;
    *out = g_playing;
    return 0;
  }
  const ObjectId id = arg_get_id(L, 1);
  qmMusic* m = nullptr;
  if (int32_t err = music_find(id, &m)) return err;
  if (audio_up()) sound_release_finished();
  // A music that exists but is not playing, paused ones included, gives ERR_MUSNOTPLYNG2 for a
  // handle id and ERR_MUSNOTPLYNG with the number for a numbered one.
  if (m != g_playing) {
    if (id.handle) return ERR_MUSNOTPLYNG2;
    err_set_number_arg(id.number);
    return ERR_MUSNOTPLYNG;
  }
  *out = m;
  return 0;
}

int32_t cmd_stopmusic(qmState* L) {
  arg_check_count(L, 0, 1);
  if (no_sound()) return 0;
  qmMusic* m = nullptr;
  if (int32_t err = playing_arg(L, &m)) return err;
  // Checked after the id, so a wrong or not-playing id reports its error first, even inside a
  // callback.
  if (in_callback()) return ERR_NOCALLBACK;
  stop(m);
  return 0;
}

int32_t cmd_pausemusic(qmState* L) {
  arg_check_count(L, 0, 1);
  if (no_sound()) return 0;
  qmMusic* m = nullptr;
  if (int32_t err = playing_arg(L, &m)) return err;
  if (in_callback()) return ERR_NOCALLBACK;
  pause(m);
  return 0;
}

int32_t cmd_resumemusic(qmState* L) {
  arg_check_count(L, 0, 1);
  if (no_sound()) return 0;
  // Without an id the paused music is resumed; with one, that music must itself be paused.
  qmMusic* m = g_paused;
  if (vm_get_top(L) >= 1 && vm_type(L, 1) != QM_TNIL) {
    m = music_arg(L, 1);
  } else if (!m) {
    return ERR_WRONGUSAGE;
  }
  // paused is set only by pause and cleared by stop and start, so a stopped music is refused here.
  if (!m->paused) return ERR_MUSNOTPAUSED;
  return start(m);
}

int32_t cmd_seekmusic(qmState* L) {
  arg_check_count(L, 2, 2);
  if (no_sound()) return 0;
  qmMusic* m = music_arg(L, 1);
  const int64_t ms = to_i64(vm_arg_check_number(L, 2));
  // Only seekable streams seek; modules never do.
  if (!m->seekable || m->kind != MUSIC_STREAM) return ERR_SEEKFORMAT;
  const int64_t duration = qmos_music_info(MUSIC_INFO_DURATION, m->kind, m->handle).number;
  // ms must lie in 0..duration - 1, so an unknown duration of -1 refuses every ms.
  if (ms < 0 || ms >= duration) return ERR_SEEKRANGE;
  const bool playing = audio_up() && m == g_playing;
  if (playing) {
    if (in_callback()) return ERR_NOCALLBACK;
    // A playing music is paused, seeked and started again; one that is not playing only has its
    // start point moved.
    pause(m);
  }
  auto* source = static_cast<qmSoundSource*>(m->handle);
  qmos_music_seek_ms(m->kind, source, ms);
  // The source's position after the seek, not the asked frame, becomes the start point.
  m->resume_position = source->position;
  return playing ? start(m) : 0;
}

int32_t cmd_setmusicvolume(qmState* L) {
  arg_check_count(L, 2, 2);
  if (no_sound()) return 0;
  qmMusic* m = music_arg(L, 1);
  m->volume = volume_arg(L, 2);
  // The volume is always stored; the player gets it only when audio is up.
  if (audio_up()) qmos_music_set_volume(m->kind, m->handle, m->volume);
  return 0;
}

int32_t cmd_ismusic(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  const std::string name = arg_get_linked_file(L, 1, 0, nullptr);
  std::string format;
  const bool is_music = qmos_music_identify(name.c_str(), &format);
  vm_push_boolean(L, is_music);
  vm_push_string(L, format.c_str());
  // Two results: the boolean and the format name.
  return 2;
}

int32_t cmd_ismusicplaying(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  qmMusic* m = music_arg(L, 1);
  if (audio_up()) sound_release_finished();
  // A paused music is not g_playing, so it reports False.
  vm_push_boolean(L, audio_up() && m == g_playing && qmos_music_is_playing(m->kind, m->handle));
  return 1;
}

// The playing module, or null.
qmMusicModule* playing_module() {
  if (!audio_up()) return nullptr;
  sound_release_finished();
  // Streams give null, so the position queries answer -1 for them.
  return g_playing && g_playing->kind == MUSIC_MODULE
             ? static_cast<qmMusicModule*>(g_playing->handle)
             : nullptr;
}

int32_t cmd_getsongposition(qmState* L) {
  arg_check_count(L, 0, 0);
  if (no_sound()) return 0;
  qmMusicModule* module = playing_module();
  vm_push_number(L, module ? qmos_mod_query(module, MOD_QUERY_POSITION, 0) : -1);
  return 1;
}

int32_t cmd_getpatternposition(qmState* L) {
  arg_check_count(L, 0, 0);
  if (no_sound()) return 0;
  qmMusicModule* module = playing_module();
  vm_push_number(L, module ? qmos_mod_query(module, MOD_QUERY_ROW, 0) : -1);
  return 1;
}

int32_t cmd_playsubsong(qmState* L) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  const int32_t position = to_i32(vm_arg_check_number(L, 1));
  qmMusicModule* module = playing_module();
  // A missing module or any nonzero answer of the jump query is ERR_WRONGUSAGE.
  if (!module || qmos_mod_query(module, MOD_QUERY_JUMP, position) != 0) return ERR_WRONGUSAGE;
  return 0;
}

// WaitSongPosition and WaitPatternPosition.
struct WaitTarget {
  int32_t selector;
  int32_t value;
};

// The wait lasts while any music plays: a streamed one has no song position or row, so a wait
// begun under it ends with it.
int32_t wait_module(qmState* L, int32_t selector) {
  arg_check_count(L, 1, 1);
  if (no_sound()) return 0;
  // target lives on this stack frame for the whole wait and reaches the lambda through the context
  // pointer, since the lambda captures nothing.
  WaitTarget target{selector, to_i32(vm_arg_check_number(L, 1))};
  if (!audio_up()) return 0;
  sound_release_finished();
  // With nothing playing the wait ends at once.
  if (!g_playing) return 0;
  const RowWatch watch;
  return wait_until(
      L,
      [](void* context) {
        const auto* t = static_cast<WaitTarget*>(context);
        if (!g_playing) return true;
        qmMusicModule* module = playing_module();
        // The wait ends once the value reaches or passes the target: WaitSongPosition 3 ends at
        // position 3 or later, and at once if the song is already past it.
        return module && qmos_mod_query(module, t->selector, 0) >= t->value;
      },
      &target);
}

int32_t cmd_waitsongposition(qmState* L) {
  return wait_module(L, MOD_QUERY_POSITION);
}
int32_t cmd_waitpatternposition(qmState* L) {
  return wait_module(L, MOD_QUERY_ROW);
}

int32_t music_get_attribute(qmState* L, int32_t attribute) {
  qmMusic* m = nullptr;
  // The music's id is argument 2.
  if (int32_t err = music_find(arg_get_id(L, 2), &m)) return err;
  if (audio_up()) sound_release_finished();
  auto info = [m](int32_t selector) { return qmos_music_info(selector, m->kind, m->handle); };
  switch (attribute) {
    case ATTRTYPE:
      vm_push_number(L, format_to_script(int32_t(info(MUSIC_INFO_FORMAT).number)));
      return 1;
    case ATTRDURATION:
      vm_push_number(L, double(info(MUSIC_INFO_DURATION).number));
      return 1;
    case ATTRPITCH:
      vm_push_number(L, double(info(MUSIC_INFO_RATE).number));
      return 1;
    case ATTRPOSITION:
      vm_push_number(L, double(info(MUSIC_INFO_POSITION).number));
      return 1;
    case ATTRFORMAT: {
      const char* name = info(MUSIC_INFO_NAME).text;
      // A null name becomes the empty string.
      vm_push_string(L, name ? name : "");
      return 1;
    }
    case ATTRBITRATE:
      vm_push_number(L, double(info(MUSIC_INFO_BIT_RATE).number));
      return 1;
    case ATTRCANSEEK:
      // True only for seekable streams, matching what SeekMusic accepts.
      vm_push_number(L, m->seekable && m->kind == MUSIC_STREAM ? 1 : 0);
      return 1;
    default:
      return ERR_UNKNOWNATTR;
  }
}

}  // namespace

// Each Module name shares the handler of its Music name, and the null pair ends the table.
extern const qmCommand kMusicCommands[] = {
    {"OpenMusic", cmd_openmusic},
    {"LoadModule", cmd_openmusic},
    {"CreateMusic", cmd_createmusic},
    {"CloseMusic", cmd_closemusic},
    {"FreeModule", cmd_closemusic},
    {"PlayMusic", cmd_playmusic},
    {"PlayModule", cmd_playmusic},
    {"StopMusic", cmd_stopmusic},
    {"StopModule", cmd_stopmusic},
    {"PauseMusic", cmd_pausemusic},
    {"PauseModule", cmd_pausemusic},
    {"ResumeMusic", cmd_resumemusic},
    {"ResumeModule", cmd_resumemusic},
    {"SeekMusic", cmd_seekmusic},
    {"SetMusicVolume", cmd_setmusicvolume},
    {"IsMusic", cmd_ismusic},
    {"IsModule", cmd_ismusic},
    {"IsMusicPlaying", cmd_ismusicplaying},
    {"GetPatternPosition", cmd_getpatternposition},
    {"GetSongPosition", cmd_getsongposition},
    {"PlaySubsong", cmd_playsubsong},
    {"WaitPatternPosition", cmd_waitpatternposition},
    {"WaitSongPosition", cmd_waitsongposition},
    {"FillMusicBuffer", cmd_fillmusicbuffer},
    {nullptr, nullptr},
};

void music_open() {
  // Registers the end hook, the event poller's data request and the GetAttribute handler; until
  // this runs, none of them reaches this file.
  qmos_set_music_ended_hook(music_ended);
  event_sources().music_request = music_buffer_request;
  graphics_set_attribute_handler(OBJ_MUSIC, music_get_attribute);
}

ObjectHeader** music_list() {
  // The list head's address, so callers can walk the musics or change the head.
  return &g_musics.head;
}

void music_stop_playing() {
  if (g_playing) stop(g_playing);
}

void music_free_all(qmState* L) {
  // Both globals are cleared first, and the musics are closed directly rather than through stop,
  // so nothing refers to a freed music.
  g_playing = nullptr;
  g_paused = nullptr;
  for (ObjectHeader* h = g_musics.take_all(); h;) {
    auto* m = reinterpret_cast<qmMusic*>(h);
    // next is read before the delete frees the header.
    h = h->next;
    qmos_music_close(m->kind, m->handle);
    if (L) reflist_free(L, m->header.refs);
    delete m;
  }
}

// The states that refuse music commands. Inside a callback the music playing cannot be started,
// stopped, paused, moved or freed.
constexpr RefusalRule kInCallback{"ERR_NOCALLBACK", "inside a callback"};
constexpr RefusalRule kPlayingInCallback{"ERR_NOCALLBACK",
                                         "inside a callback, when id is the music playing"};
constexpr RefusalRule kOutsideFill{"ERR_NOMUSICCB", "outside a fillmusicbuffer callback"};
constexpr RefusalRule kNoFillHandler{"ERR_NOFMBHANDLER",
                                     "while no fillmusicbuffer handler is installed"};

// clang-format off
extern const CommandDoc kMusicDocs[] = {
    {"OpenMusic", "id, file", "the new music's handle when id is Nil; a module (a Protracker file) has no duration or position: GetAttribute gives -1 for both", "ERR_NOCALLBACK, ERR_READFILE, ERR_UNKNOWNMUSFMT, ERR_MEM", nullptr, {&kPlayingInCallback}},
    {"LoadModule", "id, file", "the new music's handle when id is Nil; a module (a Protracker file) has no duration or position: GetAttribute gives -1 for both", "ERR_NOCALLBACK, ERR_READFILE, ERR_UNKNOWNMUSFMT, ERR_MEM", nullptr, {&kPlayingInCallback}},
    {"CloseMusic", "id", "", "ERR_FINDARRAY, ERR_FINDMUSIC, ERR_NOCALLBACK", nullptr, {&kPlayingInCallback}},
    {"FreeModule", "id", "", "ERR_FINDARRAY, ERR_FINDMUSIC, ERR_NOCALLBACK", nullptr, {&kPlayingInCallback}},
    {"PlayMusic", "id, times = 1 (a module repeats for ever whatever it says: no OnMusicEnd comes for it) / id, options{times, volume}", "", "ERR_FINDARRAY, ERR_FINDMUSIC, ERR_NOCALLBACK, ERR_NOCHANNEL", nullptr, {&kInCallback}},
    {"PlayModule", "id, times = 1 (a module repeats for ever whatever it says: no OnMusicEnd comes for it) / id, options{times, volume}", "", "ERR_FINDARRAY, ERR_FINDMUSIC, ERR_NOCALLBACK, ERR_NOCHANNEL", nullptr, {&kInCallback}},
    {"StopMusic", "id = the playing music", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDMUSIC, ERR_MUSNOTPLYNG, ERR_MUSNOTPLYNG2, ERR_NOCALLBACK", nullptr, {&kInCallback}},
    {"StopModule", "id = the playing music", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDMUSIC, ERR_MUSNOTPLYNG, ERR_MUSNOTPLYNG2, ERR_NOCALLBACK", nullptr, {&kInCallback}},
    {"PauseMusic", "id = the playing music", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDMUSIC, ERR_MUSNOTPLYNG, ERR_MUSNOTPLYNG2, ERR_NOCALLBACK", nullptr, {&kInCallback}},
    {"PauseModule", "id = the playing music", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDMUSIC, ERR_MUSNOTPLYNG, ERR_MUSNOTPLYNG2, ERR_NOCALLBACK", nullptr, {&kInCallback}},
    {"ResumeMusic", "id = the paused music", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDMUSIC, ERR_MUSNOTPAUSED, ERR_NOCALLBACK, ERR_NOCHANNEL", nullptr, {&kInCallback}},
    {"ResumeModule", "id = the paused music", "", "ERR_WRONGUSAGE, ERR_FINDARRAY, ERR_FINDMUSIC, ERR_MUSNOTPAUSED, ERR_NOCALLBACK, ERR_NOCHANNEL", nullptr, {&kInCallback}},
    {"SeekMusic", "id (not a module), ms", "", "ERR_FINDARRAY, ERR_FINDMUSIC, ERR_SEEKFORMAT, ERR_SEEKRANGE, ERR_NOCALLBACK, ERR_NOCHANNEL", nullptr, {&kPlayingInCallback}},
    {"SetMusicVolume", "id, volume (0 to 64 or a per cent string)", "", "ERR_FINDARRAY, ERR_FINDMUSIC"},
    {"IsMusic", "file", "True when the file opens as a music, and its format's name (\"Unknown\" for none)", ""},
    {"IsModule", "file", "True when the file opens as a music, and its format's name (\"Unknown\" for none)", ""},
    {"IsMusicPlaying", "id", "True while it is the music playing; False while it is paused", "ERR_FINDARRAY, ERR_FINDMUSIC"},
    {"GetPatternPosition", "", "the playing module's row, -1 with none or while it is paused: a paused module does not tell where it stopped", ""},
    {"GetSongPosition", "", "the playing module's song position, -1 with none or while it is paused: a paused module does not tell where it stopped", ""},
    {"PlaySubsong", "position", "", "ERR_WRONGUSAGE"},
    {"WaitPatternPosition", "row", "", "ERR_USERABORT"},
    {"WaitSongPosition", "position", "", "ERR_USERABORT"},
    {"CreateMusic", "id, pitch, format", "the new music's handle when id is Nil", "ERR_NOCALLBACK, ERR_NOFMBHANDLER, ERR_WRONGUSAGE, ERR_LOWFREQ, ERR_MEM", nullptr, {&kInCallback, &kNoFillHandler}},
    {"FillMusicBuffer", "id, \"pcm\", count, options{data} / id, \"sample\", count, options{id, loop, offset, start, end, free} / id, \"mute\", count / id, \"end\", count", "", "ERR_NOMUSICCB, ERR_WRONGUSAGE, ERR_MEM, ERR_FINDARRAY, ERR_FINDSAMPLE, ERR_SMPRANGE", nullptr, {&kOutsideFill}},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace qm::sound_internal

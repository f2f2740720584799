// The sound library's samples and switches: the sample list, the lazy start of the audio device,
// the runtime attributes the library takes, and its end.
#include <cstdint>
#include <new>

#include "engine/errcodes.h"
#include "runtime/args.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/os/qmos.h"
#include "runtime/plugins/plugins.h"
#include "sound/channels.h"
#include "sound/library.h"
#include "sound/library_internal.h"

namespace qm {

namespace {

// Every sample record the library owns, linked through its header; lookups cast the header back to
// the sample record.
ObjectList g_samples;
bool g_audio_up = false;
// Set by the ATTR_NOSOUND attribute or by a failed device open; once set, lazy_start stops trying
// to open the device.
bool g_no_sound = false;

// Stops any playback of the frames before freeing them. References are freed only when a state is
// given. Callers unlink the record from g_samples first.
void sample_free(qmState* L, qmSample* s) {
  qmos_sample_stop(s->data);
  qmos_sample_free(s->data);
  if (L) reflist_free(L, s->header.refs);
  delete s;
}

}  // namespace

namespace sound_internal {

// g_no_sound is checked before g_audio_up, so it wins over an open device. A failed open is never
// retried.
bool lazy_start() {
  if (g_no_sound) return false;
  if (g_audio_up) return true;
  if (sound_device_open() != 0) {
    g_no_sound = true;
    return false;
  }
  g_audio_up = true;
  return true;
}

// On failure *out is null. A handle id reports ERR_FINDARRAY; a numbered id reports
// ERR_FINDSAMPLE, with the number stored as the error's argument.
int32_t sample_find(const ObjectId& id, qmSample** out) {
  *out = reinterpret_cast<qmSample*>(g_samples.find(id));
  if (*out) return 0;
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return ERR_FINDSAMPLE;
}

// Clears the way for a sample under an explicit id. An automatic id, or an id that finds nothing,
// is not an error; a locked sample stays and reports ERR_LOCKEDOBJ.
int32_t free_existing(qmState* L, const NewId& id) {
  if (id.automatic) return 0;
  qmSample* old = nullptr;
  if (sample_find(id.id, &old) != 0) return 0;
  if (old->data->lock > 0) return ERR_LOCKEDOBJ;
  g_samples.remove(&old->header);
  sample_free(L, old);
  return 0;
}

// Takes ownership of data: each failure path frees it. An automatic id uses the record's own
// address as its handle.
int32_t sample_add(qmState* L, const NewId& id, qmSampleData* data, int32_t pitch, int32_t* results,
                   qmSample** added) {
  auto* s = new (std::nothrow) qmSample();
  if (!s) {
    qmos_sample_free(data);
    return ERR_MEM;
  }
  s->header.type = OBJ_SAMPLE;
  s->header.id = id.automatic ? ObjectId{0, s} : id.id;
  s->data = data;
  s->pitch = pitch;
  s->format = data->format;
  // The product is taken in 64 bits before narrowing; 1000 frames of 4 bytes give 4000.
  s->length = int32_t(int64_t(data->frames) * data->bytes_per_frame);
  if (!g_samples.append(&s->header)) {
    sample_free(L, s);
    return ERR_MEM;
  }
  // added is optional; results receives what push_new_id returns.
  if (added) *added = s;
  *results = push_new_id(L, id, s);
  return 0;
}

ObjectHeader** sample_list() {
  return &g_samples.head;
}

// Unlike free_existing, a locked sample is kept without reporting anything.
void sample_delete(qmState* L, qmSample* s) {
  if (s->data->lock > 0) return;  // a plug-in holds its frames
  g_samples.remove(&s->header);
  sample_free(L, s);
}

bool no_sound() {
  return g_no_sound;
}
bool audio_up() {
  return g_audio_up;
}
bool in_callback() {
  // True while any protected call is under way.
  return runtime_flags().protected_calls > 0;
}

}  // namespace sound_internal

using sound_internal::lazy_start;

bool sound_device_start() {
  return lazy_start();
}

// Returns 1 for a tag this library takes and 0 to pass it on. For the handler tags, nonzero data
// registers the handler (1) and zero data removes it (-1).
int sound_setting_hook(qmState*, int32_t tag, intptr_t data) {
  switch (tag) {
    case ATTR_NOSOUND:
      g_no_sound = data != 0;
      return 1;
    case ATTR_AUDIO_PARAMETER:  // taken, though the device opens the same whatever it says
      return 1;
    case ATTR_ONSAMPLELOOP:
      qmos_set_sound_handler("onsampleloop", data ? 1 : -1);
      return 1;
    case ATTR_ONSAMPLEEND:
      qmos_set_sound_handler("onsampleend", data ? 1 : -1);
      return 1;
    case ATTR_ONMUSICEND:
      qmos_set_sound_handler("onmusicend", data ? 1 : -1);
      return 1;
    case ATTR_ONVIDEOEND:
      qmos_set_sound_handler("onvideoend", data ? 1 : -1);
      return 1;
    default:
      return 0;
  }
}

// Does nothing if the device was never opened. Music is not stopped from inside a protected call.
// All samples are stopped, through the null argument, before the device closes.
void sound_stop_all(qmState*) {
  if (!g_audio_up) return;
  if (!sound_internal::in_callback()) sound_internal::music_stop_playing();
  qmos_sample_stop(nullptr);
  sound_device_close();
}

// Plug-in sound services are detached first, then channels and music go. take_all empties the
// list, so this loop owns each record, and next is read before the delete. g_no_sound is kept.
void sound_cleanup(qmState* L) {
  plugin_set_sound_services(nullptr);
  sound_channels_dispose();
  sound_internal::music_free_all(L);
  for (ObjectHeader* h = g_samples.take_all(); h;) {
    auto* s = reinterpret_cast<qmSample*>(h);
    h = h->next;
    qmos_sample_free(s->data);
    if (L) reflist_free(L, s->header.refs);
    delete s;
  }
  g_audio_up = false;
}

bool sample_is_playing(const qmSampleData* data) {
  // Before the device is up this is false, without asking the platform.
  return g_audio_up && qmos_sample_is_playing(data);
}

}  // namespace qm

// The plug-ins' sample locks behind the plug-in layer's sound table.
#include <cstdint>
#include <cstring>

#include "runtime/object_list.h"
#include "runtime/os/qmos.h"
#include "runtime/plugins/plugins.h"
#include "sound/library.h"
#include "sound/library_internal.h"

namespace qm {

using sound_internal::sample_find;

namespace {

// The plug-ins' sample locks: the frames themselves (counted in the sample's lock word, which
// keeps it from being changed or freed) or a copy of them.
int32_t plugin_lock(int32_t id, int32_t copy, qmPluginSampleLock* r) {
  qmSample* s = nullptr;
  if (sample_find(ObjectId{id, nullptr}, &s) != 0 || sample_is_playing(s->data)) return 0;
  qmSampleData* d = s->data;
  const size_t bytes = size_t(d->frames) * size_t(d->bytes_per_frame);
  void* frames = d->data;
  if (copy) {
    frames = qmos_alloc(bytes > 0 ? bytes : 1, 0);
    if (!frames) return 0;
    if (bytes) std::memcpy(frames, d->data, bytes);
  } else {
    ++d->lock;
  }
  r->data = frames;
  r->bytes = s->length;
  r->frames = d->frames;
  r->channels = d->channels;
  r->bytes_per_value = d->bits / 8;
  r->flags = ((d->flags & SAMPLE_BIG_ENDIAN) ? QMPLUGIN_SAMPLE_BIG_ENDIAN : 0) |
             ((d->flags & SAMPLE_SIGNED) ? QMPLUGIN_SAMPLE_SIGNED : 0);
  r->pitch = s->pitch;
  r->copy = copy ? 1 : 0;
  r->sample = d;
  return 1;
}

// The record names its sample by address: only a sample still in the list is unlocked.
void plugin_unlock(qmPluginSampleLock* r) {
  if (r->copy) {
    qmos_free(r->data);
  } else {
    for (ObjectHeader* o = *sound_internal::sample_list(); o; o = o->next) {
      qmSampleData* d = reinterpret_cast<qmSample*>(o)->data;
      if (d != r->sample) continue;
      if (d->lock > 0) --d->lock;
      break;
    }
  }
  *r = qmPluginSampleLock{};
}

}  // namespace

namespace sound_internal {

const PluginSoundServices kPluginServices = {plugin_lock, plugin_unlock};

}  // namespace sound_internal

}  // namespace qm

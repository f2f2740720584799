// SaveSample's formats other than RIFF WAVE: each belongs to the sample-saver plug-in that
// registered its format id.
#include "engine/errcodes.h"
#include "runtime/plugins/plugins.h"
#include "sound/driver.h"

namespace qm {

// When no saver plug-in is registered for format_id, this returns ERR_UNKNOWNSMPOUT before any
// file is touched. Otherwise it describes the frames in a request and hands plugin_save_file a
// callback that runs the plug-in's save entry on a path, with ERR_SAVESAMPLE as the error code.
int32_t qmos_sample_save_plugin(const char* name, const qmSampleData* s, int32_t rate,
                                uint32_t format_id) {
  qmPluginEntry* saver = plugin_find_saver(QMPLUGIN_CAP_SAMPLESAVER, format_id);
  if (!saver) return ERR_UNKNOWNSMPOUT;
  qmPluginSampleRequest request{};
  request.data = s->data;
  request.frames = s->frames;
  // The byte count is worked out in 64 bits and then narrowed to int32.
  request.bytes = int32_t(int64_t(s->frames) * qmos_sample_frame_bytes(s->format));
  request.channels = s->channels;
  request.bits = s->bits;
  request.pitch = rate;
  // Signedness comes from the ordering of the format ids, not from the sample's flags.
  if (s->format >= SAMPLE_MONO8) request.flags |= QMPLUGIN_SAMPLE_SIGNED;
  if (s->bits == 16 && (s->flags & SAMPLE_BIG_ENDIAN)) request.flags |= QMPLUGIN_SAMPLE_BIG_ENDIAN;
  const auto save = plugin_entry<qmPluginSaveSampleFn>(saver, PLUGIN_EP_SAVE_SAMPLE);
  return plugin_save_file(name, ERR_SAVESAMPLE,
                          [&](const char* path) { return save(path, &request); });
}

}  // namespace qm

// The answers about a sample of GetAttribute and of the runtime's attribute query.
#include <cstdint>

#include "display/graphics.h"
#include "engine/errcodes.h"
#include "engine/object_id.h"
#include "engine/vm.h"
#include "runtime/args.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "runtime/os/qmos.h"
#include "sound/channels.h"
#include "sound/library.h"
#include "sound/library_internal.h"

namespace qm {

using sound_internal::audio_up;
using sound_internal::format_to_script;
using sound_internal::sample_find;

namespace {

// Sample tags of the runtime's attribute query.
constexpr int32_t TAG_SAMPLE_TYPE = 8, TAG_SAMPLE_DURATION = 9, TAG_SAMPLE_PITCH = 10,
                  TAG_SAMPLE_POSITION = 17, TAG_SAMPLE_FRAMES = 25;

// A sample's answer to tag: false when the tag is not a sample's.
bool sample_attribute(const qmSample* s, int32_t tag, int64_t* first, int64_t* second) {
  switch (tag) {
    case TAG_SAMPLE_TYPE:
      *first = format_to_script(s->format);
      return true;
    case TAG_SAMPLE_DURATION:
      *first = s->pitch > 0 ? int64_t(s->data->frames) * 1000 / s->pitch : 0;
      return true;
    case TAG_SAMPLE_PITCH:
      *first = s->pitch;
      return true;
    case TAG_SAMPLE_FRAMES:
      *first = s->data->frames;
      return true;
    case TAG_SAMPLE_POSITION: {
      int64_t elapsed = -1;
      int32_t passes = -1;
      if (!audio_up() || !qmos_sample_channel_info(s->data, &elapsed, &passes))
        elapsed = -1, passes = -1;
      *first = elapsed;
      *second = passes;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

namespace sound_internal {

int32_t sample_get_attribute(qmState* L, int32_t attribute) {
  const ObjectId id = arg_get_id(L, 2);
  qmSample* s = nullptr;
  if (int32_t err = sample_find(id, &s)) return err;
  int32_t tag;
  switch (attribute) {
    case ATTRTYPE:
      tag = TAG_SAMPLE_TYPE;
      break;
    case ATTRNUMFRAMES:
      tag = TAG_SAMPLE_FRAMES;
      break;
    case ATTRDURATION:
      tag = TAG_SAMPLE_DURATION;
      break;
    case ATTRPITCH:
      tag = TAG_SAMPLE_PITCH;
      break;
    case ATTRPOSITION:
      tag = TAG_SAMPLE_POSITION;
      break;
    default:
      return ERR_UNKNOWNATTR;
  }
  if (tag == TAG_SAMPLE_POSITION && audio_up()) sound_release_finished();
  // The answer is the runtime attributes' (this library's query hook gives it): the id's two
  // words go in and come back as the one or two numbers.
  intptr_t words[2] = {id.number, reinterpret_cast<intptr_t>(id.handle)};
  const TagItem query[] = {{tag, reinterpret_cast<intptr_t>(words)}, {0, 0}};
  if (runtime_get_attrs(L, query) == 0) {
    err_set_number_arg(id.number);
    return ERR_FINDSAMPLE;
  }
  vm_push_number(L, double(words[0]));
  if (tag != TAG_SAMPLE_POSITION) return 1;
  vm_push_number(L, double(words[1]));
  return 2;
}

}  // namespace sound_internal

int sound_get_hook(qmState*, int32_t tag, intptr_t data) {
  if (tag != TAG_SAMPLE_TYPE && tag != TAG_SAMPLE_DURATION && tag != TAG_SAMPLE_PITCH &&
      tag != TAG_SAMPLE_POSITION && tag != TAG_SAMPLE_FRAMES)
    return 0;
  auto* words = reinterpret_cast<intptr_t*>(data);
  const ObjectId id{int32_t(words[0]), reinterpret_cast<void*>(words[1])};
  qmSample* s = nullptr;
  if (sample_find(id, &s) != 0) return 0;
  int64_t first = 0, second = 0;
  if (!sample_attribute(s, tag, &first, &second)) return 0;
  words[0] = intptr_t(first);
  words[1] = intptr_t(second);
  return 1;
}

}  // namespace qm

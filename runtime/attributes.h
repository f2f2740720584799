// The runtime attributes: the tags the runtime keeps itself and the setting and query hooks that
// libraries add for theirs.
#pragma once

#include <cstdint>

struct qmState;

namespace qm {

// Runtime attribute tags.
inline constexpr int32_t ATTR_WORD1 = 1;
inline constexpr int32_t ATTR_QUIET = 2;
inline constexpr int32_t ATTR_NOSOUND = 3;
// The configuration's first numeric setting, offered to the sound library for its audio device;
// this host's device takes nothing from it.
inline constexpr int32_t ATTR_AUDIO_PARAMETER = 4;
inline constexpr int32_t ATTR_WORD6 = 6;
inline constexpr int32_t ATTR_PROTECTED_CALLS = 11;
inline constexpr int32_t ATTR_WORD12 = 12;
inline constexpr int32_t ATTR_SCRIPT_RUNNING = 23;
// Whether the program has onsampleloop, onsampleend, onmusicend and onvideoend handlers (the
// event library sets and answers them; the sound and video layers keep end events only then).
inline constexpr int32_t ATTR_ONSAMPLELOOP = 13;
inline constexpr int32_t ATTR_ONSAMPLEEND = 14;
inline constexpr int32_t ATTR_ONMUSICEND = 19;
inline constexpr int32_t ATTR_ONVIDEOEND = 24;

struct RuntimeFlags {
  bool quiet = false;
  bool script_running = false;
  int32_t protected_calls = 0;
  intptr_t word1 = 0;  // tags 1, 6 and 12 belong to the commands that set them
  intptr_t word6 = 0;
  intptr_t word12 = 0;
};

RuntimeFlags& runtime_flags();

// One {tag, data} pair of an attribute list; a list ends with tag 0. For reading, data is the
// address of the word that receives the value.
struct TagItem {
  int32_t tag;
  intptr_t data;
};

// A hook returns non-zero when it took the tag.
using AttrHook = int (*)(qmState* state, int32_t tag, intptr_t data);

int32_t runtime_add_set_hook(AttrHook hook);
int32_t runtime_add_get_hook(AttrHook hook);

// Apply or read a 0-ended tag list; the result is the number of tags taken.
int32_t runtime_set_attrs(qmState* state, const TagItem* tags);
int32_t runtime_get_attrs(qmState* state, const TagItem* tags);

}  // namespace qm

// Between the sound library's own files: its switches, its sample list, the wait loop its commands
// share and the music's parts.
#pragma once

#include <cstdint>

#include "runtime/object_list.h"
#include "sound/library.h"
#include "sound/sample_edit.h"

struct qmState;
struct qmCommand;
struct PluginSoundServices;

namespace qm {
struct CommandDoc;
struct NewId;
}  // namespace qm

namespace qm::sound_internal {

bool no_sound();
bool audio_up();
// Opens the audio device on first need: false under no sound (also when it cannot open).
bool lazy_start();
// Whether a callback of the program runs now (commands that start or stop music refuse then).
bool in_callback();
// A volume 0..64 from a number; the script constant (MONO8, ...) of a sample format code.
int32_t clamp_volume(double v);
int32_t format_to_script(int32_t code);
// Waits, pumping events, until done(context) holds: 0, or the abort of a quit. done must turn
// true only on what wakes the main thread: a channel that plays out, or a new row of a module
// while a RowWatch lives.
int32_t wait_until(qmState* L, bool (*done)(void* context), void* context);
// The sample list (sound/sample_store.cpp): the lookup (0, 1041 or 1178), the free of a sample
// (none while a plug-in holds its frames), and the list head for the registry and the locks.
int32_t sample_find(const ObjectId& id, qmSample** out);
void sample_delete(qmState* L, qmSample* sample);
ObjectHeader** sample_list();
// Frees the numbered sample of a creating command, if there is one: 0, or ERR_LOCKEDOBJ while a
// plug-in holds its frames.
int32_t free_existing(qmState* L, const NewId& id);
// Files a new sample under id, taking data, and pushes its automatic id: 0 with the command's
// result count in *results (and the sample in *added when asked), or ERR_MEM with data freed.
int32_t sample_add(qmState* L, const NewId& id, qmSampleData* data, int32_t pitch, int32_t* results,
                   qmSample** added = nullptr);
// The sample conversion's options of the table at t checked against the sample (0 or 1447), for
// the program-fed music's "sample" entries.
int32_t sample_window(qmState* L, int32_t t, const qmSampleData* source, ConvertWindow* window);
// GetAttribute's answers about a sample (sound/sample_attributes.cpp).
int32_t sample_get_attribute(qmState* L, int32_t attribute);
// The plug-ins' sample locks (sound/sample_locks.cpp).
extern const PluginSoundServices kPluginServices;
// The script format (MONO8, ...) as a format code, or -1.
int32_t format_from_script(int64_t format);
inline constexpr int32_t kMinPitch = 256;
// The music commands with their reference rows, their object list, GetAttribute rows and exit.
extern const qmCommand kMusicCommands[];
extern const CommandDoc kMusicDocs[];
void music_open();
ObjectHeader** music_list();
void music_stop_playing();
void music_free_all(qmState* L);

}  // namespace qm::sound_internal

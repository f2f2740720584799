// What is left of the process-wide registries once the object-type codes (object_types.h), the
// runtime attributes (attributes.h), the object lists (object_list.h), the command tables
// (command_tables.h), the listings (listings.h) and the script calls (script_call.h) have headers
// of their own: the console's file lines, the applet's record and the end of every registry.
#pragma once

struct qmState;

namespace qm {

// Unless quiet, prints format with the display name of file_name in place of its first %s, and
// "..." when dots is set, without a line end: console_print_done or console_print_failed ends it.
void console_print_file(const char* format, const char* file_name, bool dots);

// The project record that the applet reader keeps under the registry key "applet".
void* applet_get_record(qmState* state);

// Empties every registry (hooks, object lists, libraries, program error texts) and resets the
// runtime attributes.
void registry_free_all();

}  // namespace qm

// Process-wide registries that tie the libraries together: the object-type codes, the runtime
// attributes with their setting and query hooks, every library's object list, the library names
// with their command tables, the command and constant listings and calls of script functions from
// C++, each in a header of its own; this header gathers them with what is left: the console's file
// lines, the applet's record and the end of every registry.
#pragma once

#include "runtime/attributes.h"
#include "runtime/command_tables.h"
#include "runtime/listings.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/script_call.h"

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

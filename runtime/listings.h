// The command and constant listings that the player writes on request.
#pragma once

#include <cstdint>

struct qmState;
struct qmFileHandle;

namespace qm {

// Writes text without its NUL; 1 when every byte was written.
int32_t file_write_string(qmFileHandle* handle, const char* text);

// The listings. The command listing: "::<library>", the number of its commands and one command
// name a line for each library, then "::end". The constant listing: the names of the registry
// table "constants", one a line. Nothing is written when the file cannot be opened; 1 when the
// listing was written, else 0.
int32_t export_command_list(const char* file_name);
int32_t export_constant_list(qmState* state, const char* file_name);

}  // namespace qm

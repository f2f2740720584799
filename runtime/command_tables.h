// The registered libraries: each one's name with its command tables, in the order of start-up.
#pragma once

#include <cstdint>
#include <vector>

struct qmCommand;

namespace qm {

// Libraries: each records its name (up to 63 characters) and its command table, in the order of
// start-up. 0, or ERR_MEM.
int32_t library_register_name(const qmCommand* commands, const char* name);
// The command name as its library's table writes it, looked up case-insensitively; null when no
// registered library has it.
const char* library_command_name(const char* name);

// A registered library: its name and command table.
struct LibraryRecord {
  const char* name;
  const qmCommand* commands;
};
// The registered libraries in registration order (a library that registers in parts is listed
// once for each part).
std::vector<LibraryRecord> library_records();

}  // namespace qm

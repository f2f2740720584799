// The registered libraries: each one's name with its command tables, in the order of start-up.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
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

// A library's one table (its commands, or their rows for the reference) in the library's own
// order, for a library whose commands sit in several files: the row of each name in `order`,
// taken from those files' tables (each ending in a row with a null name), then a null row. The
// tables may hold other libraries' rows too; a name that none of them holds is left out.
template <typename Row>
std::vector<Row> rows_in_order(std::span<const char* const> order,
                               std::initializer_list<const Row*> tables) {
  std::vector<Row> out;
  for (const char* name : order)
    for (const Row* row : tables) {
      while (row->name && std::strcmp(row->name, name) != 0) ++row;
      if (row->name) {
        out.push_back(*row);
        break;
      }
    }
  out.push_back(Row{});
  return out;
}

}  // namespace qm

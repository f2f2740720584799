// The rows that describe a library's commands for the reference (tools/qmref), one a line beside
// the library's command table.
#pragma once

#include <cstdint>

struct qmCommand;

namespace qm {

// args: the arguments in order, by name, with ", " between them: "name", "name = default", an
// option table as "name{key, key}" (its keys) and "..." for any number more; a command whose
// arguments depend on one of them gives each form whole, with " / " between. results: what the
// command gives back, "" for nothing. errors: the codes of its own that it can raise ("ERR_..."
// names, ", " between them), besides the count and type errors every command raises.
struct CommandDoc {
  const char* name;  // nullptr ends a table
  const char* args;
  const char* results;
  const char* errors;
  // For a command that calls a function of the program: the argument that takes it, first, then
  // what the function receives and what its result means ("progress gets ...").
  const char* callback = nullptr;
};

// Records the rows of a registered command table. 0, or ERR_WRONGUSAGE when no library registered
// that table.
int32_t library_describe(const qmCommand* commands, const CommandDoc* docs);
// The rows recorded for a registered command table, or nullptr while it has none.
const CommandDoc* library_docs(const qmCommand* commands);

}  // namespace qm

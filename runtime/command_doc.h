// The rows that describe a library's commands for the reference (tools/qmref), one a line beside
// the library's command table.
#pragma once

#include <cstdint>

struct qmCommand;

namespace qm {

// A state of the player that refuses a command whatever its arguments: the code it fails with
// and when. The rows of the commands it refuses point at one record, so that each rule is worded
// once and a writer of applets meets it at every row it refuses.
struct RefusalRule {
  const char* error;  // an "ERR_..." name, one of the errors of every row that points at the rule
  const char* when;   // "while layers are on"
  // Whether the code means this rule wherever a row lists it; false for a code that other faults
  // raise as well (ERR_WRONGUSAGE).
  bool own_code = true;
};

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
  // The rules that refuse the command; nullptr after the last.
  const RefusalRule* refused[4] = {};
};

// The rules that refuse commands of more than one library.
// Sprites and layers exclude each other, and double buffering wants neither.
inline constexpr RefusalRule kRefusedWhileLayers{
    "ERR_LAYERSOFF",
    "while layers are on, or the picture shown still holds layers, as it does after DisableLayers "
    "until EnableLayers, FreeLayers, DisableLayers free them"};
inline constexpr RefusalRule kRefusedWhileSprites{"ERR_NOSPRITES", "while a sprite is shown"};
// The output goes to one place at a time: the double buffer or a selected brush holds it.
inline constexpr RefusalRule kRefusedWhileDoubleBuffer{"ERR_ENDDOUBLEBUFFER",
                                                       "while double buffering is on"};
inline constexpr RefusalRule kRefusedWhileBrushSelected{"ERR_SELECTBRUSH",
                                                        "while SelectBrush has a brush selected"};

// Records the rows of a registered command table. 0, or ERR_WRONGUSAGE when no library registered
// that table.
int32_t library_describe(const qmCommand* commands, const CommandDoc* docs);
// The rows recorded for a registered command table, or nullptr while it has none.
const CommandDoc* library_docs(const qmCommand* commands);

}  // namespace qm

// The player's own tables, read from the libraries as the player opens them: every command with
// its library and its argument count range, and every script constant with its value. qmref
// writes the reference from them and qmasm reads its "#NAME" operands from them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {
struct Player;
}

namespace qm::tables {

inline constexpr int32_t kNoLimit = -1;

// A rule that refuses a command (runtime/command_doc.h, RefusalRule).
struct Refusal {
  std::string error;  // "ERR_..."
  std::string when;
  bool own_code = true;
};

struct Command {
  std::string name;  // as the library's table spells it
  int32_t min = 0;
  int32_t max = 0;  // kNoLimit: no upper bound
  // From the command's row (runtime/command_doc.h, CommandDoc).
  std::string args, results, errors, callback;
  std::vector<Refusal> refused;
};

struct Library {
  std::string name;
  std::vector<Command> commands;  // in table order
};

// The names of the arguments that take a function of the program: a row with one says what the
// function gets and what its result means.
inline constexpr const char* kFunctionArguments[] = {"callback", "callbacks", "compare",
                                                     "function", "handlers",  "progress"};

// The arguments of a row's args text, split at the commas between them (not those of an option
// table's keys).
std::vector<std::string> split_arguments(const std::string& args);

// Why a row's callback text or rules do not fit it, or "" when they do: an argument of
// kFunctionArguments without a callback text, a callback text that begins with none of its
// arguments' names, a rule whose code is none of its errors.
std::string callback_fault(const Command& c);
// Why a row lists the own code of a rule (RefusalRule::own_code) without that rule, or "".
std::string refusal_fault(const std::vector<Library>& libraries);

struct Constant {
  std::string name;  // lower case, as the script constant table keys it
  bool is_text = false;
  double number = 0;
  std::string text;
};

class PlayerTables {
 public:
  // Opens the player's libraries in a script state of its own; error() tells whether they opened.
  PlayerTables();
  ~PlayerTables();
  PlayerTables(const PlayerTables&) = delete;
  PlayerTables& operator=(const PlayerTables&) = delete;

  int32_t error() const { return error_; }

  // The constant named name (without "#", in any case), if the player has one.
  std::optional<Constant> constant(const std::string& name) const;
  // Every script constant, by name.
  std::vector<Constant> constants() const;
  // The message of a built-in error code, as the player's own table words it; "" for another
  // number.
  std::string error_message(int32_t code) const;
  // Every library in the order the player registers them (a library registered in parts as one),
  // each command's range being the one its count check states. A command that reaches no count
  // check with no arguments is called once more with many: when it takes both it has no bounds,
  // otherwise false with its name and what it did. A library with rows must have one for each of
  // its commands and none for another, each naming as many arguments as the command's bounds allow
  // (as many without a default as its minimum, "..." exactly when it has no maximum), and only
  // error codes and "#NAME"s that are script constants. A row whose arguments take a function
  // (kFunctionArguments) says what it gets, a callback text begins with an argument's name, each
  // rule's code is among the row's errors, and a row that lists the own code of a rule carries that
  // rule. Otherwise false, naming the row.
  bool libraries(std::vector<Library>* out, std::string* error) const;

 private:
  Player* player_ = nullptr;
  int32_t error_ = 0;
};

}  // namespace qm::tables

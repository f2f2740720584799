#include "tools/qmref/tables.h"

#include <algorithm>
#include <cctype>

#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/vm.h"
#include "player/libraries.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/errors.h"
#include "runtime/startup.h"

namespace qm::tables {

namespace {

// Arguments of the second call of a command that counted none: more than any bounded command takes.
constexpr int32_t kManyArguments = 40;

// Calls the global function name with count Nil arguments while the count probe watches; the call's
// code.
int32_t probe_call(qmState* L, const std::string& name, int32_t count, ArgCountProbe* probe) {
  vm_push_string(L, name.c_str());
  vm_get_table(L, QM_GLOBALSINDEX);
  for (int32_t i = 0; i < count; ++i) vm_push_nil(L);
  *probe = {};
  arg_count_probe_set(probe);
  int32_t code = vm_pcall(L, count, 0, 0);
  arg_count_probe_set(nullptr);
  vm_set_top(L, 0);
  return code;
}

std::string lower_name(const char* name) {
  std::string key = name;
  for (char& c : key) c = char(char_to_lower(static_cast<unsigned char>(c)));
  return key;
}

// The forms of a row's args text: alternatives with " / " between them, each a whole argument
// list.
std::vector<std::string> forms_of(const std::string& args) {
  std::vector<std::string> out;
  for (size_t at = 0;;) {
    const size_t slash = args.find(" / ", at);
    out.push_back(args.substr(at, slash == std::string::npos ? slash : slash - at));
    if (slash == std::string::npos) return out;
    at = slash + 3;
  }
}

// The name an argument of a row's args text begins with ("progress" of "progress = none",
// "callbacks" of "callbacks{onmouseover}"); "" for a constant, a quoted text or "...".
std::string argument_name(const std::string& arg) {
  size_t end = 0;
  while (end < arg.size() &&
         (std::isalnum(static_cast<unsigned char>(arg[end])) || arg[end] == '_'))
    ++end;
  return arg.substr(0, end);
}

// The names of all the arguments of a row, over all its forms.
std::vector<std::string> argument_names(const std::string& args) {
  std::vector<std::string> out;
  for (const std::string& form : forms_of(args))
    for (const std::string& arg : split_arguments(form))
      if (std::string name = argument_name(arg); !name.empty()) out.push_back(name);
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Why a row does not fit its command, or "" when it does. Each form keeps inside the command's
// bounds and the longest reaches its maximum; "..." stands only where it has none, and there in
// one form at least (the others may be bounded by the argument they depend on). A single form has
// as many arguments without a default as its minimum. Forms may all need more than the minimum:
// such a command counts its arguments again once it has read the one they depend on.
std::string row_fault(const Command& c, const PlayerTables& tables) {
  int32_t fewest = INT32_MAX, most = 0;
  bool any_more = false;
  for (const std::string& form : forms_of(c.args)) {
    const std::vector<std::string> args = split_arguments(form);
    const bool more = !args.empty() && args.back() == "...";
    const int32_t named = int32_t(args.size()) - (more ? 1 : 0);
    int32_t required = 0;
    for (int32_t i = 0; i < named; ++i)
      required += args[size_t(i)].find(" = ") == std::string::npos;
    if (more && c.max != kNoLimit) return "\"...\" but it has a maximum";
    any_more = any_more || more;
    if (required < c.min || (c.max != kNoLimit && named > c.max))
      return "the form \"" + form + "\", outside its bounds";
    fewest = std::min(fewest, required);
    most = std::max(most, named);
  }
  if (c.max == kNoLimit && !any_more) return "no \"...\"";
  if (forms_of(c.args).size() == 1 && fewest != c.min)
    return std::to_string(fewest) + " arguments without a default where it needs " +
           std::to_string(c.min);
  if (c.max != kNoLimit && most != c.max)
    return std::to_string(most) + " arguments where it takes up to " + std::to_string(c.max);
  std::vector<const std::string*> texts = {&c.args, &c.results, &c.callback};
  for (const Refusal& rule : c.refused) texts.push_back(&rule.when);
  for (const std::string* text : texts)
    for (size_t at = text->find('#'); at != std::string::npos; at = text->find('#', at + 1)) {
      size_t end = at + 1;
      while (end < text->size() &&
             (std::isalnum(static_cast<unsigned char>((*text)[end])) || (*text)[end] == '_'))
        ++end;
      if (!tables.constant(text->substr(at + 1, end - at - 1)))
        return text->substr(at, end - at) + ", which is no script constant";
    }
  for (const std::string& code : split_arguments(c.errors))
    if (code.rfind("ERR_", 0) != 0 || !tables.constant(code))
      return "error code " + code + " is no script constant";
  return callback_fault(c);
}

}  // namespace

std::vector<std::string> split_arguments(const std::string& args) {
  std::vector<std::string> out;
  int32_t depth = 0;
  std::string cur;
  for (size_t i = 0; i < args.size(); ++i) {
    const char ch = args[i];
    depth += ch == '{' ? 1 : ch == '}' ? -1 : 0;
    if (ch == ',' && depth == 0) {
      out.push_back(cur);
      cur.clear();
      if (i + 1 < args.size() && args[i + 1] == ' ') ++i;
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string callback_fault(const Command& c) {
  const std::vector<std::string> names = argument_names(c.args);
  if (c.callback.empty()) {
    for (const char* name : kFunctionArguments)
      if (contains(names, name))
        return "the argument " + std::string(name) + " but not what its function gets";
  } else if (!contains(names, argument_name(c.callback))) {
    return "a function that none of its arguments takes (\"" + c.callback.substr(0, 20) + "...\")";
  }
  const std::vector<std::string> errors = split_arguments(c.errors);
  for (const Refusal& rule : c.refused)
    if (!contains(errors, rule.error))
      return "the rule \"" + rule.when + "\" but not its code " + rule.error;
  return "";
}

std::string refusal_fault(const std::vector<Library>& libraries) {
  std::vector<std::string> own;
  for (const Library& lib : libraries)
    for (const Command& c : lib.commands)
      for (const Refusal& rule : c.refused)
        if (rule.own_code) own.push_back(rule.error);
  for (const Library& lib : libraries)
    for (const Command& c : lib.commands)
      for (const std::string& code : split_arguments(c.errors)) {
        if (!contains(own, code)) continue;
        auto has = [&](const Refusal& rule) { return rule.error == code; };
        if (std::none_of(c.refused.begin(), c.refused.end(), has))
          return "the row of " + c.name + " names " + code + " but not the rule that raises it";
      }
  return "";
}

PlayerTables::PlayerTables() {
  startup_register_libraries(&player_libraries());
  player_ = new Player;
  player_->L = vm_open();
  player_->config.quiet = true;
  error_ = player_->L ? startup_open_libraries(player_) : ERR_MEM;
}

// The exit frees the player record too.
PlayerTables::~PlayerTables() {
  shutdown_exit(0, player_);
}

std::optional<Constant> PlayerTables::constant(const std::string& name) const {
  const char* text = nullptr;
  double number = 0;
  if (error_ || !vm_find_constant(player_->L, name.c_str(), &text, &number)) return std::nullopt;
  std::string key = name;
  for (char& c : key) c = char(char_to_lower(static_cast<unsigned char>(c)));
  return text ? Constant{key, true, 0, text} : Constant{key, false, number, ""};
}

std::vector<Constant> PlayerTables::constants() const {
  std::vector<Constant> out;
  if (error_) return out;
  qmState* L = player_->L;
  vm_reg_push(L, "constants");
  if (vm_type(L, -1) == QM_TTABLE) {
    vm_push_nil(L);
    while (vm_next(L, -2) != 0) {
      if (vm_type(L, -2) == QM_TSTRING) {
        Constant c{vm_to_string(L, -2), vm_type(L, -1) == QM_TSTRING, 0, ""};
        if (c.is_text) {
          c.text = vm_to_string(L, -1);
        } else {
          c.number = vm_to_number(L, -1);
        }
        out.push_back(c);
      }
      vm_pop(L, 1);
    }
  }
  vm_set_top(L, 0);
  std::sort(out.begin(), out.end(),
            [](const Constant& a, const Constant& b) { return a.name < b.name; });
  return out;
}

bool PlayerTables::libraries(std::vector<Library>* out, std::string* error) const {
  out->clear();
  if (error_) {
    *error = "the libraries did not open: error " + std::to_string(error_);
    return false;
  }
  qmState* L = player_->L;
  for (const LibraryRecord& record : library_records()) {
    auto lib = std::find_if(out->begin(), out->end(),
                            [&](const Library& l) { return l.name == record.name; });
    // A library without rows would leave its commands undocumented for the writers of applets.
    const CommandDoc* docs = library_docs(record.commands);
    if (lib == out->end()) lib = out->insert(out->end(), Library{record.name, {}});
    if (docs == nullptr) {
      *error = "library " + lib->name + " has a command table without rows";
      return false;
    }
    const size_t first = lib->commands.size();
    for (const qmCommand* row = record.commands; row && row->name; ++row) {
      const std::string key = lower_name(row->name);
      ArgCountProbe probe;
      int32_t code = probe_call(L, key, 0, &probe);
      if (!probe.reached && code == 0) code = probe_call(L, key, kManyArguments, &probe);
      if (probe.reached) {
        // A maximum of 0 bounds nothing once a minimum is set (arg_check_count).
        Command c;
        c.name = row->name;
        c.min = probe.min;
        c.max = probe.max == 0 && probe.min > 0 ? kNoLimit : probe.max;
        lib->commands.push_back(c);
      } else if (code == 0) {
        Command c;
        c.name = row->name;
        c.max = kNoLimit;
        lib->commands.push_back(c);
      } else {
        *error = std::string(row->name) + " ended with code " + std::to_string(code) +
                 " before it counted its arguments";
        return false;
      }
    }
    for (const CommandDoc* doc = docs; doc->name; ++doc) {
      auto c = std::find_if(lib->commands.begin() + ptrdiff_t(first), lib->commands.end(),
                            [&](const Command& cmd) { return cmd.name == doc->name; });
      if (c == lib->commands.end() || !c->args.empty() || !c->results.empty()) {
        *error = std::string("the row of ") + doc->name + " in library " + lib->name +
                 " names no command of it, or one that has a row already";
        return false;
      }
      c->args = doc->args;
      c->results = doc->results;
      c->errors = doc->errors;
      if (doc->callback) c->callback = doc->callback;
      for (const RefusalRule* rule : doc->refused)
        if (rule) c->refused.push_back({rule->error, rule->when, rule->own_code});
      if (c->args.empty()) c->args = " ";  // a row without arguments is still a row
    }
    for (auto c = lib->commands.begin() + ptrdiff_t(first); c != lib->commands.end(); ++c) {
      if (c->args.empty()) {
        *error = c->name + " of library " + lib->name + " has no row";
        return false;
      }
      if (c->args == " ") c->args.clear();
      if (std::string fault = row_fault(*c, *this); !fault.empty()) {
        *error = "the row of " + c->name + " names " + fault;
        return false;
      }
    }
  }
  *error = refusal_fault(*out);
  return error->empty();
}

std::string PlayerTables::error_message(int32_t code) const {
  if (code < ERR_FIRST_BUILTIN || code > ERR_LAST_BUILTIN) return "";
  // Error and OpenFont give a text of their own; this one stands when they have none.
  const int32_t id = err_message_id(code);
  return err_get_message(id < 0 ? code : id);
}

}  // namespace qm::tables

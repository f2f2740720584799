#include "tools/qmref/tables.h"

#include <algorithm>

#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/vm.h"
#include "player/libraries.h"
#include "runtime/args.h"
#include "runtime/registry.h"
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

}  // namespace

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
    if (lib == out->end()) lib = out->insert(out->end(), Library{record.name, {}});
    for (const qmCommand* row = record.commands; row && row->name; ++row) {
      std::string key = row->name;
      for (char& c : key) c = char(char_to_lower(static_cast<unsigned char>(c)));
      ArgCountProbe probe;
      int32_t code = probe_call(L, key, 0, &probe);
      if (!probe.reached && code == 0) code = probe_call(L, key, kManyArguments, &probe);
      if (probe.reached) {
        // A maximum of 0 bounds nothing once a minimum is set (arg_check_count).
        lib->commands.push_back(
            {row->name, probe.min, probe.max == 0 && probe.min > 0 ? kNoLimit : probe.max});
      } else if (code == 0) {
        lib->commands.push_back({row->name, 0, kNoLimit});
      } else {
        *error = std::string(row->name) + " ended with code " + std::to_string(code) +
                 " before it counted its arguments";
        return false;
      }
    }
  }
  return true;
}

}  // namespace qm::tables

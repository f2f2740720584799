/*
 * Writes the command and constant listings through a save handle. Each export opens its target
 * with qmos_save_open, folds the result of every write into one flag, and passes the handle to
 * listing_commit. That call either commits the save or closes the handle, so the named file keeps
 * its old contents.
 */
#include "runtime/listings.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/vm.h"
#include "runtime/command_tables.h"
#include "runtime/os/qmos.h"

namespace qm {

int32_t file_write_string(qmFileHandle* handle, const char* text) {
  int64_t n = static_cast<int64_t>(std::strlen(text));
  return qmos_write(handle, text, n) == n ? 1 : 0;
}

namespace {
// A listing replaces the file it names whole or not at all, as every save does.
int32_t listing_commit(qmFileHandle* f, bool ok) {
  if (ok) return qmos_save_commit(f);
  qmos_close(f);
  return 0;
}
}  // namespace

int32_t export_command_list(const char* file_name) {
  qmFileHandle* f = qmos_save_open(file_name);
  if (f == nullptr) return 0;
  bool ok = true;
  for (const LibraryRecord& lib : library_records()) {
    size_t count = 0;
    while (lib.commands != nullptr && lib.commands[count].name != nullptr) ++count;
    ok &= file_write_string(f, (std::string("::") + lib.name + "\n").c_str()) != 0;
    ok &= file_write_string(f, (std::to_string(count) + "\n").c_str()) != 0;
    for (size_t i = 0; i < count; ++i)
      ok &= file_write_string(f, (std::string(lib.commands[i].name) + "\n").c_str()) != 0;
  }
  ok &= file_write_string(f, "::end\n") != 0;
  return listing_commit(f, ok);
}

int32_t export_constant_list(qmState* L, const char* file_name) {
  qmFileHandle* f = qmos_save_open(file_name);
  if (f == nullptr) return 0;
  bool ok = true;
  vm_reg_push(L, "constants");
  if (vm_type(L, -1) == QM_TTABLE) {
    vm_push_nil(L);
    // vm_next takes the previous key from the top of the stack, starting from the nil just pushed.
    // It pushes a key and its value until the table is exhausted.
    while (vm_next(L, -2) != 0) {
      vm_pop(L, 1);  // the value; the key stays for the next step
      if (vm_type(L, -1) == QM_TSTRING)
        ok &= file_write_string(f, (std::string(vm_to_string(L, -1)) + "\n").c_str()) != 0;
    }
  }
  // Pops the registry value whether or not it was a table, leaving the stack as it was on entry.
  vm_pop(L, 1);
  return listing_commit(f, ok);
}

}  // namespace qm

/*
 * Keeps the registered libraries in one list, in registration order, each with a bounded copy of
 * its name, its command table and the reference rows that library_describe attaches. Records are
 * found by table address, so when a table is registered twice only its first record gets rows and
 * answers library_docs.
 */
#include "runtime/command_tables.h"

#include <cstdint>
#include <vector>

#include "engine/errcodes.h"
#include "engine/latin1.h"
#include "engine/strutil.h"
#include "engine/vm.h"
#include "runtime/command_doc.h"
#include "runtime/registry_internal.h"

namespace qm {
namespace {

struct Library {
  const qmCommand* commands;
  char name[64];
  const CommandDoc* docs = nullptr;
};
std::vector<Library> g_libraries;  // in registration order

}  // namespace

int32_t library_register_name(const qmCommand* commands, const char* name) {
  Library lib{commands, {}, nullptr};
  copy_bounded(lib.name, sizeof lib.name, name);
  return registry_parts::append(g_libraries, lib);
}

const char* library_command_name(const char* name) {
  for (const Library& lib : g_libraries) {
    for (const qmCommand* c = lib.commands; c != nullptr && c->name != nullptr; ++c) {
      // The first match in registration order wins, and the table's own spelling is returned, not
      // the caller's.
      if (str_case_cmp(c->name, name) == 0) return c->name;
    }
  }
  return nullptr;
}

int32_t library_describe(const qmCommand* commands, const CommandDoc* docs) {
  for (Library& lib : g_libraries)
    if (lib.commands == commands) {
      lib.docs = docs;
      return 0;
    }
  return ERR_WRONGUSAGE;
}

const CommandDoc* library_docs(const qmCommand* commands) {
  for (const Library& lib : g_libraries)
    if (lib.commands == commands) return lib.docs;
  return nullptr;
}

std::vector<LibraryRecord> library_records() {
  std::vector<LibraryRecord> out;
  // The names point into the stored records, so they stay valid only until g_libraries is appended
  // to or freed.
  for (const Library& lib : g_libraries) out.push_back({lib.name, lib.commands});
  return out;
}

void registry_parts::libraries_free_all() {
  std::vector<Library>().swap(g_libraries);
}

}  // namespace qm

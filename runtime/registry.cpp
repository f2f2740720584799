/*
 * Holds the registry pieces that lack a header of their own: the console's progress line naming a
 * file, the lookup of the record kept under "applet", and the emptying of every registry part.
 */
#include "runtime/registry.h"

#include <cstdio>

#include "engine/vm.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "runtime/registry_internal.h"
#include "runtime/vfile.h"

namespace qm {

void console_print_file(const char* format, const char* file_name, bool dots) {
  if (runtime_flags().quiet) return;
  char line[ERR_TEXT_SIZE];
  err_fill_placeholder(line, sizeof line, format, vfile_basename(file_name).c_str(), 0);
  std::fputs(line, stdout);
  // No line end is written here, so a later call can finish the same console line.
  if (dots) std::fputs("...", stdout);
  // Flushed because the unfinished line could otherwise stay in stdout's buffer.
  std::fflush(stdout);
}

void* applet_get_record(qmState* L) {
  return vm_reg_get_userdata(L, "applet");
}

void registry_free_all() {
  registry_parts::attributes_free_all();
  registry_parts::object_lists_free_all();
  registry_parts::libraries_free_all();
  err_free_user();
}

}  // namespace qm

// libFuzzer target over FileLines: any file contents must give the lines that the rule gives when
// it is followed a byte at a time here (a line ends at a line feed, after 1024 bytes or at the
// end of the file; carriage returns count among the 1024 but are dropped; the text stops at a
// NUL byte), then no value, also when the iterator is called again. A difference aborts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/vm.h"
#include "memory_input.h"
#include "runtime/errors.h"
#include "stdlib/stdlib.h"

namespace {

std::vector<std::string> lines_by_rule(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < size) {
    std::string line;
    bool cut = false;
    for (size_t count = 0; count < 1024 && pos < size; count++) {
      const uint8_t c = data[pos++];
      if (c == '\n') break;
      cut = cut || c == 0;
      if (c != '\r' && !cut) line += char(c);
    }
    lines.push_back(line);
  }
  return lines;
}

// The iterator at stack index 1 called once: its line, or false at the end.
bool next_line(qmState* L, std::string* line) {
  vm_push_value(L, 1);
  if (vm_pcall(L, 0, 1, 0) != 0) std::abort();
  const bool got = vm_type(L, -1) != QM_TNIL;
  if (got) line->assign(vm_to_string(L, -1), vm_string_length(L, -1));
  vm_pop(L, 1);
  return got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qmState* L = [] {
    qmState* s = vm_open();
    qm::err_install(s);
    dos_open(s);
    return s;
  }();
  if (size == 0) return 0;
  FuzzMemoryFile file(data, size);
  const std::vector<std::string> want = lines_by_rule(data, size);
  vm_set_top(L, 0);
  vm_push_string(L, "filelines");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_string(L, file.name);
  if (vm_pcall(L, 1, 1, 0) != 0) std::abort();
  std::string line;
  for (const std::string& w : want)
    if (!next_line(L, &line) || line != w) std::abort();
  if (next_line(L, &line) || next_line(L, &line)) std::abort();
  vm_set_top(L, 0);
  vm_collect(L);
  return 0;
}

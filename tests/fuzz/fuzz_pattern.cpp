// libFuzzer target over the pattern matcher: the first byte gives the pattern's length, the
// pattern follows and the rest is the subject. PatternReplaceStr must end with an error code or a
// string; with "%1", which stands for the whole match in a pattern without captures, such a
// pattern must give the subject back unchanged. Anything else aborts.
// A pattern of k quantified items can backtrack in time that grows as the k-th power of the
// subject's length (the player answers a quit meanwhile, which a fuzzer does not send): the
// subject is kept short and the pattern to a few quantifiers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/vm.h"
#include "runtime/errors.h"
#include "stdlib/stdlib.h"

namespace {

constexpr size_t kMaxPattern = 48;
constexpr size_t kMaxSubject = 64;
constexpr int kMaxQuantifiers = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qmState* L = [] {
    qmState* s = vm_open();
    qm::err_install(s);
    string_open(s);
    return s;
  }();
  if (size == 0) return 0;
  const size_t patlen = std::min<size_t>({data[0], kMaxPattern, size - 1});
  const char* pattern = reinterpret_cast<const char*>(data + 1);
  const char* subject = pattern + patlen;
  const size_t sublen = std::min(size - 1 - patlen, kMaxSubject);
  int quantifiers = 0;
  for (size_t i = 0; i < patlen; i++)
    if (pattern[i] && std::strchr("*+-?", pattern[i])) quantifiers++;
  if (quantifiers > kMaxQuantifiers) return 0;
  vm_set_top(L, 0);
  vm_push_string(L, "patternreplacestr");
  vm_get_table(L, QM_GLOBALSINDEX);
  vm_push_lstring(L, subject, sublen);
  vm_push_lstring(L, pattern, patlen);
  vm_push_string(L, "%1");
  if (vm_pcall(L, 3, 1, 0) == 0) {
    if (vm_type(L, -1) != QM_TSTRING) std::abort();
    const bool captures = std::memchr(pattern, '(', patlen) != nullptr;
    if (!captures && (vm_string_length(L, -1) != sublen ||
                      std::memcmp(vm_to_string(L, -1), subject, sublen) != 0))
      std::abort();
  }
  vm_set_top(L, 0);
  vm_collect(L);
  return 0;
}

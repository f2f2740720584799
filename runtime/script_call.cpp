/*
 * Calls a script global by name from C++: the lower-cased name is looked up among the globals,
 * each argument is pushed by its type word, and the call gets the count of values actually pushed.
 */
#include "runtime/script_call.h"

#include <cstdint>

#include "engine/latin1.h"
#include "engine/strutil.h"
#include "engine/vm.h"

namespace qm {

int32_t script_call_command(qmState* L, const char* name, int32_t results,
                            std::initializer_list<CallArg> args) {
  if (L == nullptr) return 0;
  // The lookup uses the lower-cased copy in this 256-byte buffer, so a global is found only under
  // a lower-case name.
  char lower[256];
  copy_bounded(lower, sizeof lower, name);
  str_to_lower(lower);
  vm_push_string(L, lower);
  vm_get_table(L, QM_GLOBALSINDEX);
  int32_t count = 0;
  for (const CallArg& a : args) {
    switch (a.type) {
      case CALLARG_INT:
      case CALLARG_UINT:
        vm_push_number(L, static_cast<double>(a.number));
        break;
      case CALLARG_STRING:
        vm_push_cstring(L, a.text);
        break;
      case CALLARG_NIL:
        vm_push_nil(L);
        break;
      case CALLARG_LIGHTUSERDATA:
        vm_push_lightuserdata(L, a.pointer);
        break;
      case CALLARG_ID:
        if (a.id.handle != nullptr) {
          vm_push_lightuserdata(L, a.id.handle);
        } else {
          vm_push_number(L, a.id.number);
        }
        break;
      // Continue skips the ++count, so an unknown type pushes nothing: three arguments with one
      // unknown call with a count of 2.
      default:
        continue;
    }
    ++count;
  }
  return vm_call(L, count, results);
}

}  // namespace qm

/*
 * Holds the runtime's own attribute values in one global RuntimeFlags beside two hook lists for
 * the tags of other libraries. runtime_set_attrs and runtime_get_attrs walk a list up to its 0
 * tag: a tag the switch knows is handled here, any other goes to the hooks, and a tag nobody takes
 * is skipped and left out of the count. attributes_free_all empties both lists and resets the
 * flags.
 */
#include "runtime/attributes.h"

#include <cstdint>
#include <vector>

#include "runtime/registry_internal.h"

namespace qm {
namespace {

using registry_parts::append;

RuntimeFlags g_flags;
std::vector<AttrHook> g_set_hooks;  // asked in registration order
std::vector<AttrHook> g_get_hooks;

// Stops at the first hook that takes the tag, so later hooks never see it.
bool offer(const std::vector<AttrHook>& hooks, qmState* state, int32_t tag, intptr_t data) {
  for (AttrHook hook : hooks) {
    if (hook(state, tag, data) != 0) return true;
  }
  return false;
}

}  // namespace

RuntimeFlags& runtime_flags() {
  return g_flags;
}

int32_t runtime_add_set_hook(AttrHook hook) {
  return append(g_set_hooks, hook);
}
int32_t runtime_add_get_hook(AttrHook hook) {
  return append(g_get_hooks, hook);
}

int32_t runtime_set_attrs(qmState* state, const TagItem* tags) {
  int32_t taken = 0;
  for (; tags != nullptr && tags->tag != 0; ++tags) {
    switch (tags->tag) {
      case ATTR_QUIET:
        g_flags.quiet = tags->data != 0;
        break;
      case ATTR_SCRIPT_RUNNING:
        g_flags.script_running = tags->data != 0;
        break;
      case ATTR_PROTECTED_CALLS:
        // A nesting count, not a switch: each non-zero data adds one and each zero data takes one
        // away, so two sets on and one off leave 1.
        g_flags.protected_calls += tags->data != 0 ? 1 : -1;
        break;
      case ATTR_WORD1:
        g_flags.word1 = tags->data;
        break;
      case ATTR_WORD6:
        g_flags.word6 = tags->data;
        break;
      case ATTR_WORD12:
        g_flags.word12 = tags->data;
        break;
      default:
        if (!offer(g_set_hooks, state, tags->tag, tags->data)) continue;
    }
    ++taken;
  }
  return taken;
}

int32_t runtime_get_attrs(qmState* state, const TagItem* tags) {
  int32_t taken = 0;
  for (; tags != nullptr && tags->tag != 0; ++tags) {
    auto* out = reinterpret_cast<intptr_t*>(tags->data);
    switch (tags->tag) {
      case ATTR_QUIET:
        *out = g_flags.quiet ? 1 : 0;
        break;
      case ATTR_PROTECTED_CALLS:
        *out = g_flags.protected_calls;
        break;
      case ATTR_WORD1:
        *out = g_flags.word1;
        break;
      case ATTR_WORD6:
        *out = g_flags.word6;
        break;
      default:
        if (!offer(g_get_hooks, state, tags->tag, tags->data)) continue;
    }
    ++taken;
  }
  return taken;
}

void registry_parts::attributes_free_all() {
  // Swapping with an empty vector gives the storage back, which clear would keep.
  std::vector<AttrHook>().swap(g_set_hooks);
  std::vector<AttrHook>().swap(g_get_hooks);
  g_flags = RuntimeFlags{};
}

}  // namespace qm

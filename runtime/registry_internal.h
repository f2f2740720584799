// What the registry's files share, for them alone: the append that turns running out of memory
// into ERR_MEM, and each file's part of registry_free_all.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "engine/errcodes.h"

namespace qm::registry_parts {

template <typename T>
int32_t append(std::vector<T>& list, T item) {
  try {
    list.push_back(item);
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  return 0;
}

// Each empties its registry: the hooks with the runtime attributes reset (attributes.cpp), the
// object lists (object_list.cpp) and the libraries (command_tables.cpp).
void attributes_free_all();
void object_lists_free_all();
void libraries_free_all();

}  // namespace qm::registry_parts

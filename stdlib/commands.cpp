// The standard libraries' commands looked up by name, outside any script state.
#include <cstring>

#include "stdlib/dos_internal.h"
#include "stdlib/stdlib.h"
#include "stdlib/system_internal.h"

qmCFunction stdlib_command(const char* name) {
  for (const qmCommand* table :
       {kStringCommands, kSystemTableCommands, kSystemTimeCommands, dos::kDosCommands})
    for (const qmCommand* c = table; c->name; c++)
      if (std::strcmp(c->name, name) == 0) return c->func;
  return nullptr;
}

// The player's entry: the composition is registered, then the whole life of the player is
// main_real.
#include <cstdio>

#include "platform/platform.h"
#include "player/libraries.h"

int main(int argc, char** argv) {
  platform_set_exit_ends_process();
  if (!qm::startup_register_libraries(&qm::player_libraries())) {
    std::fputs("quillmere: a library of the player has no open function\n", stderr);
    return 1;
  }
  return qm::main_real(argc, argv);
}

// The player's main road: main_real starts the player, reads its options and .ini file, opens the
// libraries, runs the program, and ends through shutdown_exit, the one clean-up path that reports
// errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/applet.h"
#include "runtime/attributes.h"
#include "runtime/config.h"
#include "runtime/project.h"

struct qmState;

namespace qm {

// Reads a compiled chunk file (first byte 27) into out; ERR_NOAPPLET for any other file.
int32_t read_chunk_file(qmState* L, const char* path, Config* config, Program* out);

// Everything main_real keeps for one run. The registry holds "applet" = &program (the project
// record) and "clargs" = &config as light user data.
struct Player {
  qmState* L = nullptr;
  Config config;
  DisplaySettings display;
  Program program;
  bool has_applet = false;  // the program came from an applet (file or appended)
  Applet applet;
};

// Reads the program named by the configuration: the applet appended to the player, an applet
// file, or a compiled chunk file. 0 or an error code.
int32_t read_program(Player* player);

// ---- the composition: which libraries the player holds -----------------------------------------
//
// The runtime knows no command library. The player (player/libraries.cpp) fills one
// PlayerLibraries record and registers it before main_real; start-up and exit only walk it.
// A library that arrives adds its open function to `libraries` at its place in the start-up
// order, its clean-ups to `cleanups` at their places in the exit order, and its hooks below.

// One command library, in start-up order. open registers the library's commands and constants
// and records its name for the listing; it runs with the globals table pushed and returns 0 or an
// error code, which stops start-up. Every entry has one: start-up calls each.
struct LibraryEntry {
  const char* name;
  int32_t (*open)(qmState* L);
};

// One step of the exit's library clean-ups, in exit order. close frees what the program left
// open; L is null when the exit comes before the script state exists. Clean-ups report nothing. A
// null close keeps a step's place in the order with nothing to do.
struct CleanupEntry {
  const char* name;
  void (*close)(qmState* L);
};

// The composition, with the hooks of the libraries that start-up and the per-line hook call; any
// hook may be null.
struct PlayerLibraries {
  const LibraryEntry* libraries = nullptr;  // start-up order
  size_t library_count = 0;
  const CleanupEntry* cleanups = nullptr;  // exit order
  size_t cleanup_count = 0;
  const AttrHook* set_hooks = nullptr;  // runtime attribute hooks, registered in this order
  size_t set_hook_count = 0;
  const AttrHook* get_hooks = nullptr;
  size_t get_hook_count = 0;
  // Frees the images the picture loaders cached for the declared objects.
  void (*free_image_cache)() = nullptr;
  // Looks at the program just loaded, its main function on the top of the stack, before its
  // declared objects and display 1 exist (what it names tells what it may need ready).
  void (*program_loaded)(qmState* L) = nullptr;
  // Opens display 1 once the declared objects exist; 0 or an error code.
  int32_t (*open_first_display)(qmState* L, const Config* config, const DisplaySettings* display,
                                const char* private3) = nullptr;
  // Serves the host's pending events without waiting (from the per-line hook); 0, or a code that
  // stops the program.
  int32_t (*pump_events)(qmState* L) = nullptr;
};

// Registers the composition (kept by address; it must outlive the run). Without one the player
// runs with no libraries at all. A composition with a library entry that has no open function is
// refused (false), and the one registered before stays.
bool startup_register_libraries(const PlayerLibraries* libraries);
const PlayerLibraries& startup_libraries();

// The banner: "QuillmerePlayer 5.0 [Linux]" and the maker's notice, the system's one-line
// description, a line with one blank and an empty line.
std::string startup_banner();
// The usage: the command line's form and the options by section, from the option table.
std::string startup_usage(const char* program);

// Start-up initialisation: platform, catalog, CRC table, options and .ini file, banner, runtime
// services, registry entries and the libraries. 0 or an error code; ERR_USERABORT when there is
// nothing to run (no file and no applet).
int32_t startup_init(Player* player, int argc, const char* const argv[]);

// The libraries opened as start-up opens them, with no command line and no program: for tools
// that read the player's own tables (player->L open, the composition registered). The run ends
// through shutdown_exit. 0 or an error code.
int32_t startup_open_libraries(Player* player);

// Loads the program's bytecode and leaves its main function on the stack; 0 or an error code.
int32_t startup_load_chunk(qmState* L, const Program& program);

// The per-line hook: installs it on L and starts the 10 ms tick that lets it pump events; the
// tick stops when the hook is removed.
void line_hook_install(qmState* L);
void line_hook_remove(qmState* L);
// How often the hook has served events so far.
uint64_t line_hook_pumps();

// The run up to the program's first line, as main_real takes it (with L open in the player):
// start-up, the listings of a listing run, the plug-ins, the program read and loaded with the line
// hook, its declared objects and the first display. 0 with *run set when the program's main chunk
// waits on the stack; otherwise *run is clear and the code is the one the run ends with (0 after a
// listing). Either way the run ends through shutdown_exit.
int32_t startup_open_program(Player* player, int argc, const char* const argv[], bool* run);

// The whole life of the player. Returns the process exit status: 0 after a normal end, a user
// abort or a code below 1; 1 after a reported error.
int main_real(int argc, const char* const argv[]);

// ---- exit ---------------------------------------------------------------------------------------

// The one way out once the script state exists: the library clean-ups in their fixed order, the
// report of code (unless 0, negative or ERR_USERABORT), the registries, the state, the catalog
// and the platform. player may be null. Returns the exit status.
int shutdown_exit(int32_t code, Player* player);

// Observes the exit: called with the name of each step as it runs (tests).
using ShutdownTrace = void (*)(const char* step);
void shutdown_set_trace(ShutdownTrace trace);

}  // namespace qm

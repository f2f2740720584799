/*
 * Loads SDL2 at run time and resolves every function listed in QM_SDL_FUNCTIONS into one table,
 * which the rest of the platform reads through the constant reference `sdl`. sdl_load does the
 * load at most once per process under std::call_once, then gives each later caller the stored
 * result and failure reason.
 */
#include "platform/sdl_lib.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/shared_library.h"

namespace {

SdlLibrary g_library;
std::atomic<bool> g_loaded{false};

}  // namespace

const char* const kSdlSoname = "libSDL2-2.0.so.0";

const SdlLibrary& sdl = g_library;

bool sdl_load_from(const char* soname, SdlLibrary* out, std::string* why) {
  void* handle = qm::shared_library_open(soname, why);
  if (!handle) return false;
  // Resolves into a local table and copies it to `out` only once every name has resolved, so a
  // failed load leaves `out` untouched.
  SdlLibrary lib;
#define QM_SDL_RESOLVE(name)                                             \
  lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(handle, #name)); \
  if (!lib.name) {                                                       \
    *why = std::string(soname) + " lacks " #name;                        \
    dlclose(handle);                                                     \
    return false;                                                        \
  }
  QM_SDL_FUNCTIONS(QM_SDL_RESOLVE)
#undef QM_SDL_RESOLVE
  *out = lib;
  return true;
}

bool sdl_load(std::string* why) {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    const char* name = std::getenv("QM_SDL_LIBRARY");
    // An empty name would open the player itself.
    if (sdl_load_from(name && *name ? name : kSdlSoname, &g_library, &failure)) {
      g_loaded.store(true);
    } else {
      std::fprintf(stderr,
                   "SDL could not be loaded (%s): no window, input or sound can be opened.\n",
                   failure.c_str());
    }
  });
  // `why` is written only on failure, with the reason stored by the first attempt, so every caller
  // learns why SDL is missing.
  if (!g_loaded.load() && why) *why = failure;
  return g_loaded.load();
}

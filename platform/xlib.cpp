// Xlib opened on first use: SDL has loaded it by then on the x11 driver, so opening it costs a
// look-up, not a load.
#include "platform/xlib.h"

#include <dlfcn.h>

#include <string>

#include "platform/shared_library.h"

const XlibLibrary* xlib() {
  static XlibLibrary lib;
  static bool tried = false, complete = false;
  if (tried) return complete ? &lib : nullptr;
  tried = true;
  std::string why;
  void* handle = qm::shared_library_open("libX11.so.6", &why);
  if (!handle) return nullptr;
  complete = true;
#define QM_XLIB_RESOLVE(name)                                            \
  lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(handle, #name)); \
  complete = complete && lib.name;
  QM_XLIB_FUNCTIONS(QM_XLIB_RESOLVE)
#undef QM_XLIB_RESOLVE
  return complete ? &lib : nullptr;
}

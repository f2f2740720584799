// Xlib and the fixes extension opened on first use: SDL has loaded both by then on the x11 driver,
// so opening them costs a look-up, not a load.
#include "platform/xlib.h"

#include <dlfcn.h>

#include <string>

#include "platform/shared_library.h"

namespace {

template <typename Library>
struct Opened {
  Library lib;
  bool tried = false, complete = false;
};

// The library's functions, which resolve(handle, lib) looks up on the first call: null when the
// library or one of them is missing.
template <typename Library, typename Resolve>
const Library* open_once(Opened<Library>& o, const char* soname, Resolve resolve) {
  if (!o.tried) {
    o.tried = true;
    std::string why;
    if (void* handle = qm::shared_library_open(soname, &why)) o.complete = resolve(handle, o.lib);
  }
  return o.complete ? &o.lib : nullptr;
}

// Looks the function up into *slot: false when the library has none of that name.
template <typename Function>
bool found(void* handle, const char* name, Function* slot) {
  *slot = reinterpret_cast<Function>(dlsym(handle, name));
  return *slot != nullptr;
}

}  // namespace

#define QM_X_FOUND(name) found(handle, #name, &lib.name)&&

const XlibLibrary* xlib() {
  static Opened<XlibLibrary> opened;
  return open_once(opened, "libX11.so.6", [](void* handle, XlibLibrary& lib) {
    return QM_XLIB_FUNCTIONS(QM_X_FOUND) true;
  });
}

const XfixesLibrary* xfixes() {
  static Opened<XfixesLibrary> opened;
  return open_once(opened, "libXfixes.so.3", [](void* handle, XfixesLibrary& lib) {
    return QM_XFIXES_FUNCTIONS(QM_X_FOUND) true;
  });
}

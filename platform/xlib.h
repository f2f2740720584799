// Xlib's calls of the platform's own on the x11 driver, from the Xlib that SDL loads, and those of
// the X server's fixes extension that the clipboard uses: the player links none of them. Only
// files that use SDL's x11 driver include this.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#define QM_XLIB_FUNCTIONS(X) \
  X(XChangeProperty)         \
  X(XConvertSelection)       \
  X(XCreateSimpleWindow)     \
  X(XDeleteProperty)         \
  X(XDestroyWindow)          \
  X(XExtendedMaxRequestSize) \
  X(XFlush)                  \
  X(XFree)                   \
  X(XGetAtomNames)           \
  X(XGetSelectionOwner)      \
  X(XGetWindowProperty)      \
  X(XInternAtoms)            \
  X(XMaxRequestSize)         \
  X(XPutBackEvent)           \
  X(XSelectInput)            \
  X(XSendEvent)              \
  X(XSetErrorHandler)        \
  X(XSetSelectionOwner)      \
  X(XSync)

struct XlibLibrary {
#define QM_XLIB_MEMBER(name) decltype(&::name) name = nullptr;
  QM_XLIB_FUNCTIONS(QM_XLIB_MEMBER)
#undef QM_XLIB_MEMBER
};

// The functions, opened on the first call; null when Xlib or one of them is missing.
const XlibLibrary* xlib();

#define QM_XFIXES_FUNCTIONS(X) \
  X(XFixesQueryExtension)      \
  X(XFixesSelectSelectionInput)

struct XfixesLibrary {
#define QM_XFIXES_MEMBER(name) decltype(&::name) name = nullptr;
  QM_XFIXES_FUNCTIONS(QM_XFIXES_MEMBER)
#undef QM_XFIXES_MEMBER
};

// The extension's functions, opened on the first call; null when the library or one of them is
// missing.
const XfixesLibrary* xfixes();

#!/usr/bin/env python3
# x11_clipboard_peer.py silent|manager|targets N: the other programs of the clipboard tests that
# xclip cannot play, over Xlib through ctypes. "silent" takes the clipboard and never answers a
# request. "manager" is a clipboard manager: asked to save the clipboard (SAVE_TARGETS), it
# converts the clipboard to image/png, writes what it got to saved.png and answers, then ends.
# "targets N" takes the clipboard and answers TARGETS with a list of N atoms (TARGETS and atoms of
# names of its own, each asked once), refusing every other target. Each prints "ready" once it
# owns its selection.
import ctypes
import sys
import time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
P, W, A = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong
x.XOpenDisplay.restype = P
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = W
x.XDefaultRootWindow.argtypes = [P]
x.XCreateSimpleWindow.restype = W
x.XCreateSimpleWindow.argtypes = [P, W, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XInternAtom.restype = A
x.XInternAtom.argtypes = [P, ctypes.c_char_p, ctypes.c_int]
x.XSetSelectionOwner.argtypes = [P, A, W, ctypes.c_ulong]
x.XConvertSelection.argtypes = [P, A, A, A, W, ctypes.c_ulong]
x.XNextEvent.argtypes = [P, ctypes.c_void_p]
x.XSendEvent.argtypes = [P, W, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XGetWindowProperty.argtypes = [P, W, A, ctypes.c_long, ctypes.c_long, ctypes.c_int, A,
                                 ctypes.POINTER(A), ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_void_p)]
x.XChangeProperty.argtypes = [P, W, A, A, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                              ctypes.c_int]
x.XFlush.argtypes = [P]

d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
atom = lambda name: x.XInternAtom(d, name.encode(), 0)
SELECTION_NOTIFY, SELECTION_REQUEST, XA_ATOM = 31, 30, 4

if sys.argv[1] == "silent":
    x.XSetSelectionOwner(d, atom("CLIPBOARD"), w, 0)
    x.XFlush(d)
    print("ready", flush=True)
    time.sleep(30)
    sys.exit(0)

if sys.argv[1] == "targets":
    n = int(sys.argv[2])
    # The names go to the server through xcb, which sends all the requests before it waits for
    # the first answer: Xlib's calls take most of a minute for them.
    xcb = ctypes.cdll.LoadLibrary("libxcb.so.1")
    xcb.xcb_connect.restype = P
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, P]
    xcb.xcb_intern_atom.restype = ctypes.c_uint
    xcb.xcb_intern_atom.argtypes = [P, ctypes.c_uint8, ctypes.c_uint16, ctypes.c_char_p]
    xcb.xcb_intern_atom_reply.restype = ctypes.POINTER(ctypes.c_uint32)
    xcb.xcb_intern_atom_reply.argtypes = [P, ctypes.c_uint, P]
    c = xcb.xcb_connect(None, None)
    names = [b"x-target-%d" % i for i in range(n - 1)]
    asked = [xcb.xcb_intern_atom(c, 0, len(name), name) for name in names]
    # The reply's atom is its third 32-bit word; the replies are left to the process's end.
    got = [xcb.xcb_intern_atom_reply(c, cookie, None)[2] for cookie in asked]
    # Format 32 goes to Xlib as C longs.
    listed = (ctypes.c_long * n)(atom("TARGETS"), *got)
    x.XSetSelectionOwner(d, atom("CLIPBOARD"), w, 0)
    x.XFlush(d)
    print("ready", flush=True)
    event = (ctypes.c_ulong * 24)()
    while True:
        x.XNextEvent(d, event)
        if event[0] & 0xFFFFFFFF != SELECTION_REQUEST:
            continue
        requestor, selection, target, prop, when = event[5], event[6], event[7], event[8], event[9]
        if target == atom("TARGETS"):
            x.XChangeProperty(d, requestor, prop, XA_ATOM, 32, 0, listed, n)
        else:
            prop = 0
        reply = (ctypes.c_ulong * 24)(SELECTION_NOTIFY, 0, 0, d, requestor, selection, target,
                                      prop, when)
        x.XSendEvent(d, requestor, 0, 0, reply)
        x.XFlush(d)

x.XSetSelectionOwner(d, atom("CLIPBOARD_MANAGER"), w, 0)
x.XFlush(d)
print("ready", flush=True)
event = (ctypes.c_ulong * 24)()  # an XEvent: longs from offset 0, the type in the first int
while True:
    x.XNextEvent(d, event)
    if event[0] & 0xFFFFFFFF == SELECTION_REQUEST and event[7] == atom("SAVE_TARGETS"):
        break
# XSelectionRequestEvent: requestor, selection, target, property, time from the fifth long.
requestor, selection, target, prop, when = event[5], event[6], event[7], event[8], event[9]
x.XConvertSelection(d, atom("CLIPBOARD"), atom("image/png"), atom("SAVED"), w, 0)
got = (ctypes.c_ulong * 24)()
while True:
    x.XNextEvent(d, got)
    if got[0] & 0xFFFFFFFF == SELECTION_NOTIFY:
        break
kind, fmt, items, after, data = A(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), P()
x.XGetWindowProperty(d, w, atom("SAVED"), 0, 1 << 24, 0, 0, kind, fmt, items, after, data)
with open("saved.png", "wb") as f:
    f.write(ctypes.string_at(data, items.value))
# XSelectionEvent: requestor, selection, target, property, time from the fifth long.
reply = (ctypes.c_ulong * 24)(SELECTION_NOTIFY, 0, 0, d, requestor, selection, target, prop, when)
x.XSendEvent(d, requestor, 0, 0, reply)
x.XFlush(d)

#!/usr/bin/env python3
# x11_clipboard_peer.py silent|manager: the other programs of x11_clipboard.sh that xclip cannot
# play, over Xlib through ctypes. "silent" takes the clipboard and never answers a request.
# "manager" is a clipboard manager: asked to save the clipboard (SAVE_TARGETS), it converts the
# clipboard to image/png, writes what it got to saved.png and answers, then ends. Each prints
# "ready" once it owns its selection.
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
x.XFlush.argtypes = [P]

d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
atom = lambda name: x.XInternAtom(d, name.encode(), 0)
SELECTION_NOTIFY, SELECTION_REQUEST = 31, 30

if sys.argv[1] == "silent":
    x.XSetSelectionOwner(d, atom("CLIPBOARD"), w, 0)
    x.XFlush(d)
    print("ready", flush=True)
    time.sleep(30)
    sys.exit(0)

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

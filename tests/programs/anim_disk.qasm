; label: anim
; PlayAnimDisk reads an anim file's frames as it plays them and frees the anim afterwards: the
; speed and times on the fake clock (5 ticks a frame, 4 frames, twice: 800 ms; DEFAULTSPEED: the
; file's own delays, 100, 500 and 200 ms), the last frame left shown, also as a layer that outlives
; the anim, a transparent colour, the display options, and its refusals. LoadAnimFrame reads one
; frame into a brush (-1 the last, an id in use replaced, Nil an automatic one); the frames shown
; are judged in the check. Object types: 3 brush, 4 anim; attribute 60 the count.
; call ExitOnError(false)
; call StartTimer(1)
; call PlayAnimDisk("anim.gif", 0, 0, {}, 5, -1, 2)
; print "played", GetLastError(), GetTimer(1), GetAttribute(4, 0, 60)
; call StartTimer(2)
; call PlayAnimDisk("delays.gif", 300, 0, {}, -4)
; print "the file's delays", GetLastError(), GetTimer(2)
; call CreateBrush(9, 32, 16, $0000FF)
; call DisplayBrush(9, 40, 0)
; call PlayAnimDisk("half.gif", 40, 0, {}, -2, $FF0000)
; call PlayAnimDisk("strip.gif", 80, 0, {width = 32, height = 32}, -2)
; call SaveSnapshot("played.png", 0, 1)
; call PlayAnimDisk("anim.gif", 0, 0, {}, -2, -1, -1)
; print "negative times", GetLastError(), GetAttribute(4, 0, 60)
; call PlayAnimDisk("none.gif")
; print "missing file", GetLastError(), GetAttribute(4, 0, 60)
; call SelectBrush(9)
; call PlayAnimDisk("anim.gif")
; print "brush selected", GetLastError()
; call EndSelect()
; call LoadAnimFrame(1, 3, "anim.gif")
; call LoadAnimFrame(1, 2, "anim.gif")
; print "replaced", GetAttribute(3, 1, 0), GetAttribute(3, 1, 1), GetAttribute(3, 0, 60)
; h = LoadAnimFrame(nil, -1, "raw.avi")
; call LoadAnimFrame(2, 2, "half.gif", $FF0000)
; call DisplayBrush(1, 0, 40)
; call DisplayBrush(h, 40, 40)
; call DisplayBrush(9, 80, 40)
; call DisplayBrush(2, 80, 40)
; call SaveSnapshot("frames.png", 0, 1)
; call LoadAnimFrame(3, 0, "anim.gif")
; print "frame 0", GetLastError()
; call LoadAnimFrame(3, 5, "anim.gif")
; print "frame 5 of 4", GetLastError()
; call LoadAnimFrame(3, 1, "none.gif")
; print "missing file", GetLastError(), GetAttribute(3, 0, 60)
; call EnableLayers()
; call PlayAnimDisk("strip.gif", 120, 40, {}, -2)
; print "as a layer", GetLastError()
; call SaveSnapshot("layers.png", 0, 1)
.source "@anim_disk.q"
  .maxstack 9
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "starttimer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 3
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "anim.gif"
  LOADK r2 #0
  LOADK r3 #0
  NEWTABLE r4 0 4
  LOADK r5 #5
  LOADK r6 #-1
  LOADK r7 #2
  CALL r0 8 2
.lineno 4
  GETGLOBAL r0 "debugprint"
  LOADK r1 "played"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "gettimer"
  LOADK r4 #1
  CALL r3 2 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #4
  LOADK r6 #0
  LOADK r7 #60
  CALL r4 4 0
  CALL r0 0 2
.lineno 5
  GETGLOBAL r0 "starttimer"
  LOADK r1 #2
  CALL r0 2 2
.lineno 6
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "delays.gif"
  LOADK r2 #300
  LOADK r3 #0
  NEWTABLE r4 0 4
  LOADK r5 #-4
  CALL r0 6 2
.lineno 7
  GETGLOBAL r0 "debugprint"
  LOADK r1 "the file's delays"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "gettimer"
  LOADK r4 #2
  CALL r3 2 0
  CALL r0 0 2
.lineno 8
  GETGLOBAL r0 "createbrush"
  LOADK r1 #9
  LOADK r2 #32
  LOADK r3 #16
  LOADK r4 #255
  CALL r0 5 2
.lineno 9
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #9
  LOADK r2 #40
  LOADK r3 #0
  CALL r0 4 2
.lineno 10
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "half.gif"
  LOADK r2 #40
  LOADK r3 #0
  NEWTABLE r4 0 4
  LOADK r5 #-2
  LOADK r6 #16711680
  CALL r0 7 2
.lineno 11
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "strip.gif"
  LOADK r2 #80
  LOADK r3 #0
  NEWTABLE r4 0 4
  LOADK r5 #32
  SETTABLE r4 "width" r5
  LOADK r5 #32
  SETTABLE r4 "height" r5
  LOADK r5 #-2
  CALL r0 6 2
.lineno 12
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "played.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 13
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "anim.gif"
  LOADK r2 #0
  LOADK r3 #0
  NEWTABLE r4 0 4
  LOADK r5 #-2
  LOADK r6 #-1
  LOADK r7 #-1
  CALL r0 8 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "negative times"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #4
  LOADK r5 #0
  LOADK r6 #60
  CALL r3 4 0
  CALL r0 0 2
.lineno 15
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "none.gif"
  CALL r0 2 2
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "missing file"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #4
  LOADK r5 #0
  LOADK r6 #60
  CALL r3 4 0
  CALL r0 0 2
.lineno 17
  GETGLOBAL r0 "selectbrush"
  LOADK r1 #9
  CALL r0 2 2
.lineno 18
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "anim.gif"
  CALL r0 2 2
.lineno 19
  GETGLOBAL r0 "debugprint"
  LOADK r1 "brush selected"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 20
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 21
  GETGLOBAL r0 "loadanimframe"
  LOADK r1 #1
  LOADK r2 #3
  LOADK r3 "anim.gif"
  CALL r0 4 2
.lineno 22
  GETGLOBAL r0 "loadanimframe"
  LOADK r1 #1
  LOADK r2 #2
  LOADK r3 "anim.gif"
  CALL r0 4 2
.lineno 23
  GETGLOBAL r0 "debugprint"
  LOADK r1 "replaced"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #3
  LOADK r4 #1
  LOADK r5 #0
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #3
  LOADK r5 #1
  LOADK r6 #1
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #3
  LOADK r6 #0
  LOADK r7 #60
  CALL r4 4 0
  CALL r0 0 2
.lineno 24
  GETGLOBAL r0 "loadanimframe"
  LOADNIL r1 r1
  LOADK r2 #-1
  LOADK r3 "raw.avi"
  CALL r0 4 2
  SETGLOBAL r0 "h"
.lineno 25
  GETGLOBAL r0 "loadanimframe"
  LOADK r1 #2
  LOADK r2 #2
  LOADK r3 "half.gif"
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 26
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #40
  CALL r0 4 2
.lineno 27
  GETGLOBAL r0 "displaybrush"
  GETGLOBAL r1 "h"
  LOADK r2 #40
  LOADK r3 #40
  CALL r0 4 2
.lineno 28
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #9
  LOADK r2 #80
  LOADK r3 #40
  CALL r0 4 2
.lineno 29
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #2
  LOADK r2 #80
  LOADK r3 #40
  CALL r0 4 2
.lineno 30
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "frames.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 31
  GETGLOBAL r0 "loadanimframe"
  LOADK r1 #3
  LOADK r2 #0
  LOADK r3 "anim.gif"
  CALL r0 4 2
.lineno 32
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frame 0"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 33
  GETGLOBAL r0 "loadanimframe"
  LOADK r1 #3
  LOADK r2 #5
  LOADK r3 "anim.gif"
  CALL r0 4 2
.lineno 34
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frame 5 of 4"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 35
  GETGLOBAL r0 "loadanimframe"
  LOADK r1 #3
  LOADK r2 #1
  LOADK r3 "none.gif"
  CALL r0 4 2
.lineno 36
  GETGLOBAL r0 "debugprint"
  LOADK r1 "missing file"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #3
  LOADK r5 #0
  LOADK r6 #60
  CALL r3 4 0
  CALL r0 0 2
.lineno 37
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 38
  GETGLOBAL r0 "playanimdisk"
  LOADK r1 "strip.gif"
  LOADK r2 #120
  LOADK r3 #40
  NEWTABLE r4 0 4
  LOADK r5 #-2
  CALL r0 6 2
.lineno 39
  GETGLOBAL r0 "debugprint"
  LOADK r1 "as a layer"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 40
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "layers.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
  RETURN r0 1

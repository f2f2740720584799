; label: display.pointer
; CreatePointer from a sprite frame: the frame (1 by default) and the hot spot after it, the
; frame's range and a missing sprite; the pointer then set and freed as any other. Sprite 1 is
; declared (made before the display opens), sprite 2 made from brushes: 3 frames of 12x10.
.declare sprite 1 "dot.png" arg1=$FF00FF
; call ExitOnError(false)
; call CreatePointer(1, 32, 1)
; print "declared", GetLastError(), GetAttribute(36, 1, 0), GetAttribute(36, 1, 1), GetAttribute(36, 1, 9)
; call CreateBrush(1, 12, 10, $FF0000)
; call CreateBrush(2, 12, 10, $00FF00, {mask = true})
; call CreateBrush(3, 12, 10, $0000FF)
; call CreateSprite(2, 3, 1)
; call CreateSprite(3, 3, 2)
; call CreateSprite(4, 3, 3)
; s = CreateSprite(nil, 32, 2, 3, 4)
; p = CreatePointer(nil, 32, s, 3, 0, 40)
; print "linked frame 3", GetLastError(), GetAttribute(36, p, 0), GetAttribute(36, p, 1)
; call CreatePointer(2, 32, s, 4)
; print "frame 4", GetLastError()
; call CreatePointer(2, 32, s, 0)
; print "frame 0", GetLastError()
; call CreatePointer(2, 32, 9)
; print "no sprite", GetLastError()
; call CreatePointer(2, 32, s)
; print "count", GetAttribute(36, 0, 60)
; call SetPointer(p)
; call DisplaySprite(s, 10, 10, 2)
; call SetPointer(2)
; call FreePointer(p)
; print "set", GetLastError(), GetAttribute(36, 0, 60)
.source "@pointer_sprite.q"
  .maxstack 10
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "createpointer"
  LOADK r1 #1
  LOADK r2 #32
  LOADK r3 #1
  CALL r0 4 2
.lineno 3
  GETGLOBAL r0 "debugprint"
  LOADK r1 "declared"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #36
  LOADK r5 #1
  LOADK r6 #0
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #36
  LOADK r6 #1
  LOADK r7 #1
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #36
  LOADK r7 #1
  LOADK r8 #9
  CALL r5 4 0
  CALL r0 0 2
.lineno 4
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #12
  LOADK r3 #10
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 5
  GETGLOBAL r0 "createbrush"
  LOADK r1 #2
  LOADK r2 #12
  LOADK r3 #10
  LOADK r4 #65280
  NEWTABLE r5 0 4
  LOADBOOL r6 1 0
  SETTABLE r5 "mask" r6
  CALL r0 6 2
.lineno 6
  GETGLOBAL r0 "createbrush"
  LOADK r1 #3
  LOADK r2 #12
  LOADK r3 #10
  LOADK r4 #255
  CALL r0 5 2
.lineno 7
  GETGLOBAL r0 "createsprite"
  LOADK r1 #2
  LOADK r2 #3
  LOADK r3 #1
  CALL r0 4 2
.lineno 8
  GETGLOBAL r0 "createsprite"
  LOADK r1 #3
  LOADK r2 #3
  LOADK r3 #2
  CALL r0 4 2
.lineno 9
  GETGLOBAL r0 "createsprite"
  LOADK r1 #4
  LOADK r2 #3
  LOADK r3 #3
  CALL r0 4 2
.lineno 10
  GETGLOBAL r0 "createsprite"
  LOADNIL r1 r1
  LOADK r2 #32
  LOADK r3 #2
  LOADK r4 #3
  LOADK r5 #4
  CALL r0 6 2
  SETGLOBAL r0 "s"
.lineno 11
  GETGLOBAL r0 "createpointer"
  LOADNIL r1 r1
  LOADK r2 #32
  GETGLOBAL r3 "s"
  LOADK r4 #3
  LOADK r5 #0
  LOADK r6 #40
  CALL r0 7 2
  SETGLOBAL r0 "p"
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "linked frame 3"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #36
  GETGLOBAL r5 "p"
  LOADK r6 #0
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #36
  GETGLOBAL r6 "p"
  LOADK r7 #1
  CALL r4 4 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "createpointer"
  LOADK r1 #2
  LOADK r2 #32
  GETGLOBAL r3 "s"
  LOADK r4 #4
  CALL r0 5 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frame 4"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 15
  GETGLOBAL r0 "createpointer"
  LOADK r1 #2
  LOADK r2 #32
  GETGLOBAL r3 "s"
  LOADK r4 #0
  CALL r0 5 2
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frame 0"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 17
  GETGLOBAL r0 "createpointer"
  LOADK r1 #2
  LOADK r2 #32
  LOADK r3 #9
  CALL r0 4 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no sprite"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 19
  GETGLOBAL r0 "createpointer"
  LOADK r1 #2
  LOADK r2 #32
  GETGLOBAL r3 "s"
  CALL r0 4 2
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "count"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #36
  LOADK r4 #0
  LOADK r5 #60
  CALL r2 4 0
  CALL r0 0 2
.lineno 21
  GETGLOBAL r0 "setpointer"
  GETGLOBAL r1 "p"
  CALL r0 2 2
.lineno 22
  GETGLOBAL r0 "displaysprite"
  GETGLOBAL r1 "s"
  LOADK r2 #10
  LOADK r3 #10
  LOADK r4 #2
  CALL r0 5 2
.lineno 23
  GETGLOBAL r0 "setpointer"
  LOADK r1 #2
  CALL r0 2 2
.lineno 24
  GETGLOBAL r0 "freepointer"
  GETGLOBAL r1 "p"
  CALL r0 2 2
.lineno 25
  GETGLOBAL r0 "debugprint"
  LOADK r1 "set"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #36
  LOADK r5 #0
  LOADK r6 #60
  CALL r3 4 0
  CALL r0 0 2
  RETURN r0 1

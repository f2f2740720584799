; label: events
; Which messages carry x and y: OnMouseMove and OnDropFile do, OnMouseDown and OnMouseUp do not
; (MouseX and MouseY tell where the pointer is). Keys are Latin-1: ü gives a key event, € none.
; InstallEventHandler({onmousedown = p, onmouseup = p, onmousemove = p, ondropfile = p, onkeydown = k})
; Repeat WaitEvent() Until done
; Function p(msg)  DebugPrint(msg.action, RawGet(msg, "x"), RawGet(msg, "y"), MouseX(), MouseY())  EndFunction
; Function k(msg)  DebugPrint(msg.action, msg.key)  If msg.key = "x" Then done = True  EndFunction
.maxstack 4
  GETGLOBAL r0 "installeventhandler"
  NEWTABLE r1 0 0
  CLOSURE r2 f:p
  SETTABLE r1 "onmousedown" r2
  SETTABLE r1 "onmouseup" r2
  SETTABLE r1 "onmousemove" r2
  SETTABLE r1 "ondropfile" r2
  CLOSURE r2 f:k
  SETTABLE r1 "onkeydown" r2
  CALL r0 2 1
wait:
  GETGLOBAL r0 "waitevent"
  CALL r0 1 1
  GETGLOBAL r0 "done"
  TEST r0 r0 0
  JMP @wait
  RETURN r0 1
.function p
  .params 1
  .maxstack 8
  GETGLOBAL r1 "debugprint"
  GETTABLE r2 r0 "action"
  GETGLOBAL r3 "rawget"
  MOVE r4 r0
  LOADK r5 "x"
  CALL r3 3 2
  GETGLOBAL r4 "rawget"
  MOVE r5 r0
  LOADK r6 "y"
  CALL r4 3 2
  GETGLOBAL r5 "mousex"
  CALL r5 1 2
  GETGLOBAL r6 "mousey"
  CALL r6 1 2
  CALL r1 6 1
  RETURN r0 1
.end
.function k
  .params 1
  .maxstack 5
  GETGLOBAL r1 "debugprint"
  GETTABLE r2 r0 "action"
  GETTABLE r3 r0 "key"
  CALL r1 3 1
  GETTABLE r1 r0 "key"
  EQ 0 r1 "x"
  JMP @done
  LOADK r1 #1
  SETGLOBAL r1 "done"
done:
  RETURN r0 1
.end

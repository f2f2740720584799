; Every waiting command ends the program at once on a quit (Escape with EscapeQuit on, or a
; close): the statement after the wait, on the same line, never runs. QM_WAIT names the wait.
; SetTitle("Quillmere waits quit")  EscapeQuit(True)  w = GetEnv("QM_WAIT")
; WaitKeyDown, WaitLeftMouse, WaitRightMouse, WaitMidMouse, WaitEvent, WaitSampleEnd (of a 30 s
; sample), WaitPatternPosition(10) and WaitSongPosition(1) (of a module 2.4 s a row):
;   DebugPrint("waiting")  <the wait>  DebugPrint("after")
; WhileMouseDown, WhileRightMouseDown: once the button is held, the same.
; WhileKeyDown: CreateKeyDown(1, "a"), and at the label ONKEYDOWN1 the same.
; WhileMouseOn: CreateButton(1, 0, 0, 300, 300), and at the label ONBUTTONOVER1 the same.
; VWait: DebugPrint("waiting"), then Repeat VWait()  If IsKeyDown("ESC") Then DebugPrint("after")
.source "@x11_waits_quit.qasm"
.maxstack 8
.lineno 1
  GETGLOBAL r0 "settitle"
  LOADK r1 "Quillmere waits quit"
  CALL r0 2 1
  GETGLOBAL r0 "escapequit"
  LOADBOOL r1 1 0
  CALL r0 2 1
  GETGLOBAL r0 "getenv"
  LOADK r1 "QM_WAIT"
  CALL r0 2 2
  SETGLOBAL r0 "w"
.lineno 2
  GETGLOBAL r0 "w"
  EQ 1 r0 "WaitKeyDown"
  JMP @waitkeydown
  EQ 1 r0 "WaitLeftMouse"
  JMP @waitleftmouse
  EQ 1 r0 "WaitRightMouse"
  JMP @waitrightmouse
  EQ 1 r0 "WaitMidMouse"
  JMP @waitmidmouse
  EQ 1 r0 "WaitEvent"
  JMP @waitevent
  EQ 1 r0 "WaitSampleEnd"
  JMP @waitsampleend
  EQ 1 r0 "WaitPatternPosition"
  JMP @waitpatternposition
  EQ 1 r0 "WaitSongPosition"
  JMP @waitsongposition
  EQ 1 r0 "WhileMouseDown"
  JMP @whilemousedown
  EQ 1 r0 "WhileRightMouseDown"
  JMP @whilerightmousedown
  EQ 1 r0 "WhileKeyDown"
  JMP @whilekeydown
  EQ 1 r0 "WhileMouseOn"
  JMP @whilemouseon
  EQ 1 r0 "VWait"
  JMP @vwait
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no such wait"
  CALL r0 2 1
  RETURN r0 1
waitkeydown:
.lineno 10
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitkeydown"
  LOADK r1 "SPACE"
  CALL r0 2 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
waitleftmouse:
.lineno 11
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitleftmouse"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
waitrightmouse:
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitrightmouse"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
waitmidmouse:
.lineno 13
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitmidmouse"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
waitevent:
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitevent"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
waitsampleend:
.lineno 15
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "long.wav"
  CALL r0 3 1
  GETGLOBAL r0 "playsample"
  LOADK r1 #1
  CALL r0 2 1
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitsampleend"
  LOADK r1 #1
  CALL r0 2 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
waitpatternposition:
.lineno 17
  GETGLOBAL r0 "loadmodule"
  LOADK r1 #1
  LOADK r2 "slow.mod"
  CALL r0 3 1
  GETGLOBAL r0 "playmodule"
  LOADK r1 #1
  CALL r0 2 1
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitpatternposition"
  LOADK r1 #10
  CALL r0 2 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
waitsongposition:
.lineno 19
  GETGLOBAL r0 "loadmodule"
  LOADK r1 #1
  LOADK r2 "slow.mod"
  CALL r0 3 1
  GETGLOBAL r0 "playmodule"
  LOADK r1 #1
  CALL r0 2 1
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "waitsongposition"
  LOADK r1 #1
  CALL r0 2 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
whilemousedown:
.lineno 21
  GETGLOBAL r0 "isleftmouse"
  CALL r0 1 2
  EQ 1 r0 #0
  JMP @whilemousedown
.lineno 22
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "whilemousedown"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
whilerightmousedown:
.lineno 23
  GETGLOBAL r0 "isrightmouse"
  CALL r0 1 2
  EQ 1 r0 #0
  JMP @whilerightmousedown
.lineno 24
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "whilerightmousedown"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN r0 1
whilekeydown:
.lineno 25
  GETGLOBAL r0 "createkeydown"
  LOADK r1 #1
  LOADK r2 "a"
  CALL r0 3 1
legacy:
.lineno 26
  GETGLOBAL r0 "waitevent"
  CALL r0 1 1
  JMP @legacy
whilemouseon:
.lineno 27
  GETGLOBAL r0 "createbutton"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #300
  LOADK r5 #300
  CALL r0 6 1
  JMP @legacy
vwait:
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
frames:
.lineno 29
  GETGLOBAL r0 "vwait"
  CALL r0 1 1
  GETGLOBAL r0 "iskeydown"
  LOADK r1 "ESC"
  CALL r0 2 2
  EQ 1 r0 #0
  JMP @frames
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  JMP @frames
.scriptlabel ONKEYDOWN1
.lineno 30
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "whilekeydown"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN 0 0 1
.scriptlabel ONBUTTONOVER1
.lineno 31
  GETGLOBAL r0 "debugprint"
  LOADK r1 "waiting"
  CALL r0 2 1
  GETGLOBAL r0 "whilemouseon"
  CALL r0 1 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "after"
  CALL r0 2 1
  RETURN 0 0 1

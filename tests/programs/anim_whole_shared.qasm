; label: anim
; Anims loaded whole whose frames several threads decode at once, each through an open of the file
; of its own: every frame of a 12-frame Motion JPEG AVI in a row (row 0), over a blue brush the
; six frames of a raw AVI without idx1 whose transparent colour covers the right quarter of frames
; 1, 3 and 5 (row 24), and an AVI whose fifth frame's chunk is four bytes short, refused whole.
; The check judges the frames against qmanim's and the pixels where the transparent colour was.
; call ExitOnError(false)
; call LoadAnim(1, "twelve.avi")
; For i = 1 To 12  DisplayAnimFrame(1, (i - 1) * 32, 0, i)  Next
; call CreateBrush(9, 192, 16, $0000FF)
; call DisplayBrush(9, 0, 24)
; call LoadAnim(2, "masks6.avi", {transparency = $FF0000})
; For i = 1 To 6  DisplayAnimFrame(2, (i - 1) * 32, 24, i)  Next
; call LoadAnim(3, "cut.avi")
; print "cut", GetLastError(), IsAnim("cut.avi")
; call SaveSnapshot("shot.png", 0, 1)
; print "shown", GetLastError()
.source "@anim_whole_shared.q"
  .maxstack 12
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "loadanim"
  LOADK r1 #1
  LOADK r2 "twelve.avi"
  CALL r0 3 2
.lineno 3
  LOADK r5 #1
  LOADK r6 #12
  LOADK r7 #1
  SUB r5 r5 r7
  JMP @L1
L2:
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  SUB r2 r5 #1
  MUL r2 r2 #32
  LOADK r3 #0
  MOVE r4 r5
  CALL r0 5 2
L1:
  FORLOOP r5 @L2
.lineno 4
  GETGLOBAL r0 "createbrush"
  LOADK r1 #9
  LOADK r2 #192
  LOADK r3 #16
  LOADK r4 #255
  CALL r0 5 2
.lineno 5
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #9
  LOADK r2 #0
  LOADK r3 #24
  CALL r0 4 2
.lineno 6
  GETGLOBAL r0 "loadanim"
  LOADK r1 #2
  LOADK r2 "masks6.avi"
  NEWTABLE r3 0 1
  LOADK r9 #16711680
  SETTABLE r3 "transparency" r9
  CALL r0 4 2
.lineno 7
  LOADK r5 #1
  LOADK r6 #6
  LOADK r7 #1
  SUB r5 r5 r7
  JMP @L3
L4:
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #2
  SUB r2 r5 #1
  MUL r2 r2 #32
  LOADK r3 #24
  MOVE r4 r5
  CALL r0 5 2
L3:
  FORLOOP r5 @L4
.lineno 8
  GETGLOBAL r0 "loadanim"
  LOADK r1 #3
  LOADK r2 "cut.avi"
  CALL r0 3 2
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "cut"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "isanim"
  LOADK r4 "cut.avi"
  CALL r3 2 0
  CALL r0 0 2
.lineno 10
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "shot.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 11
  GETGLOBAL r0 "debugprint"
  LOADK r1 "shown"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

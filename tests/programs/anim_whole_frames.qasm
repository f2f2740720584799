; label: anim
; Anims loaded whole whose frames share one block (a raw AVI and an IFF ANIM of some 5 MB each):
; a first, a middle and a last frame shown, judged in the check against ffmpeg's and qmanim's.
; call LoadAnim(1, "big.avi")
; call LoadAnim(2, "big.iff")
; call DisplayAnimFrame(1, 0, 0, 1)
; call DisplayAnimFrame(1, 320, 0, 16)
; call DisplayAnimFrame(2, 0, 240, 7)
; call DisplayAnimFrame(2, 320, 240, 20)
; call SaveSnapshot("shot.png", 0, 1)
; print "shown", GetLastError()
.source "@anim_whole_frames.q"
  .maxstack 10
.lineno 1
  GETGLOBAL r0 "loadanim"
  LOADK r1 #1
  LOADK r2 "big.avi"
  CALL r0 3 2
.lineno 2
  GETGLOBAL r0 "loadanim"
  LOADK r1 #2
  LOADK r2 "big.iff"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #1
  CALL r0 5 2
.lineno 4
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #320
  LOADK r3 #0
  LOADK r4 #16
  CALL r0 5 2
.lineno 5
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 #240
  LOADK r4 #7
  CALL r0 5 2
.lineno 6
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #2
  LOADK r2 #320
  LOADK r3 #240
  LOADK r4 #20
  CALL r0 5 2
.lineno 7
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "shot.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 8
  GETGLOBAL r0 "debugprint"
  LOADK r1 "shown"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

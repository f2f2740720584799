; label: anim
; Anim files opened from disk show their frames one after another, each read into the planes of
; the frame before: every frame of the raw AVI (row 0), the IFF ANIM (row 24) and the Motion JPEG
; AVI (row 48), and over a blue brush (row 72) the frames of an AVI whose transparent colour
; covers the right quarter of its first frame and none of its second, shown 1, 2, 1. The check
; judges them against ffmpeg's and qmanim's frames.
; call LoadAnim(1, "raw.avi", {fromdisk = true})
; call LoadAnim(2, "anim.iff", {fromdisk = true})
; call LoadAnim(3, "mjpeg.avi", {fromdisk = true})
; call LoadAnim(4, "masks.avi", {fromdisk = true, transparency = $FF0000})
; call DisplayAnimFrame(1, 0, 0, 1)
; call DisplayAnimFrame(1, 32, 0, 2)
; call DisplayAnimFrame(1, 64, 0, 3)
; call DisplayAnimFrame(2, 0, 24, 1)
; call DisplayAnimFrame(2, 32, 24, 2)
; call DisplayAnimFrame(2, 64, 24, 3)
; call DisplayAnimFrame(3, 0, 48, 1)
; call DisplayAnimFrame(3, 32, 48, 2)
; call DisplayAnimFrame(3, 64, 48, 3)
; call DisplayAnimFrame(3, 96, 48, 4)
; call DisplayAnimFrame(3, 128, 48, 5)
; call CreateBrush(9, 112, 16, $0000FF)
; call DisplayBrush(9, 0, 72)
; call DisplayAnimFrame(4, 0, 72, 1)
; call DisplayAnimFrame(4, 40, 72, 2)
; call DisplayAnimFrame(4, 80, 72, 1)
; call SaveSnapshot("shot.png", 0, 1)
; print "shown", GetLastError()
.source "@anim_disk_frames.q"
  .maxstack 10
.lineno 1
  GETGLOBAL r0 "loadanim"
  LOADK r1 #1
  LOADK r2 "raw.avi"
  NEWTABLE r3 0 2
  LOADBOOL r9 1 0
  SETTABLE r3 "fromdisk" r9
  CALL r0 4 2
.lineno 2
  GETGLOBAL r0 "loadanim"
  LOADK r1 #2
  LOADK r2 "anim.iff"
  NEWTABLE r3 0 2
  LOADBOOL r9 1 0
  SETTABLE r3 "fromdisk" r9
  CALL r0 4 2
.lineno 3
  GETGLOBAL r0 "loadanim"
  LOADK r1 #3
  LOADK r2 "mjpeg.avi"
  NEWTABLE r3 0 2
  LOADBOOL r9 1 0
  SETTABLE r3 "fromdisk" r9
  CALL r0 4 2
.lineno 4
  GETGLOBAL r0 "loadanim"
  LOADK r1 #4
  LOADK r2 "masks.avi"
  NEWTABLE r3 0 2
  LOADBOOL r9 1 0
  SETTABLE r3 "fromdisk" r9
  LOADK r9 #16711680
  SETTABLE r3 "transparency" r9
  CALL r0 4 2
.lineno 5
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #1
  CALL r0 5 2
.lineno 6
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #32
  LOADK r3 #0
  LOADK r4 #2
  CALL r0 5 2
.lineno 7
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #64
  LOADK r3 #0
  LOADK r4 #3
  CALL r0 5 2
.lineno 8
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 #24
  LOADK r4 #1
  CALL r0 5 2
.lineno 9
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #2
  LOADK r2 #32
  LOADK r3 #24
  LOADK r4 #2
  CALL r0 5 2
.lineno 10
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #2
  LOADK r2 #64
  LOADK r3 #24
  LOADK r4 #3
  CALL r0 5 2
.lineno 11
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #3
  LOADK r2 #0
  LOADK r3 #48
  LOADK r4 #1
  CALL r0 5 2
.lineno 12
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #3
  LOADK r2 #32
  LOADK r3 #48
  LOADK r4 #2
  CALL r0 5 2
.lineno 13
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #3
  LOADK r2 #64
  LOADK r3 #48
  LOADK r4 #3
  CALL r0 5 2
.lineno 14
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #3
  LOADK r2 #96
  LOADK r3 #48
  LOADK r4 #4
  CALL r0 5 2
.lineno 15
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #3
  LOADK r2 #128
  LOADK r3 #48
  LOADK r4 #5
  CALL r0 5 2
.lineno 16
  GETGLOBAL r0 "createbrush"
  LOADK r1 #9
  LOADK r2 #112
  LOADK r3 #16
  LOADK r4 #255
  CALL r0 5 2
.lineno 17
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #9
  LOADK r2 #0
  LOADK r3 #72
  CALL r0 4 2
.lineno 18
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #4
  LOADK r2 #0
  LOADK r3 #72
  LOADK r4 #1
  CALL r0 5 2
.lineno 19
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #4
  LOADK r2 #40
  LOADK r3 #72
  LOADK r4 #2
  CALL r0 5 2
.lineno 20
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #4
  LOADK r2 #80
  LOADK r3 #72
  LOADK r4 #1
  CALL r0 5 2
.lineno 21
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "shot.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 22
  GETGLOBAL r0 "debugprint"
  LOADK r1 "shown"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

; label: video
; The player's own Motion JPEG AVI (200 x 150, 10 frames a second, a white bar moving along a
; gradient) read back as a video: a grab by number, grabs by time (the frame shown at 50, 550 and
; 1050 ms is the one that began at 0, 500 and 1000 ms; 1099 ms still shows that one, 1100 the
; next), a play, and a grab after it. The check holds each grab against ffmpeg's decode.
; call ExitOnError(0)
; call SetFillStyle(1)
; call BeginAnimStream(1, "own.avi", 200, 150, 1, {fps = 10})
; for i = 0, 14 do
;   call CreateGradientBrush(2, 200, 150, 2, $FF2000, $1040FF)
;   call SelectBrush(2)
;   call Box(i * 13, 20, 12, 110, $FFFFFF)
;   call EndSelect()
;   call WriteAnimFrame(1, 2)
; end
; call FinishAnimStream(1)
; call OpenVideo(1, "own.avi")
; call GetVideoFrame(10, 1, 1)
; call SaveBrush(10, "n1.bmp")
; call GetVideoFrame(11, 50, 1, 1)
; call SaveBrush(11, "t50.bmp")
; call GetVideoFrame(12, 550, 1, 1)
; call SaveBrush(12, "t550.bmp")
; call GetVideoFrame(13, 1050, 1, 1)
; call SaveBrush(13, "t1050.bmp")
; call GetVideoFrame(14, 1099, 1, 1)
; call SaveBrush(14, "t1099.bmp")
; call GetVideoFrame(15, 1100, 1, 1)
; call SaveBrush(15, "t1100.bmp")
; call PlayVideo(1)
; call Wait(10)
; call StopVideo(1)
; call GetVideoFrame(16, 15, 1)
; call SaveBrush(16, "n15.bmp")
; print "done", GetLastError()
.source "@video_own_avi.q"
  .maxstack 35
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "setfillstyle"
  LOADK r1 #1
  CALL r0 2 2
.lineno 3
  GETGLOBAL r0 "beginanimstream"
  LOADK r1 #1
  LOADK r2 "own.avi"
  LOADK r3 #200
  LOADK r4 #150
  LOADK r5 #1
  NEWTABLE r6 0 4
  LOADK r7 #10
  SETTABLE r6 "fps" r7
  CALL r0 7 2
.lineno 4
  LOADK r20 #0
  LOADK r21 #14
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L1
L2:
  SETGLOBAL r20 "i"
.lineno 5
  GETGLOBAL r27 "creategradientbrush"
  LOADK r28 #2
  LOADK r29 #200
  LOADK r30 #150
  LOADK r31 #2
  LOADK r32 #16719872
  LOADK r33 #1065215
  CALL r27 7 2
.lineno 6
  GETGLOBAL r27 "selectbrush"
  LOADK r28 #2
  CALL r27 2 2
.lineno 7
  GETGLOBAL r27 "box"
  GETGLOBAL r28 "i"
  LOADK r29 #13
  MUL r28 r28 r29
  LOADK r29 #20
  LOADK r30 #12
  LOADK r31 #110
  LOADK r32 #16777215
  CALL r27 6 2
.lineno 8
  GETGLOBAL r27 "endselect"
  CALL r27 1 2
.lineno 9
  GETGLOBAL r27 "writeanimframe"
  LOADK r28 #1
  LOADK r29 #2
  CALL r27 3 2
.lineno 10
L1:
  FORLOOP r20 @L2
.lineno 11
  GETGLOBAL r0 "finishanimstream"
  LOADK r1 #1
  CALL r0 2 2
.lineno 12
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "own.avi"
  CALL r0 3 2
.lineno 13
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #10
  LOADK r2 #1
  LOADK r3 #1
  CALL r0 4 2
.lineno 14
  GETGLOBAL r0 "savebrush"
  LOADK r1 #10
  LOADK r2 "n1.bmp"
  CALL r0 3 2
.lineno 15
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #11
  LOADK r2 #50
  LOADK r3 #1
  LOADK r4 #1
  CALL r0 5 2
.lineno 16
  GETGLOBAL r0 "savebrush"
  LOADK r1 #11
  LOADK r2 "t50.bmp"
  CALL r0 3 2
.lineno 17
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #12
  LOADK r2 #550
  LOADK r3 #1
  LOADK r4 #1
  CALL r0 5 2
.lineno 18
  GETGLOBAL r0 "savebrush"
  LOADK r1 #12
  LOADK r2 "t550.bmp"
  CALL r0 3 2
.lineno 19
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #13
  LOADK r2 #1050
  LOADK r3 #1
  LOADK r4 #1
  CALL r0 5 2
.lineno 20
  GETGLOBAL r0 "savebrush"
  LOADK r1 #13
  LOADK r2 "t1050.bmp"
  CALL r0 3 2
.lineno 21
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #14
  LOADK r2 #1099
  LOADK r3 #1
  LOADK r4 #1
  CALL r0 5 2
.lineno 22
  GETGLOBAL r0 "savebrush"
  LOADK r1 #14
  LOADK r2 "t1099.bmp"
  CALL r0 3 2
.lineno 23
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #15
  LOADK r2 #1100
  LOADK r3 #1
  LOADK r4 #1
  CALL r0 5 2
.lineno 24
  GETGLOBAL r0 "savebrush"
  LOADK r1 #15
  LOADK r2 "t1100.bmp"
  CALL r0 3 2
.lineno 25
  GETGLOBAL r0 "playvideo"
  LOADK r1 #1
  CALL r0 2 2
.lineno 26
  GETGLOBAL r0 "wait"
  LOADK r1 #10
  CALL r0 2 2
.lineno 27
  GETGLOBAL r0 "stopvideo"
  LOADK r1 #1
  CALL r0 2 2
.lineno 28
  GETGLOBAL r0 "getvideoframe"
  LOADK r1 #16
  LOADK r2 #15
  LOADK r3 #1
  CALL r0 4 2
.lineno 29
  GETGLOBAL r0 "savebrush"
  LOADK r1 #16
  LOADK r2 "n15.bmp"
  CALL r0 3 2
.lineno 30
  GETGLOBAL r0 "debugprint"
  LOADK r1 "done"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

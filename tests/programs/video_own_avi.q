; label: video
; The player's own Motion JPEG AVI (200 x 150, 10 frames a second, a white bar moving along a
; gradient) read back as a video: a grab by number, grabs by time (the frame shown at 50, 550 and
; 1050 ms is the one that began at 0, 500 and 1000 ms; 1099 ms still shows that one, 1100 the
; next), a play, and a grab after it. The check holds each grab against ffmpeg's decode.
call ExitOnError(0)
call SetFillStyle(1)
call BeginAnimStream(1, "own.avi", 200, 150, 1, {fps = 10})
for i = 0, 14 do
  call CreateGradientBrush(2, 200, 150, 2, $FF2000, $1040FF)
  call SelectBrush(2)
  call Box(i * 13, 20, 12, 110, $FFFFFF)
  call EndSelect()
  call WriteAnimFrame(1, 2)
end
call FinishAnimStream(1)
call OpenVideo(1, "own.avi")
call GetVideoFrame(10, 1, 1)
call SaveBrush(10, "n1.bmp")
call GetVideoFrame(11, 50, 1, 1)
call SaveBrush(11, "t50.bmp")
call GetVideoFrame(12, 550, 1, 1)
call SaveBrush(12, "t550.bmp")
call GetVideoFrame(13, 1050, 1, 1)
call SaveBrush(13, "t1050.bmp")
call GetVideoFrame(14, 1099, 1, 1)
call SaveBrush(14, "t1099.bmp")
call GetVideoFrame(15, 1100, 1, 1)
call SaveBrush(15, "t1100.bmp")
call PlayVideo(1)
call Wait(10)
call StopVideo(1)
call GetVideoFrame(16, 15, 1)
call SaveBrush(16, "n15.bmp")
print "done", GetLastError()

; label: stdlib.dos
; The move of copy_file_quit in a program that takes errors as results (ExitOnError off): a quit is
; not a failure for the program to answer, so it still ends the program on the copy's line, and
; the DeleteFile of the source after the copy never runs.
call ExitOnError(0)
function progress(msg)
  call Wait(1000)
  return 0
end
call CheckEvent(); call CopyFile("src.bin", "dst", nil, progress); call DeleteFile("src.bin"); print "moved"

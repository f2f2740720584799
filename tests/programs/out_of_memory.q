; label: engine
; Commands whose own C++ work runs out of memory answer 1000, and the program goes on: the player's
; operator new has a ceiling of 8 MB (tests/tools/new_ceiling.cpp, as an address-space limit would
; give it), and each command here copies a 16 MB string into memory of that kind. Below the
; ceiling the same commands work.
call ExitOnError(0)
big = RepeatStr("x", 16777216)

function try(name, text)
  call DebugPrint(text)
  print name, "DebugPrint", GetLastError()
  call FilePart(text)
  print name, "FilePart", GetLastError()
  call FullPath("folder", text)
  print name, "FullPath", GetLastError()
  call TextOut(0, 0, text)
  print name, "TextOut", GetLastError()
end
call try("small", "small.txt")
call try("big", big)
print "the end"

; label: stdlib.dos
; A program or document that cannot be started is named in Run's error, not the applet file read
; last; a document cannot be opened when no opener is found in PATH (run_missing.env).
call ExitOnError(false)
call Run("nosuchprogram")
print "program", GetLastError(), GetErrorName(GetLastError())
call Run("\"no such\" -x 1")
print "quoted", GetLastError(), GetErrorName(GetLastError())
call Run("letter.txt")
print "document", GetLastError(), GetErrorName(GetLastError())
call ExitOnError(true)
call Run("nosuchprogram 1 2")
print "not reached"

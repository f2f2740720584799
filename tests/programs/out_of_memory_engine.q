; label: engine
; The engine's own memory running out inside a command (a table of 30 million entries past the
; limit that out_of_memory_engine.env sets) is reported with the command and the line that called
; it, as every other error is.
big = RepeatStr("x", 30000000)
print "made"
t = StrToArray(big)
print "not reached"

; label: stdlib.dos
; An interrupt that reaches the player while Execute waits for its program (the program sends it
; here, as one typed at the terminal reaches both) ends the player there: the rest of the line
; never runs.
call Execute("/bin/sh -c \"kill -INT $PPID\""); print "after"

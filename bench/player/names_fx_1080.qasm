; A program at 1920x1080 that names a transition command without running one: its display makes
; the pictures of a transition ready, as for a program that runs one.
.declare display 1 width=1920 height=1080
.source "@names_fx_1080"
.maxstack 2
  GETGLOBAL r0 "displaytransitionfx"
  RETURN r0 1

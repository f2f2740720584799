; label: display
; Pictures whose headers give a side past the allocation cap (40000 x 10) are no pictures that
; can be loaded: IsPicture answers 0 for each format as LoadBrush answers 1000.
; call ExitOnError(0)
; call LoadBrush(1, "wide.gif")
; print GetLastError(), IsPicture("wide.gif"), "wide.gif"
; call LoadBrush(1, "wide.png")
; print GetLastError(), IsPicture("wide.png"), "wide.png"
; call LoadBrush(1, "wide.bmp")
; print GetLastError(), IsPicture("wide.bmp"), "wide.bmp"
.source "@picture_over_cap.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "loadbrush"
  LOADK r1 #1
  LOADK r2 "wide.gif"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "getlasterror"
  CALL r1 1 2
  GETGLOBAL r2 "ispicture"
  LOADK r3 "wide.gif"
  CALL r2 2 2
  LOADK r3 "wide.gif"
  CALL r0 4 2
.lineno 4
  GETGLOBAL r0 "loadbrush"
  LOADK r1 #1
  LOADK r2 "wide.png"
  CALL r0 3 2
.lineno 5
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "getlasterror"
  CALL r1 1 2
  GETGLOBAL r2 "ispicture"
  LOADK r3 "wide.png"
  CALL r2 2 2
  LOADK r3 "wide.png"
  CALL r0 4 2
.lineno 6
  GETGLOBAL r0 "loadbrush"
  LOADK r1 #1
  LOADK r2 "wide.bmp"
  CALL r0 3 2
.lineno 7
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "getlasterror"
  CALL r1 1 2
  GETGLOBAL r2 "ispicture"
  LOADK r3 "wide.bmp"
  CALL r2 2 2
  LOADK r3 "wide.bmp"
  CALL r0 4 2
  RETURN r0 1

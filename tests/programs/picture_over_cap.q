; label: display
; Pictures whose headers give a side past the allocation cap (40000 x 10) are no pictures that
; can be loaded: IsPicture answers 0 for each format as LoadBrush answers 1000.
call ExitOnError(0)
call LoadBrush(1, "wide.gif")
print GetLastError(), IsPicture("wide.gif"), "wide.gif"
call LoadBrush(1, "wide.png")
print GetLastError(), IsPicture("wide.png"), "wide.png"
call LoadBrush(1, "wide.bmp")
print GetLastError(), IsPicture("wide.bmp"), "wide.bmp"

; A 4096 x 4096 gradient brush with a mask: what a program holds before it saves.
; CreateGradientBrush(1, 4096, 4096, 2, $FF2000, $1040FF)  SetBrushTransparency(1, $FF2000)
.source "@brush_made.qasm"
.maxstack 7
.lineno 1
  GETGLOBAL r0 "creategradientbrush"
  LOADK r1 #1
  LOADK r2 #4096
  LOADK r3 #4096
  LOADK r4 #2
  LOADK r5 #16719872
  LOADK r6 #1065215
  CALL r0 7 1
  GETGLOBAL r0 "setbrushtransparency"
  LOADK r1 #1
  LOADK r2 #16719872
  CALL r0 3 1
  RETURN r0 1

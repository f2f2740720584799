; A 4096 x 4096 gradient brush with a mask, saved in every built-in format.
; CreateGradientBrush(1, 4096, 4096, 2, $FF2000, $1040FF)  SetBrushTransparency(1, $FF2000)
; For f = 0 To 4  SaveBrush(1, "out" .. f, 0, f)  Next   (BMP, PNG, JPEG, GIF, ILBM)
.source "@brush_saved.qasm"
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
.lineno 2
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "out0"
  LOADK r3 #0
  LOADK r4 #0
  CALL r0 5 1
.lineno 3
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "out1"
  LOADK r3 #0
  LOADK r4 #1
  CALL r0 5 1
.lineno 4
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "out2"
  LOADK r3 #0
  LOADK r4 #2
  CALL r0 5 1
.lineno 5
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "out3"
  LOADK r3 #0
  LOADK r4 #3
  CALL r0 5 1
.lineno 6
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "out4"
  LOADK r3 #0
  LOADK r4 #4
  CALL r0 5 1
  RETURN r0 1

; A program that saves a small brush as PNG: CreateBrush(1, 4, 4, $FF0000)
; SaveBrush(1, "out.png", 0, 1)
.source "@save_small.qasm"
.maxstack 5
.lineno 1
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #4
  LOADK r3 #4
  LOADK r4 #16711680
  CALL r0 5 1
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "out.png"
  LOADK r3 #0
  LOADK r4 #1
  CALL r0 5 1
  RETURN r0 1

; label: engine
; Arithmetic and comparisons whose operands are strings take the general path whatever form the
; loader gave the operation, words with the numbers of those forms stay no-ops, and a comparison
; that fails raises the operation's own error.
.maxstack 8
.lineno 1
  LOADK r1 #7
  LOADK r0 "kept"
  .word 0x0000beab
  .word 0x0000beac
  .word 0x0000bead
  .word 0x0000beae
  .word 0x0000beaf
  .word 0x0000beb0
  .word 0x0000beb1
  .word 0x0000beb2
  .word 0x0000beb3
  GETGLOBAL r2 "debugprint"
  MOVE r3 r0
  MOVE r4 r1
  CALL r2 3 1
.lineno 2
  LOADK r2 "5"
  ADD r3 r2 #1
  ADD r4 r2 r2
  MUL r5 r2 #2
  SUB r1 r2 r1
  GETGLOBAL r2 "debugprint"
  MOVE r6 r1
  CALL r2 5 1
.lineno 3
  EQ 1 r1 #-2
  JMP @same
  LOADK r3 "different"
  JMP @show
same:
  LOADK r3 "equal"
show:
  GETGLOBAL r2 "debugprint"
  CALL r2 2 1
.lineno 4
  LOADK r2 "5"
  LT 1 r2 #7
  JMP @end
end:
  RETURN r0 1

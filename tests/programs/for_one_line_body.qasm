; label: engine
; Numeric for loops whose body is one arithmetic instruction on a line of its own run with their
; values in processor registers; each loop here must give what the instructions give one by one:
; every operation and operand (the body's own result, the index, a fixed register or constant),
; the index left at its last value, a body that changes the limit, a fractional step, a negative
; step, and a first pass through the general path.
.maxstack 12
.lineno 1
; s = s + i, i = 1..10 (the loop's register starts a step before its first value)
  LOADK r0 #0
  LOADK r1 #0
  LOADK r2 #10
  LOADK r3 #1
  JMP @t1
b1:
.lineno 2
  ADD r0 r0 r1
t1:
.lineno 1
  FORLOOP r1 @b1
  GETGLOBAL r5 "debugprint"
  MOVE r6 r0
  MOVE r7 r1
  CALL r5 3 1
.lineno 3
; x = i - x, i = 1..5
  LOADK r0 #0
  LOADK r1 #0
  LOADK r2 #5
  LOADK r3 #1
  JMP @t2
b2:
.lineno 4
  SUB r0 r1 r0
t2:
.lineno 3
  FORLOOP r1 @b2
  GETGLOBAL r5 "debugprint"
  MOVE r6 r0
  CALL r5 2 1
.lineno 5
; p = p * 2, then y = 7 - i, then z = i * 3, then q = k * i
  LOADK r0 #1
  LOADK r1 #0
  LOADK r2 #10
  LOADK r3 #1
  JMP @t3
b3:
.lineno 6
  MUL r0 r0 #2
t3:
.lineno 5
  FORLOOP r1 @b3
  LOADK r4 #7
  LOADK r1 #0
  JMP @t4
b4:
.lineno 6
  SUB r8 r4 r1
t4:
.lineno 5
  FORLOOP r1 @b4
  LOADK r1 #0
  JMP @t5
b5:
.lineno 6
  MUL r9 r1 #3
t5:
.lineno 5
  FORLOOP r1 @b5
  LOADK r1 #0
  JMP @t6
b6:
.lineno 6
  MUL r10 r4 r1
t6:
.lineno 5
  FORLOOP r1 @b6
  GETGLOBAL r5 "debugprint"
  MOVE r6 r0
  MOVE r7 r8
  MOVE r8 r9
  MOVE r9 r10
  CALL r5 5 1
.lineno 7
; the body lowers the limit: passes until i passes it
  LOADK r0 #0
  LOADK r1 #0
  LOADK r2 #10
  LOADK r3 #1
  JMP @t7
b7:
.lineno 8
  SUB r2 r2 #1
t7:
.lineno 7
  FORLOOP r1 @b7
  GETGLOBAL r5 "debugprint"
  MOVE r6 r1
  MOVE r7 r2
  CALL r5 3 1
.lineno 9
; n = n + 1 for i = 0.1, 1, 0.1: ten passes, the index summing 0.1 to just under 1 (1 - i shown)
  LOADK r0 #0
  LOADK r1 #0
  LOADK r2 #1
  LOADK r3 #0.1
  JMP @t8
b8:
.lineno 10
  ADD r0 r0 #1
t8:
.lineno 9
  FORLOOP r1 @b8
  SUB r1 r2 r1
  GETGLOBAL r5 "debugprint"
  MOVE r6 r0
  MOVE r7 r1
  CALL r5 3 1
.lineno 11
; s = s + i for i = 10, 1, -1; then s = "5" + i, i = 1..10, the first pass on a string
  LOADK r0 #0
  LOADK r1 #11
  LOADK r2 #1
  LOADK r3 #-1
  JMP @t9
b9:
.lineno 12
  ADD r0 r0 r1
t9:
.lineno 11
  FORLOOP r1 @b9
  LOADK r4 "5"
  LOADK r1 #0
  LOADK r2 #10
  LOADK r3 #1
  JMP @t10
b10:
.lineno 12
  ADD r4 r4 r1
t10:
.lineno 11
  FORLOOP r1 @b10
  GETGLOBAL r5 "debugprint"
  MOVE r6 r0
  MOVE r7 r4
  CALL r5 3 1
  RETURN r0 1

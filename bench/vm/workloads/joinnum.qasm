; 200k lines made by concatenation into a list, joined with Concat, then the numbers 1 to 20k
; appended one by one to a string: the list stays live while the string passes through every
; length up to 87 KB.
.source "@joinnum"
.maxstack 12
  NEWTABLE r0 0 0
  LOADK r1 #-1
  LOADK r2 #199999
  LOADK r3 #1
  JMP @t1
make:
  LOADK r4 "line "
  MOVE r5 r1
  LOADK r6 ": value "
  MUL r7 r1 #3
  LOADK r8 " done"
  CONCAT r4 r4 r8
  SETTABLE r0 r1 r4
t1:
  FORLOOP r1 @make
  GETGLOBAL r4 "concat"
  MOVE r5 r0
  LOADK r6 "\n"
  CALL r4 3 2
  LOADK r5 ""
  LOADK r1 #-1
  LOADK r2 #19999
  JMP @t2
append:
  MOVE r6 r5
  ADD r7 r1 #1
  CONCAT r5 r6 r7
t2:
  FORLOOP r1 @append
  GETGLOBAL r6 "strlen"
  MOVE r7 r4
  CALL r6 2 2
  EQ 1 r6 #6051849
  JMP @ok1
  JMP @bad
ok1:
  GETGLOBAL r6 "strlen"
  MOVE r7 r5
  CALL r6 2 2
  EQ 1 r6 #88894
  JMP @ok
bad:
  GETGLOBAL r4 "benchmark_result_wrong"
  CALL r4 1 1
ok:
  RETURN r0 1

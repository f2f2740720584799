; 200k lines made by concatenation into a list, then joined with Concat.
.source "@join"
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
  GETGLOBAL r5 "strlen"
  MOVE r6 r4
  CALL r5 2 2
  EQ 1 r5 #6051849
  JMP @ok
  GETGLOBAL r4 "benchmark_result_wrong"
  CALL r4 1 1
ok:
  RETURN r0 1

; Fifty tables of a million integer keys, each made afresh, filled and read back.
.source "@tables"
.maxstack 10
  LOADK r0 #0
  LOADK r1 #0
  LOADK r2 #50
  LOADK r3 #1
  JMP @t1
round:
  NEWTABLE r4 0 0
  LOADK r5 #0
  LOADK r6 #1000000
  LOADK r7 #1
  JMP @t2
fill:
  ADD r8 r5 r1
  SETTABLE r4 r5 r8
t2:
  FORLOOP r5 @fill
  LOADK r5 #0
  LOADK r6 #1000000
  LOADK r7 #1
  JMP @t3
read:
  GETTABLE r8 r4 r5
  ADD r0 r0 r8
t3:
  FORLOOP r5 @read
t1:
  FORLOOP r1 @round
  EQ 1 r0 #25001300000000
  JMP @ok
  GETGLOBAL r4 "benchmark_result_wrong"
  CALL r4 1 1
ok:
  RETURN r0 1

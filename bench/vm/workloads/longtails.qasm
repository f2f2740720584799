; 5,000 strings of 40,000 bytes that differ only in the counter of their last ten bytes, kept in a
; list: each is looked up among those before it when it is made.
.source "@longtails"
.maxstack 12
  GETGLOBAL r8 "repeatstr"
  LOADK r9 "x"
  LOADK r10 #39990
  CALL r8 3 2
  NEWTABLE r0 0 0
  LOADK r1 #-1
  LOADK r2 #4999
  LOADK r3 #1
  JMP @t1
make:
  MOVE r5 r8
  ADD r6 r1 #1000000001
  CONCAT r4 r5 r6
  SETTABLE r0 r1 r4
t1:
  FORLOOP r1 @make
  GETGLOBAL r5 "strlen"
  GETTABLE r6 r0 #4999
  CALL r5 2 2
  EQ 1 r5 #40000
  JMP @ok1
  JMP @bad
ok1:
  GETTABLE r5 r0 #0
  GETTABLE r6 r0 #1
  EQ 0 r5 r6
  JMP @ok
bad:
  GETGLOBAL r4 "benchmark_result_wrong"
  CALL r4 1 1
ok:
  RETURN r0 1

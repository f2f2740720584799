; An object with two methods through its metatable's __index, one updating two fields and one
; reading a field, both called each step.
.source "@objects"
.maxstack 12
  NEWTABLE r0 0 3
  SETTABLE r0 "__index" r0
  CLOSURE r1 f0
  SETTABLE r0 "deposit" r1
  CLOSURE r1 f1
  SETTABLE r0 "get" r1
  GETGLOBAL r1 "setmetatable"
  NEWTABLE r2 0 2
  SETTABLE r2 "balance" #0
  SETTABLE r2 "count" #0
  MOVE r3 r0
  CALL r1 3 2
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #3000000
  LOADK r5 #1
  JMP @test
body:
  SELF r6 r1 "deposit"
  LOADK r8 #1
  CALL r6 3 1
  SELF r6 r1 "get"
  CALL r6 2 2
  ADD r2 r2 r6
test:
  FORLOOP r3 @body
  EQ 1 r2 #4500001500000
  JMP @ok1
  JMP @bad
ok1:
  GETTABLE r6 r1 "count"
  EQ 1 r6 #3000000
  JMP @ok
bad:
  GETGLOBAL r6 "benchmark_result_wrong"
  CALL r6 1 1
ok:
  RETURN r0 1
.function
  .params 2
  .maxstack 4
  GETTABLE r2 r0 "balance"
  ADD r2 r2 r1
  SETTABLE r0 "balance" r2
  GETTABLE r2 r0 "count"
  ADD r2 r2 #1
  SETTABLE r0 "count" r2
  RETURN r0 1
.end
.function
  .params 1
  .maxstack 2
  GETTABLE r1 r0 "balance"
  RETURN r1 2
.end

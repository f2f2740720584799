; Recursive fib through an upvalue (a local function), summed over fib(30..32).
.source "@fibup"
.maxstack 8
  CLOSURE r0 f0
  MOVE 0 r0
  LOADK r1 #0
  LOADK r2 #29
  LOADK r3 #32
  LOADK r4 #1
  JMP @test
body:
  MOVE r5 r0
  MOVE r6 r2
  CALL r5 2 2
  ADD r1 r1 r5
test:
  FORLOOP r2 @body
  EQ 1 r1 #4356618
  JMP @ok
  GETGLOBAL r5 "benchmark_result_wrong"
  CALL r5 1 1
ok:
  RETURN r0 1
.function
  .params 1
  .upvalues 1
  .maxstack 4
  LT 1 r0 #2
  JMP @base
  GETUPVAL r1 0
  SUB r2 r0 #1
  CALL r1 2 2
  GETUPVAL r2 0
  SUB r3 r0 #2
  CALL r2 2 2
  ADD r1 r1 r2
  RETURN r1 2
base:
  RETURN r0 2
.end

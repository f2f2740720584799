; Closures made from closures: two adders composed each step, the composition called twice; it
; calls the functions it holds as upvalues, the outer one as a tail call.
.source "@compose"
.maxstack 12
  CLOSURE r0 f0
  CLOSURE r1 f1
  LOADK r2 #0
  LOADK r3 #0
  LOADK r4 #1000000
  LOADK r5 #1
  JMP @test
body:
  MOVE r6 r1
  MOVE r7 r0
  MOVE r8 r3
  CALL r7 2 2
  MOVE r8 r0
  LOADK r9 #1
  CALL r8 2 2
  CALL r6 3 2
  MOVE r7 r6
  LOADK r8 #0
  CALL r7 2 2
  ADD r2 r2 r7
  MOVE r7 r6
  MOVE r8 r3
  CALL r7 2 2
  ADD r2 r2 r7
test:
  FORLOOP r3 @body
  EQ 1 r2 #1500003500000
  JMP @ok
  GETGLOBAL r6 "benchmark_result_wrong"
  CALL r6 1 1
ok:
  RETURN r0 1
.function
  .params 1
  .maxstack 2
  CLOSURE r1 f0
  MOVE 0 r0
  RETURN r1 2
  .function
    .params 1
    .upvalues 1
    .maxstack 2
    GETUPVAL r1 0
    ADD r1 r0 r1
    RETURN r1 2
  .end
.end
.function
  .params 2
  .maxstack 3
  CLOSURE r2 f0
  MOVE 0 r0
  MOVE 0 r1
  RETURN r2 2
  .function
    .params 1
    .upvalues 2
    .maxstack 4
    GETUPVAL r1 0
    GETUPVAL r2 1
    MOVE r3 r0
    CALL r2 2 2
    TAILCALL r1 2 0
    RETURN r1 0
  .end
.end

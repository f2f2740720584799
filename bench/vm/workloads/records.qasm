; 100,000 records {id, score, tag} built in a loop, sorted by score with a compare closure, then
; summed with their places.
.source "@records"
.maxstack 12
  NEWTABLE r0 0 3
  SETTABLE r0 #0 "red"
  SETTABLE r0 #1 "green"
  SETTABLE r0 #2 "blue"
  SETTABLE r0 #3 "gold"
  SETTABLE r0 #4 "gray"
  SETTABLE r0 #5 "pink"
  SETTABLE r0 #6 "teal"
  SETTABLE r0 #7 "plum"
  NEWTABLE r1 0 0
  LOADK r2 #0
  LOADK r3 #100000
  LOADK r4 #1
  JMP @build_test
build:
  NEWTABLE r5 0 2
  SETTABLE r5 "id" r2
  MUL r6 r2 #7919
  MOD r6 r6 #100003
  SETTABLE r5 "score" r6
  MOD r6 r2 #8
  GETTABLE r6 r0 r6
  SETTABLE r5 "tag" r6
  SUB r6 r2 #1
  SETTABLE r1 r6 r5
build_test:
  FORLOOP r2 @build
  GETGLOBAL r5 "sort"
  MOVE r6 r1
  CLOSURE r7 f0
  CALL r5 3 1
  LOADK r8 #0
  LOADK r2 #-1
  LOADK r3 #99999
  LOADK r4 #1
  JMP @sum_test
sum:
  GETTABLE r5 r1 r2
  GETTABLE r6 r5 "score"
  MUL r6 r6 r2
  ADD r8 r8 r6
  GETTABLE r6 r5 "id"
  ADD r8 r8 r6
sum_test:
  FORLOOP r2 @sum
  EQ 1 r8 #333340552001313
  JMP @ok
  GETGLOBAL r5 "benchmark_result_wrong"
  CALL r5 1 1
ok:
  RETURN r0 1
.function
  .params 2
  .maxstack 4
  GETTABLE r2 r0 "score"
  GETTABLE r3 r1 "score"
  LT 1 r2 r3
  JMP @less
  LOADK r2 #0
  RETURN r2 2
less:
  LOADK r2 #1
  RETURN r2 2
.end

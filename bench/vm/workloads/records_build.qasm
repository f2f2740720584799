; The record-building loop of the records workload alone: 100,000 records {id, score, tag}.
.source "@records_build"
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
  GETTABLE r5 r1 #99999
  GETTABLE r6 r5 "score"
  EQ 0 r6 #76246
  JMP @bad
  GETTABLE r6 r5 "tag"
  EQ 1 r6 "red"
  JMP @ok
bad:
  GETGLOBAL r5 "benchmark_result_wrong"
  CALL r5 1 1
ok:
  RETURN r0 1

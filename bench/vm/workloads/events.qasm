; 20 counter closures under 8 event names, 2,000,000 events: each event looks up the list of its
; name's handlers in a table keyed by the name and calls every handler in it.
.source "@events"
.maxstack 16
  NEWTABLE r0 0 3
  SETTABLE r0 #0 "click"
  SETTABLE r0 #1 "key"
  SETTABLE r0 #2 "move"
  SETTABLE r0 #3 "tick"
  SETTABLE r0 #4 "draw"
  SETTABLE r0 #5 "focus"
  SETTABLE r0 #6 "blur"
  SETTABLE r0 #7 "resize"
  NEWTABLE r1 0 3
  LOADK r2 #-1
  LOADK r3 #7
  LOADK r4 #1
  JMP @names_test
names:
  GETTABLE r5 r0 r2
  NEWTABLE r6 0 1
  SETTABLE r6 "n" #0
  SETTABLE r1 r5 r6
names_test:
  FORLOOP r2 @names
  CLOSURE r11 f0
  LOADK r2 #-1
  LOADK r3 #19
  LOADK r4 #1
  JMP @add_test
add:
  MOD r5 r2 #8
  GETTABLE r5 r0 r5
  GETTABLE r5 r1 r5
  GETTABLE r6 r5 "n"
  MOVE r13 r11
  CALL r13 1 2
  SETTABLE r5 r6 r13
  ADD r6 r6 #1
  SETTABLE r5 "n" r6
add_test:
  FORLOOP r2 @add
  LOADK r2 #-1
  LOADK r3 #1999999
  LOADK r4 #1
  JMP @event_test
event:
  MOD r5 r2 #8
  GETTABLE r5 r0 r5
  GETTABLE r5 r1 r5
  LOADK r8 #-1
  GETTABLE r9 r5 "n"
  SUB r9 r9 #1
  LOADK r10 #1
  JMP @call_test
call:
  GETTABLE r11 r5 r8
  LOADK r12 #1
  CALL r11 2 1
call_test:
  FORLOOP r8 @call
event_test:
  FORLOOP r2 @event
  LOADK r12 #0
  LOADK r2 #-1
  LOADK r3 #7
  LOADK r4 #1
  JMP @sum_test
sum:
  GETTABLE r5 r0 r2
  GETTABLE r5 r1 r5
  LOADK r8 #-1
  GETTABLE r9 r5 "n"
  SUB r9 r9 #1
  LOADK r10 #1
  JMP @count_test
count:
  GETTABLE r13 r5 r8
  LOADK r14 #0
  CALL r13 2 2
  ADD r12 r12 r13
count_test:
  FORLOOP r8 @count
sum_test:
  FORLOOP r2 @sum
  EQ 1 r12 #5000000
  JMP @ok
  GETGLOBAL r5 "benchmark_result_wrong"
  CALL r5 1 1
ok:
  RETURN r0 1
.function
  .maxstack 2
  LOADK r0 #0
  CLOSURE r1 f0
  MOVE 0 r0
  RETURN r1 2
  .function
    .params 1
    .upvalues 1
    .maxstack 3
    GETUPVAL r1 0
    ADD r1 r1 r0
    SETUPVAL r1 0
    RETURN r1 2
  .end
.end

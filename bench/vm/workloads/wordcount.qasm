; A word count: the lines of a 200,000-line text read by FileLines, each split into words by a
; pattern, the words counted in a table (a word's first sight adds it to the list of words), and
; the list sorted by count.
.source "@wordcount"
.maxstack 16
  NEWTABLE r0 0 0
  NEWTABLE r1 0 0
  LOADK r2 #0
  GETGLOBAL r3 "setmetatable"
  MOVE r4 r0
  NEWTABLE r5 0 1
  CLOSURE r6 f0
  MOVE 0 r1
  MOVE 0 r2
  SETTABLE r5 "__index" r6
  CALL r3 3 1
  GETGLOBAL r3 "filelines"
  LOADK r4 "words.txt"
  CALL r3 2 2
  LOADNIL r4 r5
  JMP @lines
line:
  GETGLOBAL r6 "patternfindstr"
  MOVE r7 r5
  LOADK r8 "%S+"
  CALL r6 3 2
  LOADNIL r7 r8
  JMP @words
word:
  GETTABLE r9 r0 r8
  ADD r9 r9 #1
  SETTABLE r0 r8 r9
words:
  TFORLOOP r6 0 0
  JMP @word
lines:
  TFORLOOP r3 0 0
  JMP @line
  GETGLOBAL r3 "sort"
  MOVE r4 r1
  CLOSURE r5 f1
  MOVE 0 r0
  CALL r3 3 1
  EQ 1 r2 #4980
  JMP @ok1
  JMP @bad
ok1:
  GETTABLE r3 r1 #0
  EQ 1 r3 "ba"
  JMP @ok2
  JMP @bad
ok2:
  GETTABLE r4 r0 r3
  EQ 1 r4 #2767
  JMP @ok3
  JMP @bad
ok3:
  SUB r3 r2 #1
  GETTABLE r3 r1 r3
  EQ 1 r3 "zevonoke"
  JMP @ok
bad:
  GETGLOBAL r3 "benchmark_result_wrong"
  CALL r3 1 1
ok:
  RETURN r0 1
.function
  .params 2
  .upvalues 2
  .maxstack 4
  GETUPVAL r2 0
  GETUPVAL r3 1
  SETTABLE r2 r3 r1
  ADD r3 r3 #1
  SETUPVAL r3 1
  LOADK r2 #0
  RETURN r2 2
.end
.function
  .params 2
  .upvalues 1
  .maxstack 5
  GETUPVAL r2 0
  GETTABLE r3 r2 r0
  GETTABLE r4 r2 r1
  EQ 1 r3 r4
  JMP @same
  LT 1 r4 r3
  JMP @before
  LOADK r2 #0
  RETURN r2 2
same:
  LT 1 r0 r1
  JMP @before
  LOADK r2 #0
  RETURN r2 2
before:
  LOADK r2 #1
  RETURN r2 2
.end

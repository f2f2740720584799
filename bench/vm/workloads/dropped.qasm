; 300 strings of 100 KB to 2 MB made by RepeatStr, each dropped when the next is made: nothing
; in the loop but the command's result allocates.
.source "@dropped"
.maxstack 12
  LOADK r0 ""
  LOADK r1 #-1
  LOADK r2 #14
  LOADK r3 #1
  JMP @t1
round:
  LOADK r5 #-1
  LOADK r6 #19
  LOADK r7 #1
  JMP @t2
part:
  GETGLOBAL r9 "repeatstr"
  LOADK r10 "x"
  ADD r11 r5 #1
  MUL r11 r11 #100000
  CALL r9 3 2
  MOVE r0 r9
t2:
  FORLOOP r5 @part
t1:
  FORLOOP r1 @round
  GETGLOBAL r4 "strlen"
  MOVE r5 r0
  CALL r4 2 2
  EQ 1 r4 #2000000
  JMP @ok
  GETGLOBAL r4 "benchmark_result_wrong"
  CALL r4 1 1
ok:
  RETURN r0 1

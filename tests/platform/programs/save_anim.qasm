; A program that saves an anim of 65535 small frames as a GIF over a file that is there:
; CreateGradientBrush(1, 2048, 2048, 2, $FF2000, $1040FF)  CreateAnim(1, 1, 8, 8, 65535, 256)
; DebugPrint("start")
; SaveAnim(1, "out.gif")  DebugPrint("saved")   (one line: no line hook between the two)
.source "@save_anim.qasm"
.maxstack 7
.lineno 1
  GETGLOBAL r0 "creategradientbrush"
  LOADK r1 #1
  LOADK r2 #2048
  LOADK r3 #2048
  LOADK r4 #2
  LOADK r5 #16719872
  LOADK r6 #1065215
  CALL r0 7 1
  GETGLOBAL r0 "createanim"
  LOADK r1 #1
  LOADK r2 #1
  LOADK r3 #8
  LOADK r4 #8
  LOADK r5 #65535
  LOADK r6 #256
  CALL r0 7 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
.lineno 2
  GETGLOBAL r0 "saveanim"
  LOADK r1 #1
  LOADK r2 "out.gif"
  CALL r0 3 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "saved"
  CALL r0 2 1
  RETURN r0 1

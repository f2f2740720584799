; label: runtime.os
; A save sweeps the temporaries of its target that a killed process left (named after its pid,
; which has ended), and keeps those of a process that still runs, another target's and names
; that no save of ours makes.
; CreateBrush(1, 4, 4, $FF0000)  SaveBrush(1, "pic.bmp")  DebugPrint("saved")
.source "@save_sweep.qasm"
.maxstack 5
.lineno 1
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #4
  LOADK r3 #4
  LOADK r4 #16711680
  CALL r0 5 1
  GETGLOBAL r0 "savebrush"
  LOADK r1 #1
  LOADK r2 "pic.bmp"
  CALL r0 3 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "saved"
  CALL r0 2 1
  RETURN r0 1

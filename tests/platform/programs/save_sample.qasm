; A program that saves a long 8-bit signed sample as RIFF WAVE over a file that is there:
; LoadSample(1, "long.8svx")
; DebugPrint("start")  SaveSample(1, "out.wav")  DebugPrint("saved")   (one line: no line hook
; between them, so that a quit asked for once "start" is out is the save's to answer)
.source "@save_sample.qasm"
.maxstack 4
.lineno 1
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "long.8svx"
  CALL r0 3 1
.lineno 2
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 1
  GETGLOBAL r0 "savesample"
  LOADK r1 #1
  LOADK r2 "out.wav"
  CALL r0 3 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "saved"
  CALL r0 2 1
  RETURN r0 1

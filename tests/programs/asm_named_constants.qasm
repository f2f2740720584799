; label: asm
; qmasm reads "#NAME" operands from the player's own constant table, in any case: constants of
; the display, system, math and error tables. #CENTER places a 20x10 brush in the middle of the
; 640x480 display 1, from (310, 235) on.
; print #CENTER, #seconds, #Pi, #ERR_MEM
; CreateBrush(1, 20, 10, $FF0000)  DisplayBrush(1, #CENTER, #CENTER)
; print HexStr(ReadPixel(310, 235)), HexStr(ReadPixel(309, 235))
.maxstack 8
  GETGLOBAL r0 "debugprint"
  LOADK r1 #CENTER
  LOADK r2 #seconds
  LOADK r3 #Pi
  LOADK r4 #ERR_MEM
  CALL r0 5 1
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #20
  LOADK r3 #10
  LOADK r4 #$FF0000
  CALL r0 5 1
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #CENTER
  LOADK r3 #CENTER
  CALL r0 4 1
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "hexstr"
  GETGLOBAL r2 "readpixel"
  LOADK r3 #310
  LOADK r4 #235
  CALL r2 3 2
  CALL r1 2 2
  GETGLOBAL r2 "hexstr"
  GETGLOBAL r3 "readpixel"
  LOADK r4 #309
  LOADK r5 #235
  CALL r3 3 2
  CALL r2 2 2
  CALL r0 3 1
  RETURN r0 1

; label: text
; Text needs a face that has its glyphs: the built-in Vera Sans draws alpha and Zhe as the same empty
; boxes as two CJK characters (it has neither), though it has Omega; DejaVu Sans draws them. The
; rows are compared in the check.
; call SetDefaultEncoding(#ENCODING_UTF8)
; call SetFont(":::default_sans", 24)
; call TextOut(0, 0, "αЖ")  TextOut(0, 40, "一丁")  TextOut(0, 80, "Ω")  TextOut(0, 120, "一")
; call SetFont("DejaVu Sans", 24)
; call TextOut(0, 160, "αЖ")  TextOut(0, 200, "一丁")
; call SaveSnapshot("glyphs.png", 0, #IMGFMT_PNG)
.maxstack 5
  GETGLOBAL r0 "setdefaultencoding"
  LOADK r1 #1
  CALL r0 2 1
  GETGLOBAL r0 "setfont"
  LOADK r1 ":::default_sans"
  LOADK r2 #24
  CALL r0 3 1
  GETGLOBAL r0 "textout"
  LOADK r1 #0
  LOADK r2 #0
  LOADK r3 "\xce\xb1\xd0\x96"
  CALL r0 4 1
  GETGLOBAL r0 "textout"
  LOADK r1 #0
  LOADK r2 #40
  LOADK r3 "\xe4\xb8\x80\xe4\xb8\x81"
  CALL r0 4 1
  GETGLOBAL r0 "textout"
  LOADK r1 #0
  LOADK r2 #80
  LOADK r3 "\xce\xa9"
  CALL r0 4 1
  GETGLOBAL r0 "textout"
  LOADK r1 #0
  LOADK r2 #120
  LOADK r3 "\xe4\xb8\x80"
  CALL r0 4 1
  GETGLOBAL r0 "setfont"
  LOADK r1 "DejaVu Sans"
  LOADK r2 #24
  CALL r0 3 1
  GETGLOBAL r0 "textout"
  LOADK r1 #0
  LOADK r2 #160
  LOADK r3 "\xce\xb1\xd0\x96"
  CALL r0 4 1
  GETGLOBAL r0 "textout"
  LOADK r1 #0
  LOADK r2 #200
  LOADK r3 "\xe4\xb8\x80\xe4\xb8\x81"
  CALL r0 4 1
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "glyphs.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 1
  RETURN r0 1

; label: text.fonts
; Faces far larger than their em, made from DejaVu Sans by the setup: its units per em set to 16
; or 32 (2048 as it comes), and a linked copy in the applet also told that its line is one unit
; tall. The inbuilt engine refuses the first two at once; the platform engine opens the linked
; one at 320 points, where it skips glyphs some 30000 pixels high instead of rendering them.
; call ExitOnError(false)
; call SetFont("units16.ttf", 20, {engine = 4})
; print "units 16", GetLastError()
; call OpenFont(1, "units32.ttf", 20, {engine = 4})
; print "units 32", GetLastError()
; call SetFont("units2048.ttf", 20, {engine = 4})
; print "units 2048", GetLastError(), TextWidth("Hello"), TextHeight("Hello")
; call OpenFont(2, "dejavu.ttf", 20)
; print "linked", GetLastError()
; call UseFont(2)
; call TextOut(0, 0, "Hi")
; print "linked", TextWidth("Hi"), TextHeight("Hi")
.link "dejavu.ttf" "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
.source "@fonts_retuned.q"
  .maxstack 8
.lineno 7
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 8
  GETGLOBAL r0 "setfont"
  LOADK r1 "units16.ttf"
  LOADK r2 #20
  NEWTABLE r3 0 4
  LOADK r4 #4
  SETTABLE r3 "engine" r4
  CALL r0 4 2
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "units 16"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 10
  GETGLOBAL r0 "openfont"
  LOADK r1 #1
  LOADK r2 "units32.ttf"
  LOADK r3 #20
  NEWTABLE r4 0 4
  LOADK r5 #4
  SETTABLE r4 "engine" r5
  CALL r0 5 2
.lineno 11
  GETGLOBAL r0 "debugprint"
  LOADK r1 "units 32"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 12
  GETGLOBAL r0 "setfont"
  LOADK r1 "units2048.ttf"
  LOADK r2 #20
  NEWTABLE r3 0 4
  LOADK r4 #4
  SETTABLE r3 "engine" r4
  CALL r0 4 2
.lineno 13
  GETGLOBAL r0 "debugprint"
  LOADK r1 "units 2048"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "textwidth"
  LOADK r4 "Hello"
  CALL r3 2 2
  GETGLOBAL r4 "textheight"
  LOADK r5 "Hello"
  CALL r4 2 0
  CALL r0 0 2
.lineno 14
  GETGLOBAL r0 "openfont"
  LOADK r1 #2
  LOADK r2 "dejavu.ttf"
  LOADK r3 #20
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "linked"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 16
  GETGLOBAL r0 "usefont"
  LOADK r1 #2
  CALL r0 2 2
.lineno 17
  GETGLOBAL r0 "textout"
  LOADK r1 #0
  LOADK r2 #0
  LOADK r3 "Hi"
  CALL r0 4 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "linked"
  GETGLOBAL r2 "textwidth"
  LOADK r3 "Hi"
  CALL r2 2 2
  GETGLOBAL r3 "textheight"
  LOADK r4 "Hi"
  CALL r3 2 0
  CALL r0 0 2
  RETURN r0 1

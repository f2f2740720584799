; label: text.fonts
; Faces far larger than their em, made from DejaVu Sans by the setup: its units per em set to 16
; or 32 (2048 as it comes), and a linked copy in the applet also told that its line is one unit
; tall. The inbuilt engine refuses the first two at once; the platform engine opens the linked
; one at 320 points, where it skips glyphs some 30000 pixels high instead of rendering them.
.link "dejavu.ttf" "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
call ExitOnError(false)
call SetFont("units16.ttf", 20, {engine = 4})
print "units 16", GetLastError()
call OpenFont(1, "units32.ttf", 20, {engine = 4})
print "units 32", GetLastError()
call SetFont("units2048.ttf", 20, {engine = 4})
print "units 2048", GetLastError(), TextWidth("Hello"), TextHeight("Hello")
call OpenFont(2, "dejavu.ttf", 20)
print "linked", GetLastError()
call UseFont(2)
call TextOut(0, 0, "Hi")
print "linked", TextWidth("Hi"), TextHeight("Hi")

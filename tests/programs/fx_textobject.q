; label: fx
; Text objects shown with transitions through the player, sync and async, with layers off and on:
; each ends as DisplayTextObject shows the same object, which stands beside it (x 20 against 100),
; so the .check compares the two. The object has a green hard edge of 2, so its image lies 2
; pixels left of and above the point it is shown at and has a mask. While an async effect shows it
; the object is held: a change is refused (1314). GetAttribute LAYER (22): 7 x, 8 y, 9 type.
call ExitOnError(false)
call SetFillStyle(1)
call CreateBGPic(1, 200, 160, $203040)
call DisplayBGPic(1)
call SetFontColor($FFFFFF)
call SetFontStyle(64, $00FF00, 2)
call CreateTextObject(1, "II")
call DisplayTextObject(1, 20, 10)
call DisplayTextObjectFX(1, 100, 10, 7, 5)
print "sync", GetLastError(), ReadPixel(100, 10), ReadPixel(98, 10), ReadPixel(102, 10)
call DisplayTextObject(1, 20, 40)
h = DisplayTextObjectFX(1, 100, 40, {type = 0, speed = 3, async = 1})
call RotateTextObject(1, 90)
print "held", GetLastError()
done = 0
while done == 0 do
done = AsyncDrawFrame(h)
end
call RotateTextObject(1, 0)
print "let go", GetLastError()
call DisplayTextObjectFX(9, 0, 0)
print "missing", GetLastError()
call SaveSnapshot("off.bmp", 0)
call EnableLayers()
call DisplayTextObject(1, 20, 80)
call DisplayTextObjectFX(1, 100, 80, 7, 5)
print "layer", GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 2, 7), GetAttribute(22, 2, 8), GetAttribute(22, 2, 9)
call DisplayTextObject(1, 20, 120)
h = DisplayTextObjectFX(1, 100, 120, {type = 0, speed = 3, async = 1})
call FreeTextObject(1)
print "held", GetLastError()
done = 0
while done == 0 do
done = AsyncDrawFrame(h)
end
print "layers", GetAttribute(21, 0, 6)
call SaveSnapshot("on.bmp", 0)

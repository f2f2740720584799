; label: display.brush
; ConvertToBrush and GetBrushLink of text objects, sprites and layers, each brush then shown with
; DisplayBrush beside its source. Sprite 1 (red, green, blue, yellow frames of 16x16) and sprite 2
; (a blue dot on magenta, transparent magenta) are declared, so made before the display opens.
; Brush rows: width, height, transparent colour (16711935 is $FF00FF, 1193046 $123456), mask,
; alpha. Types: 8 TEXTOBJECT, 22 LAYER,
; 32 SPRITE.
.declare sprite 1 "strip.png" width=16 height=16 frames=4
.declare sprite 2 "dot.png" arg1=$FF00FF
call ExitOnError(false)
function brush(id)
print GetAttribute(3, id, 0), GetAttribute(3, id, 1), GetAttribute(3, id, 5), GetAttribute(3, id, 16), GetAttribute(3, id, 17)
end
function colour(c, t)
print HexStr(c), t
end
function pixel(id, x, y)
call colour(ReadBrushPixel(id, x, y))
end
-- Sprites: the frame's planes (frame 1 by default) and the sprite's transparent colour.
call ConvertToBrush(32, 1, 10, 3)
call brush(10)
call pixel(10, 8, 8)
call GetBrushLink(11, 32, 2)
call brush(11)
call pixel(11, 0, 0)
call pixel(11, 4, 4)
s = CopySprite(1, nil)
b = GetBrushLink(nil, 32, s, 4)
call pixel(b, 0, 0)
call ConvertToBrush(32, 1, 12, 5)
print "frame 5", GetLastError()
call ConvertToBrush(32, 1, 12, 0)
print "frame 0", GetLastError()
call ConvertToBrush(32, 9, 12)
print "no sprite", GetLastError()
-- A text object: its rendered image with the style it was made with (a green edge).
call SetFontColor($FFFFFF)
call SetFontStyle(64, $00FF00, 2)
call CreateTextObject(1, "Hi")
call ConvertToBrush(8, 1, 13)
print "text", GetAttribute(8, 1, 0), GetAttribute(8, 1, 1)
call brush(13)
call SaveBrush(13, "text.png", 0, 1)
call ConvertToBrush(8, 9, 12)
print "no text object", GetLastError()
call SetFontStyle(1)
-- Layers: off, then on.
call ConvertToBrush(22, 1, 12)
print "layers off", GetLastError()
call EnableLayers()
call LoadBrush(20, "strip.png")
call DisplayBrush(20, 300, 300, {rotate = 90, width = 32, height = 8})
call DisplayBrushPart(20, 16, 0, 400, 300, 16, 16)
call LoadAnim(1, "strip.png", {width = 16, height = 16, frames = 4})
call DisplayAnimFrame(1, 450, 300, 1, {width = 32, height = 32})
call SetLayerName(3, "anim")
call Box(500, 300, 10, 6, $FFFF00)
-- The turned and scaled brush: its cached image, masked around the turned content.
call ConvertToBrush(22, 1, 14)
call brush(14)
call pixel(14, 4, 2)
call pixel(14, 4, 29)
-- The part: only its rectangle.
call GetBrushLink(15, 22, 2)
call brush(15)
call pixel(15, 8, 8)
-- The anim layer by name, at its frames, through its scale; the layer still shows frame 1.
call ConvertToBrush(22, "anim", 16, 3)
call brush(16)
call pixel(16, 20, 20)
call ConvertToBrush(22, "ANIM", 17)
call pixel(17, 20, 20)
call ConvertToBrush(22, 3, 12, 5)
print "anim frame 5", GetLastError()
print "layer frame", GetAttribute(22, 3, 12)
-- A drawn layer.
call ConvertToBrush(22, 4, 18)
call brush(18)
call pixel(18, 0, 0)
call ConvertToBrush(22, 5, 12)
print "past the top", GetLastError()
call ConvertToBrush(22, 0, 12)
print "position 0", GetLastError()
call ConvertToBrush(22, "none", 12)
print "no such name", GetLastError()
call SaveSnapshot("layers.png", 0, 1)
-- The brushes shown with layers off beside what they came from.
call FreeLayers()
call DisableLayers()
call DisplayTextObject(1, 10, 100)
call DisplayBrush(13, 110, 100)
call DisplayBrush(14, 10, 150)
call DisplayBrush(15, 50, 150)
call DisplayBrush(16, 80, 150)
call DisplayBrush(11, 120, 150)
call DisplaySprite(2, 140, 150)
call SaveSnapshot("shown.png", 0, 1)
print "shown", GetLastError()

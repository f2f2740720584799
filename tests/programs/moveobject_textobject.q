; label: layers
; Text objects moved and made into sprites. The object has a green hard edge of 2, so its image lies
; 2 pixels left of and above the point it is shown at: MoveTextObject places it so at both ends, as
; DisplayTextObject does, drawn directly and as a layer, and holds the object while it moves (a
; change is refused with 1314). With layers on it drives the top-most layer that shows the object
; (a brush layer lies between, and the lower layer of the object stays) and inserts the object as a
; new top layer only where none shows it. CreateSprite with type 8 (TEXTOBJECT) takes the object's
; image as its one frame. The .check compares each moved image and the sprite with the object shown
; by DisplayTextObject beside it (x 20). GetAttribute: DISPLAY (21) 6 layers; LAYER (22) 7 x, 8 y,
; 9 type; SPRITE (32) and TEXTOBJECT (8) 0 width, 1 height, 11 frames.
call ExitOnError(false)
call SetFillStyle(1)
call CreateBGPic(1, 240, 220, $203040)
call DisplayBGPic(1)
call SetFontColor($FFFFFF)
call SetFontStyle(64, $00FF00, 2)
call CreateTextObject(1, "II")
call DisplayTextObject(1, 20, 10)
call MoveTextObject(1, 60, 10, 100, 10)
print "moved", GetLastError()
call CreateSprite(1, 8, 1)
print "sprite", GetLastError(), GetAttribute(32, 1, 0), GetAttribute(32, 1, 1), GetAttribute(32, 1, 11), GetAttribute(8, 1, 0), GetAttribute(8, 1, 1)
call DisplayTextObject(1, 20, 50)
call DisplaySprite(1, 98, 48)
call RemoveSprites(1)
call CreateSprite(2, 8, 9)
print "no such object", GetLastError()
call DisplayTextObject(1, 20, 90)
call DisplayTextObject(1, 20, 130)
call DisplayTextObject(1, 20, 170)
call EnableLayers()
call CreateBrush(2, 8, 8, $FF0000)
call DisplayTextObject(1, 60, 90)
call DisplayBrush(2, 220, 200)
call DisplayTextObject(1, 60, 130)
print "before", GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 3, 7), GetAttribute(22, 3, 8)
call MoveTextObject(1, 60, 130, 100, 130)
print "after", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7), GetAttribute(22, 1, 8), GetAttribute(22, 3, 7), GetAttribute(22, 3, 8)
call CreateTextObject(2, "II")
h = MoveTextObject(2, 60, 170, 80, 170, {async = true})
print "inserted", GetAttribute(21, 0, 6), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8), GetAttribute(22, 4, 9)
call RotateTextObject(2, 90)
print "held", GetLastError()
done = 0
while done == 0 do
done = AsyncDrawFrame(h)
end
call MoveTextObject(2, 80, 170, 100, 170)
print "moved on", GetAttribute(21, 0, 6), GetAttribute(22, 4, 7), GetAttribute(22, 4, 8)
call FreeTextObject(2)
print "let go", GetLastError()
call SaveSnapshot("moved.png", 0)

; label: layers
; MoveBrush and MoveTextObject with layers on drive the layer made from the object also after the
; object changed while shown (the layer then shows its own copy of the old picture): no second
; layer is inserted, and the old layer moves to the end point (attribute 6 the layer count, 7 and
; 8 the layer's position).
call ExitOnError(false)
call EnableLayers()
call CreateBrush(1, 20, 20, $FF0000)
call DisplayBrush(1, 10, 10)
call MoveBrush(1, 10, 10, 40, 10, 50)
print "brush unchanged", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7)
call WriteBrushPixel(1, 0, 0, $00FF00)
call MoveBrush(1, 40, 10, 80, 10, 50)
print "brush changed", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7)
call CreateTextObject(2, "moved")
call DisplayTextObject(2, 10, 60)
call RotateTextObject(2, 90)
call MoveTextObject(2, 10, 60, 10, 100, 50)
print "text changed", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 2, 8)

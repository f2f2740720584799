; label: fx
; UndoFX finds the layers that show an object by the object they were made from, as Undo does: a
; layer that keeps a copy of its brush after a change, or of its text object after a free, is still
; that object's, and counts for the undo level. Effect 0 is HSTRIPES; object types 3 brush, 8 text
; object; GetAttribute(21, 0, 6) counts the display's layers, ATTRXPOS (7) of layer 1 shows which
; layer stayed.
call ExitOnError(0)
call EnableLayers()
call CreateBrush(1, 20, 20, $FF0000)
call DisplayBrush(1, 10, 10)
call WriteBrushPixel(1, 0, 0, $00FF00)
call DisplayBrush(1, 40, 10)
call UndoFX(3, 1, {type = 0, speed = 10, undolevel = 2})
print "level 2, the changed brush's layer", GetLastError(), GetAttribute(21, 0, 6), GetAttribute(22, 1, 7)
call WriteBrushPixel(1, 1, 0, $0000FF)
call UndoFX(3, 1, 0, 10)
print "level 1 after another change", GetLastError(), GetAttribute(21, 0, 6)
call UndoFX(3, 1, 0, 10)
print "none left", GetLastError()
call CreateTextObject(4, "xy")
call DisplayTextObject(4, 0, 0)
call FreeTextObject(4)
call UndoFX(8, 4, 0, 10)
print "text object freed while shown", GetLastError(), GetAttribute(21, 0, 6)

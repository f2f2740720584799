; label: layers
; CreateSprite refused for its arguments leaves the sprite of that number as it was: too many for
; a brush, an anim or a text object, or a source type it cannot use; a call it takes replaces the
; sprite. A row: the error, then the sprite's width and the error of asking it (1219 when the
; sprite was freed). Types: 32 SPRITE, 3 BRUSH, 4 ANIM, 8 TEXTOBJECT.
call ExitOnError(false)
call CreateBrush(1, 8, 4, $FF0000)
call CreateSprite(5, 3, 1)
function try(what)
  e = GetLastError()
  w = GetAttribute(32, 5, 0)
  print what, e, w, GetLastError()
end
call CreateSprite(5, 3, 1, 4, 4, 2, 2, 0, 0, 0)
call try("brush, 10 arguments")
call CreateSprite(5, 4, 1, 0)
call try("anim, 4 arguments")
call CreateSprite(5, 8, 1, 0)
call try("text object, 4 arguments")
call CreateSprite(5, 99, 1)
call try("type 99")
call CreateSprite(5, 3, 1, 4, 4, 2)
call try("cut in two")

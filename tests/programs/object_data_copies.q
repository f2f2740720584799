; label: stdlib.system
; Every command that copies an object gives the copy the source's data items, its own: an item
; changed on the source afterwards stays as it was on the copy. The items hold a string and a
; table, so that the leak check at exit sees every reference released once.
call ExitOnError(false)
-- The object types, which the assembler does not know.
BGPIC = 1
SAMPLE = 2
BRUSH = 3
ANIM = 4
TEXTOBJECT = 8
SPRITE = 32
VECTORPATH = 49
call CreateBrush(1, 4, 4, $FF0000)
call CreateBGPic(1, 4, 4)
call CreateAnim(1, 1, 4, 4, 1, 1)
call CreateTextObject(1, "a")
call CreateSprite(1, BRUSH, 1)
call CreateSample(1, {1, 2, 3, 4}, 8000)
call StartPath(1)
function check(what, type, copy)
  call SetObjectData(type, 1, "k", "v")
  call SetObjectData(type, 1, "list", {1, 2, 3})
  call copy(1, 2)
  call SetObjectData(type, 1, "k", "changed")
  print what, GetObjectData(type, 2, "k"), GetObjectData(type, 2, "list")[2], GetLastError()
end
call check("CopyBrush", BRUSH, CopyBrush)
call check("CopyBGPic", BGPIC, CopyBGPic)
call check("CopyAnim", ANIM, CopyAnim)
call check("CopyTextObject", TEXTOBJECT, CopyTextObject)
call check("CopySprite", SPRITE, CopySprite)
call check("CopySample", SAMPLE, CopySample)
call check("CopyPath", VECTORPATH, CopyPath)

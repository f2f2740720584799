; label: layers.commands
; A picture part layer belongs to its background picture only: an anim and a text object that
; share the picture's number are other objects, and making them again, changing them or freeing
; them leaves the part as it was. Picture 11's part stays yellow (judged by the .check), answers
; Collision and SelectLayer, and the one layer is all there is.
SNAPWINDOW = 0
IMGFMT_PNG = 1
LAYER_VS_BOX = 47
LAYER = 22
ATTRLAYERS = 6
call ExitOnError(false)
call CreateBGPic(10, 32, 16, $000040)
call DisplayBGPic(10)
call EnableLayers()
call CreateBGPic(11, 8, 8, $FFFF00)
call DisplayBGPicPart(11, 0, 0, 8, 8, 8, 4)
call CreateTextObject(11, "x")
call CreateTextObject(11, "y")
call FreeTextObject(11)
print "text object made twice and freed", GetLastError()
call CreateBrush(1, 4, 4, $FF0000)
call CreateAnim(11, 1, 4, 4, 1, 1)
call ScaleAnim(11, 8, 8)
call FreeAnim(11)
print "anim made, scaled and freed", GetLastError()
call HideLayer(1)
call ShowLayer(1)
call SaveSnapshot("part.png", SNAPWINDOW, IMGFMT_PNG)
print "collision", Collision(LAYER_VS_BOX, 1, 10, 6, 2, 2), GetLastError()
call SelectLayer(1)
print "selected", GetLastError()
call EndSelect()
print "layers", GetAttribute(LAYER, 1, ATTRLAYERS)

; label: layers.commands
; Layers keep showing what they showed when a brush or a background picture changes in place or is
; freed under them: a brush changed pixel by pixel and then freed, a brush part whose brush is
; modulated, a brush pixelated and then turned as a layer, a picture part whose picture is scaled
; and then freed, and one whose picture is freed. Every layer is drawn again afterwards (hidden and
; shown), the .check reads their old colours in the snapshot, and each layer answers Collision,
; SelectLayer, a part change, a transition and UndoFX as before the change.
-- The constants of the libraries, which the assembler does not know.
SNAPWINDOW = 0
IMGFMT_PNG = 1
LAYER_VS_BOX = 47
LAYER = 22
ATTRRAWWIDTH = 67
BRUSH = 3
ATTRLAYERS = 6
call ExitOnError(false)
call CreateBGPic(10, 96, 32, $000040)
call DisplayBGPic(10)
call EnableLayers()
call CreateBrush(1, 8, 8, $FF0000)
call DisplayBrush(1, 0, 0)
call CreateBrush(2, 8, 8, $00FF00)
call DisplayBrushPart(2, 0, 0, 16, 0, 8, 8)
call CreateBrush(3, 8, 8, $0000FF)
call WriteBrushPixel(3, 0, 0, $FFFFFF)
call DisplayBrush(3, 32, 0)
call CreateBGPic(11, 8, 8, $FFFF00)
call DisplayBGPicPart(11, 0, 0, 8, 8, 48, 0)
call CreateBGPic(12, 8, 8, $FF00FF)
call DisplayBGPicPart(12, 0, 0, 8, 8, 64, 0)
call WriteBrushPixel(1, 0, 0, $FFFFFF)
call FreeBrush(1)
call CreateBrush(1, 4, 4, $FFFFFF)
print "brush 1 made again", GetLastError()
call ModulateBrush(2, 0.5, 1, 1)
call PixelateBrush(3, 4)
call ScaleBGPic(11, 4, 4)
call FreeBGPic(11)
call FreeBGPic(12)
print "changed", GetLastError()
for n = 1, 5 do
  call HideLayer(n)
  call ShowLayer(n)
end
call SaveSnapshot("kept.png", SNAPWINDOW, IMGFMT_PNG)
for n = 1, 5 do
  print "collision", n, Collision(LAYER_VS_BOX, n, 16 * n - 13, 3, 2, 2), GetLastError()
end
call RotateLayer(3, 180)
print "turned", GetLastError()
call SetLayerStyle(2, {partwidth = 4})
print "part", GetLastError(), GetAttribute(LAYER, 2, ATTRRAWWIDTH)
call SaveSnapshot("turned.png", SNAPWINDOW, IMGFMT_PNG)
call HideLayer(5)
call ShowLayerFX(5, 7, 5)
print "shown with a transition", GetLastError()
call SaveSnapshot("shown.png", SNAPWINDOW, IMGFMT_PNG)
call UndoFX(BRUSH, 3, 7, 5)
print "undone with a transition", GetLastError(), GetAttribute(LAYER, 1, ATTRLAYERS)
for n = 1, 4 do
  call SelectLayer(n)
  print "selected", n, GetLastError()
  call EndSelect()
end

; label: layers.commands
; What the display drew with layers off stays under its layers once EnableLayers() switches them
; on, one family of drawing command in each 32-pixel column of a navy picture: Print, TextOut,
; Box, DisplayBrush, Plot and a transition (DisplayBrushFX type 7). A layer added afterwards
; (a 4x4 white brush at 180, 30) is composed over them. The picture itself keeps its own image:
; its pixels under the drawing read navy through BGPicToBrush.
call CreateBGPic(2, 192, 40, $000040)
call DisplayBGPic(2)
call CreateBrush(1, 8, 8, $00FF00)
call CreateBrush(2, 8, 8, $00FFFF)
call CreateBrush(3, 4, 4, $FFFFFF)
call Locate(4, 2)
call Print("AB")
call TextOut(36, 2, "AB")
call Box(68, 4, 8, 8, $FF0000)
call DisplayBrush(1, 100, 4)
call Plot(132, 4, $FFFF00)
call DisplayBrushFX(2, 164, 4, 7, 5)
call EnableLayers()
call DisplayBrush(3, 180, 30)
call VWait()
call SaveSnapshot("display.png", 1, 1)
call SaveSnapshot("window.png", 0, 1)
call BGPicToBrush(2, 9)
call SelectBrush(9)
print "picture", ReadPixel(68, 4), ReadPixel(100, 4), ReadPixel(132, 4), ReadPixel(164, 4)
call EndSelect()

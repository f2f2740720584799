; label: fx
; While a layer effect shows picture 11 (bgpicemu) on a display that scales its layers twice, a
; layer made in picture 11 gets its display state at the display's scale, as the display's own
; layers do (the second dump), and keeps it when the scale changes; picture 12, which no effect
; shows, keeps its layers at their own size.
call CreateBGPic(10, 64, 48, $204080)
call DisplayBGPic(10)
call EnableLayers()
call SetDisplayAttributes({scalemode = 2, scalewidth = 128, scaleheight = 96})
call CreateBrush(1, 8, 8, $FF0000)
call CreateBGPic(11, 64, 48, $0000FF)
call CreateBGPic(12, 64, 48, $00FF00)
call DisplayBrush(1, 10, 10)
h = ShowLayerFX(1, {type = 7, speed = 1, async = 1, bgpicemu = 1, bgpic = 11})
call SelectBGPic(11)
call DisplayBrush(1, 4, 6)
call DumpLayers(2)
call EndSelect()
call SelectBGPic(12)
call DisplayBrush(1, 4, 6)
call DumpLayers(2)
call EndSelect()
call SetDisplayAttributes({scalewidth = 192, scaleheight = 144})
call SelectBGPic(11)
call DumpLayers(2)
call EndSelect()

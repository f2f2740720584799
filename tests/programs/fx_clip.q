; label: fx
; Brushes shown with transitions inside an active clip region, as DisplayBrush shows them: only the
; part inside the region is drawn, whatever the family (stripes, zoom, scroll, dissolve, fade, pixel
; zoom), and a brush wholly outside it draws nothing. The region is the band of rows 30..59; each
; 40 x 40 brush stands at row 10 (row 70 outside the band). The .check compares the window and the display with the target.
call SetFillStyle(1)
call CreateBGPic(1, 320, 120, $203040)
call DisplayBGPic(1)
call CreateBrush(1, 40, 40, $00FF00)
call CreateClipRegion(1, 14, 0, 30, 320, 30)
call SetClipRegion(1)
call DisplayBrushFX(1, 10, 10, 7, 5)
call DisplayBrushFX(1, 60, 10, 61, 5)
call DisplayBrushFX(1, 110, 10, 47, 20)
call DisplayBrushFX(1, 160, 10, 139)
call DisplayBrushFX(1, 210, 10, 116, -2, 0)
call DisplayBrushFX(1, 260, 10, 132)
call DisplayBrushFX(1, 10, 70, 7, 5)
h = DisplayBrushFX(1, 60, 70, {type = 61, async = 1})
done = 0
while done == 0 do
done = AsyncDrawFrame(h)
end
-- A region freed after an async effect started clips none of its frames: this brush ends whole.
h = DisplayBrushFX(1, 110, 70, {type = 7, speed = 5, async = 1})
call FreeClipRegion(1)
done = 0
while done == 0 do
done = AsyncDrawFrame(h)
end
call SaveSnapshot("window.bmp", 0)
call SaveSnapshot("display.bmp", 1)
print "done"

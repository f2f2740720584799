; label: layers.commands
; Drawing into a selected layer shows only when the select ends (a.png, b.png); a layer that shows
; a brush draws on its own copy, so the brush itself stays as it was (c.png); SelectLayer refuses a
; layer that is not there by number and by name. Snapshots are of the window (0) as PNG (1).
call CreateBGPic(10, 64, 48, $204080)
call DisplayBGPic(10)
call EnableLayers()
call ExitOnError(False)
call CreateBrush(1, 6, 4, $FF0000)
call CreateBrush(2, 2, 2, $00FF00)
call CreateLayer(4, 6, 8, 8, {color = $0000FF})
call SelectLayer(1)
call DisplayBrush(2, 0, 0)
call SaveSnapshot("a.png", 0, 1)
call EndSelect()
call SaveSnapshot("b.png", 0, 1)
call DisplayBrush(1, 30, 30)
call SelectLayer(2)
call DisplayBrush(2, 1, 1)
call EndSelect()
call DisplayBrush(1, 40, 10)
call SaveSnapshot("c.png", 0, 1)
call SelectLayer(9)
print GetLastError()  -- ERR_LAYERRANGE
call SelectLayer("nope")
print GetLastError()  -- ERR_FINDLAYER

; label: display.brush
; "insertpos" names a layer of the current picture, as a layer number does: the new layer goes in
; at that layer's place, the name found whatever its case. A name that no layer has ends only the
; command, so ExitOnError(False) holds.
call ExitOnError(False)
call CreateBGPic(10, 64, 48, $204080)
call DisplayBGPic(10)
call EnableLayers()
call CreateBrush(1, 6, 4, $FF0000)
call DisplayBrush(1, 2, 3, {name = "low"})
call DisplayBrush(1, 20, 10, {name = "high"})
call DisplayBrush(1, 40, 30, {name = "mid", insertpos = "HIGH"})
call DumpLayers()
call DisplayBrush(1, 0, 0, {insertpos = "nobody"})
-- GetAttribute(#BGPIC, 10, #ATTRLAYERS): nothing was inserted
print GetLastError(), GetAttribute(1, 10, 6)

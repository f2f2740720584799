; label: layers.commands
; Layer names, z positions and hit tests, and what each refuses; with layers off they all do.
call ExitOnError(False)
call EnableLayers()
call CreateLayer(10, 10, 20, 20, {color = $FF0000})
call CreateLayer(0, 0, 8, 8)
call CreateLayer(15, 15, 4, 4)
call SetLayerName(0, "Top")  -- 0 names the top layer
call DumpLayers()
call SetLayerName(1, "TOP")
print GetLastError()  -- the name is taken: ERR_NAMEUSED
x16 = "xxxxxxxxxxxxxxxx"
x64 = x16 .. x16 .. x16 .. x16
call SetLayerName(1, x64 .. x64 .. x64 .. x64)
print GetLastError()  -- 256 characters: ERR_NAMETOOLONG
call SetLayerName(7, "a")
print GetLastError()  -- ERR_LAYERRANGE
call SetLayerZPos(3, 1)  -- the top layer to the bottom
call DumpLayers()
call SetLayerZPos(2, 2)
print GetLastError()  -- ERR_WRONGUSAGE
print GetLayerAtPos(16, 16)
print GetLayerAtPos(29, 29)
print GetLayerAtPos(30, 30)
call DisableLayers()
call DumpLayers()
print GetLastError()  -- layers off: ERR_NOLAYERS

; label: display.targets
; GetAttribute(21, 1, 54) (#DISPLAY, #ATTROUTPUTDEVICE) names where drawing goes: the object type
; of the selected object (brush 3, anim 4, background picture 1, layer 22; 0 on the display and
; on a background picture's layers), its id (the display's own on the display; an automatic id
; as the same light user data) and the output type (picture 3, mask 28, alpha channel 30; 0 on
; the display and on a background picture's layers); while double buffering 0 0 0.
function id_of(type, id, output)
return id
end
call ExitOnError(0)
print "display", GetAttribute(21, 1, 54)
call CreateBrush(10, 8, 8, $FF0000)
call CreateBrush(11, 8, 8, $00FF00)
call CreateBrush(12, 8, 8, $0000FF)
call CreateAnim(7, 10, 4, 4, 2, 2)
call CreateBGPic(20, 8, 8, $000000)
call SelectBrush(10)
print "brush", GetAttribute(21, 1, 54)
call SelectMask(11)
print "brush mask", GetAttribute(21, 1, 54)
call SelectAlphaChannel(12)
print "brush alpha", GetAttribute(21, 1, 54)
call SelectAnim(7, 2)
print "anim frame", GetAttribute(21, 1, 54)
call SelectMask(7, 4, 1)
print "anim mask", GetAttribute(21, 1, 54)
call SelectAlphaChannel(7, 4, 2)
print "anim alpha", GetAttribute(21, 1, 54)
call SelectBGPic(20, 0)
print "bgpic", GetAttribute(21, 1, 54)
call SelectMask(20, 1)
print "bgpic mask", GetAttribute(21, 1, 54)
h = CreateBrush(nil, 4, 4, $FFFFFF)
call SelectBrush(h)
if id_of(GetAttribute(21, 1, 54)) == h then
print "automatic id"
else
print "another id", GetAttribute(21, 1, 54)
end
call EndSelect()
print "ended", GetAttribute(21, 1, 54)
call BeginDoubleBuffer()
print "double buffer", GetAttribute(21, 1, 54)
call SelectBrush(10)
print "brush while double buffering", GetAttribute(21, 1, 54)
call EndSelect()
call EndDoubleBuffer()
call EnableLayers()
call DisplayBrush(10, 0, 0)
call SelectLayer(1)
print "layer", GetAttribute(21, 1, 54)
call SelectMask(1, 22)
print "layer mask", GetAttribute(21, 1, 54)
call SelectAlphaChannel(1, 22)
print "layer alpha", GetAttribute(21, 1, 54)
call SelectBGPic(20)
print "bgpic layers", GetAttribute(21, 1, 54)
call EndSelect()
print "end", GetLastError()

; label: layers
; What the commands that want the display, or its layers, as the output answer while a selection
; takes the drawing: one row per selection, one column per command. An anim's frame names
; SelectAnim (1339), any other selected picture SelectBrush (1082: a brush, a layer, a background
; picture selected to be drawn into), a mask 1147 and an alpha channel 1167, also an anim's; the
; sprite commands and InKeyStr name any background picture selection SelectBGPic (1056).
; GetAttribute LAYER (22) ATTRWIDTH (0) reads the display's own layers while a picture, mask or alpha
; channel is drawn into. With the display's layers selected (the last row) the layer commands and
; AsyncDrawFrame work, and PlayVideo goes on to look for its video (1449).
; Columns: ShowLayer, SetLayerStyle, GetAttribute (error, width), DisplaySprite, RemoveSprites,
; InKeyStr, PlayVideo, AsyncDrawFrame.
call ExitOnError(0)
call EnableLayers()
call CreateBrush(1, 20, 30, $FF0000)
call CreateBGPic(2, 40, 40, $00FF00)
call CreateAnim(3, 1, 10, 10, 2, 2)
call CreateSprite(5, 3, 1)
call CreateBrush(6, 8, 8, $FFFFFF)
call DisplayBrush(1, 10, 10)
h = MoveBrush(6, 10, 50, 50, 50, {async = 1})
function pick(s)
  name = "?"
  if s == 1 then
    call SelectBrush(1)
    name = "brush"
  end
  if s == 2 then
    call SelectAnim(3, 1)
    name = "anim frame"
  end
  if s == 3 then
    call SelectLayer(1)
    name = "layer"
  end
  if s == 4 then
    call SelectBGPic(2, 0)
    name = "picture, mode 0"
  end
  if s == 5 then
    call SelectMask(3, 4, 1)
    name = "anim's mask"
  end
  if s == 6 then
    call SelectAlphaChannel(3, 4, 1)
    name = "anim's alpha channel"
  end
  if s == 7 then
    call SelectMask(1)
    name = "brush's mask"
  end
  if s == 8 then
    call SelectBGPic(nil, 2)
    name = "display's layers"
  end
  ok = GetLastError()
  if ok ~= 0 then
    print name, "not selected", ok
  end
  return ok
end
for s = 1, 8 do
  ok = pick(s)
  if ok == 0 then
    call ShowLayer(1)
    a = GetLastError()
    call SetLayerStyle(1, {hidden = 0})
    b = GetLastError()
    w = GetAttribute(22, 1, 0)
    c = GetLastError()
    call DisplaySprite(5, 0, 0)
    d = GetLastError()
    call RemoveSprites()
    e = GetLastError()
    call InKeyStr(0)
    f = GetLastError()
    call PlayVideo(1)
    g = GetLastError()
    call AsyncDrawFrame(h)
    print name, a, b, c, w, d, e, f, g, GetLastError()
  end
  call EndSelect()
end

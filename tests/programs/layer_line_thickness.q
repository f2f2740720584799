; label: layers.style
; A line layer keeps its thickness as its own: GetLayerStyle answers it, with no border, and the
; layer shows the line as thick as the same line drawn with layers off, also after SetLayerStyle
; gives it a new thickness (thin to thick, thick to thin) and after it moves. Made a drawing
; target, its picture is the whole box of its stroke (15 x 9 at 48, 0 for 4 pixels), so that a box
; over all of it paints the whole stroke. The check compares each picture with the one drawn
; without layers.
call SetDisplayAttributes({width = 80, height = 16})
function direct(name, x, thickness, colour)
  call Cls(0)
  call Line(x, 2, x + 10, 6, colour, thickness)
  call SaveSnapshot(name, 1, 1)
end
call direct("direct1.png", 50, 1, $FF0000)
call direct("direct3.png", 50, 3, $FF0000)
call direct("direct4.png", 50, 4, $FF0000)
call direct("moved4.png", 20, 4, $FF0000)
call direct("green4.png", 50, 4, $00FF00)
call Cls(0)
call EnableLayers()
function shown(name)
  t = GetLayerStyle(1)
  print name, t.thickness, t.border, t.x, t.y, t.x1, t.y1, t.x2, t.y2
  call SaveSnapshot(name, 1, 1)
end
call Line(50, 2, 60, 6, $FF0000)
call SetLayerStyle(1, {thickness = 3})
call shown("layer3.png")
call RemoveLayer(1)
call Line(50, 2, 60, 6, $FF0000, 4)
call shown("layer4.png")
call SetLayerStyle(1, {x = 20})
call shown("layer4_moved.png")
call SetLayerStyle(1, {x = 50, thickness = 1})
call shown("layer1.png")
call SetLayerStyle(1, {thickness = 4})
call SelectLayer(1)
call SetFillStyle(1)
call Box(0, 0, 15, 9, $00FF00)
call EndSelect()
call SaveSnapshot("layer_filled.png", 1, 1)

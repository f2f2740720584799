; label: layers.style
; TransformLayer, RotateLayer and ScaleLayer set a layer's smoothscale only when their smooth
; argument is given: left out, the layer keeps what it had, off or on.
call EnableLayers()
call CreateLayer(0, 0, 8, 8)
call CreateLayer(0, 0, 8, 8)
call CreateLayer(0, 0, 8, 8)
function show(what)
  print what, GetLayerStyle(1).smoothscale, GetLayerStyle(2).smoothscale, GetLayerStyle(3).smoothscale
end
call TransformLayer(1, 1, 0, 0, 1)
call RotateLayer(2, 30)
call ScaleLayer(3, 16, 16)
call show("left out")
call TransformLayer(1, 1, 0, 0, 1, true)
call RotateLayer(2, 30, true)
call ScaleLayer(3, 16, 16, true)
call show("given")
call TransformLayer(1, 2, 0, 0, 2)
call RotateLayer(2, 60)
call ScaleLayer(3, 24, 24)
call show("left out again")
call TransformLayer(1, 1, 0, 0, 1, false)
call RotateLayer(2, 30, false)
call ScaleLayer(3, 16, 16, false)
call show("given off")

; label: display
; An asynchronous draw bound to the display holds its layer mode: SetDisplayAttributes with scale
; mode 2, which turns layers on, fails with 1329 as EnableLayers does and leaves the display as it
; was (scale mode 0, layers off); once the draw is finished the same call scales with layers.
; GetAttribute(21, 1, 43) and (21, 1, 69) are #DISPLAY, #ATTRSCALEMODE and #ATTRLAYERSON.
call ExitOnError(false)
call CreateBrush(1, 8, 8, $FF0000)
h = MoveBrush(1, 0, 0, 100, 0, {async = true})
call EnableLayers()
print "enable", GetLastError()
call SetDisplayAttributes({scalemode = 2})
print "scalemode 2", GetLastError(), GetAttribute(21, 1, 43), GetAttribute(21, 1, 69)
call FinishAsyncDraw(h)
call SetDisplayAttributes({scalemode = 2})
print "finished", GetLastError(), GetAttribute(21, 1, 43), GetAttribute(21, 1, 69)

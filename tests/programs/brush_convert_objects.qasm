; label: display.brush
; ConvertToBrush and GetBrushLink of text objects, sprites and layers, each brush then shown with
; DisplayBrush beside its source. Sprite 1 (red, green, blue, yellow frames of 16x16) and sprite 2
; (a blue dot on magenta, transparent magenta) are declared, so made before the display opens.
; Brush rows: width, height, transparent colour (16711935 is $FF00FF, 1193046 $123456), mask,
; alpha. Types: 8 TEXTOBJECT, 22 LAYER,
; 32 SPRITE.
.declare sprite 1 "strip.png" width=16 height=16 frames=4
.declare sprite 2 "dot.png" arg1=$FF00FF
; call ExitOnError(false)
; function brush(id)
; print GetAttribute(3, id, 0), GetAttribute(3, id, 1), GetAttribute(3, id, 5), GetAttribute(3, id, 16), GetAttribute(3, id, 17)
; end
; function colour(c, t)
; print HexStr(c), t
; end
; function pixel(id, x, y)
; call colour(ReadBrushPixel(id, x, y))
; end
; -- Sprites: the frame's planes (frame 1 by default) and the sprite's transparent colour.
; call ConvertToBrush(32, 1, 10, 3)
; call brush(10)
; call pixel(10, 8, 8)
; call GetBrushLink(11, 32, 2)
; call brush(11)
; call pixel(11, 0, 0)
; call pixel(11, 4, 4)
; s = CopySprite(1, nil)
; b = GetBrushLink(nil, 32, s, 4)
; call pixel(b, 0, 0)
; call ConvertToBrush(32, 1, 12, 5)
; print "frame 5", GetLastError()
; call ConvertToBrush(32, 1, 12, 0)
; print "frame 0", GetLastError()
; call ConvertToBrush(32, 9, 12)
; print "no sprite", GetLastError()
; -- A text object: its rendered image with the style it was made with (a green edge).
; call SetFontColor($FFFFFF)
; call SetFontStyle(64, $00FF00, 2)
; call CreateTextObject(1, "Hi")
; call ConvertToBrush(8, 1, 13)
; print "text", GetAttribute(8, 1, 0), GetAttribute(8, 1, 1)
; call brush(13)
; call SaveBrush(13, "text.png", 0, 1)
; call ConvertToBrush(8, 9, 12)
; print "no text object", GetLastError()
; call SetFontStyle(1)
; -- Layers: off, then on.
; call ConvertToBrush(22, 1, 12)
; print "layers off", GetLastError()
; call EnableLayers()
; call LoadBrush(20, "strip.png")
; call DisplayBrush(20, 300, 300, {rotate = 90, width = 32, height = 8})
; call DisplayBrushPart(20, 16, 0, 400, 300, 16, 16)
; call LoadAnim(1, "strip.png", {width = 16, height = 16, frames = 4})
; call DisplayAnimFrame(1, 450, 300, 1, {width = 32, height = 32})
; call SetLayerName(3, "anim")
; call Box(500, 300, 10, 6, $FFFF00)
; -- The turned and scaled brush: its cached image, masked around the turned content.
; call ConvertToBrush(22, 1, 14)
; call brush(14)
; call pixel(14, 4, 2)
; call pixel(14, 4, 29)
; -- The part: only its rectangle.
; call GetBrushLink(15, 22, 2)
; call brush(15)
; call pixel(15, 8, 8)
; -- The anim layer by name, at its frames, through its scale; the layer still shows frame 1.
; call ConvertToBrush(22, "anim", 16, 3)
; call brush(16)
; call pixel(16, 20, 20)
; call ConvertToBrush(22, "ANIM", 17)
; call pixel(17, 20, 20)
; call ConvertToBrush(22, 3, 12, 5)
; print "anim frame 5", GetLastError()
; print "layer frame", GetAttribute(22, 3, 12)
; -- A drawn layer.
; call ConvertToBrush(22, 4, 18)
; call brush(18)
; call pixel(18, 0, 0)
; call ConvertToBrush(22, 5, 12)
; print "past the top", GetLastError()
; call ConvertToBrush(22, 0, 12)
; print "position 0", GetLastError()
; call ConvertToBrush(22, "none", 12)
; print "no such name", GetLastError()
; call SaveSnapshot("layers.png", 0, 1)
; -- The brushes shown with layers off beside what they came from.
; call FreeLayers()
; call DisableLayers()
; call DisplayTextObject(1, 10, 100)
; call DisplayBrush(13, 110, 100)
; call DisplayBrush(14, 10, 150)
; call DisplayBrush(15, 50, 150)
; call DisplayBrush(16, 80, 150)
; call DisplayBrush(11, 120, 150)
; call DisplaySprite(2, 140, 150)
; call SaveSnapshot("shown.png", 0, 1)
; print "shown", GetLastError()
.source "@brush_convert_objects.q"
  .maxstack 9
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 2
  CLOSURE r0 f0
  SETGLOBAL r0 "brush"
.lineno 5
  CLOSURE r0 f1
  SETGLOBAL r0 "colour"
.lineno 8
  CLOSURE r0 f2
  SETGLOBAL r0 "pixel"
.lineno 12
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #32
  LOADK r2 #1
  LOADK r3 #10
  LOADK r4 #3
  CALL r0 5 2
.lineno 13
  GETGLOBAL r0 "brush"
  LOADK r1 #10
  CALL r0 2 2
.lineno 14
  GETGLOBAL r0 "pixel"
  LOADK r1 #10
  LOADK r2 #8
  LOADK r3 #8
  CALL r0 4 2
.lineno 15
  GETGLOBAL r0 "getbrushlink"
  LOADK r1 #11
  LOADK r2 #32
  LOADK r3 #2
  CALL r0 4 2
.lineno 16
  GETGLOBAL r0 "brush"
  LOADK r1 #11
  CALL r0 2 2
.lineno 17
  GETGLOBAL r0 "pixel"
  LOADK r1 #11
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 18
  GETGLOBAL r0 "pixel"
  LOADK r1 #11
  LOADK r2 #4
  LOADK r3 #4
  CALL r0 4 2
.lineno 19
  GETGLOBAL r0 "copysprite"
  LOADK r1 #1
  LOADNIL r2 r2
  CALL r0 3 2
  SETGLOBAL r0 "s"
.lineno 20
  GETGLOBAL r0 "getbrushlink"
  LOADNIL r1 r1
  LOADK r2 #32
  GETGLOBAL r3 "s"
  LOADK r4 #4
  CALL r0 5 2
  SETGLOBAL r0 "b"
.lineno 21
  GETGLOBAL r0 "pixel"
  GETGLOBAL r1 "b"
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 22
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #32
  LOADK r2 #1
  LOADK r3 #12
  LOADK r4 #5
  CALL r0 5 2
.lineno 23
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frame 5"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 24
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #32
  LOADK r2 #1
  LOADK r3 #12
  LOADK r4 #0
  CALL r0 5 2
.lineno 25
  GETGLOBAL r0 "debugprint"
  LOADK r1 "frame 0"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 26
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #32
  LOADK r2 #9
  LOADK r3 #12
  CALL r0 4 2
.lineno 27
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no sprite"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 29
  GETGLOBAL r0 "setfontcolor"
  LOADK r1 #16777215
  CALL r0 2 2
.lineno 30
  GETGLOBAL r0 "setfontstyle"
  LOADK r1 #64
  LOADK r2 #65280
  LOADK r3 #2
  CALL r0 4 2
.lineno 31
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #1
  LOADK r2 "Hi"
  CALL r0 3 2
.lineno 32
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #8
  LOADK r2 #1
  LOADK r3 #13
  CALL r0 4 2
.lineno 33
  GETGLOBAL r0 "debugprint"
  LOADK r1 "text"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #8
  LOADK r4 #1
  LOADK r5 #0
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #8
  LOADK r5 #1
  LOADK r6 #1
  CALL r3 4 0
  CALL r0 0 2
.lineno 34
  GETGLOBAL r0 "brush"
  LOADK r1 #13
  CALL r0 2 2
.lineno 35
  GETGLOBAL r0 "savebrush"
  LOADK r1 #13
  LOADK r2 "text.png"
  LOADK r3 #0
  LOADK r4 #1
  CALL r0 5 2
.lineno 36
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #8
  LOADK r2 #9
  LOADK r3 #12
  CALL r0 4 2
.lineno 37
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no text object"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 38
  GETGLOBAL r0 "setfontstyle"
  LOADK r1 #1
  CALL r0 2 2
.lineno 40
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 #1
  LOADK r3 #12
  CALL r0 4 2
.lineno 41
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layers off"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 42
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 43
  GETGLOBAL r0 "loadbrush"
  LOADK r1 #20
  LOADK r2 "strip.png"
  CALL r0 3 2
.lineno 44
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #20
  LOADK r2 #300
  LOADK r3 #300
  NEWTABLE r4 0 4
  LOADK r5 #90
  SETTABLE r4 "rotate" r5
  LOADK r5 #32
  SETTABLE r4 "width" r5
  LOADK r5 #8
  SETTABLE r4 "height" r5
  CALL r0 5 2
.lineno 45
  GETGLOBAL r0 "displaybrushpart"
  LOADK r1 #20
  LOADK r2 #16
  LOADK r3 #0
  LOADK r4 #400
  LOADK r5 #300
  LOADK r6 #16
  LOADK r7 #16
  CALL r0 8 2
.lineno 46
  GETGLOBAL r0 "loadanim"
  LOADK r1 #1
  LOADK r2 "strip.png"
  NEWTABLE r3 0 4
  LOADK r4 #16
  SETTABLE r3 "width" r4
  LOADK r4 #16
  SETTABLE r3 "height" r4
  LOADK r4 #4
  SETTABLE r3 "frames" r4
  CALL r0 4 2
.lineno 47
  GETGLOBAL r0 "displayanimframe"
  LOADK r1 #1
  LOADK r2 #450
  LOADK r3 #300
  LOADK r4 #1
  NEWTABLE r5 0 4
  LOADK r6 #32
  SETTABLE r5 "width" r6
  LOADK r6 #32
  SETTABLE r5 "height" r6
  CALL r0 6 2
.lineno 48
  GETGLOBAL r0 "setlayername"
  LOADK r1 #3
  LOADK r2 "anim"
  CALL r0 3 2
.lineno 49
  GETGLOBAL r0 "box"
  LOADK r1 #500
  LOADK r2 #300
  LOADK r3 #10
  LOADK r4 #6
  LOADK r5 #16776960
  CALL r0 6 2
.lineno 51
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 #1
  LOADK r3 #14
  CALL r0 4 2
.lineno 52
  GETGLOBAL r0 "brush"
  LOADK r1 #14
  CALL r0 2 2
.lineno 53
  GETGLOBAL r0 "pixel"
  LOADK r1 #14
  LOADK r2 #4
  LOADK r3 #2
  CALL r0 4 2
.lineno 54
  GETGLOBAL r0 "pixel"
  LOADK r1 #14
  LOADK r2 #4
  LOADK r3 #29
  CALL r0 4 2
.lineno 56
  GETGLOBAL r0 "getbrushlink"
  LOADK r1 #15
  LOADK r2 #22
  LOADK r3 #2
  CALL r0 4 2
.lineno 57
  GETGLOBAL r0 "brush"
  LOADK r1 #15
  CALL r0 2 2
.lineno 58
  GETGLOBAL r0 "pixel"
  LOADK r1 #15
  LOADK r2 #8
  LOADK r3 #8
  CALL r0 4 2
.lineno 60
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 "anim"
  LOADK r3 #16
  LOADK r4 #3
  CALL r0 5 2
.lineno 61
  GETGLOBAL r0 "brush"
  LOADK r1 #16
  CALL r0 2 2
.lineno 62
  GETGLOBAL r0 "pixel"
  LOADK r1 #16
  LOADK r2 #20
  LOADK r3 #20
  CALL r0 4 2
.lineno 63
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 "ANIM"
  LOADK r3 #17
  CALL r0 4 2
.lineno 64
  GETGLOBAL r0 "pixel"
  LOADK r1 #17
  LOADK r2 #20
  LOADK r3 #20
  CALL r0 4 2
.lineno 65
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 #3
  LOADK r3 #12
  LOADK r4 #5
  CALL r0 5 2
.lineno 66
  GETGLOBAL r0 "debugprint"
  LOADK r1 "anim frame 5"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 67
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layer frame"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #22
  LOADK r4 #3
  LOADK r5 #12
  CALL r2 4 0
  CALL r0 0 2
.lineno 69
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 #4
  LOADK r3 #18
  CALL r0 4 2
.lineno 70
  GETGLOBAL r0 "brush"
  LOADK r1 #18
  CALL r0 2 2
.lineno 71
  GETGLOBAL r0 "pixel"
  LOADK r1 #18
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 72
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 #5
  LOADK r3 #12
  CALL r0 4 2
.lineno 73
  GETGLOBAL r0 "debugprint"
  LOADK r1 "past the top"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 74
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 #0
  LOADK r3 #12
  CALL r0 4 2
.lineno 75
  GETGLOBAL r0 "debugprint"
  LOADK r1 "position 0"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 76
  GETGLOBAL r0 "converttobrush"
  LOADK r1 #22
  LOADK r2 "none"
  LOADK r3 #12
  CALL r0 4 2
.lineno 77
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no such name"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 78
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "layers.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 80
  GETGLOBAL r0 "freelayers"
  CALL r0 1 2
.lineno 81
  GETGLOBAL r0 "disablelayers"
  CALL r0 1 2
.lineno 82
  GETGLOBAL r0 "displaytextobject"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #100
  CALL r0 4 2
.lineno 83
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #13
  LOADK r2 #110
  LOADK r3 #100
  CALL r0 4 2
.lineno 84
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #14
  LOADK r2 #10
  LOADK r3 #150
  CALL r0 4 2
.lineno 85
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #15
  LOADK r2 #50
  LOADK r3 #150
  CALL r0 4 2
.lineno 86
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #16
  LOADK r2 #80
  LOADK r3 #150
  CALL r0 4 2
.lineno 87
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #11
  LOADK r2 #120
  LOADK r3 #150
  CALL r0 4 2
.lineno 88
  GETGLOBAL r0 "displaysprite"
  LOADK r1 #2
  LOADK r2 #140
  LOADK r3 #150
  CALL r0 4 2
.lineno 89
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "shown.png"
  LOADK r2 #0
  LOADK r3 #1
  CALL r0 4 2
.lineno 90
  GETGLOBAL r0 "debugprint"
  LOADK r1 "shown"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1
.function
  .params 1
  .maxstack 11
.lineno 3
  GETGLOBAL r1 "debugprint"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #3
  MOVE r4 r0
  LOADK r5 #0
  CALL r2 4 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #3
  MOVE r5 r0
  LOADK r6 #1
  CALL r3 4 2
  GETGLOBAL r4 "getattribute"
  LOADK r5 #3
  MOVE r6 r0
  LOADK r7 #5
  CALL r4 4 2
  GETGLOBAL r5 "getattribute"
  LOADK r6 #3
  MOVE r7 r0
  LOADK r8 #16
  CALL r5 4 2
  GETGLOBAL r6 "getattribute"
  LOADK r7 #3
  MOVE r8 r0
  LOADK r9 #17
  CALL r6 4 0
  CALL r1 0 2
.lineno 4
  RETURN r0 1
.end
.function
  .params 2
  .maxstack 8
.lineno 6
  GETGLOBAL r2 "debugprint"
  GETGLOBAL r3 "hexstr"
  MOVE r4 r0
  CALL r3 2 2
  MOVE r4 r1
  CALL r2 3 2
.lineno 7
  RETURN r0 1
.end
.function
  .params 3
  .maxstack 9
.lineno 9
  GETGLOBAL r3 "colour"
  GETGLOBAL r4 "readbrushpixel"
  MOVE r5 r0
  MOVE r6 r1
  MOVE r7 r2
  CALL r4 4 0
  CALL r3 0 2
.lineno 10
  RETURN r0 1
.end

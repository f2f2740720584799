; label: fx
; Brushes shown with transitions inside an active clip region, as DisplayBrush shows them: only the
; part inside the region is drawn, whatever the family (stripes, zoom, scroll, dissolve, fade, pixel
; zoom), and a brush wholly outside it draws nothing. The region is the band of rows 30..59; each
; 40 x 40 brush stands at row 10 (row 70 outside the band). The .check compares the window and the display with the target.
; call SetFillStyle(1)
; call CreateBGPic(1, 320, 120, $203040)
; call DisplayBGPic(1)
; call CreateBrush(1, 40, 40, $00FF00)
; call CreateClipRegion(1, 14, 0, 30, 320, 30)
; call SetClipRegion(1)
; call DisplayBrushFX(1, 10, 10, 7, 5)
; call DisplayBrushFX(1, 60, 10, 61, 5)
; call DisplayBrushFX(1, 110, 10, 47, 20)
; call DisplayBrushFX(1, 160, 10, 139)
; call DisplayBrushFX(1, 210, 10, 116, -2, 0)
; call DisplayBrushFX(1, 260, 10, 132)
; call DisplayBrushFX(1, 10, 70, 7, 5)
; h = DisplayBrushFX(1, 60, 70, {type = 61, async = 1})
; done = 0
; while done == 0 do
; done = AsyncDrawFrame(h)
; end
; -- A region freed after an async effect started clips none of its frames: this brush ends whole.
; h = DisplayBrushFX(1, 110, 70, {type = 7, speed = 5, async = 1})
; call FreeClipRegion(1)
; done = 0
; while done == 0 do
; done = AsyncDrawFrame(h)
; end
; call SaveSnapshot("window.bmp", 0)
; call SaveSnapshot("display.bmp", 1)
; print "done"
.source "@fx_clip.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "setfillstyle"
  LOADK r1 #1
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #1
  LOADK r2 #320
  LOADK r3 #120
  LOADK r4 #2109504
  CALL r0 5 2
.lineno 3
  GETGLOBAL r0 "displaybgpic"
  LOADK r1 #1
  CALL r0 2 2
.lineno 4
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #40
  LOADK r3 #40
  LOADK r4 #65280
  CALL r0 5 2
.lineno 5
  GETGLOBAL r0 "createclipregion"
  LOADK r1 #1
  LOADK r2 #14
  LOADK r3 #0
  LOADK r4 #30
  LOADK r5 #320
  LOADK r6 #30
  CALL r0 7 2
.lineno 6
  GETGLOBAL r0 "setclipregion"
  LOADK r1 #1
  CALL r0 2 2
.lineno 7
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #10
  LOADK r4 #7
  LOADK r5 #5
  CALL r0 6 2
.lineno 8
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #60
  LOADK r3 #10
  LOADK r4 #61
  LOADK r5 #5
  CALL r0 6 2
.lineno 9
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #110
  LOADK r3 #10
  LOADK r4 #47
  LOADK r5 #20
  CALL r0 6 2
.lineno 10
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #160
  LOADK r3 #10
  LOADK r4 #139
  CALL r0 5 2
.lineno 11
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #210
  LOADK r3 #10
  LOADK r4 #116
  LOADK r5 #-2
  LOADK r6 #0
  CALL r0 7 2
.lineno 12
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #260
  LOADK r3 #10
  LOADK r4 #132
  CALL r0 5 2
.lineno 13
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #10
  LOADK r3 #70
  LOADK r4 #7
  LOADK r5 #5
  CALL r0 6 2
.lineno 14
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #60
  LOADK r3 #70
  NEWTABLE r4 0 4
  LOADK r5 #61
  SETTABLE r4 "type" r5
  LOADK r5 #1
  SETTABLE r4 "async" r5
  CALL r0 5 2
  SETGLOBAL r0 "h"
.lineno 15
  LOADK r0 #0
  SETGLOBAL r0 "done"
.lineno 16
L1:
  GETGLOBAL r0 "done"
  LOADK r1 #0
  EQ 0 r0 r1
  JMP @L2
.lineno 17
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
  SETGLOBAL r0 "done"
.lineno 18
  JMP @L1
L2:
.lineno 20
  GETGLOBAL r0 "displaybrushfx"
  LOADK r1 #1
  LOADK r2 #110
  LOADK r3 #70
  NEWTABLE r4 0 4
  LOADK r5 #7
  SETTABLE r4 "type" r5
  LOADK r5 #5
  SETTABLE r4 "speed" r5
  LOADK r5 #1
  SETTABLE r4 "async" r5
  CALL r0 5 2
  SETGLOBAL r0 "h"
.lineno 21
  GETGLOBAL r0 "freeclipregion"
  LOADK r1 #1
  CALL r0 2 2
.lineno 22
  LOADK r0 #0
  SETGLOBAL r0 "done"
.lineno 23
L3:
  GETGLOBAL r0 "done"
  LOADK r1 #0
  EQ 0 r0 r1
  JMP @L4
.lineno 24
  GETGLOBAL r0 "asyncdrawframe"
  GETGLOBAL r1 "h"
  CALL r0 2 2
  SETGLOBAL r0 "done"
.lineno 25
  JMP @L3
L4:
.lineno 26
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "window.bmp"
  LOADK r2 #0
  CALL r0 3 2
.lineno 27
  GETGLOBAL r0 "savesnapshot"
  LOADK r1 "display.bmp"
  LOADK r2 #1
  CALL r0 3 2
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "done"
  CALL r0 2 2
  RETURN r0 1

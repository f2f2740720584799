; label: layers
; LoadSprite loads as LoadAnim does, with every option that a declaration hands it. Declared:
; sprite 1 offers grid.png to the image cache ("cache"), and the brush, the anim and sprite 2 of
; the same file (GRID.png, which is not on disk) take it from there ("cachedload"); sprite 3
; keeps alpha.png's alpha plane in the cache ("cachealpha") for sprite 4, which loads it with its
; alpha. Then LoadSprite's options one row each. Files: strip.gif is one 8x4 picture of a red and
; a green square, two.gif an anim of a red and a blue 8x4 frame, grid.png 8x8 of red and green
; above blue and yellow, alpha.png 4x4 red at alpha 128. A row: width, height, frames,
; transparent colour, mask, alpha, then each frame's top-left pixel and its mask bit or alpha
; (-1 none). Types: 32 SPRITE, 3 BRUSH, 4 ANIM.
.declare sprite 1 "grid.png" width=4 height=4 frames=4 fpr=2
.declare brush 1 "grid.png"
.declare anim 1 "grid.png" y=4 width=4 height=4 frames=2
.declare sprite 2 "GRID.png" x=4 y=4 width=4 height=4
.declare sprite 3 "alpha.png" frames=1
.declare sprite 4 "alpha.png" arg2=1
call ExitOnError(false)
function pixel(i, c, t)
print "  frame", i, HexStr(c), t
end
function show(what, id)
print what, GetAttribute(32, id, 0), GetAttribute(32, id, 1), GetAttribute(32, id, 11), GetAttribute(32, id, 5), GetAttribute(32, id, 16), GetAttribute(32, id, 17)
n = GetAttribute(32, id, 11)
for i = 1, n do
call ConvertToBrush(32, id, 100, i)
call pixel(i, ReadBrushPixel(100, 0, 0))
call FreeBrush(100)
end
end
function load(what, file, options)
call LoadSprite(9, file, options)
e = GetLastError()
if e == 0 then
call show(what, 9)
else
print what, "error", e
end
end
call show("declared 1", 1)
print "declared brush", GetAttribute(3, 1, 0), GetAttribute(3, 1, 1)
print "declared anim", GetAttribute(4, 1, 0), GetAttribute(4, 1, 1), GetAttribute(4, 1, 11)
call show("declared 2", 2)
call show("declared 3", 3)
call show("declared 4", 4)
call load("whole", "strip.gif", {})
call load("strip of a gif", "strip.gif", {width = 4, height = 4, frames = 2, fpr = 2})
call load("grid", "grid.png", {width = 4, height = 4, frames = 3, fpr = 2})
call load("one row", "grid.png", {width = 4, height = 4, frames = 2})
call load("x y", "grid.png", {x = 4, y = 4, width = 4, height = 4})
call load("frames 0", "grid.png", {width = 4, height = 4, frames = 0})
call load("past the edge", "grid.png", {x = 4, width = 4, height = 4, frames = 2})
call load("negative x", "grid.png", {x = -4, width = 4, height = 4})
call load("anim file", "two.gif", {})
call load("anim file cut", "two.gif", {width = 4, height = 4, frames = 2})
call load("transparency", "strip.gif", {transparency = $00FF00})
call load("colour alone", "grid.png", $FF0000)
call load("loadalpha", "alpha.png", {loadalpha = true})
call load("no alpha", "alpha.png", {})
call load("both", "alpha.png", {transparency = $FF0000, loadalpha = true})
call load("cache outside", "strip.gif", {cachedload = "grid.png", cache = "x", cachealpha = true})

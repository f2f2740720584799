; label: anim
; A transparency of -1, or 4294967295 (the same -1 as 32 bits), is no transparent colour
; wherever a picture is loaded as frames, played or saved: the white half of white.png keeps its
; pixels and no mask is made. A transparency of $FFFFFF still makes one. Each line prints whether
; a mask was made and the transparent colour (-1 none). Object types: 3 brush, 4 anim, 32 sprite;
; attributes 16 whether a mask was made, 5 the transparent colour; 4294967295 is #NOTRANSPARENCY.
call ExitOnError(0)
call LoadAnim(1, "white.png", {transparency = -1})
print "anim table -1", GetAttribute(4, 1, 16), GetAttribute(4, 1, 5)
call LoadAnim(2, "white.png", {transparency = 4294967295})
print "anim table none", GetAttribute(4, 2, 16), GetAttribute(4, 2, 5)
call LoadAnim(3, "white.png", 4294967295)
print "anim none", GetAttribute(4, 3, 16), GetAttribute(4, 3, 5)
call LoadAnim(4, "white.png", {transparency = $FFFFFF})
print "anim white", GetAttribute(4, 4, 16), GetAttribute(4, 4, 5)
call LoadSprite(1, "white.png", {transparency = -1})
print "sprite table -1", GetAttribute(32, 1, 16)
call LoadSprite(2, "white.png", 4294967295)
print "sprite none", GetAttribute(32, 2, 16)
call LoadBrush(1, "white.png", {transparency = 4294967295})
print "brush table none", GetAttribute(3, 1, 16), GetAttribute(3, 1, 5)
call LoadAnimFrame(2, 1, "white.gif", 4294967295)
print "anim frame none", GetAttribute(3, 2, 16), GetAttribute(3, 2, 5)
; Played over blue, the white half is drawn.
call CreateBrush(9, 8, 8, $0000FF)
call DisplayBrush(9, 0, 0)
call PlayAnimDisk("white.png", 0, 0, {}, -1, 4294967295)
print "played none", ReadPixel(1, 1)
; Saved, the GIF shows the white half opaque (the check asks ffmpeg).
call SaveAnim(1, "none.gif", 0, {transparency = 4294967295})
print "saved", GetLastError()

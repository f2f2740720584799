; label: stdlib.dos
; FileLines over a table of line ends: a line feed ends a line and a carriage return is dropped
; wherever it stands; a line of more than 1024 bytes comes in pieces of 1024, its carriage returns
; counted among them, so that a line of exactly 1024 bytes is followed by an empty one; a line's
; text stops at a NUL byte; the last line needs no line feed; an empty file has no lines. A virtual
; file gives the lines of its window only. After its end the iterator gives nothing. Short lines
; print in brackets, long ones as their length and their first and last two bytes.
function show(name, label)
print label
f = FileLines(name)
l = f()
while GetType(l) ~= #NIL do
if StrLen(l) < 20 then
print "[" .. l .. "]"
else
print StrLen(l), LeftStr(l, 2), RightStr(l, 2)
end
l = f()
end
print "end", f()
end
call show("crlf.txt", "crlf")
call show("lone_cr.txt", "lone_cr")
call show("long.txt", "long")
call show("exact.txt", "exact")
call show("feed_at_1024.txt", "feed_at_1024")
call show("cr_at_1024.txt", "cr_at_1024")
call show("nul.txt", "nul")
call show("no_final_feed.txt", "no_final_feed")
call show("empty.txt", "empty")
call show(DefineVirtualFile("host.txt", 5, 10, "window.txt"), "window")
call show(DefineVirtualFileFromString("m1\r\nm2", "memory.txt"), "memory")
-- Lines of every length from 0 to 2100 bytes: their number and the digest of all of them.
f = FileLines("lengths.txt")
n = 0
all = ""
l = f()
while GetType(l) ~= #NIL do
n = n + 1
all = all .. l .. "|"
l = f()
end
print n, MD5Str(all)

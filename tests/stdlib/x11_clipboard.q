; label: stdlib.system
; The clipboard against another program (xclip, driven by x11_clipboard.sh) on an X server: each
; step waits for the file go<n> and writes done<n> when the script may judge it. Pictures go each
; way, small and large enough to travel in pieces; other data reads as kind 4 alone; text keeps
; its line feeds, and the program's own text reads back with line feeds for its carriage returns;
; a clear leaves the clipboard to nobody; an owner that never answers fails the read instead of
; stopping the player; a clipboard manager keeps the last picture after the end.
function second(a, b)
  return b
end
function step(n)
  while not Exists("go" .. n) do
    call Wait(1)
  end
end
function done(n)
  call StringToFile("", "done" .. n)
end
call ExitOnError(0)
call step(1)
print PeekClipboard()
b = second(GetClipboard())
print GetAttribute(3, b, 0), GetAttribute(3, b, 1)
call SaveBrush(b, "pasted.png", $FFFFFFFF, 1)
call done(1)
call step(2)
call LoadBrush(1, "small.png", {loadalpha = true})
call SetClipboard(2, 1)
call done(2)
call step(3)
call LoadBrush(2, "large.png")
call SetClipboard(2, 2)
call done(3)
call step(4)
b = second(GetClipboard())
call SaveBrush(b, "pasted_large.png", $FFFFFFFF, 1)
call done(4)
call step(5)
print PeekClipboard()
print GetClipboard()
call done(5)
call step(6)
print GetClipboard()
call SetClipboard(1, "eins\nzwei\ndrei \xe9")
call done(6)
call step(7)
call SetClipboard(1, "a" .. Chr(13) .. "b" .. Chr(13) .. Chr(10) .. "c")
t = second(GetClipboard())
print ReplaceStr(ReplaceStr(t, Chr(13), "<CR>"), Chr(10), "<LF>")
call ClearClipboard()
print PeekClipboard()
call done(7)
call step(8)
call GetClipboard()
print GetLastError()
call done(8)
call step(9)
call SetClipboard(2, 1)
call done(9)

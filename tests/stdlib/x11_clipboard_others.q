; label: stdlib.system
; The clipboard as other programs change it and hold it (driven by x11_clipboard_others.sh): the
; clipboardchange handler hears of another program's copy when the window is activated again, and
; of its own writes at once; an owner that lists 400,001 targets gets an answer at once, and a
; quit while the program keeps asking it ends the program.
call SetTitle("Quillmere clipboard others")
function change(msg)
  print "ClipboardChange"
end
function active(msg)
  print "ActiveWindow"
end
function step(name)
  if Exists("go_" .. name) then
    call DeleteFile("go_" .. name)
    return true
  end
  return false
end
function steps(msg)
  if step("copy") then
    call SetClipboard(1, "ours")
    call StringToFile("", "done_copy")
  end
  if step("clear") then
    call ClearClipboard()
    call StringToFile("", "done_clear")
  end
  if step("peek") then
    print PeekClipboard()
    call StringToFile("", "done_peek")
  end
  if step("ask") then
    call StringToFile("", "asking")
    while true do
      call PeekClipboard()
    end
  end
end
call InstallEventHandler({clipboardchange = change, activewindow = active})
call SetInterval(1, steps, 50)
while true do
  call WaitEvent()
end

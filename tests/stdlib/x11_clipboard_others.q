; label: stdlib.system
; The clipboard as other programs hold it (driven by x11_clipboard_others.sh): an owner that lists
; 400,001 targets gets an answer at once, and a quit while the program keeps asking it ends the
; program.
call SetTitle("Quillmere clipboard others")
function step(name)
  if Exists("go_" .. name) then
    call DeleteFile("go_" .. name)
    return true
  end
  return false
end
function steps(msg)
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
call SetInterval(1, steps, 50)
while true do
  call WaitEvent()
end

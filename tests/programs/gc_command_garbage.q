; label: engine
; Strings that commands make and the loop drops at once are collected: RepeatStr, FileToString,
; GetClipboard and ReceiveData, each called 200 times for strings that nothing keeps (RepeatStr's
; of 100 KB to 2 MB, the others' of 20 KB to 400 KB; the file and the clipboard hold 400 KB),
; leave the engine's count of bytes in use (GCInfo, in KB) within a few times the largest string
; above where the loop began. No line of these loops makes a table or joins strings (the peer's
; requests are made before), so only the commands' results can bring the collector round.
porttext = FileToString("port.txt")
port = ToNumber(porttext)
call StringToFile(RepeatStr("f", 400000), "part.bin")
call SetClipboard(1, RepeatStr("c", 400000))
requests = {}
for part = 1, 20 do
  size = part * 20000
  requests[part] = "bytes " .. size .. Chr(10)
end
function report(name, base, peak)
  if peak - base < 8000 then
    print name, "within 8 MB"
  else
    print name, "peak above the start in KB", peak - base
  end
end
function made(kind, part)
  if kind == 1 then
    return RepeatStr("r", part * 100000)
  end
  if kind == 2 then
    return FileToString("part.bin")
  end
  if kind == 3 then
    return GetClipboard()
  end
  call OpenConnection(1, "127.0.0.1", port)
  call SendData(1, requests[part])
  call ReceiveData(1, 0, true)
  call CloseConnection(1)
  return part
end
function loop(name, kind)
  call CollectGarbage()
  base = GCInfo()
  peak = base
  for round = 1, 10 do
    for part = 1, 20 do
      call made(kind, part)
      used = GCInfo()
      if used > peak then
        peak = used
      end
    end
  end
  call report(name, base, peak)
end
call loop("RepeatStr", 1)
call loop("FileToString", 2)
call loop("GetClipboard", 3)
call loop("ReceiveData", 4)

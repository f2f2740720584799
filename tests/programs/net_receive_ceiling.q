; label: net
; What ReceiveData gathers into a string stops at the ceiling of a receive into memory, lowered to
; 1 MB by the environment: a line, a count and everything up to the peer's close come whole at
; just the ceiling and fail with 1000 one byte past it, and so do they from a peer that sends
; without end (which the run would otherwise hold until its time runs out).
call ExitOnError(0)
porttext = FileToString("port.txt")
port = ToNumber(porttext)
function report(name, data, n, done)
  if GetLastError() == 0 then
    print name, StrLen(data), n, done
  else
    print name, "error", GetLastError()
  end
end
function try(name, request, mode, count)
  call OpenConnection(1, "127.0.0.1", port)
  call SendData(1, request .. Chr(10))
  call report(name, ReceiveData(1, mode, count))
  call CloseConnection(1)
end
call try("line at the ceiling", "line 1048576", 2)
call try("line past it", "line 1048577", 2)
call try("line without end", "endless", 2)
call try("count at the ceiling", "bytes 1048576", 1, 1048576)
call try("count past it", "endless", 1, 1099511627776)
call try("all at the ceiling", "bytes 1048576", 0, true)
call try("all past it", "bytes 1048577", 0, true)
call try("all without end", "endless", 0, true)

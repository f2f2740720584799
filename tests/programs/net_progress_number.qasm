; label: net.transfer
; A transfer's progress function must return a number: one that returns nothing fails the
; download with 1190; 0 lets it go on. A CopyFile callback that returns nothing is taken as 0.
; call ExitOnError(False)
; url = "http://127.0.0.1:" .. FileToString("port.txt") .. "/x"
; Function nothing(msg)  EndFunction
; Function zero(msg)  Return(0)  EndFunction
; call DownloadFile(url, {}, nothing)
; print "nothing", GetLastError()
; data, n = DownloadFile(url, {}, zero)
; print "zero", GetLastError(), n
; call CopyFile("port.txt", "copies", Nil, nothing)
; print "copy", GetLastError(), Exists("copies/port.txt")
.maxstack 8
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 1
  LOADK r0 "http://127.0.0.1:"
  GETGLOBAL r1 "filetostring"
  LOADK r2 "port.txt"
  CALL r1 2 2
  LOADK r2 "/x"
  CONCAT r0 r0 r2
  SETGLOBAL r0 "url"
  GETGLOBAL r0 "downloadfile"
  GETGLOBAL r1 "url"
  NEWTABLE r2 0 0
  CLOSURE r3 f:nothing
  CALL r0 4 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "nothing"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  CALL r0 3 1
  GETGLOBAL r0 "downloadfile"
  GETGLOBAL r1 "url"
  NEWTABLE r2 0 0
  CLOSURE r3 f:zero
  CALL r0 4 3
  GETGLOBAL r2 "debugprint"
  LOADK r3 "zero"
  GETGLOBAL r4 "getlasterror"
  CALL r4 1 2
  MOVE r5 r1
  CALL r2 4 1
  GETGLOBAL r0 "copyfile"
  LOADK r1 "port.txt"
  LOADK r2 "copies"
  LOADK r3 #nil
  CLOSURE r4 f:nothing
  CALL r0 5 1
  GETGLOBAL r0 "debugprint"
  LOADK r1 "copy"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "exists"
  LOADK r4 "copies/port.txt"
  CALL r3 2 2
  CALL r0 4 1
  RETURN r0 1
.function nothing
  .params 1
  .maxstack 2
  RETURN r0 1
.end
.function zero
  .params 1
  .maxstack 2
  LOADK r1 #0
  RETURN r1 2
.end

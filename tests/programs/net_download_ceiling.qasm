; label: net.transfer
; A peer that sends without end into memory: DownloadFile fails with 1000 once the body passes
; the ceiling (lowered to 16 MB by the environment), for a body that claims 10 GB, chunks without
; a last one and an FTP data connection that never closes; a body of just the ceiling comes whole
; in each way. The run is stopped past 1 GB: without the ceiling a download grows until the
; engine's longest string, 4 GB.
; ExitOnError(0)
; http = "http://127.0.0.1:" .. FileToString("port.txt") .. "/"
; ftp = "ftp://127.0.0.1:" .. FileToString("port2.txt") .. "/"
; Function whole(name, url)
;   body, n = DownloadFile(url, {silentfail = True})
;   DebugPrint(name, StrLen(body), n)
; EndFunction
; DebugPrint("claimed", DownloadFile(http .. "claimed", {silentfail = True}))
; DebugPrint("chunked", DownloadFile(http .. "chunked", {silentfail = True}))
; DebugPrint("ftp", DownloadFile(ftp .. "endless", {silentfail = True}))
; whole("exact", http .. "exact")  whole("chunkedexact", http .. "chunkedexact")  whole("ftp exact", ftp .. "exact")
; DebugPrint("open connections", GetAttribute(54, 0, 60))
.source "@net_download_ceiling.qasm"
.maxstack 8
.lineno 7
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 1
.lineno 8
  LOADK r0 "http://127.0.0.1:"
  GETGLOBAL r1 "filetostring"
  LOADK r2 "port.txt"
  CALL r1 2 2
  LOADK r2 "/"
  CONCAT r0 r0 r2
  SETGLOBAL r0 "http"
.lineno 9
  LOADK r0 "ftp://127.0.0.1:"
  GETGLOBAL r1 "filetostring"
  LOADK r2 "port2.txt"
  CALL r1 2 2
  LOADK r2 "/"
  CONCAT r0 r0 r2
  SETGLOBAL r0 "ftp"
.lineno 10
  CLOSURE r0 f:whole
  SETGLOBAL r0 "whole"
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "claimed"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "http"
  LOADK r4 "claimed"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 15
  GETGLOBAL r0 "debugprint"
  LOADK r1 "chunked"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "http"
  LOADK r4 "chunked"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ftp"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "ftp"
  LOADK r4 "endless"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 17
  GETGLOBAL r0 "whole"
  LOADK r1 "exact"
  GETGLOBAL r2 "http"
  LOADK r3 "exact"
  CONCAT r2 r2 r3
  CALL r0 3 1
  GETGLOBAL r0 "whole"
  LOADK r1 "chunkedexact"
  GETGLOBAL r2 "http"
  LOADK r3 "chunkedexact"
  CONCAT r2 r2 r3
  CALL r0 3 1
  GETGLOBAL r0 "whole"
  LOADK r1 "ftp exact"
  GETGLOBAL r2 "ftp"
  LOADK r3 "exact"
  CONCAT r2 r2 r3
  CALL r0 3 1
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "open connections"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #54
  LOADK r4 #0
  LOADK r5 #60
  CALL r2 4 0
  CALL r0 0 1
  RETURN r0 1
.function whole
  .params 2
  .maxstack 10
.lineno 11
  GETGLOBAL r2 "downloadfile"
  MOVE r3 r1
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 3
.lineno 12
  GETGLOBAL r4 "debugprint"
  MOVE r5 r0
  GETGLOBAL r6 "strlen"
  MOVE r7 r2
  CALL r6 2 2
  MOVE r7 r3
  CALL r4 4 1
  RETURN r0 1
.end

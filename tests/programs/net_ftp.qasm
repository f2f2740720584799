; label: net.transfer
; -- FTP against pyftpdlib: log-ins, retr and stor in both modes, files and errors.
; call ExitOnError(0)
; set port = FileToString("port.txt")
; set anon = "ftp://127.0.0.1:" .. port
; set user = "ftp://user:p$+,%w@127.0.0.1:" .. port
; print "anonymous", DownloadFile(anon .. "/text.txt")
; print "user", DownloadFile(user .. "/text.txt")
; print "ascii by option", DownloadFile(anon .. "/text.txt", {transfermode = 97})
; print "ascii by type", DownloadFile(anon .. "/text.txt;type=a")
; print "binary", DownloadFile(anon .. "/bin.dat;type=I")
; print "space in the path", DownloadFile(anon .. "/a b.txt")
; print "into a file", DownloadFile(anon .. "/bin.dat", {file = "bin.copy"})
; call UploadFile(user .. "/up/data.txt", {data = "uploaded text"})
; print "upload data", GetLastError()
; call UploadFile(user .. "/up/file.bin", {file = "upload.bin"})
; print "upload file", GetLastError()
; call UploadFile(user .. "/up/ascii.txt;type=a", {data = "one" .. Chr(10) .. "two" .. Chr(10)})
; print "upload ascii", GetLastError()
; print "wrong password", DownloadFile("ftp://user:nope@127.0.0.1:" .. port .. "/text.txt", {silentfail = True})
; print "missing file", DownloadFile(anon .. "/none.txt", {silentfail = True})
; print "no write permission", UploadFile(anon .. "/up/x.txt", {data = "x", silentfail = True})
; print "empty password", DownloadFile("ftp://user:@127.0.0.1:" .. port .. "/text.txt", {silentfail = True})
; print "no colon", DownloadFile("ftp://user@127.0.0.1:" .. port .. "/text.txt", {silentfail = True})
; print "line feed in the path", DownloadFile(anon .. "/x" .. Chr(10) .. "dele text.txt", {silentfail = True})
; print "carriage return in the path", DownloadFile(anon .. "/x" .. Chr(13), {silentfail = True})
; print "bad type letter", DownloadFile(anon .. "/text.txt;type=x", {silentfail = True})
; print "upload without data", UploadFile(user .. "/up/y.txt", {silentfail = True})
; print "upload of an empty string", UploadFile(user .. "/up/y.txt", {data = "", silentfail = True})
; print "missing upload file", UploadFile(user .. "/up/y.txt", {file = "none.bin", silentfail = True})
; print "ftp through a proxy", DownloadFile(anon .. "/text.txt", {proxy = "http://127.0.0.1:1", silentfail = True})
; print "open connections", GetAttribute(54, 0, 60)
.maxstack 15
.lineno 2
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 3
  GETGLOBAL r0 "filetostring"
  LOADK r1 "port.txt"
  CALL r0 2 2
  SETGLOBAL r0 "port"
.lineno 4
  LOADK r0 "ftp://127.0.0.1:"
  GETGLOBAL r1 "port"
  CONCAT r0 r0 r1
  SETGLOBAL r0 "anon"
.lineno 5
  LOADK r0 "ftp://user:p$+,%w@127.0.0.1:"
  GETGLOBAL r1 "port"
  CONCAT r0 r0 r1
  SETGLOBAL r0 "user"
.lineno 6
  GETGLOBAL r0 "debugprint"
  LOADK r1 "anonymous"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/text.txt"
  CONCAT r3 r3 r4
  CALL r2 2 0
  CALL r0 0 1
.lineno 7
  GETGLOBAL r0 "debugprint"
  LOADK r1 "user"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "user"
  LOADK r4 "/text.txt"
  CONCAT r3 r3 r4
  CALL r2 2 0
  CALL r0 0 1
.lineno 8
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ascii by option"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/text.txt"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADK r5 #97
  SETTABLE r4 "transfermode" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ascii by type"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/text.txt;type=a"
  CONCAT r3 r3 r4
  CALL r2 2 0
  CALL r0 0 1
.lineno 10
  GETGLOBAL r0 "debugprint"
  LOADK r1 "binary"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/bin.dat;type=I"
  CONCAT r3 r3 r4
  CALL r2 2 0
  CALL r0 0 1
.lineno 11
  GETGLOBAL r0 "debugprint"
  LOADK r1 "space in the path"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/a b.txt"
  CONCAT r3 r3 r4
  CALL r2 2 0
  CALL r0 0 1
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "into a file"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/bin.dat"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADK r5 "bin.copy"
  SETTABLE r4 "file" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 13
  GETGLOBAL r0 "uploadfile"
  GETGLOBAL r1 "user"
  LOADK r2 "/up/data.txt"
  CONCAT r1 r1 r2
  NEWTABLE r2 0 1
  LOADK r3 "uploaded text"
  SETTABLE r2 "data" r3
  CALL r0 3 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "upload data"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 1
.lineno 15
  GETGLOBAL r0 "uploadfile"
  GETGLOBAL r1 "user"
  LOADK r2 "/up/file.bin"
  CONCAT r1 r1 r2
  NEWTABLE r2 0 1
  LOADK r3 "upload.bin"
  SETTABLE r2 "file" r3
  CALL r0 3 2
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "upload file"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 1
.lineno 17
  GETGLOBAL r0 "uploadfile"
  GETGLOBAL r1 "user"
  LOADK r2 "/up/ascii.txt;type=a"
  CONCAT r1 r1 r2
  NEWTABLE r2 0 1
  LOADK r3 "one"
  GETGLOBAL r4 "chr"
  LOADK r5 #10
  CALL r4 2 2
  LOADK r5 "two"
  GETGLOBAL r6 "chr"
  LOADK r7 #10
  CALL r6 2 2
  CONCAT r3 r3 r6
  SETTABLE r2 "data" r3
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "upload ascii"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 1
.lineno 19
  GETGLOBAL r0 "debugprint"
  LOADK r1 "wrong password"
  GETGLOBAL r2 "downloadfile"
  LOADK r3 "ftp://user:nope@127.0.0.1:"
  GETGLOBAL r4 "port"
  LOADK r5 "/text.txt"
  CONCAT r3 r3 r5
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 20
  GETGLOBAL r0 "debugprint"
  LOADK r1 "missing file"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/none.txt"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 21
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no write permission"
  GETGLOBAL r2 "uploadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/up/x.txt"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 2
  LOADK r5 "x"
  SETTABLE r4 "data" r5
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 22
  GETGLOBAL r0 "debugprint"
  LOADK r1 "empty password"
  GETGLOBAL r2 "downloadfile"
  LOADK r3 "ftp://user:@127.0.0.1:"
  GETGLOBAL r4 "port"
  LOADK r5 "/text.txt"
  CONCAT r3 r3 r5
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 23
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no colon"
  GETGLOBAL r2 "downloadfile"
  LOADK r3 "ftp://user@127.0.0.1:"
  GETGLOBAL r4 "port"
  LOADK r5 "/text.txt"
  CONCAT r3 r3 r5
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 24
  GETGLOBAL r0 "debugprint"
  LOADK r1 "line feed in the path"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/x"
  GETGLOBAL r5 "chr"
  LOADK r6 #10
  CALL r5 2 2
  LOADK r6 "dele text.txt"
  CONCAT r3 r3 r6
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 25
  GETGLOBAL r0 "debugprint"
  LOADK r1 "carriage return in the path"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/x"
  GETGLOBAL r5 "chr"
  LOADK r6 #13
  CALL r5 2 2
  CONCAT r3 r3 r5
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bad type letter"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/text.txt;type=x"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 27
  GETGLOBAL r0 "debugprint"
  LOADK r1 "upload without data"
  GETGLOBAL r2 "uploadfile"
  GETGLOBAL r3 "user"
  LOADK r4 "/up/y.txt"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 1
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "upload of an empty string"
  GETGLOBAL r2 "uploadfile"
  GETGLOBAL r3 "user"
  LOADK r4 "/up/y.txt"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 2
  LOADK r5 ""
  SETTABLE r4 "data" r5
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 29
  GETGLOBAL r0 "debugprint"
  LOADK r1 "missing upload file"
  GETGLOBAL r2 "uploadfile"
  GETGLOBAL r3 "user"
  LOADK r4 "/up/y.txt"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 2
  LOADK r5 "none.bin"
  SETTABLE r4 "file" r5
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 30
  GETGLOBAL r0 "debugprint"
  LOADK r1 "ftp through a proxy"
  GETGLOBAL r2 "downloadfile"
  GETGLOBAL r3 "anon"
  LOADK r4 "/text.txt"
  CONCAT r3 r3 r4
  NEWTABLE r4 0 2
  LOADK r5 "http://127.0.0.1:1"
  SETTABLE r4 "proxy" r5
  LOADBOOL r5 1 0
  SETTABLE r4 "silentfail" r5
  CALL r2 3 0
  CALL r0 0 1
.lineno 31
  GETGLOBAL r0 "debugprint"
  LOADK r1 "open connections"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #54
  LOADK r4 #0
  LOADK r5 #60
  CALL r2 4 0
  CALL r0 0 1
  RETURN r0 1

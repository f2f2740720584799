; label: stdlib.system
; Data items go with their object, whatever frees it. Every kind that SetObjectData accepts gets two
; items on three objects: the first is freed by its own command, the second is replaced by a new
; object of its id (which then holds no item), the third is left to the clean-up at exit. Layers
; lose theirs with RemoveLayer, Undo, FreeLayers, their picture freed and the exit; async draws
; with CancelAsyncDraw and the exit. The address sanitizer's leak check fails the program when an
; item is left behind.
; -- The constants of the libraries, which the assembler does not know.
; BGPIC = 1
; BRUSH = 3
; SAMPLE = 2
; MUSIC = 33
; ANIM = 4
; TEXTOBJECT = 8
; DISPLAY = 21
; SPRITE = 32
; CLIPREGION = 35
; POINTER = 36
; MEMORY = 39
; INTERVAL = 41
; TIMEOUT = 42
; FONT = 43
; MODE_WRITE = 1006
; FILE = 44
; DIRECTORY = 45
; VECTORPATH = 49
; TIMER = 53
; ANIMSTREAM = 52
; SERVER = 55
; CLIENT = 54
; UDPOBJECT = 56
; VIDEO = 50
; ASYNCDRAW = 37
; LAYER = 22
; ATTRLAYERS = 6
; call ExitOnError(false)
; function tag(type, id)
;   call SetObjectData(type, id, "k", "v")
;   call SetObjectData(type, id, "list", {1, 2, 3})
; end
; function check(what, type, id)
;   call GetObjectData(type, id, "k")
;   print what, GetLastError()
; end
; function feed(msg)
;   call FillMusicBuffer(msg.id, "mute", 100)
; end
; function never()
; end
; call InstallEventHandler({fillmusicbuffer = feed})
; call CreateBGPic(1, 64, 48, $000040)
; call DisplayBGPic(1)
; call CreateBrush(1, 8, 8, $FF0000)
; -- Objects of every kind: 1 freed by its command, 2 replaced, 3 left for the exit.
; for n = 1, 3 do
;   call CreateBGPic(10 + n, 4, 4)
;   call tag(BGPIC, 10 + n)
;   call CreateBrush(10 + n, 4, 4)
;   call tag(BRUSH, 10 + n)
;   call CreateSample(n, {1, 2, 3, 4}, 8000)
;   call tag(SAMPLE, n)
;   call CreateMusic(n, 48000, 3)
;   call tag(MUSIC, n)
;   call CreateAnim(n, 1, 4, 4, 1, 1)
;   call tag(ANIM, n)
;   call CreateTextObject(n, "a")
;   call tag(TEXTOBJECT, n)
;   call CreateDisplay(10 + n, {width = 20, height = 20, hidden = true})
;   call tag(DISPLAY, 10 + n)
;   call CreateSprite(n, BRUSH, 1)
;   call tag(SPRITE, n)
;   call CreateClipRegion(n, 14, 0, 0, 4, 4)
;   call tag(CLIPREGION, n)
;   call CreatePointer(n, BRUSH, 1)
;   call tag(POINTER, n)
;   call AllocMem(n, 16)
;   call tag(MEMORY, n)
;   call SetInterval(n, never, 100000)
;   call tag(INTERVAL, n)
;   call SetTimeout(n, never, 100000)
;   call tag(TIMEOUT, n)
;   call OpenFont(n, ":::default_bitmap", 8)
;   call tag(FONT, n)
;   call OpenFile(n, "f" .. n .. ".bin", MODE_WRITE)
;   call tag(FILE, n)
;   call OpenDirectory(n, ".")
;   call tag(DIRECTORY, n)
;   call StartPath(n)
;   call tag(VECTORPATH, n)
;   call StartTimer(n)
;   call tag(TIMER, n)
;   call BeginAnimStream(n, "s" .. n .. ".avi", 16, 16, 1, {fps = 10})
;   call tag(ANIMSTREAM, n)
;   call WriteAnimFrame(n, 1)
;   call CreateServer(n, 0, "127.0.0.1")
;   call tag(SERVER, n)
;   call OpenConnection(n, "127.0.0.1", GetLocalPort(n, 115))
;   call tag(CLIENT, n)
;   call CreateUDPObject(n, 0, "127.0.0.1")
;   call tag(UDPOBJECT, n)
; end
; call FinishAnimStream(3)
; for n = 1, 3 do
;   call OpenVideo(n, "s3.avi")
;   call tag(VIDEO, n)
; end
; print "tagged", GetLastError()
; call FreeBGPic(11)
; call FreeBrush(11)
; call FreeSample(1)
; call CloseMusic(1)
; call FreeAnim(1)
; call FreeTextObject(1)
; call FreeDisplay(11)
; call FreeSprite(1)
; call FreeClipRegion(1)
; call FreePointer(1)
; call FreeMem(1)
; call ClearInterval(1)
; call ClearTimeout(1)
; call CloseFont(1)
; call CloseFile(1)
; call CloseDirectory(1)
; call FreePath(1)
; call StopTimer(1)
; call FinishAnimStream(1)
; call CloseConnection(1)
; call CloseServer(1)
; call CloseUDPObject(1)
; call CloseVideo(1)
; print "freed", GetLastError()
; call CreateBGPic(12, 4, 4)
; call check("BGPic made again", BGPIC, 12)
; call CreateBrush(12, 4, 4)
; call check("brush made again", BRUSH, 12)
; call CreateSample(2, {1, 2}, 8000)
; call check("sample made again", SAMPLE, 2)
; call CreateMusic(2, 48000, 3)
; call check("music made again", MUSIC, 2)
; call CreateAnim(2, 1, 4, 4, 1, 1)
; call check("anim made again", ANIM, 2)
; call CreateTextObject(2, "b")
; call check("text object made again", TEXTOBJECT, 2)
; call CreateDisplay(12, {width = 20, height = 20, hidden = true})
; call check("display made again", DISPLAY, 12)
; call CreateSprite(2, BRUSH, 1)
; call check("sprite made again", SPRITE, 2)
; call CreateClipRegion(2, 14, 0, 0, 4, 4)
; call check("clip region made again", CLIPREGION, 2)
; call CreatePointer(2, BRUSH, 1)
; call check("pointer made again", POINTER, 2)
; call AllocMem(2, 16)
; call check("memory made again", MEMORY, 2)
; call SetInterval(2, never, 100000)
; call check("interval made again", INTERVAL, 2)
; call SetTimeout(2, never, 100000)
; call check("timeout made again", TIMEOUT, 2)
; call OpenFont(2, ":::default_bitmap", 8)
; call check("font made again", FONT, 2)
; call OpenFile(2, "g2.bin", MODE_WRITE)
; call check("file made again", FILE, 2)
; call OpenDirectory(2, ".")
; call check("directory made again", DIRECTORY, 2)
; call StartPath(2)
; call check("path made again", VECTORPATH, 2)
; call BeginAnimStream(2, "t2.avi", 16, 16, 1, {fps = 10})
; call check("anim stream made again", ANIMSTREAM, 2)
; call CreateServer(2, 0, "127.0.0.1")
; call check("server made again", SERVER, 2)
; call OpenConnection(2, "127.0.0.1", GetLocalPort(2, 115))
; call check("connection made again", CLIENT, 2)
; call CreateUDPObject(2, 0, "127.0.0.1")
; call check("UDP object made again", UDPOBJECT, 2)
; call OpenVideo(2, "s3.avi")
; call check("video made again", VIDEO, 2)
; -- Layers: one for each way a layer goes, and two left for the exit.
; call EnableLayers()
; for n = 1, 7 do
;   call DisplayBrush(1, 4 * n, 0)
;   call tag(LAYER, n)
; end
; call RemoveLayer(7)
; call Undo(BRUSH, 1)
; call CreateBGPic(20, 32, 32)
; call SelectBGPic(20)
; call DisplayBrush(1, 0, 0)
; call tag(LAYER, 1)
; call EndSelect()
; call FreeBGPic(20)
; call CreateBGPic(21, 32, 32)
; call SelectBGPic(21)
; call DisplayBrush(1, 0, 0)
; call DisplayBrush(1, 4, 0)
; call tag(LAYER, 1)
; call tag(LAYER, 2)
; call FreeLayers(0)
; call EndSelect()
; print "layers freed", GetLastError()
; print "layers left", GetAttribute(LAYER, 1, ATTRLAYERS), GetLastError()
; -- Async draws (which keep layers from being switched): one cancelled, two left for the exit.
; for n = 1, 3 do
;   h = DisplayBrushFX(1, 0, 0, {type = 7, async = 1})
;   call tag(ASYNCDRAW, h)
;   if n == 1 then
;     first = h
;   end
; end
; call CancelAsyncDraw(first)
; print "async draws", GetLastError()
.source "@object_data_freed.q"
  .maxstack 36
.lineno 2
  LOADK r0 #1
  SETGLOBAL r0 "bgpic"
.lineno 3
  LOADK r0 #3
  SETGLOBAL r0 "brush"
.lineno 4
  LOADK r0 #2
  SETGLOBAL r0 "sample"
.lineno 5
  LOADK r0 #33
  SETGLOBAL r0 "music"
.lineno 6
  LOADK r0 #4
  SETGLOBAL r0 "anim"
.lineno 7
  LOADK r0 #8
  SETGLOBAL r0 "textobject"
.lineno 8
  LOADK r0 #21
  SETGLOBAL r0 "display"
.lineno 9
  LOADK r0 #32
  SETGLOBAL r0 "sprite"
.lineno 10
  LOADK r0 #35
  SETGLOBAL r0 "clipregion"
.lineno 11
  LOADK r0 #36
  SETGLOBAL r0 "pointer"
.lineno 12
  LOADK r0 #39
  SETGLOBAL r0 "memory"
.lineno 13
  LOADK r0 #41
  SETGLOBAL r0 "interval"
.lineno 14
  LOADK r0 #42
  SETGLOBAL r0 "timeout"
.lineno 15
  LOADK r0 #43
  SETGLOBAL r0 "font"
.lineno 16
  LOADK r0 #1006
  SETGLOBAL r0 "mode_write"
.lineno 17
  LOADK r0 #44
  SETGLOBAL r0 "file"
.lineno 18
  LOADK r0 #45
  SETGLOBAL r0 "directory"
.lineno 19
  LOADK r0 #49
  SETGLOBAL r0 "vectorpath"
.lineno 20
  LOADK r0 #53
  SETGLOBAL r0 "timer"
.lineno 21
  LOADK r0 #52
  SETGLOBAL r0 "animstream"
.lineno 22
  LOADK r0 #55
  SETGLOBAL r0 "server"
.lineno 23
  LOADK r0 #54
  SETGLOBAL r0 "client"
.lineno 24
  LOADK r0 #56
  SETGLOBAL r0 "udpobject"
.lineno 25
  LOADK r0 #50
  SETGLOBAL r0 "video"
.lineno 26
  LOADK r0 #37
  SETGLOBAL r0 "asyncdraw"
.lineno 27
  LOADK r0 #22
  SETGLOBAL r0 "layer"
.lineno 28
  LOADK r0 #6
  SETGLOBAL r0 "attrlayers"
.lineno 29
  GETGLOBAL r0 "exitonerror"
  LOADBOOL r1 0 0
  CALL r0 2 2
.lineno 30
  CLOSURE r0 f0
  SETGLOBAL r0 "tag"
.lineno 34
  CLOSURE r0 f1
  SETGLOBAL r0 "check"
.lineno 38
  CLOSURE r0 f2
  SETGLOBAL r0 "feed"
.lineno 41
  CLOSURE r0 f3
  SETGLOBAL r0 "never"
.lineno 43
  GETGLOBAL r0 "installeventhandler"
  NEWTABLE r1 0 4
  GETGLOBAL r2 "feed"
  SETTABLE r1 "fillmusicbuffer" r2
  CALL r0 2 2
.lineno 44
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #1
  LOADK r2 #64
  LOADK r3 #48
  LOADK r4 #64
  CALL r0 5 2
.lineno 45
  GETGLOBAL r0 "displaybgpic"
  LOADK r1 #1
  CALL r0 2 2
.lineno 46
  GETGLOBAL r0 "createbrush"
  LOADK r1 #1
  LOADK r2 #8
  LOADK r3 #8
  LOADK r4 #16711680
  CALL r0 5 2
.lineno 48
  LOADK r20 #1
  LOADK r21 #3
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L1
L2:
  SETGLOBAL r20 "n"
.lineno 49
  GETGLOBAL r27 "createbgpic"
  LOADK r28 #10
  GETGLOBAL r29 "n"
  ADD r28 r28 r29
  LOADK r29 #4
  LOADK r30 #4
  CALL r27 4 2
.lineno 50
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "bgpic"
  LOADK r29 #10
  GETGLOBAL r30 "n"
  ADD r29 r29 r30
  CALL r27 3 2
.lineno 51
  GETGLOBAL r27 "createbrush"
  LOADK r28 #10
  GETGLOBAL r29 "n"
  ADD r28 r28 r29
  LOADK r29 #4
  LOADK r30 #4
  CALL r27 4 2
.lineno 52
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "brush"
  LOADK r29 #10
  GETGLOBAL r30 "n"
  ADD r29 r29 r30
  CALL r27 3 2
.lineno 53
  GETGLOBAL r27 "createsample"
  GETGLOBAL r28 "n"
  NEWTABLE r29 0 4
  LOADK r30 #1
  SETTABLE r29 #0 r30
  LOADK r30 #2
  SETTABLE r29 #1 r30
  LOADK r30 #3
  SETTABLE r29 #2 r30
  LOADK r30 #4
  SETTABLE r29 #3 r30
  LOADK r30 #8000
  CALL r27 4 2
.lineno 54
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "sample"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 55
  GETGLOBAL r27 "createmusic"
  GETGLOBAL r28 "n"
  LOADK r29 #48000
  LOADK r30 #3
  CALL r27 4 2
.lineno 56
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "music"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 57
  GETGLOBAL r27 "createanim"
  GETGLOBAL r28 "n"
  LOADK r29 #1
  LOADK r30 #4
  LOADK r31 #4
  LOADK r32 #1
  LOADK r33 #1
  CALL r27 7 2
.lineno 58
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "anim"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 59
  GETGLOBAL r27 "createtextobject"
  GETGLOBAL r28 "n"
  LOADK r29 "a"
  CALL r27 3 2
.lineno 60
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "textobject"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 61
  GETGLOBAL r27 "createdisplay"
  LOADK r28 #10
  GETGLOBAL r29 "n"
  ADD r28 r28 r29
  NEWTABLE r29 0 4
  LOADK r30 #20
  SETTABLE r29 "width" r30
  LOADK r30 #20
  SETTABLE r29 "height" r30
  LOADBOOL r30 1 0
  SETTABLE r29 "hidden" r30
  CALL r27 3 2
.lineno 62
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "display"
  LOADK r29 #10
  GETGLOBAL r30 "n"
  ADD r29 r29 r30
  CALL r27 3 2
.lineno 63
  GETGLOBAL r27 "createsprite"
  GETGLOBAL r28 "n"
  GETGLOBAL r29 "brush"
  LOADK r30 #1
  CALL r27 4 2
.lineno 64
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "sprite"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 65
  GETGLOBAL r27 "createclipregion"
  GETGLOBAL r28 "n"
  LOADK r29 #14
  LOADK r30 #0
  LOADK r31 #0
  LOADK r32 #4
  LOADK r33 #4
  CALL r27 7 2
.lineno 66
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "clipregion"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 67
  GETGLOBAL r27 "createpointer"
  GETGLOBAL r28 "n"
  GETGLOBAL r29 "brush"
  LOADK r30 #1
  CALL r27 4 2
.lineno 68
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "pointer"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 69
  GETGLOBAL r27 "allocmem"
  GETGLOBAL r28 "n"
  LOADK r29 #16
  CALL r27 3 2
.lineno 70
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "memory"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 71
  GETGLOBAL r27 "setinterval"
  GETGLOBAL r28 "n"
  GETGLOBAL r29 "never"
  LOADK r30 #100000
  CALL r27 4 2
.lineno 72
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "interval"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 73
  GETGLOBAL r27 "settimeout"
  GETGLOBAL r28 "n"
  GETGLOBAL r29 "never"
  LOADK r30 #100000
  CALL r27 4 2
.lineno 74
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "timeout"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 75
  GETGLOBAL r27 "openfont"
  GETGLOBAL r28 "n"
  LOADK r29 ":::default_bitmap"
  LOADK r30 #8
  CALL r27 4 2
.lineno 76
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "font"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 77
  GETGLOBAL r27 "openfile"
  GETGLOBAL r28 "n"
  LOADK r29 "f"
  GETGLOBAL r30 "n"
  CONCAT r29 r29 r30
  LOADK r30 ".bin"
  CONCAT r29 r29 r30
  GETGLOBAL r30 "mode_write"
  CALL r27 4 2
.lineno 78
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "file"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 79
  GETGLOBAL r27 "opendirectory"
  GETGLOBAL r28 "n"
  LOADK r29 "."
  CALL r27 3 2
.lineno 80
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "directory"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 81
  GETGLOBAL r27 "startpath"
  GETGLOBAL r28 "n"
  CALL r27 2 2
.lineno 82
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "vectorpath"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 83
  GETGLOBAL r27 "starttimer"
  GETGLOBAL r28 "n"
  CALL r27 2 2
.lineno 84
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "timer"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 85
  GETGLOBAL r27 "beginanimstream"
  GETGLOBAL r28 "n"
  LOADK r29 "s"
  GETGLOBAL r30 "n"
  CONCAT r29 r29 r30
  LOADK r30 ".avi"
  CONCAT r29 r29 r30
  LOADK r30 #16
  LOADK r31 #16
  LOADK r32 #1
  NEWTABLE r33 0 4
  LOADK r34 #10
  SETTABLE r33 "fps" r34
  CALL r27 7 2
.lineno 86
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "animstream"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 87
  GETGLOBAL r27 "writeanimframe"
  GETGLOBAL r28 "n"
  LOADK r29 #1
  CALL r27 3 2
.lineno 88
  GETGLOBAL r27 "createserver"
  GETGLOBAL r28 "n"
  LOADK r29 #0
  LOADK r30 "127.0.0.1"
  CALL r27 4 2
.lineno 89
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "server"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 90
  GETGLOBAL r27 "openconnection"
  GETGLOBAL r28 "n"
  LOADK r29 "127.0.0.1"
  GETGLOBAL r30 "getlocalport"
  GETGLOBAL r31 "n"
  LOADK r32 #115
  CALL r30 3 0
  CALL r27 0 2
.lineno 91
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "client"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 92
  GETGLOBAL r27 "createudpobject"
  GETGLOBAL r28 "n"
  LOADK r29 #0
  LOADK r30 "127.0.0.1"
  CALL r27 4 2
.lineno 93
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "udpobject"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 94
L1:
  FORLOOP r20 @L2
.lineno 95
  GETGLOBAL r0 "finishanimstream"
  LOADK r1 #3
  CALL r0 2 2
.lineno 96
  LOADK r20 #1
  LOADK r21 #3
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L3
L4:
  SETGLOBAL r20 "n"
.lineno 97
  GETGLOBAL r27 "openvideo"
  GETGLOBAL r28 "n"
  LOADK r29 "s3.avi"
  CALL r27 3 2
.lineno 98
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "video"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 99
L3:
  FORLOOP r20 @L4
.lineno 100
  GETGLOBAL r0 "debugprint"
  LOADK r1 "tagged"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 101
  GETGLOBAL r0 "freebgpic"
  LOADK r1 #11
  CALL r0 2 2
.lineno 102
  GETGLOBAL r0 "freebrush"
  LOADK r1 #11
  CALL r0 2 2
.lineno 103
  GETGLOBAL r0 "freesample"
  LOADK r1 #1
  CALL r0 2 2
.lineno 104
  GETGLOBAL r0 "closemusic"
  LOADK r1 #1
  CALL r0 2 2
.lineno 105
  GETGLOBAL r0 "freeanim"
  LOADK r1 #1
  CALL r0 2 2
.lineno 106
  GETGLOBAL r0 "freetextobject"
  LOADK r1 #1
  CALL r0 2 2
.lineno 107
  GETGLOBAL r0 "freedisplay"
  LOADK r1 #11
  CALL r0 2 2
.lineno 108
  GETGLOBAL r0 "freesprite"
  LOADK r1 #1
  CALL r0 2 2
.lineno 109
  GETGLOBAL r0 "freeclipregion"
  LOADK r1 #1
  CALL r0 2 2
.lineno 110
  GETGLOBAL r0 "freepointer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 111
  GETGLOBAL r0 "freemem"
  LOADK r1 #1
  CALL r0 2 2
.lineno 112
  GETGLOBAL r0 "clearinterval"
  LOADK r1 #1
  CALL r0 2 2
.lineno 113
  GETGLOBAL r0 "cleartimeout"
  LOADK r1 #1
  CALL r0 2 2
.lineno 114
  GETGLOBAL r0 "closefont"
  LOADK r1 #1
  CALL r0 2 2
.lineno 115
  GETGLOBAL r0 "closefile"
  LOADK r1 #1
  CALL r0 2 2
.lineno 116
  GETGLOBAL r0 "closedirectory"
  LOADK r1 #1
  CALL r0 2 2
.lineno 117
  GETGLOBAL r0 "freepath"
  LOADK r1 #1
  CALL r0 2 2
.lineno 118
  GETGLOBAL r0 "stoptimer"
  LOADK r1 #1
  CALL r0 2 2
.lineno 119
  GETGLOBAL r0 "finishanimstream"
  LOADK r1 #1
  CALL r0 2 2
.lineno 120
  GETGLOBAL r0 "closeconnection"
  LOADK r1 #1
  CALL r0 2 2
.lineno 121
  GETGLOBAL r0 "closeserver"
  LOADK r1 #1
  CALL r0 2 2
.lineno 122
  GETGLOBAL r0 "closeudpobject"
  LOADK r1 #1
  CALL r0 2 2
.lineno 123
  GETGLOBAL r0 "closevideo"
  LOADK r1 #1
  CALL r0 2 2
.lineno 124
  GETGLOBAL r0 "debugprint"
  LOADK r1 "freed"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 125
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #12
  LOADK r2 #4
  LOADK r3 #4
  CALL r0 4 2
.lineno 126
  GETGLOBAL r0 "check"
  LOADK r1 "BGPic made again"
  GETGLOBAL r2 "bgpic"
  LOADK r3 #12
  CALL r0 4 2
.lineno 127
  GETGLOBAL r0 "createbrush"
  LOADK r1 #12
  LOADK r2 #4
  LOADK r3 #4
  CALL r0 4 2
.lineno 128
  GETGLOBAL r0 "check"
  LOADK r1 "brush made again"
  GETGLOBAL r2 "brush"
  LOADK r3 #12
  CALL r0 4 2
.lineno 129
  GETGLOBAL r0 "createsample"
  LOADK r1 #2
  NEWTABLE r2 0 4
  LOADK r3 #1
  SETTABLE r2 #0 r3
  LOADK r3 #2
  SETTABLE r2 #1 r3
  LOADK r3 #8000
  CALL r0 4 2
.lineno 130
  GETGLOBAL r0 "check"
  LOADK r1 "sample made again"
  GETGLOBAL r2 "sample"
  LOADK r3 #2
  CALL r0 4 2
.lineno 131
  GETGLOBAL r0 "createmusic"
  LOADK r1 #2
  LOADK r2 #48000
  LOADK r3 #3
  CALL r0 4 2
.lineno 132
  GETGLOBAL r0 "check"
  LOADK r1 "music made again"
  GETGLOBAL r2 "music"
  LOADK r3 #2
  CALL r0 4 2
.lineno 133
  GETGLOBAL r0 "createanim"
  LOADK r1 #2
  LOADK r2 #1
  LOADK r3 #4
  LOADK r4 #4
  LOADK r5 #1
  LOADK r6 #1
  CALL r0 7 2
.lineno 134
  GETGLOBAL r0 "check"
  LOADK r1 "anim made again"
  GETGLOBAL r2 "anim"
  LOADK r3 #2
  CALL r0 4 2
.lineno 135
  GETGLOBAL r0 "createtextobject"
  LOADK r1 #2
  LOADK r2 "b"
  CALL r0 3 2
.lineno 136
  GETGLOBAL r0 "check"
  LOADK r1 "text object made again"
  GETGLOBAL r2 "textobject"
  LOADK r3 #2
  CALL r0 4 2
.lineno 137
  GETGLOBAL r0 "createdisplay"
  LOADK r1 #12
  NEWTABLE r2 0 4
  LOADK r3 #20
  SETTABLE r2 "width" r3
  LOADK r3 #20
  SETTABLE r2 "height" r3
  LOADBOOL r3 1 0
  SETTABLE r2 "hidden" r3
  CALL r0 3 2
.lineno 138
  GETGLOBAL r0 "check"
  LOADK r1 "display made again"
  GETGLOBAL r2 "display"
  LOADK r3 #12
  CALL r0 4 2
.lineno 139
  GETGLOBAL r0 "createsprite"
  LOADK r1 #2
  GETGLOBAL r2 "brush"
  LOADK r3 #1
  CALL r0 4 2
.lineno 140
  GETGLOBAL r0 "check"
  LOADK r1 "sprite made again"
  GETGLOBAL r2 "sprite"
  LOADK r3 #2
  CALL r0 4 2
.lineno 141
  GETGLOBAL r0 "createclipregion"
  LOADK r1 #2
  LOADK r2 #14
  LOADK r3 #0
  LOADK r4 #0
  LOADK r5 #4
  LOADK r6 #4
  CALL r0 7 2
.lineno 142
  GETGLOBAL r0 "check"
  LOADK r1 "clip region made again"
  GETGLOBAL r2 "clipregion"
  LOADK r3 #2
  CALL r0 4 2
.lineno 143
  GETGLOBAL r0 "createpointer"
  LOADK r1 #2
  GETGLOBAL r2 "brush"
  LOADK r3 #1
  CALL r0 4 2
.lineno 144
  GETGLOBAL r0 "check"
  LOADK r1 "pointer made again"
  GETGLOBAL r2 "pointer"
  LOADK r3 #2
  CALL r0 4 2
.lineno 145
  GETGLOBAL r0 "allocmem"
  LOADK r1 #2
  LOADK r2 #16
  CALL r0 3 2
.lineno 146
  GETGLOBAL r0 "check"
  LOADK r1 "memory made again"
  GETGLOBAL r2 "memory"
  LOADK r3 #2
  CALL r0 4 2
.lineno 147
  GETGLOBAL r0 "setinterval"
  LOADK r1 #2
  GETGLOBAL r2 "never"
  LOADK r3 #100000
  CALL r0 4 2
.lineno 148
  GETGLOBAL r0 "check"
  LOADK r1 "interval made again"
  GETGLOBAL r2 "interval"
  LOADK r3 #2
  CALL r0 4 2
.lineno 149
  GETGLOBAL r0 "settimeout"
  LOADK r1 #2
  GETGLOBAL r2 "never"
  LOADK r3 #100000
  CALL r0 4 2
.lineno 150
  GETGLOBAL r0 "check"
  LOADK r1 "timeout made again"
  GETGLOBAL r2 "timeout"
  LOADK r3 #2
  CALL r0 4 2
.lineno 151
  GETGLOBAL r0 "openfont"
  LOADK r1 #2
  LOADK r2 ":::default_bitmap"
  LOADK r3 #8
  CALL r0 4 2
.lineno 152
  GETGLOBAL r0 "check"
  LOADK r1 "font made again"
  GETGLOBAL r2 "font"
  LOADK r3 #2
  CALL r0 4 2
.lineno 153
  GETGLOBAL r0 "openfile"
  LOADK r1 #2
  LOADK r2 "g2.bin"
  GETGLOBAL r3 "mode_write"
  CALL r0 4 2
.lineno 154
  GETGLOBAL r0 "check"
  LOADK r1 "file made again"
  GETGLOBAL r2 "file"
  LOADK r3 #2
  CALL r0 4 2
.lineno 155
  GETGLOBAL r0 "opendirectory"
  LOADK r1 #2
  LOADK r2 "."
  CALL r0 3 2
.lineno 156
  GETGLOBAL r0 "check"
  LOADK r1 "directory made again"
  GETGLOBAL r2 "directory"
  LOADK r3 #2
  CALL r0 4 2
.lineno 157
  GETGLOBAL r0 "startpath"
  LOADK r1 #2
  CALL r0 2 2
.lineno 158
  GETGLOBAL r0 "check"
  LOADK r1 "path made again"
  GETGLOBAL r2 "vectorpath"
  LOADK r3 #2
  CALL r0 4 2
.lineno 159
  GETGLOBAL r0 "beginanimstream"
  LOADK r1 #2
  LOADK r2 "t2.avi"
  LOADK r3 #16
  LOADK r4 #16
  LOADK r5 #1
  NEWTABLE r6 0 4
  LOADK r7 #10
  SETTABLE r6 "fps" r7
  CALL r0 7 2
.lineno 160
  GETGLOBAL r0 "check"
  LOADK r1 "anim stream made again"
  GETGLOBAL r2 "animstream"
  LOADK r3 #2
  CALL r0 4 2
.lineno 161
  GETGLOBAL r0 "createserver"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 "127.0.0.1"
  CALL r0 4 2
.lineno 162
  GETGLOBAL r0 "check"
  LOADK r1 "server made again"
  GETGLOBAL r2 "server"
  LOADK r3 #2
  CALL r0 4 2
.lineno 163
  GETGLOBAL r0 "openconnection"
  LOADK r1 #2
  LOADK r2 "127.0.0.1"
  GETGLOBAL r3 "getlocalport"
  LOADK r4 #2
  LOADK r5 #115
  CALL r3 3 0
  CALL r0 0 2
.lineno 164
  GETGLOBAL r0 "check"
  LOADK r1 "connection made again"
  GETGLOBAL r2 "client"
  LOADK r3 #2
  CALL r0 4 2
.lineno 165
  GETGLOBAL r0 "createudpobject"
  LOADK r1 #2
  LOADK r2 #0
  LOADK r3 "127.0.0.1"
  CALL r0 4 2
.lineno 166
  GETGLOBAL r0 "check"
  LOADK r1 "UDP object made again"
  GETGLOBAL r2 "udpobject"
  LOADK r3 #2
  CALL r0 4 2
.lineno 167
  GETGLOBAL r0 "openvideo"
  LOADK r1 #2
  LOADK r2 "s3.avi"
  CALL r0 3 2
.lineno 168
  GETGLOBAL r0 "check"
  LOADK r1 "video made again"
  GETGLOBAL r2 "video"
  LOADK r3 #2
  CALL r0 4 2
.lineno 170
  GETGLOBAL r0 "enablelayers"
  CALL r0 1 2
.lineno 171
  LOADK r20 #1
  LOADK r21 #7
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L5
L6:
  SETGLOBAL r20 "n"
.lineno 172
  GETGLOBAL r27 "displaybrush"
  LOADK r28 #1
  LOADK r29 #4
  GETGLOBAL r30 "n"
  MUL r29 r29 r30
  LOADK r30 #0
  CALL r27 4 2
.lineno 173
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "layer"
  GETGLOBAL r29 "n"
  CALL r27 3 2
.lineno 174
L5:
  FORLOOP r20 @L6
.lineno 175
  GETGLOBAL r0 "removelayer"
  LOADK r1 #7
  CALL r0 2 2
.lineno 176
  GETGLOBAL r0 "undo"
  GETGLOBAL r1 "brush"
  LOADK r2 #1
  CALL r0 3 2
.lineno 177
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #20
  LOADK r2 #32
  LOADK r3 #32
  CALL r0 4 2
.lineno 178
  GETGLOBAL r0 "selectbgpic"
  LOADK r1 #20
  CALL r0 2 2
.lineno 179
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 180
  GETGLOBAL r0 "tag"
  GETGLOBAL r1 "layer"
  LOADK r2 #1
  CALL r0 3 2
.lineno 181
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 182
  GETGLOBAL r0 "freebgpic"
  LOADK r1 #20
  CALL r0 2 2
.lineno 183
  GETGLOBAL r0 "createbgpic"
  LOADK r1 #21
  LOADK r2 #32
  LOADK r3 #32
  CALL r0 4 2
.lineno 184
  GETGLOBAL r0 "selectbgpic"
  LOADK r1 #21
  CALL r0 2 2
.lineno 185
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #0
  LOADK r3 #0
  CALL r0 4 2
.lineno 186
  GETGLOBAL r0 "displaybrush"
  LOADK r1 #1
  LOADK r2 #4
  LOADK r3 #0
  CALL r0 4 2
.lineno 187
  GETGLOBAL r0 "tag"
  GETGLOBAL r1 "layer"
  LOADK r2 #1
  CALL r0 3 2
.lineno 188
  GETGLOBAL r0 "tag"
  GETGLOBAL r1 "layer"
  LOADK r2 #2
  CALL r0 3 2
.lineno 189
  GETGLOBAL r0 "freelayers"
  LOADK r1 #0
  CALL r0 2 2
.lineno 190
  GETGLOBAL r0 "endselect"
  CALL r0 1 2
.lineno 191
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layers freed"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 192
  GETGLOBAL r0 "debugprint"
  LOADK r1 "layers left"
  GETGLOBAL r2 "getattribute"
  GETGLOBAL r3 "layer"
  LOADK r4 #1
  GETGLOBAL r5 "attrlayers"
  CALL r2 4 2
  GETGLOBAL r3 "getlasterror"
  CALL r3 1 0
  CALL r0 0 2
.lineno 194
  LOADK r20 #1
  LOADK r21 #3
  LOADK r22 #1
  SUB r20 r20 r22
  JMP @L7
L8:
  SETGLOBAL r20 "n"
.lineno 195
  GETGLOBAL r27 "displaybrushfx"
  LOADK r28 #1
  LOADK r29 #0
  LOADK r30 #0
  NEWTABLE r31 0 4
  LOADK r32 #7
  SETTABLE r31 "type" r32
  LOADK r32 #1
  SETTABLE r31 "async" r32
  CALL r27 5 2
  SETGLOBAL r27 "h"
.lineno 196
  GETGLOBAL r27 "tag"
  GETGLOBAL r28 "asyncdraw"
  GETGLOBAL r29 "h"
  CALL r27 3 2
.lineno 197
  GETGLOBAL r27 "n"
  LOADK r28 #1
  EQ 0 r27 r28
  JMP @L10
.lineno 198
  GETGLOBAL r27 "h"
  SETGLOBAL r27 "first"
.lineno 199
L10:
.lineno 200
L7:
  FORLOOP r20 @L8
.lineno 201
  GETGLOBAL r0 "cancelasyncdraw"
  GETGLOBAL r1 "first"
  CALL r0 2 2
.lineno 202
  GETGLOBAL r0 "debugprint"
  LOADK r1 "async draws"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1
.function
  .params 2
  .maxstack 9
.lineno 31
  GETGLOBAL r2 "setobjectdata"
  MOVE r3 r0
  MOVE r4 r1
  LOADK r5 "k"
  LOADK r6 "v"
  CALL r2 5 2
.lineno 32
  GETGLOBAL r2 "setobjectdata"
  MOVE r3 r0
  MOVE r4 r1
  LOADK r5 "list"
  NEWTABLE r6 0 4
  LOADK r7 #1
  SETTABLE r6 #0 r7
  LOADK r7 #2
  SETTABLE r6 #1 r7
  LOADK r7 #3
  SETTABLE r6 #2 r7
  CALL r2 5 2
.lineno 33
  RETURN r0 1
.end
.function
  .params 3
  .maxstack 8
.lineno 35
  GETGLOBAL r3 "getobjectdata"
  MOVE r4 r1
  MOVE r5 r2
  LOADK r6 "k"
  CALL r3 4 2
.lineno 36
  GETGLOBAL r3 "debugprint"
  MOVE r4 r0
  GETGLOBAL r5 "getlasterror"
  CALL r5 1 0
  CALL r3 0 2
.lineno 37
  RETURN r0 1
.end
.function
  .params 1
  .maxstack 8
.lineno 39
  GETGLOBAL r1 "fillmusicbuffer"
  MOVE r2 r0
  GETTABLE r2 r2 "id"
  LOADK r3 "mute"
  LOADK r4 #100
  CALL r1 4 2
.lineno 40
  RETURN r0 1
.end
.function
  .params 0
  .maxstack 8
.lineno 42
  RETURN r0 1
.end

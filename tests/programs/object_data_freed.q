; label: stdlib.system
; Data items go with their object, whatever frees it. Every kind that SetObjectData accepts gets two
; items on three objects: the first is freed by its own command, the second is replaced by a new
; object of its id (which then holds no item), the third is left to the clean-up at exit. Layers
; lose theirs with RemoveLayer, Undo, FreeLayers, their picture freed and the exit; async draws
; with CancelAsyncDraw and the exit. The address sanitizer's leak check fails the program when an
; item is left behind.
-- The constants of the libraries, which the assembler does not know.
BGPIC = 1
BRUSH = 3
SAMPLE = 2
MUSIC = 33
ANIM = 4
TEXTOBJECT = 8
DISPLAY = 21
SPRITE = 32
CLIPREGION = 35
POINTER = 36
MEMORY = 39
INTERVAL = 41
TIMEOUT = 42
FONT = 43
MODE_WRITE = 1006
FILE = 44
DIRECTORY = 45
VECTORPATH = 49
TIMER = 53
ANIMSTREAM = 52
SERVER = 55
CLIENT = 54
UDPOBJECT = 56
VIDEO = 50
ASYNCDRAW = 37
LAYER = 22
ATTRLAYERS = 6
call ExitOnError(false)
function tag(type, id)
  call SetObjectData(type, id, "k", "v")
  call SetObjectData(type, id, "list", {1, 2, 3})
end
function check(what, type, id)
  call GetObjectData(type, id, "k")
  print what, GetLastError()
end
function feed(msg)
  call FillMusicBuffer(msg.id, "mute", 100)
end
function never()
end
call InstallEventHandler({fillmusicbuffer = feed})
call CreateBGPic(1, 64, 48, $000040)
call DisplayBGPic(1)
call CreateBrush(1, 8, 8, $FF0000)
-- Objects of every kind: 1 freed by its command, 2 replaced, 3 left for the exit.
for n = 1, 3 do
  call CreateBGPic(10 + n, 4, 4)
  call tag(BGPIC, 10 + n)
  call CreateBrush(10 + n, 4, 4)
  call tag(BRUSH, 10 + n)
  call CreateSample(n, {1, 2, 3, 4}, 8000)
  call tag(SAMPLE, n)
  call CreateMusic(n, 48000, 3)
  call tag(MUSIC, n)
  call CreateAnim(n, 1, 4, 4, 1, 1)
  call tag(ANIM, n)
  call CreateTextObject(n, "a")
  call tag(TEXTOBJECT, n)
  call CreateDisplay(10 + n, {width = 20, height = 20, hidden = true})
  call tag(DISPLAY, 10 + n)
  call CreateSprite(n, BRUSH, 1)
  call tag(SPRITE, n)
  call CreateClipRegion(n, 14, 0, 0, 4, 4)
  call tag(CLIPREGION, n)
  call CreatePointer(n, BRUSH, 1)
  call tag(POINTER, n)
  call AllocMem(n, 16)
  call tag(MEMORY, n)
  call SetInterval(n, never, 100000)
  call tag(INTERVAL, n)
  call SetTimeout(n, never, 100000)
  call tag(TIMEOUT, n)
  call OpenFont(n, ":::default_bitmap", 8)
  call tag(FONT, n)
  call OpenFile(n, "f" .. n .. ".bin", MODE_WRITE)
  call tag(FILE, n)
  call OpenDirectory(n, ".")
  call tag(DIRECTORY, n)
  call StartPath(n)
  call tag(VECTORPATH, n)
  call StartTimer(n)
  call tag(TIMER, n)
  call BeginAnimStream(n, "s" .. n .. ".avi", 16, 16, 1, {fps = 10})
  call tag(ANIMSTREAM, n)
  call WriteAnimFrame(n, 1)
  call CreateServer(n, 0, "127.0.0.1")
  call tag(SERVER, n)
  call OpenConnection(n, "127.0.0.1", GetLocalPort(n, 115))
  call tag(CLIENT, n)
  call CreateUDPObject(n, 0, "127.0.0.1")
  call tag(UDPOBJECT, n)
end
call FinishAnimStream(3)
for n = 1, 3 do
  call OpenVideo(n, "s3.avi")
  call tag(VIDEO, n)
end
print "tagged", GetLastError()
call FreeBGPic(11)
call FreeBrush(11)
call FreeSample(1)
call CloseMusic(1)
call FreeAnim(1)
call FreeTextObject(1)
call FreeDisplay(11)
call FreeSprite(1)
call FreeClipRegion(1)
call FreePointer(1)
call FreeMem(1)
call ClearInterval(1)
call ClearTimeout(1)
call CloseFont(1)
call CloseFile(1)
call CloseDirectory(1)
call FreePath(1)
call StopTimer(1)
call FinishAnimStream(1)
call CloseConnection(1)
call CloseServer(1)
call CloseUDPObject(1)
call CloseVideo(1)
print "freed", GetLastError()
call CreateBGPic(12, 4, 4)
call check("BGPic made again", BGPIC, 12)
call CreateBrush(12, 4, 4)
call check("brush made again", BRUSH, 12)
call CreateSample(2, {1, 2}, 8000)
call check("sample made again", SAMPLE, 2)
call CreateMusic(2, 48000, 3)
call check("music made again", MUSIC, 2)
call CreateAnim(2, 1, 4, 4, 1, 1)
call check("anim made again", ANIM, 2)
call CreateTextObject(2, "b")
call check("text object made again", TEXTOBJECT, 2)
call CreateDisplay(12, {width = 20, height = 20, hidden = true})
call check("display made again", DISPLAY, 12)
call CreateSprite(2, BRUSH, 1)
call check("sprite made again", SPRITE, 2)
call CreateClipRegion(2, 14, 0, 0, 4, 4)
call check("clip region made again", CLIPREGION, 2)
call CreatePointer(2, BRUSH, 1)
call check("pointer made again", POINTER, 2)
call AllocMem(2, 16)
call check("memory made again", MEMORY, 2)
call SetInterval(2, never, 100000)
call check("interval made again", INTERVAL, 2)
call SetTimeout(2, never, 100000)
call check("timeout made again", TIMEOUT, 2)
call OpenFont(2, ":::default_bitmap", 8)
call check("font made again", FONT, 2)
call OpenFile(2, "g2.bin", MODE_WRITE)
call check("file made again", FILE, 2)
call OpenDirectory(2, ".")
call check("directory made again", DIRECTORY, 2)
call StartPath(2)
call check("path made again", VECTORPATH, 2)
call BeginAnimStream(2, "t2.avi", 16, 16, 1, {fps = 10})
call check("anim stream made again", ANIMSTREAM, 2)
call CreateServer(2, 0, "127.0.0.1")
call check("server made again", SERVER, 2)
call OpenConnection(2, "127.0.0.1", GetLocalPort(2, 115))
call check("connection made again", CLIENT, 2)
call CreateUDPObject(2, 0, "127.0.0.1")
call check("UDP object made again", UDPOBJECT, 2)
call OpenVideo(2, "s3.avi")
call check("video made again", VIDEO, 2)
-- Layers: one for each way a layer goes, and two left for the exit.
call EnableLayers()
for n = 1, 7 do
  call DisplayBrush(1, 4 * n, 0)
  call tag(LAYER, n)
end
call RemoveLayer(7)
call Undo(BRUSH, 1)
call CreateBGPic(20, 32, 32)
call SelectBGPic(20)
call DisplayBrush(1, 0, 0)
call tag(LAYER, 1)
call EndSelect()
call FreeBGPic(20)
call CreateBGPic(21, 32, 32)
call SelectBGPic(21)
call DisplayBrush(1, 0, 0)
call DisplayBrush(1, 4, 0)
call tag(LAYER, 1)
call tag(LAYER, 2)
call FreeLayers(0)
call EndSelect()
print "layers freed", GetLastError()
print "layers left", GetAttribute(LAYER, 1, ATTRLAYERS), GetLastError()
-- Async draws (which keep layers from being switched): one cancelled, two left for the exit.
for n = 1, 3 do
  h = DisplayBrushFX(1, 0, 0, {type = 7, async = 1})
  call tag(ASYNCDRAW, h)
  if n == 1 then
    first = h
  end
end
call CancelAsyncDraw(first)
print "async draws", GetLastError()

; label: events
; A slideshow under a stream of keys: an interval of 5 s shows the next picture through CLOCKWIPE
; (effect 97, 3.7 s at 640x480), and a key comes every 130 ms, so that each transition meets keys
; at other points of its run. Every slide comes on time; after each transition the keys of its
; last 1.5 s (the event timeout) reach the handler, the older ones are dropped; ESC after the
; last slide ends the program.
call CreateBGPic(2, 640, 480, $FF0000)
call CreateBGPic(3, 640, 480, $0000FF)
pic = 2
slides = 0
keys = 0
function nextslide(msg)
  slides = slides + 1
  print "slide", slides, "at", GetTimer(1), "keys before it", keys
  keys = 0
  call DisplayTransitionFX(pic, 97)
  if pic == 2 then
    pic = 3
  else
    pic = 2
  end
end
function key(msg)
  keys = keys + 1
  if msg.key == "ESC" then
    print "ESC after", keys - 1, "keys"
    call End()
  end
end
call InstallEventHandler({onkeydown = key})
call StartTimer(1)
call SetInterval(1, nextslide, 5000)
while true do
  call WaitEvent()
end

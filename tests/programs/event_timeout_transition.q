; label: events
; A key pressed half a second into a transition of 3.7 s (CLOCKWIPE, effect 97, at 640x480) waits
; in the queue while the transition holds the program; by the next look at the events it is 3.2 s
; old, beyond the event timeout (1500 ms), and is dropped. SetEventTimeout(5000) keeps it.
call CreateBGPic(2, 640, 480, $FF0000)
call CreateBGPic(3, 640, 480, $0000FF)
function key(msg)
  print "key", msg.key
end
call InstallEventHandler({onkeydown = key})
-- The input script's times count from this first look at the events.
call CheckEvent()
call DisplayTransitionFX(2, 97)
t = CheckEvent()
print "the default timeout:", t.triggered
call SetEventTimeout(5000)
call DisplayTransitionFX(3, 97)
t = CheckEvent()
print "a timeout of 5000:", t.triggered

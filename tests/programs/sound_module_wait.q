; label: sound
; WaitSongPosition and the module names of the music commands, heard on the disk driver. With
; nothing playing the wait returns at once; it returns once position 1 sounds; PauseModule silences
; the module until ResumeModule goes on from where it was; FreeModule stops and frees it. A module
; repeats its song without end, so a wait for a position past the song's end lasts until the
; input script quits the player 1.5 s later.
call ExitOnError(0)
call WaitSongPosition(1)
print "nothing plays", GetSongPosition()
call LoadModule(1, "song.mod")
call PlayModule(1)
call WaitSongPosition(1)
print "reached", GetSongPosition()
call PauseModule()
print "paused", IsMusicPlaying(1), GetSongPosition()
call Wait(10)
call ResumeModule(1)
print "resumed", IsMusicPlaying(1), GetSongPosition()
call WaitSongPosition(2)
print "reached", GetSongPosition()
call Wait(5)
call FreeModule(1)
print "freed", GetSongPosition(), GetAttribute(33, 0, 60)
call PlayModule(1)
print "play the freed one", GetLastError()
call PauseModule()
print "pause nothing", GetLastError()
call ResumeModule()
print "resume nothing", GetLastError()
call Wait(10)
call LoadModule(2, "song.mod")
call PlayModule(2)
call CheckEvent()
call WaitSongPosition(9)
print "not reached"

; label: sound
; WaitSongPosition and the module names of the music commands, heard on the disk driver. With
; nothing playing the wait returns at once; it returns once position 1 sounds; PauseModule silences
; the module until ResumeModule goes on from where it was; FreeModule stops and frees it. A module
; repeats its song without end, so a wait for a position past the song's end lasts until the
; input script quits the player 1.5 s later.
; call ExitOnError(0)
; call WaitSongPosition(1)
; print "nothing plays", GetSongPosition()
; call LoadModule(1, "song.mod")
; call PlayModule(1)
; call WaitSongPosition(1)
; print "reached", GetSongPosition()
; call PauseModule()
; print "paused", IsMusicPlaying(1), GetSongPosition()
; call Wait(10)
; call ResumeModule(1)
; print "resumed", IsMusicPlaying(1), GetSongPosition()
; call WaitSongPosition(2)
; print "reached", GetSongPosition()
; call Wait(5)
; call FreeModule(1)
; print "freed", GetSongPosition(), GetAttribute(33, 0, 60)
; call PlayModule(1)
; print "play the freed one", GetLastError()
; call PauseModule()
; print "pause nothing", GetLastError()
; call ResumeModule()
; print "resume nothing", GetLastError()
; call Wait(10)
; call LoadModule(2, "song.mod")
; call PlayModule(2)
; call CheckEvent()
; call WaitSongPosition(9)
; print "not reached"
.source "@sound_module_wait.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "waitsongposition"
  LOADK r1 #1
  CALL r0 2 2
.lineno 3
  GETGLOBAL r0 "debugprint"
  LOADK r1 "nothing plays"
  GETGLOBAL r2 "getsongposition"
  CALL r2 1 0
  CALL r0 0 2
.lineno 4
  GETGLOBAL r0 "loadmodule"
  LOADK r1 #1
  LOADK r2 "song.mod"
  CALL r0 3 2
.lineno 5
  GETGLOBAL r0 "playmodule"
  LOADK r1 #1
  CALL r0 2 2
.lineno 6
  GETGLOBAL r0 "waitsongposition"
  LOADK r1 #1
  CALL r0 2 2
.lineno 7
  GETGLOBAL r0 "debugprint"
  LOADK r1 "reached"
  GETGLOBAL r2 "getsongposition"
  CALL r2 1 0
  CALL r0 0 2
.lineno 8
  GETGLOBAL r0 "pausemodule"
  CALL r0 1 2
.lineno 9
  GETGLOBAL r0 "debugprint"
  LOADK r1 "paused"
  GETGLOBAL r2 "ismusicplaying"
  LOADK r3 #1
  CALL r2 2 2
  GETGLOBAL r3 "getsongposition"
  CALL r3 1 0
  CALL r0 0 2
.lineno 10
  GETGLOBAL r0 "wait"
  LOADK r1 #10
  CALL r0 2 2
.lineno 11
  GETGLOBAL r0 "resumemodule"
  LOADK r1 #1
  CALL r0 2 2
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "resumed"
  GETGLOBAL r2 "ismusicplaying"
  LOADK r3 #1
  CALL r2 2 2
  GETGLOBAL r3 "getsongposition"
  CALL r3 1 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "waitsongposition"
  LOADK r1 #2
  CALL r0 2 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "reached"
  GETGLOBAL r2 "getsongposition"
  CALL r2 1 0
  CALL r0 0 2
.lineno 15
  GETGLOBAL r0 "wait"
  LOADK r1 #5
  CALL r0 2 2
.lineno 16
  GETGLOBAL r0 "freemodule"
  LOADK r1 #1
  CALL r0 2 2
.lineno 17
  GETGLOBAL r0 "debugprint"
  LOADK r1 "freed"
  GETGLOBAL r2 "getsongposition"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #33
  LOADK r5 #0
  LOADK r6 #60
  CALL r3 4 0
  CALL r0 0 2
.lineno 18
  GETGLOBAL r0 "playmodule"
  LOADK r1 #1
  CALL r0 2 2
.lineno 19
  GETGLOBAL r0 "debugprint"
  LOADK r1 "play the freed one"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 20
  GETGLOBAL r0 "pausemodule"
  CALL r0 1 2
.lineno 21
  GETGLOBAL r0 "debugprint"
  LOADK r1 "pause nothing"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 22
  GETGLOBAL r0 "resumemodule"
  CALL r0 1 2
.lineno 23
  GETGLOBAL r0 "debugprint"
  LOADK r1 "resume nothing"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 24
  GETGLOBAL r0 "wait"
  LOADK r1 #10
  CALL r0 2 2
.lineno 25
  GETGLOBAL r0 "loadmodule"
  LOADK r1 #2
  LOADK r2 "song.mod"
  CALL r0 3 2
.lineno 26
  GETGLOBAL r0 "playmodule"
  LOADK r1 #2
  CALL r0 2 2
.lineno 27
  GETGLOBAL r0 "checkevent"
  CALL r0 1 2
.lineno 28
  GETGLOBAL r0 "waitsongposition"
  LOADK r1 #9
  CALL r0 2 2
.lineno 29
  GETGLOBAL r0 "debugprint"
  LOADK r1 "not reached"
  CALL r0 2 2
  RETURN r0 1

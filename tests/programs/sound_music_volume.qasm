; label: sound
; SetMusicVolume heard on the disk driver, on a streamed 500 Hz tone of 0.6 s: set to 25% before
; PlayMusic, the whole play is quieter; set to 100 (clamped to 64) it plays at full level until
; SetMusicVolume(0) silences the playing channel at once, half way through.
; call ExitOnError(0)
; call OpenMusic(1, "tone.wav")
; call SetMusicVolume(1, "25%")
; call PlayMusic(1)
; while IsMusicPlaying(1) do
;   call Wait(1)
; end
; call Wait(5)
; call SetMusicVolume(1, 100)
; call PlayMusic(1)
; call Wait(15)
; call SetMusicVolume(1, 0)
; while IsMusicPlaying(1) do
;   call Wait(1)
; end
; print "played", IsMusicPlaying(1)
; call SetMusicVolume(2, 10)
; print "no music 2", GetLastError()
.source "@sound_music_volume.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "tone.wav"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "setmusicvolume"
  LOADK r1 #1
  LOADK r2 "25%"
  CALL r0 3 2
.lineno 4
  GETGLOBAL r0 "playmusic"
  LOADK r1 #1
  CALL r0 2 2
.lineno 5
L1:
  GETGLOBAL r0 "ismusicplaying"
  LOADK r1 #1
  CALL r0 2 2
  TEST r0 r0 0
  JMP @L2
.lineno 6
  GETGLOBAL r0 "wait"
  LOADK r1 #1
  CALL r0 2 2
.lineno 7
  JMP @L1
L2:
.lineno 8
  GETGLOBAL r0 "wait"
  LOADK r1 #5
  CALL r0 2 2
.lineno 9
  GETGLOBAL r0 "setmusicvolume"
  LOADK r1 #1
  LOADK r2 #100
  CALL r0 3 2
.lineno 10
  GETGLOBAL r0 "playmusic"
  LOADK r1 #1
  CALL r0 2 2
.lineno 11
  GETGLOBAL r0 "wait"
  LOADK r1 #15
  CALL r0 2 2
.lineno 12
  GETGLOBAL r0 "setmusicvolume"
  LOADK r1 #1
  LOADK r2 #0
  CALL r0 3 2
.lineno 13
L3:
  GETGLOBAL r0 "ismusicplaying"
  LOADK r1 #1
  CALL r0 2 2
  TEST r0 r0 0
  JMP @L4
.lineno 14
  GETGLOBAL r0 "wait"
  LOADK r1 #1
  CALL r0 2 2
.lineno 15
  JMP @L3
L4:
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "played"
  GETGLOBAL r2 "ismusicplaying"
  LOADK r3 #1
  CALL r2 2 0
  CALL r0 0 2
.lineno 17
  GETGLOBAL r0 "setmusicvolume"
  LOADK r1 #2
  LOADK r2 #10
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no music 2"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

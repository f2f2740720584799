; label: sound
; SetMusicVolume heard on the disk driver, on a streamed 500 Hz tone of 0.6 s: set to 25% before
; PlayMusic, the whole play is quieter; set to 100 (clamped to 64) it plays at full level until
; SetMusicVolume(0) silences the playing channel at once, half way through.
call ExitOnError(0)
call OpenMusic(1, "tone.wav")
call SetMusicVolume(1, "25%")
call PlayMusic(1)
while IsMusicPlaying(1) do
  call Wait(1)
end
call Wait(5)
call SetMusicVolume(1, 100)
call PlayMusic(1)
call Wait(15)
call SetMusicVolume(1, 0)
while IsMusicPlaying(1) do
  call Wait(1)
end
print "played", IsMusicPlaying(1)
call SetMusicVolume(2, 10)
print "no music 2", GetLastError()

; label: sound
; SetPanning, SetPitch and SetMasterVolume heard on the disk driver, one burst of a 1000 Hz tone
; (0.2 s at 22050 Hz) after another: panned left, panned to 300 (clamped right), played on two
; channels at once and turned right half way through (both channels turn), then centred with
; SetMasterVolume(0) (ignored) and SetPitch(44100) while it plays (heard from the next play on),
; then at twice the pitch. Attribute 15 is the pitch.
; call ExitOnError(0)
; call LoadSample(1, "tone.wav")
; call SetPanning(1, -90000)
; call PlaySample(1)
; call WaitSampleEnd(1)
; call Wait(5)
; call SetPanning(1, 300)
; call PlaySample(1)
; call WaitSampleEnd(1)
; call Wait(5)
; call SetPanning(1, -100000)
; call PlaySample(1, 1, 1, 1)
; call Wait(5)
; call SetPanning(1, -80000)
; call WaitSampleEnd(1)
; call Wait(5)
; call SetPanning(1, -100000)
; print "master volume", SetMasterVolume(0)
; print "accepted", GetLastError()
; call PlaySample(1)
; call SetPitch(1, 44100)
; call WaitSampleEnd(1)
; call Wait(5)
; call PlaySample(1)
; call WaitSampleEnd(1)
; print "pitch", GetAttribute(2, 1, 15)
; call SetPitch(1, 255)
; print "too low", GetLastError(), GetAttribute(2, 1, 15)
; call SetPanning(2, 0)
; print "no sample 2", GetLastError()
.source "@sound_sample_params.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "tone.wav"
  CALL r0 3 2
.lineno 3
  GETGLOBAL r0 "setpanning"
  LOADK r1 #1
  LOADK r2 #-90000
  CALL r0 3 2
.lineno 4
  GETGLOBAL r0 "playsample"
  LOADK r1 #1
  CALL r0 2 2
.lineno 5
  GETGLOBAL r0 "waitsampleend"
  LOADK r1 #1
  CALL r0 2 2
.lineno 6
  GETGLOBAL r0 "wait"
  LOADK r1 #5
  CALL r0 2 2
.lineno 7
  GETGLOBAL r0 "setpanning"
  LOADK r1 #1
  LOADK r2 #300
  CALL r0 3 2
.lineno 8
  GETGLOBAL r0 "playsample"
  LOADK r1 #1
  CALL r0 2 2
.lineno 9
  GETGLOBAL r0 "waitsampleend"
  LOADK r1 #1
  CALL r0 2 2
.lineno 10
  GETGLOBAL r0 "wait"
  LOADK r1 #5
  CALL r0 2 2
.lineno 11
  GETGLOBAL r0 "setpanning"
  LOADK r1 #1
  LOADK r2 #-100000
  CALL r0 3 2
.lineno 12
  GETGLOBAL r0 "playsample"
  LOADK r1 #1
  LOADK r2 #1
  LOADK r3 #1
  LOADK r4 #1
  CALL r0 5 2
.lineno 13
  GETGLOBAL r0 "wait"
  LOADK r1 #5
  CALL r0 2 2
.lineno 14
  GETGLOBAL r0 "setpanning"
  LOADK r1 #1
  LOADK r2 #-80000
  CALL r0 3 2
.lineno 15
  GETGLOBAL r0 "waitsampleend"
  LOADK r1 #1
  CALL r0 2 2
.lineno 16
  GETGLOBAL r0 "wait"
  LOADK r1 #5
  CALL r0 2 2
.lineno 17
  GETGLOBAL r0 "setpanning"
  LOADK r1 #1
  LOADK r2 #-100000
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "master volume"
  GETGLOBAL r2 "setmastervolume"
  LOADK r3 #0
  CALL r2 2 0
  CALL r0 0 2
.lineno 19
  GETGLOBAL r0 "debugprint"
  LOADK r1 "accepted"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 20
  GETGLOBAL r0 "playsample"
  LOADK r1 #1
  CALL r0 2 2
.lineno 21
  GETGLOBAL r0 "setpitch"
  LOADK r1 #1
  LOADK r2 #44100
  CALL r0 3 2
.lineno 22
  GETGLOBAL r0 "waitsampleend"
  LOADK r1 #1
  CALL r0 2 2
.lineno 23
  GETGLOBAL r0 "wait"
  LOADK r1 #5
  CALL r0 2 2
.lineno 24
  GETGLOBAL r0 "playsample"
  LOADK r1 #1
  CALL r0 2 2
.lineno 25
  GETGLOBAL r0 "waitsampleend"
  LOADK r1 #1
  CALL r0 2 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "pitch"
  GETGLOBAL r2 "getattribute"
  LOADK r3 #2
  LOADK r4 #1
  LOADK r5 #15
  CALL r2 4 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "setpitch"
  LOADK r1 #1
  LOADK r2 #255
  CALL r0 3 2
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "too low"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 2
  GETGLOBAL r3 "getattribute"
  LOADK r4 #2
  LOADK r5 #1
  LOADK r6 #15
  CALL r3 4 0
  CALL r0 0 2
.lineno 29
  GETGLOBAL r0 "setpanning"
  LOADK r1 #2
  LOADK r2 #0
  CALL r0 3 2
.lineno 30
  GETGLOBAL r0 "debugprint"
  LOADK r1 "no sample 2"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

; label: sound
; SaveSample with a format that a sample-saver plug-in registered: smpsave (7) writes a line of
; what it was handed and the frames, smpfail (8) reports failure. Signed 16-bit stereo, unsigned
; 8-bit, signed 8-bit from CreateSample (MONO8) and big-endian 16-bit from IFF.
call ExitOnError(0)
print "formats", GetConstant("#SMPFMT_SMPSAVE"), GetConstant("#SMPFMT_SMPFAIL")
call LoadSample(1, "tone.wav")
call SaveSample(1, "tone.smp", 7)
call LoadSample(2, "low.wav")
call SaveSample(2, "low.smp", 7)
call CreateSample(3, {-128, 0, 127, 5}, 8000, 0)
call SaveSample(3, "made.smp", 7)
call LoadSample(4, "be.16sv")
call SaveSample(4, "be.smp", 7)
print "saved", GetLastError()
call SaveSample(3, "old.smp", 8)
print "failing saver", GetLastError()
call SaveSample(3, "none.smp", 9)
print "no saver", GetLastError()
call SaveSample(3, "none.smp", -7)
print "negative", GetLastError()

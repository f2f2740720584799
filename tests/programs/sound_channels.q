; label: sound
; WAVE_FORMAT_EXTENSIBLE files of 3 to 8 channels, each channel named by the low bits of the
; mask as writers set them (five channels FL FR FC LFE BL, seven FL FR FC LFE BL BR FLC, which
; have a back or side channel without its pair) load, mixed down to stereo, and are saved again.
call ExitOnError(0)
call LoadSample(3, "ch3.wav")
print "ch3", GetLastError()
call SaveSample(3, "out3.wav")
call LoadSample(4, "ch4.wav")
print "ch4", GetLastError()
call SaveSample(4, "out4.wav")
call LoadSample(5, "ch5.wav")
print "ch5", GetLastError()
call SaveSample(5, "out5.wav")
call LoadSample(6, "ch6.wav")
print "ch6", GetLastError()
call SaveSample(6, "out6.wav")
call LoadSample(7, "ch7.wav")
print "ch7", GetLastError()
call SaveSample(7, "out7.wav")
call LoadSample(8, "ch8.wav")
print "ch8", GetLastError()
call SaveSample(8, "out8.wav")

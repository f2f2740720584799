; label: sound
; ID3v2 tags where FFmpeg reads them (ahead of the file, in an AIFF's chunk, in a WAVE's chunk
; after the sound, between ADTS frames), each with a compressed title of 1 MB of deflated zeros
; that declares 1 GB, are refused at once without that memory (the run is stopped past 768 MB,
; and at any one allocation past 512 MB); the same places with a compressed title of its true
; length open. Files of other claims too large (a WAVE's INFO list, an AVI's INFO list in its
; header, a QuickTime movie's sample count) are refused as well behind a tag ahead of them.
; call ExitOnError(0)
; print IsSample("bomb_lead.mp3"), IsSample("bomb_chunk.aiff"), IsSample("bomb_chunk.wav"), IsSample("bomb_between_frames.aac")
; call LoadSample(1, "bomb_lead.mp3")
; print "bomb_lead.mp3", GetLastError()
; call OpenMusic(1, "bomb_lead.mp3")
; print "music", GetLastError()
; call LoadSample(1, "bomb_chunk.aiff")
; print "bomb_chunk.aiff", GetLastError()
; call OpenMusic(1, "bomb_chunk.aiff")
; print "music", GetLastError()
; call LoadSample(1, "bomb_chunk.wav")
; print "bomb_chunk.wav", GetLastError()
; call OpenMusic(1, "bomb_chunk.wav")
; print "music", GetLastError()
; call LoadSample(1, "bomb_between_frames.aac")
; print "bomb_between_frames.aac", GetLastError()
; call OpenMusic(1, "bomb_between_frames.aac")
; print "music", GetLastError()
; print IsVideo("bomb_lead.avi"), IsVideo("bomb_lead.mp4")
; call OpenVideo(1, "bomb_lead.avi")
; print "bomb_lead.avi", GetLastError()
; call OpenVideo(1, "bomb_lead.mp4")
; print "bomb_lead.mp4", GetLastError()
; print IsSample("fine_lead.mp3"), IsSample("fine_chunk.aiff"), IsSample("fine_chunk.wav"), IsSample("fine_between_frames.aac")
; call LoadSample(1, "fine_lead.mp3")
; print "fine_lead.mp3", GetLastError()
; call OpenMusic(1, "fine_lead.mp3")
; print "music", GetLastError()
; call LoadSample(1, "fine_chunk.aiff")
; print "fine_chunk.aiff", GetLastError()
; call OpenMusic(1, "fine_chunk.aiff")
; print "music", GetLastError()
; call LoadSample(1, "fine_chunk.wav")
; print "fine_chunk.wav", GetLastError()
; call OpenMusic(1, "fine_chunk.wav")
; print "music", GetLastError()
; call LoadSample(1, "fine_between_frames.aac")
; print "fine_between_frames.aac", GetLastError()
; call OpenMusic(1, "fine_between_frames.aac")
; print "music", GetLastError()
; print IsVideo("fine_lead.avi"), IsVideo("fine_lead.mp4")
; call OpenVideo(1, "fine_lead.avi")
; print "fine_lead.avi", GetLastError()
; call OpenVideo(1, "fine_lead.mp4")
; print "fine_lead.mp4", GetLastError()
; call LoadSample(1, "behind_tag_list_claims_3gb.wav")
; print "behind_tag_list_claims_3gb.wav", GetLastError()
; call OpenVideo(1, "behind_tag_list_inside_hdrl_claims_3gb.avi")
; print "behind_tag_list_inside_hdrl_claims_3gb.avi", GetLastError()
; call OpenVideo(1, "behind_tag_stsz_claims_85m_frames.mov")
; print "behind_tag_stsz_claims_85m_frames.mov", GetLastError()
.source "@hostile_id3.q"
  .maxstack 8
.lineno 1
  GETGLOBAL r0 "exitonerror"
  LOADK r1 #0
  CALL r0 2 2
.lineno 2
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "issample"
  LOADK r2 "bomb_lead.mp3"
  CALL r1 2 2
  GETGLOBAL r2 "issample"
  LOADK r3 "bomb_chunk.aiff"
  CALL r2 2 2
  GETGLOBAL r3 "issample"
  LOADK r4 "bomb_chunk.wav"
  CALL r3 2 2
  GETGLOBAL r4 "issample"
  LOADK r5 "bomb_between_frames.aac"
  CALL r4 2 0
  CALL r0 0 2
.lineno 3
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "bomb_lead.mp3"
  CALL r0 3 2
.lineno 4
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bomb_lead.mp3"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 5
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "bomb_lead.mp3"
  CALL r0 3 2
.lineno 6
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 7
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "bomb_chunk.aiff"
  CALL r0 3 2
.lineno 8
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bomb_chunk.aiff"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 9
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "bomb_chunk.aiff"
  CALL r0 3 2
.lineno 10
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 11
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "bomb_chunk.wav"
  CALL r0 3 2
.lineno 12
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bomb_chunk.wav"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 13
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "bomb_chunk.wav"
  CALL r0 3 2
.lineno 14
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 15
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "bomb_between_frames.aac"
  CALL r0 3 2
.lineno 16
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bomb_between_frames.aac"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 17
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "bomb_between_frames.aac"
  CALL r0 3 2
.lineno 18
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 19
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "isvideo"
  LOADK r2 "bomb_lead.avi"
  CALL r1 2 2
  GETGLOBAL r2 "isvideo"
  LOADK r3 "bomb_lead.mp4"
  CALL r2 2 0
  CALL r0 0 2
.lineno 20
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "bomb_lead.avi"
  CALL r0 3 2
.lineno 21
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bomb_lead.avi"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 22
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "bomb_lead.mp4"
  CALL r0 3 2
.lineno 23
  GETGLOBAL r0 "debugprint"
  LOADK r1 "bomb_lead.mp4"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 24
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "issample"
  LOADK r2 "fine_lead.mp3"
  CALL r1 2 2
  GETGLOBAL r2 "issample"
  LOADK r3 "fine_chunk.aiff"
  CALL r2 2 2
  GETGLOBAL r3 "issample"
  LOADK r4 "fine_chunk.wav"
  CALL r3 2 2
  GETGLOBAL r4 "issample"
  LOADK r5 "fine_between_frames.aac"
  CALL r4 2 0
  CALL r0 0 2
.lineno 25
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "fine_lead.mp3"
  CALL r0 3 2
.lineno 26
  GETGLOBAL r0 "debugprint"
  LOADK r1 "fine_lead.mp3"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 27
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "fine_lead.mp3"
  CALL r0 3 2
.lineno 28
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 29
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "fine_chunk.aiff"
  CALL r0 3 2
.lineno 30
  GETGLOBAL r0 "debugprint"
  LOADK r1 "fine_chunk.aiff"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 31
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "fine_chunk.aiff"
  CALL r0 3 2
.lineno 32
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 33
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "fine_chunk.wav"
  CALL r0 3 2
.lineno 34
  GETGLOBAL r0 "debugprint"
  LOADK r1 "fine_chunk.wav"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 35
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "fine_chunk.wav"
  CALL r0 3 2
.lineno 36
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 37
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "fine_between_frames.aac"
  CALL r0 3 2
.lineno 38
  GETGLOBAL r0 "debugprint"
  LOADK r1 "fine_between_frames.aac"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 39
  GETGLOBAL r0 "openmusic"
  LOADK r1 #1
  LOADK r2 "fine_between_frames.aac"
  CALL r0 3 2
.lineno 40
  GETGLOBAL r0 "debugprint"
  LOADK r1 "music"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 41
  GETGLOBAL r0 "debugprint"
  GETGLOBAL r1 "isvideo"
  LOADK r2 "fine_lead.avi"
  CALL r1 2 2
  GETGLOBAL r2 "isvideo"
  LOADK r3 "fine_lead.mp4"
  CALL r2 2 0
  CALL r0 0 2
.lineno 42
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "fine_lead.avi"
  CALL r0 3 2
.lineno 43
  GETGLOBAL r0 "debugprint"
  LOADK r1 "fine_lead.avi"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 44
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "fine_lead.mp4"
  CALL r0 3 2
.lineno 45
  GETGLOBAL r0 "debugprint"
  LOADK r1 "fine_lead.mp4"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 46
  GETGLOBAL r0 "loadsample"
  LOADK r1 #1
  LOADK r2 "behind_tag_list_claims_3gb.wav"
  CALL r0 3 2
.lineno 47
  GETGLOBAL r0 "debugprint"
  LOADK r1 "behind_tag_list_claims_3gb.wav"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 48
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "behind_tag_list_inside_hdrl_claims_3gb.avi"
  CALL r0 3 2
.lineno 49
  GETGLOBAL r0 "debugprint"
  LOADK r1 "behind_tag_list_inside_hdrl_claims_3gb.avi"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
.lineno 50
  GETGLOBAL r0 "openvideo"
  LOADK r1 #1
  LOADK r2 "behind_tag_stsz_claims_85m_frames.mov"
  CALL r0 3 2
.lineno 51
  GETGLOBAL r0 "debugprint"
  LOADK r1 "behind_tag_stsz_claims_85m_frames.mov"
  GETGLOBAL r2 "getlasterror"
  CALL r2 1 0
  CALL r0 0 2
  RETURN r0 1

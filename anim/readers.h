// The built-in anim readers behind the driver (anim/anim.h): IFF ANIM and AVI. Each opens a file
// through the file layer into a context of its own and hands out frames as new buffers of
// width x height words 0x00RRGGBB (rows packed; freed with qmos_free_pixels), or null when the
// frame cannot be had.
#pragma once

#include <cstdint>

namespace qm {

// ---- IFF ANIM -----------------------------------------------------------------------------------
//
// A "FORM" "ANIM" of one "FORM" "ILBM" per frame: the first frame a whole picture (1 to 8 planes,
// extra half-brite, HAM6 and HAM8, ByteRun1 or raw), every later frame a byte-vertical delta
// (ANHD operation 5) against the frame two back (interleave 0) or, combined by exclusive or, the
// frame one back (interleave 1). Frames decode in order; asking for an earlier frame starts over
// from the first.

struct qmIffAnim;

// 0 with *out, width, height and frames set; ERR_MEM when memory runs out or the picture passes
// the allocation cap; ERR_OPENANIM2 for anything else.
int32_t iffanim_open(const char* name, qmIffAnim** out, int32_t* width, int32_t* height,
                     int32_t* frames);
uint32_t* iffanim_load_frame(qmIffAnim* anim, int32_t index);
// The frame into the caller's rows, pixels_per_row words apart (at least the width): 0x00RRGGBB
// words, or with swapped the byte-swapped 0xBBGGRR00 of a bitmap's pixels. False where
// iffanim_load_frame gives null; the rows may then hold part of a frame.
bool iffanim_load_frame_into(qmIffAnim* anim, int32_t index, uint32_t* pixels,
                             int32_t pixels_per_row, bool swapped);
// True when the last frame asked for failed because memory ran out.
bool iffanim_out_of_memory(const qmIffAnim* anim);
// The frame's delay: its ANHD's jiffies (1/60 s) in whole milliseconds; 0 until the frame has
// been decoded once.
int32_t iffanim_frame_delay(const qmIffAnim* anim, int32_t index);
// Delta frames decoded since the open (test hook for the restarts).
int64_t iffanim_decode_count(const qmIffAnim* anim);
void iffanim_close(qmIffAnim* anim);  // null allowed

// ---- AVI ----------------------------------------------------------------------------------------
//
// The first RIFF segment of an AVI file with one video stream of uncompressed 24-bit frames (rows
// packed or padded to 4 bytes) or Motion JPEG; audio streams are skipped. Frames are found
// through idx1 (absolute or movi-relative offsets) when it is usable, else through the places a
// scan of movi at the open records. The frame count never promises more frames than those ways
// reach.

struct qmAviReader;

// As iffanim_open.
int32_t avi_open(const char* name, qmAviReader** out, int32_t* width, int32_t* height,
                 int32_t* frames);
uint32_t* avi_load_frame(qmAviReader* avi, int32_t index);
// As iffanim_load_frame_into.
bool avi_load_frame_into(qmAviReader* avi, int32_t index, uint32_t* pixels, int32_t pixels_per_row,
                         bool swapped);
// As iffanim_out_of_memory.
bool avi_out_of_memory(const qmAviReader* avi);
// A second reader of the same file for another thread, with its own file handle and buffers: the
// frames of either come in any order without disturbing the other's. Null when the places of the
// file's frames are not known (the open had no memory to record them: a reader then scans movi
// from its start for every frame out of order), when the file cannot be opened again at its
// length, or when memory runs out.
qmAviReader* avi_copy(const qmAviReader* avi);
void avi_close(qmAviReader* avi);  // null allowed

}  // namespace qm

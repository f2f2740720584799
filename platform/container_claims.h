// What a sound or movie file claims, checked against its size before FFmpeg reads it: some of
// FFmpeg's readers take a claimed size or count at its word and fill that much memory, so that a
// file of a few hundred bytes could make the player take gigabytes.
#pragma once

#include "platform/audiofile.h"

namespace qm {

// False when the file (read through io) claims what no real file of its size needs: a RIFF
// chunk of metadata that runs past the end, more chunks than any real file has, QuickTime
// sample counts without the bytes to hold them, or a compressed QuickTime header that would
// unpack beyond reason. Files of other formats pass.
bool container_claims_fit(const qmAudioFileIO& io);

}  // namespace qm

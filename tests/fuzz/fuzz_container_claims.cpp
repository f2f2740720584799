// The checks of what a sound file or movie claims (RIFF chunks, QuickTime sample counts, ID3v2
// tags wherever FFmpeg reads them), on any bytes and without FFmpeg, so that their walks are
// fuzzed at the speed of the walks alone.
#include "memory_input.h"
#include "platform/container_claims.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzMemoryReader m{data, int64_t(size), 0};
  qm::qmAudioFileIO io;
  io.opaque = &m;
  io.read = FuzzMemoryReader::read;
  io.seek = FuzzMemoryReader::seek;
  io.size = int64_t(size);
  // A file that passes as one of the readers that meet no tags between frames passes as one that
  // does only when those tags fit too.
  if (qm::container_claims_fit(io, true) && !qm::container_claims_fit(io, false)) __builtin_trap();
  qm::container_is_riff(io);
  return 0;
}

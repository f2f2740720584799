// The RIFF list clamp as FFmpeg's reads meet it: a metadata list claiming past the end of the
// file is made to end within a cut file's slack, wherever the reads' edges fall, and no other
// byte changes.
#include "platform/container_claims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/endian.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Memory {
  const Bytes* bytes;
  int64_t at = 0;
};

qm::qmAudioFileIO io_over(Memory* m) {
  qm::qmAudioFileIO io;
  io.opaque = m;
  io.size = int64_t(m->bytes->size());
  io.read = [](void* o, uint8_t* out, int64_t n) -> int64_t {
    auto* m = static_cast<Memory*>(o);
    const int64_t got = std::min<int64_t>(n, int64_t(m->bytes->size()) - m->at);
    std::memcpy(out, m->bytes->data() + m->at, size_t(got));
    m->at += got;
    return got;
  };
  io.seek = [](void* o, int64_t at) -> int64_t { return static_cast<Memory*>(o)->at = at; };
  return io;
}

void put_list(Bytes& b, size_t at, uint32_t size, const char* type) {
  std::memcpy(&b[at], "LIST", 4);
  qm::put_le32(&b[at + 4], size);
  std::memcpy(&b[at + 8], type, 4);
}

uint32_t size_at(const Bytes& b, size_t at) {
  return qm::get_le32(&b[at + 4]);
}

TEST(RiffListClamp, ListsClaimingPastTheEndEndWithinTheSlack) {
  constexpr int64_t kSlack = 1 << 20;
  Bytes file(100000, 'x');
  std::memcpy(file.data(), "RIFF\0\0\0\0WAVE", 12);
  // Lists at every offset near the edges of the reads below, one of another type, one that fits.
  const size_t claiming[] = {12, 4085, 8186, 12284, 32760, 50000, 99980};
  for (size_t at : claiming) put_list(file, at, 0xD3FF001A, "INFO");
  put_list(file, 70000, 0xD3FF001A, "adtl");
  put_list(file, 80000, 200, "INFO");
  for (int64_t piece : {1, 7, 4096, 32768, 100000}) {
    Memory m{&file};
    const qm::qmAudioFileIO io = io_over(&m);
    qm::RiffListClamp clamp;
    Bytes seen;
    // In order, then a seek back into the middle of a list and on to the end.
    for (int64_t at = 0; at < io.size;) {
      Bytes part(size_t(std::min<int64_t>(piece, io.size - at)));
      io.seek(io.opaque, at);
      ASSERT_EQ(io.read(io.opaque, part.data(), int64_t(part.size())), int64_t(part.size()));
      clamp.apply(io, at, part.data(), int64_t(part.size()));
      EXPECT_EQ(m.at, at + int64_t(part.size())) << "the file left where the read ended";
      seen.insert(seen.end(), part.begin(), part.end());
      at += int64_t(part.size());
    }
    ASSERT_EQ(seen.size(), file.size());
    Bytes again(20);  // from inside the size of the list at 4085
    io.seek(io.opaque, 4091);
    io.read(io.opaque, again.data(), 20);
    clamp.apply(io, 4091, again.data(), 20);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), seen.begin() + 4091)) << piece;
    Bytes expected = file;
    for (size_t at : claiming) {
      const uint32_t most = uint32_t(int64_t(file.size()) + kSlack - int64_t(at) - 8);
      EXPECT_EQ(size_at(seen, at), most) << "list at " << at << ", reads of " << piece;
      qm::put_le32(&expected[at + 4], most);
    }
    EXPECT_TRUE(seen == expected) << "reads of " << piece;
  }
}

}  // namespace

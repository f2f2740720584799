// Copying bytes from one open file into another: by the system between the two descriptors where
// it can, else through a buffer of our own.
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "engine/errcodes.h"
#include "runtime/os/qmos.h"

namespace {

constexpr int64_t kBufferSize = 256 * 1024;

// The system's copy from in's position to out's: the bytes it moved. *ended tells that it moved
// bytes up to the source's end. Anything else (the system refused: another file system, a file
// system that cannot, a pipe or a device; a failure; a file that claims to be empty) is left to
// the caller's reads and writes, which copy the rest or find out what went wrong.
int64_t kernel_copy(qmFileHandle* in, qmFileHandle* out, int64_t n, bool* ended) {
  *ended = false;
  if (!in->fp) return 0;
  loff_t from = in->start + in->pos, to = out->start + out->pos;
  int64_t moved = 0;
  while (moved < n) {
    const ssize_t r =
        copy_file_range(fileno(in->fp), &from, fileno(out->fp), &to, size_t(n - moved), 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      *ended = r == 0 && moved > 0;
      break;
    }
    moved += r;
  }
  if (moved == 0) return 0;
  // The descriptors' own offsets did not move: the streams are placed behind the bytes copied.
  in->pos += moved;
  out->pos += moved;
  fseeko(in->fp, in->start + in->pos, SEEK_SET);
  fseeko(out->fp, out->start + out->pos, SEEK_SET);
  in->last_write = 0;
  out->last_write = 0;
  return moved;
}

}  // namespace

int32_t qmos_copy(qmFileHandle* in, qmFileHandle* out, int64_t n, int64_t* copied) {
  *copied = 0;
  if (!in || !out || !out->fp || out->window) return qm::ERR_WRITE;
  if (in->window) n = std::min(n, std::max<int64_t>(in->length - in->pos, 0));
  if (n <= 0) return 0;
  // What the stream still holds reaches the file before the system writes behind it.
  if (std::fflush(out->fp) != 0) return qm::ERR_WRITE;
  bool ended = false;
  *copied = kernel_copy(in, out, n, &ended);
  if (*copied == n || ended) return 0;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kBufferSize]);
  if (!buffer) return qm::ERR_MEM;
  while (*copied < n) {
    const int64_t got = qmos_read(in, buffer.get(), std::min(n - *copied, kBufferSize));
    if (got <= 0) return qmos_read_failed(in) ? qm::ERR_READ : 0;
    if (qmos_write(out, buffer.get(), got) != got) return qm::ERR_WRITE;
    *copied += got;
  }
  return 0;
}

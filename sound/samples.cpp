// Samples: whole sources decoded into memory, and the helpers around the sample record.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "engine/errcodes.h"
#include "platform/platform.h"
#include "runtime/os/page_filler.h"
#include "runtime/os/qmos.h"
#include "runtime/os/work_share.h"
#include "sound/formats.h"

namespace qm {

namespace {

// Frames a read: the program is served between reads, a quit stops the load (a compressed file's
// block takes FFmpeg some tens of milliseconds to decode).
constexpr int32_t kReadBlock = 1 << 18;

struct BlockFree {
  void operator()(void* p) const { qmos_free(p); }
};
using BlockPtr = std::unique_ptr<uint8_t, BlockFree>;

// From this size on, a sample read whole is read by several threads at once (below) or, where its
// frames must be rearranged on the way, has its pages made present by the page filler's threads
// ahead of the reads: fresh memory costs more than the read itself on some hosts (each small
// page's first access traps to the hypervisor), and the threads share that cost out.
constexpr size_t kFillFrom = size_t(8) << 20;

uint8_t* alloc_bytes(int64_t n) {
  return static_cast<uint8_t*>(qmos_alloc_bulk(size_t(n)));
}

// Whether the block holds the file's data bytes as they lie there (a WAVE's frames, a mono IFF
// body), so that any part of it can be read on its own.
bool held_as_stored(const qmSoundSource* s) {
  return s->kind == SOURCE_WAVE ||
         ((s->kind == SOURCE_IFF_8SVX || s->kind == SOURCE_IFF_16SV) && s->channels == 1);
}

// A large sample held as stored is read by several threads at once, a 2 MB step of the block
// (one large page) each time, straight from the file into the block: clearing a fresh page costs
// more than copying the data into it on some hosts (its first touch traps to the hypervisor), and
// threads share out both. The calling thread reads steps too and serves the program between them.
constexpr int64_t kStep = int64_t(2) << 20;

unsigned reader_count() {
  return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

// The bytes read into block (of bytes): all of them, or up to the first read that came short.
int32_t read_in_parallel(qmSoundSource* s, uint8_t* block, int64_t bytes, int64_t* read) {
  std::atomic<int64_t> next{0};
  std::atomic<int64_t> short_at{bytes};
  const auto read_step = [&](unsigned) {
    const int64_t at = next.fetch_add(kStep);
    if (at >= short_at.load()) return false;
    const int64_t n = std::min(kStep, bytes - at);
    const int64_t got = qmos_read_at(s->file, block + at, n, s->data_offset + at);
    if (got < n) store_least(short_at, at + std::max<int64_t>(got, 0));
    return true;
  };
  const int32_t err = share_work(reader_count(), read_step, [] { return platform_check_quit(); });
  *read = short_at.load();
  return err;
}

// A built-in reader's frames: their number is exact. A read that comes short (the file changed
// under us) ends the sample there.
int32_t read_known(qmSoundSource* s, BlockPtr* data, int64_t* frames) {
  const int64_t bpf = s->bytes_per_frame;
  if (s->frames > SAMPLE_MAX_BYTES / bpf) return ERR_MEM;
  const size_t bytes = size_t(s->frames * bpf);
  data->reset(alloc_bytes(int64_t(bytes)));
  if (!*data) return ERR_MEM;
  if (bytes >= kFillFrom && held_as_stored(s)) {
    int64_t read = 0;
    if (int32_t err = read_in_parallel(s, data->get(), int64_t(bytes), &read)) return err;
    *frames = read / bpf;
    return 0;
  }
  // The frames are rearranged into the block by this code, not the system: the pages need only
  // be present. Stopped before the block can go.
  qmPageFiller filler(true);
  if (bytes >= kFillFrom) filler.start(reinterpret_cast<char*>(data->get()), 0, bytes, bytes);
  int64_t done = 0;
  while (done < s->frames) {
    if (int32_t err = platform_check_quit()) return err;
    int64_t n = std::min<int64_t>(kReadBlock, s->frames - done);
    if (filler.running())
      n = std::clamp<int64_t>(int64_t(filler.ready(size_t(done * bpf), size_t(n * bpf))) / bpf, 1,
                              n);
    const int32_t got = qmos_source_read(s, data->get() + done * bpf, int32_t(n), nullptr);
    if (got <= 0) break;
    done += got;
    filler.advance(size_t(done * bpf));
  }
  *frames = done;
  return 0;
}

// A platform or plug-in source's frames: read to its end, whatever it announced, up to
// SAMPLE_MAX_BYTES. The buffer starts at the announced size (memory that is never written costs
// nothing), grows when the source delivers more and shrinks when it delivered much less.
int32_t read_to_end(qmSoundSource* s, BlockPtr* data, int64_t* frames) {
  const int64_t bpf = s->bytes_per_frame;
  const int64_t most = SAMPLE_MAX_BYTES / bpf;
  int64_t capacity = std::min(std::clamp<int64_t>(s->frames, 0, most) + kReadBlock, most);
  data->reset(alloc_bytes(capacity * bpf));
  if (!*data) return ERR_MEM;
  int64_t done = 0;
  const auto move_to = [&](int64_t size) {
    BlockPtr moved(alloc_bytes(size * bpf));
    if (!moved) return false;
    std::memcpy(moved.get(), data->get(), size_t(done * bpf));
    *data = std::move(moved);
    capacity = size;
    return true;
  };
  for (bool end = false; !end;) {
    if (int32_t err = platform_check_quit()) return err;
    if (done == capacity) {
      if (capacity == most) {  // anything more is too much
        uint8_t probe[8];
        if (qmos_source_read(s, probe, 1, nullptr) > 0) return ERR_MEM;
        break;
      }
      if (!move_to(std::min(most, capacity + capacity / 2))) return ERR_MEM;
    }
    const int32_t n = int32_t(std::min<int64_t>(kReadBlock, capacity - done));
    const int32_t got = qmos_source_read(s, data->get() + done * bpf, n, &end);
    if (got <= 0 && !end) break;
    done += std::max(got, 0);
  }
  if (done > 0 && capacity - done > capacity / 8 && !move_to(done)) return ERR_MEM;
  *frames = done;
  return 0;
}

}  // namespace

int32_t qmos_sample_format_code(int32_t channels, int32_t bits, bool is_signed) {
  if (channels != 1 && channels != 2) return -1;
  if (bits == 16) return channels == 1 ? SAMPLE_MONO16 : SAMPLE_STEREO16;
  if (bits != 8) return -1;
  if (channels == 1) return is_signed ? SAMPLE_MONO8 : SAMPLE_MONO8U;
  return is_signed ? SAMPLE_STEREO8 : SAMPLE_STEREO8U;
}

int32_t qmos_sample_frame_bytes(int32_t format) {
  static constexpr int32_t kBytes[] = {1, 2, 1, 2, 2, 4};
  return format >= 0 && format <= SAMPLE_STEREO16 ? kBytes[format] : 0;
}

int32_t qmos_sample_load(const char* name, qmSampleData** out, int64_t* total_bytes, int32_t* rate,
                         int32_t* format) {
  *out = nullptr;
  qmSoundSource* opened = nullptr;
  if (int32_t err = qmos_detect_sound(name, 0, &opened)) return err;
  SourcePtr s(opened);
  if (s->total_bytes <= 0 || s->bytes_per_frame <= 0 || s->bits <= 0) return ERR_STREAMASSAMPLE;
  if (s->format < 0) return ERR_8OR16BITONLY;

  BlockPtr data;
  int64_t frames = 0;
  const bool known =
      s->kind == SOURCE_IFF_8SVX || s->kind == SOURCE_IFF_16SV || s->kind == SOURCE_WAVE;
  if (int32_t err =
          known ? read_known(s.get(), &data, &frames) : read_to_end(s.get(), &data, &frames))
    return err;
  if (frames == 0) return ERR_STREAMASSAMPLE;

  qmSampleData* sample = qmos_sample_create(data.get(), int32_t(frames), s->format);
  if (!sample) return ERR_MEM;
  data.release();
  sample->flags = s->flags;
  *out = sample;
  if (total_bytes) *total_bytes = frames * s->bytes_per_frame;
  if (rate) *rate = s->rate;
  if (format) *format = s->format;
  return 0;
}

bool qmos_sample_check(const char* name) {
  qmSoundSource* opened = nullptr;
  if (qmos_detect_sound(name, 0, &opened)) return false;
  SourcePtr s(opened);
  return s->total_bytes > 0 && s->bytes_per_frame > 0 && s->bits > 0;
}

qmSampleData* qmos_sample_create(void* buffer, int32_t frames, int32_t format) {
  const int32_t bpf = qmos_sample_frame_bytes(format);
  if (bpf == 0) return nullptr;
  auto* sample = new (std::nothrow) qmSampleData;
  if (!sample) return nullptr;
  sample->data = buffer;
  sample->format = format;
  sample->bytes_per_frame = bpf;
  sample->bits = format >= SAMPLE_MONO16 ? 16 : 8;
  sample->channels = bpf / (sample->bits / 8);
  sample->flags = format >= SAMPLE_MONO8 ? SAMPLE_SIGNED : 0;
  sample->frames = frames;
  return sample;
}

void* qmos_sample_alloc_present(size_t bytes) {
  auto* block = static_cast<char*>(qmos_alloc_bulk(bytes));
  if (!block || bytes < kFillFrom) return block;
  // The filler's threads and this one make the pages present a step each, which the writer
  // (the program's own code) would otherwise fault in one after the other.
  qmPageFiller filler(true);
  filler.start(block, 0, bytes, bytes);
  for (size_t at = 0; at < bytes;) at += std::max<size_t>(filler.ready(at, bytes - at), 1);
  filler.stop();
  return block;
}

qmSampleData* qmos_sample_copy(const qmSampleData* sample) {
  auto* copy = new (std::nothrow) qmSampleData(*sample);
  if (!copy) return nullptr;
  copy->lock = 0;
  const size_t bytes = size_t(sample->frames) * size_t(sample->bytes_per_frame);
  copy->data = bytes ? qmos_sample_alloc_present(bytes) : nullptr;
  if (bytes && !copy->data) {
    delete copy;
    return nullptr;
  }
  if (bytes) std::memcpy(copy->data, sample->data, bytes);
  return copy;
}

void qmos_sample_free(qmSampleData* sample) {
  if (!sample) return;
  qmos_free(sample->data);
  delete sample;
}

void qmos_sample_replace_data(qmSampleData* sample, void* buffer, int32_t frames) {
  qmos_free(sample->data);
  sample->data = buffer;
  sample->frames = frames;
}

}  // namespace qm

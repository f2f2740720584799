// Offscreen bitmaps, masks and alpha planes: constructors, lock, attributes, single pixels, the
// one-pixel line and the primitive blits. There is no platform offscreen world on this host: the
// pixel buffer itself is the world, and single pixels and lines are written directly.
#include "gfx/bitmap.h"

#include <emmintrin.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/errcodes.h"
#include "gfx/mask_mode.h"
#include "gfx/pixelloops.h"

namespace qm {

namespace {

// Every pixel loop indexes with 32-bit signed arithmetic, so no buffer may exceed 2^31 - 1
// bytes. A size that does not fit fails cleanly instead of wrapping to a small allocation.
constexpr size_t kMaxBufferBytes = 0x7FFFFFFF;

bool buffer_size(int32_t rows, int32_t bytes_per_row, size_t* out) {
  if (rows < 0 || bytes_per_row < 0) return false;
  size_t n = size_t(rows) * size_t(bytes_per_row);
  if (n > kMaxBufferBytes) return false;
  *out = n;
  return true;
}

// Uncleared buffers of a frame or more start on a 2 MB boundary with the huge-page hint, so that
// the kernel faults them in a few large pages instead of thousands of small ones, and the four last
// freed are kept for the next such request: an effect that scales a whole picture into a fresh
// buffer each frame spent 20 ms of such a frame in page faults here, and now reuses the same pages,
// and a transition that works in up to four screen-sized pictures finds all of them again. A fresh
// buffer has a quarter to spare, so that a picture that grows frame by frame fits again.
//
// A display of a program that runs transitions has buffers of its size made ready
// (qmos_prepare_bitmaps): a thread of its own takes them and makes their pages present, and makes
// them again when a picture takes one, since the first touch of a fresh large page costs from a
// fraction of a millisecond to several (the system clears it, and on some hosts each first touch
// traps to the hypervisor): a program's first transition met a dozen of them in its set-up, over a
// 60 Hz frame.
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kLarge = 2 * kHugePage;
constexpr size_t kKeptMax = size_t(48)
                            << 20;  // a 4K frame and its spare; larger ones go back at once
constexpr size_t kKeptTotal = 2 * kKeptMax;  // what the kept buffers hold together at most
constexpr int32_t kKeptSlots = 4;

size_t whole_pages(size_t n) {
  return (n + kHugePage - 1) & ~(kHugePage - 1);
}

class LargeBuffers {
 public:
  void* alloc(size_t n) {
    void* smaller[kKeptSlots] = {};
    {
      std::unique_lock<std::mutex> hold(lock_);
      for (;;) {
        Slot* best = nullptr;
        for (Slot& s : kept_)
          if (s.data && s.size >= n && (!best || s.size < best->size)) best = &s;
        if (best) {
          void* data = evict(best);
          if (holds_ == 0) make_up();
          return data;
        }
        // A buffer that fits is being made ready: waiting for it costs less than a fresh one,
        // whose pages the two threads would then fault in side by side.
        if (!working_ || owed_ == 0 || target_size_ < n) break;
        ready_.wait(hold);
      }
      // The kept buffers are too small: given back first, their pages serve the new one; but
      // not those of the size asked to be ready, which would only be made again.
      for (int32_t i = 0; i < kKeptSlots; ++i)
        if (kept_[i].data && (target_size_ == 0 || kept_[i].size < target_size_)) {
          smaller[i] = evict(&kept_[i]);
          live_.erase(smaller[i]);
        }
    }
    for (void* p : smaller) std::free(p);
    const size_t spare = whole_pages(n + n / 4);
    const size_t size = spare <= kKeptMax ? spare : whole_pages(n);
    void* data = std::aligned_alloc(kHugePage, size);
    if (!data) return nullptr;
    madvise(data, size, MADV_HUGEPAGE);
    std::lock_guard<std::mutex> hold(lock_);
    try {
      live_[data] = size;
    } catch (const std::bad_alloc&) {
      // Without its entry the buffer could not be told from others at its release: it goes back,
      // and the caller sees memory run out.
      std::free(data);
      return nullptr;
    }
    return data;
  }

  // False when the buffer is not one of these (it was allocated otherwise).
  bool release(void* data) {
    void* dropped[kKeptSlots + 1] = {};
    int32_t count = 0;
    {
      std::lock_guard<std::mutex> hold(lock_);
      const auto it = live_.find(data);
      if (it == live_.end()) return false;
      const size_t size = it->second;
      if (size > kKeptMax) {
        dropped[count++] = data;
      } else {
        // The oldest make room, for a slot and within the total.
        Slot* slot = &kept_[0];
        for (Slot& s : kept_)
          if (!s.data || (slot->data && s.age < slot->age)) slot = &s;
        if (slot->data) dropped[count++] = evict(slot);
        for (Slot* old = oldest(); old && kept_bytes_ + size > kKeptTotal; old = oldest())
          dropped[count++] = evict(old);
        keep(slot, data, size);
      }
      for (int32_t i = 0; i < count; ++i) live_.erase(dropped[i]);
    }
    for (int32_t i = 0; i < count; ++i) std::free(dropped[i]);
    return true;
  }

  void prepare(size_t n, int32_t count) {
    const size_t size = whole_pages(n);
    if (n < kLarge || size > kKeptMax || count < 1) return;
    std::lock_guard<std::mutex> hold(lock_);
    target_size_ = size;
    target_count_ = std::min(count, kKeptSlots);
    make_up();
  }

  void hold(bool on) {
    std::lock_guard<std::mutex> hold(lock_);
    holds_ += on ? 1 : -1;
    if (holds_ == 0) make_up();
  }

  void drop_kept() {
    void* dropped[kKeptSlots] = {};
    {
      std::unique_lock<std::mutex> hold(lock_);
      stopping_ = true;
      ready_.wait(hold, [this] { return !working_; });
      for (int32_t i = 0; i < kKeptSlots; ++i)
        if (kept_[i].data) {
          dropped[i] = evict(&kept_[i]);
          live_.erase(dropped[i]);
        }
      target_size_ = 0;
      target_count_ = 0;
      owed_ = 0;
      stopping_ = false;
    }
    for (void* p : dropped) std::free(p);
  }

 private:
  struct Slot {
    void* data = nullptr;
    size_t size = 0;
    uint64_t age = 0;
  };

  Slot* oldest() {
    Slot* slot = nullptr;
    for (Slot& s : kept_)
      if (s.data && (!slot || s.age < slot->age)) slot = &s;
    return slot;
  }

  void keep(Slot* slot, void* data, size_t size) {
    *slot = Slot{data, size, ++clock_};
    kept_bytes_ += size;
  }

  void* evict(Slot* slot) {
    void* data = slot->data;
    kept_bytes_ -= slot->size;
    *slot = Slot{};
    return data;
  }

  // Under the lock: a slot and room within the total for one more buffer of the size asked for.
  bool room() const {
    if (target_size_ == 0 || kept_bytes_ + target_size_ > kKeptTotal) return false;
    for (const Slot& s : kept_)
      if (!s.data) return true;
    return false;
  }

  // Under the lock: owes the buffers of the size asked for that the kept ones lack, and has them
  // made. What a holder takes is not owed; what is owed when it takes goes on being made.
  void make_up() {
    if (target_size_ == 0 || stopping_) return;
    int32_t have = 0;
    for (const Slot& s : kept_) have += s.data && s.size >= target_size_ ? 1 : 0;
    owed_ = std::max(owed_, target_count_ - have);
    if (working_ || owed_ <= 0 || !room()) return;
    working_ = true;
    try {
      std::thread([this] { make_ready(); }).detach();
    } catch (const std::exception&) {
      // The system refused a thread, or memory for its start ran out: nothing is made, so that
      // nobody waits for it, and a buffer the caller took is still the caller's.
      working_ = false;
      owed_ = 0;
    }
  }

  // The preparing thread: one buffer after the other, each kept once its pages are present.
  void make_ready() {
    for (;;) {
      size_t size = 0;
      {
        std::lock_guard<std::mutex> hold(lock_);
        if (stopping_ || owed_ <= 0 || !room()) break;
        size = target_size_;
      }
      void* data = std::aligned_alloc(kHugePage, size);
      if (!data) break;
      madvise(data, size, MADV_HUGEPAGE);
      make_present(static_cast<char*>(data), size);
      std::lock_guard<std::mutex> hold(lock_);
      Slot* slot = nullptr;
      for (Slot& s : kept_)
        if (!s.data) slot = &s;
      if (stopping_ || !slot || kept_bytes_ + size > kKeptTotal) {
        std::free(data);
        break;
      }
      try {
        live_[data] = size;
      } catch (const std::bad_alloc&) {
        // A buffer without its entry could not be told from others at its release: none is made,
        // and a holder waiting for one makes its own.
        std::free(data);
        break;
      }
      keep(slot, data, size);
      --owed_;
      ready_.notify_all();
    }
    std::lock_guard<std::mutex> hold(lock_);
    working_ = false;
    owed_ = 0;
    ready_.notify_all();
  }

  // Each page is written, a large page at a time between looks at stopping_. Written, not asked
  // for with MADV_POPULATE_WRITE: that holds the system's lock on the process's mappings for the
  // whole range, so that the other threads' mmap, munmap and brk waited while a large page was
  // found and cleared (2-20 ms each here, a transition's set-up right after the display opened
  // among them); a fault holds its own mapping, or the lock, only for itself.
  void make_present(char* data, size_t size) {
    for (size_t at = 0; at < size; at += kHugePage) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        if (stopping_) return;
      }
      for (size_t page = 0; page < kHugePage && at + page < size; page += 4096)
        static_cast<volatile char*>(data)[at + page] = 0;
    }
  }

  std::mutex lock_;
  std::condition_variable ready_;           // a prepared buffer was kept, or the preparing ended
  std::unordered_map<void*, size_t> live_;  // every buffer handed out or kept, and its size
  Slot kept_[kKeptSlots];
  size_t kept_bytes_ = 0;
  uint64_t clock_ = 0;
  size_t target_size_ = 0;  // the buffers to have ready (0: none), and how many
  int32_t target_count_ = 0;
  int32_t holds_ = 0;     // while held, a buffer taken is not made again
  int32_t owed_ = 0;      // buffers still to be made
  bool working_ = false;  // the preparing thread runs
  bool stopping_ = false;
};

LargeBuffers& large_buffers() {
  static LargeBuffers* buffers = new LargeBuffers;  // lives to the end: frees may come at exit
  return *buffers;
}

// Blocks that hold many buffers of one size one after another (the frames of an anim loaded
// whole): one block with the huge-page hint instead of a mapping a frame, whose pages come in a
// few large ones and can be made present ahead of the writer as a whole. Each buffer goes back on
// its own: a large page once every buffer on it is back (a small part of a large page given back
// would split it, which freeing a long anim frame by frame paid for hundreds of times), the block
// with the last buffer.
class BufferRuns {
 public:
  char* alloc(size_t slice, size_t count) {
    const size_t size = whole_pages(slice * count);
    auto* data = static_cast<char*>(std::aligned_alloc(kHugePage, size));
    if (!data) return nullptr;
    madvise(data, size, MADV_HUGEPAGE);
    std::lock_guard<std::mutex> hold(lock_);
    try {
      runs_[uintptr_t(data)] = Run{slice, count, std::vector<bool>(count)};
    } catch (const std::bad_alloc&) {
      std::free(data);
      return nullptr;
    }
    any_.store(true, std::memory_order_relaxed);
    return data;
  }

  // False when the buffer lies in no run.
  bool release(void* data) {
    if (!any_.load(std::memory_order_relaxed)) return false;
    const uintptr_t at = uintptr_t(data);
    void* dropped = nullptr;
    {
      std::lock_guard<std::mutex> hold(lock_);
      auto it = runs_.upper_bound(at);
      if (it == runs_.begin()) return false;
      --it;
      const uintptr_t base = it->first;
      Run& r = it->second;
      const size_t count = r.freed.size();
      if (at >= base + r.slice * count) return false;
      const size_t offset = at - base;
      r.freed[offset / r.slice] = true;
      if (--r.live == 0) {
        dropped = reinterpret_cast<void*>(base);
        runs_.erase(it);
        any_.store(!runs_.empty(), std::memory_order_relaxed);
      } else {
        // The large pages this buffer lies on; those inside it are unused now, the two at its
        // ends once the neighbours on them are back too.
        const auto unused = [&](size_t page) {
          const size_t last = std::min(count - 1, (page + kHugePage - 1) / r.slice);
          for (size_t i = page / r.slice; i <= last; ++i)
            if (!r.freed[i]) return false;
          return true;
        };
        size_t first = offset & ~(kHugePage - 1), end = whole_pages(offset + r.slice);
        if (!unused(first)) first += kHugePage;
        if (end > first && !unused(end - kHugePage)) end -= kHugePage;
        // Under the lock: once the last buffer is back the block may be someone else's.
        if (end > first) madvise(reinterpret_cast<void*>(base + first), end - first, MADV_DONTNEED);
      }
    }
    std::free(dropped);
    return true;
  }

 private:
  struct Run {
    size_t slice = 0;         // the bytes of one buffer
    size_t live = 0;          // its buffers not yet given back
    std::vector<bool> freed;  // by buffer
  };
  std::mutex lock_;
  std::map<uintptr_t, Run> runs_;  // by the block's address
  std::atomic<bool> any_{false};   // spares every other free the lock
};

BufferRuns& buffer_runs() {
  static BufferRuns* runs = new BufferRuns;  // lives to the end: frees may come at exit
  return *runs;
}

// malloc(0) may give nullptr; an empty plane still needs a distinct buffer. A cleared buffer comes
// from calloc at any size: memory fresh from the system is cleared already, and its pages come in
// only where the picture is used (a black display picture nobody draws on costs nothing).
void* alloc_bytes(size_t n, bool clear) {
  if (clear) return std::calloc(n ? n : 1, 1);
  if (n >= kLarge) return large_buffers().alloc(n);
  return std::malloc(n ? n : 1);
}

// Planes of a megabyte or more (the alpha plane of a screenful is 2 MB) come in large pages too,
// cleared or not, where whole large pages hold them with at most an eighth to spare: an effect or
// a layer that makes one writes it whole at once, and in small pages that first touch cost a
// fault every 4 KB, more than a frame's time for two such planes. They are not kept (their
// buffers are the C library's, freed as any other).
constexpr size_t kLargePlane = size_t(1) << 20;

void* alloc_plane_bytes(size_t n, bool clear) {
  const size_t size = whole_pages(n);
  if (n < kLargePlane || n >= kLarge || size - n > n / 8) return alloc_bytes(n, clear);
  void* data = std::aligned_alloc(kHugePage, size);
  if (!data) return nullptr;
  madvise(data, size, MADV_HUGEPAGE);
  if (clear) std::memset(data, 0, n);
  return data;
}

void free_bytes(void* data) {
  if (data && !large_buffers().release(data) && !buffer_runs().release(data)) std::free(data);
}

uint32_t swap_bytes(uint32_t v) {
  return __builtin_bswap32(v);
}
__m128i swap_bytes4(__m128i v) {
  const __m128i mid = _mm_set1_epi32(0xFF00);
  return _mm_or_si128(
      _mm_or_si128(_mm_slli_epi32(v, 24), _mm_slli_epi32(_mm_and_si128(v, mid), 8)),
      _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 8), mid), _mm_srli_epi32(v, 24)));
}

// Pixel word of one of the 32-bit formats to 0xRRGGBB.
uint32_t word_to_rgb(uint32_t p, int32_t format) {
  switch (format) {
    case PIXFMT_XRGB:
      return p & 0xFFFFFF;
    case PIXFMT_BGRX:
      return swap_bytes(p) & 0xFFFFFF;
    case PIXFMT_RGBX:
      return p >> 8;
    case PIXFMT_XBGR:
      return swap_bytes(p) >> 8;
    default:
      return 0;
  }
}

qmMask g_scratch_mask;

}  // namespace

// --- bitmaps ---------------------------------------------------------------------------------

namespace {

// The bytes of a bitmap's rows and of its pixels; false for a size beyond the caps.
bool bitmap_bytes(int32_t width, int32_t height, int32_t* row_bytes, size_t* n) {
  if (!picture_size_allowed(width, height)) return false;
  const int64_t row = (int64_t(width) - width % 4 + 4) * 4;
  if (row > int64_t(kMaxBufferBytes) || !buffer_size(height, int32_t(row), n)) return false;
  *row_bytes = int32_t(row);
  return true;
}

// A bitmap record for pixels, or null without memory.
qmBitmap* bitmap_record(int32_t width, int32_t height, int32_t row_bytes, void* pixels) {
  auto* bm = static_cast<qmBitmap*>(std::calloc(1, sizeof(qmBitmap)));
  if (!bm) return nullptr;
  bm->pixels = static_cast<uint32_t*>(pixels);
  bm->width = width;
  bm->height = height;
  bm->bytes_per_row = row_bytes;
  bm->bytes_per_pixel = 4;
  bm->format = PIXFMT_BGRX;
  return bm;
}

qmBitmap* alloc_bitmap(int32_t width, int32_t height, bool clear) {
  int32_t row_bytes = 0;
  size_t n = 0;
  if (!bitmap_bytes(width, height, &row_bytes, &n)) return nullptr;
  void* pixels = alloc_bytes(n, clear);
  if (!pixels) return nullptr;
  qmBitmap* bm = bitmap_record(width, height, row_bytes, pixels);
  if (!bm) free_bytes(pixels);
  return bm;
}

}  // namespace

qmBitmap* qmos_alloc_bitmap(int32_t width, int32_t height) {
  return alloc_bitmap(width, height, false);
}

qmBitmap* qmos_alloc_bitmap_cleared(int32_t width, int32_t height) {
  return alloc_bitmap(width, height, true);
}

bool qmos_alloc_bitmaps(int32_t width, int32_t height, int32_t count, qmBitmap** out,
                        size_t* block_bytes) {
  *block_bytes = 0;
  int32_t row_bytes = 0;
  size_t n = 0;
  if (count < 0 || !bitmap_bytes(width, height, &row_bytes, &n)) return false;
  const size_t total = n * size_t(count);
  char* block = total >= kLarge ? buffer_runs().alloc(n, size_t(count)) : nullptr;
  if (total >= kLarge && !block) return false;
  for (int32_t i = 0; i < count; ++i) {
    void* pixels = block ? block + size_t(i) * n : alloc_bytes(n, false);
    if (!pixels || !(out[i] = bitmap_record(width, height, row_bytes, pixels))) {
      // Each piece of a block goes back with its bitmap, the block with the last one.
      if (block)
        for (int32_t j = i; j < count; ++j) free_bytes(block + size_t(j) * n);
      else
        free_bytes(pixels);
      while (i > 0) qmos_free_bitmap(out[--i]);
      return false;
    }
  }
  if (block) *block_bytes = total;
  return true;
}

void qmos_prepare_bitmaps(int32_t width, int32_t height, int32_t count) {
  int32_t row_bytes = 0;
  size_t n = 0;
  if (bitmap_bytes(width, height, &row_bytes, &n)) large_buffers().prepare(n, count);
}

void qmos_hold_prepared_bitmaps(int32_t on) {
  large_buffers().hold(on != 0);
}

void qmos_drop_kept_bitmaps() {
  large_buffers().drop_kept();
}

qmBitmap* qmos_alloc_display_bitmap(int32_t width, int32_t height) {
  return qmos_alloc_bitmap(width, height);
}

void qmos_free_bitmap(qmBitmap* bitmap) {
  if (!bitmap) return;
  free_bytes(bitmap->pixels);
  std::free(bitmap);
}

int32_t qmos_bitmap_untouched_rows(const qmBitmap* bitmap, std::vector<uint8_t>* untouched) {
  untouched->assign(bitmap ? size_t(std::max(bitmap->height, 0)) : 0, 0);
  if (!bitmap || !bitmap->pixels || bitmap->height < 1 || bitmap->bytes_per_row < 1) return 0;
  constexpr uintptr_t kPage = 4096;
  constexpr uint64_t kPresent = uint64_t(1) << 63, kSwapped = uint64_t(1) << 62;
  const uintptr_t start = uintptr_t(bitmap->pixels);
  const size_t row = size_t(bitmap->bytes_per_row);
  const uintptr_t first = start / kPage, last = (start + row * size_t(bitmap->height) - 1) / kPage;
  // The system's word for each page: present, or swapped out; neither means never touched (or
  // given back, which reads as zero just the same).
  std::vector<uint64_t> pages(last - first + 1);
  const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const ssize_t want = ssize_t(pages.size() * sizeof(uint64_t));
  const ssize_t got = pread(fd, pages.data(), size_t(want), off_t(first * sizeof(uint64_t)));
  close(fd);
  if (got != want) return 0;
  int32_t count = 0;
  for (int32_t y = 0; y < bitmap->height; ++y) {
    const uintptr_t from = (start + size_t(y) * row) / kPage - first;
    const uintptr_t to = (start + size_t(y + 1) * row - 1) / kPage - first;
    bool touched = false;
    for (uintptr_t p = from; p <= to && !touched; ++p)
      touched = (pages[p] & (kPresent | kSwapped)) != 0;
    if (!touched) (*untouched)[size_t(y)] = 1, ++count;
  }
  return count;
}

int32_t qmos_lock_bitmap(const qmBitmap* bitmap, qmBitmapLock* lock) {
  if (!bitmap) {
    lock->locked = 0;
    return 0;
  }
  lock->pixels = bitmap->pixels;
  lock->locked = 1;
  lock->format = bitmap->format;
  lock->bytes_per_pixel = bitmap->bytes_per_pixel;
  lock->pixels_per_row = bitmap->bytes_per_row / bitmap->bytes_per_pixel;
  lock->width = bitmap->width;
  lock->height = bitmap->height;
  return 1;
}

void qmos_unlock_bitmap(qmBitmapLock*) {}

// --- planes ----------------------------------------------------------------------------------

namespace {

template <typename Plane>
Plane* alloc_plane(int32_t width, int32_t height, int32_t bpr, bool clear) {
  size_t n;
  if (!picture_size_allowed(width, height) || !buffer_size(height, bpr, &n)) return nullptr;
  auto* p = static_cast<Plane*>(std::calloc(1, sizeof(Plane)));
  if (!p) return nullptr;
  p->data = static_cast<uint8_t*>(alloc_plane_bytes(n, clear));
  if (!p->data) {
    std::free(p);
    return nullptr;
  }
  p->width = width;
  p->height = height;
  p->bytes_per_row = bpr;
  return p;
}

template <typename Plane>
void free_plane(Plane* p) {
  if (!p) return;
  if (!p->borrowed) free_bytes(p->data);
  std::free(p);
}

// Copies height x bytes-per-row bytes of the source into a new plane of the given size; never
// reads beyond the source plane when its size is known.
template <typename Plane>
Plane* copy_plane(const Plane* source, Plane* made) {
  if (!made) return nullptr;
  size_t n = size_t(made->height) * size_t(made->bytes_per_row);
  if (source->height > 0 || source->width > 0) {
    size_t have = size_t(source->height > 0 ? source->height : 0) *
                  size_t(source->bytes_per_row > 0 ? source->bytes_per_row : 0);
    if (have < n) n = have;
  }
  if (n && source->data) std::memcpy(made->data, source->data, n);
  return made;
}

}  // namespace

qmAlphaChannel* qmos_alloc_alpha(int32_t width, int32_t height, int32_t clear) {
  return alloc_plane<qmAlphaChannel>(width, height, alpha_bytes_per_row(width), clear != 0);
}

qmAlphaChannel* qmos_wrap_alpha(uint8_t* data, int32_t width, int32_t height,
                                int32_t bytes_per_row) {
  auto* p = static_cast<qmAlphaChannel*>(std::calloc(1, sizeof(qmAlphaChannel)));
  if (!p) return nullptr;
  p->data = data;
  p->width = width;
  p->height = height;
  p->bytes_per_row = bytes_per_row;
  p->borrowed = 1;
  return p;
}

void qmos_rewrap_alpha(qmAlphaChannel* alpha, uint8_t* data, int32_t bytes_per_row) {
  if (!alpha->borrowed) free_bytes(alpha->data);
  alpha->data = data;
  alpha->bytes_per_row = bytes_per_row;
  alpha->borrowed = 1;
}

void qmos_free_alpha(qmAlphaChannel* alpha) {
  free_plane(alpha);
}

qmAlphaChannel* alpha_plane_copy(const qmAlphaChannel* source, int32_t width, int32_t height) {
  if (!source) return nullptr;
  return copy_plane(source, qmos_alloc_alpha(width, height, 0));
}

qmMask* qmos_alloc_mask(int32_t width, int32_t height, int32_t clear) {
  return alloc_plane<qmMask>(width, height, mask_bytes_per_row(width), clear != 0);
}

qmMask* qmos_wrap_mask(uint8_t* data, int32_t bytes_per_row) {
  auto* p = static_cast<qmMask*>(std::calloc(1, sizeof(qmMask)));
  if (!p) return nullptr;
  p->data = data;
  p->bytes_per_row = bytes_per_row;
  p->borrowed = 1;
  return p;
}

void qmos_rewrap_mask(qmMask* mask, uint8_t* data, int32_t bytes_per_row) {
  if (!mask->borrowed) free_bytes(mask->data);
  mask->data = data;
  mask->bytes_per_row = bytes_per_row;
  mask->borrowed = 1;
}

void qmos_free_mask(qmMask* mask) {
  free_plane(mask);
}

qmMask* qmos_scratch_mask(uint8_t* data, int32_t width, int32_t height) {
  g_scratch_mask = qmMask{};
  g_scratch_mask.data = data;
  g_scratch_mask.width = width;
  g_scratch_mask.height = height;
  g_scratch_mask.bytes_per_row = mask_bytes_per_row(width);
  g_scratch_mask.borrowed = 1;
  return &g_scratch_mask;
}

namespace {

// Eight source bits from bit x on, the first in bit 7; reads only the bytes that hold them.
inline uint8_t mask_bits_at(const uint8_t* row, int32_t x) {
  const int32_t shift = x & 7;
  const uint8_t* b = row + (x >> 3);
  return shift ? uint8_t((b[0] << shift) | (b[1] >> (8 - shift))) : b[0];
}

}  // namespace

void qmos_mask_rect_op(qmMask* mask, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode) {
  if (!mask || mode == MASKAND || mode > MASKOR || mode < 0) return;
  for (int32_t j = 0; j < h; ++j) {
    uint8_t* row = mask->data + ptrdiff_t(y + j) * mask->bytes_per_row;
    // Bit by bit up to a byte boundary and after the last whole byte; whole bytes at once.
    int32_t i = 0;
    for (; i < w && ((x + i) & 7) != 0; ++i) mask_bit_combine(row, x + i, true, mode);
    for (; i + 8 <= w; i += 8) {
      uint8_t& b = row[(x + i) >> 3];
      b = mask_mode_combine(0xFF, b, mode);
    }
    for (; i < w; ++i) mask_bit_combine(row, x + i, true, mode);
  }
}

void qmos_blit_mask_bits(const qmMask* source, int32_t sx, int32_t sy, qmMask* dest, int32_t dx,
                         int32_t dy, int32_t w, int32_t h, int32_t mode) {
  if (!source || !dest || mode < MASKVISIBLE || mode > MASKOR) return;
  auto one = [mode](const uint8_t* srow, int32_t from, uint8_t* drow, int32_t to) {
    mask_bit_combine(drow, to, mask_bit(srow, from), mode);
  };
  for (int32_t j = 0; j < h; ++j) {
    const uint8_t* srow = source->data + ptrdiff_t(sy + j) * source->bytes_per_row;
    uint8_t* drow = dest->data + ptrdiff_t(dy + j) * dest->bytes_per_row;
    // Bit by bit up to a destination byte boundary and after the last whole byte; whole
    // destination bytes at once. Within one plane, bit by bit throughout: a bit may read what
    // the ones before it wrote.
    int32_t i = 0;
    for (; i < w && (((dx + i) & 7) != 0 || source->data == dest->data); ++i)
      one(srow, sx + i, drow, dx + i);
    for (; i + 8 <= w; i += 8) {
      uint8_t& d = drow[(dx + i) >> 3];
      d = mask_mode_combine(mask_bits_at(srow, sx + i), d, mode);
    }
    for (; i < w; ++i) one(srow, sx + i, drow, dx + i);
  }
}

// --- single pixels and lines -----------------------------------------------------------------

uint32_t qmos_read_pixel(const qmBitmap* bitmap, int32_t x, int32_t y) {
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return 0;
  const uint32_t p = bitmap->pixels[ptrdiff_t(y) * (bitmap->bytes_per_row / 4) + x];
  return word_to_rgb(p, bitmap->format);
}

uint32_t qmos_read_pixel(const qmMask* mask, int32_t x, int32_t y) {
  if (!mask || x < 0 || y < 0 || x >= mask->width || y >= mask->height) return 0;
  return mask_bit(mask->data + ptrdiff_t(y) * mask->bytes_per_row, x) ? 1 : 0;
}

void qmos_write_pixel(qmBitmap* bitmap, int32_t x, int32_t y, uint32_t colour) {
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return;
  bitmap->pixels[ptrdiff_t(y) * (bitmap->bytes_per_row / 4) + x] =
      color_to_pixel_format(colour & 0xFFFFFF, bitmap->format);
}

void qmos_write_pixel(qmMask* mask, int32_t x, int32_t y, int32_t mode) {
  if (!mask || x < 0 || y < 0 || x >= mask->width || y >= mask->height) return;
  mask_bit_combine(mask->data + ptrdiff_t(y) * mask->bytes_per_row, x, true, mode);
}

void qmos_draw_line(qmBitmap* bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    uint32_t colour) {
  if (!bitmap) return;
  const uint32_t value = color_to_pixel_format(colour & 0xFFFFFF, bitmap->format);
  const int32_t ppr = bitmap->bytes_per_row / 4;
  int32_t x = int16_t(x1), y = int16_t(y1);
  const int32_t xe = int16_t(x2), ye = int16_t(y2);
  const int32_t dx = xe > x ? xe - x : x - xe, sx = xe > x ? 1 : -1;
  const int32_t dy = ye > y ? ye - y : y - ye, sy = ye > y ? 1 : -1;
  int32_t err = dx - dy;
  for (;;) {
    if (x >= 0 && y >= 0 && x < bitmap->width && y < bitmap->height)
      bitmap->pixels[ptrdiff_t(y) * ppr + x] = value;
    if (x == xe && y == ye) break;
    const int32_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

// --- blits -----------------------------------------------------------------------------------

void BLTBITMAP(const qmBitmap* source, int32_t sx, int32_t sy, qmBitmap* dest, int32_t dx,
               int32_t dy, int32_t w, int32_t h) {
  if (!dest) {
    std::fputs("ERROR! BLTBITMAP() CALLED WITH DST=NULL!\n", stderr);
    return;
  }
  if (!source) return;
  // The pixel buffers are the bitmaps' own (no lock to take), and 32-bit rows are the rule.
  if (source->bytes_per_pixel == 4)
    copy_loop(source->pixels, dest->pixels, sx, sy, dx, dy, w, h, source->bytes_per_row / 4,
              dest->bytes_per_pixel == 4 ? dest->bytes_per_row / 4
                                         : dest->bytes_per_row / dest->bytes_per_pixel,
              0);
}

void BLTMASK(const qmBitmap* source, int32_t sx, int32_t sy, qmBitmap* dest, int32_t dx, int32_t dy,
             int32_t w, int32_t h, const qmMask* mask) {
  if (!dest) {
    std::fputs("ERROR! BLTMASK() CALLED WITH DST=NULL!\n", stderr);
    return;
  }
  if (!source || !mask) return;
  qmBitmapLock s, d;
  qmos_lock_bitmap(source, &s);
  qmos_lock_bitmap(dest, &d);
  if (s.bytes_per_pixel == 4)
    mask_copy_loop(s.pixels, d.pixels, mask->data, sx, sy, dx, dy, w, h, s.pixels_per_row,
                   mask->bytes_per_row, d.pixels_per_row, 0);
  qmos_unlock_bitmap(&d);
  qmos_unlock_bitmap(&s);
}

void BLTTEMPLATE(const qmMask* tmpl, int32_t sx, int32_t sy, qmBitmap* dest, int32_t dx, int32_t dy,
                 int32_t w, int32_t h, uint32_t colour) {
  if (!dest) {
    std::fputs("ERROR! BLTTEMPLATE() CALLED WITH DST=NULL!\n", stderr);
    return;
  }
  if (!tmpl) return;
  qmBitmapLock d;
  qmos_lock_bitmap(dest, &d);
  if (d.bytes_per_pixel == 4)
    template_loop(tmpl->data, d.pixels, sx, sy, dx, dy, w, h, tmpl->bytes_per_row, d.pixels_per_row,
                  color_to_pixel_format(colour, d.format));
  qmos_unlock_bitmap(&d);
}

void qmos_fill_bitmap_rect(qmBitmap* bitmap, int32_t x, int32_t y, int32_t w, int32_t h,
                           uint32_t colour) {
  if (!bitmap) return;
  qmBitmapLock d;
  qmos_lock_bitmap(bitmap, &d);
  if (d.bytes_per_pixel == 4)
    fill_loop(d.pixels, d.pixels_per_row, x, y, w, h, color_to_pixel_format(colour, d.format));
  qmos_unlock_bitmap(&d);
}

// --- packed ARGB buffers ---------------------------------------------------------------------

void qmos_bitmap_row_to_argb(const qmBitmapLock& lock, int32_t y, int32_t width, uint32_t* dst) {
  const uint32_t* src = lock.pixels + ptrdiff_t(y) * lock.pixels_per_row;
  switch (lock.format) {
    case PIXFMT_XRGB:
      std::memcpy(dst, src, size_t(width) * 4);
      break;
    case PIXFMT_BGRX:
      for (int32_t x = 0; x < width; ++x) dst[x] = swap_bytes(src[x]);
      break;
    case PIXFMT_RGBX:
      for (int32_t x = 0; x < width; ++x) dst[x] = src[x] >> 8;
      break;
    case PIXFMT_XBGR:
      for (int32_t x = 0; x < width; ++x) dst[x] = swap_bytes(src[x]) >> 8;
      break;
    default:
      break;  // other formats never come out of qmos_alloc_bitmap
  }
}

uint32_t* qmos_bitmap_to_argb(const qmBitmap* bitmap, int32_t width, int32_t height) {
  if (!bitmap || width < 0 || height < 0 || width > bitmap->width || height > bitmap->height)
    return nullptr;
  auto* out = static_cast<uint32_t*>(alloc_bytes(size_t(width) * size_t(height) * 4, false));
  if (!out) return nullptr;
  qmBitmapLock s;
  qmos_lock_bitmap(bitmap, &s);
  for (int32_t y = 0; y < height; ++y)
    qmos_bitmap_row_to_argb(s, y, width, out + ptrdiff_t(y) * width);
  qmos_unlock_bitmap(&s);
  return out;
}

int32_t qmos_scale_bitmap(const uint32_t* argb, int32_t transparent, int32_t width, int32_t height,
                          int32_t row_length, qmBitmap** out_bitmap, qmMask** out_mask,
                          int32_t (*between_bands)()) {
  // A band of rows is a few milliseconds of work however wide the picture.
  constexpr int64_t kBandPixels = int64_t(1) << 20;
  const int32_t band = int32_t(std::clamp<int64_t>(kBandPixels / std::max(width, 1), 1, INT32_MAX));
  qmBitmap* bm = qmos_alloc_bitmap(width, height);
  if (!bm) return ERR_MEM;
  qmMask* mask = nullptr;
  if (transparent != -1 && !(mask = qmos_alloc_mask(width, height, 1))) {
    qmos_free_bitmap(bm);
    return ERR_MEM;
  }
  qmBitmapLock d;
  qmos_lock_bitmap(bm, &d);
  int32_t err = 0;
  for (int32_t y0 = 0; y0 < height && !err; y0 += band) {
    if (between_bands && (err = between_bands())) break;
    const int32_t rows = std::min(band, height - y0);
    for (int32_t y = y0; y < y0 + rows; ++y) {
      const uint32_t* src = argb + ptrdiff_t(y) * row_length;
      uint32_t* dst = d.pixels + ptrdiff_t(y) * d.pixels_per_row;
      for (int32_t x = 0; x < width; ++x) dst[x] = swap_bytes(src[x]);  // format 11
    }
    if (mask)
      mask_from_color(argb + ptrdiff_t(y0) * row_length,
                      mask->data + size_t(y0) * size_t(mask->bytes_per_row), width, rows,
                      mask->bytes_per_row, uint32_t(transparent), row_length, 0xFFFFFF);
  }
  qmos_unlock_bitmap(&d);
  if (err) {
    qmos_free_mask(mask);
    qmos_free_bitmap(bm);
    return err;
  }
  *out_bitmap = bm;
  if (out_mask)
    *out_mask = mask;
  else
    qmos_free_mask(mask);
  return 0;
}

size_t qmos_bitmap_bytes(int32_t width, int32_t height) {
  int32_t row_bytes = 0;
  size_t n = 0;
  return bitmap_bytes(width, height, &row_bytes, &n) ? n : 0;
}

int32_t qmos_bitmap_from_pixels(uint32_t* argb, int32_t transparent, int32_t width, int32_t height,
                                qmBitmap** out_bitmap, qmMask** out_mask,
                                int32_t (*between_bands)()) {
  constexpr int64_t kBandPixels = int64_t(1) << 20;
  const int32_t band = int32_t(std::clamp<int64_t>(kBandPixels / std::max(width, 1), 1, INT32_MAX));
  int32_t row_bytes = 0;
  size_t n = 0;
  if (!bitmap_bytes(width, height, &row_bytes, &n)) return ERR_MEM;
  qmMask* mask = nullptr;
  if (transparent != -1 && !(mask = qmos_alloc_mask(width, height, 1))) return ERR_MEM;
  qmBitmap* bm = bitmap_record(width, height, row_bytes, argb);
  int32_t err = bm ? 0 : ERR_MEM;
  // The mask reads the colours before they move.
  for (int32_t y0 = 0; mask && y0 < height && !err; y0 += band) {
    if (between_bands && (err = between_bands())) break;
    mask_from_color(
        argb + ptrdiff_t(y0) * width, mask->data + size_t(y0) * size_t(mask->bytes_per_row), width,
        std::min(band, height - y0), mask->bytes_per_row, uint32_t(transparent), width, 0xFFFFFF);
  }
  // Rows move from the last up and each from its end: a row's new place lies at or beyond its
  // old one, and past the old places of the rows above, so every word is read before it is
  // written over.
  const ptrdiff_t ppr = row_bytes / 4;
  for (int32_t y1 = height; y1 > 0 && !err; y1 -= band) {
    if (between_bands && (err = between_bands())) break;
    for (int32_t y = y1 - 1; y >= std::max(y1 - band, 0); --y) {
      const uint32_t* src = argb + ptrdiff_t(y) * width;
      uint32_t* dst = argb + ptrdiff_t(y) * ppr;
      int32_t x = width;
      // Four words are read before they are written: safe however near the new place lies.
      for (; x >= 4; x -= 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x - 4), swap_bytes4(v));
      }
      while (x-- > 0) dst[x] = swap_bytes(src[x]);  // format 11
    }
  }
  if (err) {
    if (bm) std::free(bm);
    qmos_free_mask(mask);
    return err;
  }
  *out_bitmap = bm;
  if (out_mask)
    *out_mask = mask;
  else
    qmos_free_mask(mask);
  return 0;
}

void qmos_free_pixels(uint32_t* buffer) {
  free_bytes(buffer);
}

}  // namespace qm

#include "platform/ffmpeg_input.h"

#include <cerrno>
#include <cstring>

#include "engine/errcodes.h"

namespace qm {

namespace {

constexpr int kIOBufferSize = 32768;

int io_read(void* opaque, uint8_t* buffer, int size) {
  auto* in = static_cast<FFmpegInput*>(opaque);
  const int64_t n = in->io.read(in->io.opaque, buffer, size);
  if (n < 0) return AVERROR(EIO);
  if (n == 0) return AVERROR_EOF;
  in->pos += n;
  return int(n);
}

int64_t io_seek(void* opaque, int64_t offset, int whence) {
  auto* in = static_cast<FFmpegInput*>(opaque);
  if (whence & AVSEEK_SIZE) return in->io.size;
  int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      base = in->pos;
      break;
    case SEEK_END:
      base = in->io.size;
      break;
    default:
      return AVERROR(EINVAL);
  }
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return AVERROR(EINVAL);
  const int64_t at = in->io.seek(in->io.opaque, target);
  if (at < 0) return AVERROR(EIO);
  in->pos = at;
  return at;
}

int refuse_open(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

bool read_at(const qmAudioFileIO& io, int64_t at, uint8_t* out, int64_t n) {
  if (io.seek(io.opaque, at) != at) return false;
  for (int64_t got = 0; got < n;) {
    const int64_t r = io.read(io.opaque, out + got, n - got);
    if (r <= 0) return false;
    got += r;
  }
  return true;
}

// FFmpeg's RIFF readers take a metadata list (LIST INFO and its tags) into cleared memory at the
// sizes the file claims, checked only against the list's own claimed end: an 8 KB WAVE whose
// LIST claims 3.5 GB made it take 2 GB before it gave up. So in a RIFF file (WAVE, AVI, RF64)
// every chunk but the sound or picture data must end within the file, or a little past it where
// the file was cut; else the file is not handed to FFmpeg. The AVI reader walks into every list
// before the frames (hdrl, strl) and meets an INFO list at any depth there, so the walk goes
// into lists as well: a 320-byte AVI with such a list inside hdrl took 2 GB.
bool riff_claims_fit(const qmAudioFileIO& io) {
  constexpr int64_t kCutSlack = int64_t(1) << 20;
  constexpr int32_t kMostChunks = 100000;
  uint8_t h[12];
  if (!read_at(io, 0, h, 12)) return true;  // too short for FFmpeg to take as RIFF anyway
  if (std::memcmp(h, "RIFF", 4) != 0 && std::memcmp(h, "RF64", 4) != 0 &&
      std::memcmp(h, "BW64", 4) != 0)
    return true;
  int64_t at = 12;
  for (int32_t n = 0; at + 12 <= io.size; ++n) {
    // Real files have tens of chunks besides their data; a long run of empty ones is a way
    // around the walk.
    if (n == kMostChunks) return false;
    if (!read_at(io, at, h, 12)) return true;
    const int64_t size =
        int64_t(h[4]) | int64_t(h[5]) << 8 | int64_t(h[6]) << 16 | int64_t(h[7]) << 24;
    // The data, and an AVI's frames, index and further segments (RIFF AVIX), may run past
    // the end of a cut file by any amount.
    const bool data = std::memcmp(h, "data", 4) == 0 || std::memcmp(h, "idx1", 4) == 0 ||
                      std::memcmp(h, "RIFF", 4) == 0 ||
                      (std::memcmp(h, "LIST", 4) == 0 && std::memcmp(h + 8, "movi", 4) == 0);
    const int64_t end = at + 8 + size + (size & 1);
    if (end > io.size) return data || end - io.size <= kCutSlack;
    const bool list = std::memcmp(h, "LIST", 4) == 0 && size >= 4;
    at = list && !data ? at + 12 : end;
  }
  return true;
}

}  // namespace

const char* ffmpeg_format_name(const AVFormatContext* fmt, const FFmpegFormatName* table, size_t count) {
  const char* demuxer = fmt->iformat->name;
  for (size_t i = 0; i < count; ++i) {
    const size_t n = std::strlen(table[i].demuxer);
    if (std::strncmp(demuxer, table[i].demuxer, n) == 0 && (demuxer[n] == 0 || demuxer[n] == ',')) {
      return table[i].name;
    }
  }
  return "Unknown";
}

int32_t ffmpeg_input_open(FFmpegInput* in, const char* allowed, int32_t refused) {
  if (!riff_claims_fit(in->io) || in->io.seek(in->io.opaque, 0) != 0) return refused;
  in->pos = 0;
  auto* buffer = static_cast<uint8_t*>(ff.av_malloc(kIOBufferSize));
  if (!buffer) return ERR_MEM;
  in->avio = ff.avio_alloc_context(buffer, kIOBufferSize, 0, in, io_read, nullptr, io_seek);
  if (!in->avio) {
    ff.av_free(buffer);
    return ERR_MEM;
  }
  in->fmt = ff.avformat_alloc_context();
  if (!in->fmt) {
    ffmpeg_input_close(in);
    return ERR_MEM;
  }
  in->fmt->pb = in->avio;
  in->fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
  in->fmt->io_open = refuse_open;
  AVDictionary* options = nullptr;
  ff.av_dict_set(&options, "format_whitelist", allowed, 0);
  // No protocol is called "none": whatever asks for one gets nothing.
  ff.av_dict_set(&options, "protocol_whitelist", "none", 0);
  const int r = ff.avformat_open_input(&in->fmt, "", nullptr, &options);
  ff.av_dict_free(&options);
  if (r < 0) {  // the failed open freed the context
    in->fmt = nullptr;
    ffmpeg_input_close(in);
    return r == AVERROR(ENOMEM) ? ERR_MEM : refused;
  }
  return 0;
}

void ffmpeg_input_close(FFmpegInput* in) {
  if (in->fmt) ff.avformat_close_input(&in->fmt);
  if (in->avio) {
    ff.av_freep(&in->avio->buffer);
    ff.avio_context_free(&in->avio);
  }
}

}  // namespace qm

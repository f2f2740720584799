// Movies over FFmpeg, judged by ffmpeg's own command line: exact frames by number and by time,
// the buffer reused or rewound, and files that are not movies refused.
#include "platform/movie.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/endian.h"
#include "engine/errcodes.h"
#include "tests/peak_memory.h"
#include "tests/platform/movie_file.h"
#include "tests/runtime/os/scratch.h"

namespace {

using namespace qm;

using File = qmtest::File;

class Movie : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new qmtest::ScratchDir;
    const std::string src =
        "ffmpeg -v error -f lavfi -i testsrc=duration=3:size=160x120:rate=25 -f lavfi -i "
        "sine=frequency=1000:duration=3 ";
    const std::string cmds[] = {
        src + "-c:v mpeg4 -c:a aac -y " + path("v.mp4"),
        src + "-c:v mpeg4 -c:a pcm_s16le -y " + path("v.avi"),
        src + "-c:v mpeg4 -g 10 -an -movflags frag_keyframe+empty_moov -y " + path("f.mp4"),
        src + "-c:v libvpx -c:a libvorbis -y " + path("v.webm"),
        src + "-c:v mpeg2video -c:a mp2 -y " + path("v.ts"),
        src + "-c:v mpeg1video -c:a mp2 -f mpeg -y " + path("v.mpg"),
        src + "-c:v libtheora -c:a libvorbis -y " + path("v.ogv"),
        // Frames reordered (B-frames): decode order is not display order. The H.264 encoder's
        // defaults do it; AVI has no presentation times.
        src + "-c:v libx264 -pix_fmt yuv420p -c:a aac -y " + path("b.mp4"),
        src + "-c:v mpeg4 -bf 2 -c:a pcm_s16le -y " + path("b.avi"),
        "ffmpeg -v error -f lavfi -i sine=duration=1 -y " + path("a.wav"),
        "ffmpeg -v error -f lavfi -i sine=duration=1 -c:a aac -y " + path("a.mp4"),
    };
    for (const std::string& cmd : cmds) ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::string path(const std::string& name) { return *dir_ / name; }

  // ffmpeg's picture for a frame number (from 1) or a time, as BGR0 words.
  static std::vector<uint32_t> reference(const std::string& file, const std::string& select) {
    const std::string out = path("ref.raw");
    const std::string cmd = "ffmpeg -v error -i " + file + " " + select +
                            " -frames:v 1 -f rawvideo -pix_fmt bgr0 -y " + out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<uint32_t> words(160 * 120);
    FILE* f = std::fopen(out.c_str(), "rb");
    if (!f) return {};
    const size_t got = std::fread(words.data(), 4, words.size(), f);
    std::fclose(f);
    EXPECT_EQ(got, words.size());
    return words;
  }
  static inline qmtest::ScratchDir* dir_ = nullptr;
};

double psnr(const uint32_t* a, const std::vector<uint32_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const double d = double((a[i] >> shift) & 255) - double((b[i] >> shift) & 255);
      sum += d * d;
    }
  }
  if (sum == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (sum / double(b.size() * 3)));
}

TEST_F(Movie, OpensAllowedFormatsAndDescribesThem) {
  struct Case {
    const char* file;
    const char* format;
  } cases[] = {{"v.mp4", "MPEG-4"}, {"v.avi", "AVI"},     {"v.webm", "Matroska"},
               {"v.ts", "MPEG-TS"}, {"v.mpg", "MPEG-PS"}, {"v.ogv", "Ogg"}};
  for (const Case& c : cases) {
    File file(path(c.file));
    qmMovie* m = nullptr;
    qmMovieInfo info;
    ASSERT_EQ(platform_movie_open(file.io, &m, &info), 0) << c.file;
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_NEAR(double(info.duration_ms), 3000, 60) << c.file;
    EXPECT_TRUE(info.seekable);
    EXPECT_EQ(info.frames, 75) << c.file;
    EXPECT_STREQ(info.format, c.format);
    platform_movie_close(m);
  }
  // Sound alone, in a movie container or not, is no movie.
  for (const char* name : {"a.wav", "a.mp4"}) {
    File file(path(name));
    EXPECT_FALSE(platform_movie_probe(file.io)) << name;
    qmMovie* m = nullptr;
    qmMovieInfo info;
    EXPECT_EQ(platform_movie_open(file.io, &m, &info), ERR_LOADVIDEO) << name;
  }
}

using Bytes = std::vector<uint8_t>;

Bytes file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const std::string& name, const Bytes& b) {
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A file that claims far more than it holds is refused at once, without the memory its claims
// would take.
void expect_refused_at_once(const std::string& name, const char* what) {
  File file(name);
  const long before = qmtest::peak_kb();
  qmMovie* m = nullptr;
  qmMovieInfo info;
  EXPECT_EQ(platform_movie_open(file.io, &m, &info), ERR_LOADVIDEO) << what;
  EXPECT_LT(qmtest::peak_kb() - before, 256 * 1024) << "KB more at the peak, " << what;
  if (m) platform_movie_close(m);
}

// FFmpeg's AVI reader takes an INFO list met anywhere before the frames, a list inside hdrl
// too, into cleared memory at the sizes its tags claim: such a list must fit the file.
TEST_F(Movie, AListInsideTheHeaderMustFitTheFile) {
  const Bytes avi = file_bytes(path("v.avi"));
  ASSERT_GT(avi.size(), 24u);
  ASSERT_EQ(std::string(avi.begin() + 12, avi.begin() + 16), "LIST");
  ASSERT_EQ(std::string(avi.begin() + 20, avi.begin() + 24), "hdrl");
  // The file with a list holding one 16-byte ISFT tag at the start of hdrl, after as many empty
  // chunks as asked; the sizes given are the list's and the tag's claims.
  const auto with_list = [&](const char* name, uint32_t list_size, uint32_t tag_size,
                             int32_t empty_chunks = 0) {
    Bytes list(36, 'a');
    std::copy_n("LIST....INFOISFT....", 20, list.begin());
    put_le32(&list[4], list_size);
    put_le32(&list[16], tag_size);
    Bytes empty(size_t(empty_chunks) * 8, 0);
    for (size_t at = 0; at < empty.size(); at += 8) std::copy_n("JUNK", 4, empty.begin() + at);
    list.insert(list.begin(), empty.begin(), empty.end());
    Bytes b = avi;
    b.insert(b.begin() + 24, list.begin(), list.end());
    put_le32(&b[4], get_le32(&b[4]) + uint32_t(list.size()));
    put_le32(&b[16], get_le32(&b[16]) + uint32_t(list.size()));
    write_bytes(path(name), b);
    return path(name);
  };
  {
    File file(with_list("fits.avi", 28, 16));
    qmMovie* m = nullptr;
    qmMovieInfo info;
    ASSERT_EQ(platform_movie_open(file.io, &m, &info), 0);
    EXPECT_EQ(info.frames, 75);
    platform_movie_close(m);
  }
  expect_refused_at_once(with_list("claims.avi", 0xD3FF001A, 0x7C000000), "list in hdrl");
  // Also behind more empty chunks than any real file has, and in a file cut after the list.
  expect_refused_at_once(with_list("claims.avi", 0xD3FF001A, 0x7C000000, 100000),
                         "behind empty chunks");
  Bytes cut = file_bytes(with_list("claims.avi", 0xD3FF001A, 0x7C000000));
  cut.resize(24 + 36);
  write_bytes(path("cut.avi"), cut);
  expect_refused_at_once(path("cut.avi"), "cut");
}

// The file with its header (moov, after the frames) compressed as old QuickTime files have it.
Bytes compress_header(const Bytes& file) {
  const auto at = std::search(file.begin(), file.end(), "moov", "moov" + 4) - 4;
  Bytes packed(compressBound(uLong(file.end() - at)));
  uLongf n = packed.size();
  EXPECT_EQ(compress2(packed.data(), &n, &*at, uLong(file.end() - at), 9), Z_OK);
  packed.resize(n);
  Bytes b(file.begin(), at);
  Bytes box(40, 0);
  std::copy_n("....moov....cmov....dcomzlib....cmvd....", 40, box.begin());
  put_be32(&box[0], uint32_t(40 + n));
  put_be32(&box[8], uint32_t(32 + n));
  put_be32(&box[16], 12);
  put_be32(&box[28], uint32_t(12 + n));
  put_be32(&box[36], uint32_t(file.end() - at));
  b.insert(b.end(), box.begin(), box.end());
  b.insert(b.end(), packed.begin(), packed.end());
  return b;
}

// FFmpeg's QuickTime reader makes an index entry for each sample a track claims; where all
// samples share one size, or a fragment's default, the count stands alone. Claims of 85 million
// frames in a plain MP4, in its compressed header, and in a fragmented MP4, whose own frames
// play, as do those of the plain one's compressed header.
TEST_F(Movie, SampleCountsMustFitTheFile) {
  const auto box = [](const Bytes& b, const char* type) {
    const auto at = std::search(b.begin(), b.end(), type, type + 4);
    return at == b.end() ? size_t(0) : size_t(at - b.begin()) - 4;
  };
  write_bytes(path("cmov.mp4"), compress_header(file_bytes(path("v.mp4"))));
  for (const char* name : {"f.mp4", "cmov.mp4"}) {
    File file(path(name));
    qmMovie* m = nullptr;
    qmMovieInfo info;
    ASSERT_EQ(platform_movie_open(file.io, &m, &info), 0) << name;
    const uint32_t* pixels = nullptr;
    int32_t w = 0, h = 0, row = 0;
    EXPECT_EQ(platform_movie_get_frame(m, 40, MOVIE_FRAME_BY_NUMBER, &pixels, &w, &h, &row), 0);
    EXPECT_GE(psnr(pixels, reference(path(name), "-vf 'select=eq(n\\,39)'")), 40) << name;
    platform_movie_close(m);
  }
  Bytes plain = file_bytes(path("v.mp4"));
  const size_t stsz = box(plain, "stsz");
  ASSERT_NE(stsz, 0u);
  put_be32(&plain[stsz + 12], 1);  // every sample one byte
  put_be32(&plain[stsz + 16], 85000000);
  const size_t stsc = box(plain, "stsc");
  ASSERT_NE(stsc, 0u);
  put_be32(&plain[stsc + 20], 85000000);  // all in the first chunk
  write_bytes(path("stsz.mp4"), plain);
  expect_refused_at_once(path("stsz.mp4"), "stsz");
  write_bytes(path("stsz_cmov.mp4"), compress_header(plain));
  expect_refused_at_once(path("stsz_cmov.mp4"), "stsz in a compressed header");
  // FFmpeg takes a file for QuickTime by any box it knows on the first level, not the first.
  std::copy_n("ftpy", 4, plain.begin() + 4);
  write_bytes(path("stsz_unknown_first.mp4"), plain);
  expect_refused_at_once(path("stsz_unknown_first.mp4"), "stsz behind an unknown first box");

  Bytes fragmented = file_bytes(path("f.mp4"));
  const size_t trun = box(fragmented, "trun");
  ASSERT_NE(trun, 0u);
  fragmented[trun + 9] = 0;  // the fragment's default size for every sample
  fragmented[trun + 10] = 0;
  fragmented[trun + 11] &= 1;
  put_be32(&fragmented[trun + 12], 85000000);
  write_bytes(path("trun.mp4"), fragmented);
  expect_refused_at_once(path("trun.mp4"), "trun");
}

// A movie padded with zeros to its end (a recording's space taken ahead): the padding is one box
// of no name FFmpeg reads, and the open reads little of it.
TEST_F(Movie, PaddingIsNotReadAtTheOpen) {
  const std::string padded = path("padded.mp4");
  write_bytes(padded, file_bytes(path("v.mp4")));
  std::filesystem::resize_file(padded, uintmax_t(1) << 30);
  File file(padded);
  struct Counted {
    File* file;
    int64_t bytes = 0;
  } counted{&file};
  qmMovieIO io = file.io;
  io.opaque = &counted;
  io.read = [](void* o, uint8_t* b, int64_t n) -> int64_t {
    auto* c = static_cast<Counted*>(o);
    const int64_t got = c->file->io.read(c->file->io.opaque, b, n);
    if (got > 0) c->bytes += got;
    return got;
  };
  io.seek = [](void* o, int64_t at) -> int64_t {
    auto* c = static_cast<Counted*>(o);
    return c->file->io.seek(c->file->io.opaque, at);
  };
  qmMovie* m = nullptr;
  qmMovieInfo info;
  ASSERT_EQ(platform_movie_open(io, &m, &info), 0);
  EXPECT_EQ(info.frames, 75);
  platform_movie_close(m);
  EXPECT_LT(counted.bytes, int64_t(16) << 20);
}

TEST_F(Movie, FramesByNumberAndTimeAreFFmpegs) {
  for (const char* name : {"v.mp4", "v.avi", "v.webm", "v.ts", "v.mpg", "v.ogv"}) {
    const std::string file_name = path(name);
    File file(file_name);
    qmMovie* m = nullptr;
    qmMovieInfo info;
    ASSERT_EQ(platform_movie_open(file.io, &m, &info), 0);
    const uint32_t* pixels = nullptr;
    int32_t w = 0, h = 0, row = 0;
    // Forward, the same again, then back: every path through the buffer and the decoder.
    for (int64_t n : {1, 40, 40, 75, 2, 74}) {
      ASSERT_EQ(platform_movie_get_frame(m, n, MOVIE_FRAME_BY_NUMBER, &pixels, &w, &h, &row), 0)
          << name << " frame " << n;
      EXPECT_EQ(w, 160);
      EXPECT_EQ(h, 120);
      EXPECT_EQ(row, 160);
      const auto ref = reference(file_name, "-vf 'select=eq(n\\," + std::to_string(n - 1) + ")'");
      EXPECT_GE(psnr(pixels, ref), 40) << name << " frame " << n;
    }
    for (int64_t ms : {1600, 0, 2999}) {
      ASSERT_EQ(platform_movie_get_frame(m, ms, MOVIE_FRAME_BY_TIME, &pixels, &w, &h, &row), 0)
          << name << " at " << ms;
      // The frame shown at that time: 25 frames a second from 0.
      const auto ref = reference(file_name, "-vf 'select=eq(n\\," + std::to_string(ms / 40) + ")'");
      EXPECT_GE(psnr(pixels, ref), 40) << name << " at " << ms;
    }
    for (int64_t n : {int64_t(0), int64_t(-1), int64_t(76), INT64_MAX}) {
      EXPECT_EQ(platform_movie_get_frame(m, n, MOVIE_FRAME_BY_NUMBER, &pixels, &w, &h, &row),
                ERR_VIDEOFRAME)
          << name << " frame " << n;
    }
    EXPECT_EQ(platform_movie_get_frame(m, 7, MOVIE_FRAME_BY_NUMBER, &pixels, &w, &h, &row), 0);
    EXPECT_GE(psnr(pixels, reference(file_name, "-vf 'select=eq(n\\,6)'")), 40) << name;
    platform_movie_close(m);
  }
}

// Frames of streams whose codec reorders them, by number and by time, against ffmpeg's decode of
// every frame and ffprobe's list of their times.
TEST_F(Movie, ReorderedFramesComeInPresentationOrder) {
  for (const char* file_name : {"b.mp4", "b.avi"}) {
    SCOPED_TRACE(file_name);
    const std::string name = path(file_name);
    // Every decoded frame once, as it comes: not fitted to a constant rate, which would repeat
    // the AVI's first frame (its first time stamp is one frame in) and drop its last.
    ASSERT_EQ(std::system(("ffmpeg -v error -i " + name +
                           " -fps_mode passthrough -f rawvideo -pix_fmt bgr0 -y " + path("all.raw"))
                              .c_str()),
              0);
    std::vector<uint32_t> all(75 * 160 * 120);
    FILE* raw = std::fopen(path("all.raw").c_str(), "rb");
    ASSERT_TRUE(raw);
    ASSERT_EQ(std::fread(all.data(), 4, all.size(), raw), all.size());
    std::fclose(raw);
    std::vector<int64_t> times_ms;
    std::istringstream list(
        qmtest::shell("ffprobe -v error -select_streams v -show_entries "
                      "frame=best_effort_timestamp_time "
                      "-of default=nw=1:nk=1 " +
                      name));
    // The last frame out of a decoder that AVI gives no presentation times has none ("N/A").
    for (std::string t; list >> t;) {
      times_ms.push_back(t == "N/A" ? -1 : std::llround(std::stod(t) * 1000));
    }
    ASSERT_EQ(times_ms.size(), 75u);
    // The largest difference in a channel from frame index i of ffmpeg's decode.
    const auto off_by = [&](const uint32_t* pixels, size_t i) {
      int most = 0;
      for (size_t p = 0; p < 160 * 120; ++p) {
        for (int shift = 0; shift < 24; shift += 8) {
          const int ours = int((pixels[p] >> shift) & 255);
          const int theirs = int((all[i * 160 * 120 + p] >> shift) & 255);
          most = std::max(most, std::abs(ours - theirs));
        }
      }
      return most;
    };
    File file(name);
    qmMovie* m = nullptr;
    qmMovieInfo info;
    ASSERT_EQ(platform_movie_open(file.io, &m, &info), 0);
    EXPECT_EQ(info.frames, 75);
    const uint32_t* pixels = nullptr;
    int32_t w = 0, h = 0, row = 0;
    std::vector<int64_t> numbers;
    for (int64_t n = 1; n <= 75; ++n) numbers.push_back(n);
    for (int64_t n : {74, 3, 40, 1, 75, 12}) numbers.push_back(n);
    for (int64_t n : numbers) {
      ASSERT_EQ(platform_movie_get_frame(m, n, MOVIE_FRAME_BY_NUMBER, &pixels, &w, &h, &row), 0)
          << n;
      ASSERT_EQ(row, 160);
      EXPECT_LE(off_by(pixels, size_t(n - 1)), 1) << "frame " << n;
    }
    // At a frame's time and just before the next one's, that frame is shown.
    for (size_t i : {size_t(0), size_t(2), size_t(3), size_t(50), size_t(4), size_t(73)}) {
      ASSERT_GE(times_ms[i], 0);
      for (int64_t ms : {times_ms[i], times_ms[i] + 39}) {
        ASSERT_EQ(platform_movie_get_frame(m, ms, MOVIE_FRAME_BY_TIME, &pixels, &w, &h, &row), 0)
            << ms;
        EXPECT_LE(off_by(pixels, i), 1) << "at " << ms << " ms";
      }
    }
    platform_movie_close(m);
  }
}

}  // namespace

// Pictures of every width the scaler treats apart (each width up to 64, then widths that are no
// multiple of 8 or 16, at two heights), grabbed and played under a heap whose blocks end at a page
// that may not be touched: libswscale's vector code writes whole steps past a tight row, and
// leaves the last pixels of a row unwritten where the step has no room. Each picture must be
// ffmpeg's own decode of the file, to the last column.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/movie.h"
#include "platform/platform.h"
#include "tests/platform/guarded_heap.h"
#include "tests/platform/movie_file.h"
#include "tests/runtime/os/scratch.h"

namespace {

using namespace qm;

struct Size {
  int32_t w, h;
  std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

std::vector<Size> sizes() {
  std::vector<int32_t> widths;
  for (int32_t w = 1; w <= 64; ++w) widths.push_back(w);
  for (int32_t w : {200, 636, 854, 1000, 1032}) widths.push_back(w);
  std::vector<Size> out;
  for (int32_t w : widths) {
    for (int32_t h : {7, 150}) out.push_back({w, h});
  }
  return out;
}

class MovieWidths : public ::testing::Test {
 protected:
  // One Motion JPEG AVI of three frames per size, and ffmpeg's decode of each one's first frame,
  // made by two ffmpeg runs. Each of the many coders and filters on one thread: with a pool of
  // threads each, the runs take ten times as long.
  static void SetUpTestSuite() {
    dir_ = new qmtest::ScratchDir;
    const std::vector<Size> all = sizes();
    std::string graph = "[0]split=" + std::to_string(all.size());
    for (size_t i = 0; i < all.size(); ++i) graph += "[s" + std::to_string(i) + "]";
    std::string outputs;
    for (size_t i = 0; i < all.size(); ++i) {
      graph += ";[s" + std::to_string(i) + "]scale=" + std::to_string(all[i].w) + ":" +
               std::to_string(all[i].h) + "[o" + std::to_string(i) + "]";
      outputs +=
          " -map '[o" + std::to_string(i) +
          "]' -filter_threads 1 -threads 1 -c:v mjpeg -pix_fmt yuvj420p -q:v 3 -frames:v 3 -y " +
          path(all[i].name() + ".avi");
    }
    const std::string make =
        "ffmpeg -v error -filter_complex_threads 1 -f lavfi -i testsrc=size=1032x150:rate=10 "
        "-filter_complex '" +
        graph + "'" + outputs;
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    std::string inputs, refs;
    for (size_t i = 0; i < all.size(); ++i) {
      inputs += " -threads 1 -i " + path(all[i].name() + ".avi");
      refs += " -map " + std::to_string(i) +
              ":v -frames:v 1 -filter_threads 1 -threads 1 -f rawvideo -pix_fmt bgr0 -y " +
              path(all[i].name() + ".raw");
    }
    const std::string decode = "ffmpeg -v error" + inputs + refs;
    ASSERT_EQ(std::system(decode.c_str()), 0) << decode;
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::string path(const std::string& name) { return *dir_ / name; }

  static std::vector<uint32_t> reference(const Size& s) {
    std::vector<uint32_t> words(size_t(s.w) * size_t(s.h));
    FILE* f = std::fopen(path(s.name() + ".raw").c_str(), "rb");
    if (!f) return {};
    const size_t got = std::fread(words.data(), 4, words.size(), f);
    std::fclose(f);
    return got == words.size() ? words : std::vector<uint32_t>{};
  }

  static inline qmtest::ScratchDir* dir_ = nullptr;
};

// The pixels that differ from ffmpeg's by more than 1 in a channel, and the first of them.
struct Diff {
  int64_t count = 0;
  int32_t x = -1, y = -1;
};

Diff differ(const uint32_t* pixels, int32_t row_words, const Size& s,
            const std::vector<uint32_t>& ref) {
  Diff d;
  for (int32_t y = 0; y < s.h; ++y) {
    for (int32_t x = 0; x < s.w; ++x) {
      const uint32_t a = pixels[size_t(y) * size_t(row_words) + size_t(x)];
      const uint32_t b = ref[size_t(y) * size_t(s.w) + size_t(x)];
      for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 1) {
          if (d.count++ == 0) d.x = x, d.y = y;
          break;
        }
      }
    }
  }
  return d;
}

TEST_F(MovieWidths, GrabsAndPlaysStayInTheirPicturesAndFillThem) {
  // The movie time stands at the start, so that the first picture is the one due.
  FakeClock clock;
  platform_set_clock(&clock);
  for (const Size& s : sizes()) {
    const std::vector<uint32_t> ref = reference(s);
    ASSERT_FALSE(ref.empty()) << s.name();
    qmtest::File file(path(s.name() + ".avi"));
    qmtest::GuardedHeap guard;
    qmMovie* m = nullptr;
    qmMovieInfo info;
    ASSERT_EQ(platform_movie_open(file.io, &m, &info), 0) << s.name();
    const uint32_t* pixels = nullptr;
    int32_t w = 0, h = 0, row = 0;
    ASSERT_EQ(platform_movie_get_frame(m, 1, MOVIE_FRAME_BY_NUMBER, &pixels, &w, &h, &row), 0)
        << s.name();
    ASSERT_EQ(w, s.w);
    ASSERT_EQ(h, s.h);
    ASSERT_GE(row, w);
    Diff d = differ(pixels, row, s, ref);
    EXPECT_EQ(d.count, 0) << s.name() << " grabbed: first at " << d.x << "," << d.y;
    // Played at its own size and at another, the decode thread scaling every frame.
    for (const Size& shown : {s, Size{s.w * 3 / 2 + 1, s.h + 1}}) {
      ASSERT_EQ(platform_movie_play(m, 0, shown.w, shown.h, nullptr), 0);
      bool dry = false;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while ((platform_movie_queued(m, &dry) < 3 && !dry) &&
             std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_TRUE(platform_movie_due_frame(m, &pixels, &w, &h, &row)) << s.name();
      ASSERT_EQ(w, shown.w);
      ASSERT_EQ(h, shown.h);
      if (shown.w == s.w) {
        d = differ(pixels, row, s, ref);
        EXPECT_EQ(d.count, 0) << s.name() << " played: first at " << d.x << "," << d.y;
      }
      platform_movie_stop(m);
    }
    platform_movie_close(m);
  }
  platform_set_clock(nullptr);
}

}  // namespace

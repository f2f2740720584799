// Copies of an AVI reader decode its frames on threads of their own (an anim loaded whole), each
// through its own open of the file: every frame equals the one read in order, and the first reader
// still reads on where it stood. Also under the thread checker.
#include <atomic>
#include <vector>

#include "anim/readers.h"
#include "gfx/bitmap.h"
#include "runtime/os/work_share.h"
#include "tests/anim/anim_test_tools.h"
#include "tests/anim/riff_edit.h"

using namespace animtest;

namespace {

std::string ffmpeg_avi(const std::string& name, const std::string& codec) {
  const std::string path = tmp(name);
  const std::string cmd =
      "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine "
      "-c:a pcm_s16le -t 1 " +
      codec + " " + path;
  EXPECT_EQ(sh(cmd), 0) << cmd;
  return path;
}

TEST(AviCopies, FramesDecodedOnFourThreadsEqualTheFramesReadInOrder) {
  const std::string mjpeg = ffmpeg_avi("copies.avi", "-c:v mjpeg -q:v 5");
  const std::string raw = ffmpeg_avi("copies_raw.avi", "-c:v rawvideo -pix_fmt bgr24");
  riff::Avi absolute = riff::Avi::from(read_file(mjpeg));
  absolute.rebuild_idx1(true);
  write_file(tmp("copies_abs.avi"), absolute.bytes());
  riff::Avi stripped = riff::Avi::from(read_file(mjpeg));
  stripped.strip_idx1();
  write_file(tmp("copies_noidx.avi"), stripped.bytes());
  for (const std::string& file : {mjpeg, raw, tmp("copies_abs.avi"), tmp("copies_noidx.avi")}) {
    SCOPED_TRACE(file);
    const Opened in_order = load_all(file);
    ASSERT_EQ(in_order.frames, 25);
    qm::qmAviReader* first = nullptr;
    int32_t w, h, n;
    ASSERT_EQ(qm::avi_open(file.c_str(), &first, &w, &h, &n), 0);
    // The first reader stands in the middle of the file when the copies are made.
    qm::qmos_free_pixels(qm::avi_load_frame(first, 0));
    std::vector<qm::qmAviReader*> readers{first};
    for (int i = 0; i < 3; ++i) readers.push_back(qm::avi_copy(first));
    for (qm::qmAviReader* r : readers) ASSERT_NE(r, nullptr);
    for (size_t c = 1; c < readers.size(); ++c) {  // a copy's first frame may be the file's first
      uint32_t* px = qm::avi_load_frame(readers[c], 0);
      ASSERT_NE(px, nullptr);
      EXPECT_TRUE(std::equal(px, px + w * h, in_order.pixels[0].begin()));
      qm::qmos_free_pixels(px);
    }

    std::vector<std::vector<uint32_t>> frames(size_t(n),
                                              std::vector<uint32_t>(size_t(w) * size_t(h)));
    std::atomic<int32_t> next{0}, failures{0};
    qm::share_work(
        4,
        [&](unsigned t) {
          const int32_t i = next.fetch_add(1);
          if (i >= n) return false;
          if (!qm::avi_load_frame_into(readers[t], i, frames[size_t(i)].data(), w, false))
            ++failures;
          return true;
        },
        [] { return 0; });
    EXPECT_EQ(failures.load(), 0);
    for (int32_t i = 0; i < n; ++i)
      EXPECT_EQ(frames[size_t(i)], in_order.pixels[size_t(i)]) << "frame " << i;

    uint32_t* second = qm::avi_load_frame(first, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(std::equal(second, second + w * h, in_order.pixels[1].begin()));
    qm::qmos_free_pixels(second);
    for (qm::qmAviReader* r : readers) qm::avi_close(r);
  }
}

TEST(AviCopies, NoneWhenTheFileChanged) {
  const std::string file = ffmpeg_avi("copies_none.avi", "-c:v mjpeg -q:v 5");
  qm::qmAviReader* r = nullptr;
  int32_t w, h, n;
  ASSERT_EQ(qm::avi_open(file.c_str(), &r, &w, &h, &n), 0);
  std::vector<uint8_t> longer = read_file(file);
  longer.push_back(0);
  write_file(file, longer);
  EXPECT_EQ(qm::avi_copy(r), nullptr) << "another file under the same name";
  qm::avi_close(r);
}

}  // namespace

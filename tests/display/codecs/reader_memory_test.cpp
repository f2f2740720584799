// Readers that run out of memory part way through a file answer ERR_MEM, never the code of a
// damaged file: each load runs once with every one of its allocations refused in turn, the others
// granted. An allocation that leaves the reader as std::bad_alloc counts as ERR_MEM, as the engine
// makes it where it calls a command.
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "anim/animlib.h"
#include "display/codecs/codecs.h"
#include "engine/errcodes.h"
#include "reader_tools.h"
#include "tests/anim/animgen.h"
#include "tests/counting_new.h"

using namespace pictest;

namespace {

// The picture is decoded whole and let go.
int32_t load_picture(const std::string& path) {
  return qm::imagesource_open(path.c_str(), {}, nullptr);
}

// Every frame loaded, by several threads where the file allows.
int32_t load_anim(const std::string& path) {
  qm::qmAnim* a = nullptr;
  const int32_t err =
      qm::anim_build_from_file(qm::ObjectId{1, nullptr}, path.c_str(), -1, false, &a);
  if (a) qm::anim_free_all(nullptr);
  return err;
}

int32_t refusing(long passed, const std::function<int32_t()>& open) {
  g_passed_allocations = passed;
  g_refused_allocations = 1;
  int32_t err;
  try {
    err = open();
  } catch (const std::bad_alloc&) {
    err = qm::ERR_MEM;
  }
  g_passed_allocations = 0;
  g_refused_allocations = 0;
  return err;
}

TEST(ReaderMemory, EveryAllocationRefusedIsOutOfMemory) {
  const std::string d = data_dir();
  // A GIF whose second frame restores the first: its saved canvas is made while frames are read.
  sh("convert " + d + "/seed16.ppm -dispose Previous " + d + "/seed2.ppm " + tmp("restore.gif"));
  sh("ppmtobmp -bpp=24 " + d + "/seed.ppm > " + tmp("rows.bmp"));
  sh("convert " + d + "/seed.ppm " + tmp("rows.png"));
  sh("convert " + d + "/seed_alpha.pam -interlace PNG " + tmp("passes.png"));
  sh("ppmtoilbm -compress " + d + "/seed16.ppm > " + tmp("packed.iff"));
  sh("ppmtoilbm -nocompress " + d + "/seed16.ppm > " + tmp("raw.iff"));
  animgen::Options o;
  ASSERT_TRUE(
      animgen::save(tmp("deltas.anim"),
                    animgen::write(o, animgen::moving_squares(o.width, o.height, o.planes, 5, 7))));
  sh("ffmpeg -v error -f lavfi -i testsrc=size=16x8:rate=5 -frames:v 5 -c:v rawvideo "
     "-pix_fmt bgr24 -y " +
     tmp("rows.avi"));
  struct Case {
    const char* file;
    int32_t (*open)(const std::string&);
  } cases[] = {
      // clang-format off
      {"rows.bmp", load_picture},
      {"rows.png", load_picture},
      {"passes.png", load_picture},
      {"packed.iff", load_picture},
      {"raw.iff", load_picture},
      {"restore.gif", load_picture},
      {"restore.gif", load_anim},
      {"deltas.anim", load_anim},
      {"rows.avi", load_anim},
      // clang-format on
  };
  for (const Case& c : cases) {
    const std::string path = tmp(c.file);
    g_allocations = 0;
    ASSERT_EQ(c.open(path), 0) << c.file;
    const long total = g_allocations;
    for (long k = 0; k < total; ++k) {
      const int32_t err = refusing(k, [&] { return c.open(path); });
      EXPECT_TRUE(err == 0 || err == qm::ERR_MEM)
          << c.file << ": allocation " << k << " of " << total << " refused answered " << err;
    }
  }
}

TEST(ReaderMemory, JpegDecoderPastItsMemoryLimit) {
  // A progressive picture keeps all its coefficients while its scans come in: more than the
  // library may take under a limit of 1000 bytes (JPEGMEM, read as each decoder starts). The
  // same pictures as the frames of a Motion JPEG film go through the whole-frame decoder.
  const std::string d = data_dir();
  sh("convert " + d + "/seed.ppm -scale 128x128! -interlace Plane " + tmp("progressive.jpg"));
  sh("ffmpeg -v error -f image2 -loop 1 -framerate 5 -i " + tmp("progressive.jpg") +
     " -frames:v 3 -c:v copy -y " + tmp("progressive.avi"));
  ASSERT_EQ(load_picture(tmp("progressive.jpg")), 0);
  ASSERT_EQ(load_anim(tmp("progressive.avi")), 0);
  setenv("JPEGMEM", "1", 1);
  EXPECT_EQ(load_picture(tmp("progressive.jpg")), qm::ERR_MEM);
  EXPECT_EQ(load_anim(tmp("progressive.avi")), qm::ERR_MEM);
  unsetenv("JPEGMEM");
}

TEST(ReaderMemory, TiffLibraryAllocationFails) {
#ifndef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "needs the sanitizer's allocator, which can be told to fail large blocks";
#else
  // One compressed strip (libtiff cuts only a plain one) of 16-bit samples: its buffer is half
  // again the picture's own, so that an allocator that fails every block above 1 MiB fails
  // libtiff's alone.
  const std::string d = data_dir();
  const std::string path = tmp("strip.tif");
  sh("convert " + d + "/seed.ppm -scale 450x450! -depth 16 -compress Zip " +
     "-define tiff:rows-per-strip=450 " + path);
  // The sanitizer reads its options as a process starts: the load runs in a new one, which runs
  // this test again up to here.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* given = std::getenv("ASAN_OPTIONS");
  const std::string options = given ? given : "";
  setenv("ASAN_OPTIONS",
         (options + ":allocator_may_return_null=1:max_allocation_size_mb=1").c_str(), 1);
  EXPECT_EXIT(
      {
        std::fprintf(stderr, "answered %d\n", int(load_picture(path)));
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "answered 1000");
  if (given)
    setenv("ASAN_OPTIONS", options.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  EXPECT_EQ(load_picture(path), 0);
#endif
}

}  // namespace

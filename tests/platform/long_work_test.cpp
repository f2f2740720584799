// Long work on the main thread looks at the pump between rows and blocks: every picture reader,
// the anim loads and the whole-sample load stop with ERR_USERABORT, freeing what they made, when
// a quit signal came; other threads never pump. Files come from ImageMagick, netpbm, sox and our
// own writers.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "anim/animlib.h"
#include "display/codecs/codecs.h"
#include "display/codecs/gif.h"
#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "platform/platform.h"
#include "sound/driver.h"
#include "tests/anim/animgen.h"
#include "tests/temp_folder.h"

namespace {

std::string tmp(const std::string& name) {
  return qmtest::temp_folder() + "/" + name;
}

// Makes the file with a shell command once; its name.
std::string made(const std::string& name, const std::string& command) {
  const std::string file = tmp(name);
  EXPECT_EQ(std::system((command + " > " + file + " 2>/dev/null").c_str()), 0) << command;
  return file;
}

int32_t picture(const std::string& file) {
  int32_t w = 0, h = 0, alpha = 0;
  uint32_t* pixels = nullptr;
  const int32_t err =
      qm::qmos_detect_picture(file.c_str(), {}, &pixels, nullptr, nullptr, &w, &h, &alpha);
  qm::qmos_free_pixels(pixels);
  return err;
}

int32_t anim(const std::string& file) {
  qm::qmAnim* a = nullptr;
  const int32_t err =
      qm::anim_build_from_file(qm::ObjectId{1, nullptr}, file.c_str(), -1, false, &a);
  if (a) qm::anim_free_all(nullptr);
  return err;
}

int32_t sample(const std::string& file) {
  qm::qmSampleData* s = nullptr;
  const int32_t err = qm::qmos_sample_load(file.c_str(), &s, nullptr, nullptr, nullptr);
  qm::qmos_sample_free(s);
  return err;
}

std::string ilbm_24_planes() {
  std::vector<uint32_t> px(64 * 48);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(i * 0x010203);
  const std::string file = tmp("deep.iff");
  EXPECT_EQ(qm::ilbm_save(file.c_str(), px.data(), 64, 48), 0);
  return file;
}

std::string iff_anim() {
  animgen::Options o;
  o.width = 32;
  o.height = 24;
  const std::string file = tmp("squares.anim");
  EXPECT_TRUE(animgen::save(file, animgen::write(o, animgen::moving_squares(32, 24, 4, 6, 7))));
  return file;
}

class LongWork : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(platform_init(), 0); }
  void TearDown() override { platform_exit(); }
  // A second quit signal ends the process: each case starts from a fresh handler.
  static void quit_signal() {
    platform_exit();
    ASSERT_EQ(platform_init(), 0);
    raise(SIGTERM);
  }
};

TEST_F(LongWork, EveryReaderStopsOnAQuit) {
  // Made before any quit: our writers stop on one too.
  const std::string deep_ilbm = ilbm_24_planes();
  const std::string gradient = "convert -size 64x96 gradient:red-blue ";
  struct Case {
    const char* name;
    std::function<int32_t()> load;
  };
  const Case cases[] = {
      {"PNG", [&] { return picture(made("p.png", gradient + "PNG24:-")); }},
      {"interlaced PNG", [&] { return picture(made("i.png", gradient + "-interlace PNG PNG:-")); }},
      {"JPEG", [&] { return picture(made("b.jpg", gradient + "JPEG:-")); }},
      {"progressive JPEG",
       [&] { return picture(made("p.jpg", gradient + "-interlace JPEG JPEG:-")); }},
      {"BMP", [&] { return picture(made("b.bmp", gradient + "BMP3:-")); }},
      {"RLE8 BMP",
       [&] { return picture(made("r.bmp", gradient + "-colors 16 -compress RLE BMP3:-")); }},
      {"raw ILBM",
       [&] {
         return picture(made("raw.iff", gradient + "PPM:- | ppmtoilbm -nocompress -maxplanes 8"));
       }},
      {"24-plane ILBM", [&] { return picture(deep_ilbm); }},
      {"GIF", [&] { return picture(made("g.gif", gradient + "GIF:-")); }},
      {"TIFF in strips",
       [&] { return picture(made("s.tif", gradient + "-define tiff:rows-per-strip=8 TIFF:-")); }},
      {"tiled TIFF",
       [&] {
         return picture(made("t.tif", gradient + "-define tiff:tile-geometry=16x16 TIFF:-"));
       }},
      {"GIF anim",
       [&] {
         return anim(made("a.gif", "convert -delay 10 -size 32x24 xc:red xc:blue xc:lime GIF:-"));
       }},
      {"IFF ANIM", [&] { return anim(iff_anim()); }},
      {"Motion JPEG AVI, decoded by several threads",
       [&] {
         return anim(made("m.avi",
                          "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 "
                          "-frames:v 12 -c:v mjpeg -f avi /dev/stdout"));
       }},
      {"WAVE sample", [&] { return sample(made("s.wav", "sox -n -t wav - synth 0.5 sine 440")); }},
      {"10 MB WAVE sample, read by several threads",
       [&] {
         return sample(made("l.wav", "sox -n -r 44100 -b 16 -c 2 -t wav - synth 60 sine 440"));
       }},
      {"FLAC sample",
       [&] { return sample(made("s.flac", "sox -n -t flac - synth 0.5 sine 440")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quit_signal();
    EXPECT_EQ(c.load(), qm::ERR_USERABORT);
    EXPECT_TRUE(platform_quit_requested());
  }
}

// Long work on another thread (a sound stream's) never pumps: the main thread serves the quit.
TEST_F(LongWork, OnlyTheMainThreadServes) {
  quit_signal();
  int32_t other = -1;
  std::thread([&] { other = platform_check_quit(); }).join();
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(platform_quit_requested());
  EXPECT_EQ(platform_check_quit(), qm::ERR_USERABORT);
  EXPECT_TRUE(platform_quit_requested());
}

}  // namespace

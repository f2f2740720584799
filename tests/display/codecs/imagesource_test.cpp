// The front end: detection by content, alpha planes, reference counts, linked files.
#include <cstring>

#include "display/codecs/codecs.h"
#include "engine/errcodes.h"
#include "reader_tools.h"
#include "runtime/vfile.h"

using namespace pictest;

namespace {

// Path of the netpbm picture used as the reference for most tests here; the other tools convert it
// into each format under test.
std::string seed() {
  return data_dir() + "/seed.ppm";
}

// Each file is given the other format's extension, so this passes only if the loader picks its
// reader from the bytes and ignores the name; both must match the seed as read straight from
// netpbm.
TEST(ImageSource, DetectsByContentNotByName) {
  sh("pnmtopng " + seed() + " > " + tmp("png_named.bmp"));
  sh("ppmtobmp " + seed() + " > " + tmp("bmp_named.png"));
  Picture peer = read_pnm(seed());
  expect_same(load_ok(tmp("png_named.bmp")), peer, 0xFFFFFFFF, "png named .bmp");
  expect_same(load_ok(tmp("bmp_named.png")), peer, 0xFFFFFFFF, "bmp named .png");
}

TEST(ImageSource, GifLoadsAsAStillPicture) {
  // Two frames: the picture is the first, without alpha, as giftopnm shows it.
  sh("convert " + data_dir() + "/seed16.ppm " + data_dir() + "/seed2.ppm " + tmp("anim.gif"));
  sh("giftopnm " + tmp("anim.gif") + " > " + tmp("anim.ppm"));
  Picture still = load_ok(tmp("anim.gif"));
  EXPECT_FALSE(still.has_alpha);
  expect_same(still, read_pnm(tmp("anim.ppm")), 0xFFFFFFFF, "first frame");
  // Checking against both the tool's reading of the GIF and the first source file shows that frame
  // one is kept and the second frame never shows through.
  expect_same(still, read_pnm(data_dir() + "/seed16.ppm"), 0xFFFFFFFF, "first frame");
}

TEST(ImageSource, RefusesWhatNoReaderKnows) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"anim.iff", {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'N', 'I', 'M'}},
      {"sound.iff", {'F', 'O', 'R', 'M', 0, 0, 0, 4, '8', 'S', 'V', 'X'}},
      {"jpeg_junk.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0x00}},
      {"text.txt", {'h', 'e', 'l', 'l', 'o'}},
      {"empty", {}},
  };
  // Each case is a header no reader accepts, or no header at all: loading fails with
  // ERR_LOADPICTURE2, and image_get_info returns 0 rather than an error.
  for (const Case& c : cases) {
    write_bytes(tmp(c.name), c.bytes);
    Picture p;
    EXPECT_EQ(load(tmp(c.name), &p), qm::ERR_LOADPICTURE2) << c.name;
    EXPECT_EQ(qm::image_get_info(tmp(c.name).c_str(), nullptr, nullptr, nullptr, nullptr), 0);
  }
  Picture p;
  // A missing file fails to load with ERR_READFILE, yet image_get_info still returns 0, so that
  // call cannot tell a missing file from an unknown one.
  EXPECT_EQ(load(tmp("missing.png"), &p), qm::ERR_READFILE);
  EXPECT_EQ(qm::image_get_info(tmp("missing.png").c_str(), nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(ImageSource, InfoReadsHeadersOnly) {
  sh("pnmtopng " + seed() + " > " + tmp("info.png"));
  // A picture whose data is cut away still answers from its header.
  std::vector<uint8_t> bytes = read_bytes(tmp("info.png"));
  // Sixty bytes keep the 8-byte PNG signature and the whole IHDR chunk (8 + 13 + 4 = 25 bytes,
  // ending at byte 33), but none of the pixel data.
  bytes.resize(60);
  write_bytes(tmp("info_cut.png"), bytes);
  int32_t vec = -1, w = 0, h = 0, a = -1;
  EXPECT_EQ(qm::image_get_info(tmp("info_cut.png").c_str(), &vec, &w, &h, &a), 1);
  EXPECT_EQ(vec, 0);
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 23);
  EXPECT_EQ(a, 0);
  Picture p;
  EXPECT_EQ(load(tmp("info_cut.png"), &p), qm::ERR_LOADPICTURE2);
}

TEST(ImageSource, AlphaPlaneOnlyFromPicturesWithAlpha) {
  sh("pamtopng " + data_dir() + "/seed_alpha.pam > " + tmp("alpha.png"));
  sh("ppmtobmp " + seed() + " > " + tmp("noalpha.bmp"));
  Picture peer = read_pnm(data_dir() + "/seed_alpha.pam");

  const qm::ImageOpenRequest asked{.load_alpha = true, .keep_source = true, .alpha_plane = true};
  qm::OpenedImage opened;
  ASSERT_EQ(qm::imagesource_open(tmp("alpha.png").c_str(), asked, &opened), 0);
  const qm::qmAlphaChannel* alpha = opened.alpha;
  const int32_t w = opened.width, h = opened.height;
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(opened.has_alpha, 1);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      ASSERT_EQ(alpha->data[y * alpha->bytes_per_row + x], peer.pixels[size_t(y * w + x)] >> 24);
  qm::qmos_free_alpha(opened.alpha);
  qm::imagesource_release(opened.source);

  // A marker value, never dereferenced: it proves that a failed open leaves the output untouched.
  opened.source = reinterpret_cast<qm::qmImageSource*>(1);
  EXPECT_EQ(qm::imagesource_open(tmp("noalpha.bmp").c_str(), asked, &opened), qm::ERR_NOALPHA);
  EXPECT_EQ(opened.source, reinterpret_cast<qm::qmImageSource*>(1));  // nothing handed out
}

TEST(ImageSource, ReferenceCounts) {
  sh("pnmtopng " + seed() + " > " + tmp("kept.png"));
  qm::OpenedImage opened;
  ASSERT_EQ(qm::imagesource_open(tmp("kept.png").c_str(), {.keep_source = true}, &opened), 0);
  qm::qmImageSource* s = opened.source;
  ASSERT_NE(s, nullptr);
  // Writing the last pixel, at width * height - 1, lets ASan catch a buffer smaller than the whole
  // picture.
  qm::imagesource_pixels(s)[opened.width * opened.height - 1] = 7;  // the whole picture (ASan)
  qm::imagesource_retain(s);
  qm::imagesource_release(s);
  EXPECT_EQ(s->refcount, 1);
  qm::imagesource_release(s);  // freed here, once (ASan would report a double free)
}

TEST(ImageSource, LinkedFileLoadsLikeARealOne) {
  sh("pnmtopng " + seed() + " > " + tmp("inner.png"));
  std::vector<uint8_t> inner = read_bytes(tmp("inner.png"));
  // The 100 filler bytes before the PNG and the 50 after it make any wrong offset or length pull
  // filler into the stream, so the load below would fail.
  std::vector<uint8_t> host(100, 0xAB);
  host.insert(host.end(), inner.begin(), inner.end());
  host.insert(host.end(), 50, 0xCD);
  write_bytes(tmp("host.bin"), host);
  char name[VFILE_NAME_SIZE];
  ASSERT_EQ(vfile_make_chunk_name("pic.png", name, sizeof name, 100, inner.size(), 0,
                                  tmp("host.bin").c_str()),
            1);
  expect_same(load_ok(name), read_pnm(seed()), 0xFFFFFFFF, "linked png");
}

}  // namespace

// The importer: JPEG against djpeg, TIFF against its source, untagged and broken JPEG data.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/codecs/codecs.h"
#include "engine/errcodes.h"
#include "reader_tools.h"

using namespace pictest;

namespace {

// Every component within tolerance; the top byte must be 0 (JPEG has no alpha).
void expect_close(const Picture& ours, const Picture& peer, int32_t tolerance, const char* what) {
  ASSERT_EQ(ours.width, peer.width) << what;
  ASSERT_EQ(ours.height, peer.height) << what;
  for (size_t i = 0; i < ours.pixels.size(); ++i) {
    uint32_t a = ours.pixels[i], b = peer.pixels[i];
    ASSERT_EQ(a >> 24, 0u) << what;
    for (int32_t s = 0; s < 24; s += 8)
      ASSERT_LE(std::abs(int32_t((a >> s) & 255) - int32_t((b >> s) & 255)), tolerance)
          << what << " pixel " << i;
  }
}

Picture import(const std::string& file, int32_t* error = nullptr) {
  Picture p;
  uint32_t* px = nullptr;
  int32_t alpha = -1;
  int32_t err = qm::picture_import(file.c_str(), &p.width, &p.height, &px, &alpha, nullptr);
  if (error)
    *error = err;
  else
    EXPECT_EQ(err, 0) << file;
  if (err) return p;
  p.has_alpha = alpha != 0;
  p.pixels.assign(px, px + size_t(p.width) * size_t(p.height));
  qm::qmos_free_pixels(px);
  return p;
}

TEST(Import, JpegLikeDjpeg) {
  const std::string d = data_dir();
  struct Case {
    const char* name;
    std::string make;
  } cases[] = {
      {"rgb.jpg", "cjpeg -quality 90 " + d + "/seed.ppm"},
      {"grey.jpg", "cjpeg -grayscale " + d + "/seed.ppm"},
      {"progressive.jpg", "cjpeg -progressive -optimize " + d + "/seed.ppm"},
      {"exif.jpg", "convert " + d + "/seed.ppm -set exif:Artist q JPEG:-"},
  };
  for (const Case& c : cases) {
    std::string file = tmp(c.name);
    sh(c.make + " > " + file);
    sh("djpeg -pnm " + file + " > " + file + ".ppm");
    Picture ours = load_ok(file);  // through the front end: JFIF or Exif at byte 6
    EXPECT_FALSE(ours.has_alpha);
    expect_close(ours, read_pnm(file + ".ppm"), 1, c.name);
  }
}

TEST(Import, CmykJpegBecomesRgb) {
  // Adobe's inverted CMYK, whose first segment is Adobe's own.
  std::string file = tmp("cmyk.jpg");
  sh("convert " + data_dir() + "/seed.ppm -colorspace CMYK " + file);
  sh("convert " + file + " -colorspace sRGB PPM:" + file + ".ppm");
  Picture ours = load_ok(file);
  EXPECT_FALSE(ours.has_alpha);
  expect_close(ours, read_pnm(file + ".ppm"), 2, "cmyk");
}

TEST(Import, JpegWithAnyFirstSegment) {
  // Real photos begin with a quantisation table (no application segment) or with a segment of
  // another kind: the front end hands every stream to the importer.
  sh("cjpeg " + data_dir() + "/seed.ppm > " + tmp("jfif.jpg"));
  const std::vector<uint8_t> jfif = read_bytes(tmp("jfif.jpg"));
  ASSERT_EQ(jfif[3], 0xE0);
  std::vector<uint8_t> dqt = jfif;
  dqt.erase(dqt.begin() + 2, dqt.begin() + 4 + (jfif[4] << 8 | jfif[5]));
  ASSERT_EQ(dqt[3], 0xDB);
  std::vector<uint8_t> other = jfif;
  std::memcpy(other.data() + 6, "XXXX", 4);
  write_bytes(tmp("dqt.jpg"), dqt);
  write_bytes(tmp("other.jpg"), other);
  for (const char* name : {"dqt.jpg", "other.jpg"}) {
    sh("convert " + tmp(name) + " PPM:" + tmp(name) + ".ppm");
    Picture ours = load_ok(tmp(name));
    EXPECT_FALSE(ours.has_alpha);
    expect_close(ours, read_pnm(tmp(name) + ".ppm"), 1, name);
  }
}

TEST(Import, UntaggedAndBrokenJpegData) {
  sh("cjpeg " + data_dir() + "/seed.ppm > " + tmp("tagged.jpg"));
  std::vector<uint8_t> bytes = read_bytes(tmp("tagged.jpg"));
  std::memcpy(bytes.data() + 6, "AVI1", 4);  // a motion-JPEG frame carries no JFIF tag
  write_bytes(tmp("untagged.jpg"), bytes);
  Picture ref = import(tmp("tagged.jpg"));
  Picture untagged = import(tmp("untagged.jpg"));
  EXPECT_EQ(untagged.width, ref.width);
  EXPECT_FALSE(untagged.has_alpha);
  EXPECT_EQ(untagged.pixels, ref.pixels);

  write_bytes(tmp("cut.jpg"),
              std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2)));
  write_bytes(tmp("junk.jpg"), {0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0x00});
  for (const char* name : {"cut.jpg", "junk.jpg"}) {
    int32_t err = 0;
    import(tmp(name), &err);
    EXPECT_EQ(err, qm::ERR_LOADPICTURE2) << name;
  }
  // A file that cannot be opened (gone since the caller probed it) is a read failure.
  int32_t gone = 0;
  import(tmp("gone.jpg"), &gone);
  EXPECT_EQ(gone, qm::ERR_READFILE);
  // Header only: the size without decoding.
  int32_t w = 0, h = 0, a = -1;
  EXPECT_EQ(qm::picture_import(tmp("untagged.jpg").c_str(), &w, &h, nullptr, &a, nullptr), 0);
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 23);
}

// A TIFF whose one deflated strip of width x height pixels, `samples` samples of 16 bits each (RGB
// and the rest extra), is described and never read: 16 bytes stand for it.
std::vector<uint8_t> tiff_layout_only(uint32_t width, uint32_t height, uint16_t samples) {
  std::vector<uint8_t> b = {'I', 'I', 42, 0};
  const auto u16 = [&](uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  const auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  const uint32_t extra = samples - 3u, bits_at = 8 + 2 + 11 * 12 + 4,
                 extra_at = bits_at + 2u * samples, strip_at = extra_at + 2 * extra;
  const Entry entries[] = {
      {256, 4, 1, width}, {257, 4, 1, height},   {258, 3, samples, bits_at}, {259, 3, 1, 8},
      {262, 3, 1, 2},     {273, 4, 1, strip_at}, {277, 3, 1, samples},       {278, 4, 1, height},
      {279, 4, 1, 16},    {284, 3, 1, 1},        {338, 3, extra, extra_at},
  };
  u32(8);
  u16(11);
  for (const Entry& e : entries) {
    u16(e.tag);
    u16(e.type);
    u32(e.count);
    u32(e.value);  // a single short fills the first two bytes of its word
  }
  u32(0);
  for (uint32_t i = 0; i < samples; ++i) u16(16);
  for (uint32_t i = 0; i < extra; ++i) u16(0);
  b.resize(b.size() + 16);
  return b;
}

TEST(Import, TiffStripLargerThanTheAllocationFloor) {
  // libtiff's floor for one allocation, lowered here from 1 GiB to 64 KiB: a strip, a tile or a
  // strip of planes that decodes to more loads, as the same picture in strips of 8 rows does.
  const std::string d = data_dir();
  const std::string picture = "convert " + d + "/seed.ppm -scale 256x256! -depth 16 ";
  sh(picture + "-compress Zip -define tiff:rows-per-strip=8 " + tmp("rows.tif"));
  struct Case {
    const char* name;
    const char* layout;
  } cases[] = {
      {"strip.tif", "-compress Zip -define tiff:rows-per-strip=256"},
      {"lzw.tif", "-compress LZW -define tiff:rows-per-strip=256"},
      {"tile.tif", "-compress Zip -define tiff:tile-geometry=256x256"},
      {"planes.tif", "-compress Zip -interlace Plane -define tiff:rows-per-strip=256"},
  };
  qm::tiff_set_allocation_floor(int64_t(64) << 10);
  const Picture rows = load_ok(tmp("rows.tif"));
  for (const Case& c : cases) {
    sh(picture + c.layout + " " + tmp(c.name));
    expect_same(load_ok(tmp(c.name)), rows, 0xFFFFFFFF, c.name);
  }
  qm::tiff_set_allocation_floor(qm::kTiffAllocationFloor);
  // A strip that needs more than any picture within the cap, 8192 x 8192 pixels of seventeen
  // 16-bit samples, is refused as a picture past the cap, before anything is allocated for it.
  write_bytes(tmp("samples.tif"), tiff_layout_only(8192, 8192, 17));
  Picture p;
  EXPECT_EQ(load(tmp("samples.tif"), &p), qm::ERR_MEM);
}

TEST(Import, TiffKeepsStraightAlpha) {
  const std::string d = data_dir();
  Picture rgb = read_pnm(d + "/seed.ppm");
  Picture rgba = read_pnm(d + "/seed_alpha.pam");
  struct Case {
    const char* name;
    std::string make;
    const Picture& want;
  } cases[] = {
      // clang-format off
      {"plain.tif", "convert " + d + "/seed.ppm -compress None TIFF:-", rgb},
      {"lzw_msb.tif", "convert " + d + "/seed.ppm -compress LZW -endian MSB TIFF:-", rgb},
      {"tiled.tif", "convert " + d + "/seed.ppm -compress LZW -define tiff:tile-geometry=16x16 TIFF:-", rgb},
      {"netpbm.tif", "pnmtotiff " + d + "/seed16.ppm", read_pnm(d + "/seed16.ppm")},
      {"alpha.tif", "convert " + d + "/seed_alpha.pam -compress Zip TIFF:-", rgba},
      {"alpha16.tif", "convert " + d + "/seed_alpha.pam -depth 16 TIFF:-", rgba},
      // clang-format on
  };
  for (const Case& c : cases) {
    std::string file = tmp(c.name);
    sh(c.make + " > " + file);
    Picture ours = load_ok(file);
    EXPECT_EQ(ours.has_alpha, c.want.has_alpha) << c.name;
    expect_same(ours, c.want, 0xFFFFFFFF, c.name);
  }
  // Rows as stored whatever the orientation tag says, as ImageMagick decodes them.
  for (const char* orient : {"TopRight", "BottomRight", "BottomLeft", "LeftTop", "RightTop",
                             "RightBottom", "LeftBottom"}) {
    std::string file = tmp(std::string("orient_") + orient + ".tif");
    sh("convert " + d + "/seed.ppm -orient " + orient + " TIFF:- > " + file);
    sh("convert " + file + " PPM:" + file + ".ppm");
    expect_same(load_ok(file), read_pnm(file + ".ppm"), 0xFFFFFFFF, orient);
    expect_same(load_ok(file), rgb, 0xFFFFFFFF, orient);
  }
  // Alpha beside grey or palette colours is not kept: the colours load, and alpha demanded fails.
  for (const char* kind :
       {"-colorspace Gray", "-colorspace Gray -depth 16", "-type PaletteAlpha"}) {
    std::string file = tmp("kind.tif");
    sh("convert " + d + "/seed_alpha.pam " + kind + " -define tiff:alpha=unassociated TIFF:- > " +
       file);
    sh("convert " + file + " -alpha off PPM:" + file + ".ppm");
    Picture ours = load_ok(file);
    EXPECT_FALSE(ours.has_alpha) << kind;
    expect_same(ours, read_pnm(file + ".ppm"), 0xFFFFFFFF, kind);
    EXPECT_EQ(qm::imagesource_open(file.c_str(), {.load_alpha = true}, nullptr), qm::ERR_NOALPHA)
        << kind;
  }
  // Premultiplied alpha is not reported and the colours load as stored, without alpha.
  std::string file = tmp("assoc.tif");
  sh("convert " + d + "/seed_alpha.pam -define tiff:alpha=associated TIFF:- > " + file);
  Picture assoc = load_ok(file);
  EXPECT_FALSE(assoc.has_alpha);
  for (uint32_t p : assoc.pixels) ASSERT_EQ(p >> 24, 0u);

  std::vector<uint8_t> cut = read_bytes(tmp("plain.tif"));
  cut.resize(cut.size() / 2);
  write_bytes(tmp("cut.tif"), cut);
  Picture p;
  EXPECT_EQ(load(tmp("cut.tif"), &p), qm::ERR_LOADPICTURE2);
}

}  // namespace

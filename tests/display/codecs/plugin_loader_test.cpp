// Image-loader plug-ins come first, and their reports are checked before the pixels are used.
#include <dlfcn.h>

#include "display/codecs/codecs.h"
#include "display/picture.h"
#include "engine/errcodes.h"
#include "reader_tools.h"
#include "runtime/plugins/plugins.h"

using namespace pictest;

namespace {

struct LoaderPlugin : ::testing::Test {
  static void SetUpTestSuite() { plugin_load_directory(QM_LOADER_PLUGIN "/x"); }
  static void TearDownTestSuite() { plugin_unload_all(); }
  static int32_t frees() {
    void* lib = dlopen(QM_LOADER_PLUGIN "/imageloader.qmp", RTLD_NOW | RTLD_NOLOAD);
    int32_t n = lib ? *static_cast<int32_t*>(dlsym(lib, "image_frees")) : -1;
    if (lib) dlclose(lib);
    return n;
  }
  static int32_t open(const char* name, qm::OpenedImage* out) {
    return qm::imagesource_open(name, {.keep_source = true, .alpha_plane = true}, out);
  }
};

TEST_F(LoaderPlugin, ReportsAreCheckedBeforeUse) {
  ASSERT_NE(plugin_list(), nullptr);
  qm::OpenedImage opened;
  const int32_t before = frees();
  // Rows of 6 pixels, 4 shown; the plug-in demands alpha, so a plane comes without asking.
  ASSERT_EQ(open("plug_4_2_6_1_1_0", &opened), 0);
  EXPECT_EQ(opened.pixels_per_row, 6);
  const qm::qmAlphaChannel* alpha = opened.alpha;
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(qm::imagesource_pixels(opened.source)[6 + 3], 0x80000103u);
  EXPECT_EQ(alpha->data[alpha->bytes_per_row + 3], 0x80);
  qm::qmos_free_alpha(opened.alpha);
  qm::imagesource_release(opened.source);
  EXPECT_EQ(frees(), before + 1);

  struct Case {
    const char* name;
    int32_t error;
  } cases[] = {
      {"plug_4_2_3_0_0_0", qm::ERR_LOADPICTURE2},          // rows shorter than the width
      {"plug_0_2_4_0_0_0", qm::ERR_LOADPICTURE2},          // no width
      {"plug_40000_1_40000_0_0_0", qm::ERR_LOADPICTURE2},  // beyond the cap
      {"plug_4_2_4_0_1_0", qm::ERR_NOALPHA},               // alpha demanded, none there
  };
  for (const Case& c : cases) {
    opened = {};
    EXPECT_EQ(open(c.name, &opened), c.error) << c.name;
    EXPECT_EQ(opened.source, nullptr) << c.name;
  }
  EXPECT_EQ(frees(), before + 1 + 4);  // every claimed picture is given back

  // Files the plug-in does not claim go to the built-in readers.
  sh("pnmtopng " + data_dir() + "/seed.ppm > " + tmp("plain.png"));
  expect_same(load_ok(tmp("plain.png")), read_pnm(data_dir() + "/seed.ppm"), 0xFFFFFFFF, "png");
}

TEST_F(LoaderPlugin, VectorPicturesRenderThroughThePlugin) {
  int32_t vec = 0, w = 0, h = 0, a = 0;
  ASSERT_EQ(qm::image_get_info("plug_8_3_8_0_0_1", &vec, &w, &h, &a), 1);
  EXPECT_EQ(vec, 1);
  EXPECT_EQ(w, 8);

  qm::OpenedImage opened;
  ASSERT_EQ(qm::imagesource_open("plug_8_3_8_0_0_1", {.keep_source = true}, &opened), 0);
  EXPECT_EQ(opened.is_vector, 1);
  qm::qmImageSource* src = opened.source;
  const double m[4] = {2, 0, 0, 3};
  {
    qm::Planes planes;
    ASSERT_EQ(qm::image_render_vector(src, m, 0, 0, 16, 9, &planes), 0);
    const qm::qmBitmap* bm = planes.bitmap;
    EXPECT_EQ(bm->width, 16);
    EXPECT_EQ(bm->height, 9);
    EXPECT_EQ(qm::qmos_read_pixel(bm, 15, 8) & 0xFFFFFF, 0xABCDEFu);
    EXPECT_EQ(planes.alpha, nullptr);
  }
  qm::imagesource_release(src);

  // A picture of a built-in reader cannot be rendered at a transform.
  sh("pnmtopng " + data_dir() + "/seed.ppm > " + tmp("builtin.png"));
  qm::OpenedImage builtin;
  ASSERT_EQ(qm::imagesource_open(tmp("builtin.png").c_str(), {.keep_source = true}, &builtin), 0);
  qm::qmImageSource* own = builtin.source;
  qm::Planes planes;
  EXPECT_EQ(qm::image_render_vector(own, m, 0, 0, 4, 4, &planes), qm::ERR_TFIMAGE);
  qm::imagesource_release(own);
}

}  // namespace

// SaveSnapshot's work function with a fake capture, the written file judged by pngtopam.
#include "display/snapshot.h"

#include <gtest/gtest.h>

#include "display/codecs/export.h"
#include "engine/errcodes.h"
#include "gfx/bitmap.h"
#include "picture_tools.h"

namespace qm {
namespace {

// The type each capture hook call was asked for, -1 until fake_capture runs.
int32_t g_captured_type = -1;

// A 3 x 2 picture whose pixels carry stray top bytes, as a screen copy may.
int32_t fake_capture(int32_t type, qmBitmap** out) {
  g_captured_type = type;
  *out = qmos_alloc_bitmap(3, 2);
  if (!*out) return ERR_MEM;
  // Pixel i sits at column i % 3, row i / 3; for example i = 4 is (1, 1) with 0x80C100.
  for (int32_t i = 0; i < 6; ++i) qmos_write_pixel(*out, i % 3, i / 3, uint32_t(i) * 0x203040u);
  return 0;
}

TEST(Snapshot, WritesTheCapturedPictureOpaque) {
  // snapshot_save takes its picture from this hook rather than a real capture; the default hooks
  // are restored at the end.
  snapshot_hooks().capture = fake_capture;
  test::Scratch dir;
  const std::string path = dir.file("shot.png");
  ASSERT_EQ(snapshot_save(path.c_str(), SNAPDISPLAY, IMGFMT_PNG, {}), 0);
  EXPECT_EQ(g_captured_type, SNAPDISPLAY);
  // pngtopam -alphapam always writes alpha, so each expected word carries 0xFF on top.
  const auto pam = test::parse_pnm_stream(test::run_tool("pngtopam -alphapam '" + path + "'"));
  ASSERT_EQ(pam.size(), 1u);
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(pam[0].argb(i % 3, i / 3), 0xFF000000u | uint32_t(i) * 0x203040u) << i;
  // Format 5 is not an output format snapshot_save knows.
  EXPECT_EQ(snapshot_save(dir.file("x").c_str(), SNAPWINDOW, 5, {}), ERR_UNKNOWNIMGOUT);
  snapshot_hooks_reset();
}

TEST(Snapshot, TypesAndCaptureErrors) {
  // With the default hooks, types 3 and -1 are refused as usage errors before any capture.
  snapshot_hooks_reset();
  test::Scratch dir;
  const std::string path = dir.file("s.bmp");
  struct Case {
    int32_t type, error;
  } cases[] = {{3, ERR_WRONGUSAGE},
               {-1, ERR_WRONGUSAGE},
               {SNAPWINDOW, ERR_CLOSEDDISPDRAW},
               {SNAPDISPLAY, ERR_CLOSEDDISPDRAW},
               {SNAPDESKTOP, ERR_MEM}};
  for (const Case& c : cases)
    EXPECT_EQ(snapshot_save(path.c_str(), c.type, IMGFMT_BMP, {}), c.error) << c.type;
}

}  // namespace
}  // namespace qm

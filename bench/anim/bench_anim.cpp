// Writing anims against ffmpeg, in one run, as interleaved pairs of whole commands (the median
// of 7 after a warm-up pair): 1000 frames of 640 x 480 raw pixels (bytes B, G, R, 0) through the
// player's AVI writer (qmanim --encode, quality 90) and through ffmpeg's Motion JPEG encoder on
// one thread (-q:v 3) into an AVI. The ratio is ffmpeg's time over ours (at least 1.0 is the
// goal). The container's share of our time is our time less that of encoding the same frames to
// JPEG alone (qmanim --jpeg-only), over our time, from 15 pairs of those two (under 5% is the
// goal), each timed by its processor time: a share of a few per cent is the difference of two
// times of over a second, and this host's wall times of the same command vary more than that
// from one second to the next (the share read -8% to +6% from one run to another).
#include <cstdio>
#include <string>

#include "bench/anim/commands.h"

using animbench::interleaved;
using animbench::sh;

int main() {
  qmbench::pin_and_say();
  const std::string dir = "bench_anim_files";
  sh("rm -rf " + dir + " && mkdir -p " + dir);
  const std::string raw = dir + "/frames.raw";
  const std::string qmanim = QM_QMANIM;
  if (sh("ffmpeg -v error -y -f lavfi -i testsrc=size=640x480:rate=25 -frames:v 1000 "
         "-f rawvideo -pix_fmt bgr0 " +
         raw)) {
    std::fprintf(stderr, "bench_anim: cannot make the frames (ffmpeg, hyperfine?)\n");
    return 1;
  }
  constexpr int kPairs = 7;
  const std::string encode = qmanim + " --encode " + raw + " 640x480 " + dir + "/ours.avi";
  const animbench::PairTimes vs_ffmpeg =
      interleaved(encode,
                  // -threads before -i is the input's; the encoder's own comes after it (without it
                  // the encoder takes a thread for every processor).
                  "ffmpeg -v error -y -threads 1 -f rawvideo -pix_fmt bgr0 -s 640x480 -r 25 -i " +
                      raw + " -threads 1 -c:v mjpeg -q:v 3 " + dir + "/ffmpeg.avi",
                  kPairs);
  const animbench::PairTimes vs_jpeg = interleaved(
      encode, qmanim + " --jpeg-only " + raw + " 640x480", 15, animbench::Clock::processor);
  if (vs_ffmpeg.ratio <= 0 || vs_jpeg.ratio <= 0) {
    std::fprintf(stderr, "bench_anim: a run failed\n");
    return 1;
  }
  std::printf(
      "MJPEG AVI 640x480, 1000 frames: ours %8.1f ms  ffmpeg %8.1f ms  speed ratio %s "
      "(goal at least 1.0: %s)\n",
      vs_ffmpeg.ours * 1e3, vs_ffmpeg.peer * 1e3, qmbench::spread(vs_ffmpeg, true).c_str(),
      qmbench::verdict(vs_ffmpeg.ratio <= 1.0));
  const double share = (1 - 1 / vs_jpeg.ratio) * 100;
  std::printf(
      "the container's share of our processor time: %.1f%% (%.1f%% to %.1f%% over %d pairs; "
      "%s) (goal under 5%%: %s)\n",
      share, (1 - 1 / vs_jpeg.lo) * 100, (1 - 1 / vs_jpeg.hi) * 100, vs_jpeg.count,
      qmbench::load_text(vs_jpeg.load).c_str(), qmbench::verdict(share < 5));
  sh("rm -rf " + dir);
  return 0;
}

// The pace of a synchronous PlayAnim in the real player, in its window, from when the recorder
// noted each frame reaching the screen (the benchmark refuses SDL's offscreen and dummy drivers;
// without a display scripts/run-bench runs it under xvfb-run). First a created anim of 500 frames
// with a delay of one tick (20 ms) each: the mean and the largest deviation of the frame intervals
// from the asked 20 ms (goal: the largest under one refresh period, 16.7 ms at 60 Hz). Then files
// opened from disk (LoadAnim's disk option) and played at one frame a refresh (speed 0): a
// 640 x 480 Motion JPEG AVI and an uncompressed one from ffmpeg, and a 320 x 256, 8-plane IFF ANIM
// from our generator, 300 frames each; a frame is late when it came more than one and a half
// periods after the one before (it missed its refresh; goal: no late frame on a quiet machine).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/window.h"
#include "tests/anim/animgen.h"

namespace {

int sh(const std::string& command) {
  return std::system(command.c_str());
}

constexpr double kPeriodMs = 1000.0 / 60.0;

// The times (ms) of the recorded frames of the program, empty when the player failed.
std::vector<double> play(const std::string& dir, const std::string& name,
                         const std::string& program) {
  std::ofstream(dir + "/" + name + ".qasm") << program;
  std::vector<double> shown;
  if (sh(std::string(QM_QMASM) + " " + dir + "/" + name + ".qasm -o " + dir + "/" + name +
         ".qmb") ||
      sh("cd " + dir + " && SDL_AUDIODRIVER=dummy QM_PLATFORM_RECORD=" + name + ".txt " +
         QM_PLAYER + " -quiet " + name + ".qmb")) {
    std::fprintf(stderr, "bench_anim_pacing: the player did not run %s\n", name.c_str());
    return shown;
  }
  std::ifstream rec(dir + "/" + name + ".txt");
  for (std::string line; std::getline(rec, line);) {
    if (line.rfind("video ", 0) == 0)
      qmbench::require_window("bench_anim_pacing", line.c_str() + 6);
    if (line.rfind("anim_frame ", 0) == 0) shown.push_back(std::atof(line.c_str() + 11) / 1000.0);
  }
  return shown;
}

// "median 16.670 ms (16.200-36.100 over 299 intervals; load 3.10, NOT QUIET)": the intervals
// between the frames' times.
std::string intervals_text(const std::vector<double>& shown) {
  std::vector<double> t;
  for (size_t i = 1; i < shown.size(); ++i) t.push_back(shown[i] - shown[i - 1]);
  return qmbench::spread(qmbench::of_values(t), 1, "ms", "intervals");
}

// LoadAnim(1, file, {fromdisk = True})  PlayAnim(1, 0, 0, 0)
std::string disk_program(const std::string& file) {
  return ".maxstack 8\n  GETGLOBAL r0 \"loadanim\"\n  LOADK r1 #1\n  LOADK r2 \"" + file +
         "\"\n  NEWTABLE r3 0 1\n  LOADBOOL r4 1 0\n  SETTABLE r3 \"fromdisk\" r4\n  CALL r0 4 1\n"
         "  GETGLOBAL r0 \"playanim\"\n  LOADK r1 #1\n  LOADK r2 #0\n  LOADK r3 #0\n  LOADK r4 #0\n"
         "  CALL r0 5 1\n"
         "  RETURN r0 1\n";
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured, also into a file
  qmbench::require_window("bench_anim_pacing");
  qmbench::pin_and_say();
  const std::string dir = "bench_anim_pacing_files";
  sh("rm -rf " + dir + " && mkdir -p " + dir);
  // CreateBrush(1, 32, 32, $FF0000)  CreateAnim(1, 1, 16, 16, 4, 2)  PlayAnim(1, 0, 0, 1, 125)
  const std::vector<double> shown = play(
      dir, "pace",
      ".maxstack 8\n"
      "  GETGLOBAL r0 \"createbrush\"\n  LOADK r1 #1\n  LOADK r2 #32\n  LOADK r3 #32\n"
      "  LOADK r4 #16711680\n  CALL r0 5 1\n"
      "  GETGLOBAL r0 \"createanim\"\n  LOADK r1 #1\n  LOADK r2 #1\n  LOADK r3 #16\n  LOADK r4 "
      "#16\n"
      "  LOADK r5 #4\n  LOADK r6 #2\n  CALL r0 7 1\n"
      "  GETGLOBAL r0 \"playanim\"\n  LOADK r1 #1\n  LOADK r2 #0\n  LOADK r3 #0\n  LOADK r4 #1\n"
      "  LOADK r5 #125\n  CALL r0 6 1\n"
      "  RETURN r0 1\n");
  if (shown.size() < 2) {
    std::fprintf(stderr, "bench_anim_pacing: no frames recorded\n");
    return 1;
  }
  double sum = 0, largest = 0;
  for (size_t i = 1; i < shown.size(); ++i) {
    const double deviation = std::fabs(shown[i] - shown[i - 1] - 20.0);
    sum += deviation;
    largest = std::max(largest, deviation);
  }
  std::printf(
      "PlayAnim pacing, %zu frames of 20 ms: mean deviation %.2f ms, largest %.2f ms, intervals "
      "%s (goal: largest under one refresh period, 16.7 ms: %s)\n",
      shown.size(), sum / double(shown.size() - 1), largest, intervals_text(shown).c_str(),
      qmbench::verdict(largest < kPeriodMs));

  animgen::Options o;
  o.width = 320, o.height = 256, o.planes = 8;
  const std::string testsrc =
      "ffmpeg -v error -y -f lavfi -i testsrc=size=640x480:rate=25 -frames:v 300 ";
  if (!animgen::save(dir + "/a.anim",
                     animgen::write(o, animgen::moving_squares(320, 256, 8, 300, 7))) ||
      sh(testsrc + "-c:v mjpeg -q:v 3 " + dir + "/m.avi") ||
      sh(testsrc + "-c:v rawvideo -pix_fmt bgr24 " + dir + "/r.avi")) {
    std::fprintf(stderr, "bench_anim_pacing: cannot make the files (ffmpeg?)\n");
    return 1;
  }
  const char* files[][2] = {{"m.avi", "MJPEG AVI 640x480"},
                            {"r.avi", "raw AVI 640x480"},
                            {"a.anim", "IFF ANIM 320x256x8"}};
  for (const auto& f : files) {
    const std::vector<double> t = play(dir, std::string("disk_") + f[0], disk_program(f[0]));
    if (t.size() < 2) return 1;
    // A frame that missed its refresh came a period or more after the one before.
    int32_t late = 0;
    double worst = 0;
    for (size_t i = 1; i < t.size(); ++i) {
      worst = std::max(worst, t[i] - t[i - 1]);
      if (t[i] - t[i - 1] > kPeriodMs * 1.5) ++late;
    }
    std::printf(
        "PlayAnim from disk at 60 fps, %-20s %zu frames: %d late, longest interval %.2f ms, "
        "intervals %s (goal: none late: %s)\n",
        f[1], t.size(), late, worst, intervals_text(t).c_str(), qmbench::verdict(late == 0));
  }
  sh("rm -rf " + dir);
  return 0;
}

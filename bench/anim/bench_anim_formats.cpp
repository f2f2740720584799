// The anim commands a user calls against ffmpeg decoding the same file, in one run: the release
// player (headless) runs a program that opens the anim with LoadAnim, from disk (its disk option)
// or whole, and shows every frame with DisplayAnimFrame, no pacing; ffmpeg decodes on one thread
// to its null output. Whole processes in interleaved pairs after a warm-up pair, the ratio ours
// over ffmpeg's the median of the pairs' ratios (goal at most 1.25). Files: a 640 x 480,
// 1000-frame Motion JPEG AVI and a 640 x 480, 250-frame uncompressed AVI from ffmpeg, and a
// 320 x 256, 8-plane, 500-frame op-5 IFF ANIM from our generator. Below them, for finding where
// the time goes: the readers alone (qmanim --decode-all, every frame through the driver, nothing
// shown) against the same decode, and random access to frame 900 of the Motion JPEG AVI with its
// idx1 and, stripped of it, by scanning. PlayAnim's pace is bench_anim_pacing's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "anim/readers.h"
#include "bench/anim/commands.h"
#include "gfx/bitmap.h"
#include "tests/anim/animgen.h"

namespace {

using animbench::interleaved;
using animbench::PairTimes;
using animbench::sh;

constexpr int kPairs = 5;

void report(const char* file, const char* what, const PairTimes& t) {
  std::printf("%-30s %-34s ours %8.1f ms  ffmpeg %8.1f ms  ratio %.2f (goal at most 1.25)\n", file, what,
              t.ours * 1e3, t.peer * 1e3, t.ratio);
}

// LoadAnim(1, file[, {fromdisk = True}])  For i = 1 To frames  DisplayAnimFrame(1, 0, 0, i)  Next
std::string show_program(const std::string& file, bool from_disk, int32_t frames) {
  std::string q = ".maxstack 12\n  GETGLOBAL r0 \"loadanim\"\n  LOADK r1 #1\n  LOADK r2 \"" + file + "\"\n";
  if (from_disk)
    q += "  NEWTABLE r3 0 1\n  LOADBOOL r4 1 0\n  SETTABLE r3 \"fromdisk\" r4\n  CALL r0 4 1\n";
  else
    q += "  CALL r0 3 1\n";
  q += "  LOADK r5 #1\n  LOADK r6 #" + std::to_string(frames) +
       "\n  LOADK r7 #1\n  SUB r5 r5 r7\n  JMP @L1\n"
       "L2:\n"
       "  GETGLOBAL r0 \"displayanimframe\"\n  LOADK r1 #1\n  LOADK r2 #0\n  LOADK r3 #0\n  MOVE r4 r5\n"
       "  CALL r0 5 1\n"
       "L1:\n"
       "  FORLOOP r5 @L2\n"
       "  RETURN r0 1\n";
  return q;
}

// The AVI without its idx1 (the last chunk ffmpeg writes), the RIFF size patched.
bool strip_idx1(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = uint8_t(b[at + 4]) | uint8_t(b[at + 5]) << 8 | uint8_t(b[at + 6]) << 16 |
                    uint32_t(uint8_t(b[at + 7])) << 24;
    if (std::string(&b[at], 4) == "idx1") {
      b.resize(at);
      uint32_t riff = uint32_t(b.size() - 8);
      for (int i = 0; i < 4; ++i) b[4 + i] = char(riff >> (8 * i));
      std::ofstream out(to, std::ios::binary);
      out.write(b.data(), std::streamsize(b.size()));
      return bool(out);
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

double frame_900_ms(const std::string& file) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    auto t0 = std::chrono::steady_clock::now();
    qm::qmAviReader* r = nullptr;
    int32_t w, h, n;
    if (qm::avi_open(file.c_str(), &r, &w, &h, &n)) return -1;
    uint32_t* px = qm::avi_load_frame(r, 900);
    if (!px) return -1;
    qm::qmos_free_pixels(px);
    qm::avi_close(r);
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count() * 1e3);
  }
  return best;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured, also into a file
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // headless, for the player and the peers alike
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string dir = "bench_anim_formats_files";
  sh("rm -rf " + dir + " && mkdir -p " + dir);
  const std::string anim = dir + "/a.anim", avi = dir + "/m.avi", raw = dir + "/r.avi", scan = dir + "/scan.avi";
  const std::string qmanim = QM_QMANIM;

  animgen::Options o;
  o.width = 320, o.height = 256, o.planes = 8;
  if (!animgen::save(anim, animgen::write(o, animgen::moving_squares(320, 256, 8, 500, 7))) ||
      sh("ffmpeg -v error -y -f lavfi -i testsrc=size=640x480:rate=25 -frames:v 1000 -c:v mjpeg "
         "-q:v 3 " +
         avi) ||
      sh("ffmpeg -v error -y -f lavfi -i testsrc=size=640x480:rate=25 -frames:v 250 -c:v rawvideo "
         "-pix_fmt bgr24 " +
         raw) ||
      !strip_idx1(avi, scan)) {
    std::fprintf(stderr, "bench_anim_formats: cannot make the files (ffmpeg?)\n");
    return 1;
  }
  const std::string peer = "ffmpeg -threads 1 -v error -i ";
  const std::string sink = " -f null -";
  struct File {
    const char* label;
    std::string name;
    int32_t frames;
  };
  const File files[] = {{"MJPEG AVI 640x480, 1000 frames", "m.avi", 1000},
                        {"raw AVI 640x480, 250 frames", "r.avi", 250},
                        {"IFF ANIM 320x256x8, 500 frames", "a.anim", 500}};
  for (const File& f : files) {
    for (const bool from_disk : {true, false}) {
      const std::string name = std::string(from_disk ? "disk_" : "whole_") + f.name;
      std::ofstream(dir + "/" + name + ".qasm") << show_program(f.name, from_disk, f.frames);
      if (sh(std::string(QM_QMASM) + " " + dir + "/" + name + ".qasm -o " + dir + "/" + name + ".qmb")) {
        std::fprintf(stderr, "bench_anim_formats: cannot assemble the player program\n");
        return 1;
      }
      // The shell's own cd and exec: the player's side starts no more processes than the peer's.
      const std::string player =
          "cd " + dir + " && exec " + std::string(QM_PLAYER) + " -quiet " + name + ".qmb";
      report(f.label, from_disk ? "LoadAnim disk, DisplayAnimFrame each" : "LoadAnim whole, DisplayAnimFrame each",
             interleaved(player, peer + dir + "/" + f.name + sink, kPairs));
    }
  }
  for (const File& f : files)
    report(f.label, "the reader alone (qmanim --decode-all)",
           interleaved(qmanim + " --decode-all " + dir + "/" + f.name, peer + dir + "/" + f.name + sink, kPairs));
  std::printf("AVI frame 900 from a fresh open: with idx1 %.2f ms, by scanning %.2f ms\n",
              frame_900_ms(avi), frame_900_ms(scan));
  sh("rm -rf " + dir);
  return 0;
}

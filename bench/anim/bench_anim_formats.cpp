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
//
// The summary ends with LoadAnim's default (the whole anim decoded at load) and 1000
// DisplayAnimFrame of the Motion JPEG AVI against a peer that keeps every frame too: ffmpeg on one
// thread writing them as BGRA into /dev/shm (goal: at most 1.0), with the player's peak memory
// against the frames' own bytes (goal: at most 64 MiB above them). The whole benchmark runs on one
// processor (both sides of every pair), and every ratio is the median of the pairs with their
// spread and the load average, with each side's user and system time apart: the frames of an anim
// loaded whole are much fresh memory, whose clearing is system time that decides the ratio on a
// host where fresh pages are dear.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "anim/readers.h"
#include "bench/anim/commands.h"
#include "bench/program.h"
#include "gfx/bitmap.h"
#include "tests/anim/animgen.h"

namespace {

using animbench::interleaved;
using animbench::PairTimes;
using animbench::sh;

constexpr int kPairs = 5;

std::vector<std::string> g_summary;

void report(const char* file, const char* what, const PairTimes& t) {
  char line[640];
  std::snprintf(
      line, sizeof line, "%-30s %-38s ours %8.1f ms  ffmpeg -f null %8.1f ms  ratio %s (%s); %s",
      file, what, t.ours * 1e3, t.peer * 1e3, qmbench::spread(t).c_str(),
      qmbench::at_most(t.ratio, 1.25).c_str(), animbench::user_system(t, "ffmpeg").c_str());
  std::printf("%s\n", line);
  if (std::strstr(what, "DisplayAnimFrame")) g_summary.push_back(line);
}

// LoadAnim's default and 1000 DisplayAnimFrame (the program at `program`, which names the AVI by
// its full path) against ffmpeg writing every frame as BGRA into memory, with the player's peak.
void keeps_every_frame(const char* where, const std::string& program, const std::string& avi,
                       int32_t frames, int32_t w, int32_t h) {
  const std::string raw =
      access("/dev/shm", W_OK) == 0 ? "/dev/shm/bench_anim_formats.raw" : avi + ".raw";
  std::vector<long> peaks;
  std::vector<qmbench::ProcessRun> ours_runs, peer_runs;
  bool failed = false;
  const auto ours = [&] {
    qmbench::ProcessRun r;
    failed = !qmbench::run_process({QM_PLAYER, "-quiet", program}, &r) || failed;
    peaks.push_back(r.peak_kib);
    ours_runs.push_back(r);
    return r.wall;
  };
  const auto peer = [&] {
    qmbench::ProcessRun r;
    failed = !qmbench::run_process({"ffmpeg", "-threads", "1", "-v", "error", "-i", avi, "-f",
                                    "rawvideo", "-pix_fmt", "bgra", "-y", raw},
                                   &r) ||
             failed;
    std::remove(raw.c_str());
    peer_runs.push_back(r);
    return r.wall;
  };
  const qmbench::Pairs t = qmbench::interleaved(ours, peer, kPairs);
  peaks.erase(peaks.begin());  // the warm-up run's
  ours_runs.erase(ours_runs.begin());
  peer_runs.erase(peer_runs.begin());
  const double frames_mib = double(frames) * w * h * 4 / 1048576.0;
  const double peak_mib =
      double(qmbench::median(std::vector<double>(peaks.begin(), peaks.end()))) / 1024.0;
  char line[896];
  std::snprintf(
      line, sizeof line,
      "MJPEG AVI 640x480, %d frames, LoadAnim default, DisplayAnimFrame each, %s: ours %8.1f ms  "
      "ffmpeg -f rawvideo bgra to memory %8.1f ms  ratio %s (goal at most 1.0): %s; median runs "
      "ours %s, ffmpeg's %s; peak %.1f MiB, frames %.1f MiB, +%.1f MiB (goal at most +64): %s",
      frames, where, t.ours * 1e3, t.peer * 1e3, qmbench::spread(t).c_str(),
      failed ? "FAILED" : qmbench::verdict(t.ratio <= 1.0),
      qmbench::user_system(qmbench::median_run(ours_runs)).c_str(),
      qmbench::user_system(qmbench::median_run(peer_runs)).c_str(), peak_mib, frames_mib,
      peak_mib - frames_mib, qmbench::verdict(!failed && peak_mib <= frames_mib + 64));
  std::printf("%s\n", line);
  g_summary.push_back(line);
}

// LoadAnim(1, file[, {fromdisk = True}])  For i = 1 To frames  DisplayAnimFrame(1, 0, 0, i)  Next
std::string show_program(const std::string& file, bool from_disk, int32_t frames) {
  std::string q =
      ".maxstack 12\n  GETGLOBAL r0 \"loadanim\"\n  LOADK r1 #1\n  LOADK r2 \"" + file + "\"\n";
  if (from_disk)
    q += "  NEWTABLE r3 0 1\n  LOADBOOL r4 1 0\n  SETTABLE r3 \"fromdisk\" r4\n  CALL r0 4 1\n";
  else
    q += "  CALL r0 3 1\n";
  q += "  LOADK r5 #1\n  LOADK r6 #" + std::to_string(frames) +
       "\n  LOADK r7 #1\n  SUB r5 r5 r7\n  JMP @L1\n"
       "L2:\n"
       "  GETGLOBAL r0 \"displayanimframe\"\n  LOADK r1 #1\n  LOADK r2 #0\n  LOADK r3 #0\n  MOVE "
       "r4 r5\n"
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
  const char* shown = std::getenv("DISPLAY");
  const bool display = shown && *shown;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // headless, for the player and the peers alike
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const int cpu = qmbench::pin_and_say();
  const std::string dir = "bench_anim_formats_files";
  sh("rm -rf " + dir + " && mkdir -p " + dir);
  const std::string anim = dir + "/a.anim", avi = dir + "/m.avi", raw = dir + "/r.avi",
                    scan = dir + "/scan.avi";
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
      if (sh(std::string(QM_QMASM) + " " + dir + "/" + name + ".qasm -o " + dir + "/" + name +
             ".qmb")) {
        std::fprintf(stderr, "bench_anim_formats: cannot assemble the player program\n");
        return 1;
      }
      // The shell's own cd and exec: the player's side starts no more processes than the peer's.
      const std::string player =
          "cd " + dir + " && exec " + std::string(QM_PLAYER) + " -quiet " + name + ".qmb";
      report(f.label,
             from_disk ? "LoadAnim disk, DisplayAnimFrame each"
                       : "LoadAnim whole, DisplayAnimFrame each",
             interleaved(player, peer + dir + "/" + f.name + sink, kPairs));
    }
  }
  for (const File& f : files)
    report(f.label, "the reader alone (qmanim --decode-all)",
           interleaved(qmanim + " --decode-all " + dir + "/" + f.name,
                       peer + dir + "/" + f.name + sink, kPairs));
  std::printf("AVI frame 900 from a fresh open: with idx1 %.2f ms, by scanning %.2f ms\n",
              frame_900_ms(avi), frame_900_ms(scan));
  const std::string full = std::filesystem::absolute(dir).string();
  const std::string keeps = full + "/keeps.qmb";
  std::ofstream(full + "/keeps.qasm") << show_program(full + "/m.avi", false, 1000);
  if (sh(std::string(QM_QMASM) + " " + full + "/keeps.qasm -o " + keeps)) return 1;
  // As users run it, in a window (on a display), and headless as the rows above.
  if (display) {
    unsetenv("SDL_VIDEODRIVER");
    keeps_every_frame("in a window", keeps, full + "/m.avi", 1000, 640, 480);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  keeps_every_frame("offscreen", keeps, full + "/m.avi", 1000, 640, 480);
  std::printf("summary (on processor %d):\n", cpu);
  for (const std::string& line : g_summary) std::printf("  %s\n", line.c_str());
  sh("rm -rf " + dir);
  return 0;
}

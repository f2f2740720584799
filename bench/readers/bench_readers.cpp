// Pictures as a user loads and saves them, against the peer of each format, in one run, whole
// processes of the release player against the peer's command:
//   ILBM load  LoadBrush of a 4096 x 4096 24-plane ByteRun1 picture against netpbm's ilbmtoppm
//              writing to /dev/null: both read and decode the whole file; the peer's PPM rows cost
//              it a copy each, ours a brush in the display's pixel order.
//   GIF save   LoadBrush of a 1024 x 1024 BMP and SaveBrush as GIF (256 colours) against giflib's
//              gif2rgb -s converting the same pixels from raw RGB: both read an uncompressed
//              picture, reduce it to 256 colours and write the GIF.
// Each side's start-up and exit (the player with an empty program, each peer on a 1 x 1 picture)
// is measured first and printed apart; as in the engine's and the sound benchmarks, the goal holds
// the ratio that is left when they are taken off, and the whole processes' ratio is information.
// The player runs in a window as users run it (on a display) and offscreen, each with its own
// start-up. Most of the player's start-up is opening display 1's window, which loads SDL and its
// libraries (about 10 ms on this host) where the peers open none: the GIF save follows once more
// with display 1 declared hidden, which opens no window, as information.
// The readers alone follow, in this process: PNG against libpng's simplified API, BMP against
// SDL_LoadBMP_RW, ILBM against ilbmtoppm again. Each in interleaved pairs after a warm-up pair;
// each line prints the median times and the median of the pairs' ratios.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/window.h"
#include "display/codecs/codecs.h"

namespace {

constexpr int32_t kSide = 4096;
constexpr int32_t kGifSide = 1024;
// Runs of some tens of milliseconds vary with what the machine's memory was doing (fresh pages can
// cost several times their clearing): they take more pairs than the long ones.
constexpr int kShortPairs = 21;

using qmbench::interleaved;
using qmbench::timed;

void report(const char* what, const qmbench::Pairs& t, const char* peer, double goal) {
  std::printf("%-10s ours %8.1f ms  %-24s %8.1f ms  ratio %s  (%s)\n", what, t.ours * 1e3, peer,
              t.peer * 1e3, qmbench::spread(t).c_str(), qmbench::at_most(t.ratio, goal).c_str());
}

// Smooth areas, edges and some noise: compressors neither win nor lose everything.
std::vector<uint32_t> make_picture(int32_t side) {
  std::vector<uint32_t> px(size_t(side) * side);
  uint32_t seed = 23;
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      seed = seed * 1103515245u + 12345u;
      uint32_t noise = (seed >> 16) & 15;
      uint32_t r = uint32_t(x / 16) & 255, g = uint32_t(y / 16) & 255;
      uint32_t b = ((x / 64 + y / 64) & 1) ? 200 + noise : noise;
      px[size_t(y) * side + size_t(x)] = (r << 16) | (g << 8) | b;
    }
  }
  return px;
}

// A command's side of a pair: its wall time; a failed run ends the benchmark.
std::function<double()> command(const std::string& cmd) {
  return timed([cmd] {
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "bench_readers: failed: %s\n", cmd.c_str());
      std::exit(1);
    }
  });
}

// The release player running a program of calls: the file dir/name.qasm assembled to name.qmb.
std::string player_program(const std::string& dir, const std::string& name,
                           const std::string& calls, const std::string& declarations = "") {
  std::ofstream(dir + "/" + name + ".qasm") << declarations << ".maxstack 8\n"
                                            << calls << "  RETURN r0 1\n";
  const std::string qmb = name + ".qmb";
  if (std::system(
          (std::string(QM_QMASM) + " " + dir + "/" + name + ".qasm -o " + dir + "/" + qmb).c_str()))
    return "false";
  // The shell's own cd and exec: the player's side starts no more processes than the peer's.
  return "cd " + dir + " && exec " + QM_PLAYER + " -quiet " + qmb;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);   // each line as it is measured, also into a file
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // headless, for the player and the peers alike
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  qmbench::pin_and_say();
  std::vector<uint32_t> picture = make_picture(kSide);
  const std::string dir = "bench_readers_files";
  std::system(("mkdir -p " + dir).c_str());
  const std::string png = dir + "/p.png", bmp = dir + "/p.bmp", ilbm = dir + "/p.iff";

  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = kSide;
  out.height = kSide;
  out.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on this host
  std::vector<uint32_t> opaque = picture;
  for (uint32_t& p : opaque) p |= 0xFF000000;
  if (!png_image_write_to_file(&out, png.c_str(), 0, opaque.data(), 0, nullptr) ||
      qm::bmp_write(bmp.c_str(), picture.data(), kSide, kSide) ||
      qm::ilbm_save(ilbm.c_str(), picture.data(), kSide, kSide)) {
    std::fprintf(stderr, "bench_readers: cannot write the test files\n");
    return 1;
  }

  // The GIF's source: the same pixels as a BMP for the player and as raw RGB for gif2rgb.
  {
    std::vector<uint32_t> small = make_picture(kGifSide);
    std::string rgb;
    for (uint32_t p : small) rgb += {char(p >> 16), char(p >> 8), char(p)};
    std::ofstream(dir + "/g.rgb", std::ios::binary) << rgb;
    if (qm::bmp_write((dir + "/g.bmp").c_str(), small.data(), kGifSide, kGifSide)) return 1;
  }
  const std::string load_ilbm = player_program(dir, "load_ilbm",
                                               "  GETGLOBAL r0 \"loadbrush\"\n  LOADK r1 #1\n"
                                               "  LOADK r2 \"p.iff\"\n  CALL r0 3 1\n");
  // SaveBrush(1, "g.gif", #NOTRANSPARENCY, #IMGFMT_GIF)
  const std::string save_gif_calls =
      "  GETGLOBAL r0 \"loadbrush\"\n  LOADK r1 #1\n  LOADK r2 \"g.bmp\"\n  CALL r0 3 1\n"
      "  GETGLOBAL r0 \"savebrush\"\n  LOADK r1 #1\n  LOADK r2 \"g.gif\"\n  LOADK r3 #4294967295\n"
      "  LOADK r4 #3\n  CALL r0 5 1\n";
  const std::string save_gif = player_program(dir, "save_gif", save_gif_calls);
  const std::string save_gif_hidden =
      player_program(dir, "save_gif_hidden", save_gif_calls, ".declare display 1 flags=0x800\n");
  const std::string ilbm_command = "ilbmtoppm " + ilbm + " > /dev/null 2>&1";
  const std::string gif_peer = "gif2rgb -s " + std::to_string(kGifSide) + " " +
                               std::to_string(kGifSide) + " -1 " + dir + "/g.rgb > " + dir +
                               "/peer.gif";

  const uint32_t one = 0x808080;
  if (qm::ilbm_save((dir + "/one.iff").c_str(), &one, 1, 1)) return 1;
  std::ofstream(dir + "/one.rgb", std::ios::binary) << "\x80\x80\x80";
  const std::string empty = player_program(dir, "empty", "");
  auto report_whole = [](const char* what, const qmbench::Pairs& all, const char* peer,
                         const qmbench::Pairs& start, double goal) {
    const double without = (all.ours - start.ours) / std::max(all.peer - start.peer, 1e-6);
    std::printf(
        "  %-10s ours %8.1f ms  %-24s %8.1f ms  whole processes %s, start-up and exit taken off "
        "%.3f (%s)\n",
        what, all.ours * 1e3, peer, all.peer * 1e3, qmbench::spread(all).c_str(), without,
        qmbench::at_most(without, goal).c_str());
  };
  for (const qmbench::Place& place : qmbench::player_places()) {
    qmbench::use_place(place);
    const qmbench::Pairs ilbm_start = interleaved(
        command(empty), command("ilbmtoppm " + dir + "/one.iff > /dev/null 2>&1"), kShortPairs);
    const qmbench::Pairs gif_start = interleaved(
        command(empty), command("gif2rgb -s 1 1 -1 " + dir + "/one.rgb > /dev/null"), kShortPairs);
    std::printf(
        "the player %s: start-up and exit: player %.1f ms, ilbmtoppm %.1f ms, gif2rgb %.1f ms\n",
        place.name, ilbm_start.ours * 1e3, ilbm_start.peer * 1e3, gif_start.peer * 1e3);
    report_whole("ILBM load", interleaved(command(load_ilbm), command(ilbm_command), 5),
                 "ilbmtoppm > /dev/null", ilbm_start, 1.0);
    report_whole("GIF save", interleaved(command(save_gif), command(gif_peer), kShortPairs),
                 "gif2rgb -s", gif_start, 1.0);
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const qmbench::Pairs hidden =
      interleaved(command(save_gif_hidden), command(gif_peer), kShortPairs);
  std::printf(
      "GIF save with display 1 hidden (no window): ours %.1f ms  gif2rgb -s %.1f ms  whole "
      "processes %s  "
      "(information)\n",
      hidden.ours * 1e3, hidden.peer * 1e3, qmbench::spread(hidden).c_str());

  auto ours = [](auto load) {
    return timed([load] {
      uint32_t* px = nullptr;
      if (load(&px) || !px) std::abort();
      qm::qmos_free_pixels(px);
    });
  };
  const auto png_ours = ours([&](uint32_t** px) {
    int32_t w, h, a;
    return qm::png_load(png.c_str(), &w, &h, px, &a, nullptr);
  });
  const auto png_peer = timed([&] {
    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, png.c_str())) std::abort();
    in.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(in));
    if (!png_image_finish_read(&in, nullptr, buf.data(), 0, nullptr)) std::abort();
  });
  report("PNG read", interleaved(png_ours, png_peer, 5), "libpng simplified API", 1.15);

  const auto bmp_ours = ours([&](uint32_t** px) {
    int32_t w, h;
    return qm::bmp_load(bmp.c_str(), &w, &h, px, nullptr);
  });
  const auto bmp_peer = timed([&] {
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromFile(bmp.c_str(), "rb"), 1);
    if (!s) std::abort();
    SDL_FreeSurface(s);
  });
  report("BMP read", interleaved(bmp_ours, bmp_peer, 5), "SDL_LoadBMP_RW", 1.0);

  const auto ilbm_ours = ours([&](uint32_t** px) {
    int32_t w, h, t;
    return qm::ilbm_load(ilbm.c_str(), nullptr, -1, 0, &t, &w, &h, px, nullptr);
  });
  const auto ilbm_peer = timed([&] {
    if (std::system(("ilbmtoppm " + ilbm + " > /dev/null 2>&1").c_str()) != 0) std::abort();
  });
  report("ILBM read", interleaved(ilbm_ours, ilbm_peer, 5), "ilbmtoppm", 1.0);
  std::system(("rm -rf " + dir).c_str());
  return 0;
}

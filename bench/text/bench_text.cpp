// The text library beside FreeType and cairo 1.16 in the same run, in Bitstream Vera Sans at size
// 16 through each way a program opens it: ":::default_sans" (the inbuilt engine), and the default
// engine of SetFont and of OpenFont with UseFont (the platform engine, fontconfig's Vera.ttf). The
// peers draw with the same face at the engine's pixel size.
//   1. TextWidth of 1000 characters: with the glyphs cached against cairo_text_extents with its
//      own glyph cache warm, and right after FreeGlyphCache against a FreeType loop of
//      FT_Load_Char with the unfitted kerning of each pair, which keeps nothing (bound 1.0 each);
//   2. TextOut of a 10 KB text with colour tags, wrapped at 400 pixels, anti-aliased, into a
//      selected 640 x 480 brush, against cairo_show_text drawing the same runs at the same places
//      into a 640 x 480 ARGB32 image: in steady state (bound 1.0), and the first call after
//      FreeGlyphCache against cairo with a face it has not drawn with yet (for information: cairo
//      keeps every face's glyphs, so each pair leaves the heap larger and our side's working
//      memory of the call lands on fresh pages, which costs more than the glyphs);
//   3. 1000 Print lines of 60 characters (the direct path), against cairo drawing the same lines
//      (bound 1.0);
//   4. the soft edge of sizes 2, 8 and 64 on a 400 x 60 run of Vera at 40 pixels, anti-aliased
//      (text_coverage_spread), against OpenCV 4.6's cv::boxFilter summing the same padded coverage
//      into 32-bit sums over the same (2s + 1)^2 square (bound 1.0 each);
//   5. the hard edge of size 8 (text_mask_dilate on the run's bits) against cv::dilate of the same
//      padded mask by the same square (bound 1.0);
//   6. TextOut of a 48 pixel line with EDGE 8 and SHADOW beside the plain TextOut of the same line
//      (for information: what the effects cost).
// Each ratio is the median of interleaved pairs (ours, then the peer's) after a warm-up pair; the
// times shown are the medians of each side. Below 1.0 we are faster.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>

#include <opencv2/imgproc.hpp>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "bench/open_display.h"
#include "bench/pairs.h"
#include "display/brush.h"
#include "display/display.h"
#include "display/target.h"
#include "draw/draw.h"
#include "engine/vm.h"
#include "platform/fonts.h"
#include "platform/platform.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"
#include "stdlib/stdlib.h"
#include "text/edges.h"
#include "text/font_driver.h"
#include "text/layout.h"
#include "text/text.h"
#include "text/truetype.h"

namespace {

using namespace qm;

constexpr int32_t kWidth = 640, kHeight = 480;
const char* const kVera = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf";

double now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

qmState* g_L = nullptr;

using Arg = std::variant<double, std::string>;

void command(const char* name, std::initializer_list<Arg> args) {
  vm_set_top(g_L, 0);
  vm_push_string(g_L, name);
  vm_get_table(g_L, QM_GLOBALSINDEX);
  for (const Arg& a : args) {
    if (const double* d = std::get_if<double>(&a))
      vm_push_number(g_L, *d);
    else
      vm_push_lstring(g_L, std::get<std::string>(a).data(), std::get<std::string>(a).size());
  }
  if (vm_pcall(g_L, int32_t(args.size()), 0, 0) != 0) {
    std::fprintf(stderr, "bench_text: %s failed\n", name);
    std::exit(1);
  }
}

bool open_player() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (platform_init() != 0) return false;
  g_L = vm_open();
  err_install(g_L);
  runtime_flags().quiet = true;
  if (string_open(g_L) || display_init(g_L) || brush_init(g_L) || draw_open(g_L) || text_open(g_L))
    return false;
  if (!qmbench::open_display(nullptr, 2)) return false;
  qmBrush* target = nullptr;
  if (brush_new(ObjectId{100, nullptr}, kWidth, kHeight, 0, false, false, true, false, &target) !=
      0)
    return false;
  return drawtarget_select(g_L, OBJ_BRUSH, ObjectId{100, nullptr}, TARGET_PICTURE, 0,
                           SELMODE_NORMAL, 0) == 0;
}

const char* const kWords[] = {"quillmere", "text",   "of",    "many", "words", "wrapped",
                              "at",        "the",    "width", "Vera", "draws", "AVATAR",
                              "glyphs",    "kerned", "fine",  "and",  "plain"};

// Words separated by blanks, up to n characters.
std::string words(size_t n, uint32_t seed) {
  std::string s;
  while (s.size() < n) {
    seed = seed * 1103515245u + 12345u;
    if (!s.empty()) s += ' ';
    s += kWords[(seed >> 8) % (sizeof kWords / sizeof kWords[0])];
  }
  s.resize(n);
  return s;
}

// The same text with every fifth word or so in orange.
std::string tagged(size_t n) {
  std::string plain = words(n, 7), out;
  size_t count = 0, from = 0;
  while (from < plain.size()) {
    size_t end = plain.find(' ', from);
    if (end == std::string::npos) end = plain.size();
    const std::string word = plain.substr(from, end - from);
    out += ++count % 5 == 0 ? "[color=$FF8000]" + word + "[/color]" : word;
    if (end < plain.size()) out += ' ';
    from = end + 1;
  }
  return out;
}

std::string utf8(const std::string& latin1) {
  std::string s;
  for (unsigned char c : latin1) {
    if (c < 0x80)
      s += char(c);
    else
      s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
  }
  return s;
}

struct Cairo {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_font_face_t* font = nullptr;
  int32_t pixels;
  std::vector<FT_Face> fresh;  // faces cairo has drawn with once, for first calls
  std::vector<cairo_font_face_t*> fresh_fonts;
  explicit Cairo(int32_t pixels) : pixels(pixels) {
    FT_Init_FreeType(&library);
    FT_New_Face(library, kVera, 0, &face);
    font = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, pixels);
  }
  ~Cairo() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(font);
    for (cairo_font_face_t* f : fresh_fonts) cairo_font_face_destroy(f);
    // cairo may hold its scaled fonts past their faces' last use; the faces go with the library.
    FT_Done_FreeType(library);
  }
  // Draws with a face opened now: every glyph is new to cairo.
  void use_fresh() {
    FT_Face face = nullptr;
    if (FT_New_Face(library, kVera, 0, &face) != 0) std::exit(1);
    fresh.push_back(face);
    cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face, 0);
    fresh_fonts.push_back(f);
    cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, pixels);
  }
  void use_warm() {
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, pixels);
  }
  void colour(uint32_t c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                         (c & 255) / 255.0);
  }
};

struct Line {
  std::string text;  // UTF-8
  double x, y;       // the pen on the baseline
  uint32_t colour;
};

// A warm-up pair, then interleaved pairs; prints the median of each side in milliseconds and the
// median of the pairs' ratios against the bound (none: for information), with their spread and
// the load.
// BENCH_TEXT_ROUNDS sets the pairs of every comparison (for profiling one).
int rounds_of(int rounds) {
  const char* r = std::getenv("BENCH_TEXT_ROUNDS");
  return r ? std::max(1, std::atoi(r)) : rounds;
}

// Arguments name the comparisons to run (any part of their text); none: all.
std::vector<std::string> g_only;

// ours_first and peer_first run before each side's every call, untimed (what a first call needs).
void compare(const std::string& what, double bound, int rounds, const std::function<void()>& ours,
             const std::function<void()>& peer, const std::function<void()>& ours_first = {},
             const std::function<void()>& peer_first = {}) {
  if (!g_only.empty() && std::none_of(g_only.begin(), g_only.end(), [&](const std::string& o) {
        return what.find(o) != std::string::npos;
      }))
    return;
  const auto side = [](const std::function<void()>& work, const std::function<void()>& before) {
    return [&work, &before] {
      if (before) before();
      const double t0 = now_s();
      work();
      return now_s() - t0;
    };
  };
  const qmbench::Pairs t =
      qmbench::interleaved(side(ours, ours_first), side(peer, peer_first), rounds_of(rounds));
  std::printf("%-58s %9.3f %9.3f %6.2f  (%s; %s)\n", what.c_str(), t.ours * 1e3, t.peer * 1e3,
              t.ratio, bound > 0.0 ? qmbench::at_most(t.ratio, bound).c_str() : "information",
              qmbench::spread(t).c_str());
  std::fflush(stdout);
}

// 4 to 6: the edges against OpenCV, and what EDGE and SHADOW cost in a TextOut.
void edges() {
  constexpr int32_t kRunW = 400, kRunH = 60;
  qmFont* vera = nullptr;
  if (font_open_cached(":::default_sans", 40, FONTENGINE_INBUILT, 1, 0, &vera) != 0) std::exit(1);
  cv::Mat run(kRunH, kRunW, CV_8U, cv::Scalar(0));
  qmFontTarget target;
  target.plane = run.data;
  target.bytes_per_row = int32_t(run.step);
  target.width = kRunW, target.height = kRunH;
  const std::string line = "Quillmere edges, bold & soft";
  if (font_render(vera, target, 4, 6, line.data(), line.size(), FONTSTYLE_ANTIALIAS, 0,
                  qmClipRect{0, 0, kRunW, kRunH}, FONTRENDER_COVERAGE) != 0)
    std::exit(1);
  for (const int32_t s : {2, 8, 64}) {
    const int32_t k = 2 * s + 1;
    cv::Mat padded, sums;
    cv::copyMakeBorder(run, padded, s, s + 1, s, s + 1, cv::BORDER_CONSTANT, 0);
    std::vector<uint8_t> out(size_t(kRunW + k) * size_t(kRunH + k));
    const std::string what = "soft edge " + std::to_string(s) + ", cv::boxFilter CV_32S";
    compare(
        what.c_str(), 1.0, 200,
        [&] {
          text_coverage_spread(run.data, int32_t(run.step), kRunW, kRunH, s, out.data(), kRunW + k);
        },
        [&] {
          cv::boxFilter(padded, sums, CV_32S, cv::Size(k, k), cv::Point(-1, -1), false,
                        cv::BORDER_CONSTANT);
        });
  }
  const int32_t s = 8, k = 2 * s + 1;
  qmMask* bits = qmos_alloc_mask(kRunW, kRunH, 1);
  qmMask* grown = qmos_alloc_mask(kRunW + k, kRunH + k, 1);
  cv::Mat mask = run > 127, padded, dilated;
  for (int32_t y = 0; y < kRunH; ++y)
    for (int32_t x = 0; x < kRunW; ++x)
      if (mask.at<uint8_t>(y, x)) mask_bit_set(bits->data + ptrdiff_t(y) * bits->bytes_per_row, x);
  cv::copyMakeBorder(mask, padded, s, s + 1, s, s + 1, cv::BORDER_CONSTANT, 0);
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k));
  compare(
      "hard edge 8, cv::dilate", 1.0, 200, [&] { text_mask_dilate(bits, kRunW, kRunH, s, grown); },
      [&] { cv::dilate(padded, dilated, square, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, 0); });
  qmos_free_mask(bits);
  qmos_free_mask(grown);
  command("setfont", {std::string(":::default_sans"), 48.0});
  const std::string text = "Edges and shadows at 48";
  compare(
      "TextOut 48 px EDGE 8 + SHADOW, plain", 0.0, 50,
      [&] {
        command("setfontstyle", {1.0});
        command("setfontstyle", {16.0});
        command("setfontstyle", {64.0, double(0x0093DD), 8.0});
        command("setfontstyle", {32.0, double(0x404040), 4.0, 3.0});
        command("textout", {10.0, 100.0, text});
      },
      [&] {
        command("setfontstyle", {1.0});
        command("setfontstyle", {16.0});
        command("textout", {10.0, 100.0, text});
      });
}

// How a program opens Vera at 16, and the pixel size its engine draws at.
struct Way {
  const char* what;
  std::function<void()> open;
  int32_t (*pixels)(const qmFont* font);
};

std::vector<Line> lines_of(const qmTextLayout& layout, const qmFont* font) {
  std::vector<Line> runs;
  for (const qmTextRun& r : layout.runs)
    runs.push_back({utf8(layout.chars.substr(r.start, r.length)), 10.0 + r.x,
                    double(r.y + font->baseline), r.style.colour});
  return runs;
}

void draw(Cairo& cairo, const std::vector<Line>& lines) {
  for (const Line& l : lines) {
    cairo.colour(l.colour);
    cairo_move_to(cairo.cr, l.x, l.y);
    cairo_show_text(cairo.cr, l.text.c_str());
  }
}

// 1 to 3 for one way of opening the font.
void text_with(const Way& way) {
  way.open();
  qmFont* font = text_get_current_font();
  const std::string name = way.what;
  Cairo cairo(way.pixels(font));

  // 1. Widths.
  const std::string thousand = words(1000, 3);
  const std::string thousand_utf8 = utf8(thousand);
  command("setfontstyle", {16.0});
  compare(
      name + ": TextWidth 1000 chars, cached", 1.0, 50, [&] { command("textwidth", {thousand}); },
      [&] {
        cairo_text_extents_t e;
        cairo_text_extents(cairo.cr, thousand_utf8.c_str(), &e);
        if (e.x_advance < 0) std::printf("?");
      });
  compare(
      name + ": TextWidth 1000 chars, first call", 1.0, 50,
      [&] { command("textwidth", {thousand}); },
      [&] {
        FT_Face face = cairo.face;
        FT_Set_Pixel_Sizes(face, FT_UInt(cairo.pixels), 0);
        int64_t pen = 0;
        FT_UInt prev = 0;
        for (unsigned char c : thousand) {
          const FT_UInt index = FT_Get_Char_Index(face, c);
          FT_Vector kern{0, 0};
          if (prev) FT_Get_Kerning(face, prev, index, FT_KERNING_UNFITTED, &kern);
          FT_Load_Char(face, c, FT_LOAD_DEFAULT);
          pen += (face->glyph->advance.x + kern.x) / 64;
          prev = index;
        }
        if (pen < 0) std::printf("?");
      },
      [&] { command("freeglyphcache", {0.0}); });

  // 2. A tagged text wrapped at 400 pixels: cairo draws the runs our layout made.
  command("setfontcolor", {double(0xFFFFFF)});
  const std::string text = tagged(10240);
  qmTextJob job;
  job.style = text_get_style();
  job.text = text;
  job.right_margin = 400;
  qmTextLayout layout;
  if (text_layout(g_L, job, TEXTKIND_TEXTOUT, false, false, &layout) != 0) std::exit(1);
  const std::vector<Line> runs = lines_of(layout, font);
  const auto textout = [&] { command("textout", {10.0, 0.0, text, -90000.0, 400.0}); };
  compare(name + ": TextOut 10 KB tagged, wrapped at 400", 1.0, 20, textout,
          [&] { draw(cairo, runs); });
  compare(
      name + ": TextOut 10 KB tagged, first call", 0.0, 15, textout, [&] { draw(cairo, runs); },
      [&] { command("freeglyphcache", {0.0}); }, [&] { cairo.use_fresh(); });
  cairo.use_warm();

  // 3. Print lines, the cursor back at the top when the picture is full.
  std::vector<std::string> texts;
  std::vector<Line> lines;
  for (int32_t i = 0; i < 1000; ++i) {
    texts.push_back(words(60, uint32_t(i) + 11));
    lines.push_back({texts.back(), 0.0, double((i % 29) * 16 + font->baseline), 0xFFFFFF});
  }
  compare(
      name + ": Print 1000 lines of 60 chars", 1.0, 10,
      [&] {
        for (int32_t i = 0; i < 1000; ++i) {
          command("locate", {0.0, double((i % 29) * 16)});
          command("print", {texts[size_t(i)]});
        }
      },
      [&] { draw(cairo, lines); });
}

}  // namespace

int main(int argc, char** argv) {
  qmbench::pin_and_say();
  g_only.assign(argv + 1, argv + argc);
  if (!open_player()) {
    std::fprintf(stderr, "bench_text: no player to draw with\n");
    return 1;
  }
  std::printf("%-58s %9s %9s %6s\n", "", "ours ms", "peer ms", "ratio");
  const Way ways[] = {
      {":::default_sans",
       [] {
         command("setfont", {std::string(":::default_sans"), 16.0});
       },
       ttf_pixel_size},
      {"SetFont default engine",
       [] {
         command("setfont", {std::string("Bitstream Vera Sans"), 16.0});
       },
       platform_font_point_size},
      {"OpenFont default engine",
       [] {
         command("openfont", {1.0, std::string("Bitstream Vera Sans"), 16.0});
         command("usefont", {1.0});
       },
       platform_font_point_size},
  };
  for (const Way& way : ways) text_with(way);
  edges();
  text_cleanup(g_L);
  platform_exit();
  return 0;
}

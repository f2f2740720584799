// qmpicture: opens pictures through the player's picture loader, so that a refused one tells why.
//   qmpicture FILE...  prints a line for every file: for a picture that loads its format, size
//                      and whether it has alpha ("a.png: png 64x48 alpha 1"); for a refused one
//                      the player's error code, the error's text and the reader's reason
//                      ("b.bmp: error 1358 (...): no BM signature"); a folder is named as one.
//                      The status is 1 when any file was refused.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "display/codecs/codecs.h"
#include "display/codecs/picture_io.h"
#include "runtime/errors.h"
#include "runtime/os/qmos.h"

namespace {

const char* kFormats[] = {"unknown", "ilbm", "png", "jpeg", "bmp", "tiff", "gif"};

// The format the detector picks, from the first bytes read as it reads them.
const char* format_name(const char* name) {
  uint8_t head[qm::PICTURE_PROBE_SIZE] = {};
  qm::FilePtr fh(qmos_open(name, QMOS_MODE_READ));
  if (fh) qmos_read(fh.get(), head, sizeof head);
  return kFormats[qm::picture_format_of(head)];
}

// 0 when the file loads, else 1; a line on standard output either way.
int show(const char* arg) {
  // The loader reads a folder as a file it cannot read, which misleads more than it tells.
  std::error_code ec;
  if (std::filesystem::is_directory(arg, ec)) {
    std::printf("%s: a folder, not a picture file\n", arg);
    return 1;
  }
  std::string name;
  if (!qmos_utf8_to_latin1(arg, &name)) name = arg;
  qm::OpenedImage opened;
  const int32_t err = qm::imagesource_open(name.c_str(), {}, &opened);
  if (err == 0) {
    std::printf("%s: %s %dx%d alpha %d\n", arg, format_name(name.c_str()), opened.width,
                opened.height, opened.has_alpha);
    return 0;
  }
  // Read before anything else can load a picture and set it anew.
  const char* reason = qm::picture_refusal_reason();
  char text[512];
  qm::err_get_text(err, text, sizeof text);
  std::printf("%s: error %d (%s): %s\n", arg, err, text, reason ? reason : "no reason given");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qmpicture FILE...\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) status |= show(argv[i]);
  return status;
}

// qmdis: prints a bytecode chunk as assembler text (qmasm reads it back to the same bytes). Given
// an applet, it says so in a comment and prints the chunk that the applet holds.
// Usage: qmdis IN.qmb [-o OUT.qasm]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/applet.h"
#include "runtime/errors.h"
#include "tools/asm/text.h"

namespace {

// An applet's chunk read through the player's own applet reader, with the comment that names the
// file an applet; false with the reader's error text.
bool applet_chunk(const std::string& file, std::vector<uint8_t>* chunk, std::string* note,
                  std::string* error) {
  qm::Applet a;
  if (int32_t code = qm::applet_read(nullptr, file.c_str(), 0, &a)) {
    char text[qm::ERR_TEXT_SIZE];
    qm::err_get_text(code, text, sizeof text);
    *error = "an applet that cannot be read: " + std::string(text);
    return false;
  }
  *chunk = std::move(a.bytecode);
  *note = "; an applet";
  if (a.version != 0)
    *note +=
        " of format " + std::to_string(a.version / 100) + "." + std::to_string(a.version % 100);
  if (a.compressed) *note += ", compressed";
  if (!a.title.empty()) *note += ", titled \"" + a.title + "\"";
  *note += ": the bytecode chunk it holds\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc)
      out = argv[++i];
    else if (in.empty())
      in = a;
    else
      in.clear(), i = argc;
  }
  if (in.empty()) {
    std::fprintf(stderr, "usage: qmdis IN.qmb [-o OUT.qasm]\n");
    return 2;
  }
  std::ifstream f(in, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "qmdis: cannot open %s\n", in.c_str());
    return 1;
  }
  std::vector<uint8_t> chunk((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string note, text, error;
  const bool applet = chunk.size() >= 4 && (std::memcmp(chunk.data(), "QMA\0", 4) == 0 ||
                                            std::memcmp(chunk.data(), "QMZ\0", 4) == 0);
  if (applet && !applet_chunk(in, &chunk, &note, &error)) {
    std::fprintf(stderr, "qmdis: %s: %s\n", in.c_str(), error.c_str());
    return 1;
  }
  if (!qm::asmx::disassemble(chunk.data(), chunk.size(), text, error)) {
    std::fprintf(stderr, "qmdis: %s: %s\n", in.c_str(), error.c_str());
    return 1;
  }
  text.insert(0, note);
  if (out.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  std::ofstream o(out, std::ios::binary);
  o << text;
  return o.flush() ? 0 : 1;
}

// A scratch folder per test and a way to ask the host's own tools.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace qmtest {

class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/qmos_testXXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~ScratchDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs a shell command and returns its standard output without the final line end.
inline std::string shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The first window that `xdotool search ARGS` finds, asked every tenth of a second for up to
// ten seconds; empty when none came. xdotool dies of the X error when a window that another
// program destroys vanishes during its walk of the window tree, so a search is asked again
// rather than waited on with --sync.
inline std::string find_window(const std::string& search_args) {
  return shell(
      "for i in $(seq 100); do w=$(timeout 5 xdotool search " + search_args +
      " 2>/dev/null | head -1); [ -n \"$w\" ] && { echo \"$w\"; break; }; sleep 0.1; done");
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

}  // namespace qmtest

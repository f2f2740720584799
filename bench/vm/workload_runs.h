// What bench_workloads and bench_vm share: reading a workload's text, assembling it into a file,
// and timing one whole run of a command. A failure ends the benchmark with the name it is given.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/asm/text.h"

namespace qmbench {

inline std::string read_text(const char* bench, const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "%s: cannot read %s\n", bench, path.c_str());
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Assembles `text` (a chunk, or an applet when it says so) into `path`.
inline void write_program(const char* bench, const std::string& text, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  bool applet = false;
  if (!qm::asmx::assemble_program(text, std::string(), bytes, applet, error)) {
    std::fprintf(stderr, "%s: %s: %s\n", bench, path.c_str(), error.c_str());
    std::exit(1);
  }
  std::ofstream o(path, std::ios::binary);
  o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Processor seconds (user and system) of all finished children so far.
inline double children_cpu() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Seconds of one run of `cmd` through the shell: processor time, which a busy machine disturbs
// far less than elapsed time, or elapsed time when `wall`.
inline double run_once(const char* bench, const std::string& cmd, bool wall) {
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = children_cpu();
  const int raw = std::system(cmd.c_str());
  const double c1 = children_cpu();
  const auto t1 = std::chrono::steady_clock::now();
  if (raw == -1 || !WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    std::fprintf(stderr, "%s: failed: %s\n", bench, cmd.c_str());
    std::exit(1);
  }
  return wall ? std::chrono::duration<double>(t1 - t0).count() : c1 - c0;
}

// The machine's load averages, printed before and after the runs to show how busy it was.
inline void print_load(const char* when) {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3)
    std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

}  // namespace qmbench

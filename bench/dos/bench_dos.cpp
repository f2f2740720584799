// The dos library's bulk file commands against the programs a user would reach for, on the same
// 200 MB file in the same run: CopyFile against cp, CompressFile against python3's zlib at level
// 6, FileToString against cat, each in interleaved pairs after a warm-up pair. Each line prints
// the median of the pairs' ratios, our time over the peer's (below 1 is faster), and the median
// times. CopyFile is also timed in processor seconds (ours in this process, cp's whole process),
// against its goal: both leave the copying to the system, where the time goes into system time.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "engine/vm.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "stdlib/stdlib.h"

namespace {

constexpr size_t kFileSize = size_t(200) << 20;
constexpr int kPairs = 5;
constexpr double kCopyGoal = 1.2;  // CopyFile's processor time over cp's

using qmbench::interleaved;
using qmbench::timed;

void report(const char* what, const qmbench::Pairs& t) {
  std::printf("%-42s %s  (%.3f s / %.3f s)\n", what, qmbench::spread(t).c_str(), t.ours, t.peer);
}

// This process's processor seconds, user and system.
double own_cpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A side timed by the processor seconds of this process that its work takes.
std::function<double()> cpu_timed(std::function<void()> work) {
  return [work = std::move(work)] {
    const double t0 = own_cpu();
    work();
    return own_cpu() - t0;
  };
}

// A side timed by the processor seconds of the process that argv starts.
std::function<double()> process_cpu(std::vector<std::string> argv) {
  return [argv = std::move(argv)] {
    qmbench::ProcessRun r;
    if (!qmbench::run_process(argv, &r)) {
      std::fprintf(stderr, "bench_dos: failed: %s\n", argv[0].c_str());
      std::exit(1);
    }
    return r.cpu;
  };
}

void shell(const std::string& cmd) {
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "bench_dos: failed: %s\n", cmd.c_str());
    std::exit(1);
  }
}

// Text-like data with some noise: deflate finds work to do but the file is not trivial.
void make_file(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  std::vector<char> block(1 << 20);
  uint32_t x = 2463534242u;
  const char* words[] = {"quill ", "mere ",  "player ", "applet ",
                         "brush ", "layer ", "sound ",  "\n"};
  for (size_t done = 0; done < kFileSize; done += block.size()) {
    size_t i = 0;
    while (i < block.size()) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      if (x % 5 == 0) {
        block[i++] = char(x >> 8);
        continue;
      }
      for (const char* w = words[x % 8]; *w && i < block.size(); w++) block[i++] = *w;
    }
    out.write(block.data(), std::streamsize(block.size()));
  }
}

struct Script {
  qmState* L = nullptr;
  Script() {
    qm::runtime_flags().quiet = true;
    L = vm_open();
    qm::err_install(L);
    dos_open(L);
  }
  ~Script() {
    dos_cleanup(L);
    vm_close_state(L);
  }
  void call(const char* name, std::initializer_list<std::string> args) {
    vm_set_top(L, 0);
    vm_push_string(L, name);
    vm_get_table(L, QM_GLOBALSINDEX);
    for (const std::string& a : args) vm_push_string(L, a.c_str());
    if (int32_t err = vm_pcall(L, int32_t(args.size()), 0, 0)) {
      std::fprintf(stderr, "bench_dos: %s failed with %d\n", name, err);
      std::exit(1);
    }
  }
};

}  // namespace

int main() {
  qmbench::pin_and_say();
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/qmbenchXXXXXX";
  if (!mkdtemp(dir.data())) return 1;
  const std::string src = dir + "/src", dst = dir + "/dst", packed = dir + "/packed",
                    py = dir + "/py";
  make_file(src);
  Script s;

  const auto copyfile = timed([&] { s.call("copyfile", {src, dir, "dst"}); });
  const auto cp = timed([&] { shell("cp '" + src + "' '" + dst + "'"); });
  report("CopyFile 200 MB / cp:", interleaved(copyfile, cp, kPairs));
  const auto copy_cpu = interleaved(cpu_timed([&] {
                                      s.call("copyfile", {src, dir, "dst"});
                                    }),
                                    process_cpu({"cp", src, dst}), kPairs);
  std::printf("%-42s %s  (%.3f s / %.3f s) %s\n",
              "CopyFile 200 MB / cp, processor time:", qmbench::spread(copy_cpu).c_str(),
              copy_cpu.ours, copy_cpu.peer, qmbench::at_most(copy_cpu.ratio, kCopyGoal).c_str());

  const auto compressfile = timed([&] { s.call("compressfile", {src, packed}); });
  const auto zlib = timed([&] {
    shell(
        "python3 -c \"import sys,zlib; "
        "open(sys.argv[2],'wb').write(zlib.compress(open(sys.argv[1],'rb').read(),6))\" '" +
        src + "' '" + py + "'");
  });
  report("CompressFile / python3 zlib level 6:", interleaved(compressfile, zlib, kPairs));

  const auto filetostring = timed([&] { s.call("filetostring", {src}); });
  const auto cat = timed([&] { shell("cat '" + src + "' > /dev/null"); });
  report("FileToString 200 MB / cat:", interleaved(filetostring, cat, kPairs));

  std::filesystem::remove_all(dir);
  return 0;
}

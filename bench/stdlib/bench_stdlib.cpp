// Times string-library commands against outside peers on the same data, each in interleaved pairs
// after a warm-up pair, and prints the median times and the median of the pairs' ours / peer
// (below 1.0 means we are faster) beside its goal. ReplaceStr is timed twice: as a user runs it,
// a player program that reads the text with FileToString and replaces against a python3 process
// that reads and replaces (whole processes, their start-ups printed apart; the player in a window
// on a display and offscreen), and the call alone
// (python3 timing its own replace).
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/window.h"
#include "engine/vm.h"
#include "runtime/errors.h"
#include "runtime/registry.h"
#include "stdlib/checksum.h"
#include "stdlib/stdlib.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs a shell command and returns its wall time.
double time_command(const std::string& cmd) {
  auto t0 = Clock::now();
  int rc = std::system(cmd.c_str());
  double t = seconds_since(t0);
  if (rc != 0) std::fprintf(stderr, "bench_stdlib: '%s' failed\n", cmd.c_str());
  return t;
}

void write_file(const char* path, const std::string& data) {
  FILE* f = std::fopen(path, "wb");
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

// Calls a global command with string/number arguments; returns the wall time of the call.
double time_call(qmState* L, const char* name, const std::vector<std::string>& sargs,
                 double* num = nullptr) {
  vm_set_top(L, 0);
  vm_push_string(L, name);
  vm_get_table(L, QM_GLOBALSINDEX);
  for (const auto& s : sargs) vm_push_lstring(L, s.data(), s.size());
  auto t0 = Clock::now();
  int32_t rc = vm_pcall(L, int32_t(sargs.size()), 1, 0);
  double t = seconds_since(t0);
  if (rc) std::fprintf(stderr, "bench_stdlib: %s failed with %d\n", name, rc);
  if (num) *num = vm_to_number(L, -1);
  vm_set_top(L, 0);
  return t;
}

constexpr int kPairs = 5;

void report(const char* what, const qmbench::Pairs& t, const char* peer_name, double goal) {
  std::printf("%-44s ours %8.3f s  %-10s %8.3f s  ratio %s (%s)\n", what, t.ours, peer_name, t.peer,
              qmbench::spread(t).c_str(), qmbench::at_most(t.ratio, goal).c_str());
}

// Debian's python3 where it is: a python3 earlier on the path may be a wrapper whose own start-up
// is longer than the work.
std::string python3() {
  return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

// r = ReplaceStr(FileToString("text.txt"), "needle", "pin")
const char kReplaceProgram[] = R"(
.maxstack 8
  GETGLOBAL r0 "filetostring"
  LOADK r1 "text.txt"
  CALL r0 2 2
  GETGLOBAL r1 "replacestr"
  MOVE r2 r0
  LOADK r3 "needle"
  LOADK r4 "pin"
  CALL r1 4 2
  RETURN r0 1
)";

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qmbench::pin_and_say();
  qm::registry_free_all();
  qmState* L = vm_open();
  qm::err_install(L);
  string_open(L);

  // 10 MB of text with 100k occurrences of the needle.
  std::mt19937 rng(1);
  std::string text;
  text.reserve(10 << 20);
  const std::string needle = "needle";
  for (int i = 0; i < 100000; i++) {
    size_t filler = (10u << 20) / 100000 - needle.size();
    for (size_t k = 0; k < filler; k++)
      text.push_back(
          char('a' +
               rng() % 20));  // letters a-t: the needle turns up by chance about once a run at most
    text += needle;
  }
  const char* text_path = "/tmp/qm_bench_text.txt";
  write_file(text_path, text);

  // python3 times its own replace, as ours is timed around the call alone.
  const auto python = [&] {
    double peer = 0;
    time_command(python3() + " -c \"import time;d=open('" + text_path +
                 "').read();t=time.monotonic();d.replace('needle','pin');"
                 "open('/tmp/qm_bench_py.txt','w').write(str(time.monotonic()-t))\"");
    FILE* f = std::fopen("/tmp/qm_bench_py.txt", "r");
    if (f && std::fscanf(f, "%lf", &peer) != 1) peer = 0;
    if (f) std::fclose(f);
    return peer;
  };
  const auto replacestr = [&] { return time_call(L, "replacestr", {text, needle, "pin"}); };
  report("ReplaceStr, the call alone", qmbench::interleaved(replacestr, python, kPairs), "python3",
         1.5);

  // The same through the player: whole processes that read the text and replace.
  char dir_template[] = "/tmp/qm_bench_stdlib.XXXXXX";
  const std::string dir = mkdtemp(dir_template) ? dir_template : "/tmp";
  write_file((dir + "/text.txt").c_str(), text);
  if (qmbench::write_program(dir + "/replace.qmb", kReplaceProgram) &&
      qmbench::write_program(dir + "/empty.qmb", qmbench::kEmptyProgram)) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string player = "cd " + dir + " && " + QM_PLAYER + " -quiet ";
    const std::string py = "cd " + dir + " && " + python3() + " -c ";
    const auto ours_whole = [&] { return time_command(player + "replace.qmb"); };
    const auto py_whole = [&] {
      return time_command(
          py + "\"d=open('text.txt',encoding='latin-1').read();r=d.replace('needle','pin')\"");
    };
    const auto ours_start = [&] { return time_command(player + "empty.qmb"); };
    const auto py_start = [&] { return time_command(py + "pass"); };
    for (const qmbench::Place& place : qmbench::player_places()) {
      qmbench::use_place(place);
      const std::string what =
          std::string("ReplaceStr through the player ") + place.name + ", whole process";
      report(what.c_str(), qmbench::interleaved(ours_whole, py_whole, kPairs), "python3", 1.5);
      const auto start = qmbench::interleaved(ours_start, py_start, kPairs);
      std::printf("%-44s ours %8.3f s  %-10s %8.3f s  ratio %s\n",
                  "  of which start-up (an empty program)", start.ours, "python3", start.peer,
                  qmbench::spread(start).c_str());
    }
  }
  std::remove((dir + "/text.txt").c_str());
  std::remove((dir + "/replace.qmb").c_str());
  std::remove((dir + "/empty.qmb").c_str());
  rmdir(dir.c_str());

  // FindStr of a needle that only occurs at the very end of 10 MB of text in which its first
  // letter is common.
  std::string hay = text;
  for (size_t i = 0; i + needle.size() <= hay.size(); i += 97) hay[i] = 'f';
  for (size_t i = 0; i + 6 <= hay.size(); i++)
    if (hay.compare(i, 6, "needle") == 0) hay[i] = 'x';
  hay += "findme";
  double pos = 0;
  const auto memmem_side = [&] {
    auto t0 = Clock::now();
    const void* hit = memmem(hay.data(), hay.size(), "findme", 6);
    const double t = seconds_since(t0);
    if (!hit || size_t(static_cast<const char*>(hit) - hay.data()) != size_t(pos))
      std::fprintf(stderr, "bench_stdlib: FindStr and memmem disagree\n");
    return t;
  };
  const auto findstr = [&] { return time_call(L, "findstr", {hay, "findme"}, &pos); };
  report("FindStr over 10 MB", qmbench::interleaved(findstr, memmem_side, kPairs), "memmem", 1.0);

  // MD5 of 100 MB: our digest over the file read in 64 KiB pieces, and md5sum on the same file.
  std::string big(100 << 20, '\0');
  for (auto& c : big) c = char(rng());
  const char* big_path = "/tmp/qm_bench_100m.bin";
  write_file(big_path, big);
  big.clear();
  big.shrink_to_fit();
  const auto md5 = qmbench::timed([&] {
    FILE* in = std::fopen(big_path, "rb");
    std::vector<uint8_t> buf(65536);
    qm::qmMD5 ctx;
    qm::md5_init(&ctx);
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), in)) > 0) qm::md5_update(&ctx, buf.data(), n);
    std::fclose(in);
    uint8_t digest[16];
    qm::md5_final(&ctx, digest);
  });
  const auto md5sum = [&] {
    return time_command(std::string("md5sum ") + big_path + " > /dev/null");
  };
  report("MD5 of 100 MB", qmbench::interleaved(md5, md5sum, kPairs), "md5sum", 1.0);

  std::remove(text_path);
  std::remove(big_path);
  std::remove("/tmp/qm_bench_py.txt");
  vm_close_state(L);
  return 0;
}

// Allocation and collection, run by our engine (assembled here) and by lua5.4 in the same run.
//
// First a program that makes and drops 1e6 small tables and 1e6 strings. Each side runs in a
// child process so that its peak resident memory can be read from the kernel (ru_maxrss); the
// sides run in five interleaved pairs after a warm-up pair. Every child runs on the one processor
// the benchmark pins itself to (pin_and_say): left to the scheduler, a pair's two children could
// land on processors of different speeds (on a shared host some ran at half speed, and the time
// ratio read 0.44 to 0.76 in three runs). Prints each side's median time and median peak, and for
// each the median of the pairs' ratios, our value divided by Lua's.
//
// Then 300 strings of 1 MB, all but five dropped and collected: what the collection leaves
// resident above the child's resident set before the program, which should be the five strings
// and little more (the goal allows 16 MiB), with lua5.4's beside it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "engine/state.h"
#include "engine/vm.h"
#include "tools/asm/text.h"
#include "tools/qmrun/testlib.h"

namespace {

// for i = 1, 1e6: t = {}; t.x = i; s = "s" .. i   (everything dropped at the next step)
const char* kLua = "for i = 1, 1000000 do local t = {} t.x = i local s = 's' .. i end";
const char* kQasm = R"(
.maxstack 8
  LOADK r0 #0
  LOADK r1 #1000000
  LOADK r2 #1
  JMP @test
body:
  NEWTABLE r3 0 0
  SETTABLE r3 "x" r0
  LOADK r4 "s"
  MOVE r5 r0
  CONCAT r4 r4 r5
test:
  FORLOOP r0 @body
  RETURN r0 1
)";

// 300 strings of 1 MB (a string of 2^20 bytes and a number), in a list; all but every 60th
// dropped, then a collection.
const char* kLongLua = R"(
local function resident()
  local f = io.open("/proc/self/statm")
  f:read("n")
  local pages = f:read("n")
  f:close()
  return pages
end
local before = resident()
local base = string.rep("x", 1 << 20)
local t = {}
for i = 1, 300 do t[i] = base .. i end
for i = 1, 300 do if i % 60 ~= 0 then t[i] = nil end end
collectgarbage() collectgarbage()
io.stdout:write(string.format("%d", resident() - before))
)";
const char* kLongQasm = R"(
.maxstack 12
  LOADK r1 "x"
  LOADK r2 #0
  LOADK r3 #20
  LOADK r4 #1
  JMP @t0
double:
  MOVE r6 r1
  MOVE r7 r1
  CONCAT r1 r6 r7
t0:
  FORLOOP r2 @double
  NEWTABLE r0 0 0
  LOADK r2 #0
  LOADK r3 #300
  LOADK r4 #1
  JMP @t1
make:
  MOVE r6 r1
  MOVE r7 r2
  CONCAT r5 r6 r7
  SETTABLE r0 r2 r5
t1:
  FORLOOP r2 @make
  LOADNIL r1 r1
  LOADNIL r5 r7
  LOADK r2 #0
  JMP @t2
drop:
  MOD r6 r2 #60
  EQ 1 r6 #0
  JMP @t2
  SETTABLE r0 r2 r5
t2:
  FORLOOP r2 @drop
  GETGLOBAL r6 "collect"
  CALL r6 1 1
  RETURN r0 1
)";
constexpr double kLongKeptMiB = 5;
constexpr double kLongGoalMiB = kLongKeptMiB + 16;

struct Run {
  double seconds = 0;
  long peak_kb = 0;
  bool ok = false;
};

// The resident set in KiB.
long resident_kb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, pages = -1;
  if (std::fscanf(f, "%ld %ld", &size, &pages) != 2) pages = -1;
  std::fclose(f);
  return pages < 0 ? -1 : pages * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs `child` in a forked process; the time is the child's wall time on the monotonic clock.
template <typename F>
Run in_child(F child) {
  Run r;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) _exit(child() ? 0 : 1);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peak_kb = usage.ru_maxrss;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

bool assemble(const char* source, std::vector<uint8_t>* chunk) {
  std::string error;
  if (qm::asmx::assemble(source, *chunk, error)) return true;
  std::fprintf(stderr, "bench_alloc: %s\n", error.c_str());
  return false;
}

Run run_ours(const char* source) {
  std::vector<uint8_t> chunk;
  if (!assemble(source, &chunk)) return {};
  return in_child([&] {
    qmState* L = vm_open();
    if (!L) return false;
    qm::testlib::open(L);
    int32_t status = qm::testlib::load_chunk(L, chunk, "bench");
    if (status == 0) status = qm::testlib::run(L, "bench", nullptr);
    vm_close_state(L);
    return status == 0;
  });
}

Run run_lua(const char* source) {
  return in_child([&] {
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    execlp("lua5.4", "lua5.4", "-e", source, static_cast<char*>(nullptr));
    return false;
  });
}

// Runs `child` in a forked process with its standard output on a pipe: the number it prints, or
// -1 when it fails.
template <typename F>
long printed_number(F child) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::fflush(stdout);  // else the child would write this process's pending output too
  const Run r = in_child([&] {
    close(fds[0]);
    dup2(fds[1], 1);
    const bool ok = child();
    std::fflush(stdout);
    return ok;
  });
  close(fds[1]);
  char text[32] = {};
  const ssize_t n = read(fds[0], text, sizeof text - 1);
  close(fds[0]);
  return r.ok && n > 0 ? std::strtol(text, nullptr, 10) : -1;
}

// The KiB that the long-string program leaves resident above the resident set before it.
long long_ours() {
  std::vector<uint8_t> chunk;
  if (!assemble(kLongQasm, &chunk)) return -1;
  return printed_number([&] {
    qmState* L = vm_open();
    if (!L) return false;
    qm::testlib::open(L);
    const long before = resident_kb();
    int32_t status = qm::testlib::load_chunk(L, chunk, "bench");
    if (status == 0) status = qm::testlib::run(L, "bench", nullptr);
    const long after = resident_kb();
    vm_close_state(L);
    std::printf("%ld", after - before);
    return status == 0 && before >= 0 && after >= 0;
  });
}

long long_lua() {
  const long pages = printed_number([] {
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    execlp("lua5.4", "lua5.4", "-e", kLongLua, static_cast<char*>(nullptr));
    return false;
  });
  return pages < 0 ? -1 : pages * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

constexpr int kPairs = 5;

// The long-string program's resident set after its collection, both sides in interleaved runs
// (a run's figure holds no time, so no warm-up); false when our run fails.
bool report_long() {
  std::vector<double> ours, lua;
  for (int i = 0; i < kPairs; ++i) {
    const long o = long_ours(), l = long_lua();
    if (o < 0) {
      std::printf("long strings: our run failed\n");
      return false;
    }
    ours.push_back(double(o) / 1024);
    if (l >= 0) lua.push_back(double(l) / 1024);
  }
  const double mib = qmbench::median(ours);
  const auto [lo, hi] = std::minmax_element(ours.begin(), ours.end());
  std::printf(
      "long strings: 300 of 1 MB, all but %.0f dropped, collected; resident above the start\n",
      kLongKeptMiB);
  std::printf("  ours %.1f MiB (%.1f-%.1f), goal at most %.0f MiB %s;  lua5.4 ", mib, *lo, *hi,
              kLongGoalMiB, mib <= kLongGoalMiB ? "met" : "MISSED");
  if (lua.empty())
    std::printf("not available\n");
  else
    std::printf("%.1f MiB\n", qmbench::median(lua));
  return true;
}

// The runs of one side, its warm-up run first; once a run fails the side runs no more.
struct Side {
  std::vector<Run> runs;
  bool ok = true;

  double run(Run (*one)(const char*), const char* source) {
    if (!ok) return 0;
    const Run r = one(source);
    ok = r.ok;
    runs.push_back(r);
    return r.seconds;
  }
  double median_peak() const {
    std::vector<double> peaks;
    for (size_t i = 1; i < runs.size(); ++i) peaks.push_back(double(runs[i].peak_kb));
    return qmbench::median(peaks);
  }
};

int main() {
  qmbench::pin_and_say();
  Side ours, lua;
  const qmbench::Pairs time = qmbench::interleaved([&] { return ours.run(run_ours, kQasm); },
                                                   [&] { return lua.run(run_lua, kLua); }, kPairs);
  if (!ours.ok) {
    std::printf("alloc: our run failed\n");
    return 1;
  }
  if (!lua.ok) {
    std::printf("alloc: lua5.4 is not available; ours %.3f s, peak %.0f KiB\n", time.ours,
                ours.median_peak());
    return report_long() ? 0 : 1;
  }
  std::vector<double> peak_ratios;
  for (size_t i = 1; i < ours.runs.size(); ++i)
    peak_ratios.push_back(double(ours.runs[i].peak_kb) / double(lua.runs[i].peak_kb));
  std::printf("alloc 1e6 tables + 1e6 strings\n");
  std::printf("  time      ours %8.3f s     lua5.4 %8.3f s     ratio %s\n", time.ours, time.peer,
              qmbench::spread(time).c_str());
  std::printf("  peak RSS  ours %8.0f KiB   lua5.4 %8.0f KiB   ratio %.2f\n", ours.median_peak(),
              lua.median_peak(), qmbench::median(peak_ratios));
  return report_long() ? 0 : 1;
}

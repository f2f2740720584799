// Allocation and collection: a program that makes and drops 1e6 small tables and 1e6 strings,
// run by our engine (assembled here) and by lua5.4 in the same run. Each side runs in a child
// process so that its peak resident memory can be read from the kernel (ru_maxrss); the sides run
// in five interleaved pairs after a warm-up pair. Every child runs on the processor the benchmark
// started on: left to the scheduler, a pair's two children could land on processors of different
// speeds (on a shared host some ran at half speed, and the time ratio read 0.44 to 0.76 in three
// runs). Prints each side's median time and median peak, and for each the median of the pairs'
// ratios, our value divided by Lua's.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Run {
  double seconds = 0;
  long peak_kb = 0;
  bool ok = false;
};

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

Run run_ours(const char* source) {
  std::vector<uint8_t> chunk;
  std::string error;
  if (!qm::asmx::assemble(source, chunk, error)) {
    std::fprintf(stderr, "bench_alloc: %s\n", error.c_str());
    return {};
  }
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

}  // namespace

constexpr int kPairs = 5;

// Keeps this process, and the children it starts from now on, on the processor it runs on.
void stay_on_this_processor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof(set), &set);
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
  stay_on_this_processor();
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
    return 0;
  }
  std::vector<double> peak_ratios;
  for (size_t i = 1; i < ours.runs.size(); ++i)
    peak_ratios.push_back(double(ours.runs[i].peak_kb) / double(lua.runs[i].peak_kb));
  std::printf("alloc 1e6 tables + 1e6 strings\n");
  std::printf("  time      ours %8.3f s     lua5.4 %8.3f s     ratio %s\n", time.ours, time.peer,
              qmbench::spread(time).c_str());
  std::printf("  peak RSS  ours %8.0f KiB   lua5.4 %8.0f KiB   ratio %.2f\n", ours.median_peak(),
              lua.median_peak(), qmbench::median(peak_ratios));
  return 0;
}

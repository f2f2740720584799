// Player programs that a benchmark writes out from assembler text and runs as whole processes,
// and the one measure of a whole process's start-up and exit: an empty program through the player
// against a peer's run on empty input, in interleaved pairs.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/asm/text.h"

extern char** environ;

namespace qmbench {

// A program that does nothing: the player's start-up and exit alone.
inline constexpr char kEmptyProgram[] = R"(
.maxstack 2
  RETURN r0 1
)";

// Assembles text into the program file at path; false (with the reason on standard error) when
// it does not assemble or cannot be written.
inline bool write_program(const std::string& path, const char* text) {
  std::vector<uint8_t> bytes;
  std::string error;
  bool applet = false;
  if (!qm::asmx::assemble_program(text, std::string(), bytes, applet, error)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// One run of a whole process: its elapsed and processor seconds and its minor page faults (each
// a trap on some hosts, where a start-up's faults are much of its time).
struct ProcessRun {
  double wall = 0, cpu = 0;
  long faults = 0;    // rusage's own type
  long peak_kib = 0;  // the largest resident set, KiB (rusage's)
};

// Pins this process, and so every process it starts, to one processor, as taskset would with no
// command of its own to time: this host's processors differ in speed, so that two sides of a pair
// on two of them compare the processors as much as the programs. QM_BENCH_CPU names it; else the
// last this process may run on. Returns it, or -1 when the system refused.
inline int pin_to_one_processor() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int cpu = -1;
  if (const char* named = std::getenv("QM_BENCH_CPU")) {
    cpu = std::atoi(named);
  } else if (sched_getaffinity(0, sizeof set, &set) == 0) {
    for (int i = 0; i < CPU_SETSIZE; ++i)
      if (CPU_ISSET(i, &set)) cpu = i;
  }
  if (cpu < 0 || cpu >= CPU_SETSIZE) return -1;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
}

// Runs argv (searched on PATH) with its standard output thrown away: true with the run in `out`
// when it started and ended with status 0.
inline bool run_process(const std::vector<std::string>& argv, ProcessRun* out) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  rusage use{};
  const bool ok = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 &&
                  wait4(pid, &status, 0, &use) == pid && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0;
  const auto t1 = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  out->wall = std::chrono::duration<double>(t1 - t0).count();
  out->cpu = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
             double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
  out->faults = use.ru_minflt;
  out->peak_kib = use.ru_maxrss;
  return ok;
}

// The run of median elapsed time.
inline ProcessRun median_run(std::vector<ProcessRun> runs) {
  if (runs.empty()) return {};
  std::sort(runs.begin(), runs.end(),
            [](const ProcessRun& a, const ProcessRun& b) { return a.wall < b.wall; });
  return runs[runs.size() / 2];
}

// The start-up and exit of each side, which every whole-process time includes: the median runs of
// the player on an empty program and of the peer on empty input, in interleaved pairs after a
// warm-up pair. `ok` is false when a run failed.
struct StartUp {
  ProcessRun ours, peer;
  bool ok = true;
};

inline StartUp measure_startup(const std::vector<std::string>& ours,
                               const std::vector<std::string>& peer, int pairs) {
  StartUp s;
  std::vector<ProcessRun> o, p;
  ProcessRun r;
  s.ok = run_process(ours, &r) && run_process(peer, &r);
  for (int i = 0; s.ok && i < pairs; ++i) {
    s.ok = run_process(ours, &r);
    o.push_back(r);
    s.ok = s.ok && run_process(peer, &r);
    p.push_back(r);
  }
  s.ours = median_run(o);
  s.peer = median_run(p);
  return s;
}

}  // namespace qmbench

// Player programs that a benchmark writes out from assembler text and runs as whole processes,
// and the one measure of a whole process's start-up and exit: an empty program through the player
// against a peer's run on empty input, in interleaved pairs.
#pragma once

#include <fcntl.h>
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

#include "bench/pairs.h"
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
  double user = 0, system = 0;  // cpu's two parts: a run that touches much fresh memory spends
                                // its system time clearing pages, dear on some hosts
  long faults = 0;              // rusage's own type
  long peak_kib = 0;            // the largest resident set, KiB (rusage's): never below this
                                // process's own at the spawn, which the exec charges to the
                                // child; bench_vm's peaks go through GNU time for that reason
};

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
  out->user = double(use.ru_utime.tv_sec) + double(use.ru_utime.tv_usec) / 1e6;
  out->system = double(use.ru_stime.tv_sec) + double(use.ru_stime.tv_usec) / 1e6;
  out->cpu = out->user + out->system;
  out->faults = use.ru_minflt;
  out->peak_kib = use.ru_maxrss;
  return ok;
}

// "user 1.05 s, system 3.60 s": a whole-process ratio over much fresh memory is decided by
// system time on a host where fresh pages are dear, which the sum hides.
inline std::string user_system(const ProcessRun& r) {
  char text[64];
  std::snprintf(text, sizeof text, "user %.2f s, system %.2f s", r.user, r.system);
  return text;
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
  Pairs pairs;  // the pairs' ratios of elapsed time, for their spread and the load
  bool ok = true;
};

inline StartUp measure_startup(const std::vector<std::string>& ours,
                               const std::vector<std::string>& peer, int pairs) {
  StartUp s;
  std::vector<ProcessRun> o, p;
  ProcessRun r;
  const auto side = [&](const std::vector<std::string>& argv, std::vector<ProcessRun>* runs) {
    return [&, argv, runs] {
      s.ok = run_process(argv, &r) && s.ok;
      runs->push_back(r);
      return r.wall;
    };
  };
  s.pairs = interleaved(side(ours, &o), side(peer, &p), pairs);
  // The warm-up pair's runs count no more than its ratio does.
  o.erase(o.begin()), p.erase(p.begin());
  s.ours = median_run(o);
  s.peer = median_run(p);
  return s;
}

}  // namespace qmbench

// Objects with automatic ids at scale: 1,000,000 StartTimer(Nil) and 100,000 OpenFile(Nil) with
// CloseFile, called through the engine, beside a peer that does the same bookkeeping by hand in
// the same run (records in a hash map; fopen and fclose), in five interleaved pairs after a
// warm-up pair. A run of timers ends by freeing its timers or records and handing the memory back
// to the system (malloc_trim, untimed), so that each run makes its million records in fresh memory
// as a program does: kept, the peer's later runs would reuse their pages and fault none in (about
// two thirds of its time), where ours, in pools of large pages, faults few either way. Prints the
// median times and the median of the pairs' ratios; our median should stay under a second.
// The timers are timed again as a user meets them: a player program of a loop of StartTimer(Nil),
// the median of whole runs less the median of an empty program's, against the same goal, with the
// player in a window (on a display) and offscreen.
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/window.h"
#include "engine/vm.h"
#include "runtime/attributes.h"
#include "runtime/errors.h"
#include "stdlib/stdlib.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Calls a global command with the arguments the pusher leaves; keeps its one result on top.
template <typename Push>
bool call(qmState* L, const char* name, Push push, int32_t results) {
  vm_push_string(L, name);
  vm_get_table(L, QM_GLOBALSINDEX);
  int32_t n = push();
  return vm_pcall(L, n, results, 0) == 0;
}

constexpr int kPairs = 5;

void report(const char* what, const qmbench::Pairs& t) {
  std::printf("%-36s ours %.3f s  peer %.3f s  ratio %s  (goal: ours under 1 s, %s)\n", what,
              t.ours, t.peer, qmbench::spread(t).c_str(), qmbench::verdict(t.ours < 1.0));
}

// for i = 1, 1000000 do StartTimer(Nil) end
const char kTimersProgram[] = R"(
.maxstack 8
  LOADK r0 #0
  LOADK r1 #1000000
  LOADK r2 #1
  JMP @test
body:
  GETGLOBAL r4 "starttimer"
  LOADNIL r5 r5
  CALL r4 2 1
test:
  FORLOOP r0 @body
  RETURN r0 1
)";

double run_player(const std::string& program) {
  const std::string cmd = std::string(QM_PLAYER) + " -quiet " + program;
  auto t0 = Clock::now();
  if (std::system(cmd.c_str()) != 0)
    std::fprintf(stderr, "bench_objects: '%s' failed\n", cmd.c_str());
  return since(t0);
}

// The player's 1e6 StartTimer(Nil) less its start-up: whole runs, the program and the empty one
// in turns after a warm-up of each.
void timers_through_player() {
  const std::string dir = "/tmp/bench_objects_" + std::to_string(getpid());
  const std::string timers = dir + "_timers.qmb", empty = dir + "_empty.qmb";
  if (!qmbench::write_program(timers, kTimersProgram) ||
      !qmbench::write_program(empty, qmbench::kEmptyProgram))
    return;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const qmbench::Place& place : qmbench::player_places()) {
    qmbench::use_place(place);
    const auto t = qmbench::interleaved([&] { return run_player(timers); },
                                        [&] { return run_player(empty); }, 5);
    const std::string what = std::string("1e6 StartTimer(Nil), player ") + place.name;
    std::printf(
        "%-36s ours %.3f s  (whole run %.3f s, start-up %.3f s, the pairs' whole/start-up %s; goal "
        "under 1 s, %s)\n",
        what.c_str(), t.ours - t.peer, t.ours, t.peer, qmbench::spread(t).c_str(),
        qmbench::verdict(t.ours - t.peer < 1.0));
  }
  std::remove(timers.c_str());
  std::remove(empty.c_str());
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qmbench::pin_and_say();
  qmState* L = vm_open();
  qm::err_install(L);
  const qm::TagItem quiet[] = {{qm::ATTR_QUIET, 1}, {0, 0}};
  qm::runtime_set_attrs(L, quiet);
  if (system_open(L) || dos_open(L)) return 1;
  vm_set_top(L, 0);

  constexpr int kTimers = 1000000;
  bool ok = true;
  const auto push_nil = [&] {
    vm_push_nil(L);
    return 1;
  };
  const auto start_timers = [&] {
    const auto t0 = Clock::now();
    for (int i = 0; ok && i < kTimers; ++i) ok = call(L, "starttimer", push_nil, 0);
    const double took = since(t0);
    system_cleanup();
    malloc_trim(0);
    return took;
  };
  struct Record {
    int64_t start[2];
    void* next;
  };
  const auto hash_records = [] {
    double took = 0;
    {
      std::unordered_map<void*, Record*> peer_map;
      const auto t0 = Clock::now();
      for (int i = 0; i < kTimers; ++i) {
        auto* r = static_cast<Record*>(std::calloc(1, sizeof(Record)));
        peer_map.emplace(r, r);
      }
      took = since(t0);
      for (auto& [k, r] : peer_map) std::free(r);
    }
    malloc_trim(0);
    return took;
  };
  const qmbench::Pairs timers = qmbench::interleaved(start_timers, hash_records, kPairs);
  if (!ok) return 1;
  report("1e6 StartTimer(Nil)", timers);

  constexpr int kFiles = 100000;
  std::string path = "/tmp/bench_objects_" + std::to_string(getpid());
  std::fclose(std::fopen(path.c_str(), "wb"));
  const auto push_nil_and_path = [&] {
    vm_push_nil(L);
    vm_push_string(L, path.c_str());
    return 2;
  };
  const auto push_file = [&] {
    vm_push_value(L, -2);
    return 1;
  };
  const auto open_files = qmbench::timed([&] {
    for (int i = 0; ok && i < kFiles; ++i) {
      ok = call(L, "openfile", push_nil_and_path, 1) && call(L, "closefile", push_file, 0);
      vm_set_top(L, 0);
    }
  });
  const auto fopen_files = qmbench::timed([&] {
    for (int i = 0; i < kFiles; ++i) std::fclose(std::fopen(path.c_str(), "rb"));
  });
  const qmbench::Pairs files = qmbench::interleaved(open_files, fopen_files, kPairs);
  std::remove(path.c_str());
  if (!ok) return 1;
  report("1e5 OpenFile(Nil) and CloseFile", files);

  dos_cleanup(L);
  vm_close_state(L);
  timers_through_player();
  return 0;
}

// Replays a fuzz target's committed corpus in the test build: every file of the folders named on
// the command line goes to the target once, so that each input found by fuzzing stays a
// regression test. A crash or a sanitizer report fails the test; the file being run is named
// first so that the report shows which input it was, and its processor time follows it, so that
// the inputs a slow target spends its time on stand out.
//
// With "--average-ms N" first, the replay also guards the target's health as a fuzzer: libFuzzer
// runs thousands of inputs a second through a healthy target, and one whose inputs each take a
// large part of a second has all but stopped fuzzing. A corpus whose inputs take more than N ms of
// processor time on average fails, naming the slowest; processor time, because the tests run
// many at once and a loaded machine stretches the clock's time several times over. A target that
// waits instead fails at ten times N of the clock's time. The first input runs once untimed
// before the timed run, so that set-up done once per process (a plug-in loaded, a state opened)
// is not counted.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Processor time of the whole process (every thread), in ms.
double processor_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  double most_ms = 0.0;  // no bound
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--average-ms") == 0) {
    most_ms = std::atof(argv[2]);
    first = 3;
  }
  std::vector<fs::path> files;
  for (int i = first; i < argc; ++i) {
    for (const fs::directory_entry& e : fs::directory_iterator(argv[i])) {
      if (e.is_regular_file()) files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "no corpus files\n");
    return 1;
  }
  {
    std::vector<uint8_t> bytes = read_bytes(files.front());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  double wall_ms = 0.0, total_ms = 0.0, slowest_ms = 0.0;
  const fs::path* slowest = &files.front();
  for (const fs::path& f : files) {
    std::fprintf(stderr, "%s\n", f.c_str());
    std::vector<uint8_t> bytes = read_bytes(f);
    const Clock::time_point start = Clock::now();
    const double start_ms = processor_ms();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const double ms = processor_ms() - start_ms;
    std::fprintf(stderr, "  %.2f ms\n", ms);
    wall_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    total_ms += ms;
    if (ms > slowest_ms) slowest_ms = ms, slowest = &f;
  }
  const double count = double(files.size());
  const double average_ms = total_ms / count, wall_average_ms = wall_ms / count;
  std::printf(
      "%zu inputs, %.2f ms each on average (%.2f ms of the clock), the slowest %.1f ms (%s)\n",
      files.size(), average_ms, wall_average_ms, slowest_ms, slowest->filename().c_str());
  if (most_ms > 0.0 && (average_ms > most_ms || wall_average_ms > 10 * most_ms)) {
    std::fprintf(stderr,
                 "%s is too slow to fuzz: %.1f ms an input on average (%.1f ms of the clock), at "
                 "most %g (%g); the "
                 "slowest is %s (%.1f ms)\n",
                 fs::path(argv[0]).filename().c_str(), average_ms, wall_average_ms, most_ms,
                 10 * most_ms, slowest->c_str(), slowest_ms);
    return 1;
  }
  return 0;
}

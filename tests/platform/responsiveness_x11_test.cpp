// The real player answering its user while a program paces itself, on an X server with a window
// manager (label x11; run_x11_test.sh starts openbox). For a VWait loop, a CheckEvent and VWait
// loop and a CheckEvent and Wait(1) loop: the window's close request, SIGINT and SIGTERM end the
// player, with status 0; a key reaches the program's onkeydown handler; a window uncovered shows
// its picture again. The signals also end a program whose closewindow handler keeps its window
// open. An idle WaitEvent loop wakes at most 10 times a second and uses under 0.5 % of a core, on
// the x11 and on the offscreen driver.
//
// The answers are bounded by a second, which only a player that does not answer misses: how fast
// it answers is a figure of the machine's load as much as of the player, and bench_responsiveness
// prints it against 100 ms (a frame and 10 ms for a key) with the load. Each figure is printed
// here too, measured once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/paced_player.h"
#include "tests/runtime/os/scratch.h"

namespace {

using qmpaced::Loop;
using qmpaced::now_ms;
using qmpaced::Player;
using qmpaced::run_timed;
using qmtest::shell;

constexpr double kFrameMs = 1000.0 / 60;
// What the test bounds is a player that does not answer: a second is ten times the slowest answer
// of the sanitizer build on two processors at a load of 15, and a frozen player never answers.
constexpr double kFreezeMs = 1000;
constexpr uint32_t kBackground = 0x3060A0, kBrush = 0xFF0000;

const std::string& work_dir() {
  static const qmtest::ScratchDir dir;
  return dir.path();
}

std::string assembled(const std::string& name) {
  const std::string out = work_dir() + "/" + name + ".qma";
  const std::string cmd =
      std::string(QM_QMASM) + " " + QM_PROGRAMS + "/" + name + ".qasm -o " + out;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return out;
}

Player started(const char* program, const char* driver = "x11") {
  return Player(QM_PLAYER, assembled(program), driver);
}

// Pixels of the window that are neither its background nor the brush (a ghost of what covered
// it), read back from the X server.
long foreign_pixels(const std::string& wid) {
  const std::string file = work_dir() + "/shown.rgb";
  shell("xwd -silent -id " + wid + " | convert xwd:- -depth 8 rgb:" + file);
  std::ifstream in(file, std::ios::binary);
  const std::string rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (rgb.size() < 3) return -1;
  long foreign = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const uint32_t c =
        uint32_t(uint8_t(rgb[i])) << 16 | uint32_t(uint8_t(rgb[i + 1])) << 8 | uint8_t(rgb[i + 2]);
    if (c != kBackground && c != kBrush) ++foreign;
  }
  return foreign;
}

// Covers the middle of the window with another client's window, uncovers it and reads the window
// back from a frame later on until it shows no foreign pixel or kFreezeMs have passed. Answers the
// foreign pixels of the last reading (-1 when the covering window did not appear), and into *ms
// the milliseconds from the uncovering to the start of that reading.
long uncovered_foreign_pixels(const std::string& wid, double* ms) {
  std::istringstream geometry(shell("xdotool getwindowgeometry --shell " + wid));
  std::string kv;
  int x = 0, y = 0;
  while (geometry >> kv) {
    if (kv.rfind("X=", 0) == 0) x = std::atoi(kv.c_str() + 2);
    if (kv.rfind("Y=", 0) == 0) y = std::atoi(kv.c_str() + 2);
  }
  std::string prog = "xlogo", opt = "-geometry",
              where = "200x120+" + std::to_string(x + 60) + "+" + std::to_string(y + 40);
  char* argv[] = {prog.data(), opt.data(), where.data(), nullptr};
  pid_t cover = -1;
  EXPECT_EQ(posix_spawnp(&cover, "xlogo", nullptr, nullptr, argv, environ), 0);
  if (cover <= 0) return -1;
  std::string logo = qmtest::find_window("--onlyvisible --pid " + std::to_string(cover));
  if (logo.empty()) logo = qmtest::find_window("--onlyvisible --classname xlogo");
  long foreign = -1;
  if (!logo.empty()) {
    usleep(300000);
    const double t0 = run_timed("xdotool windowunmap --sync " + logo);
    const double wait = kFrameMs - (now_ms() - t0);
    if (wait > 0) usleep(useconds_t(wait * 1000));
    do {
      *ms = now_ms() - t0;
      foreign = foreign_pixels(wid);
    } while (foreign > 0 && *ms < kFreezeMs);
  }
  kill(cover, SIGTERM);
  waitpid(cover, nullptr, 0);
  EXPECT_FALSE(logo.empty()) << "the covering window did not appear";
  return foreign;
}

void check_expose(const std::string& wid, const char* program) {
  double ms = -1;
  const long foreign = uncovered_foreign_pixels(wid, &ms);
  std::printf("  %-18s uncovered window: %ld foreign pixels %.1f ms later\n", program, foreign, ms);
  EXPECT_EQ(foreign, 0) << program << ": the uncovered part still shows the window that covered it";
}

// Three keys, each of which must reach the program's handler.
void check_keys(Player& p, const std::string& wid, const char* program) {
  qmpaced::activate(wid);
  std::vector<double> latencies;
  for (int k = 0; k < 3; ++k) {
    latencies.push_back(qmpaced::key_ms(p, kFreezeMs));
    EXPECT_GE(latencies.back(), 0) << program << ": key " << k << " reached no handler";
    usleep(100000);
  }
  std::printf("  %-18s key to handler: %.1f %.1f %.1f ms\n", program, latencies[0], latencies[1],
              latencies[2]);
}

// One quit of the program: it must end within kFreezeMs, and with status 0.
void check_quit(const Loop& loop, qmpaced::Quit quit) {
  const qmpaced::Ending e =
      qmpaced::time_quit(QM_PLAYER, assembled(loop.program), loop, quit, "x11", 5000);
  const char* what = qmpaced::quit_name(quit);
  ASSERT_EQ(e.problem, "") << loop.program << ", " << what;
  std::printf("  %-18s %s: ended after %.1f ms\n", loop.program, what, e.ms);
  EXPECT_GE(e.ms, 0) << loop.program << ": the " << what << " did not end the player within 5 s";
  EXPECT_LE(e.ms, kFreezeMs) << loop.program << ": " << what;
  EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0)
      << loop.program << ", " << what << ": status " << e.status;
}

TEST(Responsiveness, PacedLoopsAnswer) {
  for (const Loop& loop : qmpaced::kLoops) {
    {
      Player p = started(loop.program);
      const std::string wid = p.window(loop.title);
      ASSERT_FALSE(wid.empty()) << loop.program << ": no window";
      if (loop.handles_keys) check_keys(p, wid, loop.program);
      check_expose(wid, loop.program);
    }
    for (qmpaced::Quit quit : {qmpaced::Quit::close, qmpaced::Quit::sigint, qmpaced::Quit::sigterm})
      check_quit(loop, quit);
  }
}

// A closewindow handler that only prints keeps the window's close from ending the program, but
// not SIGINT or SIGTERM: a signal is the program's quit request, so WaitEvent returns and the
// player ends as without the handler.
TEST(Responsiveness, SignalsEndAProgramWhoseCloseHandlerOnlyPrints) {
  for (qmpaced::Quit quit : {qmpaced::Quit::sigint, qmpaced::Quit::sigterm})
    check_quit(qmpaced::kCloseHandler, quit);
}

struct Usage {
  double wakeups = 0;  // context switches of all the player's threads
  double cpu_s = 0;    // the scheduler's time on the processor, where it keeps one
  double ticks_s = 0;  // the clock ticks of stat
};

// Processor time by two clocks, as each misleads on its own machine. The ticks of stat charge a
// whole tick to whichever task the tick finds running, so that on a busy machine an idle player
// that used a millisecond could be charged two ticks, the whole bound. The scheduler's
// nanoseconds on the processor count, in a virtual machine, the time from a wake-up until the
// host runs the guest's processor again: an idle player there was charged 2-9 ms a wake-up that
// neither the ticks nor a profile saw. The test takes the lesser; a player that works while it
// should sleep is high on both.
Usage usage_of(pid_t pid) {
  Usage u;
  const std::string tasks = shell("ls /proc/" + std::to_string(pid) + "/task");
  std::istringstream ids(tasks);
  std::string tid;
  double on_cpu_ns = 0;
  bool scheduler_times = true;
  while (ids >> tid) {
    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + tid;
    std::ifstream status(task + "/status");
    std::string key;
    double value;
    while (status >> key) {
      if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
        status >> value;
        u.wakeups += value;
      }
    }
    std::ifstream schedstat(task + "/schedstat");
    if (schedstat >> value)
      on_cpu_ns += value;
    else
      scheduler_times = false;
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int n = 3; fields >> f; ++n) {
    if (n == 14) utime = std::atof(f.c_str());
    if (n == 15) {
      stime = std::atof(f.c_str());
      break;
    }
  }
  u.ticks_s = (utime + stime) / double(sysconf(_SC_CLK_TCK));
  u.cpu_s = scheduler_times ? on_cpu_ns / 1e9 : u.ticks_s;
  return u;
}

TEST(Responsiveness, IdleEventLoopSleeps) {
  for (const char* driver : {"x11", "offscreen"}) {
    Player p = started("idle_waitevent", driver);
    ASSERT_EQ(p.line(20000), "start") << driver;
    usleep(500000);
    const Usage a = usage_of(p.pid());
    const double t0 = now_ms();
    usleep(4000000);
    const Usage b = usage_of(p.pid());
    const double seconds = (now_ms() - t0) / 1000;
    const double wakeups = (b.wakeups - a.wakeups) / seconds;
    const double cpu = std::min(b.cpu_s - a.cpu_s, b.ticks_s - a.ticks_s) / seconds * 100;
    std::printf("  idle WaitEvent (%s): %.1f wakeups a second, %.2f %% of a core\n", driver,
                wakeups, cpu);
    EXPECT_LE(wakeups, 10) << driver;
    EXPECT_LT(cpu, 0.5) << driver;
  }
}

}  // namespace

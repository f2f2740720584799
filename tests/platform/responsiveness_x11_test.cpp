// The real player answering its user while a program paces itself, on an X server with a window
// manager (label x11; run_x11_test.sh starts openbox). For a VWait loop, a CheckEvent and VWait
// loop and a CheckEvent and Wait(1) loop: the window's close request, SIGINT and SIGTERM end the
// player within 100 ms; a key reaches the program's onkeydown handler within a frame and 10 ms;
// a window uncovered shows its picture again within a frame. The signals also end a program whose
// closewindow handler keeps its window open. An idle WaitEvent loop wakes at most
// 10 times a second and uses under 0.5 % of a core, on the x11 and on the offscreen driver.
//
// Times are measured from the moment the outside tool (xdotool, kill) has handed its request to
// the X server or the kernel. Each figure is printed, so that a run shows how much room is left.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/runtime/os/scratch.h"

extern char** environ;

namespace {

using qmtest::shell;

constexpr double kFrameMs = 1000.0 / 60;
constexpr uint32_t kBackground = 0x3060A0, kBrush = 0xFF0000;

double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs a command and answers the time it ended.
double run_timed(const std::string& cmd) {
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return now_ms();
}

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

// The player running a program, its standard output read line by line.
class Player {
 public:
  Player(const std::string& name, const char* driver = "x11") {
    const std::string applet = assembled(name);
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // The exit's leak scan (sanitizer builds) is not what is timed here.
    std::vector<std::string> env = {std::string("SDL_VIDEODRIVER=") + driver,
                                    "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("ASAN_OPTIONS=", 0) != 0) env.push_back(v);
    }
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string player = QM_PLAYER, quiet = "-quiet", file = applet;
    char* argv[] = {player.data(), quiet.data(), file.data(), nullptr};
    if (posix_spawn(&pid_, QM_PLAYER, &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~Player() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  pid_t pid() const { return pid_; }

  // The next line of output, or "" after timeout_ms.
  std::string line(double timeout_ms) {
    const double end = now_ms() + timeout_ms;
    for (;;) {
      const size_t nl = buf_.find('\n');
      if (nl != std::string::npos) {
        std::string l = buf_.substr(0, nl);
        buf_.erase(0, nl + 1);
        return l;
      }
      const double left = end - now_ms();
      if (left <= 0) return "";
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, int(left) + 1) <= 0) continue;
      char chunk[256];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buf_.append(chunk, size_t(n));
    }
  }

  // Milliseconds from `since` until the player ended (status into *status), or -1 after timeout_ms.
  double ended_after(double since, double timeout_ms, int* status) {
    if (pid_ <= 0) return -1;
    while (now_ms() - since < timeout_ms) {
      if (waitpid(pid_, status, WNOHANG) == pid_) {
        const double t = now_ms() - since;
        pid_ = -1;
        return t;
      }
      usleep(200);
    }
    return -1;
  }

  // The program's window, once it printed "start" and the window manager mapped the window.
  std::string window(const std::string& title) {
    if (line(20000) != "start") return "";
    return shell("timeout 10 xdotool search --sync --onlyvisible --name '^" + title +
                 "$' | head -1");
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buf_;
};

struct Loop {
  const char* program;
  const char* title;
  bool handles_keys;  // a loop without CheckEvent or WaitEvent calls no handler
};

const Loop kLoops[] = {
    {"paced_vwait", "Quillmere paced vwait", false},
    {"paced_checkevent", "Quillmere paced checkevent", true},
    {"paced_wait", "Quillmere paced wait", true},
};

void activate(const std::string& wid) {
  shell("xdotool windowactivate --sync " + wid + " 2>/dev/null || xdotool windowfocus --sync " +
        wid);
  usleep(300000);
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

// A figure over its bound is measured again, up to five times in all, each figure over printed
// with the reason: a busy machine (two processors shared by the player, the X server, the window
// manager and the test, under the sanitizers) can hold one of them off the processor for longer
// than a bound, in the CI's runs twice in a row and in three runs of three. A player that is slow
// every time still fails; one that answers late half the time (a 200 ms poll for a 100 ms bound)
// fails a figure one time in 32, a run of the test's eleven figures one time in four. A failure
// to answer at all (-1) is not measured again.
double again_if_over(double bound, const std::string& what,
                     const std::function<double()>& measure) {
  double figure = measure();
  for (int tries = 1; tries < 5 && figure > bound; ++tries) {
    std::printf("  %-18s %.1f over %.1f: measured again (the machine may be busy)\n", what.c_str(),
                figure, bound);
    figure = measure();
  }
  return figure;
}

// Covers the middle of the window with another client's window, uncovers it and counts the
// foreign pixels the window shows one frame later (-1 when the covering window did not appear).
long uncovered_foreign_pixels(const std::string& wid) {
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
  std::string logo = shell("timeout 10 xdotool search --sync --onlyvisible --pid " +
                           std::to_string(cover) + " 2>/dev/null | head -1");
  if (logo.empty())
    logo = shell("timeout 10 xdotool search --sync --onlyvisible --classname xlogo | head -1");
  long foreign = -1;
  if (!logo.empty()) {
    usleep(300000);
    const double t0 = run_timed("xdotool windowunmap --sync " + logo);
    const double wait = kFrameMs - (now_ms() - t0);
    if (wait > 0) usleep(useconds_t(wait * 1000));
    foreign = foreign_pixels(wid);
  }
  kill(cover, SIGTERM);
  waitpid(cover, nullptr, 0);
  EXPECT_FALSE(logo.empty()) << "the covering window did not appear";
  return foreign;
}

void check_expose(const std::string& wid, const char* program) {
  const long foreign = long(again_if_over(0, std::string(program) + " foreign pixels",
                                          [&] { return double(uncovered_foreign_pixels(wid)); }));
  std::printf("  %-18s uncovered window: %ld foreign pixels one frame later\n", program, foreign);
  EXPECT_EQ(foreign, 0) << program << ": the uncovered part still shows the window that covered it";
}

// The median of three keys' times from xdotool to the program's handler (-1 when one got none).
double key_latency(Player& p, const char* program) {
  std::vector<double> latencies;
  for (int k = 0; k < 3; ++k) {
    const double sent = run_timed("xdotool key --delay 0 a");
    const std::string line = p.line(5000);
    EXPECT_EQ(line, "key") << program;
    if (line != "key") return -1;
    latencies.push_back(now_ms() - sent);
    usleep(100000);
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("  %-18s key to handler: %.1f ms (median of %.1f %.1f %.1f)\n", program, latencies[1],
              latencies[0], latencies[1], latencies[2]);
  return latencies[1];
}

void check_keys(Player& p, const std::string& wid, const char* program) {
  activate(wid);
  const double ms = again_if_over(kFrameMs + 10, std::string(program) + " key ms",
                                  [&] { return key_latency(p, program); });
  EXPECT_GE(ms, 0) << program;
  EXPECT_LE(ms, kFrameMs + 10) << program;
}

// Starts the program, lets `end` ask it to quit, and answers the milliseconds until it ended as
// `end` timed them (-1 when it did not end within 5 s), its exit status into *status.
double ending_ms(const Loop& loop, const std::function<double(Player&, const std::string&)>& end,
                 int* status) {
  Player p(loop.program);
  const std::string wid = p.window(loop.title);
  EXPECT_FALSE(wid.empty()) << loop.program << ": no window";
  if (wid.empty()) return -1;
  const double sent = end(p, wid);
  return p.ended_after(sent, 5000, status);
}

TEST(Responsiveness, PacedLoopsAnswerAtOnce) {
  for (const Loop& loop : kLoops) {
    {
      Player p(loop.program);
      const std::string wid = p.window(loop.title);
      ASSERT_FALSE(wid.empty()) << loop.program << ": no window";
      if (loop.handles_keys) check_keys(p, wid, loop.program);
      check_expose(wid, loop.program);
    }
    int status = -1;
    const double ms = again_if_over(100, std::string(loop.program) + " close ms", [&] {
      return ending_ms(
          loop,
          [](Player&, const std::string& wid) {
            activate(wid);
            return run_timed("xdotool key --delay 0 alt+F4");
          },
          &status);
    });
    std::printf("  %-18s close request: ended after %.1f ms\n", loop.program, ms);
    EXPECT_GE(ms, 0) << loop.program << ": the close request did not end the player";
    EXPECT_LE(ms, 100) << loop.program;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << loop.program;
    for (int sig : {SIGINT, SIGTERM}) {
      const double ms =
          again_if_over(100, std::string(loop.program) + " " + strsignal(sig) + " ms", [&] {
            return ending_ms(
                loop,
                [sig](Player& p, const std::string&) {
                  usleep(200000);
                  kill(p.pid(), sig);
                  return now_ms();
                },
                &status);
          });
      std::printf("  %-18s %s: ended after %.1f ms\n", loop.program, strsignal(sig), ms);
      EXPECT_GE(ms, 0) << loop.program << ": " << strsignal(sig) << " did not end the player";
      EXPECT_LE(ms, 100) << loop.program << ": " << strsignal(sig);
    }
  }
}

// A closewindow handler that only prints keeps the window's close from ending the program, but
// not SIGINT or SIGTERM: a signal is the program's quit request, so WaitEvent returns and the
// player ends as fast as without the handler.
TEST(Responsiveness, SignalsEndAProgramWhoseCloseHandlerOnlyPrints) {
  const Loop loop{"close_handler", "Quillmere close handler", true};
  for (int sig : {SIGINT, SIGTERM}) {
    int status = -1;
    const double ms =
        again_if_over(100, std::string("close handler ") + strsignal(sig) + " ms", [&] {
          return ending_ms(
              loop,
              [sig](Player& p, const std::string& wid) {
                activate(wid);
                shell("xdotool key --delay 0 alt+F4");
                EXPECT_EQ(p.line(5000), "close") << "the handler did not see the close";
                if (p.ended_after(now_ms(), 300, nullptr) >= 0) {
                  ADD_FAILURE() << "the close ended the program";
                  return now_ms();
                }
                kill(p.pid(), sig);
                return now_ms();
              },
              &status);
        });
    std::printf("  %-18s %s: ended after %.1f ms\n", loop.program, strsignal(sig), ms);
    EXPECT_GE(ms, 0) << strsignal(sig) << " did not end the player";
    EXPECT_LE(ms, 100) << strsignal(sig);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(sig);
  }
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
    Player p("idle_waitevent", driver);
    ASSERT_EQ(p.line(20000), "start") << driver;
    usleep(500000);
    double wakeups = 0;
    const double cpu = again_if_over(0.5, std::string("idle ") + driver + " %", [&] {
      const Usage a = usage_of(p.pid());
      const double t0 = now_ms();
      usleep(4000000);
      const Usage b = usage_of(p.pid());
      const double seconds = (now_ms() - t0) / 1000;
      wakeups = (b.wakeups - a.wakeups) / seconds;
      return std::min(b.cpu_s - a.cpu_s, b.ticks_s - a.ticks_s) / seconds * 100;
    });
    std::printf("  idle WaitEvent (%s): %.1f wakeups a second, %.2f %% of a core\n", driver,
                wakeups, cpu);
    EXPECT_LE(wakeups, 10) << driver;
    EXPECT_LT(cpu, 0.5) << driver;
  }
}

}  // namespace

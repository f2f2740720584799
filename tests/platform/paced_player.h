// The real player running one of the paced programs (tests/platform/programs) as a process of its
// own, asked to quit the ways a user asks: the window's close request through the window manager,
// SIGINT and SIGTERM. The responsiveness test bounds the answers to catch a player that does not
// answer at all; bench_responsiveness prints how fast it answers. Times are taken from the moment
// the outside tool (xdotool, kill) has handed its request to the X server or the kernel.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/runtime/os/scratch.h"

extern char** environ;

namespace qmpaced {

inline double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs a shell command and answers the time it ended, or -1 when it failed.
inline double run_timed(const std::string& cmd) {
  return std::system(cmd.c_str()) == 0 ? now_ms() : -1;
}

struct Loop {
  const char* program;
  const char* title;
  bool handles_keys;  // a loop without CheckEvent or WaitEvent calls no handler
};

inline constexpr Loop kLoops[] = {
    {"paced_vwait", "Quillmere paced vwait", false},
    {"paced_checkevent", "Quillmere paced checkevent", true},
    {"paced_wait", "Quillmere paced wait", true},
};

// A closewindow handler that only prints: the close leaves the program running, a signal does not.
inline constexpr Loop kCloseHandler{"close_handler", "Quillmere close handler", true};

// The player running an assembled program, its standard output read line by line.
class Player {
 public:
  Player(const std::string& player, const std::string& applet, const char* driver) {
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
    std::string path = player, quiet = "-quiet", file = applet;
    char* argv[] = {path.data(), quiet.data(), file.data(), nullptr};
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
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
      if (left <= 0 || out_ < 0) return "";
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
    return qmtest::find_window("--onlyvisible --name '^" + title + "$'");
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buf_;
};

inline void activate(const std::string& wid) {
  qmtest::shell("xdotool windowactivate --sync " + wid +
                " 2>/dev/null || xdotool windowfocus --sync " + wid);
  usleep(300000);
}

// Milliseconds from xdotool's key to the program's handler printing "key", or -1 when no handler
// printed within timeout_ms. The window must have the focus (activate).
inline double key_ms(Player& p, double timeout_ms) {
  const double sent = run_timed("xdotool key --delay 0 a");
  if (sent < 0 || p.line(timeout_ms) != "key") return -1;
  return now_ms() - sent;
}

enum class Quit { close, sigint, sigterm };

inline const char* quit_name(Quit q) {
  return q == Quit::close ? "close request" : q == Quit::sigint ? "SIGINT" : "SIGTERM";
}

struct Ending {
  double ms = -1;       // from the request to the player's end; -1 when it did not end in time
  int status = -1;      // waitpid's
  std::string problem;  // what went wrong before the request could be timed
};

// Starts the program on `driver`, asks it to quit once it has started (and, on x11, once its window
// is mapped) and times the answer, waiting up to timeout_ms. With the close handler's program the
// close goes first and must not end it; the signal then asks again.
inline Ending time_quit(const std::string& player, const std::string& applet, const Loop& loop,
                        Quit quit, const char* driver, double timeout_ms) {
  Ending e;
  Player p(player, applet, driver);
  const bool window = std::string(driver) == "x11";
  std::string wid;
  if (window) {
    wid = p.window(loop.title);
    if (wid.empty()) return e.problem = "no window", e;
  } else if (p.line(20000) != "start") {
    return e.problem = "did not start", e;
  }
  const bool handler = std::string(loop.program) == kCloseHandler.program;
  if (quit == Quit::close || (handler && window)) {
    activate(wid);
    const double sent = run_timed("xdotool key --delay 0 alt+F4");
    if (quit == Quit::close) return e.ms = p.ended_after(sent, timeout_ms, &e.status), e;
    if (p.line(5000) != "close") return e.problem = "the handler did not see the close", e;
    if (p.ended_after(now_ms(), 300, nullptr) >= 0) return e.problem = "the close ended it", e;
  } else {
    usleep(200000);
  }
  kill(p.pid(), quit == Quit::sigint ? SIGINT : SIGTERM);
  e.ms = p.ended_after(now_ms(), timeout_ms, &e.status);
  return e;
}

}  // namespace qmpaced

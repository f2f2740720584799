// A quit during the relayout after the user resized the window: the player in a window, resized
// by the window manager far past the largest display (20000 x 15000, which the window manager
// keeps to 8192 x 8192) and to 3840 x 2160, gets SIGTERM 50 ms after the resize, and the time
// from the signal to the player's end is taken; the peer is the same quit with no resize.
// Offscreen, the input script's resize (QM_EVENT_SCRIPT) stands for the window manager's. Pairs
// interleaved (bench/pairs.h), the times medians with their spread; goal: every quit within 0.5 s.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/pairs.h"
#include "bench/program.h"
#include "bench/window.h"

namespace {

constexpr char kTitle[] = "Quillmere resize quit";
constexpr double kGoalS = 0.5;
constexpr auto kQuitAfterResize = std::chrono::milliseconds(50);

// A sizeable display that prints "start" once open and then looks at its events and waits until
// it is ended.
constexpr char kProgram[] = R"(
.maxstack 8
  GETGLOBAL r0 "setdisplayattributes"
  NEWTABLE r1 0 4
  LOADK r2 "Quillmere resize quit"
  SETTABLE r1 "title" r2
  LOADBOOL r2 1 0
  SETTABLE r1 "sizeable" r2
  CALL r0 2 2
  GETGLOBAL r0 "debugprint"
  LOADK r1 "start"
  CALL r0 2 2
L1:
  GETGLOBAL r0 "checkevent"
  CALL r0 1 2
  GETGLOBAL r0 "wait"
  LOADK r1 #2
  CALL r0 2 2
  JMP @L1
  RETURN r0 1
)";

using Clock = std::chrono::steady_clock;

std::string shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// One run: the player started, resized to width x height once it printed "start" (none when
// width is 0), SIGTERM 50 ms later; the seconds from the signal to its end, or -1 when it did not
// start or outlived 60 s.
double quit_time(const std::string& program, const std::string& events, bool offscreen, int width,
                 int height) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  if (offscreen && width) setenv("QM_EVENT_SCRIPT", events.c_str(), 1);
  std::string player = QM_PLAYER, quiet = "-quiet", file = program;
  char* argv[] = {player.data(), quiet.data(), file.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, QM_PLAYER, &actions, nullptr, argv, environ) != 0) pid = -1;
  unsetenv("QM_EVENT_SCRIPT");
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char c;
  while (out.find("start\n") == std::string::npos && read(fds[0], &c, 1) == 1) out += c;
  close(fds[0]);
  if (pid < 0 || out.find("start\n") == std::string::npos) {
    if (pid > 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    return -1;
  }
  if (!offscreen) {
    const std::string wid =
        shell(std::string("timeout 10 xdotool search --sync --onlyvisible --name '^") + kTitle +
              "$' | head -1");
    if (width && !wid.empty())
      shell("xdotool windowsize " + wid + " " + std::to_string(width) + " " +
            std::to_string(height));
  }
  std::this_thread::sleep_for(kQuitAfterResize);
  kill(pid, SIGTERM);
  const auto t0 = Clock::now();
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (Clock::now() - t0 > std::chrono::seconds(60)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qmbench::pin_and_say();
  const std::string dir = "/tmp/bench_resize_quit_" + std::to_string(getpid());
  const std::string program = dir + ".qmb", events = dir + ".events";
  if (!qmbench::write_program(program, kProgram)) return 1;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The exit's leak scan of a sanitizer build is no part of a user's quit.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  struct Size {
    int width, height;
  };
  bool met = true;
  for (const qmbench::Place& place : qmbench::player_places()) {
    qmbench::use_place(place);
    for (const Size size : {Size{20000, 15000}, Size{3840, 2160}}) {
      // Offscreen no window manager keeps the window within the display's largest size.
      const Size asked = place.offscreen && size.width > 8192 ? Size{8192, 8192} : size;
      std::ofstream(events) << "at 0 wait events\nsize 1 " << asked.width << " " << asked.height
                            << "\n";
      const auto p = qmbench::interleaved(
          [&] { return quit_time(program, events, place.offscreen, asked.width, asked.height); },
          [&] { return quit_time(program, events, place.offscreen, 0, 0); }, 5);
      const bool ok = p.ours >= 0 && p.peer >= 0 && p.ours <= kGoalS;
      met = met && ok;
      char what[96];
      std::snprintf(what, sizeof what, "quit after a resize to %dx%d, %s", asked.width,
                    asked.height, place.name);
      std::printf("%-50s ours %.3f s, with no resize %.3f s, ratio %s; goal at most %.1f s: %s\n",
                  what, p.ours, p.peer, qmbench::spread(p).c_str(), kGoalS, qmbench::verdict(ok));
    }
  }
  std::remove(program.c_str());
  std::remove(events.c_str());
  return met ? 0 : 1;
}

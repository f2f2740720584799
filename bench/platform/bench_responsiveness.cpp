// How fast the player answers its user while a program paces itself (the programs and quits of
// platform_responsiveness_x11, which bounds them only by a second): for a VWait loop, a CheckEvent
// and VWait loop, a CheckEvent and Wait(1) loop and a program whose closewindow handler only
// prints, the time from the window's close request, SIGINT and SIGTERM to the player's end, and
// from a key to the program's handler. Every run of a quit starts a player of its own; the
// figures are medians with their spread over the runs and the load. Times start when xdotool or
// kill has returned, so that a close or a key served before xdotool itself ended reads near 0.
// Goals: every quit within 100 ms, a key within a frame and 10 ms; the last line names every
// figure over its goal. The close request and the keys go through the window manager, so that
// offscreen only the signals are timed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/window.h"
#include "tests/platform/paced_player.h"

namespace {

using qmpaced::Loop;
using qmpaced::Quit;

constexpr double kQuitGoalMs = 100;
constexpr double kKeyGoalMs = 1000.0 / 60 + 10;
constexpr int kRuns = 7;
constexpr int kKeys = 15;
// What no answer is: the runs' figures are then meaningless, and the benchmark fails.
constexpr double kTimeoutMs = 5000;

std::string assembled(const std::string& dir, const Loop& loop) {
  const std::string out = dir + "/" + loop.program + ".qma";
  const std::string cmd =
      std::string(QM_QMASM) + " " + QM_PROGRAMS + "/" + loop.program + ".qasm -o " + out;
  return std::system(cmd.c_str()) == 0 ? out : "";
}

struct Report {
  std::vector<std::string> over;  // the figures over their goals
  bool answered = true;           // every run answered
};

void row(Report& report, const std::string& what, const qmbench::Runs& r, double goal_ms,
         const char* of) {
  const bool met = r.lo >= 0 && r.median * 1000 <= goal_ms;
  std::printf("%-46s %s; goal at most %.1f ms: %s\n", what.c_str(),
              qmbench::spread(r, 1000, "ms", of).c_str(), goal_ms, qmbench::verdict(met));
  if (!met) report.over.push_back(what);
}

// The quit timed kRuns times after a warm-up run, each run a fresh player.
void quits(Report& report, const std::string& applet, const Loop& loop, Quit quit,
           const qmbench::Place& place) {
  const char* driver = place.offscreen ? "offscreen" : "x11";
  bool answered = true;
  const qmbench::Runs r = qmbench::runs(
      [&] {
        const qmpaced::Ending e =
            qmpaced::time_quit(QM_PLAYER, applet, loop, quit, driver, kTimeoutMs);
        if (!e.problem.empty() || e.ms < 0) {
          std::printf("%s, %s: %s\n", loop.program, qmpaced::quit_name(quit),
                      e.problem.empty() ? "did not end within 5 s" : e.problem.c_str());
          answered = false;
        }
        return e.ms / 1000;
      },
      kRuns);
  report.answered = report.answered && answered;
  row(report, std::string(loop.program) + ", " + qmpaced::quit_name(quit) + ", " + place.name, r,
      kQuitGoalMs, "runs");
}

// kKeys keys into one player, after a warm-up key.
void keys(Report& report, const std::string& applet, const Loop& loop) {
  qmpaced::Player p(QM_PLAYER, applet, "x11");
  const std::string wid = p.window(loop.title);
  std::vector<double> seconds;
  if (!wid.empty()) {
    qmpaced::activate(wid);
    for (int k = 0; k <= kKeys; ++k) {
      const double ms = qmpaced::key_ms(p, kTimeoutMs);
      if (ms < 0) break;
      if (k > 0) seconds.push_back(ms / 1000);
      usleep(50000);
    }
  }
  if (int(seconds.size()) < kKeys) {
    std::printf("%s: %s\n", loop.program, wid.empty() ? "no window" : "a key reached no handler");
    report.answered = false;
    return;
  }
  row(report, std::string(loop.program) + ", key to handler, in a window",
      qmbench::of_values(seconds), kKeyGoalMs, "keys");
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qmbench::pin_and_say();
  const qmtest::ScratchDir dir;
  std::vector<Loop> loops(std::begin(qmpaced::kLoops), std::end(qmpaced::kLoops));
  loops.push_back(qmpaced::kCloseHandler);
  std::vector<std::string> applets;
  for (const Loop& loop : loops) {
    applets.push_back(assembled(dir.path(), loop));
    if (applets.back().empty()) return 1;
  }
  Report report;
  for (const qmbench::Place& place : qmbench::player_places()) {
    for (size_t i = 0; i < loops.size(); ++i) {
      const Loop& loop = loops[i];
      const bool handler = std::string(loop.program) == qmpaced::kCloseHandler.program;
      if (!place.offscreen && !handler) quits(report, applets[i], loop, Quit::close, place);
      for (Quit quit : {Quit::sigint, Quit::sigterm}) quits(report, applets[i], loop, quit, place);
      if (!place.offscreen && loop.handles_keys && !handler) keys(report, applets[i], loop);
    }
  }
  std::string over;
  for (const std::string& what : report.over) over += "\n  " + what;
  std::printf("over their goals (load %.2f): %s\n", qmbench::load_average(),
              over.empty() ? "none" : over.c_str());
  return report.answered && report.over.empty() ? 0 : 1;
}

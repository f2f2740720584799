// A crash inside a plug-in's code cannot be refused; the user is at least told which plug-in to
// remove. The handler runs on the crashing thread, so it reads that thread's mark, and it does
// nothing that is not async-signal-safe.
#include <signal.h>
#include <unistd.h>

#include <cstddef>

#include "runtime/plugins/plugins.h"

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kCrashSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

struct sigaction g_replaced[kCrashSignalCount];
bool g_watching = false;

// Static TLS: a dynamic model's first access on a thread may allocate, which the handler must
// not do.
__attribute__((tls_model("initial-exec"))) thread_local const char* g_inside = nullptr;

void write_all(const char* text) {
  size_t n = 0;
  while (text[n]) ++n;
  while (n > 0) {
    ssize_t done = write(STDERR_FILENO, text, n);
    if (done <= 0) return;
    text += done;
    n -= static_cast<size_t>(done);
  }
}

void on_crash(int sig, siginfo_t* info, void*) {
  struct sigaction next {};
  next.sa_handler = SIG_DFL;
  for (size_t i = 0; i < kCrashSignalCount; ++i) {
    if (kCrashSignals[i] == sig) next = g_replaced[i];
  }
  const char* note = g_inside;
  if (note != nullptr && *note) {
    write_all(note);
    next = {};
    next.sa_handler = SIG_DFL;
  }
  sigaction(sig, &next, nullptr);
  // A fault happens again when its instruction runs again, and meets the action just set; a
  // signal that was sent (abort's, kill's) is sent again for it.
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

}  // namespace

void plugin_watch_crashes() {
  if (g_watching) return;
  g_watching = true;
  struct sigaction sa {};
  sa.sa_sigaction = on_crash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (size_t i = 0; i < kCrashSignalCount; ++i) sigaction(kCrashSignals[i], &sa, &g_replaced[i]);
}

const char* plugin_mark_inside(const char* note) {
  const char* before = g_inside;
  g_inside = note;
  return before;
}

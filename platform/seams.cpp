// Test seams that are not the clock: the recorder of platform calls and the requester responder.
// Both do nothing until a test or the test environment switches them on.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

// State of the call recorder; every field is read and written under `mutex`, and the file fields
// come from the environment once.
struct Recorder {
  std::mutex mutex;
  bool in_memory = false;
  std::vector<std::string> lines;
  std::string file;      // QM_PLATFORM_RECORD, read once
  bool stamped = false;  // QM_PLATFORM_RECORD_TIMES: the file's lines carry their time
  bool file_read = false;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

// Cached answer of platform_recording; -1 makes the next check recompute it under the lock, which
// is why starting and stopping the in-memory recorder reset it.
std::atomic<int> g_recording{-1};  // -1 not yet known, 0 off, 1 on

// A seam's file named relative to the folder the process started in: the player later works in
// its program's folder.
std::string from_start_folder(const char* name) {
  // A null name becomes an empty string, and empty or absolute names pass unchanged; if the
  // working folder cannot be read, the name stays relative.
  if (!name || !*name || name[0] == '/') return name ? name : "";
  char here[4096];
  if (!getcwd(here, sizeof here)) return name;
  return std::string(here) + "/" + name;
}

// Caller holds the mutex. Any non-empty QM_PLATFORM_RECORD_TIMES other than "0" turns the time
// stamps on.
void read_record_file(Recorder& r) {
  if (r.file_read) return;
  r.file = from_start_folder(std::getenv("QM_PLATFORM_RECORD"));
  const char* stamped = std::getenv("QM_PLATFORM_RECORD_TIMES");
  r.stamped = stamped && *stamped && std::strcmp(stamped, "0") != 0;
  r.file_read = true;
}

bool recording_slow() {
  Recorder& r = recorder();
  std::lock_guard<std::mutex> lock(r.mutex);
  read_record_file(r);
  bool on = r.in_memory || !r.file.empty();
  g_recording = on ? 1 : 0;
  return on;
}

}  // namespace

// The lock is taken only while the state is unknown; otherwise one atomic load answers.
bool platform_recording() {
  int state = g_recording.load(std::memory_order_relaxed);
  return state < 0 ? recording_slow() : state == 1;
}

// The line is the kind, plus a space and the detail when there is one; only the file copy gets the
// " @" steady-clock stamp in microseconds, since it is appended after the memory copy is stored.
void platform_record(std::string_view kind, std::string_view detail) {
  if (!platform_recording()) return;
  std::string line(kind);
  if (!detail.empty()) line.append(" ").append(detail);
  Recorder& r = recorder();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (r.in_memory) r.lines.push_back(line);
  if (!r.file.empty()) {
    if (r.stamped) {
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now().time_since_epoch());
      line.append(" @").append(std::to_string(int64_t(us.count())));
    }
    // The file is opened in append mode and closed again for each line; if it cannot be opened,
    // the line is dropped.
    if (FILE* f = std::fopen(r.file.c_str(), "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  }
}

void platform_recorder_start() {
  {
    std::lock_guard<std::mutex> lock(recorder().mutex);
    recorder().in_memory = true;
    recorder().lines.clear();
  }
  g_recording = -1;
}

void platform_recorder_stop() {
  {
    std::lock_guard<std::mutex> lock(recorder().mutex);
    recorder().in_memory = false;
    recorder().lines.clear();
  }
  g_recording = -1;
}

// Swapping hands over all lines recorded so far and leaves the buffer empty while recording goes
// on.
std::vector<std::string> platform_recorder_take() {
  std::lock_guard<std::mutex> lock(recorder().mutex);
  std::vector<std::string> out;
  out.swap(recorder().lines);
  return out;
}

// ---- requester responder ----

namespace {

RequesterResponder g_responder = nullptr;

// Replies from QM_REQUESTER_REPLIES, read on first use; `next` is the index of the reply to hand
// out next.
struct ReplyFile {
  bool read = false;
  bool used = false;  // the variable was set
  std::vector<std::string> replies;
  size_t next = 0;
};

ReplyFile& reply_file() {
  static ReplyFile f;
  if (!f.read) {
    f.read = true;
    if (const char* path = std::getenv("QM_REQUESTER_REPLIES")) {
      f.used = true;
      std::ifstream in(path);
      for (std::string line; std::getline(in, line);) {
        // Drops a trailing carriage return so a file with CRLF line ends gives the same replies.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f.replies.push_back(line);
      }
    }
  }
  return f;
}

}  // namespace

void platform_set_requester_responder(RequesterResponder responder) {
  g_responder = responder;
}

// The installed responder answers first; if it declines, the reply file does. Once the variable is
// set, every request counts as answered, with an empty reply after the lines run out. Each answer
// is recorded as "requester", kind and reply.
bool platform_requester_scripted(std::string_view kind, std::string_view title,
                                 std::string* reply) {
  reply->clear();
  if (g_responder && g_responder(kind, title, reply)) {
    platform_record("requester", std::string(kind) + " " + *reply);
    return true;
  }
  ReplyFile& f = reply_file();
  if (!f.used) return false;
  if (f.next < f.replies.size()) *reply = f.replies[f.next++];
  platform_record("requester", std::string(kind) + " " + *reply);
  return true;
}

// Called from platform_init, so the seam variables are read and relative paths resolved against
// the start folder before the player moves to its program's folder.
void platform_internal::pin_seam_files() {
  {
    Recorder& r = recorder();
    std::lock_guard<std::mutex> lock(r.mutex);
    read_record_file(r);
  }
  reply_file();
  // SDL opens its disk audio file when the sound starts.
  if (const char* f = std::getenv("SDL_DISKAUDIOFILE"); f && *f && f[0] != '/')
    setenv("SDL_DISKAUDIOFILE", from_start_folder(f).c_str(), 1);
}

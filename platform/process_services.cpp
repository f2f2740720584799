// The process services of the platform layer: the protected run of the main chunk, URLs, debug
// output, temporary files, message ports and recursive mutexes.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "engine/errcodes.h"
#include "engine/vm.h"
#include "platform/platform.h"
#include "platform/sdl_lib.h"

namespace {

// The state whose main chunk is running; null outside platform_run_main_chunk.
qmState* g_main_state = nullptr;

void open_with_desktop(const char* utf8_url) {
  // The URL opens only when SDL could be started; otherwise nothing happens.
  if (platform_sdl_start() == 0) sdl.SDL_OpenURL(utf8_url);
}
UrlOpener g_url_opener = open_with_desktop;

}  // namespace

int32_t platform_run_main_chunk(qmState* L) {
  qmState* outer = g_main_state;
  // The outer state is put back afterwards, so after a nested run ends platform_main_state again
  // answers the enclosing one.
  g_main_state = L;
  int32_t err = vm_pcall(L, 0, 0, 0);
  g_main_state = outer;
  return err;
}

qmState* platform_main_state() {
  return g_main_state;
}

void platform_open_url(const char* url) {
  // A null URL becomes empty; it is recorded before the opener gets it.
  std::string utf8 = platform_latin1_to_utf8(url ? url : "");
  platform_record("open_url", utf8);
  g_url_opener(utf8.c_str());
}

void platform_set_url_opener(UrlOpener opener) {
  // Passing null puts back the desktop opener.
  g_url_opener = opener ? opener : open_with_desktop;
}

void platform_debug_printf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vfprintf(stdout, format, ap);
  va_end(ap);
  std::fflush(stdout);
}

int32_t platform_tmpnam(std::string* name) {
  // An empty TMPDIR counts as unset.
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/qmtmpXXXXXX";
  std::vector<char> buf(path.begin(), path.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd < 0) return 0;
  // mkstemp has created the file; only its descriptor is closed, the file stays for the caller,
  // and *name is set only on success.
  close(fd);
  *name = buf.data();
  return 1;
}

int32_t platform_port_create() {
  // Ports are not available: creating and sending always answer their error codes.
  return qm::ERR_CREATEPORT;
}

int32_t platform_port_send(const char*) {
  return qm::ERR_FINDPORT;
}

struct qmMutex {
  // Recursive, so the thread holding it may lock again; each lock needs its own unlock.
  std::recursive_mutex m;
};

qmMutex* platform_mutex_create() {
  // Null when allocation fails, since nothrow new throws nothing.
  return new (std::nothrow) qmMutex;
}
void platform_mutex_free(qmMutex* m) {
  delete m;
}
void platform_mutex_lock(qmMutex* m) {
  m->m.lock();
}
void platform_mutex_unlock(qmMutex* m) {
  m->m.unlock();
}

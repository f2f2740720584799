// File attributes and path names: protection bits, dates, absolute paths, the current directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/strutil.h"
#include "runtime/os/qmos.h"

namespace {

// {host mode bit, protection bit}
struct ProtBit {
  uint32_t mode;
  uint32_t bit;
};
// Maps each host permission bit to its protection bit and back, both ways through the same table;
// any other mode bit (setuid, sticky, file type) is dropped. Example: mode 0754 gives
// 0x1|0x2|0x8|0x200|0x800|0x1000 = 0x1A0B.
constexpr ProtBit kProtBits[] = {
    {S_IRUSR, QMOS_PROT_READ},          {S_IWUSR, QMOS_PROT_WRITE},
    {S_IXUSR, QMOS_PROT_EXECUTE},       {S_IRGRP, QMOS_PROT_GROUP_READ},
    {S_IWGRP, QMOS_PROT_GROUP_WRITE},   {S_IXGRP, QMOS_PROT_GROUP_EXECUTE},
    {S_IROTH, QMOS_PROT_OTHER_READ},    {S_IWOTH, QMOS_PROT_OTHER_WRITE},
    {S_IXOTH, QMOS_PROT_OTHER_EXECUTE},
};

std::string current_dir() {
  // getcwd with a null buffer and size 0 allocates a buffer of the needed length (glibc), freed by
  // the unique_ptr; on failure the result is empty.
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  return cwd ? std::string(cwd.get()) : std::string();
}

bool put(char* out, size_t size, const std::string& text) {
  // The text must fit with its NUL: five characters need size 6. Nothing is written on failure.
  if (!out || text.size() >= size) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

uint32_t qmos_protection_from_mode(uint32_t mode) {
  uint32_t bits = 0;
  for (const auto& p : kProtBits) {
    if (mode & p.mode) bits |= p.bit;
  }
  return bits;
}

uint32_t qmos_mode_from_protection(uint32_t bits) {
  // QMOS_PROT_DEFAULT overrides every other bit: 0x10003 gives 0644, not 0600.
  if (bits & QMOS_PROT_DEFAULT) return 0644;
  uint32_t mode = 0;
  for (const auto& p : kProtBits) {
    if (bits & p.bit) mode |= p.mode;
  }
  return mode;
}

int32_t qmos_set_protection(const char* name, uint32_t bits) {
  if (!name) return 0;
  std::string host = qmos_native_name(name, true);
  return chmod(host.c_str(), mode_t(qmos_mode_from_protection(bits))) == 0 ? 1 : 0;
}

int32_t qmos_set_file_date(const char* name, const qmDate* date) {
  if (!date) return 0;
  return qmos_set_file_dates(name, date, date);
}

int32_t qmos_set_file_dates(const char* name, const qmDate* modify, const qmDate* access) {
  if (!name) return 0;
  auto stamp = [](const qmDate* d) {
    struct timespec t {};
    if (d) {
      t.tv_sec = time_t(qmos_date_to_time(d));
    } else {
      // UTIME_OMIT keeps that stamp and ignores tv_sec; the zeroed tv_nsec otherwise sets whole
      // seconds.
      t.tv_nsec = UTIME_OMIT;
    }
    return t;
  };
  // utimensat takes the access time first, then the modification time; flags 0 follows symbolic
  // links.
  const struct timespec times[2] = {stamp(access), stamp(modify)};
  std::string host = qmos_native_name(name, true);
  return utimensat(AT_FDCWD, host.c_str(), times, 0) == 0 ? 1 : 0;
}

int32_t qmos_full_path(const char* name, char* out, size_t size) {
  if (!name) return 0;
  std::string host = qmos_native_name(name, true);
  // realpath with a null buffer allocates a result of whatever length the path has.
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(host.c_str(), nullptr), &std::free);
  std::string result;
  if (resolved) {
    result = qmos_player_name(resolved.get());
  } else {
    // realpath fails for a name that does not exist, so the host name is turned back into player
    // text.
    std::string player = qmos_player_name(host);  // "PROGDIR:" expanded, '\' read as '/'
    if (!player.empty() && player[0] == '/') {
      result = player;
    } else {
      result = qmos_player_name(current_dir());
      // A separator only where the directory lacks one: "/" and "a" give "/a".
      if (result.empty() || result.back() != '/') result += '/';
      result += player;
    }
  }
  return put(out, size, result) ? 1 : 0;
}

char* qmos_change_dir(const char* name) {
  if (!name) return nullptr;
  // Read before chdir, so it names the old directory; if getcwd fails, the copy is an empty
  // string.
  std::string previous = qmos_player_name(current_dir());
  if (chdir(qmos_native_name(name, true).c_str()) != 0) return nullptr;
  auto* copy = static_cast<char*>(qmos_alloc(previous.size() + 1, 0));
  if (copy) std::memcpy(copy, previous.c_str(), previous.size() + 1);
  return copy;
}

// Host facts and texts: dates, the wall clock, memory, paths of the executable, path conversion.
#include <langinfo.h>
#include <locale.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

namespace {

// Reads the wall time from platform_clock, truncates its microseconds to whole seconds and breaks
// that down in local time, so every date below follows whatever clock the platform clock gives.
struct tm local_now() {
  time_t t = time_t(platform_clock().wall_us() / 1000000);
  struct tm tmv {};
  localtime_r(&t, &tmv);
  return tmv;
}

// strftime under the user's LC_TIME, in Latin-1. The locale's own encoding is UTF-8 on any
// current system; a single-byte locale is taken to be Latin-1 already.
std::string locale_time_text(const char* fmt, const struct tm& tmv) {
  // An empty locale name takes LC_TIME and LC_CTYPE from the environment; when that fails the C
  // locale is tried, and when both fail plain strftime runs under the process's current locale.
  locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", nullptr);
  if (!loc) loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", nullptr);
  char buf[256];
  // strftime answers 0 when the text does not fit the 256 bytes, so an overlong result comes back
  // empty.
  size_t n =
      loc ? strftime_l(buf, sizeof buf, fmt, &tmv, loc) : strftime(buf, sizeof buf, fmt, &tmv);
  // Only a codeset named exactly "UTF-8" is converted; any other text is returned byte for byte.
  bool utf8 = loc && std::strcmp(nl_langinfo_l(CODESET, loc), "UTF-8") == 0;
  if (loc) freelocale(loc);
  std::string text(buf, n);
  return utf8 ? platform_utf8_to_latin1(text) : text;
}

// %.2d pads to at least two digits but keeps longer numbers whole, so a value of 105 stays "105".
std::string two_digits(const char* fmt, int a, int b, int c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

// Mode 0 gives the locale's date, 1 month-day-year plus the time in text2 when given, 2 the time,
// 3 the weekday's name; any other mode leaves both texts untouched.
void platform_format_date(int32_t mode, std::string* text1, std::string* text2) {
  struct tm tmv = local_now();
  switch (mode) {
    case 0:
      *text1 = locale_time_text("%x", tmv).substr(0, 63);
      break;
    case 1:
      // The year field is year - 2000: two digits in this century.
      *text1 = two_digits("%.2d-%.2d-%.2d", tmv.tm_mon + 1, tmv.tm_mday, tmv.tm_year + 1900 - 2000);
      if (text2) *text2 = two_digits("%.2d:%.2d:%.2d", tmv.tm_hour, tmv.tm_min, tmv.tm_sec);
      break;
    case 2:
      *text1 = two_digits("%.2d:%.2d:%.2d", tmv.tm_hour, tmv.tm_min, tmv.tm_sec);
      break;
    case 3:
      *text1 = locale_time_text("%A", tmv).substr(0, 63);
      break;
    default:
      break;
  }
}

// Only text1 is returned; mode 1's time is dropped.
std::string platform_format_date(int32_t mode) {
  std::string text1, text2;
  platform_format_date(mode, &text1, &text2);
  return text1;
}

void platform_get_date_parts(qmDateParts* p) {
  struct tm tmv = local_now();
  p->year = tmv.tm_year + 1900;
  p->month = tmv.tm_mon + 1;
  p->day = tmv.tm_mday;
  p->hour = tmv.tm_hour;
  p->minute = tmv.tm_min;
  p->second = tmv.tm_sec;
}

uint32_t platform_get_physical_memory() {
  // Physical memory is pages times page size, taken in 64 bits so the product cannot overflow; 0
  // when sysconf cannot tell.
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  uint64_t bytes = uint64_t(pages) * uint64_t(size);
  // Above 4 GiB the result saturates at 0xFFFFFFFF.
  return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(bytes);
}

void platform_debug_write(const char* text, size_t len) {
  const std::string utf8 = platform_text_to_utf8(std::string_view(text, len));
  fwrite(utf8.data(), 1, utf8.size(), stdout);
  // Flushed at once so the text shows even when stdout is a pipe or file.
  fflush(stdout);
}

const std::string& platform_executable_path() {
  // Resolved once per process; readlink writes no NUL, so the string is resized to the length it
  // reports, and a failure leaves it empty.
  static const std::string path = [] {
    std::string p(PATH_MAX, '\0');
    ssize_t n = readlink("/proc/self/exe", p.data(), p.size());
    p.resize(n > 0 ? size_t(n) : 0);
    return p;
  }();
  return path;
}

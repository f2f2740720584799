// The "system" library, first half: timers, dates, waiting, catalogs, the message box, memory
// information, ending the program, error handling, Sort and debug printing. The table and value
// commands are in system_tables.cpp and are registered from the same command table.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/catalog.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/errors.h"
#include "runtime/object_list.h"
#include "runtime/object_types.h"
#include "runtime/os/qmos.h"
#include "stdlib/stdlib.h"
#include "stdlib/system_internal.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
// Without the address sanitizer, the poisoning calls do nothing; casting the arguments to void
// keeps them counted as used.
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

using namespace qm;

namespace {

// The unit numbers that Wait takes, exposed to scripts as #SECONDS, #MILLISECONDS and #TICKS
// through kSystemConstants.
constexpr int32_t kSeconds = 0, kMilliseconds = 1, kTicks = 2;
constexpr int32_t kDateYear = 0, kDateMonth = 1, kDateDay = 2, kDateTime = 3;
constexpr int32_t kChipMemory = 0, kFastMemory = 1;

// Indexed by month minus one in GetDate, so March (3) reads "Mar".
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// ---- timers ----

struct qmTimer {
  // The header is the first member, so a qmTimer* and its ObjectHeader* share an address;
  // find_timer and system_cleanup cast between them on that basis. The pool's free-list link also
  // overlays these first bytes while the record is free.
  qm::ObjectHeader header;  // type OBJ_TIMER
  // When the timer is running, the moment it last started or resumed; it is zeroed while paused.
  qmTimeVal start;
  // Time gathered before the last start, added to the running span to give the elapsed time.
  qmTimeVal banked;
  int32_t paused;
};

// Every live timer, numbered or automatic, which is what timer_arg searches and what
// system_cleanup empties.
qm::ObjectList g_timers;

// Timer records come from blocks of many: a program may start a million automatic timers, and a
// block of its own for each would be a million allocations of fresh memory with their page
// faults. Blocks grow to a few large pages each (qmos_alloc_bulk); a freed record waits in a free
// list for the next timer, and the blocks go with the last timer. A record outside a timer is
// poisoned for the address sanitizer, which sees a use of a freed timer as it would see one of a
// freed block.
class TimerPool {
 public:
  // Pops the head of the free list, growing the pool first when the list is empty. The record is
  // unpoisoned before its link is read, and the placement new value-initializes it, which
  // overwrites the link.
  qmTimer* take() {
    if (!free_ && !grow()) return nullptr;
    qmTimer* t = free_;
    ASAN_UNPOISON_MEMORY_REGION(t, sizeof(qmTimer));
    free_ = *reinterpret_cast<qmTimer**>(t);
    live_++;
    return new (t) qmTimer{};
  }
  // The link is written before poisoning, because a poisoned record can no longer be written. When
  // the last live timer comes back, every block is freed at once, so the pool holds no memory
  // between bursts of timers.
  void give(qmTimer* t) {
    *reinterpret_cast<qmTimer**>(t) = free_;
    ASAN_POISON_MEMORY_REGION(t, sizeof(qmTimer));
    free_ = t;
    if (--live_ == 0) release();
  }
  ~TimerPool() { release(); }

 private:
  // Records per block start at 64 and double with each growth. No block exceeds 6 MiB, so past
  // that size each growth adds the same amount.
  static constexpr size_t kFirst = 64, kMaxBytes = size_t(6) << 20;  // three large pages
  std::vector<void*> blocks_;
  qmTimer* free_ = nullptr;
  size_t live_ = 0, next_count_ = kFirst;

  // For example, a 40-byte qmTimer gives a first block of 2560 bytes, then 5120, and so on up to
  // the cap. The block is recorded in blocks_ before its records are linked, so a failed push_back
  // frees it without leaving any of its records on the free list.
  bool grow() {
    const size_t bytes = std::min(next_count_ * sizeof(qmTimer), kMaxBytes);
    void* block = qmos_alloc_bulk(bytes);
    if (!block) return false;
    try {
      blocks_.push_back(block);
    } catch (const std::bad_alloc&) {
      qmos_free(block);
      return false;
    }
    auto* records = static_cast<qmTimer*>(block);
    // Walking from the last record down leaves free_ at records[0], so timers are handed out in
    // address order. Poisoning comes after the links are written.
    for (size_t i = bytes / sizeof(qmTimer); i-- > 0;) {
      *reinterpret_cast<qmTimer**>(&records[i]) = free_;
      free_ = &records[i];
    }
    ASAN_POISON_MEMORY_REGION(block, bytes);
    next_count_ *= 2;
    return true;
  }
  // Also puts the growth size back to kFirst, so the next use starts again with a small block.
  void release() {
    for (void* b : blocks_) qmos_free(b);
    blocks_.clear();
    free_ = nullptr;
    live_ = 0;
    next_count_ = kFirst;
  }
};
// Teardown of this static also frees any blocks still held.
TimerPool g_timer_pool;
qmCatalog* g_catalog = nullptr;
// The time source that every timer reading goes through; system_set_clock can replace it.
SystemClock g_clock = qmos_get_time;

void now(qmTimeVal* tv) {
  g_clock(tv);
}

// 64-bit milliseconds: no wrap after 24 days of running.
int64_t to_ms(const qmTimeVal& t) {
  // Sub-millisecond parts are dropped: 3 s and 250999 µs give 3250 ms.
  return int64_t(t.seconds) * 1000 + t.micros / 1000;
}

// A paused timer reports only its banked time. A running one adds now minus start, so 1500 ms
// banked plus 200 ms since resuming reads 1700.
int64_t elapsed_ms(const qmTimer* t) {
  qmTimeVal e = t->banked;
  if (!t->paused) {
    qmTimeVal n;
    now(&n);
    qmos_time_sub(&n, &t->start);
    qmos_time_add(&e, &n);
  }
  return to_ms(e);
}

// Elapsed time starts again from zero, with the timer running.
void restart(qmTimer* t) {
  now(&t->start);
  t->banked = qmTimeVal{};
  t->paused = 0;
}

// Both kinds of id are found in the same list, by whatever match ObjectList::find makes on the id.
qmTimer* find_timer(const qm::ObjectId& id) {
  return reinterpret_cast<qmTimer*>(g_timers.find(id));
}

// The timer named by argument n, or the not-found error raised with the id.
qmTimer* timer_arg(qmState* L, int32_t n) {
  // An id with a handle that isn't found fails with ERR_FINDARRAY. A numbered one fails with
  // ERR_FINDTIMER, after its number is stored for the message text.
  qm::ObjectId id = qm::arg_get_id(L, n);
  qmTimer* t = find_timer(id);
  if (t) return t;
  if (id.handle) vm_command_fail(L, ERR_FINDARRAY);
  qm::err_set_number_arg(id.number);
  vm_command_fail(L, ERR_FINDTIMER);
}

// A Nil first argument makes an automatic timer whose handle is the record's own address, pushed
// as light userdata. A number that names an existing timer restarts that timer without taking a
// new record.
int32_t cmd_starttimer(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  bool automatic = vm_type(L, 1) == QM_TNIL;
  qm::ObjectId id;
  if (!automatic) {
    id = qm::arg_get_id(L, 1);
    if (qmTimer* t = find_timer(id)) {
      restart(t);
      return 0;
    }
  }
  qmTimer* t = g_timer_pool.take();
  // The type is set before the record enters the list, so a search never sees an untyped timer.
  if (!t) return ERR_MEM;
  t->header.type = qm::OBJ_TIMER;
  if (automatic) id.handle = t;
  t->header.id = id;
  restart(t);
  // When the list can't take the timer, the record goes back to the pool before ERR_MEM is
  // returned.
  if (!g_timers.append(&t->header)) {
    g_timer_pool.give(t);
    return ERR_MEM;
  }
  if (automatic) {
    vm_push_lightuserdata(L, t);
    return 1;
  }
  return 0;
}

int32_t cmd_gettimer(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  // A second argument is allowed by the count check but never read.
  vm_push_number(L, double(elapsed_ms(timer_arg(L, 1))));
  return 1;
}

int32_t cmd_pausetimer(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  qmTimer* t = timer_arg(L, 1);
  // The span since start is moved into banked and start is cleared. A second pause therefore
  // changes nothing and doesn't count the paused time twice.
  if (!t->paused) {
    qmTimeVal n;
    now(&n);
    qmos_time_sub(&n, &t->start);
    qmos_time_add(&t->banked, &n);
    t->start = qmTimeVal{};
    t->paused = 1;
  }
  return 0;
}

int32_t cmd_resumetimer(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  qmTimer* t = timer_arg(L, 1);
  // Only a new start is taken; banked keeps the time from before the pause.
  if (t->paused) {
    now(&t->start);
    t->paused = 0;
  }
  return 0;
}

int32_t cmd_resettimer(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  qmTimer* t = timer_arg(L, 1);
  // For example, 2500 sets banked to 2 s and 500000 µs, so GetTimer straight after reads 2500. The
  // timer runs again even if it was paused.
  int64_t ms = qm::to_i32(vm_arg_opt_number(L, 2, 0));
  t->banked.seconds = uint32_t(ms / 1000);
  t->banked.micros = uint32_t((ms % 1000) * 1000);
  now(&t->start);
  t->paused = 0;
  return 0;
}

int32_t cmd_stoptimer(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  qmTimer* t = timer_arg(L, 1);
  // The timer leaves the list before its record goes back to the pool, because give overwrites the
  // record's first bytes and may free its block.
  g_timers.remove(&t->header);
  qm::reflist_free(L, t->header.refs);
  g_timer_pool.give(t);
  return 0;
}

int32_t cmd_waittimer(qmState* L) {
  qm::arg_check_count(L, 2, 3);
  qmTimer* t = timer_arg(L, 1);
  int64_t time = qm::to_i32(vm_arg_check_number(L, 2));
  bool reset = vm_arg_opt_number(L, 3, 1) != 0;
  // A paused timer's elapsed time never grows, so waiting on it is refused.
  if (t->paused) return ERR_WRONGUSAGE;
  // For example, a target of 1000 ms with 300 already elapsed waits 700; when the target has
  // already passed, there is no wait. A failed wait returns before the reset. With reset, the next
  // period is measured from the wake-up.
  int64_t remaining = time - elapsed_ms(t);
  if (remaining > 0) {
    int32_t err = platform_wait_ms(remaining);
    if (err) return err;
  }
  if (reset) restart(t);
  return 0;
}

int32_t cmd_wait(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  int64_t time = qm::to_i32(vm_arg_check_number(L, 1));
  int32_t unit = qm::to_i32(vm_arg_opt_number(L, 2, kTicks));
  // Zero or a negative time returns at once, without a call into the platform.
  if (time < 1) return 0;
  // A tick is 20 ms, so 25 ticks wait 500 ms. Any unit number other than #TICKS or #SECONDS is
  // taken as milliseconds.
  int64_t ms = unit == kTicks ? time * 20 : unit == kSeconds ? time * 1000 : time;
  return platform_wait_ms(ms);
}

// ---- dates ----

int32_t cmd_getdate(qmState* L) {
  qm::arg_check_count(L, 0, 1);
  // Format 0 gives the platform's own date text. Any other value builds DD-Mon-20YY HH:MM:SS from
  // the date parts: 5 March 2024 at 14:05:09 gives "05-Mar-2024 14:05:09".
  if (vm_arg_opt_number(L, 1, 0) == 0) {
    vm_push_string(L, platform_format_date(0).c_str());
    return 1;
  }
  qmDateParts d;
  platform_get_date_parts(&d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2d-%s-20%.2d %.2d:%.2d:%.2d", d.day,
                kMonths[(d.month - 1) % 12], d.year % 100, d.hour, d.minute, d.second);
  vm_push_string(L, buf);
  return 1;
}

// The platform text for format 2 ends in ":SS". Without the seconds flag those three characters
// are cut, so "14:05:09" becomes "14:05". The size check keeps a shorter text from being cut below
// zero.
int32_t cmd_gettime(qmState* L) {
  qm::arg_check_count(L, 0, 1);
  std::string t = platform_format_date(2);
  if (vm_arg_opt_number(L, 1, 0) == 0 && t.size() >= 3) t.resize(t.size() - 3);
  vm_push_lstring(L, t.data(), t.size());
  return 1;
}

int32_t cmd_getweekday(qmState* L) {
  qm::arg_check_count(L, 0, 0);
  vm_push_string(L, platform_format_date(3).c_str());
  return 1;
}

int32_t cmd_getdatenum(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  int32_t type = qm::to_i32(vm_arg_check_number(L, 1));
  qmDateParts d;
  platform_get_date_parts(&d);
  double v = 0;
  // The year keeps only its last two digits on top of 2000, so 2024 stays 2024. The time packs as
  // HHMMSS, so 14:05:09 gives 140509. An unknown type gives 0.
  if (type == kDateYear)
    v = 2000 + d.year % 100;
  else if (type == kDateMonth)
    v = d.month;
  else if (type == kDateDay)
    v = d.day;
  else if (type == kDateTime)
    v = d.hour * 10000 + d.minute * 100 + d.second;
  vm_push_number(L, v);
  return 1;
}

// ---- catalogs ----

void close_catalog() {
  // The pointer is cleared even when nothing was open, so a second close does nothing.
  if (g_catalog) qmos_close_catalog(g_catalog);
  g_catalog = nullptr;
}

// Any catalog already open is closed before the new one is opened, so at most one is ever held.
int32_t cmd_opencatalog(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  const char* name = vm_arg_check_string(L, 1, nullptr);
  int32_t version = qm::to_i32(vm_arg_opt_number(L, 2, 0));
  close_catalog();
  (void)version;  // read for compatibility; catalogs carry no version check here
  g_catalog = qmos_open_catalog(name);
  return 0;
}

int32_t cmd_closecatalog(qmState* L) {
  qm::arg_check_count(L, 0, 0);
  close_catalog();
  return 0;
}

// Passes the current catalog, which is null before any OpenCatalog and after CloseCatalog,
// together with the default text.
int32_t cmd_getcatalogstring(qmState* L) {
  qm::arg_check_count(L, 2, 2);
  int32_t id = qm::to_i32(vm_arg_check_number(L, 1));
  const char* def = vm_arg_check_string(L, 2, nullptr);
  vm_push_string(L, qmos_get_catalog_string(g_catalog, id, def));
  return 1;
}

// ---- requester, memory, end, errors ----

int32_t cmd_systemrequest(qmState* L) {
  qm::arg_check_count(L, 3, 4);
  const char* title = vm_arg_check_string(L, 1, nullptr);
  const char* body = vm_arg_check_string(L, 2, nullptr);
  const char* buttons = vm_arg_check_string(L, 3, nullptr);
  int32_t icon = qm::to_i32(vm_arg_opt_number(L, 4, 0));
  int32_t r = qm::err_system_request(title, body, buttons, icon);
  // A negative result from the requester is reported as ERR_MEM; zero or more is the number of the
  // chosen button.
  if (r < 0) return ERR_MEM;
  vm_push_number(L, r);
  return 1;
}

int32_t cmd_getmemoryinfo(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  int32_t type = qm::to_i32(vm_arg_check_number(L, 1));
  // Both accepted types report the same figure, the machine's physical memory in bytes.
  if (type != kChipMemory && type != kFastMemory) return ERR_WRONGUSAGE;
  vm_push_number(L, double(platform_get_physical_memory()));
  return 1;
}

int32_t cmd_end(qmState* L) {
  qm::arg_check_count(L, 0, 0);
  // This only records the request with the VM; the command itself returns normally.
  vm_request_end();
  return 0;
}

int32_t cmd_geterrorname(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  int32_t code = qm::to_i32(vm_arg_check_number(L, 1));
  // The message is written into a fixed buffer of ERR_TEXT_SIZE bytes and pushed as a string.
  char text[qm::ERR_TEXT_SIZE];
  qm::err_get_text(code, text, sizeof text);
  vm_push_string(L, text);
  return 1;
}

int32_t cmd_exitonerror(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  vm_set_exit_on_error(L, vm_arg_check_number(L, 1) != 0);
  return 0;
}

// system_open also hands this function to the VM through vm_set_getlasterror_command.
int32_t cmd_getlasterror(qmState* L) {
  qm::arg_check_count(L, 0, 0);
  vm_push_number(L, vm_get_last_error(L));
  return 1;
}

int32_t cmd_debugoutput(qmState* L) {
  qm::arg_check_count(L, 1, 1);
  vm_set_call_tracer(L, vm_arg_check_number(L, 1) != 0);
  return 0;
}

// ---- Sort ----

struct Sorter {
  // Holds the VM state that every comparison and every read or write of the list goes through.
  qmState* L;
  bool has_compare;
  // sort_list sets this to the caller's list, made absolute, and leaves has_compare false.
  int32_t table = 1;  // stack index of the list; the compare function, when given, sits at 2
  // Steps once per comparison and in sort_count, so that a long sort can be stopped through
  // list_step.
  qm::QuitPace pace;

  // 1 when the value at ia goes before the value at ib.
  bool before(int32_t ia, int32_t ib) {
    // Without a compare function no script line runs while a long list is sorted.
    list_step(L, &pace);
    // Relative indices are made absolute first, because the pushes below would shift them: with 5
    // values on the stack, -2 becomes 4.
    int32_t top = vm_get_top(L);
    if (ia < 0) ia = top + ia + 1;
    if (ib < 0) ib = top + ib + 1;
    if (!has_compare) {
      bool r = vm_less_than(L, ia, ib) != 0;
      return r;
    }
    // The compare function is called with the two values, and its one result is read as a number.
    // Any nonzero value means ia goes first; the result is then popped.
    vm_push_value(L, 2);
    vm_push_value(L, ia);
    vm_push_value(L, ib);
    vm_call(L, 2, 1);
    bool r = vm_to_number(L, -1) != 0;
    vm_set_top(L, -2);
    return r;
  }

  // The partition's scans visit the list in order from both ends. With a compare function, which
  // reads the records that the entries refer to, each announces the entry this many places ahead
  // of the one it compares; a comparison of plain values costs too little to pay for that.
  static constexpr int32_t kAhead = 2;

  // Raw access, so metamethods never run while the list is read or rewritten.
  void get(int32_t i) { vm_raw_geti(L, table, i); }
  void set(int32_t i) { vm_raw_seti(L, table, i); }  // pops the value

  // Compares a[i] and a[j] (read raw).
  bool before_at(int32_t i, int32_t j) {
    get(i);
    get(j);
    // Compares the two pushed copies, then pops both.
    bool r = before(-2, -1);
    vm_set_top(L, -3);
    return r;
  }

  // Pushes a[i] and a[j]; set(i) pops a[j] into i, then set(j) pops a[i] into j.
  void swap(int32_t i, int32_t j) {
    get(i);
    get(j);
    set(i);
    set(j);
  }

  // Quicksort on indices lo to up, inclusive. The loop carries on with the larger part after
  // recursing into the smaller, so the recursion stays about log2(n) deep.
  void sort(int32_t lo, int32_t up) {
    while (lo < up) {
      // Orders the two ends first; a part of two items is then done.
      if (before_at(up, lo)) swap(lo, up);
      if (up - lo == 1) break;
      // Computed in 64 bits so that lo + up can't overflow. For lo 0 and up 9, mid is 4.
      int32_t mid = int32_t((int64_t(lo) + up) / 2);
      // Median of three: once a[lo] <= a[mid] <= a[up] holds, a part of three is sorted. Otherwise
      // a[lo] and a[up] bound the scans below.
      if (before_at(mid, lo)) {
        swap(mid, lo);
      } else if (before_at(up, mid)) {
        swap(mid, up);
      }
      if (up - lo == 2) break;
      get(mid);  // the pivot stays on the stack while this part is partitioned
      // The stack slot of the pivot's copy, which the scans compare against by index.
      int32_t pivot = vm_get_top(L);
      // Parks the pivot at up - 1; the scans then work on lo + 1 to up - 2.
      swap(mid, up - 1);
      int32_t i = lo, j = up - 1;
      for (;;) {
        for (;;) {
          // get(++i) reads i + 1, so this announces the entry kAhead places beyond it: at i = 4 it
          // reads 5 and prefetches 7.
          if (has_compare) vm_raw_prefetch(L, table, i + kAhead + 1);
          get(++i);
          bool b = before(-1, pivot);
          vm_set_top(L, -2);
          if (!b) break;
          // A consistent order stops the scan at the item parked at up - 1. Running past up can
          // only come from a compare function that contradicts itself.
          if (i > up) vm_command_fail(L, ERR_SORTFUNC);
        }
        for (;;) {
          // The same look-ahead for the downward scan: at j = 8 it reads 7 and prefetches 5.
          if (has_compare) vm_raw_prefetch(L, table, j - kAhead - 1);
          get(--j);
          bool b = before(pivot, -1);
          vm_set_top(L, -2);
          if (!b) break;
          // The bound of lo plays the same role as up does for the upward scan.
          if (j < lo) vm_command_fail(L, ERR_SORTFUNC);
        }
        // Once the scans have crossed, every item up to i goes no later than the pivot, and every
        // item from j + 1 goes no earlier.
        if (j < i) break;
        swap(i, j);
      }
      // Pops the pivot copy and anything above it, then swaps the pivot from up - 1 into i, its
      // final place.
      vm_set_top(L, pivot - 1);
      swap(up - 1, i);
      // For example, lo 0, up 9 and i 3 recurse on 0..2 and loop on 4..9.
      if (i - lo < up - i) {
        sort(lo, i - 1);
        lo = i + 1;
      } else {
        sort(i + 1, up);
        up = i - 1;
      }
    }
  }
};

int32_t cmd_sort(qmState* L) {
  qm::arg_check_count(L, 1, 2);
  vm_arg_check_table(L, 1);
  // A Nil second argument counts as no compare function. Setting the top to 2 then fixes the
  // compare function, or Nil, at index 2, where before() looks for it.
  bool has_compare = vm_get_top(L) >= 2 && vm_type(L, 2) != QM_TNIL;
  if (has_compare) vm_arg_check_function(L, 2);
  vm_set_top(L, 2);
  // Makes room for the values that comparisons and swaps push. ERR_STACK is returned before any
  // item moves.
  if (!vm_check_stack(L, 40)) return ERR_STACK;
  // A count of 0 gives sort(0, -1), which does nothing.
  int32_t n = sort_count(L, 1, has_compare);
  Sorter s{L, has_compare, 1, {}};
  s.sort(0, n - 1);
  return 0;
}

// ---- debug printing ----

int32_t cmd_debugprint(qmState* L) {
  // The global tostring is looked up again for every argument, so a script that replaces it
  // changes what is printed.
  qm::arg_check_count(L, 1, 0);
  int32_t n = vm_get_top(L);
  std::string line;
  for (int32_t i = 1; i <= n; i++) {
    vm_push_string(L, "tostring");
    vm_get_table(L, QM_GLOBALSINDEX);
    vm_push_value(L, i);
    vm_call(L, 1, 1);
    // The length is taken so that a value holding zero bytes prints whole.
    size_t len = vm_string_length(L, -1);
    const char* s = vm_to_string(L, -1);
    if (i > 1) line += ' ';
    // Written as it stands: a "%" in a value prints as itself, never as a format directive.
    if (s) line.append(s, len);
    vm_set_top(L, -2);
  }
  // The values are joined by single spaces and ended with one newline. The whole line goes out in
  // a single write.
  line += '\n';
  platform_debug_write(line.data(), line.size());
  return 0;
}

}  // namespace

// Used outside the Sort command. A list of fewer than two items, or a stack that can't grow, is
// left as it is without an error. The index is made absolute so that pushes can't shift it.
void sort_list(qmState* L, int32_t t, int32_t n) {
  if (n < 2 || !vm_check_stack(L, 40)) return;
  Sorter s{L, false, vm_abs_index(L, t), {}};
  s.sort(0, n - 1);
}

// Passing null puts the system clock back in use.
void system_set_clock(SystemClock clock) {
  g_clock = clock ? clock : qmos_get_time;
}

void list_step(qmState* L, qm::QuitPace* pace) {
  // A nonzero result from the pace stops the command with that error, through vm_command_fail.
  if (int32_t err = pace->item()) vm_command_fail(L, err);
}

// Counts from index 0 up to the first Nil. Without a compare function, an empty string also ends
// the list, so ["b", "a", "", "c"] counts 2.
int32_t sort_count(qmState* L, int32_t t, bool has_compare) {
  qm::QuitPace pace;
  int32_t n = 0;
  for (;; n++) {
    list_step(L, &pace);
    vm_raw_geti(L, t, n);
    int32_t type = vm_type(L, -1);
    // A number's text is never empty: only a string can end the count early, and no number is
    // made into a string of its own to find that out.
    bool stop =
        type == QM_TNIL || (!has_compare && type == QM_TSTRING && vm_string_length(L, -1) == 0);
    // Each value is popped before the stop test, so the stack is left as it was found.
    vm_set_top(L, -2);
    if (stop) return n;
  }
}

// Null-terminated. DebugPrint, DebugStr and DebugVal all map to one function.
const qmCommand kSystemTimeCommands[] = {
    {"StartTimer", cmd_starttimer},
    {"GetTimer", cmd_gettimer},
    {"PauseTimer", cmd_pausetimer},
    {"ResumeTimer", cmd_resumetimer},
    {"ResetTimer", cmd_resettimer},
    {"StopTimer", cmd_stoptimer},
    {"WaitTimer", cmd_waittimer},
    {"Wait", cmd_wait},
    {"GetDate", cmd_getdate},
    {"GetTime", cmd_gettime},
    {"GetWeekday", cmd_getweekday},
    {"GetDateNum", cmd_getdatenum},
    {"OpenCatalog", cmd_opencatalog},
    {"CloseCatalog", cmd_closecatalog},
    {"GetCatalogString", cmd_getcatalogstring},
    {"SystemRequest", cmd_systemrequest},
    {"GetMemoryInfo", cmd_getmemoryinfo},
    {"End", cmd_end},
    {"GetErrorName", cmd_geterrorname},
    {"ExitOnError", cmd_exitonerror},
    {"GetLastError", cmd_getlasterror},
    {"DebugOutput", cmd_debugoutput},
    {"Sort", cmd_sort},
    {"DebugPrint", cmd_debugprint},
    {"DebugStr", cmd_debugprint},
    {"DebugVal", cmd_debugprint},
    {nullptr, nullptr},
};

// clang-format off
const qm::CommandDoc kSystemDocs[] = {
    {"StartTimer", "id, unused = none", "a handle when id is Nil; a timer of that number starts again", "ERR_MEM"},
    {"GetTimer", "id, unused = none", "the milliseconds it has run", "ERR_FINDTIMER, ERR_FINDARRAY"},
    {"PauseTimer", "id", "", "ERR_FINDTIMER, ERR_FINDARRAY"},
    {"ResumeTimer", "id", "", "ERR_FINDTIMER, ERR_FINDARRAY"},
    {"ResetTimer", "id, time = 0", "", "ERR_FINDTIMER, ERR_FINDARRAY"},
    {"StopTimer", "id", "", "ERR_FINDTIMER, ERR_FINDARRAY"},
    {"WaitTimer", "id, time, reset = True", "", "ERR_FINDTIMER, ERR_FINDARRAY, ERR_WRONGUSAGE"},
    {"Wait", "time, unit = #TICKS", "", ""},
    {"GetDate", "format = 0", "the locale's short date, or DD-Mon-YYYY HH:MM:SS for a format other than 0", ""},
    {"GetTime", "seconds = False", "HH:MM, or HH:MM:SS with seconds", ""},
    {"GetWeekday", "", "the weekday's name in the locale", ""},
    {"GetDateNum", "type", "#DATEYEAR: the year, #DATEMONTH: 1 to 12, #DATEDAY: 1 to 31, #DATETIME: HHMMSS as a number; 0 for another type", ""},
    {"OpenCatalog", "name, version = 0", "", ""},
    {"CloseCatalog", "", "", ""},
    {"GetCatalogString", "id, default", "the open catalog's string id, else default", ""},
    {"SystemRequest", "title, body, buttons, icon = 0", "the number of the button chosen", "ERR_MEM"},
    {"GetMemoryInfo", "type", "the physical memory in bytes, for #CHIPMEMORY and #FASTMEMORY alike", "ERR_WRONGUSAGE"},
    {"End", "", "", ""},
    {"GetErrorName", "code", "the code's message; a %s or %ld in it is filled with the name and number the last error left, which before any error are what start-up left: the applet's path and 1", ""},
    {"ExitOnError", "enable", "", ""},
    {"GetLastError", "", "the error code of the command before, 0 when it succeeded", ""},
    {"DebugOutput", "enable", "", ""},
    {"Sort", "table, compare = none", "", "ERR_SORTFUNC, ERR_STACK", "compare gets two items a and b and returns a number: other than 0 when a goes before b; an order that contradicts itself may fail with #ERR_SORTFUNC"},
    {"DebugPrint", "value, ...", "", ""},
    {"DebugStr", "value, ...", "", ""},
    {"DebugVal", "value, ...", "", ""},
    {"CollectGarbage", "threshold = 0 (collect now)", "", ""},
    {"Concat", "table, separator = \"\", first = 0, last = 0 (the last item)", "the items first to last joined with separator between them", "ERR_STRINGEXPECTED"},
    {"CopyTable", "table", "a deep copy, with shared and cyclic tables kept so", ""},
    {"Error", "message", "", "ERR_ERRORCALLED"},
    {"ForEach", "table, function", "the first result other than Nil of function(key, value), called for each entry", "", "function gets each key and its value, in no set order; a result other than Nil ends the walk"},
    {"ForEachI", "table, function", "the first result other than Nil of function(index, value), called from index 0 up to the first Nil", "", "function gets each index from 0 and its value; a result other than Nil ends the walk"},
    {"GCInfo", "", "the memory in use and the collection threshold, in kilobytes", ""},
    {"GetConstant", "name", "the value of the constant name gives, such as \"#PI\"", "ERR_WRONGUSAGE, ERR_SYNTAXERROR, ERR_FINDCST"},
    {"GetMetaTable", "value", "its metatable (its __metatable field when it has one), Nil without one", ""},
    {"GetType", "value", "#NIL, #NUMBER, #STRING, #TABLE, #FUNCTION, #USERDATA, #LIGHTUSERDATA or #THREAD; -1 for a boolean", ""},
    {"IIf", "condition, a, b", "a when condition is a number other than 0 or a string not empty, else b", "ERR_WRONGDTYPE"},
    {"InsertItem", "table, value, position = -1 (the end)", "", ""},
    {"IPairs", "table, index = none", "without index: the iterator, the table and 0; with it: the next index and its value", ""},
    {"ListItems", "table", "the number of items from index 0 up to the first Nil", ""},
    {"NextItem", "table, key = Nil", "the next key and its value, Nil after the last", ""},
    {"Pairs", "table", "NextItem, the table and Nil, for a For loop", ""},
    {"RawEqual", "a, b", "1 when they are the same value, metamethods aside, else 0", ""},
    {"RawGet", "table, key", "the value, metamethods aside", ""},
    {"RawSet", "table, key, value", "the table", ""},
    {"RemoveItem", "table, position = -1 (the last)", "the item taken out, nothing from an empty list", ""},
    {"SetMetaTable", "table, metatable", "the table", "ERR_TABLEORNIL, ERR_PROTMETATABLE"},
    {"Unpack", "table", "its items from index 0, each a result", "ERR_STACK"},
    {"FileRequest", "title, patterns, mode = #REQ_NORMAL, folder = \"\", file = \"\"", "the chosen file's path, \"\" when cancelled; #REQ_MULTISELECT: a list of paths from index 0 ending in \"\"", "ERR_WRONGUSAGE, ERR_MEM"},
    {"PathRequest", "title, mode = #REQ_NORMAL, folder = \"\"", "the chosen directory, \"\" when cancelled", "ERR_WRONGUSAGE, ERR_MEM"},
    {"StringRequest", "title, body, text = \"\", kind = #ALL (or #NUMERICAL), maxlength = 0 (none), flags = 0", "the text entered and 1, or \"\" and 0 when cancelled", "ERR_WRONGUSAGE, ERR_MEM"},
    {"FontRequest", "title, font = \"\", flags = 0", "a table: name, family, size, weight, slant, underline, strikeout, bold, italic, color", ""},
    {"ListRequest", "title, body, items, selected = 0", "the chosen item's index, -1 when cancelled", "ERR_WRONGUSAGE, ERR_MEM"},
    {"ColorRequest", "title, color = 0", "the chosen colour, -1 when cancelled", ""},
    {"SetClipboard", "#CLIPBOARD_TEXT, text / #CLIPBOARD_IMAGE, brush", "", "ERR_WRONGUSAGE, ERR_FINDBRUSH, ERR_FINDARRAY, ERR_BRUSHTYPE, ERR_MEM, ERR_CLIPWRITE"},
    {"GetClipboard", "", "#CLIPBOARD_EMPTY, #CLIPBOARD_UNKNOWN, #CLIPBOARD_TEXT and the text, or #CLIPBOARD_IMAGE and a new brush's handle", "ERR_CLIPOPEN, ERR_CLIPREAD, ERR_MEM"},
    {"PeekClipboard", "", "the kind of what it holds: #CLIPBOARD_EMPTY, #CLIPBOARD_TEXT, #CLIPBOARD_IMAGE or #CLIPBOARD_UNKNOWN", "ERR_CLIPOPEN, ERR_CLIPREAD"},
    {"ClearClipboard", "", "", "ERR_CLIPWRITE"},
    {"GetVersion", "", "a table: application, version, version_date, kernel, kernel_date, beta, platform", ""},
    {"GetCommandLine", "", "a list from index 0 of the options the player did not take, each {arg, param}; their number; 0", ""},
    {"GetProgramInfo", "", "#PRGTYPE_PROGRAM and the executable's path, or #PRGTYPE_SCRIPT or #PRGTYPE_APPLET, the program's file and the player's path", ""},
    {"GetFileArgument", "", "\"\": no file comes with the start on this host", ""},
    {"GetSystemLanguage", "", "the system's language number", ""},
    {"GetSystemCountry", "", "the system's country number", ""},
    {"CompareDates", "date1, date2, dateonly = False", "0 when they are equal, 1 when date1 is later, 2 when it is earlier", "ERR_INVALIDDATE"},
    {"OpenURL", "url", "", ""},
    {"DebugPrompt", "prompt", "the line read from standard input, without its end", ""},
    {"Assert", "value", "value, unless it is Nil or 0", "ERR_ASSERTFAILED"},
    {"GetObjectType", "handle", "the object type of an automatic handle", ""},
    {"SetObjectData", "type, id, key, value", "", "ERR_WRONGUSAGE, ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_FINDARRAY, ERR_MEM"},
    {"GetObjectData", "type, id, key", "the value stored under key", "ERR_WRONGUSAGE, ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_FINDARRAY, ERR_FINDOBJECTDATA"},
    {"ClearObjectData", "type, id, key = none (all)", "", "ERR_WRONGUSAGE, ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_FINDARRAY, ERR_FINDOBJECTDATA"},
    {"CopyObjectData", "type, id, desttype, destid, overwrite = False", "", "ERR_NOLAYERS, ERR_FINDLAYER, ERR_LAYERRANGE, ERR_FINDARRAY, ERR_MEM"},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kSystemConstants[] = {
    {"SECONDS", nullptr, kSeconds},
    {"MILLISECONDS", nullptr, kMilliseconds},
    {"TICKS", nullptr, kTicks},
    {"DATEYEAR", nullptr, kDateYear},
    {"DATEMONTH", nullptr, kDateMonth},
    {"DATEDAY", nullptr, kDateDay},
    {"DATETIME", nullptr, kDateTime},
    {"CHIPMEMORY", nullptr, kChipMemory},
    {"FASTMEMORY", nullptr, kFastMemory},
    {"NIL", nullptr, 0},
    {"REQ_NORMAL", nullptr, 0},
    {"REQ_MULTISELECT", nullptr, 1},
    {"REQ_SAVEMODE", nullptr, 2},
    {"ALL", nullptr, 0},
    {"ALPHANUMERICAL", nullptr, 1},
    {"NUMERICAL", nullptr, 3},
    {"HEXNUMERICAL", nullptr, 4},
    {"CLIPBOARD_EMPTY", nullptr, 0},
    {"CLIPBOARD_TEXT", nullptr, 1},
    {"CLIPBOARD_IMAGE", nullptr, 2},
    {"CLIPBOARD_UNKNOWN", nullptr, 4},
    {"PRGTYPE_SCRIPT", nullptr, 0},
    {"PRGTYPE_APPLET", nullptr, 1},
    {"PRGTYPE_PROGRAM", nullptr, 2},
    {"NUMBER", nullptr, 2},
    {"STRING", nullptr, 3},
    {"TABLE", nullptr, 4},
    {"FUNCTION", nullptr, 5},
    {"USERDATA", nullptr, 8},
    {"LIGHTUSERDATA", nullptr, 9},
    {"THREAD", nullptr, 10},
    {"INTEGER", nullptr, 1},
    {"LONG", nullptr, 1},
    {"SHORT", nullptr, 6},
    {"WORD", nullptr, 6},
    {"BYTE", nullptr, 7},
    {nullptr, nullptr, 0},
};

// The merged table is built once, on the first call, from the time, table, requester, clipboard
// and information commands, with a null entry closing it. The registration, name and docs calls
// all read this same array.
int32_t system_open(qmState* L) {
  // One command table for the whole library, so that the command listing shows both halves.
  static const std::vector<qmCommand> commands = [] {
    std::vector<qmCommand> all;
    for (const qmCommand* c = kSystemTimeCommands; c->name; c++) all.push_back(*c);
    for (const qmCommand* c = kSystemTableCommands; c->name; c++) all.push_back(*c);
    for (const qmCommand* t :
         {kSystemRequestCommands, kSystemClipboardCommands, kSystemInfoCommands})
      for (const qmCommand* c = t; c->name; c++) all.push_back(*c);
    all.push_back({nullptr, nullptr});
    return all;
  }();
  vm_push_value(L, QM_GLOBALSINDEX);
  vm_register_commands(L, nullptr, commands.data(), 0);
  // Clears the stack, including the globals table pushed for registration.
  vm_set_top(L, 0);
  int32_t err = qm::library_register_name(commands.data(), "system");
  if (!err) err = qm::library_describe(commands.data(), kSystemDocs);
  // A failure to name or describe the library returns before any constants are registered or the
  // timer list is hooked up.
  if (err) return err;
  vm_register_constants(L, kSystemConstants, 0);
  // Makes the timer list known to the shared object-list code, as the object type of a handle is
  // looked up there.
  qm::objlist_register(&g_timers.head);
  system_requesters_install();
  vm_set_getlasterror_command(L, cmd_getlasterror);
  return 0;
}

// take_all detaches every timer at once. The next pointer is read before give, because give
// overwrites the record's first bytes and frees every block with the last timer.
void system_cleanup() {
  for (qm::ObjectHeader* h = g_timers.take_all(); h;) {
    qm::ObjectHeader* next = h->next;
    system_items_drop(h->refs);
    g_timer_pool.give(reinterpret_cast<qmTimer*>(h));
    h = next;
  }
  close_catalog();
  system_requesters_reset();
}

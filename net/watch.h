// Which of a list's sockets the event checks look at. A list keeps its sockets in an epoll set,
// which the event loop's wait watches as one descriptor, and beside it the ready list: in list
// order, the objects that the epoll set reported or the program touched since the checks last
// found them quiet. The checks look at those alone, so that a wake costs the same with ten silent
// peers as with ten thousand.
//
// A look ends in one of four ways (Keep). An object in a state that the checks do not report and
// that only the program changes (data the program was told of, a closed peer without a handler)
// leaves the epoll set as well, or it would end every wait; the program's change, or a change of
// the handlers, brings it back.
#pragma once

#include <sys/epoll.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// A listed object's place in its list's watch.
struct NetWatch {
  void* object = nullptr;
  int32_t fd = -1;
  uint64_t order = 0;  // rises along the list, since objects are appended at its tail
  bool listed = false;
  bool ready = false;  // in the ready list
  bool armed = false;  // in the epoll set
};

enum class Keep {
  looking,  // something is due: stays ready and watched
  quiet,    // nothing there: leaves the ready list, watched for the next change
  parked,   // a state only the program changes: leaves both
  retry,    // a failure a later pass may get past (no descriptor left): stays ready, unwatched
};

class WatchSet {
 public:
  WatchSet() = default;
  WatchSet(const WatchSet&) = delete;
  WatchSet& operator=(const WatchSet&) = delete;
  ~WatchSet() { close(); }

  // Watches object's descriptor from now on, behind every object added before. 0, or ERR_MEM.
  // An object whose descriptor the epoll set refuses stays in the ready list for good, looked at
  // on every pass.
  int32_t add(NetWatch* w, void* object, int32_t fd);
  // Before the descriptor closes: the epoll set holds the socket, not the descriptor, and would
  // go on reporting a freed object while another process (a child between its fork and exec)
  // still shares the socket.
  void remove(NetWatch* w);
  // The epoll set's descriptor, or -1 when there is none.
  int32_t descriptor() const { return epoll_; }
  // Moves what the epoll set reports into the ready list.
  void harvest();
  // The program changed what a look at the object would find (it took data, or the handlers
  // changed): back into the ready list and the epoll set.
  void touch(NetWatch* w);
  // Where a walk from the object of that order starts.
  size_t position(uint64_t order) const;
  size_t ready_count() const { return ready_.size(); }
  NetWatch* ready_at(size_t i) const { return ready_[i]; }
  // Applies a look's outcome to the object at position i of the ready list; true when it stays
  // there.
  bool settle(size_t i, Keep keep);
  // Forgets every object and closes the epoll set.
  void close();

 private:
  bool arm(NetWatch* w);
  void disarm(NetWatch* w);
  void insert_ready(NetWatch* w);

  int32_t epoll_ = -1;
  uint64_t next_order_ = 1;
  size_t count_ = 0;
  std::vector<NetWatch*> ready_;
  std::vector<epoll_event> events_;
};

}  // namespace qm

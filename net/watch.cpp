// The watch sets of the network lists: an epoll set and the ready list in list order.
#include "net/watch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "engine/errcodes.h"

namespace qm {

namespace {

bool before(const NetWatch* a, uint64_t order) {
  return a->order < order;
}

}  // namespace

int32_t WatchSet::add(NetWatch* w, void* object, int32_t fd) {
  // Room for every object in both lists now, so that harvesting and touching never allocate.
  try {
    events_.resize(count_ + 1);
    // reserve takes what it is asked for, no more: growing by one would copy the list each time.
    if (ready_.capacity() <= count_) ready_.reserve(std::max<size_t>(2 * ready_.capacity(), 16));
  } catch (const std::bad_alloc&) {
    return ERR_MEM;
  }
  ++count_;
  *w = NetWatch{};
  w->object = object;
  w->fd = fd;
  w->order = next_order_++;
  w->listed = true;
  if (epoll_ < 0) epoll_ = epoll_create1(EPOLL_CLOEXEC);
  // A socket added with data already waiting is reported at the next harvest.
  if (!arm(w)) insert_ready(w);
  return 0;
}

void WatchSet::remove(NetWatch* w) {
  if (!w->listed) return;
  disarm(w);
  if (w->ready) {
    const auto at = std::lower_bound(ready_.begin(), ready_.end(), w->order, before);
    ready_.erase(at);
  }
  --count_;
  *w = NetWatch{};
}

void WatchSet::harvest() {
  if (epoll_ < 0 || events_.empty()) return;
  int n;
  do {
    n = epoll_wait(epoll_, events_.data(), int(events_.size()), 0);
  } while (n < 0 && errno == EINTR);
  const size_t had = ready_.size();
  for (int i = 0; i < n; ++i) {
    auto* w = static_cast<NetWatch*>(events_[size_t(i)].data.ptr);
    if (w->ready) continue;
    w->ready = true;
    ready_.push_back(w);
  }
  if (ready_.size() != had)
    std::sort(ready_.begin(), ready_.end(),
              [](const NetWatch* a, const NetWatch* b) { return a->order < b->order; });
}

void WatchSet::touch(NetWatch* w) {
  if (!w->listed) return;
  arm(w);
  if (!w->ready) insert_ready(w);
}

size_t WatchSet::position(uint64_t order) const {
  return size_t(std::lower_bound(ready_.begin(), ready_.end(), order, before) - ready_.begin());
}

bool WatchSet::settle(size_t i, Keep keep) {
  NetWatch* w = ready_[i];
  bool stays = keep == Keep::looking || keep == Keep::retry;
  if (keep == Keep::looking || keep == Keep::quiet) {
    // Unwatched, it is looked at on every pass instead.
    if (!arm(w)) stays = true;
  } else {
    disarm(w);
  }
  if (!stays) {
    w->ready = false;
    ready_.erase(ready_.begin() + std::ptrdiff_t(i));
  }
  return stays;
}

void WatchSet::close() {
  for (NetWatch* w : ready_) w->ready = false;
  ready_.clear();
  if (epoll_ >= 0) ::close(epoll_);
  epoll_ = -1;
  count_ = 0;
  events_.clear();
}

bool WatchSet::arm(NetWatch* w) {
  if (w->armed) return true;
  if (epoll_ < 0) return false;
  // Level-triggered: what stays unread is reported again at every harvest until a look settles
  // it.
  epoll_event e{};
  e.events = EPOLLIN | EPOLLRDHUP;
  e.data.ptr = w;
  w->armed = epoll_ctl(epoll_, EPOLL_CTL_ADD, w->fd, &e) == 0;
  return w->armed;
}

void WatchSet::disarm(NetWatch* w) {
  // Removed, not left with no events: a reset or hung-up socket is reported whatever it asks for.
  if (w->armed) epoll_ctl(epoll_, EPOLL_CTL_DEL, w->fd, nullptr);
  w->armed = false;
}

void WatchSet::insert_ready(NetWatch* w) {
  w->ready = true;
  ready_.insert(std::lower_bound(ready_.begin(), ready_.end(), w->order, before), w);
}

}  // namespace qm

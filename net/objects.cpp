// The network library's objects: socket records, the three lists, addresses, the event checks
// the poller calls and the clean-up.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <new>
#include <vector>

#include "engine/errcodes.h"
#include "events/events.h"
#include "net/network.h"
#include "platform/platform.h"
#include "runtime/args.h"
#include "runtime/errors.h"
#include "runtime/object_types.h"

namespace qm {

namespace {

ObjectList g_connections, g_servers, g_udp;
WatchSet g_connection_watch, g_server_watch, g_udp_watch;
int32_t g_timeout_ms = 10000;
bool g_started = false;

// Limits of a listed socket: every call only polls.
void listed(SockTimeout* t) {
  t->block = 0.0;
  t->total = 0.0;
}

// Unlinks h, moving the poller's resume point off it first.
void unlink(ObjectList& list, ObjectHeader* h) {
  poller_on_unlink(POLL_NETWORK, h, h->next);
  list.remove(h);
}

template <class T>
int32_t find(ObjectList& list, const ObjectId& id, int32_t code, T** out) {
  *out = nullptr;
  if (ObjectHeader* h = list.find(id)) {
    *out = reinterpret_cast<T*>(h);
    return 0;
  }
  if (id.handle) return ERR_FINDARRAY;
  err_set_number_arg(id.number);
  return code;
}

// Appends a new record of type T under id; an older one of the same explicit id is closed first.
template <class T, class Close>
int32_t add(qmState* L, ObjectList& list, int32_t type, const ObjectId& id, T** out, Close close) {
  *out = nullptr;
  const bool automatic = id == automatic_id();
  if (!automatic)
    if (ObjectHeader* old = list.find(id)) close(L, reinterpret_cast<T*>(old));
  auto* o = new (std::nothrow) T();
  if (!o) return ERR_MEM;
  o->header.type = type;
  o->header.id = automatic ? ObjectId{0, o} : id;
  if (!list.append(&o->header)) {
    delete o;
    return ERR_MEM;
  }
  *out = o;
  return 0;
}

void release_refs(qmState* L, ObjectHeader& h) {
  if (L) reflist_free(L, h.refs);
  h.refs = nullptr;
}

const SockTimeout kPoll{0.0, 0.0, 0.0};

}  // namespace

ObjectList& net_connections() {
  return g_connections;
}
ObjectList& net_servers() {
  return g_servers;
}
ObjectList& net_udp_objects() {
  return g_udp;
}
int32_t& net_timeout_ms() {
  return g_timeout_ms;
}

int32_t net_sockets_start() {
  if (!g_started) {
    if (!net_init_sockets()) return ERR_OPENSOCKET;
    g_started = true;
  }
  return 0;
}

qmSocket* net_socket_wrap(int32_t fd) {
  // Every field but the buffer's bytes has its initial value; those are read only after a receive
  // wrote them. Filling them dirtied two fresh pages at every accept, for clients that may never
  // send a byte.
  auto* s = new (std::nothrow) qmSocket;
  if (!s) return nullptr;
  s->fd = fd;
  sock_set_nonblocking(fd);
  s->io = qmIoBlock{s, sock_send, sock_recv, sock_io_error_text};
  s->buffer.io = &s->io;
  s->buffer.timeout = &s->timeout;
  s->buffer.start = sock_now();
  s->timeout = SockTimeout{-1.0, -1.0, sock_now()};
  return s;
}

int32_t net_socket_new(qmSocket** out) {
  *out = nullptr;
  int32_t fd = -1;
  if (int32_t e = sock_create(&fd, AF_INET, SOCK_STREAM, 0)) {
    err_set_string_arg(sock_error_text(e));
    return ERR_SOCKET;
  }
  qmSocket* s = net_socket_wrap(fd);
  if (!s) {
    sock_destroy(&fd);
    return ERR_MEM;
  }
  *out = s;
  return 0;
}

void net_socket_free(qmSocket* s) {
  if (!s) return;
  sock_destroy(&s->fd);
  delete s;
}

namespace {

// Puts a new object's socket under its list's watch; on failure the object goes again.
template <class T, class Close>
int32_t watch(qmState* L, WatchSet& set, T** out, int32_t fd, Close close) {
  if (int32_t err = set.add(&(*out)->watch, *out, fd)) {
    close(L, *out);
    *out = nullptr;
    return err;
  }
  return 0;
}

// Lists a TCP object made around socket; the socket goes with the object, or is freed on failure.
template <class T, class Close>
int32_t add_tcp(qmState* L, ObjectList& list, WatchSet& set, int32_t type, const ObjectId& id,
                qmSocket* socket, T** out, Close close) {
  if (int32_t err = add(L, list, type, id, out, close)) {
    net_socket_free(socket);
    return err;
  }
  listed(&socket->timeout);
  (*out)->socket = socket;
  return watch(L, set, out, socket->fd, close);
}

}  // namespace

int32_t net_connection_add(qmState* L, const ObjectId& id, qmSocket* socket, qmConnection** out) {
  return add_tcp(L, g_connections, g_connection_watch, OBJ_CLIENT, id, socket, out,
                 net_connection_close);
}

int32_t net_server_add(qmState* L, const ObjectId& id, qmSocket* socket, qmServer** out) {
  return add_tcp(L, g_servers, g_server_watch, OBJ_SERVER, id, socket, out, net_server_close);
}

int32_t net_udp_add(qmState* L, const ObjectId& id, qmUDPSocket* socket, qmUDPObject** out) {
  int32_t err = add(L, g_udp, OBJ_UDPOBJECT, id, out, net_udp_close);
  if (err) {
    sock_destroy(&socket->fd);
    delete socket;
    return err;
  }
  listed(&socket->timeout);
  (*out)->socket = socket;
  return watch(L, g_udp_watch, out, socket->fd, net_udp_close);
}

int32_t net_connection_find(const ObjectId& id, qmConnection** out) {
  return find(g_connections, id, ERR_FINDCLIENT, out);
}
int32_t net_server_find(const ObjectId& id, qmServer** out) {
  return find(g_servers, id, ERR_FINDSERVER, out);
}
int32_t net_udp_find(const ObjectId& id, qmUDPObject** out) {
  return find(g_udp, id, ERR_FINDUDPOBJECT, out);
}

void net_connection_close(qmState* L, qmConnection* c) {
  g_connection_watch.remove(&c->watch);
  unlink(g_connections, &c->header);
  release_refs(L, c->header);
  net_socket_free(c->socket);
  delete c;
}

void net_server_close(qmState* L, qmServer* s) {
  g_server_watch.remove(&s->watch);
  unlink(g_servers, &s->header);
  release_refs(L, s->header);
  net_socket_free(s->socket);
  delete s;
}

void net_udp_close(qmState* L, qmUDPObject* u) {
  g_udp_watch.remove(&u->watch);
  unlink(g_udp, &u->header);
  release_refs(L, u->header);
  if (u->socket) sock_destroy(&u->socket->fd);
  delete u->socket;
  delete u;
}

int32_t net_resolve(const char* host, int32_t port, sockaddr_in* out, bool* host_error) {
  *host_error = false;
  *out = sockaddr_in{};
  out->sin_family = AF_INET;
  out->sin_port = htons(uint16_t(port));
  if (host[0] == '*' && host[1] == 0) {
    out->sin_addr.s_addr = htonl(INADDR_ANY);
    return 0;
  }
  if (inet_aton(host, &out->sin_addr)) return 0;
  HostEntry h;
  int32_t code = sock_gethostbyname(host, &h);
  if (code == 0 && h.addresses.empty()) code = HOST_NOT_FOUND;
  if (code) {
    *host_error = true;
    return code;
  }
  out->sin_addr = h.addresses[0];
  return 0;
}

int32_t net_bind_address(int32_t fd, const char* host, int32_t port, bool* host_error) {
  sockaddr_in a{};
  if (int32_t code = net_resolve(host, port, &a, host_error)) return code;
  return sock_bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// ---- event checks ------------------------------------------------------------------------------

namespace {

int32_t g_handlers = 0;  // the network slots holding a callback at the last look, a bit each

bool handled(int32_t slot) {
  return event_global_slot(slot).callback != -1;
}

// One look at a connection for the data step or the closed step: raises the step's event when it
// is due, and says what becomes of the connection in the ready list. A connection with an event
// due for the other step stays there for it.
Keep look_connection(qmConnection* c, bool data_step, bool* raised) {
  *raised = false;
  if (c->closed_event) return Keep::parked;
  const qmRecvBuffer& b = c->socket->buffer;
  const bool buffered = b.first < b.last;
  if (data_step && !c->data_event && buffered) {
    c->data_event = *raised = true;
    return Keep::looking;
  }
  const int32_t state = sock_peek(c->socket->fd, kPoll, false);
  if (data_step && !c->data_event && state == 0) {
    c->data_event = *raised = true;
    return Keep::looking;
  }
  if (!data_step && state == SOCK_CLOSED) {
    c->closed_event = *raised = true;
    return Keep::parked;
  }
  const bool data_due = !c->data_event && (buffered || state == 0) && handled(GSLOT_ONRECEIVEDATA);
  const bool closed_due = state == SOCK_CLOSED && handled(GSLOT_ONDISCONNECT);
  if (data_due || closed_due) return Keep::looking;
  if (state == SOCK_TIMEOUT) return Keep::quiet;
  // Data the program was told of or has no handler for, a close it has no handler for.
  if (state == 0 || state == SOCK_CLOSED) return Keep::parked;
  return Keep::retry;
}

template <class T>
void touch_all(ObjectList& list, WatchSet& set) {
  for (ObjectHeader* h = list.head; h; h = h->next) set.touch(&reinterpret_cast<T*>(h)->watch);
}

// Objects that a look parked under the handlers of that time may have events under new ones.
void notice_handlers() {
  int32_t now = 0;
  for (int32_t slot :
       {GSLOT_ONCONNECT, GSLOT_ONDISCONNECT, GSLOT_ONRECEIVEDATA, GSLOT_ONRECEIVEUDPDATA})
    now = now << 1 | (handled(slot) ? 1 : 0);
  if (now == g_handlers) return;
  g_handlers = now;
  touch_all<qmConnection>(g_connections, g_connection_watch);
  touch_all<qmServer>(g_servers, g_server_watch);
  touch_all<qmUDPObject>(g_udp, g_udp_watch);
}

// The objects with an event of the step, from the poller's resume point on in list order: the
// step's check looks only at those in the ready list.
template <class T, class Check>
void* walk(WatchSet& set, void* from, Check check) {
  notice_handlers();
  set.harvest();
  size_t i = from ? set.position(reinterpret_cast<T*>(from)->watch.order) : 0;
  while (i < set.ready_count()) {
    auto* o = static_cast<T*>(set.ready_at(i)->object);
    Keep keep = Keep::looking;
    const bool raised = check(o, &keep);
    if (set.settle(i, keep)) ++i;
    if (raised) return o;
  }
  return nullptr;
}

}  // namespace

// The checks' next event shows in the epoll sets, and the looks keep out what would end every
// wait.
void net_wait_descriptors(std::vector<int32_t>* fds) {
  notice_handlers();
  const auto watch = [fds](const WatchSet& set, bool wanted) {
    if (wanted && set.descriptor() >= 0) fds->push_back(set.descriptor());
  };
  watch(g_connection_watch, handled(GSLOT_ONRECEIVEDATA) || handled(GSLOT_ONDISCONNECT));
  watch(g_server_watch, handled(GSLOT_ONCONNECT));
  watch(g_udp_watch, handled(GSLOT_ONRECEIVEUDPDATA));
}

bool net_check_disconnect(qmConnection* c, Keep* after) {
  bool raised = false;
  const Keep keep = look_connection(c, false, &raised);
  if (after) *after = keep;
  return raised;
}

bool net_check_receive(qmConnection* c, Keep* after) {
  bool raised = false;
  const Keep keep = look_connection(c, true, &raised);
  if (after) *after = keep;
  return raised;
}

bool net_check_accept(qmServer* s, qmConnection** accepted, Keep* after) {
  Keep ignored;
  Keep& keep = after ? *after : ignored;
  *accepted = nullptr;
  int32_t fd = -1;
  const int32_t status = sock_accept(s->socket->fd, &fd, nullptr, nullptr, kPoll);
  // No descriptor left, say: the client stays queued, and each pass tries again without the
  // queue ending every wait.
  keep = status == SOCK_TIMEOUT ? Keep::quiet : status != 0 ? Keep::retry : Keep::looking;
  if (status != 0) return false;
  qmSocket* socket = net_socket_wrap(fd);
  if (!socket) {
    sock_destroy(&fd);
    return false;
  }
  return net_connection_add(nullptr, automatic_id(), socket, accepted) == 0;
}

bool net_check_udp_receive(qmUDPObject* u, Keep* after) {
  Keep ignored;
  Keep& keep = after ? *after : ignored;
  const int32_t state = sock_peek(u->socket->fd, kPoll, true);
  // A refusal of an earlier send is reported once: the next look finds what follows it.
  keep = state == SOCK_TIMEOUT ? Keep::quiet
         : state != 0          ? Keep::retry
         : u->data_event       ? Keep::parked
                               : Keep::looking;
  if (state != 0 || u->data_event) return false;
  u->data_event = true;
  return true;
}

void net_connection_taken(qmConnection* c) {
  g_connection_watch.touch(&c->watch);
}

void net_udp_taken(qmUDPObject* u) {
  g_udp_watch.touch(&u->watch);
}

void net_install_event_sources() {
  platform_set_wait_descriptors(net_wait_descriptors);
  EventSources& s = event_sources();
  s.udp_waiting = [](void* from, ObjectId* id) {
    void* found = walk<qmUDPObject>(g_udp_watch, from, [](qmUDPObject* u, Keep* keep) {
      return net_check_udp_receive(u, keep);
    });
    if (found) *id = static_cast<ObjectHeader*>(found)->id;
    return found;
  };
  s.server_accepting = [](void* from, ObjectId* server, ObjectId* client) {
    qmConnection* accepted = nullptr;
    void* found = walk<qmServer>(g_server_watch, from, [&](qmServer* sv, Keep* keep) {
      return net_check_accept(sv, &accepted, keep);
    });
    if (found) {
      *server = static_cast<ObjectHeader*>(found)->id;
      *client = accepted->header.id;
    }
    return found;
  };
  s.connection_data = [](void* from, ObjectId* id) {
    void* found = walk<qmConnection>(g_connection_watch, from, [](qmConnection* c, Keep* keep) {
      return net_check_receive(c, keep);
    });
    if (found) *id = static_cast<ObjectHeader*>(found)->id;
    return found;
  };
  s.connection_closed = [](void* from, ObjectId* id) {
    void* found = walk<qmConnection>(g_connection_watch, from, [](qmConnection* c, Keep* keep) {
      return net_check_disconnect(c, keep);
    });
    if (found) *id = static_cast<ObjectHeader*>(found)->id;
    return found;
  };
  s.next_of = [](void* object) -> void* { return static_cast<ObjectHeader*>(object)->next; };
}

void network_cleanup(qmState* L) {
  while (g_connections.head)
    net_connection_close(L, reinterpret_cast<qmConnection*>(g_connections.head));
  while (g_servers.head) net_server_close(L, reinterpret_cast<qmServer*>(g_servers.head));
  while (g_udp.head) net_udp_close(L, reinterpret_cast<qmUDPObject*>(g_udp.head));
  for (WatchSet* set : {&g_connection_watch, &g_server_watch, &g_udp_watch}) set->close();
  g_handlers = 0;
  if (g_started) net_close_sockets();
  g_started = false;
  g_timeout_ms = 10000;
}

}  // namespace qm

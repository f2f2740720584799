// The network library's commands: argument reading and results; the work is in objects.cpp and
// engine.cpp.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/errcodes.h"
#include "engine/numconv.h"
#include "engine/vm.h"
#include "net/network.h"
#include "net/transfer.h"
#include "runtime/args.h"
#include "runtime/command_doc.h"
#include "runtime/command_tables.h"
#include "runtime/errors.h"

namespace qm {

namespace {

// Type codes taken by the second argument of GetLocalIP and GetLocalPort. They are also published
// as NETWORKCONNECTION, NETWORKSERVER and NETWORKUDP in kConstants.
constexpr int32_t kTypeConnection = 99, kTypeServer = 115, kTypeUDP = 117;

// Sets text as the error's string argument and returns ERR_SOCKET, so a caller can fail with a
// message in one return statement.
int32_t fail_text(const char* text) {
  err_set_string_arg(text);
  return ERR_SOCKET;
}

// A port argument: 0..65535 (from 1 when zero is not allowed), else ERR_WRONGUSAGE.
int32_t port_arg(qmState* L, int32_t n, int32_t fallback, bool zero_allowed, int32_t* out) {
  // An absent or nil argument takes the fallback. A port above 65535 gives ERR_WRONGUSAGE: 70000
  // fails, and so does 0 when zero_allowed is false.
  double v = fallback;
  if (vm_get_top(L) >= n && vm_type(L, n) != QM_TNIL) v = vm_arg_check_number(L, n);
  const int64_t p = to_i64(v);
  if (p < (zero_allowed ? 0 : 1) || p > 65535) return ERR_WRONGUSAGE;
  *out = int32_t(p);
  return 0;
}

// Returns the string argument at n, or fallback when n lies past the stack top or holds nil.
const char* opt_string(qmState* L, int32_t n, const char* fallback) {
  if (vm_get_top(L) >= n && vm_type(L, n) != QM_TNIL) return vm_arg_check_string(L, n, nullptr);
  return fallback;
}

void push_address(qmState* L, const in_addr& a) {
  // The buffer starts empty so it is always a terminated string. INET_ADDRSTRLEN has room for any
  // dotted IPv4 address.
  char text[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &a, text, sizeof text);
  vm_push_string(L, text);
}

// OpenConnection takes exactly three arguments, and its port must be 1 to 65535. The socket layer
// is started before net_connect makes the connection record, and push_new_id gives the command's
// result.
int32_t cmd_openconnection(qmState* L) {
  arg_check_count(L, 3, 3);
  const NewId id = new_id_arg(L, 1);
  const char* host = vm_arg_check_string(L, 2, nullptr);
  int32_t port = 0;
  if (int32_t err = port_arg(L, 3, 0, false, &port)) return err;
  // A nonzero return means the socket layer could not be started, which is reported as
  // ERR_OPENSOCKET before any socket work.
  if (net_sockets_start()) return ERR_OPENSOCKET;
  qmConnection* c = nullptr;
  if (int32_t err = net_connect(L, id.id, host, port, &c)) return err;
  return push_new_id(L, id, c);
}

int32_t cmd_closeconnection(qmState* L) {
  arg_check_count(L, 1, 1);
  qmConnection* c = nullptr;
  if (int32_t err = net_connection_find(arg_get_id(L, 1), &c)) return err;
  net_connection_close(L, c);
  return 0;
}

// CreateServer allows port 0, and host defaults to "*". The listen queue defaults to 32, and a
// given queue is saturated into int32 range.
int32_t cmd_createserver(qmState* L) {
  arg_check_count(L, 1, 4);
  const NewId id = new_id_arg(L, 1);
  int32_t port = 0;
  if (int32_t err = port_arg(L, 2, 0, true, &port)) return err;
  const char* host = opt_string(L, 3, "*");
  const int32_t queue =
      vm_get_top(L) >= 4 && vm_type(L, 4) != QM_TNIL ? to_i32_sat(vm_arg_check_number(L, 4)) : 32;
  if (net_sockets_start()) return ERR_OPENSOCKET;
  qmSocket* s = nullptr;
  if (int32_t err = net_socket_new(&s)) return err;
  // SO_REUSEADDR lets the server bind a port that earlier sockets still hold in TIME_WAIT. Each
  // failure after net_socket_new frees the socket before returning.
  const int on = 1;
  if (setsockopt(s->fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
    net_socket_free(s);
    return ERR_SOCKOPT;
  }
  // net_bind_address sets host_error when the failure came from resolving host rather than from
  // binding. That flag picks which table turns the code into text.
  bool host_error = false;
  if (int32_t code = net_bind_address(s->fd, host, port, &host_error)) {
    net_socket_free(s);
    return fail_text(host_error ? sock_host_error_text(code) : sock_error_text(code));
  }
  if (int32_t code = sock_listen(s->fd, queue)) {
    net_socket_free(s);
    return fail_text(sock_error_text(code));
  }
  qmServer* server = nullptr;
  if (int32_t err = net_server_add(L, id.id, s, &server)) return err;
  return push_new_id(L, id, server);
}

int32_t cmd_closeserver(qmState* L) {
  arg_check_count(L, 1, 1);
  qmServer* s = nullptr;
  if (int32_t err = net_server_find(arg_get_id(L, 1), &s)) return err;
  net_server_close(L, s);
  return 0;
}

// SendData never raises a send failure. It pushes the count that net_send reports as sent, which
// is below the data's length when sending stopped early.
int32_t cmd_senddata(qmState* L) {
  arg_check_count(L, 2, 2);
  qmConnection* c = nullptr;
  if (int32_t err = net_connection_find(arg_get_id(L, 1), &c)) return err;
  size_t length = 0;
  const char* data = vm_arg_check_string(L, 2, &length);
  size_t sent = 0;
  // Failures are not raised: the count tells.
  net_send(L, c, data, length, &sent);
  vm_push_number(L, double(sent));
  return 1;
}

// The mode sets the rules for the third argument. RECEIVEBYTES needs a count of at least 1.
// RECEIVEALL takes an optional wait flag that defaults to true. RECEIVELINE ignores it. Any other
// mode gives ERR_WRONGUSAGE. net_receive pushes the results itself, and its return value becomes
// the command's.
int32_t cmd_receivedata(qmState* L) {
  arg_check_count(L, 2, 3);
  qmConnection* c = nullptr;
  if (int32_t err = net_connection_find(arg_get_id(L, 1), &c)) return err;
  const int64_t mode = to_i64(vm_arg_check_number(L, 2));
  const bool third = vm_get_top(L) >= 3 && vm_type(L, 3) != QM_TNIL;
  int64_t count = 0;
  bool wait = true;
  if (mode == RECEIVEBYTES) {
    count = third ? to_i64(vm_arg_check_number(L, 3)) : 0;
    if (count < 1) return ERR_WRONGUSAGE;
  } else if (mode == RECEIVEALL) {
    if (third) wait = flag_arg(L, 3);
  } else if (mode != RECEIVELINE) {
    return ERR_WRONGUSAGE;
  }
  return net_receive(L, c, int32_t(mode), count, wait, nullptr, 0, nullptr, nullptr);
}

// Finds the connection named by argument 1 and fills out with its peer's address through
// getpeername. ERR_PEERNAME is returned when the call fails.
int32_t peer_address(qmState* L, sockaddr_in* out) {
  qmConnection* c = nullptr;
  if (int32_t err = net_connection_find(arg_get_id(L, 1), &c)) return err;
  // len starts as the size of out, so getpeername writes no more than one sockaddr_in.
  socklen_t len = sizeof *out;
  if (getpeername(c->socket->fd, reinterpret_cast<sockaddr*>(out), &len) != 0) return ERR_PEERNAME;
  return 0;
}

int32_t cmd_getconnectionip(qmState* L) {
  arg_check_count(L, 1, 1);
  sockaddr_in a{};
  if (int32_t err = peer_address(L, &a)) return err;
  push_address(L, a.sin_addr);
  return 1;
}

int32_t cmd_getconnectionport(qmState* L) {
  arg_check_count(L, 1, 1);
  sockaddr_in a{};
  if (int32_t err = peer_address(L, &a)) return err;
  // sin_port is in network byte order: port 8080 is stored as the bytes 0x1F 0x90, and ntohs turns
  // it back into 8080.
  vm_push_number(L, ntohs(a.sin_port));
  return 1;
}

// gethostname need not terminate a name it truncated, so the last byte is forced to 0 before the
// push.
int32_t cmd_gethostname(qmState* L) {
  arg_check_count(L, 0, 0);
  char name[256];
  if (gethostname(name, sizeof name) != 0) return ERR_HOSTNAME;
  name[sizeof name - 1] = 0;
  vm_push_string(L, name);
  return 1;
}

// ToIP and ToHostName: the look-up, the first result and the host table.
int32_t host_lookup(qmState* L, bool want_ip) {
  // Shared by ToIP and ToHostName. It returns two results: the first address (ToIP) or the
  // official name (ToHostName), then a table holding name, alias and ip.
  arg_check_count(L, 1, 1);
  const char* host = vm_arg_check_string(L, 1, nullptr);
  if (net_sockets_start()) return ERR_OPENSOCKET;
  HostEntry h;
  in_addr dotted{};
  int32_t code = inet_aton(host, &dotted) ? sock_gethostbyaddr(&dotted, sizeof dotted, &h)
                                          : sock_gethostbyname(host, &h);
  // A successful look-up with no addresses would leave nothing at addresses[0], so ToIP reports it
  // as HOST_NOT_FOUND, while ToHostName still returns the name.
  if (code == 0 && want_ip && h.addresses.empty()) code = HOST_NOT_FOUND;
  if (code) return fail_text(sock_host_error_text(code));
  if (want_ip)
    push_address(L, h.addresses[0]);
  else
    vm_push_string(L, h.name.c_str());
  // The result table sits at -1. Each list is pushed after its key, so vm_set_table(L, -3) stores
  // the list under that key in the table three slots down.
  vm_new_table(L);
  table_set_string(L, "name", h.name.c_str());
  vm_push_string(L, "alias");
  vm_new_table(L);
  // The lists are 1-based, and the bound keeps i + 1 inside int32_t for vm_raw_seti.
  for (size_t i = 0; i < h.aliases.size() && i < INT32_MAX - 1; ++i) {
    vm_push_string(L, h.aliases[i].c_str());
    vm_raw_seti(L, -2, int32_t(i + 1));
  }
  vm_set_table(L, -3);
  vm_push_string(L, "ip");
  vm_new_table(L);
  for (size_t i = 0; i < h.addresses.size() && i < INT32_MAX - 1; ++i) {
    push_address(L, h.addresses[i]);
    vm_raw_seti(L, -2, int32_t(i + 1));
  }
  vm_set_table(L, -3);
  return 2;
}

int32_t cmd_toip(qmState* L) {
  return host_lookup(L, true);
}
int32_t cmd_tohostname(qmState* L) {
  return host_lookup(L, false);
}

int32_t cmd_setnetworktimeout(qmState* L) {
  arg_check_count(L, 1, 1);
  // A negative timeout gives ERR_WRONGUSAGE. A larger value is clamped, so 3000000000 ms is stored
  // as 2147483647.
  const int64_t ms = to_i64(vm_arg_check_number(L, 1));
  if (ms < 0) return ERR_WRONGUSAGE;
  net_timeout_ms() = int32_t(std::min<int64_t>(ms, INT32_MAX));
  return 0;
}

// The local address of the object that id and type name.
int32_t local_address(qmState* L, sockaddr_in* out) {
  const ObjectId id = arg_get_id(L, 1);
  // The type defaults to kTypeConnection. The UDP and connection codes search their own lists, and
  // any other number, not only kTypeServer, searches the servers.
  const int32_t type = vm_get_top(L) >= 2 && vm_type(L, 2) != QM_TNIL
                           ? to_i32_sat(vm_arg_check_number(L, 2))
                           : kTypeConnection;
  int32_t fd = -1;
  if (type == kTypeUDP) {
    qmUDPObject* u = nullptr;
    if (int32_t err = net_udp_find(id, &u)) return err;
    fd = u->socket->fd;
  } else if (type == kTypeConnection) {
    qmConnection* c = nullptr;
    if (int32_t err = net_connection_find(id, &c)) return err;
    fd = c->socket->fd;
  } else {
    qmServer* s = nullptr;
    if (int32_t err = net_server_find(id, &s)) return err;
    fd = s->socket->fd;
  }
  socklen_t len = sizeof *out;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(out), &len) != 0) return ERR_SOCKNAME;
  return 0;
}

int32_t cmd_getlocalip(qmState* L) {
  arg_check_count(L, 1, 2);
  sockaddr_in a{};
  if (int32_t err = local_address(L, &a)) return err;
  push_address(L, a.sin_addr);
  return 1;
}

int32_t cmd_getlocalport(qmState* L) {
  arg_check_count(L, 1, 2);
  sockaddr_in a{};
  if (int32_t err = local_address(L, &a)) return err;
  vm_push_number(L, ntohs(a.sin_port));
  return 1;
}

// CreateUDPObject makes a non-blocking IPv4 datagram socket and binds it to host and port, where
// port 0 is allowed. If binding fails, the descriptor is destroyed and the record deleted before
// the error text is set.
int32_t cmd_createudpobject(qmState* L) {
  arg_check_count(L, 1, 3);
  const NewId id = new_id_arg(L, 1);
  int32_t port = 0;
  if (int32_t err = port_arg(L, 2, 0, true, &port)) return err;
  const char* host = opt_string(L, 3, "*");
  if (net_sockets_start()) return ERR_OPENSOCKET;
  auto* s = new (std::nothrow) qmUDPSocket();
  if (!s) return ERR_MEM;
  if (int32_t code = sock_create(&s->fd, AF_INET, SOCK_DGRAM, 0)) {
    delete s;
    return fail_text(sock_error_text(code));
  }
  sock_set_nonblocking(s->fd);
  bool host_error = false;
  if (int32_t code = net_bind_address(s->fd, host, port, &host_error)) {
    sock_destroy(&s->fd);
    delete s;
    return fail_text(host_error ? sock_host_error_text(code) : sock_error_text(code));
  }
  qmUDPObject* u = nullptr;
  if (int32_t err = net_udp_add(L, id.id, s, &u)) return err;
  return push_new_id(L, id, u);
}

int32_t cmd_closeudpobject(qmState* L) {
  arg_check_count(L, 1, 1);
  qmUDPObject* u = nullptr;
  if (int32_t err = net_udp_find(arg_get_id(L, 1), &u)) return err;
  net_udp_close(L, u);
  return 0;
}

int32_t cmd_sendudpdata(qmState* L) {
  // SendUDPData needs all four arguments. Empty data gives ERR_WRONGUSAGE before the object is
  // looked up. ip must be a dotted address that inet_aton accepts, because names are not resolved
  // here.
  arg_check_count(L, 4, 4);
  const ObjectId id = arg_get_id(L, 1);
  size_t length = 0;
  const char* data = vm_arg_check_string(L, 2, &length);
  const char* ip = vm_arg_check_string(L, 3, nullptr);
  int32_t port = 0;
  if (int32_t err = port_arg(L, 4, 0, false, &port)) return err;
  if (length == 0) return ERR_WRONGUSAGE;
  qmUDPObject* u = nullptr;
  if (int32_t err = net_udp_find(id, &u)) return err;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // htons stores the checked port in network byte order, as sockaddr_in requires.
  a.sin_port = htons(uint16_t(port));
  if (!inet_aton(ip, &a.sin_addr)) return ERR_BADIP;
  size_t sent = 0;
  const int32_t code = sock_sendto(u->socket->fd, data, length, &sent,
                                   reinterpret_cast<sockaddr*>(&a), sizeof a, u->socket->timeout);
  // A SOCK_CLOSED code gets the fixed text "connection refused" rather than text from the error
  // table.
  if (code == SOCK_CLOSED) return fail_text("connection refused");
  if (code) return fail_text(sock_error_text(code));
  vm_push_number(L, double(sent));
  return 1;
}

int32_t cmd_receiveudpdata(qmState* L) {
  arg_check_count(L, 1, 2);
  const ObjectId id = arg_get_id(L, 1);
  // maximum defaults to NET_BUFFER_SIZE and is clamped to it, because the datagram lands in
  // u->socket->data. A maximum of 100000 reads at most NET_BUFFER_SIZE bytes.
  int64_t maximum = NET_BUFFER_SIZE;
  if (vm_get_top(L) >= 2 && vm_type(L, 2) != QM_TNIL) maximum = to_i64(vm_arg_check_number(L, 2));
  // A receive of no bytes would still take the datagram and lose it.
  if (maximum < 1) return ERR_WRONGUSAGE;
  maximum = std::min<int64_t>(maximum, NET_BUFFER_SIZE);
  qmUDPObject* u = nullptr;
  if (int32_t err = net_udp_find(id, &u)) return err;
  sockaddr_in from{};
  socklen_t from_length = sizeof from;
  size_t got = 0;
  const int32_t code =
      sock_recvfrom(u->socket->fd, u->socket->data, size_t(maximum), &got,
                    reinterpret_cast<sockaddr*>(&from), &from_length, u->socket->timeout);
  // A timeout means no datagram is waiting. The data event is cleared, net_udp_taken is called,
  // and "", "", 0 is returned instead of an error.
  if (code == SOCK_TIMEOUT) {
    u->data_event = false;
    net_udp_taken(u);
    vm_push_string(L, "");
    vm_push_string(L, "");
    vm_push_number(L, 0);
    return 3;
  }
  // An empty datagram reads as "closed" from the layer; it is a datagram all the same.
  if (code == SOCK_CLOSED && from_length >= socklen_t(sizeof from) && from.sin_family == AF_INET)
    got = 0;
  else if (code == SOCK_CLOSED)
    return fail_text("connection refused");
  else if (code)
    return fail_text(sock_error_text(code));
  // The same bookkeeping as the timeout branch, done once a datagram, possibly empty, has been
  // taken.
  u->data_event = false;
  net_udp_taken(u);
  // The length is passed explicitly, so zero bytes inside the datagram are kept, and a got of 0
  // pushes "".
  vm_push_lstring(L, reinterpret_cast<const char*>(u->socket->data), got);
  push_address(L, from.sin_addr);
  vm_push_number(L, ntohs(from.sin_port));
  return 3;
}

int32_t cmd_isonline(qmState* L) {
  arg_check_count(L, 0, 0);
  // net_is_online's result is pushed as a boolean, so the command returns exactly one value.
  vm_push_boolean(L, net_is_online(L) ? 1 : 0);
  return 1;
}

// Maps each command name to its handler and ends with a null entry. network_init registers the
// table and its docs.
const qmCommand kCommands[] = {
    {"OpenConnection", cmd_openconnection},
    {"CloseConnection", cmd_closeconnection},
    {"CreateServer", cmd_createserver},
    {"CloseServer", cmd_closeserver},
    {"SendData", cmd_senddata},
    {"ReceiveData", cmd_receivedata},
    {"GetConnectionIP", cmd_getconnectionip},
    {"GetConnectionPort", cmd_getconnectionport},
    {"GetHostName", cmd_gethostname},
    {"ToIP", cmd_toip},
    {"ToHostName", cmd_tohostname},
    {"DownloadFile", cmd_downloadfile},
    {"UploadFile", cmd_uploadfile},
    {"SetNetworkTimeout", cmd_setnetworktimeout},
    {"GetLocalIP", cmd_getlocalip},
    {"GetLocalPort", cmd_getlocalport},
    {"CreateUDPObject", cmd_createudpobject},
    {"CloseUDPObject", cmd_closeudpobject},
    {"SendUDPData", cmd_sendudpdata},
    {"ReceiveUDPData", cmd_receiveudpdata},
    {"IsOnline", cmd_isonline},
    {nullptr, nullptr},
};

// clang-format off
const CommandDoc kDocs[] = {
    {"OpenConnection", "id, host, port", "a handle when id is Nil", "ERR_WRONGUSAGE, ERR_OPENSOCKET, ERR_SOCKET, ERR_MEM"},
    {"CloseConnection", "id", "", "ERR_FINDCLIENT, ERR_FINDARRAY"},
    {"CreateServer", "id, port = 0 (any free), host = \"*\" (all), queue = 32", "a handle when id is Nil", "ERR_WRONGUSAGE, ERR_OPENSOCKET, ERR_SOCKET, ERR_SOCKOPT, ERR_MEM"},
    {"CloseServer", "id", "", "ERR_FINDSERVER, ERR_FINDARRAY"},
    {"SendData", "id, data", "the bytes sent: fewer when the send failed", "ERR_FINDCLIENT, ERR_FINDARRAY"},
    {"ReceiveData", "id, #RECEIVEBYTES, count / id, #RECEIVELINE / id, #RECEIVEALL, wait = True", "the data, its bytes, and 1 when it is all that was asked for (the line, the count, or for #RECEIVEALL the peer closed), else 0", "ERR_FINDCLIENT, ERR_FINDARRAY, ERR_WRONGUSAGE, ERR_MEM"},
    {"GetConnectionIP", "id", "the peer's address, dotted", "ERR_FINDCLIENT, ERR_FINDARRAY, ERR_PEERNAME"},
    {"GetConnectionPort", "id", "the peer's port", "ERR_FINDCLIENT, ERR_FINDARRAY, ERR_PEERNAME"},
    {"GetHostName", "", "this machine's host name", "ERR_HOSTNAME"},
    {"ToIP", "host", "its first address, dotted; a table: name, alias (a list), ip (a list)", "ERR_OPENSOCKET, ERR_SOCKET"},
    {"ToHostName", "host", "its official name; a table: name, alias (a list), ip (a list)", "ERR_OPENSOCKET, ERR_SOCKET"},
    {"DownloadFile", "url, options{file, fail404, silentfail, redirect, transfermode, proxy, post, posttype} = {}, progress = none, userdata = none", "the data (\"\" with file) and its bytes; with silentfail, an error's message and -1", "ERR_WRONGUSAGE, ERR_OPENSOCKET, ERR_BADURL, ERR_UNKPROTOCOL, ERR_MEM, ERR_SOCKET, ERR_SENDDATA, ERR_RECVTIMEOUT, ERR_RECVCLOSED, ERR_RECVUNKNOWN, ERR_PEERNAME, ERR_FTPAUTH, ERR_FTPERROR, ERR_HTTPERROR, ERR_HTTPTE, ERR_FILENOTFOUND, ERR_WRITEFILE, ERR_NUMCALLBACK", "progress gets {action = 0, count, total, userdata} after every 8192 bytes of data (24,414 calls for 200 MB): count is the bytes of data received so far, total the length the server announced (0 when it gave none), and userdata the fourth argument when it is given. It must return a number: 1 (True) ends the transfer at once as a success with what came so far, another number goes on, and anything else fails with #ERR_NUMCALLBACK. Events are served during the transfer, so IsKeyDown sees a key pressed meanwhile. With file, the data goes to a hidden temporary file beside it, renamed to file once the transfer is complete: file appears only then, and a failed or refused transfer leaves nothing behind"},
    {"UploadFile", "url, options{data, file, silentfail, transfermode}, progress = none, userdata = none", "with silentfail, an error's message and -1", "ERR_WRONGUSAGE, ERR_OPENSOCKET, ERR_BADURL, ERR_UNKPROTOCOL, ERR_MEM, ERR_SOCKET, ERR_SENDDATA, ERR_RECVTIMEOUT, ERR_RECVCLOSED, ERR_RECVUNKNOWN, ERR_PEERNAME, ERR_FTPAUTH, ERR_FTPERROR, ERR_UPLOADFORBIDDEN, ERR_READFILE, ERR_NUMCALLBACK", "progress gets {action = 0, count, total, userdata} as data moves: count is the bytes sent so far, total the bytes to send, and userdata the fourth argument when it is given. It must return a number: 1 (True) ends the transfer at once as a success, another number goes on, and anything else fails with #ERR_NUMCALLBACK"},
    {"SetNetworkTimeout", "ms", "", "ERR_WRONGUSAGE"},
    {"GetLocalIP", "id, type = #NETWORKCONNECTION", "the local address, dotted", "ERR_FINDCLIENT, ERR_FINDSERVER, ERR_FINDUDPOBJECT, ERR_FINDARRAY, ERR_SOCKNAME"},
    {"GetLocalPort", "id, type = #NETWORKCONNECTION", "the local port", "ERR_FINDCLIENT, ERR_FINDSERVER, ERR_FINDUDPOBJECT, ERR_FINDARRAY, ERR_SOCKNAME"},
    {"CreateUDPObject", "id, port = 0 (any free), host = \"*\" (all)", "a handle when id is Nil", "ERR_WRONGUSAGE, ERR_OPENSOCKET, ERR_SOCKET, ERR_MEM"},
    {"CloseUDPObject", "id", "", "ERR_FINDUDPOBJECT, ERR_FINDARRAY"},
    {"SendUDPData", "id, data, ip, port", "the bytes sent", "ERR_WRONGUSAGE, ERR_FINDUDPOBJECT, ERR_FINDARRAY, ERR_BADIP, ERR_SOCKET"},
    {"ReceiveUDPData", "id, maximum = 8192", "the datagram, its sender's address and port; \"\", \"\", 0 while none waits", "ERR_WRONGUSAGE, ERR_FINDUDPOBJECT, ERR_FINDARRAY, ERR_SOCKET"},
    {"IsOnline", "", "True when a connection to the test host opens, else False", ""},
    {nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const qmConstant kConstants[] = {
    {"RECEIVEALL", nullptr, RECEIVEALL},
    {"RECEIVEBYTES", nullptr, RECEIVEBYTES},
    {"RECEIVELINE", nullptr, RECEIVELINE},
    {"FTPASCII", nullptr, 97},
    {"FTPBINARY", nullptr, 105},
    {"DOWNLOADFILE_STATUS", nullptr, 0},
    {"UPLOADFILE_STATUS", nullptr, 0},
    {"NETWORKCONNECTION", nullptr, kTypeConnection},
    {"NETWORKSERVER", nullptr, kTypeServer},
    {"NETWORKUDP", nullptr, kTypeUDP},
    {nullptr, nullptr, 0},
};

}  // namespace

}  // namespace qm

// Sets the default timeout to 10000 ms, installs the event sources, then registers the commands,
// constants, library name, docs and the three object lists in that order. It returns the first
// failing step's error.
int32_t network_init(qmState* L) {
  using namespace qm;
  net_timeout_ms() = 10000;
  net_install_event_sources();
  // Pushes the global table so the commands are registered into it. The stack is then cleared
  // whatever the registration returned.
  vm_push_value(L, QM_GLOBALSINDEX);
  int32_t err = vm_register_commands(L, nullptr, kCommands, 0);
  vm_set_top(L, 0);
  // The || short-circuit registers the constants only when command registration succeeded.
  if (err || (err = vm_register_constants(L, kConstants, 0))) return err;
  if ((err = library_register_name(kCommands, "network"))) return err;
  if ((err = library_describe(kCommands, kDocs))) return err;
  // The connection, server and UDP lists are registered in that order, and the first failure stops
  // the loop.
  for (ObjectList* list : {&net_connections(), &net_servers(), &net_udp_objects()})
    if ((err = objlist_register(&list->head))) return err;
  return 0;
}

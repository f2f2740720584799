// The network library's commands in process: every failure path gives its socket back, the
// receive engine's modes over data a peer sends in pieces, a peer's reset as a close, a chunked
// body into memory as into a file, and the engines' wait presenting a window's frames without
// pacing them.
#include "net/network.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/errcodes.h"
#include "net/transfer.h"
#include "net_harness.h"
#include "runtime/args.h"
#include "runtime/os/qmos.h"
#include "tests/display/display_harness.h"
#include "tests/stdlib/command_harness.h"

namespace qmtest {
namespace {

using namespace nettest;

class Network : public CommandTest {
 protected:
  void SetUp() override { open({network_init}); }
  void TearDown() override {
    qm::network_cleanup(L);
    qm::sock_set_lookup_hook(nullptr);
    CommandTest::TearDown();
  }
};

TEST_F(Network, FailuresLeaveNoDescriptorOpen) {
  uint16_t busy = 0;
  const int holder = listener(4, &busy);
  const int udp_holder = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a = loopback(0);
  bind(udp_holder, reinterpret_cast<sockaddr*>(&a), sizeof a);
  const double udp_busy = local_port(udp_holder);
  qm::sock_set_lookup_hook([](const char* name, int32_t* code) {
    *code = 1;  // host not found
    return std::string(name) == "nohost";
  });
  const double refused = closed_port();
  // The first call starts the socket interface; count from there on.
  ASSERT_EQ(call("OpenConnection", {1.0, "127.0.0.1", refused}).code, qm::ERR_SOCKET);
  const int before = open_descriptors();
  struct Case {
    const char* command;
    std::vector<Arg> args;
    int32_t code;
  };
  const Case cases[] = {
      {"OpenConnection", {1.0, "127.0.0.1", refused}, qm::ERR_SOCKET},
      {"OpenConnection", {1.0, "*", 80.0}, qm::ERR_SOCKET},
      {"OpenConnection", {1.0, "nohost", 80.0}, qm::ERR_SOCKET},
      {"OpenConnection", {Nil{}, "127.0.0.1", 0.0}, qm::ERR_WRONGUSAGE},
      {"CreateServer", {1.0, double(busy), "127.0.0.1"}, qm::ERR_SOCKET},
      {"CreateServer", {1.0, 0.0, "nohost"}, qm::ERR_SOCKET},
      {"CreateServer", {1.0, 65536.0}, qm::ERR_WRONGUSAGE},
      {"CreateUDPObject", {1.0, udp_busy, "127.0.0.1"}, qm::ERR_SOCKET},
      {"CreateUDPObject", {1.0, 0.0, "nohost"}, qm::ERR_SOCKET},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(call(c.command, c.args).code, c.code) << c.command;
    EXPECT_EQ(open_descriptors(), before) << c.command;
  }
  char text[256];
  call("OpenConnection", {1.0, "nohost", 80.0});
  qm::err_get_text(qm::ERR_SOCKET, text, sizeof text);
  EXPECT_STREQ(text, "The following network error occurred:\nhost not found");
  close(holder);
  close(udp_holder);
}

// How a peer ends after its pieces: it stays, closes its side, or resets the connection.
enum class End { stay, close, reset };

// A peer that sends its pieces with pauses between them.
struct Peer {
  int server = -1, conn = -1;
  uint16_t port = 0;
  std::thread thread;
  Peer() { server = listener(4, &port); }
  void send_pieces(std::vector<std::string> pieces, End end) {
    thread = std::thread([this, pieces, end] {
      conn = accept(server, nullptr, nullptr);
      for (const std::string& p : pieces) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        send(conn, p.data(), p.size(), MSG_NOSIGNAL);
      }
      if (end == End::close) shutdown(conn, SHUT_WR);
      if (end == End::reset) {
        const linger abort_close{1, 0};
        setsockopt(conn, SOL_SOCKET, SO_LINGER, &abort_close, sizeof abort_close);
        close(conn);
        conn = -1;
      }
    });
  }
  ~Peer() {
    if (thread.joinable()) thread.join();
    if (conn >= 0) close(conn);
    close(server);
  }
};

TEST_F(Network, ReceiveModesOverPieces) {
  struct Case {
    std::vector<std::string> pieces;
    End end;
    std::vector<Arg> mode;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{"abc\r\n"}, End::stay, {2.0}, {"'abc'", "3", "1"}},
      {{"ab", "c\r", "d\nrest"}, End::stay, {2.0}, {"'abcd'", "4", "1"}},
      {{"12345", "678", "90"}, End::stay, {1.0, 9.0}, {"'123456789'", "9", "1"}},
      {{"one", "two"}, End::close, {0.0}, {"'onetwo'", "6", "1"}},
  };
  for (const Case& c : cases) {
    Peer peer;
    peer.send_pieces(c.pieces, c.end);
    ASSERT_EQ(call("OpenConnection", {1.0, "127.0.0.1", double(peer.port)}).code, 0);
    std::vector<Arg> args{1.0};
    args.insert(args.end(), c.mode.begin(), c.mode.end());
    const Outcome o = call("ReceiveData", args);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.results, c.want) << c.want[0];
    peer.thread.join();
    call("CloseConnection", {1.0});
  }
}

// A peer that resets the connection after sending has gone as one that closes it has: what it
// sent before comes back whole (mode all counts it a whole reply; a line or a count it did not
// finish is not done), and every receive after that finds nothing. A program gets those results
// without an error; the engine's own callers (the transfers) get the close as ERR_RECVCLOSED.
TEST_F(Network, ResetAfterDataEndsAReceiveAsACloseDoes) {
  struct Case {
    std::vector<Arg> mode;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{0.0}, {"'hello'", "5", "1"}},
      {{2.0}, {"'hello'", "5", "0"}},  // a line that never ends
      {{1.0, 9.0}, {"'hello'", "5", "0"}},
  };
  for (const End end : {End::close, End::reset}) {
    for (const Case& c : cases) {
      Peer peer;
      peer.send_pieces({"hel", "lo"}, end);
      ASSERT_EQ(call("OpenConnection", {1.0, "127.0.0.1", double(peer.port)}).code, 0);
      peer.thread.join();
      // Everything the peer did has arrived before the first receive.
      qm::qmConnection* conn = nullptr;
      ASSERT_EQ(qm::net_connection_find(qm::ObjectId{1, nullptr}, &conn), 0);
      pollfd p{conn->socket->fd, POLLRDHUP, 0};
      ASSERT_EQ(poll(&p, 1, 5000), 1);
      std::vector<Arg> args{1.0};
      args.insert(args.end(), c.mode.begin(), c.mode.end());
      const bool reset = end == End::reset;
      const Outcome first = call("ReceiveData", args);
      EXPECT_EQ(first.code, 0) << reset;
      EXPECT_EQ(first.results, c.want) << reset;
      const Outcome again = call("ReceiveData", args);
      EXPECT_EQ(again.code, 0) << reset;
      EXPECT_EQ(again.results, (std::vector<std::string>{"''", "0", "0"})) << reset;
      char line[16];
      int64_t got = -1;
      EXPECT_EQ(
          qm::net_receive(L, conn, qm::RECEIVELINE, 0, true, line, sizeof line, nullptr, &got),
          qm::ERR_RECVCLOSED)
          << reset;
      EXPECT_EQ(got, 0) << reset;
      call("CloseConnection", {1.0});
    }
  }
}

// A peer that resets the connection is gone at the first look: the kernel reports the reset as
// an error once and only later peeks find the connection closed, so a check that took only a
// close for a disconnect let the reset pass unreported.
TEST_F(Network, ResetPeerIsADisconnectOnce) {
  uint16_t port = 0;
  const int server = listener(1, &port);
  ASSERT_EQ(call("OpenConnection", {1.0, "127.0.0.1", double(port)}).code, 0);
  const int conn = accept(server, nullptr, nullptr);
  const linger abort_close{1, 0};
  setsockopt(conn, SOL_SOCKET, SO_LINGER, &abort_close, sizeof abort_close);
  close(conn);
  qm::qmConnection* c = nullptr;
  ASSERT_EQ(qm::net_connection_find(qm::ObjectId{1, nullptr}, &c), 0);
  pollfd p{c->socket->fd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  EXPECT_TRUE(qm::net_check_disconnect(c));
  EXPECT_FALSE(qm::net_check_disconnect(c));
  close(server);
}

// A chunked body comes out of the in-place decoding into memory as it comes out chunk by chunk
// into a file, however its framing falls across the receives: the data, the count taken and the
// code, also for bad framing and a peer that stops in a chunk.
TEST_F(Network, ChunkedBodyInMemoryAsChunkByChunk) {
  ASSERT_EQ(qm::net_sockets_start(), 0);
  const std::string big(70000, 'q');
  struct Case {
    std::vector<std::string> pieces;
    std::string body;
    int32_t code;
  };
  const Case cases[] = {
      {{"5\r\nabcde\r\n3\r\nfgh\r\n0\r\n\r\n"}, "abcdefgh", 0},
      // Split inside size lines and line ends; an extension, bare line feeds, no trailer end.
      {{"5", "\r", "\nab", "cde\r", "\n3;ext=1\r\nf", "gh\n1\n", "i\r\n0\r\n"}, "abcdefghi", 0},
      // A chunk past one receive's piece with the next chunk behind it, and text after a chunk's
      // data, which is passed over to the line's end.
      {{"11170\r\n" + big + "\r\n2\r\nzz junk\r\n0\r\n"}, big + "zz", 0},
      {{"2\r\nab\r\n", "zz\r\nabc"}, "ab", qm::ERR_HTTPERROR},
      {{"2\r\nab\r\nzz\r\nabc"}, "ab", qm::ERR_HTTPERROR},
      {{"10000000000000000\r\nabc"}, "", qm::ERR_HTTPERROR},
      {{std::string(1100, '0') + "5\r\nabcde\r\n0\r\n"}, "", qm::ERR_HTTPERROR},
      {{"3\r\nabc" + std::string(70000, 'x')}, "abc", qm::ERR_HTTPERROR},
      {{"4\r\nab", "c"}, "abc", qm::ERR_RECVCLOSED},
  };
  const std::string file = ::testing::TempDir() + "chunked_body.bin";
  for (const Case& c : cases) {
    for (const bool into_file : {false, true}) {
      Peer peer;
      peer.send_pieces(c.pieces, End::close);
      qm::qmConnection* connection = nullptr;
      ASSERT_EQ(qm::net_connect(L, qm::automatic_id(), "127.0.0.1", peer.port, &connection), 0);
      qm::TransferSink sink(L);
      if (into_file) sink.file = qmos_save_open(file.c_str());
      const int32_t code = qm::http_receive_chunked(L, connection, &sink);
      std::string got;
      if (into_file) {
        ASSERT_TRUE(qmos_save_commit(sink.file));
        std::ifstream in(file, std::ios::binary);
        got.assign(std::istreambuf_iterator<char>(in), {});
      } else {
        sink.memory.finish();
        got.assign(sink.memory.storage.data, sink.memory.storage.size);
      }
      const std::string label =
          c.pieces[0].substr(0, 20) + (into_file ? " into a file" : " into memory");
      EXPECT_EQ(code, c.code) << label;
      // Not the bytes themselves: a large body would fill the report.
      EXPECT_TRUE(got == c.body)
          << label << ": " << got.size() << " bytes, first difference at "
          << std::mismatch(got.begin(), got.end(), c.body.begin(), c.body.end()).first -
                 got.begin();
      EXPECT_EQ(sink.bytes, int64_t(c.body.size()));
      qm::net_connection_close(L, connection);
      peer.thread.join();
    }
  }
  std::remove(file.c_str());
}

class NetworkWait : public DisplayHarness {};

// A frame that falls due while the engines wait is presented at once and the wait goes on: were
// the present paced as a drawing loop's frame is, the socket would lie unwatched until the
// frame's time, the peer would stall on a full receive window, and a download with a window open
// would get a window's worth of bytes a frame.
TEST_F(NetworkWait, AFrameDueInAWaitIsPresentedWithoutPacing) {
  qm::qmDisplay* d = open_display();
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ASSERT_EQ(send(pair[1], "x", 1, 0), 1);
  const int64_t period = 1000000 / 60;
  // A frame has just been shown, and the wait's next one is due.
  platform_window_fill_rect(&d->win, 0, 0, 8, 8, 1);
  qm::display_wait_refresh(L);
  platform_window_fill_rect(&d->win, 0, 0, 8, 8, 2);
  const int64_t start = clock.now_us();
  int64_t due = start;
  platform_recorder_start();
  qm::net_wait_frame(L, pair[0], qm::SOCK_READABLE, &due);
  int presents = 0;
  for (const std::string& line : platform_recorder_take())
    presents += line.rfind("present", 0) == 0;
  EXPECT_EQ(presents, 1);
  EXPECT_EQ(clock.now_us(), start);
  EXPECT_EQ(due, start + period);
  // Without data the wait lasts until the next frame, which it presents.
  char byte;
  ASSERT_EQ(recv(pair[0], &byte, 1, 0), 1);
  platform_window_fill_rect(&d->win, 0, 0, 8, 8, 3);
  qm::net_wait_frame(L, pair[0], qm::SOCK_READABLE, &due);
  EXPECT_GE(clock.now_us(), start + period);
  EXPECT_EQ(due, start + 2 * period);
  // However high the frame-rate limit, a wait without data still waits.
  platform_set_frame_rate_limit(2000000);
  const int64_t before = clock.now_us();
  due = 0;
  qm::net_wait_frame(L, pair[0], qm::SOCK_READABLE, &due);
  EXPECT_GT(clock.now_us(), before);
  close(pair[0]);
  close(pair[1]);
}

}  // namespace
}  // namespace qmtest

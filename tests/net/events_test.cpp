// The network library's event sources as the poller calls them: a pass looks only at the sockets
// with something to say, however many sit silent, and leaves the event loop's wait asleep in every
// state that it does not report, until the program or a new handler makes it reportable.
#include "events/events.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <vector>

#include "net/network.h"
#include "net_harness.h"
#include "tests/stdlib/command_harness.h"

namespace qmtest {
namespace {

using namespace nettest;

class NetworkEvents : public CommandTest {
 protected:
  void SetUp() override {
    open({network_init});
    ASSERT_EQ(qm::net_sockets_start(), 0);
  }
  void TearDown() override {
    for (int32_t slot : {qm::GSLOT_ONCONNECT, qm::GSLOT_ONRECEIVEDATA, qm::GSLOT_ONDISCONNECT})
      handle(slot, false);
    qm::network_cleanup(L);
    for (int fd : peers)
      if (fd >= 0) close(fd);
    CommandTest::TearDown();
  }

  // The poller asks only whether a slot holds a callback.
  static void handle(int32_t slot, bool on = true) {
    qm::event_global_slot(slot).callback = on ? 1 : -1;
  }

  // A server with n clients, accepted as the poller accepts them; the test holds their peers'
  // ends in the same order.
  std::vector<qm::qmConnection*> serve(int n) {
    EXPECT_EQ(call("CreateServer", {1.0, 0.0, "127.0.0.1", double(n)}).code, 0);
    qm::qmServer* server = nullptr;
    EXPECT_EQ(qm::net_server_find(qm::ObjectId{1, nullptr}, &server), 0);
    const uint16_t port = local_port(server->socket->fd);
    for (int i = 0; i < n; ++i) peers.push_back(client(port));
    std::vector<qm::qmConnection*> accepted;
    qm::ObjectId s, c;
    while (void* found = qm::event_sources().server_accepting(nullptr, &s, &c)) {
      (void)found;
      accepted.push_back(static_cast<qm::qmConnection*>(c.handle));
    }
    return accepted;
  }

  // One pass of the data step (or the closed step) as the poller makes it, resuming after each
  // connection it raised: the connections raised, in order.
  static std::vector<qm::qmConnection*> pass(bool data) {
    std::vector<qm::qmConnection*> raised;
    void* from = nullptr;
    qm::ObjectId id;
    while (void* found = data ? qm::event_sources().connection_data(from, &id)
                              : qm::event_sources().connection_closed(from, &id)) {
      raised.push_back(static_cast<qm::qmConnection*>(found));
      from = qm::event_sources().next_of(found);
      if (!from) break;
    }
    return raised;
  }

  // Whether the event loop's wait would end within ms.
  static bool wait_ends(int ms = 0) {
    std::vector<int32_t> fds;
    qm::net_wait_descriptors(&fds);
    std::vector<pollfd> p;
    for (int32_t fd : fds) p.push_back(pollfd{fd, POLLIN, 0});
    return poll(p.data(), p.size(), ms) > 0;
  }

  // What ReceiveData takes in script mode.
  void receive(qm::qmConnection* c, int32_t mode) {
    qm::net_receive(L, c, mode, 0, false, nullptr, 0, nullptr, nullptr);
    vm_set_top(L, 0);
  }

  std::vector<int> peers;
};

TEST_F(NetworkEvents, PassLooksOnlyAtSocketsWithSomethingToSay) {
  for (int32_t slot : {qm::GSLOT_ONCONNECT, qm::GSLOT_ONRECEIVEDATA, qm::GSLOT_ONDISCONNECT})
    handle(slot);
  const auto conns = serve(300);
  ASSERT_EQ(conns.size(), 300u);
  int64_t peeks = qm::sock_peek_count();
  EXPECT_TRUE(pass(true).empty());
  EXPECT_TRUE(pass(false).empty());
  EXPECT_FALSE(wait_ends());
  EXPECT_EQ(qm::sock_peek_count() - peeks, 0);

  // One speaks and one leaves: each pass finds its own, looking at little else.
  ASSERT_EQ(send(peers[200], "a\nb\n", 4, 0), 4);
  close(peers[100]);
  peers[100] = -1;
  ASSERT_TRUE(wait_ends(5000));
  peeks = qm::sock_peek_count();
  EXPECT_EQ(pass(true), std::vector<qm::qmConnection*>{conns[200]});
  EXPECT_EQ(pass(false), std::vector<qm::qmConnection*>{conns[100]});
  EXPECT_LE(qm::sock_peek_count() - peeks, 6);

  // Data the program was told of and has not taken, and a close it was told of, are not raised
  // again and do not end the wait; the line left in the buffer after one is taken is raised.
  EXPECT_TRUE(pass(true).empty());
  EXPECT_TRUE(pass(false).empty());
  EXPECT_FALSE(wait_ends());
  receive(conns[200], qm::RECEIVELINE);
  EXPECT_EQ(pass(true), std::vector<qm::qmConnection*>{conns[200]});
  receive(conns[200], qm::RECEIVELINE);
  EXPECT_TRUE(pass(true).empty());
  EXPECT_FALSE(wait_ends());
  ASSERT_EQ(send(peers[200], "c", 1, 0), 1);
  ASSERT_TRUE(wait_ends(5000));
  EXPECT_EQ(pass(true), std::vector<qm::qmConnection*>{conns[200]});
}

// What no handler reports leaves the wait asleep, and is raised once a handler comes for it.
TEST_F(NetworkEvents, HandlerInstalledLaterFindsWhatCameBefore) {
  handle(qm::GSLOT_ONCONNECT);
  handle(qm::GSLOT_ONDISCONNECT);
  const auto conns = serve(3);
  ASSERT_EQ(conns.size(), 3u);
  ASSERT_EQ(send(peers[0], "x", 1, 0), 1);
  close(peers[1]);
  peers[1] = -1;
  ASSERT_TRUE(wait_ends(5000));
  EXPECT_EQ(pass(false), std::vector<qm::qmConnection*>{conns[1]});
  EXPECT_FALSE(wait_ends());

  handle(qm::GSLOT_ONRECEIVEDATA);
  EXPECT_EQ(pass(true), std::vector<qm::qmConnection*>{conns[0]});

  handle(qm::GSLOT_ONDISCONNECT, false);
  close(peers[2]);
  peers[2] = -1;
  pollfd closed{conns[2]->socket->fd, POLLIN, 0};
  ASSERT_EQ(poll(&closed, 1, 5000), 1);
  EXPECT_TRUE(pass(true).empty());
  EXPECT_FALSE(wait_ends());
  handle(qm::GSLOT_ONDISCONNECT);
  EXPECT_EQ(pass(false), std::vector<qm::qmConnection*>{conns[2]});
}

// A client that cannot be accepted for want of a descriptor stays queued without ending every
// wait, and is accepted at the first pass after one is free.
TEST_F(NetworkEvents, QueuedClientPastTheDescriptorLimit) {
  handle(qm::GSLOT_ONCONNECT);
  ASSERT_EQ(serve(1).size(), 1u);
  qm::qmServer* server = nullptr;
  ASSERT_EQ(qm::net_server_find(qm::ObjectId{1, nullptr}, &server), 0);
  peers.push_back(client(local_port(server->socket->fd)));
  rlimit was{};
  getrlimit(RLIMIT_NOFILE, &was);
  // Every descriptor below the lowest free one is taken: the next would pass the limit.
  const int lowest_free = dup(0);
  close(lowest_free);
  rlimit low = was;
  low.rlim_cur = rlim_t(lowest_free);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  qm::ObjectId s, c;
  EXPECT_EQ(qm::event_sources().server_accepting(nullptr, &s, &c), nullptr);
  const bool woke = wait_ends();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &was), 0);
  EXPECT_FALSE(woke);
  EXPECT_NE(qm::event_sources().server_accepting(nullptr, &s, &c), nullptr);
}

}  // namespace
}  // namespace qmtest

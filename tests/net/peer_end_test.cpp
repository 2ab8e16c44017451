// How the client meets a peer that goes without saying goodbye: a TLS peer
// that only closes TCP, and one that resets the connection under a write.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include "net/init_ssl.h"
#include "net/vexa_server_socket.h"
#include "net/vexa_tcp_socket.h"
#include "tests/net/loopback_peer.h"
#include "tests/support/client_under_test.h"
#include "tests/support/log_capture.h"

namespace {

using steady = std::chrono::steady_clock;

// A socket of the world list that runs a hook when the write pass reaches
// it. Newer sockets come first in the list, so the hook runs after the pass
// has polled every socket and before it writes the older ones.
class write_pass_hook : public vexa_server_socket {
 public:
  explicit write_pass_hook(std::function<void()> hook) : hook_(std::move(hook)) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0) {
      socket_.adopt(pair[0]);
      other_end_ = pair[1];
    }
  }
  ~write_pass_hook() override {
    if (other_end_ >= 0) ::close(other_end_);
  }

  const char* socket_name() override { return "hook"; }
  const char* socket_kind() override { return "hook"; }
  void read_fd() override {}
  void tick() override {}
  void second_tick() override {}
  void write_ready() override {
    std::function<void()> hook = std::move(hook_);
    hook_ = nullptr;
    if (hook) hook();
  }
  void write_exception() override {}
  bool wants_write_exception() override { return false; }

 private:
  std::function<void()> hook_;
  int other_end_ = -1;
};

// Reads from s until n bytes or the end (last: the final result).
std::string read_until(vexa_tcp_socket& s, size_t n, int* last) {
  std::string got;
  const auto end = steady::now() + std::chrono::seconds(2);
  while (got.size() < n && steady::now() < end) {
    char buffer[256];
    *last = s.nonblocking_read(buffer, sizeof(buffer), 50);
    if (*last < 0) break;
    got.append(buffer, static_cast<size_t>(*last));
  }
  return got;
}

TEST(PeerEnd, TlsPeerThatOnlyClosesTcpEndsTheStreamCleanly) {
  ASSERT_EQ(init_ssl(), 1);
  {
    SCOPED_TRACE("the downloader's socket");
    loopback_peer peer(loopback_peer::mode::tls);
    peer.serve([](peer_link& link) {
      link.send("last");
      link.end_with(peer_link::ending::tcp_close);
    });
    vexa_tcp_socket s;
    ASSERT_EQ(s.enable_ssl(), 1);
    ASSERT_EQ(s.start_nonblocking_connect(peer.address(), peer.port(), 3000), 1);
    int last = 0;
    EXPECT_EQ(read_until(s, 4, &last), "last");
    peer.join();
    read_until(s, 1, &last);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(s.last_receive_error(), 0) << "an end of stream, not a reset";
  }
  {
    SCOPED_TRACE("the text connection");
    client_under_test client;
    loopback_peer peer(loopback_peer::mode::tls);
    peer.serve([](peer_link& link) {
      link.receive_at_least(1, 3000);  // the identification
      link.send("Bye.\r\n");
      link.end_with(peer_link::ending::tcp_close);
    });
    ASSERT_TRUE(client.point_at(peer.port()) && client.connect_text());
    log_capture log(1);
    vexa_server_socket::socket_debug = true;
    peer.join();
    const bool ended = client.loop.run_until([&] { return client.disconnected_shown(); });
    vexa_server_socket::socket_debug = false;
    ASSERT_TRUE(ended);
    EXPECT_TRUE(client.received("Bye.\r\n"));
    EXPECT_TRUE(log.contains("transport_failed() - reason 'ssl close on read'")) << log.text();
    EXPECT_FALSE(log.contains("Unexpected ssl close")) << log.text();
  }
}

// Runs in a process of its own with SIGPIPE at its default action: only
// what the client's own code sets up stands between a write into a broken
// pipe and the end of the process. Exits 0 when the connection ended the
// ordinary way.
void write_into_a_connection_reset_under_it() {
  signal(SIGPIPE, SIG_DFL);
  client_under_test client;
  loopback_peer peer(loopback_peer::mode::tls);
  std::atomic<bool> go{false};
  peer.serve([&](peer_link& link) {
    link.receive_at_least(1, 3000);  // the identification
    wait_for(go);
    link.end_with(peer_link::ending::half_close_then_reset);
  });
  if (!client.point_at(peer.port()) || !client.connect_text()) _exit(3);
  client.connection.send_command("look");
  // Between the write poll, which found the connection healthy, and the
  // write of the command, the peer goes.
  new write_pass_hook([&] {
    go = true;
    peer.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  if (!client.loop.run_until([&] { return client.disconnected_shown(); }, 3000)) _exit(4);
  _exit(client.window.has_event("write:Connection to server closed.\n") ? 0 : 5);
}

TEST(PeerEnd, ResetDuringAWriteNeverEndsTheProcess) {
  // A fresh process, so that the socket start-up runs again there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(write_into_a_connection_reset_under_it(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

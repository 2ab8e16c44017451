// The RPC connection's deadline for negotiation and authentication: counted
// on the main loop's clock from the moment TLS is up. A server that stays
// silent after TLS is given up at 30 seconds; one that finishes in time is
// never cut.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "net/rpc_socket.h"
#include "tests/net/loopback_peer.h"
#include "tests/support/client_under_test.h"
#include "tools/reference_server/reference_server.h"

namespace {

const char kLagWarning[] = "Warning - network lag, unable contact server.  Retrying.";

// Reads whatever comes and never answers, until released (20 s at most).
void stay_silent(peer_link& link, const std::atomic<bool>& release) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!release && std::chrono::steady_clock::now() < end) link.receive_some(5);
}

class RpcReadyDeadline : public ::testing::Test, public client_under_test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()) << server.failure(); }
  void TearDown() override {
    release = true;
    peer.join();
  }

  // Starts the RPC connection to the peer and waits until TLS is up.
  bool connect_to_peer() {
    point_at(server.text_port(), peer.port());
    connect_rpc_server(connection, 0);
    return loop.run_until([&] { return connection.is_connected(); });
  }

  reference_server server{reference_server_options{}};  // in this process, on the same loop
  loopback_peer peer{loopback_peer::mode::tls};
  std::atomic<bool> release{false};
};

TEST_F(RpcReadyDeadline, SilentServerIsGivenUpThirtySecondsAfterTlsAndTheNextConnectWorksAtOnce) {
  peer.serve([&](peer_link& link) { stay_silent(link, release); });
  ASSERT_TRUE(connect_to_peer());
  loop.run_seconds(rpc_socket::kReadySeconds - 1);
  EXPECT_FALSE(disconnected_shown());
  EXPECT_TRUE(connection.has_connection());
  EXPECT_FALSE(connected());

  loop.run_seconds(1);
  ASSERT_TRUE(disconnected_shown());
  EXPECT_NE(window.display.find(rpc_socket::kNotReadyMessage), std::string::npos) << window.display;
  EXPECT_TRUE(window.has_event("write:Unable to connect to remote server.\n"));
  EXPECT_EQ(window.display.find(kLagWarning), std::string::npos) << "no lag warnings while connecting";
  EXPECT_FALSE(connection.has_connection());

  forget();
  point_at(server.text_port(), server.rpc_port());
  connect_rpc_server(connection, 0);
  EXPECT_TRUE(loop.run_until([&] { return connected(); })) << window.display;
}

TEST_F(RpcReadyDeadline, ServerFinishingJustInTimeIsNeverCut) {
  // The peer holds the client's first bytes unread, then hands the stream
  // on to the real server, which negotiates and authenticates at once.
  std::atomic<bool> go{false};
  const int rpc_port = server.rpc_port();
  peer.serve([&, rpc_port](peer_link& link) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!go && !release && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (go) relay_to_tls_server(link, rpc_port, release);
  });
  ASSERT_TRUE(connect_to_peer());
  loop.run_seconds(rpc_socket::kReadySeconds - 1);
  go = true;
  ASSERT_TRUE(loop.run_until([&] { return connected(); })) << window.display;

  // Past the deadline, and short of the first keepalive's timeout.
  loop.run_seconds(3);
  EXPECT_FALSE(disconnected_shown()) << window.display;
  EXPECT_TRUE(connection.is_connected());
}

}  // namespace

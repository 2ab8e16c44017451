// The connection manager between two sessions: a start refused while
// another is under way, and an old connection that ends only after the
// player has opened the next one.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "net/init_ssl.h"
#include "tests/net/loopback_peer.h"
#include "tests/support/client_under_test.h"
#include "tests/support/log_capture.h"

namespace {

const char kClosed[] = "write:Connection to server closed.\n";

class ConnectionManager : public ::testing::Test, public client_under_test {
 protected:
  void SetUp() override { ASSERT_EQ(init_ssl(), 1); }
};

TEST_F(ConnectionManager, RefusedStartClosesTheConnectionStillStarting) {
  loopback_peer server(loopback_peer::mode::tls);
  server.serve([](peer_link& link) { link.receive_some(2000); });
  point_at(server.port());
  log_capture log(1);
  connect_text_server(connection, 0);
  ASSERT_TRUE(connection.has_connection());
  connect_text_server(connection, 0);  // before the first has connected
  EXPECT_TRUE(log.contains("Error in start_ordinary_ssl_connect(), connection already in progress?"));
  EXPECT_FALSE(connection.has_connection());
  EXPECT_TRUE(disconnected_shown());
  loop.run_until([] { return false; }, 300);
  EXPECT_NE(window.history, "connected") << "the first start went on behind the disconnected window";
  EXPECT_FALSE(connection.has_connection());
  EXPECT_FALSE(connection.is_connected());
}

TEST_F(ConnectionManager, OldConnectionEndingLateLeavesTheNewOneAlone) {
  // The first server stops reading, so that the first connection is still
  // draining its output when the player connects again; then it resets.
  std::atomic<bool> reset_now{false};
  loopback_peer first(loopback_peer::mode::tls);
  first.serve([&](peer_link& link) {
    link.receive_at_least(1, 3000);  // the identification
    wait_for(reset_now);
    link.end_with(peer_link::ending::half_close_then_reset);
  });
  loopback_peer second(loopback_peer::mode::tls);
  second.serve([](peer_link& link) { link.receive_at_least(1 << 20, 5000); });  // until the client goes

  ASSERT_TRUE(point_at(first.port()) && connect_text());
  const std::string line(15000, 'x');
  for (int i = 0; i < 400; ++i) connection.send_command(line.c_str());  // more than the buffers hold
  loop.run_until([] { return false; }, 100);
  disconnect_from_server(connection, "Bye.");
  ASSERT_TRUE(disconnected_shown());
  EXPECT_EQ(window.count_events(kClosed), 1);

  forget();
  ASSERT_TRUE(point_at(second.port()) && connect_text()) << "the second session";
  log_capture log(1);
  reset_now = true;
  first.join();
  loop.run_until([] { return false; }, 300);  // the first connection fails now
  EXPECT_TRUE(connection.is_connected()) << "the old connection closed the new one";
  EXPECT_EQ(window.history, "connected");
  EXPECT_EQ(window.count_events(kClosed), 0);
  EXPECT_FALSE(log.contains("Error in socket_disconnect()")) << "the old connection told its owner twice";
  disconnect_from_server(connection, "Done.");
  loop.run_until([] { return false; }, 50);
}

}  // namespace

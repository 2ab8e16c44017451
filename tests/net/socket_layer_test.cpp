// The polled socket layer on its own: a small socket class that records
// what the layer tells it, against loopback peers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "tests/net/loopback_peer.h"
#include "tests/net/probe_socket.h"
#include "tests/support/log_capture.h"
#include "tests/support/main_loop_driver.h"
#include "tools/reference_server/reference_listener.h"

namespace {

TEST(SocketLayer, LargeOutputGoesOutWholeAndInOrderThroughPartialWrites) {
  std::vector<std::string> notes;  // outlives the sockets, which note their end
  main_loop_driver loop;
  std::string sent;
  for (int i = 0; i < 200000; ++i) sent += static_cast<char>('A' + (i * 7) % 26);
  std::string got;
  loopback_peer peer;
  peer.serve([&](peer_link& link) { got = link.receive_at_least(sent.size(), 8000); });
  auto* probe = new probe_socket(&notes);
  ASSERT_EQ(probe->start_connection("127.0.0.1", peer.port()), 1);
  ASSERT_TRUE(loop.run_until([&] { return has(notes, "connected"); }));
  probe->shrink_send_buffer();
  probe->write(sent.c_str());
  ASSERT_TRUE(loop.run_until([&] { return probe->bytes_written() == static_cast<long long>(sent.size()); }, 10000));
  peer.join();
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent) << "bytes lost or reordered";
  EXPECT_GE(probe->frames_written(), 13) << "at most 15996 bytes per frame";
}

TEST(SocketLayer, CloseDelayedDrainsThenCloses) {
  std::vector<std::string> notes;  // outlives the sockets, which note their end
  main_loop_driver loop;
  std::string got;
  loopback_peer peer;
  peer.serve([&](peer_link& link) { got = link.receive_at_least(1 << 20, 3000); });
  auto* probe = new probe_socket(&notes);
  ASSERT_EQ(probe->start_connection("127.0.0.1", peer.port()), 1);
  ASSERT_TRUE(loop.run_until([&] { return has(notes, "connected"); }));
  probe->write("last words\n");
  probe->recurse_ = true;
  probe->close_delayed("bye");
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "delayed close bye"), 1);
  EXPECT_FALSE(has(notes, "delayed close again")) << "a close inside a close is ignored";
  ASSERT_TRUE(loop.run_until([&] { return has(notes, "deleted"); }));
  peer.join();
  EXPECT_EQ(got, "last words\n");
}

TEST(SocketLayer, StartFailuresAreReported) {
  std::vector<std::string> notes;  // outlives the sockets, which note their end
  main_loop_driver loop;
  log_capture log(1);
  auto* bad_port = new probe_socket(&notes);
  EXPECT_EQ(bad_port->start_connection("127.0.0.1", 0), 0);
  EXPECT_TRUE(log.contains("Invalid port number passed in to start_connection()"));
  EXPECT_STREQ(bad_port->start_failure_text(), "invalid port");
  bad_port->transport_failed("test over");
  auto* closed = new reference_listener(0, nullptr, nullptr);  // a port that then refuses
  const int refused_port = closed->listening_port();
  closed->close();
  loop.pass();
  auto* refused = new probe_socket(&notes);
  ASSERT_EQ(refused->start_connection("127.0.0.1", refused_port), 1);
  ASSERT_TRUE(loop.run_until([&] { return has(notes, "failed connection refused"); }))
      << "a refused connect shows as writable; its error decides";
  EXPECT_FALSE(has(notes, "connected"));
}

TEST(SocketLayer, ReferencedSocketWaitsInTheDestructChain) {
  std::vector<std::string> notes;  // outlives the sockets, which note their end
  main_loop_driver loop;
  auto* probe = new probe_socket(&notes);
  probe->add_ref();
  const int before = vexa_server_socket::socket_count();
  probe->transport_failed("done");
  loop.pass();
  EXPECT_EQ(vexa_server_socket::socket_count(), before - 1) << "out of the world list";
  EXPECT_FALSE(has(notes, "deleted"));
  probe->release();
  loop.pass();
  EXPECT_TRUE(has(notes, "deleted"));
}

TEST(SocketLayer, SocketsBeyondTheSixtyFourthWaitTheirTurn) {
  std::vector<std::string> notes;
  main_loop_driver loop;
  loopback_peer peer;
  peer.serve([](peer_link& link) {
    link.send("hello");
    link.receive_some(5000);  // until the probe answers or goes
  });
  auto* probe = new probe_socket(&notes);
  ASSERT_EQ(probe->start_connection("127.0.0.1", peer.port()), 1);
  // Newer sockets come first in the list: these push the probe to 65th.
  std::vector<reference_listener*> listeners;
  for (int i = 0; i < vexa_server_socket::kMaxPolledHandles; ++i) {
    listeners.push_back(new reference_listener(0, nullptr, nullptr));
  }
  // The connect is checked every tick; reading needs a place in the poll.
  ASSERT_TRUE(loop.run_until([&] { return has(notes, "connected"); }));
  loop.run_until([] { return false; }, 300);
  EXPECT_EQ(probe->received_, "") << "a socket left out of the polls is not read";
  listeners.back()->close();
  listeners.pop_back();  // the layer deletes it
  EXPECT_TRUE(loop.run_until([&] { return probe->received_ == "hello"; }));
  probe->write("x");  // lets the peer go
  loop.run_until([&] { return probe->bytes_written() == 1; }, 1000);
  for (auto* l : listeners) l->close();
}

}  // namespace

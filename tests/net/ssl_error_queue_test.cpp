// OpenSSL keeps one error queue per thread and reads it to judge a call
// that did not complete: an entry left there by anything else on the thread
// must never turn a socket's ordinary "nothing more yet" into a failure.
#include <gtest/gtest.h>
#include <openssl/err.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/init_ssl.h"
#include "tests/net/loopback_peer.h"
#include "tests/net/probe_socket.h"
#include "tests/support/main_loop_driver.h"

namespace {

// What a failed call elsewhere on this thread leaves behind.
void leave_stale_error() { ERR_raise(ERR_LIB_SSL, ERR_R_INTERNAL_ERROR); }

TEST(SslErrorQueue, StaleEntryNeverFailsAPolledSocket) {
  ASSERT_EQ(init_ssl(), 1);
  std::vector<std::string> notes;  // outlives the probe, which notes its end
  main_loop_driver loop;
  const std::vector<std::string> pieces = {"one ", "two ", "three"};
  std::atomic<size_t> asked{0};
  loopback_peer peer(loopback_peer::mode::tls);
  peer.serve([&](peer_link& link) {
    // Each piece alone, when asked: its read ends where nothing more is
    // pending yet.
    for (size_t i = 0; i < pieces.size(); ++i) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (asked <= i && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      link.send(pieces[i]);
    }
    link.receive_some(3000);  // until the probe goes
  });
  auto* probe = new probe_socket(&notes, true);
  auto stale_before_each_pass = [&](const std::function<bool()>& done) {
    const bool ok = loop.run_until([&] {
      leave_stale_error();
      return done() || notes.size() > 1;
    });
    ERR_clear_error();
    return ok && notes.size() == 1;
  };
  ASSERT_EQ(probe->start_connection("127.0.0.1", peer.port()), 1);
  ASSERT_TRUE(stale_before_each_pass([&] { return has(notes, "connected"); }));
  loop.run_until([] { return false; }, 50);  // the handshake's last messages
  std::string expected;
  for (const std::string& piece : pieces) {
    expected += piece;
    ++asked;
    EXPECT_TRUE(stale_before_each_pass([&] { return probe->received_ == expected; })) << piece;
  }
  EXPECT_EQ(notes, std::vector<std::string>{"connected"}) << "no close";
  probe->transport_failed("test over");
  loop.pass();
  peer.join();
}

}  // namespace

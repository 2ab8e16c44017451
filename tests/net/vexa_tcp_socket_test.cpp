/*
 * Tests vexa_tcp_socket against a loopback_peer in plain and TLS modes: connecting, echoing, a
 * clean close, failure codes, waits bounded by the caller's time, when SSL may be switched, and
 * server certificate checks against the trust store, host name and pin file. Each test has a fresh
 * temp_dir, so its pin file holds only what the test writes.
 */
#include "net/vexa_tcp_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>

#include "net/init_ssl.h"
#include "net/vexa_network_result.h"
#include "tests/net/loopback_peer.h"
#include "tests/support/log_capture.h"
#include "tests/net/trusted_test_authority.h"
#include "tests/support/loopback_ports.h"
#include "tests/support/temp_dir.h"
#include "tools/reference_server/self_signed_certificate.h"

namespace {

using clock_type = std::chrono::steady_clock;

long long ms_since(clock_type::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - start).count();
}

// Reads until n bytes have come, the socket fails, or a second has passed.
std::string read_some(vexa_tcp_socket& s, size_t n, int* last = nullptr) {
  std::string got;
  const auto start = clock_type::now();
  while (got.size() < n && ms_since(start) < 1000) {
    char buffer[256];
    // Each call waits up to 50 ms; a 0 adds nothing and the loop goes on until n bytes or the
    // second is up, while a negative result ends it.
    const int r = s.nonblocking_read(buffer, sizeof(buffer), 50);
    if (last) *last = r;
    if (r < 0) break;
    got.append(buffer, static_cast<size_t>(r));
  }
  return got;
}

class VexaTcpSocket : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(init_ssl(), 1); }
  temp_dir dir_;
  // Declared after dir_, so the directory exists before this file name is taken from it.
  const std::string pin_file_ = dir_.file("server_certificates.txt");
};

TEST_F(VexaTcpSocket, RoundTripAndPeerCloseInBothModes) {
  for (const auto mode : {loopback_peer::mode::plain, loopback_peer::mode::tls}) {
    const bool tls = mode == loopback_peer::mode::tls;
    loopback_peer peer(mode);
    // The peer waits up to 2000 ms for 5 bytes and sends them back after "echo:", so "hello"
    // returns as the 10 bytes read below.
    peer.serve([](peer_link& link) { link.send("echo:" + link.receive_at_least(5, 2000)); });
    vexa_tcp_socket s;
    if (tls) {
      ASSERT_EQ(s.enable_ssl(), 1);
      s.set_certificate_pin_file(pin_file_.c_str());
    }
    ASSERT_EQ(s.start_nonblocking_connect(peer.address(), peer.port(), 3000), 1) << "tls " << tls;
    EXPECT_EQ(s.state(), vexa_tcp_socket::kConnected);
    EXPECT_EQ(s.nonblocking_write("hello", 5, 1000), 5);
    int last = 0;
    EXPECT_EQ(read_some(s, 10), "echo:hello") << "tls " << tls;
    peer.join();
    // The peer has closed: the stream ends cleanly, not as an error.
    read_some(s, 1, &last);
    // A clean end: the read gives -1, but the receive error stays 0 and the state falls back to
    // unconnected.
    EXPECT_EQ(last, -1);
    EXPECT_EQ(s.last_receive_error(), 0);
    EXPECT_EQ(s.state(), vexa_tcp_socket::kUnconnected);
  }
}

TEST_F(VexaTcpSocket, RefusedConnectFailsWithItsCode) {
  vexa_tcp_socket s;
  // Nothing listens on a free loopback port, so the connect is refused rather than timed out.
  EXPECT_EQ(s.start_nonblocking_connect(loopback_peer().address(), free_loopback_port(), 2000), -1);
  EXPECT_EQ(s.last_send_error(), VEXA_NET_REFUSED);
  EXPECT_EQ(s.state(), vexa_tcp_socket::kUnconnected);
}

TEST_F(VexaTcpSocket, EveryWaitIsBoundedByTheCallersTime) {
  {
    std::unique_ptr<loopback_peer> silent(loopback_peer::never_answering());
    vexa_tcp_socket s;
    const auto start = clock_type::now();
    // With no answer to the TCP connect, it must fail with a timeout no earlier than about 300 ms
    // and well before 2 seconds.
    EXPECT_EQ(s.start_nonblocking_connect(silent->address(), silent->port(), 300), -1);
    EXPECT_EQ(s.last_send_error(), VEXA_NET_TIMEOUT);
    EXPECT_GE(ms_since(start), 290);
    EXPECT_LT(ms_since(start), 2000);
  }
  {
    // TCP is answered, the TLS handshake never is.
    loopback_peer mute;
    // Accepts TCP and reads for 1500 ms without replying, so only the client's own 300 ms limit
    // can end the handshake under 1200 ms.
    mute.serve([](peer_link& link) { link.receive_at_least(1 << 20, 1500); });
    vexa_tcp_socket s;
    s.enable_ssl();
    const auto start = clock_type::now();
    EXPECT_EQ(s.start_nonblocking_connect(mute.address(), mute.port(), 300), -1);
    EXPECT_EQ(s.last_send_error(), VEXA_NET_TIMEOUT);
    EXPECT_LT(ms_since(start), 1200);
  }
}

TEST_F(VexaTcpSocket, SslModeChangesOnlyWhileUnconnected) {
  loopback_peer peer;
  peer.serve([](peer_link& link) { link.receive_some(2000); });
  vexa_tcp_socket s;
  ASSERT_EQ(s.start_nonblocking_connect(peer.address(), peer.port(), 2000), 1);
  log_capture log(1);
  // Once connected, both switches refuse with 0 and log, and the connection stays plain.
  EXPECT_EQ(s.enable_ssl(), 0);
  EXPECT_EQ(s.disable_ssl(), 0);
  EXPECT_TRUE(log.contains("Error in vexa_tcp_socket::enable_ssl(), socket not in unconnected state."));
  EXPECT_EQ(s.nonblocking_write("x", 1, 500), 1) << "still a plain connection";
  s.close();
  EXPECT_EQ(s.nonblocking_read(nullptr, 0, 0), -1);
  EXPECT_EQ(s.last_receive_error(), VEXA_NET_NOT_CONNECTED);
}

// The same trust store, host name check and pins as the game connections.
TEST_F(VexaTcpSocket, ServerCertificateIsChecked) {
  // Null when SSL set-up failed or the store would not take the authority.
  const auto authority = trusted_test_authority();
  ASSERT_TRUE(authority);
  const self_signed_certificate issued("127.0.0.1", *authority);
  const self_signed_certificate issued_elsewhere("elsewhere.example", *authority);
  const self_signed_certificate own("127.0.0.1");
  const std::string own_pin = own.fingerprint();
  const std::string other_pin = issued.fingerprint();
  // In the pin file, P stands for the peer's port.
  const struct {
    const char* what;
    const self_signed_certificate& certificate;
    // before is the pin file written ahead of connecting and after the file expected afterwards,
    // with an empty after meaning unchanged; a store-verified server is recorded as trust-store,
    // one verified under another name is pinned by fingerprint, a self-signed one is refused where
    // trust-store was recorded, and a pin must match.
    std::string before;
    int result;
    std::string after;
  } cases[] = {
      {"verified", issued, "", 1, "127.0.0.1 P trust-store\n"},
      {"verified for another name", issued_elsewhere, "", 1, "127.0.0.1 P " + issued_elsewhere.fingerprint() + "\n"},
      {"self-signed where the store vouched before", own, "127.0.0.1 P trust-store\n", -1, ""},
      {"pinned", own, "127.0.0.1 P " + own_pin + "\n", 1, ""},
      {"pinned another", own, "127.0.0.1 P " + other_pin + "\n", -1, ""},
  };
  for (const auto& c : cases) {
    loopback_peer peer(c.certificate);
    peer.serve([](peer_link& link) { link.send("ok"); });
    const std::regex port_mark(" P ");
    const std::string port = " " + std::to_string(peer.port()) + " ";
    const std::string before = std::regex_replace(c.before, port_mark, port);
    write_file(pin_file_, before);
    vexa_tcp_socket s;
    s.enable_ssl();
    s.set_certificate_pin_file(pin_file_.c_str());
    log_capture log(1);
    EXPECT_EQ(s.start_nonblocking_connect(peer.address(), peer.port(), 3000), c.result) << c.what;
    EXPECT_EQ(read_file(pin_file_), c.after.empty() ? before : std::regex_replace(c.after, port_mark, port)) << c.what;
    if (c.result < 0) {
      // A refused certificate ends the connect as aborted or reset and leaves the socket
      // unconnected.
      EXPECT_EQ(s.last_send_error(), VEXA_NET_ABORTED_OR_RESET) << c.what;
      EXPECT_EQ(s.state(), vexa_tcp_socket::kUnconnected);
      EXPECT_TRUE(log.contains("Error in vexa_tcp_socket::certificate_accepted(), server certificate refused.")) << c.what;
    } else {
      EXPECT_EQ(read_some(s, 2), "ok") << c.what;
    }
    s.close();
  }
}

TEST_F(VexaTcpSocket, ServerNameIsSentAndNamesThePin) {
  loopback_peer peer(loopback_peer::mode::tls);
  std::string asked;
  peer.serve([&asked](peer_link& link) {
    asked = link.server_name();
    link.send("ok");
  });
  vexa_tcp_socket s;
  s.enable_ssl();
  // The name reaches the peer in the handshake and keys the pin line in place of the address.
  s.set_server_name("game.example");
  s.set_certificate_pin_file(pin_file_.c_str());
  ASSERT_EQ(s.start_nonblocking_connect(peer.address(), peer.port(), 3000), 1);
  EXPECT_EQ(read_some(s, 2), "ok");
  peer.join();
  EXPECT_EQ(asked, "game.example");
  // With the pin file empty, this connection writes the peer's fingerprint under the name and
  // port.
  EXPECT_EQ(read_file(pin_file_),
            "game.example " + std::to_string(peer.port()) + " " + peer.certificate().fingerprint() + "\n");
  s.close();
}

}  // namespace

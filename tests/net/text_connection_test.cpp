// The text connection end to end inside one process: the client's
// connection manager and the reference server's text port share the socket
// layer, driven pass by pass on a clock the test moves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <string>
#include <thread>

#include "config/vexa_client_system_config.h"
#include "net/init_ssl.h"
#include "tests/net/loopback_peer.h"
#include "tests/net/trusted_test_authority.h"
#include "tests/support/client_under_test.h"
#include "tests/support/log_capture.h"
#include "tools/reference_server/reference_listener.h"
#include "tools/reference_server/reference_text_session.h"
#include "tools/reference_server/reference_transcript.h"
#include "tools/reference_server/self_signed_certificate.h"

namespace {

// The server's text port, in-process, with a self-signed certificate or one
// that the authority issued.
class text_server {
 public:
  // The certificate is made before the listener, so an accepted session can use it at once. With
  // an authority it is issued by that authority for certificate_host; otherwise it is self-signed.
  // With port 0 the listener picks the port, and port() reports it.
  explicit text_server(int port = 0, const char* certificate_host = "127.0.0.1",
                       const self_signed_certificate* authority = nullptr)
      : certificate_(authority ? new self_signed_certificate(certificate_host, *authority)
                               : new self_signed_certificate(certificate_host)),
        listener_(new reference_listener(port, accept, this)) {}
  // Only closes the listener; the socket layer removes it on a later pass, which is why tests run
  // loop.pass() before the port is used again.
  ~text_server() { listener_->close(); }
  int port() const { return listener_->listening_port(); }
  const self_signed_certificate& certificate() const { return *certificate_; }

 private:
  // The listener's callback: user is the text_server given at construction, and each accepted
  // handle gets a new session that starts with this server's certificate. The session is not kept
  // here.
  static void accept(void* user, int handle, const sockaddr_in& peer) {
    (new reference_text_session(*static_cast<text_server*>(user)->certificate_))->start_accepted(handle, peer);
  }
  std::unique_ptr<self_signed_certificate> certificate_;
  reference_listener* listener_;  // the world list owns it
};

// Counts exact matches among the reference server's transcript lines.
int transcript_count(const std::string& line) {
  const auto& lines = reference_transcript::instance().lines;
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class TextConnection : public ::testing::Test, public client_under_test {
 protected:
  void SetUp() override {
    ASSERT_EQ(init_ssl(), 1);
    // The transcript belongs to the whole process, so it is cleared to start each test's counts
    // from zero.
    reference_transcript::instance().lines.clear();
  }
  // connect_text() runs only if point_at succeeded.
  bool connect_and_wait(int port) { return point_at(port) && connect_text(); }
  // Another server with a certificate of its own where one was met before.
  void expect_refused_as_changed(int port) {
    loop.pass();  // the earlier listener goes
    // Binding the same port needs the earlier listener gone; the assertion below checks that the
    // port was taken again.
    text_server impostor(port);
    ASSERT_EQ(impostor.port(), port);
    forget();
    point_at(port);
    connect_text_server(connection, 0);
    ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }));
    EXPECT_NE(window.display.find("Refusing the connection to 127.0.0.1 port " + std::to_string(port) +
                                  ": its certificate has changed since it was first seen"),
              std::string::npos)
        << window.display;
    EXPECT_TRUE(window.has_event("write:Unable to connect to remote server.\n"));
    // A history that never reached connected shows the refusal came before any session began.
    EXPECT_NE(window.history, "connected");
  }
};

// The identification carries the client's uuid and version and must be the first text line the
// server reads, ahead of the look command; the reply keeps its ANSI colour codes for the display.
TEST_F(TextConnection, IdentifiesFirstThenCarriesCommandsAndText) {
  text_server server;
  ASSERT_TRUE(connect_and_wait(server.port()));
  EXPECT_TRUE(window.has_event("write:Connecting to server...\n"));
  const std::string identification =
      std::string("text line _tolvik ") + vexa_client_system_config::instance().get_uuid() + " 1.100-w32-rc4";
  ASSERT_TRUE(loop.run_until([&] { return transcript_count(identification) == 1; }));
  connection.send_command("look");
  ASSERT_TRUE(loop.run_until([&] { return window.received.find("Exits: north east") != std::string::npos; }));
  const auto& lines = reference_transcript::instance().lines;
  // Finds the first transcript line that starts with text line, whatever other entries come before
  // it.
  const auto first_line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.compare(0, 10, "text line ") == 0;
  });
  EXPECT_EQ(*first_line, identification) << "the identification is the first line the server reads";
  EXPECT_NE(window.received.find("Welcome to the Quorvane reference server."), std::string::npos);
  EXPECT_NE(window.received.find("\x1b[1;36mThe Square of Tolvik"), std::string::npos) << "ANSI kept for the display";
  EXPECT_TRUE(connection.is_connected());
}

// Both with no connection and over a text connection the lag report says why it has nothing to
// show, since the text connection never gathers latency data.
TEST_F(TextConnection, LagReportWithoutLatencyData) {
  show_lag_report(connection);
  EXPECT_EQ(window.display, "\nSorry, you're not connected to any server.\n");
  text_server server;
  ASSERT_TRUE(connect_and_wait(server.port()));
  window.display.clear();
  show_lag_report(connection);
  EXPECT_EQ(window.display, "\nSorry, connection latency data not yet available.\n") << "the text connection has none";
}

// run_seconds moves the loop's clock without real waiting: nothing at 30 seconds, the first
// keepalive at 31, nothing more at 61, and the second at 62.
TEST_F(TextConnection, KeepaliveBytesEveryThirtyOneSecondsOfTheMainLoopClock) {
  text_server server;
  ASSERT_TRUE(connect_and_wait(server.port()));
  loop.run_seconds(30);
  EXPECT_EQ(transcript_count("text keepalive"), 0);
  loop.run_seconds(1);
  ASSERT_TRUE(loop.run_until([] { return transcript_count("text keepalive") == 1; }));
  loop.run_seconds(30);
  EXPECT_EQ(transcript_count("text keepalive"), 1);
  loop.run_seconds(1);
  EXPECT_TRUE(loop.run_until([] { return transcript_count("text keepalive") == 2; }));
}

// The peer sends its goodbye and returns, ending its stream, so the text and the close arrive
// together. The goodbye must appear before the closed message, and the window must be back in its
// disconnected state.
TEST_F(TextConnection, ServerLastWordsComeBeforeTheDisconnectedState) {
  // The server's last text and the end of its stream arrive together.
  loopback_peer server(loopback_peer::mode::tls);
  server.serve([](peer_link& link) {
    link.receive_at_least(1, 3000);  // the identification
    link.send("Goodbye.\r\n");
  });
  ASSERT_TRUE(connect_and_wait(server.port()));
  server.join();
  // A short real pause lets the peer's close reach the client, so both are waiting when the loop
  // next runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }));
  const auto goodbye = std::find(window.events.begin(), window.events.end(), "text:Goodbye.\r\n");
  const auto closed = std::find(window.events.begin(), window.events.end(), "write:Connection to server closed.\n");
  ASSERT_NE(goodbye, window.events.end());
  ASSERT_NE(closed, window.events.end());
  EXPECT_LT(goodbye - window.events.begin(), closed - window.events.begin());
  EXPECT_EQ(window.login_state, 0);
  EXPECT_EQ(window.title, "Quorvane");
  EXPECT_EQ(window.history, "disconnected");
  EXPECT_EQ(window.hint_buttons, (std::vector<std::string>{"Connect|connect", "Quit|quit"}));
  EXPECT_FALSE(connection.has_connection());
}

// The command is queued just before the disconnect, and the server still logs it, so closing sends
// queued output first; has_connection is false at once, and a second session on the same server
// then works.
TEST_F(TextConnection, ClosingSendsWhatWasQueuedAndAllowsAReconnect) {
  text_server server;
  ASSERT_TRUE(connect_and_wait(server.port()));
  connection.send_command("say last words");
  disconnect_from_server(connection, "You disconnected.");
  EXPECT_FALSE(connection.has_connection());
  ASSERT_TRUE(loop.run_until([] { return transcript_count("text line say last words") == 1; }));
  EXPECT_TRUE(window.has_event("write:Connection to server closed.\n"));
  forget();
  ASSERT_TRUE(connect_and_wait(server.port())) << "a second session after the first";
  connection.send_command("say again");
  EXPECT_TRUE(loop.run_until([] { return transcript_count("text line say again") == 1; }));
}

// The scoped text_server leaves a closed port behind, and the pass lets its listener go, so the
// connect is refused and the reason is shown.
TEST_F(TextConnection, RefusedConnectionEndsDisconnected) {
  int closed_port = 0;
  {
    text_server gone;
    closed_port = gone.port();
  }
  loop.pass();  // the listener goes
  point_at(closed_port);
  connect_text_server(connection, 0);
  ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }));
  EXPECT_TRUE(window.has_event("write:Unable to connect to remote server.\n"));
  EXPECT_TRUE(window.has_event("write:Please check your network connection.\n"));
  EXPECT_TRUE(window.has_event("write:Reason: connection refused.\n"));
  EXPECT_FALSE(connection.has_connection());
}

TEST_F(TextConnection, StartsThatNeverFinishFailAfterTenSeconds) {
  // One peer never answers TCP (full accept queue), the other answers TCP
  // but never TLS.
  std::unique_ptr<loopback_peer> silent(loopback_peer::never_answering());
  loopback_peer mute;
  // It gives up only after the client must have: 10 seconds of the test
  // clock pass in well under a second of real time.
  mute.serve([](peer_link& link) { link.receive_at_least(1 << 20, 8000); });

  // For each peer the attempt must still be pending after nine seconds of loop clock and must fail
  // at ten.
  for (int port : {silent->port(), mute.port()}) {
    window.forget();
    point_at(port);
    connect_text_server(connection, 0);
    loop.run_seconds(9);
    EXPECT_FALSE(disconnected_shown()) << port;
    EXPECT_TRUE(connection.has_connection());
    loop.run_seconds(1);
    ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }, 1000)) << port;
    EXPECT_TRUE(window.has_event("write:Unable to connect to remote server.\n"));
    EXPECT_FALSE(connection.has_connection()) << "the player can connect again";
  }
}

// A second start while one is in progress returns 0 and logs an error, and a command sent before
// the connection is ready is only logged. Disconnecting then closes the pending connection, and
// afterwards the same connection object connects normally.
TEST_F(TextConnection, DisconnectWhileStartingAndASecondStartAreHandled) {
  text_server server;
  point_at(server.port());
  log_capture log(1);
  ASSERT_NE(connection.start_ordinary_ssl_connect("127.0.0.1", server.port()), 0);
  EXPECT_EQ(connection.start_ordinary_ssl_connect("127.0.0.1", server.port()), 0);
  EXPECT_TRUE(log.contains("Error in start_ordinary_ssl_connect(), connection already in progress?"));
  connection.send_command("look");
  EXPECT_TRUE(log.contains("connection not ready yet"));
  // Disconnecting before the connection is made still closes it.
  disconnect_from_server(connection, "Stopped.");
  EXPECT_FALSE(connection.has_connection());
  EXPECT_TRUE(disconnected_shown());
  loop.run_seconds(1);
  window.history.clear();
  EXPECT_TRUE(connect_and_wait(server.port()));
}

TEST_F(TextConnection, BurstsArriveWholeAtMostFourKilobytesPerTick) {
  text_server server;
  ASSERT_TRUE(connect_and_wait(server.port()));
  window.forget();
  connection.send_command("flood 100000");
  ASSERT_TRUE(loop.run_until([&] { return window.received.find("End of flood.") != std::string::npos; }, 20000));
  // Each begin resets in_call, so most ends up as the largest amount of text delivered within one
  // call.
  size_t in_call = 0;
  size_t most = 0;
  for (const auto& e : window.events) {
    if (e == "begin") in_call = 0;
    if (e.compare(0, 5, "text:") == 0) in_call += e.size() - 5;
    most = std::max(most, in_call);
  }
  EXPECT_LE(most, 4096u);
  std::string expected;
  // The flood is a to z over and over, 100000 bytes; it must arrive whole, directly followed by
  // End of flood.
  for (int i = 0; i < 100000; ++i) expected += static_cast<char>('a' + i % 26);
  EXPECT_NE(window.received.find(expected + "\r\nEnd of flood."), std::string::npos) << "nothing lost or reordered";
}

// One byte per TLS record with a 1 ms gap splits every escape sequence and the telnet command
// across reads. received keeps the ANSI codes but not the bell or the three command bytes, hence
// the two spaces before cut, and the command hides the input once.
TEST_F(TextConnection, TextTricklingInByteByByteArrivesWhole) {
  const std::string text = "A \x1b[1;31mred\x1b[0m word, a bell\x07 and a command \xff\xfe\x01 cut anywhere.\r\n";
  loopback_peer server(loopback_peer::mode::tls);
  server.serve([&](peer_link& link) {
    link.receive_at_least(1, 3000);
    for (char c : text) {
      link.send(std::string(1, c));  // one TLS record each
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    link.receive_some(3000);  // until the client goes
  });
  ASSERT_TRUE(connect_and_wait(server.port()));
  ASSERT_TRUE(loop.run_until([&] { return received("cut anywhere.\r\n"); }));
  EXPECT_EQ(window.received, "A \x1b[1;31mred\x1b[0m word, a bell and a command  cut anywhere.\r\n");
  EXPECT_TRUE(window.has_event("bell"));
  EXPECT_EQ(window.hidden_input, 1);
  disconnect_from_server(connection, "Done.");
  loop.run_until([] { return false; }, 50);
}

TEST_F(TextConnection, ServerTheTrustStoreVouchedForMustKeepVerifying) {
  const auto authority = trusted_test_authority();
  ASSERT_TRUE(authority);
  int port = 0;
  // Two rounds on one port, the second with a newly issued certificate; the first round starts
  // from port 0 and the second reuses the port the first one got. Each round is recorded as
  // trust-store, not by fingerprint.
  for (const char* round : {"first", "renewed"}) {
    text_server trusted(port, "127.0.0.1", authority.get());
    port = trusted.port();
    forget();
    ASSERT_TRUE(connect_and_wait(port)) << round;
    EXPECT_EQ(read_file(pin_file()), "127.0.0.1 " + std::to_string(port) + " trust-store\n") << round;
    disconnect_from_server(connection, "Bye.");
    loop.run_seconds(1);
  }
  const std::string recorded = read_file(pin_file());

  // A machine in the middle on the same address, self-signed.
  expect_refused_as_changed(port);
  EXPECT_EQ(read_file(pin_file()), recorded);

  // Trusted, but issued for another name: treated like a self-signed one.
  text_server wrong_name(0, "elsewhere.example", authority.get());
  forget();
  ASSERT_TRUE(connect_and_wait(wrong_name.port()));
  EXPECT_EQ(read_file(pin_file()), recorded + "127.0.0.1 " + std::to_string(wrong_name.port()) + " " +
                                       wrong_name.certificate().fingerprint() + "\n");
}

TEST_F(TextConnection, PinFileFailuresAreShownOnTheMainDisplay) {
  text_server server;
  const std::string port = std::to_string(server.port());
  // A directory where the file should be: nothing can be judged.
  ASSERT_EQ(mkdir(pin_file().c_str(), 0700), 0);
  point_at(server.port());
  connect_text_server(connection, 0);
  ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }));
  EXPECT_NE(window.display.find("Refusing the connection to 127.0.0.1 port " + port +
                                ": the file of known server certificates, '" + pin_file() + "'"),
            std::string::npos)
      << window.display;
  // A file that cannot be written: the connection goes on, with a warning.
  const std::string unwritable = pins.file("missing/server_certificates.txt");
  // Pointing the connection at a path under a missing directory lets the next attempt connect,
  // with a warning on the display instead.
  connection.set_certificate_pin_file(unwritable.c_str());
  loop.run_seconds(1);
  forget();
  ASSERT_TRUE(connect_and_wait(server.port()));
  EXPECT_NE(window.display.find("Warning: the certificate of 127.0.0.1 port " + port + " could not be recorded in '" +
                                unwritable + "'"),
            std::string::npos)
      << window.display;
}

// The first self-signed server's fingerprint is pinned. Once it is gone, another self-signed
// server on that port is refused and the pin file is unchanged. The identification appears once in
// the transcript, so none was sent to the impostor.
TEST_F(TextConnection, ChangedCertificateIsRefusedAfterPinning) {
  int port = 0;
  std::string first_fingerprint;
  {
    text_server first;
    port = first.port();
    first_fingerprint = first.certificate().fingerprint();
    ASSERT_TRUE(connect_and_wait(port));
    disconnect_from_server(connection, "Bye.");
    loop.run_seconds(1);
  }
  const std::string pinned = read_file(pin_file());
  EXPECT_EQ(pinned, "127.0.0.1 " + std::to_string(port) + " " + first_fingerprint + "\n");

  expect_refused_as_changed(port);
  EXPECT_EQ(read_file(pin_file()), pinned) << "the pin stays as it was";
  EXPECT_EQ(transcript_count("text line _tolvik " + std::string(vexa_client_system_config::instance().get_uuid()) +
                             " 1.100-w32-rc4"),
            1)
      << "nothing was sent to the impostor";
}

}  // namespace

// The text connection against servers no one here wrote: OpenSSL's test
// server, and TinyMUX (a real MUD server from Debian) behind stunnel. Each
// test is skipped when its programs are not installed (and fails instead
// under the project's test command). What the client received is printed,
// for the record.
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "config/vexa_client_system_config.h"
#include "tests/e2e/child_process.h"
#include "tests/support/client_under_test.h"
#include "tests/support/loopback_ports.h"
#include "tests/support/required_program.h"
#include "tools/reference_server/reference_transcript.h"
#include "tools/reference_server/self_signed_certificate.h"

namespace {

// access with X_OK is true only when the path exists and this process may execute it.
bool installed(const char* path) { return access(path, X_OK) == 0; }

// The certificate and key as PEM files in dir.
void write_pem(const self_signed_certificate& certificate, const std::string& cert_file, const std::string& key_file) {
  // The certificate file and the key file are written one after the other, each closed before the
  // next opens, so both are complete on disk when a server reads them.
  FILE* c = fopen(cert_file.c_str(), "w");
  PEM_write_X509(c, certificate.cert());
  fclose(c);
  FILE* k = fopen(key_file.c_str(), "w");
  // With no cipher and no passphrase the key is written unencrypted, so openssl and stunnel load
  // it without prompting.
  PEM_write_PrivateKey(k, certificate.key(), nullptr, nullptr, 0, nullptr, nullptr);
  fclose(k);
}

void print_received(const char* peer, const std::string& received) {
  std::cout << "---- the client received from " << peer << " ----\n"
            << reference_transcript::escaped(received) << "\n---- end ----\n";
}

class RealPeer : public ::testing::Test, public client_under_test {
 protected:
  // Passes until done() while the other program's output is read too.
  bool run_until(child_process& other, const std::function<bool()>& done, int real_ms = 10000) {
    // Each pass pumps the other program so that conditions on its output see what it has printed
    // so far.
    return loop.run_until([&] {
      other.pump();
      return done();
    }, real_ms);
  }
  temp_dir files;
  self_signed_certificate certificate{"127.0.0.1"};
};

TEST_F(RealPeer, OpensslTestServer) {
  TOLVIK_REQUIRE_PROGRAM(installed("/usr/bin/openssl"), "openssl is not installed");
  const std::string cert = files.file("cert.pem");
  const std::string key = files.file("key.pem");
  write_pem(certificate, cert, key);
  child_process server;
  // Port 0 lets the system pick a free port, which s_server reports on its ACCEPT line.
  ASSERT_TRUE(server.start({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert, "-key", key}));
  ASSERT_TRUE(server.wait_for("ACCEPT 127.0.0.1:", 5000)) << server.output();
  const std::string accept = server.line_with("ACCEPT 127.0.0.1:");
  const int port = std::stoi(accept.substr(accept.rfind(':') + 1));

  ASSERT_TRUE(point_at(port));
  connect_text_server(connection, 0);
  ASSERT_TRUE(run_until(server, [&] { return connected(); }));
  const std::string identification =
      std::string("_tolvik ") + vexa_client_system_config::instance().get_uuid() + " 1.100-w32-rc4";
  // s_server prints what it receives, so the identification showing in its output proves the
  // client sent it first.
  ASSERT_TRUE(run_until(server, [&] { return server.output().find(identification) != std::string::npos; }))
      << server.output();

  // What the server's operator types goes to the client: ANSI colours, then
  // the telnet command that hides the input line.
  server.write("Hello from s_server, \x1b[1;32mgreen\x1b[0m text.\n\xff\xfe\x01");
  // Both the coloured text and the hidden input line must have arrived before the test goes on.
  ASSERT_TRUE(run_until(server, [&] { return received("green") && window.hidden_input == 1; }));
  connection.send_command("look around");
  EXPECT_TRUE(run_until(server, [&] { return server.output().find("look around") != std::string::npos; }));
  // 31 seconds on the client's clock, after which a keepalive must reach the server.
  loop.run_seconds(31);
  EXPECT_TRUE(run_until(server, [&] { return server.output().find("\xff\xfd\x3f") != std::string::npos; }))
      << "the keepalive bytes";
  print_received("openssl s_server", window.received);
  // Ending s_server closes the connection from its side, and the client must then show it as
  // disconnected.
  server.stop();
  EXPECT_TRUE(loop.run_until([&] { return disconnected_shown(); }));
}

TEST_F(RealPeer, TinyMuxBehindStunnel) {
  const char* const netmux = "/usr/lib/tinymux/game/bin/netmux";
  TOLVIK_REQUIRE_PROGRAM(installed(netmux) && installed("/usr/games/tinymux-install") && installed("/usr/bin/stunnel4"),
                         "tinymux or stunnel4 is not installed");
  // A game directory of its own, listening on loopback only.
  child_process install;
  // Run in the temporary directory, so the game directory it makes lands under files.path().
  ASSERT_TRUE(install.start({"/usr/games/tinymux-install"}, files.path()));
  // The install must end on its own within 20 seconds with exit status 0.
  ASSERT_EQ(install.wait_exit(20000), 0) << install.output();
  const std::string game = files.file("tinymux/game");
  const int mux_port = free_loopback_port();
  {
    // Opened for appending, so the installed configuration is kept and only these two settings are
    // added after it.
    std::ofstream conf(game + "/netmux.conf", std::ios::app);
    conf << "port " << mux_port << "\nip_address 127.0.0.1\n";
  }
  child_process mux;
  // Started inside the game directory, with its bin directory added to the library search path for
  // netmux.
  ASSERT_TRUE(mux.start({"bin/netmux", "-c", "netmux.conf", "-p", "netmux.pid", "-e", "."}, game,
                        {"LD_LIBRARY_PATH=" + game + "/bin"}));
  // Up to 200 polls of 50 ms, about ten seconds, while reading netmux's output so that it can be
  // shown on failure.
  for (int i = 0; i < 200 && !loopback_port_open(mux_port); ++i) mux.pump(50);
  ASSERT_TRUE(loopback_port_open(mux_port)) << mux.output();

  const std::string cert = files.file("cert.pem");
  const std::string key = files.file("key.pem");
  write_pem(certificate, cert, key);
  const int tls_port = free_loopback_port();
  const std::string stunnel_conf = files.file("stunnel.conf");
  {
    std::ofstream conf(stunnel_conf);
    // stunnel stays in the foreground so it remains the child that stop() ends; it accepts TLS on
    // tls_port and forwards plain bytes to netmux.
    conf << "foreground = yes\npid =\n[mux]\naccept = 127.0.0.1:" << tls_port << "\nconnect = 127.0.0.1:" << mux_port
         << "\ncert = " << cert << "\nkey = " << key << "\n";
  }
  child_process tunnel;
  ASSERT_TRUE(tunnel.start({"/usr/bin/stunnel4", stunnel_conf}));
  // Same ten-second wait for the TLS port to open.
  for (int i = 0; i < 200 && !loopback_port_open(tls_port); ++i) tunnel.pump(50);
  ASSERT_TRUE(loopback_port_open(tls_port)) << tunnel.output();

  ASSERT_TRUE(point_at(tls_port));
  connect_text_server(connection, 0);
  ASSERT_TRUE(run_until(tunnel, [&] { return connected(); }));
  // The client's identification is an unknown command at the login screen.
  ASSERT_TRUE(run_until(mux, [&] { return received("connect"); })) << window.received;
  connection.send_command("connect wizard potrzebie");
  ASSERT_TRUE(run_until(mux, [&] { return received("Last connect") && received("Contents:"); })) << window.received;
  // The offset of the first room's "Contents:" lets the look below be proven by a second one found
  // after it.
  const size_t first_room = window.received.find("Contents:");
  connection.send_command("look");
  EXPECT_TRUE(run_until(mux, [&] { return window.received.find("Contents:", first_room + 1) != std::string::npos; }))
      << window.received;
  // QUIT makes netmux close the session, and the client must then show the disconnection.
  connection.send_command("QUIT");
  EXPECT_TRUE(run_until(mux, [&] { return disconnected_shown(); })) << window.received;
  print_received("TinyMUX through stunnel", window.received);
}

}  // namespace

// The reference game server's command line: the authority it trusts comes
// from its option only (never from a file lying in its working directory),
// --help, and the exit code 2 for what it cannot take.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/vexa_key_blob.h"
#include "core/vexa_string_buffer.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/reference_server_process.h"
#include "tests/support/client_under_test.h"
#include "tests/support/loopback_ports.h"
#include "tests/support/temp_dir.h"
#include "vexa_rpc/vexa_builtin_keys.h"
#include "vexa_rpc/vexa_rpc_keys.h"
#include "vexa_rpc/vrk.h"

namespace {

// The public key blob of an authority that signed nothing the client holds.
std::string foreign_authority_blob() {
  vrk authority;
  EXPECT_EQ(authority.generate(1024, "OtherAuthority", "otherauth"), 1);
  vexa_heap_string_buffer text(40000);
  EXPECT_EQ(authority.epkt(text), 1);
  const uint8_t salt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const int length = static_cast<int>(strlen(text.text()));
  std::string blob(static_cast<size_t>(length) + vexa_key_blob_header_size, '\0');
  EXPECT_GT(wrap_key_blob(text.text(), length, kAuthorityKeyTag, salt, &blob[0], static_cast<int>(blob.size())), 0);
  return blob;
}

class ReferenceServerOptions : public ::testing::Test, public client_under_test {
 protected:
  // Connects the client with its built-in key over RPC; true when the server
  // accepted the key, false when it refused it.
  bool built_in_client_accepted(reference_server_process& server) {
    point_at(server.text_port(), server.rpc_port());
    connect_rpc_server(connection, 0);
    const bool settled = loop.run_until(
        [&] { return server.has("rpc authenticated ") || server.has("rpc auth failed "); }, 10000);
    EXPECT_TRUE(settled) << server.output();
    return server.has("rpc authenticated ");
  }

  temp_dir files;
};

TEST_F(ReferenceServerOptions, AKeyBlobInTheWorkingDirectoryIsNotRead) {
  write_file(files.file(kAuthorityKeyFileName), foreign_authority_blob());
  reference_server_process server;
  ASSERT_TRUE(server.start({}, files.path())) << server.output();
  EXPECT_TRUE(built_in_client_accepted(server)) << server.output();
}

TEST_F(ReferenceServerOptions, AnotherAuthorityRefusesTheBuiltInClient) {
  write_file(files.file("other.blob"), foreign_authority_blob());
  reference_server_process server;
  ASSERT_TRUE(server.start({"--authority", files.file("other.blob")})) << server.output();
  EXPECT_FALSE(built_in_client_accepted(server)) << server.output();
}

// The demo world starts a new server on whatever port is free, and the
// client pins the certificate of every port it meets: with a certificate
// store the next start on a port met before is still accepted, without one
// it is refused as a changed certificate.
TEST_F(ReferenceServerOptions, StoredCertificateSurvivesARestartWhereAFreshOneIsRefused) {
  const std::string port = std::to_string(free_loopback_port());
  const std::vector<std::string> stored{"--rpc-port", port, "--cert-store", files.path()};
  for (int start = 0; start < 2; ++start) {
    reference_server_process server;
    ASSERT_TRUE(server.start(stored)) << server.output();
    EXPECT_TRUE(built_in_client_accepted(server)) << "start " << start << "\n" << server.output();
    disconnect_from_server(connection, "next start");
    loop.run_until([&] { return !connection.has_connection(); }, 5000);
    forget();
  }
  reference_server_process fresh;
  ASSERT_TRUE(fresh.start({"--rpc-port", port})) << fresh.output();
  forget();
  point_at(fresh.text_port(), fresh.rpc_port());
  connect_rpc_server(connection, 0);
  EXPECT_TRUE(loop.run_until([&] { return disconnected_shown(); }, 10000));
  EXPECT_NE(window.display.find("its certificate has changed"), std::string::npos) << window.display;
}

struct run_case {
  std::vector<std::string> options;
  int exit_code;
  const char* says;  // part of what it printed
};

TEST(ReferenceServerCommandLine, HelpAndWhatItCannotTake) {
  temp_dir files;
  write_file(files.file("garbage.blob"), "no key");
  const run_case cases[] = {
      {{"--help"}, 0, "--authority FILE"},
      {{"--text-port", "1", "--help"}, 0, "--lifetime SECONDS"},
      {{"--help"}, 0, "--game-text-file FILE"},
      {{"--lifetime", "abc"}, 2, "bad --lifetime 'abc'"},
      {{"--lifetime", "-5"}, 2, "bad --lifetime '-5'"},
      {{"--lifetime", "5s"}, 2, "bad --lifetime '5s'"},
      {{"--lifetime", "99999999999999999999"}, 2, "bad --lifetime"},
      {{"--text-port", "65536"}, 2, "bad --text-port '65536'"},
      {{"--rpc-port", ""}, 2, "bad --rpc-port ''"},
      {{"--authority"}, 2, "missing value for --authority"},
      {{"--bogus"}, 2, "unknown option --bogus"},
      {{"--authority", files.file("missing.blob")}, 1, "cannot load the authority key"},
      {{"--authority", files.file("garbage.blob")}, 1, "cannot load the authority key"},
      {{"--game-text-file"}, 2, "missing value for --game-text-file"},
      {{"--game-text-file", files.file("missing.txt")}, 1, "cannot read the game text file"},
  };
  for (const run_case& c : cases) {
    std::vector<std::string> argv = {REFERENCE_GAME_SERVER};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    child_process server;
    ASSERT_TRUE(server.start(argv));
    EXPECT_EQ(server.wait_exit(10000), c.exit_code) << c.options[0] << "\n" << server.output();
    EXPECT_NE(server.output().find(c.says), std::string::npos) << c.options[0] << "\n" << server.output();
    EXPECT_EQ(server.output().find("listening text"), std::string::npos) << c.options[0];
  }
}

}  // namespace

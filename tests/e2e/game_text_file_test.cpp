// The reference game server sending a file as the game text of a session:
// all of it reaches the client, in order, over either kind of connection.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/reference_server_process.h"
#include "tests/support/client_under_test.h"
#include "tests/support/temp_dir.h"

namespace {

// Coloured lines as a server sends them, without ';' (a tag on the RPC
// connection), carriage returns or telnet bytes, so that the client passes
// them on unchanged. Large enough for many blocks on both connections.
std::string coloured_text(size_t bytes) {
  std::string text;
  for (int n = 0; text.size() < bytes; ++n) {
    text += "\x1b[36mRoom " + std::to_string(n) + "\x1b[0m A quiet lane, line " + std::to_string(n * 7) +
            ".\n\x1b[32mExits: north south\x1b[0m\n";
  }
  return text;
}

class GameTextFile : public ::testing::Test, public client_under_test {
 protected:
  void SetUp() override {
    write_file(files.file("game.txt"), text);
    ASSERT_TRUE(server.start({"--game-text-file", files.file("game.txt")})) << server.output();
    point_at(server.text_port(), server.rpc_port());
  }
  // The whole file arrived, and the server said it had sent it.
  void expect_whole_file() {
    const std::string sent = "game text sent " + std::to_string(text.size()) + " bytes";
    EXPECT_TRUE(loop.run_until(
        [&] { return window.received.size() >= text.size() && server.has(sent); }, 30000))
        << window.received.size() << " of " << text.size() << "\n" << server.output().substr(0, 2000);
    EXPECT_TRUE(window.received == text) << "the received text differs from the file";
    EXPECT_TRUE(connection.is_connected());
  }

  temp_dir files;
  const std::string text = coloured_text(600000);
  reference_server_process server;
};

TEST_F(GameTextFile, ArrivesWholeOverRpc) {
  connect_rpc_server(connection, 0);
  expect_whole_file();
}

TEST_F(GameTextFile, ArrivesWholeOverTheTextPort) {
  ASSERT_TRUE(connect_text());
  expect_whole_file();
}

}  // namespace

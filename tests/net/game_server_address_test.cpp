/*
 * Tests the process-wide choice of game server. After a reset it holds a default host and two
 * ports. choose_game_server takes "host", "host:text" or "host:text:rpc": on success it returns 1
 * and replaces every field, and on refusal it returns 0 and keeps the earlier choice as it was.
 */
#include "net/game_server_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameServerAddress, DefaultsUntilChosen) {
  reset_game_server();
  EXPECT_STREQ(game_server().host, "game.quorvane.invalid");
  EXPECT_EQ(game_server().text_port, 3102);
  EXPECT_EQ(game_server().rpc_port, 3103);
}

TEST(GameServerAddress, ChoicesAcceptedAndRefused) {
  const struct {
    const char* choice;
    bool taken;
    const char* host;
    int text_port;
    int rpc_port;
  } cases[] = {
      {"127.0.0.1", true, "127.0.0.1", 3102, 3103},
      {"mud.example.org:4000", true, "mud.example.org", 4000, 3103},
      {"localhost:4000:4001", true, "localhost", 4000, 4001},
      {"host:65535:1", true, "host", 65535, 1},
      {"", false, nullptr, 0, 0},
      {":4000", false, nullptr, 0, 0},
      {"host:0", false, nullptr, 0, 0},
      {"host:65536", false, nullptr, 0, 0},
      {"host:12x", false, nullptr, 0, 0},
      {"host:1:2:3", false, nullptr, 0, 0},
      {"host:", false, nullptr, 0, 0},
      {"bad host", false, nullptr, 0, 0},
      {"evil;rm -rf", false, nullptr, 0, 0},
      {"::1", false, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    reset_game_server();
    // A known earlier choice makes a refusal visible, since the fields must then still read
    // "before", 1 and 2.
    ASSERT_TRUE(choose_game_server("before:1:2"));
    // A port left out takes its default rather than the earlier choice's value:
    // "mud.example.org:4000" gives rpc port 3103, not 2.
    EXPECT_EQ(choose_game_server(c.choice), c.taken ? 1 : 0) << c.choice;
    const game_server_address& now = game_server();
    EXPECT_STREQ(now.host, c.taken ? c.host : "before") << c.choice;
    EXPECT_EQ(now.text_port, c.taken ? c.text_port : 1) << c.choice;
    EXPECT_EQ(now.rpc_port, c.taken ? c.rpc_port : 2) << c.choice;
  }
  // A 256-character host is refused, and so is a null pointer.
  EXPECT_EQ(choose_game_server(std::string(256, 'h').c_str()), 0);
  EXPECT_EQ(choose_game_server(nullptr), 0);
  // Later tests then see the default again.
  reset_game_server();
}

}  // namespace

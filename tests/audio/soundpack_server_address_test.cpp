/*
 * Checks how a --soundpack-server choice is parsed into host, port and SSL flag, and that updates
 * never start without a chosen server. reset_soundpack_server restores the default host on port 80
 * without SSL and clears the chosen flag, so each case starts from that state. A refused choice
 * must return 0 and keep the default. With no chosen server, start_soundpack_updates returns 0,
 * logs one line that depends on the demo flag, and writes nothing into the data directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/soundpack_server_address.h"
#include "audio/soundpack_updates.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SoundpackServer, ChoicesAndRefusals) {
  reset_soundpack_server();
  EXPECT_STREQ(soundpack_server().host, "www.quorvane.invalid");
  EXPECT_EQ(soundpack_server().port, 80);
  EXPECT_FALSE(soundpack_server().use_ssl);
  EXPECT_FALSE(soundpack_server_chosen());

  // The scheme's case does not matter, https defaults to port 443, a trailing slash is accepted,
  // and a bare host means http on port 80. Port 0, port 65536, an empty port, a path, a space and
  // any scheme other than http or https are refused.
  const struct {
    const char* choice;
    bool taken;
    const char* host;
    int port;
    bool ssl;
  } cases[] = {
      {"http://127.0.0.1:8080", true, "127.0.0.1", 8080, false},
      {"https://sounds.example.org", true, "sounds.example.org", 443, true},
      {"HTTPS://sounds.example.org:8443/", true, "sounds.example.org", 8443, true},
      {"sounds.example.org", true, "sounds.example.org", 80, false},
      {"http://", false, "", 0, false},
      {"http://host:0", false, "", 0, false},
      {"http://host:65536", false, "", 0, false},
      {"http://host:", false, "", 0, false},
      {"http://host/path", false, "", 0, false},
      {"http://bad host", false, "", 0, false},
      {"ftp://host", false, "", 0, false},
  };
  for (const auto& c : cases) {
    reset_soundpack_server();
    EXPECT_EQ(choose_soundpack_server(c.choice), c.taken ? 1 : 0) << c.choice;
    EXPECT_EQ(soundpack_server_chosen(), c.taken) << c.choice;
    if (!c.taken) {
      EXPECT_STREQ(soundpack_server().host, "www.quorvane.invalid") << c.choice;
      continue;
    }
    EXPECT_STREQ(soundpack_server().host, c.host) << c.choice;
    EXPECT_EQ(soundpack_server().port, c.port) << c.choice;
    EXPECT_EQ(soundpack_server().use_ssl, c.ssl) << c.choice;
  }
  // Reset again so that later tests see the default server.
  reset_soundpack_server();
}

// The placeholder server is never tried, in the demo world or with a game
// server of the player's own: the log says once that none is set.
TEST(SoundpackServer, UpdatesRunOnlyFromAChosenServer) {
  reset_soundpack_server();
  const struct {
    bool demo;
    const char* line;
  } cases[] = {
      {true, "Soundpack updates are off in the demo world (no --soundpack-server given).\n"},
      {false, "No soundpack server is set (--soundpack-server URL): the soundpack is not updated.\n"},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    temp_dir data;
    EXPECT_EQ(start_soundpack_updates(data.path().c_str(), c.demo), 0);
    stop_soundpack_updates();
    EXPECT_EQ(log.text(), c.line);
    // An empty listing shows that neither case created anything under the data directory.
    EXPECT_EQ(list_directory(data.path()), "");
  }
}

}  // namespace

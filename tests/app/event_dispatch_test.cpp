// The server's tags and key/value events against a window that records what
// it is asked to do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/vexa_event_dispatch.h"
#include "config/vexa_client_system_config.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_dir.h"

namespace {

using events = std::vector<std::string>;

// Login switches the character's settings, which live in the working
// directory: the test works in a directory of its own.
class EventDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(previous_, sizeof(previous_)), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }

  temp_dir dir_;
  char previous_[4096] = {};
  recording_window window_;
};

TEST_F(EventDispatch, LoginTakesTheFirstWordAsTheCharacterAndLogsIn) {
  dispatch_kv_pair(window_, "login", "Arden the Bold", 0);
  EXPECT_EQ(window_.events, (events{"title:Quorvane - Player Arden", "login_state:2", "history:logged_in",
                                    "show", "layout"}));
  EXPECT_STREQ(vexa_client_system_config::instance().session_name(), "Arden");

  // Without a name the panes still follow; title and settings stay.
  window_.events.clear();
  dispatch_kv_pair(window_, "login", nullptr, 0);
  EXPECT_EQ(window_.events, (events{"login_state:2", "history:logged_in", "show", "layout"}));
}

TEST_F(EventDispatch, EventsMoveTheLoginStateAndAnythingElseIsOnlyLogged) {
  log_capture log(2);
  dispatch_kv_pair(window_, "event", "newcreate", 0);
  dispatch_kv_pair(window_, "event", "logoff", 0);
  EXPECT_EQ(window_.events, (events{"login_state:1", "login_state:3"}));

  window_.events.clear();
  dispatch_kv_pair(window_, "event", "LOGOFF", 0);
  dispatch_kv_pair(window_, "event", nullptr, 0);
  EXPECT_EQ(window_.events, events{});
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_tagged_data(), got unhandled event 'LOGOFF'.\n"));
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_tagged_data(), got unhandled event '(null)'.\n"));
}

TEST_F(EventDispatch, UnknownTagsKeysAndBadValuesOnlyWarn) {
  struct tag_case {
    const char* tag;
    bool warned;
  };
  const tag_case tags[] = {
      {"map", false}, {"b2", false},  {"bf3", false}, {"b0", true},
      {"bx", true},   {"bf0", true},  {"b99999999999", true}, {"Map", true},
  };
  for (const tag_case& c : tags) {
    log_capture log(2);
    dispatch_tagged_data(window_, c.tag, "", 0);
    EXPECT_EQ(log.contains("no handler for tag '" + std::string(c.tag) + "'"), c.warned) << c.tag;
  }

  log_capture log(2);
  dispatch_kv_pair(window_, "dirs", "ON", 0);
  dispatch_kv_pair(window_, "dirs", nullptr, 5);
  EXPECT_FALSE(log.contains("bad dirs string"));
  dispatch_kv_pair(window_, "dirs", "maybe", 0);
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_tagged_data(), bad dirs string 'maybe'.\n"));
  dispatch_kv_pair(window_, "weather", "rain", 0);
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_rx_kv_pair(), no handler for key 'weather', value 'rain'.\n"));
  EXPECT_EQ(window_.events, events{});
}

}  // namespace

// The server's tags and key/value events against a window that records what
// it is asked to do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/vexa_event_dispatch.h"
#include "app/vexa_packet_dispatch.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "config/tolvik_config.h"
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
  // The current directory is saved before moving into the test's own directory; TearDown moves
  // back, so later tests are not left in a removed directory.
  void SetUp() override {
    ASSERT_NE(getcwd(previous_, sizeof(previous_)), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }

  temp_dir dir_;
  // getcwd returns null when the path does not fit in 4096 bytes, and that fails SetUp.
  char previous_[4096] = {};
  recording_window window_;
};

// What login shows with every pane's setting on.
const events kPanesShown = {"automap_display", "fkeys_enabled",    "status_bar:1",       "sky_display:1",
                            "status_display:1", "status_flags:1 1 1"};

// a is taken by value, so the caller's list is never changed.
events joined(events a, const events& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(EventDispatch, LoginTakesTheFirstWordAsTheCharacterAndLogsIn) {
  // Only the first word, "Arden", becomes the session name, and the title uses that word.
  dispatch_kv_pair(window_, "login", "Arden the Bold", 0);
  EXPECT_EQ(window_.events, joined(joined({"title:Quorvane - Player Arden", "login_state:2", "history:logged_in"},
                                          kPanesShown),
                                   {"show", "layout"}));
  EXPECT_STREQ(vexa_client_system_config::instance().session_name(), "Arden");

  // Without a name the panes still follow; title and settings stay.
  window_.events.clear();
  // Without a name, the title event and the settings switch are left out, but the login state, the
  // history and the panes still follow.
  dispatch_kv_pair(window_, "login", nullptr, 0);
  EXPECT_EQ(window_.events, joined(joined({"login_state:2", "history:logged_in"}, kPanesShown), {"show", "layout"}));
}

TEST_F(EventDispatch, LoginShowsThePanesAsTheirSettingsSay) {
  TolvikConfig& config = TolvikConfig::instance();
  // These five settings are turned off; status_display stays on while any of the three gauges
  // (exp_display, hpbar_enable, enemy_hpbar_enable) is on.
  const tolvik_setting off[] = {tolvik_setting::status_bar, tolvik_setting::sky_bar, tolvik_setting::exp_display,
                                tolvik_setting::hpbar_enable, tolvik_setting::enemy_hpbar_enable};
  for (tolvik_setting s : off) config.set(s, 0);
  dispatch_kv_pair(window_, "login", nullptr, 0);
  EXPECT_TRUE(window_.has_event("status_bar:0"));
  EXPECT_TRUE(window_.has_event("sky_display:0"));
  EXPECT_TRUE(window_.has_event("status_display:0"));
  EXPECT_TRUE(window_.has_event("status_flags:0 0 0"));

  // One gauge setting is enough for the status display.
  config.set(tolvik_setting::exp_display, 1);
  window_.events.clear();
  dispatch_kv_pair(window_, "login", nullptr, 0);
  EXPECT_TRUE(window_.has_event("status_display:1"));
  // Turning only exp_display back on sets the middle flag.
  EXPECT_TRUE(window_.has_event("status_flags:0 1 0"));
  // The singleton outlives the test, so the settings go back to 1, the value the login test's
  // kPanesShown assumes.
  for (tolvik_setting s : off) config.set(s, 1);
}

TEST_F(EventDispatch, TagsReachTheirPanes) {
  struct tag_case {
    const char* tag;
    const char* data;
    int length;
    events expected;
  };
  // The recorded length, 49, is the 27 bytes of the first line with its newline plus the 22 bytes
  // of the second.
  const char group[] = "100 120 50 80 90 90 Aldric\n20 20 0 0 30 30 .wolf.";
  // The length argument limits how much data is used: "5 80 20" with 4 gives "5 80", "Look" with 2
  // gives "Lo", and undivert ignores its data.
  const tag_case cases[] = {
      {"group", group, static_cast<int>(sizeof(group) - 1), {"group:" + std::string(group) + "|49"}},
      {"xpp", "5 80 20", 7, {"exp:5 80 20"}},
      {"xpp", "", 0, {"exp:"}},
      {"xpp", "5 80 20", 4, {"exp:5 80"}},
      {"bf3", "Heal\nheal", 9, {"fkey:bf3|Heal\nheal"}},
      {"bf9", "", 0, {"fkey:bf9|"}},
      {"b2", "Kill goblin\nkill goblin", 23, {"hint_tag:b2|Kill goblin\nkill goblin"}},
      {"b2t", "Attacks the goblin", 18, {"hint_tag:b2t|Attacks the goblin"}},
      {"b12", "Look", 2, {"hint_tag:b12|Lo"}},
      {"map", "N..\n", 4, {"map:N..\n|4"}},
      {"append", "score", 5, {"append:score"}},
      {"divert", "who list", 8, {"divert:who list"}},
      {"divert", "whoever", 3, {"divert:who"}},
      {"unappend", "", 0, {"unappend"}},
      {"undivert", "ignored", 7, {"undivert"}},
  };
  for (const tag_case& c : cases) {
    window_.events.clear();
    dispatch_tagged_data(window_, c.tag, c.data, c.length);
    EXPECT_EQ(window_.events, c.expected) << c.tag << " " << c.data;
  }
}

TEST_F(EventDispatch, KeysReachTheirPanes) {
  struct key_case {
    const char* key;
    const char* value;
    int number;
    events expected;
  };
  // dirs without a value turns directions on and passes the number as exits (0x105 is 261); with a
  // value, only on or off is taken, in any case, and the number is ignored.
  const key_case cases[] = {
      {"dirs", nullptr, 0x105, {"directions_enabled:1", "exits:261"}},
      {"dirs", "ON", 7, {"directions_enabled:1"}},
      {"dirs", "off", 0, {"directions_enabled:0"}},
      {"ncombat", nullptr, 0, {"combat:0", "enemy:(none)|-1"}},
      {"combat", nullptr, 0, {"combat:1"}},
      {"areaname", "The Square", 0, {"area:The Square"}},
      {"areaname", nullptr, 0, {"area:(null)"}},
      {"walkfail", nullptr, 6, {"bump:6"}},
      {"bclear", nullptr, 0, {"reset_hints"}},
      {"config", "automap flash", 0, {"config:automap flash"}},
  };
  for (const key_case& c : cases) {
    window_.events.clear();
    dispatch_kv_pair(window_, c.key, c.value, c.number);
    EXPECT_EQ(window_.events, c.expected) << c.key << " " << (c.value ? c.value : "(none)");
  }
}

TEST_F(EventDispatch, PacketsReachTheirPanes) {
  tolvik_rpc::hpbar_data hp;
  hp.set_hp(90);
  hp.set_hp_max(100);
  hp.set_mana(40);
  hp.set_mana_max(50);
  hp.set_move(70);
  hp.set_move_max(80);
  dispatch_hpbar(window_, hp);
  tolvik_rpc::enemy_hp_data enemy;
  enemy.set_enemy_name("a rat");
  enemy.set_enemy_percent(35);
  dispatch_enemy_hp(window_, enemy);
  tolvik_rpc::icon_bar_data icons;
  icons.set_icon_1(1);
  icons.set_icon_3(1);
  icons.set_icon_5(1);
  icons.set_icon_6(1);
  dispatch_icon_bar(window_, icons);
  tolvik_rpc::sky_and_time sky;
  sky.set_outside(1);
  sky.set_sky_visible(1);
  sky.set_overcast(0);
  sky.set_sky_value_4(4);
  sky.set_minute(720);
  sky.set_printed_time_of_day_string("12:00 pm");
  dispatch_sky_and_time(window_, sky);
  // Only five icon values are recorded, so icon_6 appears nowhere in the event even though it is
  // set.
  EXPECT_EQ(window_.events, (events{"vitals:90 100 40 50 70 80", "enemy:a rat|35", "icons:1 0 1 0 1",
                                    "time_and_sky:12:00 pm|1 1 0 4 720"}));
}

TEST_F(EventDispatch, EventsMoveTheLoginStateAndAnythingElseIsOnlyLogged) {
  log_capture log(2);
  // newcreate sets login state 1 and logoff sets state 3.
  dispatch_kv_pair(window_, "event", "newcreate", 0);
  dispatch_kv_pair(window_, "event", "logoff", 0);
  EXPECT_EQ(window_.events, (events{"login_state:1", "login_state:3"}));

  window_.events.clear();
  // Event names are matched with their exact case, and a null value is logged as "(null)".
  dispatch_kv_pair(window_, "event", "LOGOFF", 0);
  dispatch_kv_pair(window_, "event", nullptr, 0);
  EXPECT_EQ(window_.events, events{});
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_tagged_data(), got unhandled event 'LOGOFF'.\n"));
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_tagged_data(), got unhandled event '(null)'.\n"));
}

// The current output display flashes while the player allows it; the word
// alone flashes nothing.
TEST_F(EventDispatch, ColorflashEventsFlashWithTheirArguments) {
  TolvikConfig& config = TolvikConfig::instance();
  const int before = config.get(tolvik_setting::colorflash_enable);
  struct flash_case {
    int enabled;
    const char* value;
    events expected;
  };
  // The colorflash keyword matches in any case; the word alone, or followed only by spaces,
  // flashes nothing, and a setting of 0 suppresses every flash.
  const flash_case cases[] = {
      {1, "colorflash ff0000 ffff00 40", {"colorflash:ff0000 ffff00 40"}},
      {1, "COLORFLASH 00ff00 20", {"colorflash:00ff00 20"}},
      {1, "colorflash", {}},
      {1, "colorflash   ", {}},
      {0, "colorflash ff0000 ffff00 40", {}},
  };
  for (const flash_case& c : cases) {
    config.set(tolvik_setting::colorflash_enable, c.enabled);
    window_.events.clear();
    dispatch_kv_pair(window_, "event", c.value, 0);
    EXPECT_EQ(window_.events, c.expected) << c.value << " enabled " << c.enabled;
  }
  // The singleton's setting is put back for later tests.
  config.set(tolvik_setting::colorflash_enable, before);
}

TEST_F(EventDispatch, UnknownTagsKeysAndBadValuesOnlyWarn) {
  struct tag_case {
    const char* tag;
    bool warned;
  };
  // b and bf tags need a number the handlers accept: 0, letters and an overlong number all warn,
  // and "Map" warns because tags are matched by exact case.
  const tag_case tags[] = {
      {"map", false}, {"b2", false},  {"bf3", false}, {"b0", true},
      {"bx", true},   {"bf0", true},  {"b99999999999", true}, {"Map", true},
  };
  window_.events.clear();
  for (const tag_case& c : tags) {
    // A new capture for each tag keeps one tag's warning from counting for the next.
    log_capture log(2);
    dispatch_tagged_data(window_, c.tag, "", 0);
    EXPECT_EQ(log.contains("no handler for tag '" + std::string(c.tag) + "'"), c.warned) << c.tag;
  }
  window_.events.clear();

  log_capture log(2);
  // A dirs value that is neither on nor off gets its own warning and sends no event.
  dispatch_kv_pair(window_, "dirs", "maybe", 0);
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_tagged_data(), bad dirs string 'maybe'.\n"));
  dispatch_kv_pair(window_, "weather", "rain", 0);
  EXPECT_TRUE(log.contains("Warning in vexa_mw::process_rx_kv_pair(), no handler for key 'weather', value 'rain'.\n"));
  EXPECT_EQ(window_.events, events{});
}

}  // namespace

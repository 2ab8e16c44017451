// The server's config commands against a private settings set and a target
// that records the flashes and the automap's switching.
#include "app/config_cmd_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "tests/support/log_capture.h"

namespace {

using calls = std::vector<std::string>;

// Records each flash and each automap switch as text, in call order. automap_shown reports the
// last value show_automap set, starting hidden at 0.
class recording_config_target : public config_cmd_target {
 public:
  calls seen;
  int automap = 0;

  int automap_shown() override { return automap; }
  void show_automap(int shown) override {
    seen.push_back("automap " + std::to_string(shown));
    automap = shown;
  }
  void flash_automap() override { seen.push_back("flash automap"); }
  void flash_hint_buttons() override { seen.push_back("flash hint buttons"); }
  void flash_status_display() override { seen.push_back("flash status display"); }
  void flash_popup_buttons() override { seen.push_back("flash popup buttons"); }
  void flash_main_display_frame() override { seen.push_back("flash main display"); }
  void flash_input_window() override { seen.push_back("flash input window"); }
};

class ConfigCommand : public ::testing::Test {
 protected:
  // Runs one command text against the private settings and the recording target.
  void run(const char* text) { config_cmd_process(target_, config_, text); }
  int setting(tolvik_setting which) const { return config_.get(which); }

  vexa_client_system_config system_;
  TolvikConfig config_{system_};
  recording_config_target target_;
};

TEST_F(ConfigCommand, EnableAndDisableSwitchTheirSetting) {
  struct switch_case {
    const char* pane;
    tolvik_setting setting;
  };
  // Each pane word followed by disable sets its setting to 0, and followed by enable sets it to 1;
  // upper-case ENABLE is accepted too. The pane names differ from their settings: status_bar
  // drives hpbar_enable, and exp_bar drives exp_display.
  const switch_case cases[] = {
      {"hint_buttons", tolvik_setting::hint_button_enable},
      {"fkey_buttons", tolvik_setting::fkey_button_display},
      {"status_bar", tolvik_setting::hpbar_enable},
      {"popup_buttons", tolvik_setting::popup_display},
      {"direction_buttons", tolvik_setting::direction_button_enable},
      {"exp_bar", tolvik_setting::exp_display},
  };
  for (const switch_case& c : cases) {
    run((std::string(c.pane) + " disable").c_str());
    EXPECT_EQ(setting(c.setting), 0) << c.pane;
    run((std::string(c.pane) + " ENABLE").c_str());
    EXPECT_EQ(setting(c.setting), 1) << c.pane;
  }
  EXPECT_EQ(target_.seen, calls{}) << "switching flashes nothing";
}

TEST_F(ConfigCommand, FlashSwitchesThePaneOnFirst) {
  struct flash_case {
    const char* text;
    tolvik_setting setting;
    const char* flash;
  };
  // Flashing a pane that is switched off sets its setting to 1 and makes its one flash call. The
  // setting is reset to 0 before each case so that the switch-on is seen.
  const flash_case cases[] = {
      {"hint_buttons flash", tolvik_setting::hint_button_enable, "flash hint buttons"},
      {"status_bar flash", tolvik_setting::hpbar_enable, "flash status display"},
      {"popup_buttons flash", tolvik_setting::popup_display, "flash popup buttons"},
  };
  for (const flash_case& c : cases) {
    config_.set(c.setting, 0);
    target_.seen.clear();
    run(c.text);
    EXPECT_EQ(setting(c.setting), 1) << c.text;
    EXPECT_EQ(target_.seen, calls{c.flash});
  }
  target_.seen.clear();
  // The main and input windows have no setting here, so flash only calls their flash.
  run("main_window flash");
  run("input_window flash");
  EXPECT_EQ(target_.seen, (calls{"flash main display", "flash input window"}));
}

TEST_F(ConfigCommand, TheAutomapIsSwitchedOnlyWhenItsVisibilityChanges) {
  // The target starts with automap 0, so the first flash shows the automap before flashing it.
  // After enable it is already shown and only flashes. Disabling twice hides it once, because the
  // second call finds it hidden.
  run("automap flash");
  EXPECT_EQ(target_.seen, (calls{"automap 1", "flash automap"})) << "a hidden automap is shown, then flashes";
  target_.seen.clear();
  run("automap enable");
  run("automap flash");
  EXPECT_EQ(target_.seen, calls{"flash automap"});
  target_.seen.clear();
  run("automap disable");
  run("automap disable");
  EXPECT_EQ(target_.seen, calls{"automap 0"});
}

TEST_F(ConfigCommand, BadCommandsOnlyLogAndChangeNothing) {
  struct bad_case {
    const char* text;
    const char* logged;  // null: nothing
  };
  // Null and empty text log the same warning, and an unknown pane logs the whole text. A known
  // pane with a bad action word logs that word, and a lone pane word with no action logs nothing.
  const bad_case cases[] = {
      {nullptr, "Warning in vexa_mw::config_cmd_process() - got null string?\n"},
      {"", "Warning in vexa_mw::config_cmd_process() - got null string?\n"},
      {"weather flash", "Warning in vexa_mw::config_cmd_process() - got unknown command 'weather flash'.\n"},
      {"automap", nullptr},
      {"automap spin", "Error in vexa_mw::parse_cmd_automap(), bad command 'spin'.\n"},
      {"fkey_buttons flash", "Error in vexa_mw::parse_cmd_fkey_buttons(), bad command 'flash'.\n"},
      {"direction_buttons flash", "Error in vexa_mw::parse_cmd_direction_buttons(), bad command 'flash'.\n"},
      {"exp_bar flash", "Error in vexa_mw::parse_cmd_exp_bar(), bad command 'flash'.\n"},
      {"main_window enable", "Error in vexa_mw::parse_cmd_main_display(), bad command 'enable'.\n"},
      {"input_window disable", "Error in vexa_mw::parse_cmd_input_window(), bad command 'disable'.\n"},
      {"popup_buttons off", "Error in vexa_mw::parse_cmd_popup_display(), bad command 'off'.\n"},
      {"status_bar off", "Error in vexa_mw::parse_cmd_status_bar(), bad command 'off'.\n"},
      {"hint_buttons off", "Error in vexa_mw::parse_cmd_hint_buttons(), bad command 'off'.\n"},
  };
  for (const bad_case& c : cases) {
    // Each case gets its own capture at level 2, so only that command's output is compared.
    log_capture log(2);
    run(c.text);
    if (c.logged) {
      EXPECT_EQ(log.text(), c.logged) << (c.text ? c.text : "(null)");
    } else {
      EXPECT_EQ(log.text(), "") << c.text;
    }
  }
  // No case flashed or switched anything, and both settings keep the value 1 they start with in a
  // fresh settings set.
  EXPECT_EQ(target_.seen, calls{});
  EXPECT_EQ(setting(tolvik_setting::hpbar_enable), 1);
  EXPECT_EQ(setting(tolvik_setting::popup_display), 1);
}

}  // namespace

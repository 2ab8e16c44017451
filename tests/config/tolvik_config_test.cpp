/*
 * Exercises how TolvikConfig keeps a default set and a loaded named character set, switches
 * between them, and writes each named set as char_configs/<name>.cfg in a temporary data
 * directory. A switch saves the outgoing set first, then loads the named file or copies the
 * outgoing set into a new one, and shows the result through the recorded effects. The tests pin
 * down the order of effect calls on a start, a switch and a reset. They also check which names may
 * become file names and how a failed save is reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "tests/config/config_fixture.h"
#include "tests/config/recording_effects.h"
#include "tests/support/log_capture.h"

namespace {

using S = tolvik_setting;

class TolvikConfigManager : public ::testing::Test {
 protected:
  // The effects are attached before any test step, so every call from the first switch onward is
  // recorded.
  TolvikConfigManager() { config.set_effects(&fx); }
  std::string char_file(const std::string& name) const { return data.file("char_configs/" + name + ".cfg"); }
  std::string char_files() const { return list_directory(data.file("char_configs")); }

  // The directory is built first, so it exists before anything writes; config is declared last
  // because it is built from system.
  temp_data_directory data;
  vexa_client_system_config system;
  recording_effects fx;
  TolvikConfig config{system};
};

TEST_F(TolvikConfigManager, NoNameMeansTheDefaultSetWhichIsNeverSaved) {
  // A null name and an empty name both give the default set.
  EXPECT_EQ(config.get_or_load(nullptr), config.get_or_load(""));
  character_config* defaults = config.get_or_load("");
  EXPECT_EQ(defaults->get_name(), nullptr);
  EXPECT_STREQ(defaults->get_font(), "Monospace 9") << "takes the shared font";
  log_capture log(3);
  // With only the default set active there is nothing to save, so the call just logs and leaves
  // the disk alone.
  config.save_character_config_file();
  EXPECT_TRUE(log.contains("TolvikConfig::save_character_config_file() - no config loaded, doing nothing.\n"));
  EXPECT_EQ(char_files(), "");
}

TEST_F(TolvikConfigManager, ANewCharacterStartsFromThePreviousOneAndThePreviousOneIsSavedFirst) {
  log_capture log(2);
  // The first named set is copied from the defaults, which appear as an empty base name in the
  // log.
  config.switch_to_character("Ann");
  EXPECT_TRUE(log.contains("TolvikConfig::get_or_load() - creating new config 'Ann' based on ''\n"));
  config.set(S::status_bar, 0);
  config.set(S::input_height, 200);
  config.store_popup(config.lookup_popup("Who"));
  EXPECT_EQ(char_files(), "") << "a new set is written at the next save";

  log.clear();
  // The switch saves Ann first, then creates Bob from Ann's current values, popups included.
  config.switch_to_character("Bob");
  EXPECT_TRUE(log.contains("TolvikConfig::get_or_load() - creating new config 'Bob' based on 'Ann'\n"));
  EXPECT_EQ(char_files(), "Ann.cfg");
  EXPECT_NE(read_file(char_file("Ann")).find("<input_height>200</input_height>"), std::string::npos);
  EXPECT_STREQ(config.active().get_name(), "Bob");
  EXPECT_EQ(config.get(S::status_bar), 0);
  EXPECT_EQ(config.get(S::input_height), 200);
  EXPECT_STREQ(config.active().popups().front().name, "Who");

  config.set(S::input_height, 300);
  // Back to Ann: Bob is saved with 300, and Ann comes from her own file with 200 instead of from
  // Bob's values.
  config.switch_to_character("Ann");
  EXPECT_TRUE(log.contains("TolvikConfig::get_or_load() - load of config 'Ann' success.\n"));
  EXPECT_EQ(config.get(S::input_height), 200) << "Ann's own file";
  EXPECT_EQ(char_files(), "Ann.cfg Bob.cfg");
  EXPECT_NE(read_file(char_file("Bob")).find("<input_height>300</input_height>"), std::string::npos);

  log.clear();
  // An already loaded name returns the active set itself, not a second copy.
  character_config* again = config.get_or_load("Ann");
  EXPECT_EQ(again, &config.active());
  EXPECT_TRUE(log.contains("TolvikConfig::get_or_load() - got already loaded config 'Ann'.\n"));
}

TEST_F(TolvikConfigManager, TheActiveSetFollowsAReplacedLoadedSet) {
  config.switch_to_character("Ann");
  // Loading a new name replaces Ann as the loaded set, and the active set moves to Bob with it.
  config.get_or_load("Bob");
  EXPECT_STREQ(config.active().get_name(), "Bob");
  EXPECT_EQ(config.get(S::input_height), 48);
}

TEST_F(TolvikConfigManager, NamesThatCouldChangeThePathNeverReachTheFileSystem) {
  config.switch_to_character("Ann");
  config.set(S::input_height, 111);
  const std::string too_long(252, 'n');
  // Refused names include any path separator, a .. anywhere in the name, control characters and
  // DEL. A 252-byte name is refused too, since with .cfg it would make 256 bytes.
  const char* refused[] = {"../evil", "..", "a/b", "/etc/passwd", "a\\b", "a\nb", "tab\tname", "del\x7f",
                           "x..y", too_long.c_str()};
  for (const char* name : refused) {
    log_capture log(1);
    fx.calls.clear();
    EXPECT_EQ(config.get_or_load(name), nullptr) << name;
    // A refused switch falls back to the default set instead of staying on Ann, and writes
    // nothing, not even Ann's file.
    config.switch_to_character(name);
    EXPECT_EQ(&config.active(), config.get_or_load("")) << "stays on the defaults: " << name;
    EXPECT_EQ(config.get(S::input_height), 48) << name;
    EXPECT_TRUE(log.contains("Error in TolvikConfig::get_or_load(), config name is not a plain file name.  Using "
                             "defaults.\n"))
        << name;
    EXPECT_EQ(list_directory(data.path()), "") << "nothing written for " << name;
  }
  // Ann stays the loaded set while the defaults are active, so this save still writes Ann.cfg.
  config.save_character_config_file();
  EXPECT_EQ(char_files(), "Ann.cfg") << "the loaded set is still the one saved";

  const std::string longest(251, 'n');
  // Accepted names may hold spaces, quotes, non-ASCII bytes and single dots anywhere. A 251-byte
  // name is accepted, which with .cfg makes 255 bytes.
  const char* plain[] = {"Bob", "Zo\xc3\xab", "O'Neil", "a.b", ".hidden", "with space", longest.c_str()};
  for (const char* name : plain) {
    config.switch_to_character(name);
    EXPECT_STREQ(config.active().get_name(), name);
  }
  config.save_character_config_file();
  EXPECT_NE(read_file(char_file(longest)), "") << "the longest name fits";
  EXPECT_NE(read_file(char_file("with space")), "");
  EXPECT_NE(read_file(char_file("Zo\xc3\xab")), "");
}

TEST_F(TolvikConfigManager, BootUsesThePreviousCharacterAndAppliesItsFonts) {
  config.switch_to_character("Ann");
  config.set_main_font("Serif 13", 13);
  config.set_button_font("Sans 8", 8);
  config.set(S::compact_mode, 1);
  config.save_character_config_file();

  struct boot_case {
    const char* name;
    const char* log_line;
    std::vector<std::string> calls;
  };
  // setup_default_config shows only the fonts and compact mode. A refused or missing name gives
  // the same calls as an empty one, but logs its own line.
  const boot_case cases[] = {
      {"Ann", "TolvikConfig::setup_default_config() - trying to use previous config 'Ann'.\n",
       {"main_font 'Serif 13' 13", "button_font 'Sans 8' 8", "compact 1"}},
      {"", "TolvikConfig::setup_default_config() - no previous config specified, using default.\n",
       {"main_font 'Monospace 9' 9", "button_font 'Monospace 9' 9", "compact 0"}},
      {"../Ann", "TolvikConfig::setup_default_config() - unable to load or find previous config, using default.\n",
       {"main_font 'Monospace 9' 9", "button_font 'Monospace 9' 9", "compact 0"}},
  };
  for (const auto& c : cases) {
    vexa_client_system_config boot_system;
    TolvikConfig boot(boot_system);
    recording_effects boot_fx;
    boot.set_effects(&boot_fx);
    log_capture log(3);
    boot.setup_default_config(c.name);
    EXPECT_TRUE(log.contains(c.log_line)) << c.name << "\n" << log.text();
    EXPECT_EQ(boot_fx.calls, c.calls) << c.name;
  }
}

TEST_F(TolvikConfigManager, SwitchingAppliesThemesWindowAndFontsThenKeepsTheFontsInUse) {
  config.switch_to_character("Ann");
  config.set(S::current_theme, 60);
  config.set(S::current_background_theme, 40);
  config.set(S::theme_bg_setting, 2);
  // An unparsable font name is still passed on as stored.
  config.set_main_font("Unparsable", 12);
  config.save_character_config_file();
  config.switch_to_character("Bob");

  fx.calls.clear();
  // The recorder reports the font the toolkit ended up using after main_font.
  fx.main_font = "Monospace 12";
  fx.main_font_size = 12;
  config.switch_to_character("Ann");
  // A switch shows themes, palette and the other display settings, then apply_configuration, then
  // the stored main font, the button font and compact mode last.
  const std::vector<std::string> expected = {
      "background_theme 40 2",     "button_theme 60", "palette 0",       "keypad_walking 1",
      "pushthrough 0",             "url_detection 1", "tooltips 1",      "speech_rate 101",
      "speech 0",                  "status_dirty",    "apply_configuration",
      "main_font 'Unparsable' 12", "button_font 'Monospace 9' 9", "compact 0",
  };
  EXPECT_EQ(fx.calls, expected);
  EXPECT_STREQ(config.get_font(), "Monospace 12") << "the font the toolkit really uses is kept";
}

// A character file that cannot be written: the save says so, with the
// reason, and the settings stay in effect.
TEST_F(TolvikConfigManager, AFailedSaveTellsTheEffectsWhy) {
  config.switch_to_character("Ann");
  config.set(S::input_height, 120);
  // The parent may not exist yet because nothing has been saved, so its result is ignored.
  mkdir(data.file("char_configs").c_str(), 0700);
  ASSERT_EQ(mkdir(char_file("Ann").c_str(), 0700), 0) << "a folder where the file goes";
  fx.calls.clear();
  log_capture log(1);
  EXPECT_EQ(config.save_character_config_file(), 0);
  ASSERT_EQ(fx.calls.size(), 1u);
  // The failure reaches the effects exactly once, with the path and the system's reason.
  EXPECT_EQ(fx.calls[0], "not saved Ann: '" + char_file("Ann") + "' cannot be written (Is a directory)");
  EXPECT_TRUE(log.contains("Error in TolvikConfig::save_character_config_file(), settings of 'Ann' not saved"));
  EXPECT_EQ(config.get(S::input_height), 120);
  rmdir(char_file("Ann").c_str());
  // With the directory gone, the same save returns 1.
  EXPECT_EQ(config.save_character_config_file(), 1);
  EXPECT_EQ(fx.calls.size(), 1u) << "a save that works says nothing";
}

// A start, a switch of character and a reset show the settings through one
// path: the same settings give the same effects, whichever way they came.
TEST_F(TolvikConfigManager, AStartASwitchAndAResetShowTheSettingsAlike) {
  config.switch_to_character("Ann");
  const std::pair<S, int> chosen[] = {
      {S::current_theme, 60},     {S::current_background_theme, 40}, {S::theme_bg_setting, 4},
      {S::font_colors_setting, 2}, {S::keypad_walking, 0},          {S::cmd_pushthrough, 1},
      {S::url_hotlinking, 0},     {S::button_tooltips, 0},            {S::compact_mode, 1},
      {S::speech_enable, 1},      {S::speech_rate, -30},
  };
  for (const auto& [setting, value] : chosen) config.set(setting, value);
  config.set_main_font("Serif 13", 13);
  config.save_character_config_file();

  for (int logged_in = 0; logged_in <= 1; ++logged_in) {
    // The start: the set is chosen before the window exists, then shown.
    vexa_client_system_config boot_system;
    TolvikConfig boot(boot_system);
    // The set is loaded before any effects are attached, as at a start, and is shown only by
    // apply_active_config(true).
    boot.setup_default_config("Ann");
    recording_effects boot_fx;
    boot_fx.is_logged_in = logged_in;
    boot.set_effects(&boot_fx);
    boot.apply_active_config(true);

    vexa_client_system_config switch_system;
    TolvikConfig switched(switch_system);
    recording_effects switch_fx;
    switch_fx.is_logged_in = logged_in;
    // Tells the switch which font the toolkit settled on, so the reset below still keeps Serif 13.
    switch_fx.main_font = "Serif 13";  // what the toolkit made of it
    switch_fx.main_font_size = 13;
    switched.set_effects(&switch_fx);
    switched.switch_to_character("Ann");
    // A start and a switch to the same file must produce identical calls, fonts included.
    EXPECT_EQ(boot_fx.calls, switch_fx.calls) << "logged in " << logged_in;
    const std::vector<std::string> shown = {"background_theme 40 4", "button_theme 60", "palette 1",
                                            "keypad_walking 0", logged_in ? "pushthrough 1" : "pushthrough 0",
                                            "url_detection 0", "tooltips 0", "speech_rate -30", "speech 1",
                                            "status_dirty", "apply_configuration",
                                            "main_font 'Serif 13' 13", "button_font 'Monospace 9' 9", "compact 1"};
    EXPECT_EQ(switch_fx.calls, shown);

    // A reset shows what a fresh set shows, but keeps the fonts.
    switch_fx.calls.clear();
    switched.reset_to_defaults();
    vexa_client_system_config fresh_system;
    TolvikConfig fresh(fresh_system);
    recording_effects fresh_fx;
    fresh_fx.is_logged_in = logged_in;
    fresh.set_effects(&fresh_fx);
    // apply_active_config(false) on a fresh set must match the reset: the same calls, with no font
    // calls.
    fresh.apply_active_config(false);
    EXPECT_EQ(switch_fx.calls, fresh_fx.calls) << "logged in " << logged_in;
    EXPECT_STREQ(switched.get_font(), "Serif 13");
  }
}

}  // namespace

/*
 * Drives TolvikConfig through a recording_effects double that logs each effect call as a string,
 * and compares the recorded calls with what each setting change should show. Values set before
 * set_effects is called record nothing, so a case can reach its starting state without adding to
 * its expected calls. Further tests cover which settings stay silent when set to their current
 * value and what a reset shows. They also cover how system audio starts, stops and falls back
 * while saving its flag through the system configuration, and how popup geometry is kept per name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "tests/config/config_fixture.h"
#include "tests/config/recording_effects.h"
#include "tests/support/log_capture.h"

namespace {

using calls = std::vector<std::string>;
using S = tolvik_setting;

// One table row holds optional quiet starting values, the single change under test, whether the
// effects report a logged-in session, and the exact calls that change must produce, in order.
struct setter_case {
  const char* name;
  std::vector<std::pair<S, int>> before;  // set quietly first
  S setting;
  int value;
  int logged_in;
  calls expected;
};

// What each change shows, from the default settings.
TEST(TolvikConfigSetters, EachChangeShowsWhatItsSettingShows) {
  // A background theme change passes the default style 3 along with it, and a style change passes
  // the default theme 2. The bar flags come out as enemy, exp and hp bar, so turning the enemy bar
  // off gives 0 1 1. status_display is called only when logged in, with 0 once every bar is off.
  // pushthrough shows the value only when logged in and 0 otherwise. Button theme 7 produces no
  // check call.
  const setter_case cases[] = {
      {"docked map", {}, S::automap_docked, 0, 0, {"check 71 0", "redock", "status_dirty"}},
      {"automap", {}, S::automap_display, 0, 0, {"check 70 0", "redock", "status_dirty"}},
      {"automap size", {}, S::automap_size, 13, 0, {}},
      {"background green", {}, S::current_background_theme, 60, 0,
       {"check 41 1", "background_theme 60 3", "status_dirty"}},
      {"background yellow", {}, S::current_background_theme, 0, 0,
       {"check 39 1", "background_theme 0 3", "status_dirty"}},
      {"style bubbles", {}, S::theme_bg_setting, 4, 0, {"check 60 1", "background_theme 2 4", "status_dirty"}},
      {"style maze3", {}, S::theme_bg_setting, 5, 0, {"check 59 1", "background_theme 2 5", "status_dirty"}},
      {"style none", {}, S::theme_bg_setting, 0, 0, {"check 55 1", "background_theme 2 0", "status_dirty"}},
      {"buttons grey", {}, S::current_theme, 90, 0, {"check 54 1", "button_theme 90", "status_dirty"}},
      {"buttons red", {}, S::current_theme, 2, 0, {"check 46 1", "button_theme 2", "status_dirty"}},
      {"buttons without an entry", {}, S::current_theme, 7, 0, {"button_theme 7", "status_dirty"}},
      {"tooltips", {}, S::button_tooltips, 0, 0, {"check 26 0", "tooltips 0"}},
      {"channel dupes", {}, S::channel_window_dupe, 0, 0, {"status_dirty"}},
      {"channel height", {}, S::channel_window_height, 40, 0, {"layout_dirty"}},
      {"channel window", {}, S::channel_window_enable, 1, 0, {"channel_window 1", "layout_dirty"}},
      {"color flash", {}, S::colorflash_enable, 0, 0, {"check 25 0", "status_dirty"}},
      {"scrollback lines", {}, S::scrollback_lines, 5000, 0, {"scrollback_lines 5000"}},
      {"pushthrough logged in", {}, S::cmd_pushthrough, 1, 1, {"check 27 1", "pushthrough 1"}},
      {"pushthrough at login prompt", {}, S::cmd_pushthrough, 1, 0, {"check 27 1", "pushthrough 0"}},
      {"separator", {}, S::cmd_separator, 0, 0, {"check 28 0", "status_dirty"}},
      {"compact", {}, S::compact_mode, 1, 0, {"check 34 1", "compact 1"}},
      {"direction buttons", {}, S::direction_button_enable, 1, 0, {"check 12 1", "layout_dirty"}},
      {"enemy bar logged in", {}, S::enemy_hpbar_enable, 0, 1,
       {"check 18 0", "status_flags 0 1 1", "status_display 1", "layout_dirty"}},
      {"exp bar logged out", {}, S::exp_display, 0, 0, {"check 17 0", "status_flags 1 0 1", "layout_dirty"}},
      {"last bar off hides the display", {{S::enemy_hpbar_enable, 0}, {S::exp_display, 0}}, S::hpbar_enable, 0, 1,
       {"check 16 0", "status_flags 0 0 0", "status_display 0", "layout_dirty"}},
      {"one bar on shows it", {{S::enemy_hpbar_enable, 0}, {S::exp_display, 0}, {S::hpbar_enable, 0}}, S::exp_display,
       1, 1, {"check 17 1", "status_flags 0 1 0", "status_display 1", "layout_dirty"}},
      {"fkey buttons", {}, S::fkey_button_display, 0, 0, {"check 13 0", "layout_dirty"}},
      {"bright colors", {}, S::font_colors_setting, 1, 0, {"palette 3", "status_dirty"}},
      {"zmud colors", {}, S::font_colors_setting, 2, 0, {"palette 1", "status_dirty"}},
      {"gmud colors", {}, S::font_colors_setting, 3, 0, {"palette 2", "status_dirty"}},
      {"default colors", {{S::font_colors_setting, 2}}, S::font_colors_setting, 0, 0, {"palette 0", "status_dirty"}},
      {"group off", {}, S::group_status_display, 0, 0, {"check 19 1", "hide_group", "layout_dirty"}},
      {"group horizontal", {}, S::group_status_display, 2, 0, {"check 20 1", "layout_dirty"}},
      {"group vertical", {{S::group_status_display, 0}}, S::group_status_display, 1, 0, {"check 21 1", "layout_dirty"}},
      {"bar invert", {}, S::group_status_inverted_bars, 0, 0, {"check 22 0"}},
      {"hint buttons", {}, S::hint_button_enable, 0, 0, {"check 11 0", "layout_dirty"}},
      {"input height", {}, S::input_height, 100, 0, {"layout_dirty"}},
      {"keypad", {}, S::keypad_walking, 0, 0, {"check 30 0", "keypad_walking 0"}},
      {"layout embedded", {}, S::current_layout, 0, 0, {"check 7 1", "redock", "status_dirty"}},
      {"layout left top", {}, S::current_layout, 1, 0, {"check 8 1", "redock", "status_dirty"}},
      {"layout left bottom", {{S::current_layout, 0}}, S::current_layout, 2, 0, {"check 9 1", "redock", "status_dirty"}},
      {"local echo", {}, S::local_echo, 0, 0, {"check 29 0"}},
      {"locking scrollback", {}, S::locking_scrollback_enable, 1, 0, {"check 32 1"}},
      {"main scrollbar", {}, S::mw_scrollbar_enable, 0, 0, {"check 31 0", "main_scrollbar 0", "layout_dirty"}},
      {"popup buttons", {}, S::popup_display, 0, 0, {"check 10 0", "layout_dirty"}},
      {"sky bar logged in", {}, S::sky_bar, 0, 1, {"check 15 0", "sky_display 0", "layout_dirty"}},
      {"sky bar logged out", {}, S::sky_bar, 0, 0, {"check 15 0", "layout_dirty"}},
      {"status bar logged in", {}, S::status_bar, 0, 1, {"check 14 0", "status_bar 0", "layout_dirty"}},
      {"status bar logged out", {}, S::status_bar, 0, 0, {"check 14 0", "layout_dirty"}},
      {"url linking", {}, S::url_hotlinking, 0, 0, {"check 33 0", "url_detection 0"}},
      {"speech", {}, S::speech_enable, 1, 0, {"check 115 1", "speech 1"}},
      {"speech off", {{S::speech_enable, 1}}, S::speech_enable, 0, 0, {"check 115 0", "speech 0"}},
      {"speaking own commands", {}, S::speech_echo, 1, 0, {"check 116 1"}},
      {"commands not cutting speech", {}, S::speech_cut, 0, 0, {"check 117 0"}},
      {"a log of every session", {}, S::log_every_session, 1, 0, {"check 122 1"}},
      {"speech rate", {}, S::speech_rate, -40, 0, {"speech_rate -40"}},
      {"the service's rate again", {{S::speech_rate, 20}}, S::speech_rate, kSpeechRateOfService, 0,
       {"speech_rate 101"}},
  };
  // A fresh pair for each case, so every case starts from the defaults and not from the previous
  // row.
  for (const auto& c : cases) {
    vexa_client_system_config system;
    TolvikConfig config(system);
    // Set before effects are attached, so these record nothing.
    for (const auto& [setting, value] : c.before) config.set(setting, value);
    recording_effects fx;
    fx.is_logged_in = c.logged_in;
    config.set_effects(&fx);
    config.set(c.setting, c.value);
    EXPECT_EQ(fx.calls, c.expected) << c.name;
    // The value is stored even when the effect shows something else, as with pushthrough at the
    // login prompt.
    EXPECT_EQ(config.get(c.setting), c.value) << c.name;
  }
}

TEST(TolvikConfigSetters, OnlyTheListedSettingsIgnoreAnUnchangedValue) {
  // These settings return early when given their current value, and every other setting still
  // calls its effects. A new setting that should stay silent must be added to one of these two
  // sets.
  const std::set<S> quiet_when_unchanged = {
      S::current_background_theme, S::theme_bg_setting,     S::current_theme,       S::channel_window_enable,
      S::direction_button_enable,  S::enemy_hpbar_enable,   S::exp_display,         S::hpbar_enable,
      S::fkey_button_display,      S::font_colors_setting,  S::group_status_display, S::hint_button_enable,
      S::current_layout,           S::mw_scrollbar_enable,  S::popup_display,       S::sky_bar,
      S::status_bar,               S::scrollback_lines,
  };
  const std::set<S> without_any_effect = {S::automap_size};
  // Walks every setting by enum index, so the settings must run densely from 0 to
  // kTolvikSettingCount - 1.
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    const S setting = static_cast<S>(i);
    vexa_client_system_config system;
    TolvikConfig config(system);
    recording_effects fx;
    config.set_effects(&fx);
    // Setting a value to itself shows whether the setter skips an unchanged value.
    config.set(setting, config.get(setting));
    const bool quiet = quiet_when_unchanged.count(setting) || without_any_effect.count(setting);
    EXPECT_EQ(fx.calls.empty(), quiet) << tolvik_setting_info_of(setting).key;
  }
}

TEST(TolvikConfigSetters, ResetRestoresDefaultsButNotFontsAndShowsThemEverywhere) {
  vexa_client_system_config system;
  TolvikConfig config(system);
  recording_effects fx;
  fx.is_logged_in = 1;
  config.set_effects(&fx);
  config.set(S::cmd_pushthrough, 1);
  config.set(S::local_echo, 0);
  config.set(S::status_bar, 0);
  config.set(S::input_height, 300);
  config.set(S::current_theme, 80);
  config.set(S::compact_mode, 1);
  // The font is set before the reset and must survive it.
  config.set_main_font("Serif 14", 14);
  // Calls from the setup are dropped, so only the reset's own calls are compared.
  fx.calls.clear();

  config.reset_to_defaults();
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    const S setting = static_cast<S>(i);
    EXPECT_EQ(config.get(setting), tolvik_setting_info_of(setting).default_value) << tolvik_setting_info_of(setting).key;
  }
  EXPECT_STREQ(config.get_font(), "Serif 14");
  EXPECT_EQ(config.get_font_size(), 14);
  // A reset shows one fixed sequence with no font calls, ending in compact mode after
  // apply_configuration. pushthrough shows 0 despite the logged-in session because its default is
  // 0.
  const calls expected = {"background_theme 2 3", "button_theme 1",  "palette 0",  "keypad_walking 1",
                          "pushthrough 0",        "url_detection 1", "tooltips 1", "speech_rate 101",
                          "speech 0",             "status_dirty",    "apply_configuration", "compact 0"};
  EXPECT_EQ(fx.calls, expected);
}

// One audio case: the flag stored beforehand, the requested state, whether the device start
// succeeds, the expected calls, and the flag that must remain.
struct audio_case {
  const char* name;
  int flag_before;
  int on;
  int audio_starts;
  calls expected;
  int flag_after;
};

TEST(TolvikConfigSetters, SystemAudioStartsAndStopsTheOutputAndFallsBackWhenItCannotStart) {
  const audio_case cases[] = {
      {"unchanged", 1, 1, 1, {}, 1},
      {"off", 1, 0, 1, {"status_dirty", "stop_audio", "check 35 0"}, 0},
      {"on", 0, 1, 1, {"status_dirty", "start_audio", "check 35 1"}, 1},
      {"on but no device", 0, 1, 0, {"status_dirty", "start_audio", "check 35 0"}, 0},
  };
  // One directory serves all cases; each case overwrites the same file.
  temp_data_directory data;
  for (const auto& c : cases) {
    vexa_client_system_config system;
    {
      log_capture quiet(0);
      // A silent load of the missing file gives the system configuration a file name for the save
      // below.
      system.load_system_config_file("quorvane.cfg");
    }
    system.set_system_audio(c.flag_before);
    // Saved so that the reload at the end has a file to read even when SetSystemAudio writes
    // nothing.
    system.save_system_config_file();
    TolvikConfig config(system);
    recording_effects fx;
    fx.audio_starts = c.audio_starts;
    config.set_effects(&fx);
    log_capture log(1);
    // Calls come in order: status_dirty, then starting or stopping the output, then the check
    // mark. A failed start leaves the mark and the flag at 0, and that 0 is what gets saved.
    config.SetSystemAudio(c.on);
    EXPECT_EQ(fx.calls, c.expected) << c.name;
    EXPECT_EQ(log.contains("TolvikConfig::SetSystemAudio() - unable to start audio.  Disabling.\n"), !c.audio_starts)
        << c.name;
    EXPECT_EQ(config.get_system_audio(), c.flag_after) << c.name;
    vexa_client_system_config reloaded;
    ASSERT_EQ(reloaded.load_system_config_file("quorvane.cfg"), 1) << c.name;
    EXPECT_EQ(reloaded.get_system_audio(), c.flag_after) << c.name << ": the flag is saved";
  }
}

TEST(TolvikConfigSetters, PopupGeometryIsLookedUpByExactNameAndStored) {
  vexa_client_system_config system;
  TolvikConfig config(system);
  // An unknown name gives a record with that name, x and y of 48, and every size field at 0.
  popup_geometry fresh = config.lookup_popup("Map");
  EXPECT_STREQ(fresh.name, "Map");
  EXPECT_EQ(fresh.x, 48);
  EXPECT_EQ(fresh.y, 48);
  EXPECT_EQ(fresh.width + fresh.height + fresh.columns + fresh.rows, 0);

  fresh.x = 10;
  fresh.columns = 80;
  fresh.width = 640;
  config.store_popup(fresh);
  // A name differing only in case is another popup, so it starts from the fresh values.
  popup_geometry other = config.lookup_popup("map");
  EXPECT_EQ(other.x, 48) << "names compare byte for byte";
  other.y = 5;
  config.store_popup(other);
  fresh.x = 20;
  // Storing Map again overwrites its first record instead of adding a third.
  config.store_popup(fresh);

  const popup_geometry back = config.lookup_popup("Map");
  EXPECT_EQ(back.x, 20);
  EXPECT_EQ(back.columns, 80);
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(config.lookup_popup("map").y, 5);
  int records = 0;
  for (const auto& record : config.active().popups()) {
    (void)record;
    ++records;
  }
  EXPECT_EQ(records, 2) << "storing an existing name overwrites it";
}

}  // namespace

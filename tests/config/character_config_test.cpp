/*
 * Tests saving a character's setting set to char_configs/<name>.cfg in the data directory, reading
 * it back through read_named_config from an in-memory XML reader, and the in-memory copy, defaults
 * and font setters. Each file test first builds a temp_data_directory so that saves land in a
 * fresh directory. It then either compares the written bytes exactly or loads them into a second
 * character_config and compares the values. Load tests feed hand-built documents through load_from
 * and single_config to check range correction, older keys, key case, name matching and the cap on
 * popup records.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "config/character_config.h"
#include "config/character_config_file.h"
#include "tests/config/config_fixture.h"
#include "tests/config/xml_test_streams.h"
#include "tests/support/log_capture.h"

namespace {

using S = tolvik_setting;

// Loads the named set from file contents, as the manager does from a file.
int load_from(const std::string& bytes, const char* name, character_config* config) {
  // Returns what read_named_config returns: the tests expect 1 when a set named name was read and
  // 0 otherwise, and config keeps whatever was read in either case.
  string_xml_reader reader(bytes);
  return read_named_config(reader, name, config);
}

// Children are pasted in as raw XML, so callers must write any markup escaped themselves;
// single_config("Bob", "<x>1</x>") gives "<single_config>\n
// <name>Bob</name>\n<x>1</x></single_config>\n".
std::string single_config(const std::string& name, const std::string& children) {
  return "<single_config>\n  <name>" + name + "</name>\n" + children + "</single_config>\n";
}

TEST(CharacterConfigFile, SavesEveryKeyInItsOrderWithThePopupList) {
  temp_data_directory data;
  // The button font text holds < and >, which the expected file shows written as &lt; and &gt;.
  character_config config("Monospace 9", 9, "Sans <8>", 8);
  config.set_name("Bob");
  popup_geometry older;
  // Fields left unset keep popup_geometry's own defaults, which the expected file shows as x and y
  // 48 and width and height 0.
  snprintf(older.name, sizeof older.name, "%s", "Who");
  older.width = 300;
  older.height = 200;
  config.store_popup(older);
  popup_geometry newer;
  snprintf(newer.name, sizeof newer.name, "%s", "Map & Key");
  newer.x = -5;
  // Columns and rows are set, yet the expected file has no element for them: each popup is written
  // as name, x, y, width and height only.
  newer.columns = 80;
  newer.rows = 24;
  config.store_popup(newer);
  ASSERT_EQ(config.save_config_xml(), 1);
  // Expected bytes: the fonts, then one element per setting in a fixed order with the default
  // value for every setting never set, then the popups with the most recently stored one ("Map &
  // Key", with & escaped) first.
  EXPECT_EQ(read_file(data.file("char_configs/Bob.cfg")),
            "<single_config>\n"
            "  <name>Bob</name>\n"
            "  <font>Monospace 9</font>\n"
            "  <font_size>9</font_size>\n"
            "  <button_font>Sans &lt;8&gt;</button_font>\n"
            "  <button_font_lsize>8</button_font_lsize>\n"
            "  <keypad_walking>1</keypad_walking>\n"
            "  <url_hotlinking>1</url_hotlinking>\n"
            "  <compact_mode>0</compact_mode>\n"
            "  <local_echo>1</local_echo>\n"
            "  <cmd_separator>1</cmd_separator>\n"
            "  <cmd_pushthrough>0</cmd_pushthrough>\n"
            "  <hint_button_enable>1</hint_button_enable>\n"
            "  <direction_button_enable>0</direction_button_enable>\n"
            "  <fkey_button_display>1</fkey_button_display>\n"
            "  <button_tooltips>1</button_tooltips>\n"
            "  <status_bar>1</status_bar>\n"
            "  <sky_bar>1</sky_bar>\n"
            "  <exp_display>1</exp_display>\n"
            "  <hpbar_enable>1</hpbar_enable>\n"
            "  <enemy_hpbar_enable>1</enemy_hpbar_enable>\n"
            "  <group_status_display>1</group_status_display>\n"
            "  <group_status_inverted_bars>1</group_status_inverted_bars>\n"
            "  <popup_display>1</popup_display>\n"
            "  <locking_scrollback_enable>0</locking_scrollback_enable>\n"
            "  <mw_scrollbar_enable>1</mw_scrollbar_enable>\n"
            "  <current_layout>2</current_layout>\n"
            "  <current_theme>1</current_theme>\n"
            "  <current_background_theme>2</current_background_theme>\n"
            "  <font_colors_setting>0</font_colors_setting>\n"
            "  <theme_bg_setting>3</theme_bg_setting>\n"
            "  <automap_docked>1</automap_docked>\n"
            "  <automap_display>1</automap_display>\n"
            "  <automap_size>9</automap_size>\n"
            "  <input_height>48</input_height>\n"
            "  <channel_window_enable>0</channel_window_enable>\n"
            "  <channel_window_height>25</channel_window_height>\n"
            "  <channel_window_dupe>1</channel_window_dupe>\n"
            "  <colorflash_enable>1</colorflash_enable>\n"
            "  <speech_enable>0</speech_enable>\n"
            "  <speech_echo>0</speech_echo>\n"
            "  <speech_cut>1</speech_cut>\n"
            "  <speech_rate>101</speech_rate>\n"
            "  <scrollback_lines>200000</scrollback_lines>\n"
            "  <log_every_session>0</log_every_session>\n"
            "  <popup_window_list>\n"
            "    <single_popup_window>\n"
            "      <name>Map &amp; Key</name>\n"
            "      <x>-5</x>\n"
            "      <y>48</y>\n"
            "      <width>0</width>\n"
            "      <height>0</height>\n"
            "    </single_popup_window>\n"
            "    <single_popup_window>\n"
            "      <name>Who</name>\n"
            "      <x>48</x>\n"
            "      <y>48</y>\n"
            "      <width>300</width>\n"
            "      <height>200</height>\n"
            "    </single_popup_window>\n"
            "  </popup_window_list>\n"
            "</single_config>\n");
  // The listing must be Bob.cfg alone, so a save leaves no second file beside the one it writes.
  EXPECT_EQ(list_directory(data.file("char_configs")), "Bob.cfg");
}

// An in-range value other than the default for every setting.
int other_value(S setting) {
  // For an on/off setting, 1 - default swaps 0 and 1; every other setting needs its own case, and
  // one with no case fails the test by its key, so a new setting cannot pass untested.
  const tolvik_setting_info& info = tolvik_setting_info_of(setting);
  if (info.on_off) return 1 - info.default_value;
  switch (setting) {
    case S::group_status_display:
      // 2 is kept on load, while 3 and -1 are corrected to 0.
      return 2;
    case S::current_layout:
      // The default written by a fresh set is 2, so 0 differs from it and is still in range.
      return 0;
    case S::current_theme:
      return 80;
    case S::current_background_theme:
      return 90;
    case S::font_colors_setting:
      return 3;
    case S::theme_bg_setting:
      return 5;
    case S::automap_size:
      // 41 is the top of the 5..41 range that a load keeps.
      return 41;
    case S::input_height:
      return 24;
    case S::channel_window_height:
      // The clamp test keeps 10 and resets 81 to 25, so 80 lies inside the accepted range.
      return 80;
    case S::speech_rate:
      // -100 is the lowest rate kept; -101 turns into kSpeechRateOfService.
      return -100;
    case S::scrollback_lines:
      // 1000 is the lowest count kept; a file's 999 comes back as 1000.
      return 1000;
    default:
      ADD_FAILURE() << info.key;
      return 0;
  }
}

TEST(CharacterConfigFile, SaveAndLoadKeepEveryValueAndTheOrderOfThePopups) {
  temp_data_directory data;
  // The fonts and the name carry non-ASCII bytes, which must come back unchanged; the name's bytes
  // also make up the file name that is read at 161.
  character_config config("D\xe9j\xe0 Vu Sans Mono 11", 11, "\xe2\x80\x9cUI\xe2\x80\x9d 7", 7);
  config.set_name("Zo\xc3\xab");
  for (int i = 0; i < kTolvikSettingCount; ++i) config.set(static_cast<S>(i), other_value(static_cast<S>(i)));
  for (const char* name : {"first", "second \xc3\xa9", "third"}) {
    popup_geometry record;
    snprintf(record.name, sizeof record.name, "%s", name);
    // x is the name's length, so each loaded record can be matched to its own values; height -1
    // checks that negative numbers survive the round trip.
    record.x = static_cast<int>(strlen(name));
    record.height = -1;
    config.store_popup(record);
  }
  ASSERT_EQ(config.save_config_xml(), 1);

  // Empty fonts and size 9 here, so each value compared below must have come from the file.
  character_config loaded("", 9, "", 9);
  ASSERT_EQ(load_from(read_file(data.file("char_configs/Zo\xc3\xab.cfg")), "Zo\xc3\xab", &loaded), 1);
  EXPECT_STREQ(loaded.get_name(), "Zo\xc3\xab");
  EXPECT_STREQ(loaded.get_font(), "D\xe9j\xe0 Vu Sans Mono 11");
  EXPECT_EQ(loaded.get_font_size(), 11);
  EXPECT_STREQ(loaded.get_button_font(), "\xe2\x80\x9cUI\xe2\x80\x9d 7");
  EXPECT_EQ(loaded.get_button_font_lsize(), 7);
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    const S setting = static_cast<S>(i);
    EXPECT_EQ(loaded.get(setting), other_value(setting)) << tolvik_setting_info_of(setting).key;
  }
  std::vector<std::string> names;
  for (const auto& record : loaded.popups()) {
    names.push_back(record.name);
    EXPECT_EQ(record.x, static_cast<int>(strlen(record.name)));
    EXPECT_EQ(record.height, -1);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"third", "second \xc3\xa9", "first"})) << "the most recently stored first";
}

// A server that names new popups at every login: the file keeps only the
// records most recently stored, however many there were.
TEST(CharacterConfigFile, OnlyTheMostRecentlyStoredPopupRecordsAreKept) {
  temp_data_directory data;
  character_config config("Mono 9", 9, "Sans 8", 8);
  config.set_name("Bob");
  const auto store = [&config](int i, int x) {
    popup_geometry record;
    snprintf(record.name, sizeof record.name, "p%d", i);
    record.x = x;
    config.store_popup(record);
  };
  const auto names = [](const character_config& set) {
    std::vector<std::string> out;
    for (const auto& record : set.popups()) out.push_back(record.name);
    return out;
  };
  // 3000 distinct names, far more than kMaxPopupRecords, so the oldest must be dropped.
  for (int i = 0; i < 3000; ++i) store(i, i);
  store(2950, -7);  // used again: it moves to the front
  std::vector<std::string> expected{"p2950"};
  // The expected list is p2950 first, then the names counting down from p2999 with 2950 skipped,
  // until kMaxPopupRecords names are listed.
  for (int i = 2999; static_cast<int>(expected.size()) < character_config::kMaxPopupRecords; --i) {
    if (i != 2950) expected.push_back("p" + std::to_string(i));
  }
  EXPECT_EQ(names(config), expected);
  EXPECT_EQ(config.find_popup("p2950").x, -7);
  // find_popup for a name it no longer holds gives a record with the default x of 48.
  EXPECT_EQ(config.find_popup("p0").x, 48) << "the oldest are gone";

  ASSERT_EQ(config.save_config_xml(), 1);
  character_config loaded("", 9, "", 9);
  ASSERT_EQ(load_from(read_file(data.file("char_configs/Bob.cfg")), "Bob", &loaded), 1);
  EXPECT_EQ(names(loaded), expected) << "a restart keeps which are the most recent";

  // A file written before the limit, with thousands of records: the first
  // ones (the most recently stored) are kept.
  std::string many;
  // Records are listed from f0 upward, and f0 stands first in the file, which marks it the most
  // recently stored.
  for (int i = 0; i < 3000; ++i) {
    many += "<single_popup_window><name>f" + std::to_string(i) + "</name><x>" + std::to_string(i) +
            "</x></single_popup_window>\n";
  }
  character_config old_file("", 9, "", 9);
  ASSERT_EQ(load_from(single_config("Bob", "<popup_window_list>\n" + many + "</popup_window_list>\n"), "Bob",
                      &old_file),
            1);
  // Loading keeps the first kMaxPopupRecords records in file order and drops the rest, so the list
  // runs from f0 to f(kMaxPopupRecords - 1).
  const std::vector<std::string> kept = names(old_file);
  ASSERT_EQ(kept.size(), static_cast<size_t>(character_config::kMaxPopupRecords));
  EXPECT_EQ(kept.front(), "f0");
  EXPECT_EQ(kept.back(), "f" + std::to_string(character_config::kMaxPopupRecords - 1));
}

// One load check: an element key, its raw text, and the value get(setting) must return after the
// load.
struct clamp_case {
  const char* key;
  const char* value;
  S setting;
  int expected;
};

TEST(CharacterConfigFile, OutOfRangeValuesComeBackCorrected) {
  // The cases show some keys clamped to the nearest bound (scrollback_lines, automap_size,
  // current_layout 7 to 2 and -4 to 0), others reset to their default when out of range
  // (input_height, channel_window_height, group_status_display, font_colors_setting,
  // theme_bg_setting below zero), and the two theme numbers kept as given.
  const clamp_case cases[] = {
      {"keypad_walking", "2", S::keypad_walking, 0},
      {"status_bar", "3", S::status_bar, 1},
      {"colorflash_enable", "-1", S::colorflash_enable, 1},
      {"scrollback_lines", "999", S::scrollback_lines, 1000},
      {"scrollback_lines", "2000001", S::scrollback_lines, 2000000},
      {"scrollback_lines", "2000000", S::scrollback_lines, 2000000},
      {"group_status_display", "3", S::group_status_display, 0},
      {"group_status_display", "-1", S::group_status_display, 0},
      {"group_status_display", "2", S::group_status_display, 2},
      {"current_layout", "7", S::current_layout, 2},
      {"current_layout", "-4", S::current_layout, 0},
      {"current_theme", "12345", S::current_theme, 12345},
      {"current_background_theme", "-9", S::current_background_theme, -9},
      {"font_colors_setting", "4", S::font_colors_setting, 0},
      {"font_colors_setting", "-1", S::font_colors_setting, 0},
      {"theme_bg_setting", "-1", S::theme_bg_setting, 3},
      {"theme_bg_setting", "99", S::theme_bg_setting, 99},
      // The map's cell size is held to 5..41: at 399 its bitmaps would need
      // over half a gigabyte.
      {"automap_size", "0", S::automap_size, 5},
      {"automap_size", "399", S::automap_size, 41},
      {"automap_size", "42", S::automap_size, 41},
      {"automap_size", "41", S::automap_size, 41},
      {"automap_size", "5", S::automap_size, 5},
      {"input_height", "10", S::input_height, 48},
      {"input_height", "801", S::input_height, 48},
      {"input_height", "800", S::input_height, 800},
      {"channel_window_height", "9", S::channel_window_height, 25},
      {"channel_window_height", "81", S::channel_window_height, 25},
      {"channel_window_height", "10", S::channel_window_height, 10},
      // Past the service's range the rate is the service's own again.
      {"speech_rate", "-100", S::speech_rate, -100},
      {"speech_rate", "100", S::speech_rate, 100},
      {"speech_rate", "-101", S::speech_rate, kSpeechRateOfService},
      {"speech_rate", "500", S::speech_rate, kSpeechRateOfService},
      {"speech_enable", "3", S::speech_enable, 1},
  };
  // A fresh set and a file with just this one element, so only that key's correction can change
  // the result.
  for (const auto& c : cases) {
    character_config config("", 9, "", 9);
    const std::string key = c.key;
    ASSERT_EQ(load_from(single_config("Bob", "<" + key + ">" + c.value + "</" + key + ">"), "Bob", &config), 1);
    EXPECT_EQ(config.get(c.setting), c.expected) << c.key << " " << c.value;
  }

  struct size_case {
    const char* children;
    int font_size;
    int button_size;
  };
  // An out-of-range font_size becomes 10 rather than the constructor's 9 (200 and 1 both give 10,
  // while 2 and 150 are kept); button_font_lsize is taken as given, even 999 or -3.
  const size_case sizes[] = {
      {"<font_size>200</font_size>", 10, 9},
      {"<font_size>1</font_size>", 10, 9},
      {"<font_size>2</font_size>", 2, 9},
      {"<font_size>150</font_size>", 150, 9},
      {"<button_font_lsize>999</button_font_lsize>", 9, 999},
      {"<button_font_lsize>-3</button_font_lsize>", 9, -3},
  };
  for (const auto& c : sizes) {
    character_config config("", 9, "", 9);
    ASSERT_EQ(load_from(single_config("Bob", c.children), "Bob", &config), 1);
    EXPECT_EQ(config.get_font_size(), c.font_size) << c.children;
    EXPECT_EQ(config.get_button_font_lsize(), c.button_size) << c.children;
  }
}

struct legacy_case {
  const char* children;
  int layout;
  int font_colors;
  int button_size;
};

TEST(CharacterConfigFile, OlderKeysAreUnderstood) {
  // button_font_size 8 reads as 10 while INT_MAX passes unchanged, and it wins over
  // button_font_lsize when it comes later. Any nonzero use_new_layout means layout 1, and of it
  // and current_layout the later one wins. Each older color flag sets font_colors_setting (1, 2 or
  // 3), the later flag wins, and a zero flag leaves the value alone.
  const legacy_case cases[] = {
      {"<button_font_size>8</button_font_size>", 2, 0, 10},
      {"<button_font_size>2147483647</button_font_size>", 2, 0, 2147483647},
      {"<button_font_lsize>7</button_font_lsize><button_font_size>8</button_font_size>", 2, 0, 10},
      {"<use_new_layout>1</use_new_layout>", 1, 0, 9},
      {"<use_new_layout>0</use_new_layout>", 0, 0, 9},
      {"<use_new_layout>5</use_new_layout>", 1, 0, 9},
      {"<current_layout>2</current_layout><use_new_layout>1</use_new_layout>", 1, 0, 9},
      {"<use_new_layout>1</use_new_layout><current_layout>0</current_layout>", 0, 0, 9},
      {"<bright_color_display>1</bright_color_display>", 2, 1, 9},
      {"<zmud_color_display>1</zmud_color_display>", 2, 2, 9},
      {"<gmud_color_display>7</gmud_color_display>", 2, 3, 9},
      {"<font_colors_setting>2</font_colors_setting><gmud_color_display>0</gmud_color_display>", 2, 2, 9},
      {"<zmud_color_display>1</zmud_color_display><bright_color_display>1</bright_color_display>", 2, 1, 9},
  };
  for (const auto& c : cases) {
    character_config config("", 9, "", 9);
    ASSERT_EQ(load_from(single_config("Bob", c.children), "Bob", &config), 1) << c.children;
    EXPECT_EQ(config.get(S::current_layout), c.layout) << c.children;
    EXPECT_EQ(config.get(S::font_colors_setting), c.font_colors) << c.children;
    EXPECT_EQ(config.get_button_font_lsize(), c.button_size) << c.children;
  }
}

// Element names match in any case, for the wrappers, the settings and the popup children alike.
TEST(CharacterConfigFile, KeysMatchWhateverTheirCase) {
  character_config config("", 9, "", 9);
  ASSERT_EQ(load_from("<Single_Config><NAME>Bob</NAME><STATUS_BAR>0</STATUS_BAR><Font_Size>12</Font_Size>"
                      "<Popup_Window_List><SINGLE_POPUP_WINDOW><Name>Who</Name><X>3</X></SINGLE_POPUP_WINDOW>"
                      "</Popup_Window_List></Single_Config>",
                      "Bob", &config),
            1);
  EXPECT_EQ(config.get(S::status_bar), 0);
  EXPECT_EQ(config.get_font_size(), 12);
  EXPECT_EQ(config.find_popup("Who").x, 3);
}

TEST(CharacterConfigFile, OnlyTheSetWithTheRequestedNameCounts) {
  log_capture log(1);
  character_config config("", 9, "", 9);
  // A set with another name gives 0 and a logged error, yet the status_bar value read before the
  // check stays in config.
  EXPECT_EQ(load_from(single_config("Other", "<status_bar>0</status_bar>\n"), "Bob", &config), 0);
  EXPECT_TRUE(log.contains("Error in FIXME::fixme_temporary_extract_function(), got bad name 'Other' for loaded config "
                           "'Bob'.\n"));
  EXPECT_EQ(config.get(S::status_bar), 0) << "what was read stays in the record";

  log.clear();
  character_config two("", 9, "", 9);
  // The junk element is skipped, the set with an empty name is logged and ignored, 'bob' is
  // rejected because names compare with case, and of the two Bob sets only the first is read.
  ASSERT_EQ(load_from("<junk><a>1</a></junk>" + single_config("", "<sky_bar>0</sky_bar>") +
                          single_config("bob", "") + single_config("Bob", "<input_height>99</input_height>") +
                          single_config("Bob", "<input_height>77</input_height>"),
                      "Bob", &two),
            1);
  EXPECT_EQ(two.get(S::input_height), 99) << "the first matching set is the one";
  EXPECT_TRUE(log.contains("Error in FIXME::fixme_temporary_extract_function(), missing name for loaded config.  "
                           "Ignoring.\n"));
  EXPECT_TRUE(log.contains("got bad name 'bob' for loaded config 'Bob'"));
}

TEST(CharacterConfigFile, AnUnwritableDirectoryWritesNothing) {
  temp_data_directory data;
  // A plain file where char_configs should be makes the directory impossible to create.
  write_file(data.file("char_configs"), "a file in the way");
  character_config config("", 9, "", 9);
  config.set_name("Bob");
  log_capture log(2);
  // The save fails with 0, logs at level 2 and leaves the blocking file as it was.
  EXPECT_EQ(config.save_config_xml(), 0);
  EXPECT_TRUE(log.contains("Unable to create directory for config file '" + data.file("char_configs/Bob.cfg") + "'.\n"));
  EXPECT_EQ(read_file(data.file("char_configs")), "a file in the way");
}

// Another thread's stream may stay locked while that thread waits for a
// peer (the speech service's connection does): a save must not wait on it.
TEST(CharacterConfigFile, ASaveNeverWaitsOnAnotherThreadsStream) {
  temp_data_directory data;
  character_config config("", 9, "", 9);
  config.set_name("Bob");
  FILE* held = tmpfile();
  ASSERT_NE(held, nullptr);
  // Text written to held stays buffered, so a save that flushed every open stream would need
  // held's lock and would block while the holder keeps it.
  fputs("buffered, not yet written", held);
  std::promise<void> locked;
  std::promise<void> release;
  std::thread holder([&] {
    // held stays locked until release is set; the save starts only after locked is set, so the
    // lock is surely taken first.
    flockfile(held);
    locked.set_value();
    release.get_future().wait();
    funlockfile(held);
  });
  locked.get_future().wait();
  auto save = std::async(std::launch::async, [&config] { return config.save_config_xml(); });
  // The five-second bound turns a hang into a failure instead of a stuck test.
  const bool finished = save.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  // Release and join come before get, so a save that did block can finish once the lock is freed
  // and the thread always ends.
  release.set_value();
  holder.join();
  EXPECT_TRUE(finished) << "the save waited on a stream it does not own";
  EXPECT_EQ(save.get(), 1);
  fclose(held);
}

TEST(CharacterConfig, CopyTakesFontsSettingsAndPopupsButNotTheName) {
  character_config source("Mono 12", 12, "Sans 7", 7);
  source.set_name("Src");
  source.set(S::automap_size, 13);
  popup_geometry a;
  snprintf(a.name, sizeof a.name, "%s", "A");
  source.store_popup(a);
  popup_geometry b;
  snprintf(b.name, sizeof b.name, "%s", "B");
  source.store_popup(b);

  character_config copy("", 9, "", 9);
  copy.set_name("Dst");
  popup_geometry own;
  snprintf(own.name, sizeof own.name, "%s", "Own");
  copy.store_popup(own);
  // copyfrom takes the fonts, settings and popups, with the source's records placed before the
  // set's own, but keeps the set's name.
  copy.copyfrom(source);
  EXPECT_STREQ(copy.get_name(), "Dst");
  EXPECT_STREQ(copy.get_font(), "Mono 12");
  EXPECT_EQ(copy.get_font_size(), 12);
  EXPECT_STREQ(copy.get_button_font(), "Sans 7");
  EXPECT_EQ(copy.get_button_font_lsize(), 7);
  EXPECT_EQ(copy.get(S::automap_size), 13);
  std::vector<std::string> names;
  for (const auto& record : copy.popups()) names.push_back(record.name);
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "Own"})) << "the source's order, in front";

  // load_defaults resets the settings (automap_size back to 9) and leaves the fonts as they are.
  copy.load_defaults();
  EXPECT_EQ(copy.get(S::automap_size), 9);
  EXPECT_STREQ(copy.get_font(), "Mono 12") << "defaults leave the fonts";
}

// A font size step stores the set's own description with the new size: the
// text handed in is the very text being replaced.
TEST(CharacterConfig, FontsAndNameCanBeSetFromTheirOwnText) {
  character_config config("DejaVu Sans Mono Bold Oblique 9", 9, "DejaVu Sans Condensed 8", 8);
  config.set_name("Tester of a rather long character name");
  // Each setter is handed a pointer into the very text it replaces, so it must copy that text
  // before freeing or overwriting its own.
  config.set_main_font(config.get_font(), 12);
  config.set_button_font(config.get_button_font(), 10);
  config.set_name(config.get_name());
  EXPECT_STREQ(config.get_font(), "DejaVu Sans Mono Bold Oblique 9");
  EXPECT_EQ(config.get_font_size(), 12);
  EXPECT_STREQ(config.get_button_font(), "DejaVu Sans Condensed 8");
  EXPECT_EQ(config.get_button_font_lsize(), 10);
  EXPECT_STREQ(config.get_name(), "Tester of a rather long character name");
}

}  // namespace

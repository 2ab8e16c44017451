/*
 * Feeds damaged, truncated and oversized config text to the character and system config loaders.
 * It checks that they return, report whether the named set was found, keep what they read before
 * the damage, and leave every setting within its sanitized range. Character sets are read from
 * memory through string_xml_reader and read_named_config. The huge font case and the system config
 * go through files in a temporary data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "config/character_config.h"
#include "config/character_config_file.h"
#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "tests/config/config_fixture.h"
#include "tests/config/xml_test_streams.h"
#include "tests/support/log_capture.h"

namespace {

using S = tolvik_setting;

int load_from(const std::string& bytes, character_config* config) {
  string_xml_reader reader(bytes);
  return read_named_config(reader, "Bob", config);
}

// A setting counts as in range when sanitizing its value returns it unchanged.
void expect_every_setting_in_range(const character_config& config, const std::string& what) {
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    const S setting = static_cast<S>(i);
    EXPECT_EQ(tolvik_setting_sanitize(setting, config.get(setting)), config.get(setting))
        << what << ": " << tolvik_setting_info_of(setting).key;
  }
  EXPECT_GE(config.get_font_size(), 2) << what;
  EXPECT_LE(config.get_font_size(), 150) << what;
}

// Saves a set whose status_bar, input_height and colorflash_enable differ from the values a fresh
// config holds, so each truncated load shows which values were read.
std::string saved_bob(temp_data_directory& data) {
  character_config config("Monospace 9", 9, "Sans 8", 8);
  config.set_name("Bob");
  config.set(S::status_bar, 0);
  config.set(S::input_height, 99);
  config.set(S::colorflash_enable, 0);
  config.store_popup(config.find_popup("Who"));
  EXPECT_EQ(config.save_config_xml(), 1);
  return read_file(data.file("char_configs/Bob.cfg"));
}

TEST(BadInput, EveryTruncationKeepsWhatWasReadAndDefaultsTheRest) {
  temp_data_directory data;
  const std::string whole = saved_bob(data);
  // Once the name has been read, the set is found, with whatever followed.
  const size_t name_read = whole.find("Bob</name>") + 4;
  log_capture log(1);
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    character_config config("", 9, "", 9);
    const int found = load_from(whole.substr(0, cut), &config);
    EXPECT_EQ(found, cut >= name_read ? 1 : 0) << cut;
    const int status_bar = config.get(S::status_bar);
    const int input_height = config.get(S::input_height);
    EXPECT_TRUE(status_bar == 0 || status_bar == 1) << cut;
    EXPECT_TRUE(input_height == 99 || input_height == 48) << cut;
    // colorflash_enable holding 0 means the reader got past it, and the test expects input_height,
    // read before it, to hold 99 then.
    if (config.get(S::colorflash_enable) == 0) {
      EXPECT_EQ(input_height, 99) << "read in order: " << cut;
    }
    expect_every_setting_in_range(config, "cut " + std::to_string(cut));
  }
}

struct bad_case {
  const char* name;
  std::string bytes;
  int found;
  int input_height;  // what the setting holds afterwards
};

std::string bob(const std::string& children) {
  return "<single_config>\n  <name>Bob</name>\n" + children + "</single_config>\n";
}

TEST(BadInput, DamagedFilesLoadWhatTheyCanAndNeverHang) {
  // A fixed seed makes the megabyte of random bytes the same on every run.
  std::mt19937 random(12345);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  std::string utf16;
  // A zero after every byte gives text in which the Bob set is not found.
  for (char c : bob("<input_height>99</input_height>")) {
    utf16 += c;
    utf16 += '\0';
  }
  std::string deep;
  for (int i = 0; i < 300000; ++i) deep += "<a>";
  for (int i = 0; i < 300000; ++i) deep += "</a>";

  // found is 1 once the name has been read. input_height holds 99 where reading went on past the
  // damage, and the default 48 where reading stopped or the value itself is not a usable number.
  const bad_case cases[] = {
      {"empty", "", 0, 48},
      {"binary", binary, 0, 48},
      {"utf-16", utf16, 0, 48},
      {"latin-1 font face", bob("<font>D\xe9j\xe0 Vu 9</font><input_height>99</input_height>"), 1, 99},
      {"control byte in a value", bob("<font>a\x01</font><input_height>99</input_height>"), 1, 99},
      {"control byte in a tag", bob("<fo\x02nt>x</fo\x02nt><input_height>99</input_height>"), 1, 99},
      {"crlf and tabs", "<single_config>\r\n\t<name>Bob</name>\r\n\t<input_height>99</input_height>\r\n</single_config>\r\n",
       1, 99},
      {"wrong closing tag", bob("<status_bar>0</sky_bar><input_height>99</input_height>"), 1, 99},
      // Broken structure after the name: the set is found, what follows is lost.
      {"value with a nested element", bob("<status_bar><x>1</x></status_bar><input_height>99</input_height>"), 1, 48},
      {"unclosed value", bob("<status_bar>0<input_height>99</input_height>"), 1, 48},
      {"stray brackets", bob("> < <<>> <input_height>99</input_height>"), 1, 48},
      {"deep nesting", bob("<junk>" + deep + "</junk><input_height>99</input_height>"), 1, 99},
      {"megabytes of value", bob("<font>" + std::string(5 << 20, 'f') + "</font><input_height>99</input_height>"), 1,
       99},
      {"megabytes between tags", bob(std::string(5 << 20, ' ') + "<input_height>99</input_height>"), 1, 99},
      {"huge number", bob("<input_height>" + std::string(100000, '9') + "</input_height>"), 1, 48},
      {"entities in a number", bob("<input_height>&amp;9</input_height>"), 1, 48},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    character_config config("", 9, "", 9);
    EXPECT_EQ(load_from(c.bytes, &config), c.found) << c.name;
    EXPECT_EQ(config.get(S::input_height), c.input_height) << c.name;
    expect_every_setting_in_range(config, c.name);
  }
}

TEST(BadInput, AHugeFontValueIsCutAndTheSettingsAfterItStillLoad) {
  temp_data_directory data;
  std::string bytes = bob("<font>" + std::string(50000, 'f') + "</font><sky_bar>0</sky_bar>");
  std::filesystem::create_directory(data.file("char_configs"));
  write_file(data.file("char_configs/Bob.cfg"), bytes);
  vexa_client_system_config system;
  TolvikConfig config(system);
  log_capture log(1);
  const character_config* bob = config.get_or_load("Bob");
  ASSERT_NE(bob, nullptr);
  // The 50000-byte font value comes back cut to 9999 characters, and sky_bar, written after it,
  // still loads as 0.
  EXPECT_TRUE(std::string(bob->get_font()) == std::string(9999, 'f'));
  EXPECT_EQ(bob->get(S::sky_bar), 0);
}

struct system_case {
  const char* name;
  std::string bytes;
  int loaded;
  const char* session;
};

TEST(BadInput, DamagedSystemSettingsLoadWhatTheyCan) {
  const std::string header = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
  // The binary case gives length 11 to keep its NUL bytes. A value cut before its closing tag
  // leaves the session empty, while a cut after a complete curr_config keeps Ann. A first line of
  // 5000 '<' is not loaded at all, and the high byte in the name is expected back unchanged.
  const system_case cases[] = {
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), 0, ""},
      {"header only", header, 1, ""},
      {"cut in the list", header + "<system_config_list>\n  <curr_config>Ann</curr_config>\n  <system_au", 1, "Ann"},
      {"cut in a value", header + "<system_config_list>\n  <curr_config>An", 1, ""},
      {"very long header line", std::string(5000, '<') + "\n<system_config_list><curr_config>Ann</curr_config>", 0,
       ""},
      {"name with high bytes", header + "<system_config_list><curr_config>Zo\xebl</curr_config></system_config_list>",
       1, "Zo\xebl"},
  };
  for (const auto& c : cases) {
    temp_data_directory data;
    write_file(data.file("quorvane.cfg"), c.bytes);
    vexa_client_system_config system;
    log_capture log(1);
    EXPECT_EQ(system.load_system_config_file("quorvane.cfg"), c.loaded) << c.name;
    EXPECT_STREQ(system.session_name(), c.session) << c.name;
    // Every case, including those that fail to load, is expected to leave a non-empty uuid.
    EXPECT_EQ(std::string(system.get_uuid()).size() > 0, true) << c.name;
  }
}

}  // namespace

/*
 * Checks the system-wide configuration against a real file in a temporary data directory. It
 * covers loading a missing or malformed file, writing the file back as XML when a setter changes a
 * value, and reading it again. Each test loads or writes quorvane.cfg and then inspects the bytes
 * on disk or the captured log lines, so the expected strings pin down the exact file layout and
 * messages. A load normally comes first because it records the file name that later saves write
 * to; without one, a save writes nothing, as the last test shows.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "config/vexa_client_system_config.h"
#include "core/vexa_clock.h"
#include "tests/config/config_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Every saved file starts with this declaration, and a file without it is refused on load, so
// tests that write a file by hand prepend it.
const char kHeader[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

class SystemConfig : public ::testing::Test {
 protected:
  // A loaded system configuration whose file did not exist yet.
  void start_fresh() {
    // The capture at level 0 keeps the expected missing-file warning out of the checks. The load
    // returns 0 because there is no file, yet later setters still write to this name.
    log_capture quiet(0);
    EXPECT_EQ(config.load_system_config_file("quorvane.cfg"), 0);
  }
  // Reads the bytes now on disk, so a test sees exactly what the last setter wrote.
  std::string saved() const { return read_file(data.file("quorvane.cfg")); }

  // Declared before config, so the temporary directory is built before the configuration and
  // destroyed after it.
  temp_data_directory data;
  vexa_client_system_config config;
};

// Fixed clock readings: with these installed, the identifier's creation time is written as
// 1700000000.
int64_t fixed_wall() { return 1700000000; }
int64_t fixed_tick() { return 5000; }

TEST_F(SystemConfig, FirstStartWritesNothingUntilASettingChanges) {
  log_capture log(3);
  EXPECT_EQ(config.load_system_config_file("quorvane.cfg"), 0);
  EXPECT_TRUE(log.contains("vexa_client_configdir.fwarn Warning in vexa_client_system_config::load_system_config_file() "
                           "- unable to open config file '" + data.file("quorvane.cfg") + "'\n"));
  // Loading alone never creates the missing file: the directory stays empty.
  EXPECT_EQ(list_directory(data.path()), "");
  EXPECT_EQ(config.get_system_audio(), 1);
  EXPECT_STREQ(config.session_name(), "");

  config.set_session_name("Bob");
  // The first change writes the whole file, including the empty identifier, a creation time of 0
  // and a blank line after the closing tag.
  EXPECT_EQ(saved(), std::string(kHeader) +
                         "<system_config_list>\n"
                         "  <uuid></uuid>\n"
                         "  <uuid_create_time>0</uuid_create_time>\n"
                         "  <curr_config>Bob</curr_config>\n"
                         "  <system_audio_enable>1</system_audio_enable>\n"
                         "</system_config_list>\n"
                         "\n");
  EXPECT_EQ(list_directory(data.path()), "quorvane.cfg") << "no temporary file left behind";
}

TEST_F(SystemConfig, SaveAndLoadKeepEveryField) {
  start_fresh();
  const vexa_clock_source fixed{fixed_wall, fixed_tick};
  // The fixed clock is installed only around set_uuid, which takes the creation time from it;
  // passing nullptr clears it again.
  clock_set_source(&fixed);
  config.set_uuid("abc<&>def");
  clock_set_source(nullptr);
  config.set_system_audio(0);
  config.set_session_name("Zo\xc3\xab");
  // Markup characters in the identifier are written escaped and read back unescaped.
  EXPECT_NE(saved().find("  <uuid>abc&lt;&amp;&gt;def</uuid>\n  <uuid_create_time>1700000000</uuid_create_time>\n"),
            std::string::npos)
      << saved();

  vexa_client_system_config again;
  log_capture log(3);
  // The load returns 1 when a file was found and parsed, and 0 for a missing or refused one.
  ASSERT_EQ(again.load_system_config_file("quorvane.cfg"), 1);
  EXPECT_STREQ(again.get_uuid(), "abc<&>def");
  EXPECT_EQ(again.uuid_time(), 1700000000);
  EXPECT_EQ(again.get_system_audio(), 0);
  EXPECT_STREQ(again.session_name(), "Zo\xc3\xab");
  EXPECT_TRUE(log.contains("vexa_client_configdir.info vexa_client_system_config::load_system_config_file() - got "
                           "config file '" + data.file("quorvane.cfg") + "'\n"));
  EXPECT_TRUE(log.contains("vexa_client_system_config::load_xml_system_config() - loaded uuid 'abc<&>def'\n"));
}

TEST_F(SystemConfig, ReadsChildrenInAnyOrderAndSkipsWhatItDoesNotKnow) {
  // Element names are matched whatever their case, and children may come in any order. An unknown
  // top-level element is reported with the file name, while an unknown child is reported by its
  // tag alone and its nested content is skipped.
  write_file(data.file("quorvane.cfg"), std::string(kHeader) +
                                            "<other><x>1</x></other>\n"
                                            "<SYSTEM_CONFIG_LIST>\n"
                                            "  <system_audio_enable>0</system_audio_enable>\n"
                                            "  <future><nested>2</nested></future>\n"
                                            "  <curr_config>Ann</curr_config>\n"
                                            "  <UUID>" + std::string(40, 'u') + "</UUID>\n"
                                            "  <uuid_create_time>12</uuid_create_time>\n"
                                            "</SYSTEM_CONFIG_LIST>\n");
  log_capture log(3);
  ASSERT_EQ(config.load_system_config_file("quorvane.cfg"), 1);
  EXPECT_EQ(config.get_system_audio(), 0);
  EXPECT_STREQ(config.session_name(), "Ann");
  // The 40-character identifier keeps only its first 33 characters.
  EXPECT_EQ(std::string(config.get_uuid()), std::string(33, 'u')) << "cut to 33 characters";
  EXPECT_EQ(config.uuid_time(), 12);
  EXPECT_TRUE(log.contains("vexa_client_configdir.fwarn Warning in vexa_client_system_config::load_system_config_file() "
                           "- got unknown xml tag 'other' in file '" + data.file("quorvane.cfg") + "'\n"));
  EXPECT_TRUE(log.contains("vexa_client_configdir.fwarn Warning in vexa_client_system_config::load_xml_system_config() "
                           "- got unknown xml tag 'future'\n"));
}

TEST_F(SystemConfig, AFileWithoutTheDeclarationIsNotRead) {
  write_file(data.file("quorvane.cfg"),
             "<system_config_list>\n  <curr_config>Ann</curr_config>\n</system_config_list>\n");
  log_capture log(1);
  // Without the declaration nothing is read: the return is 0 and the name stays empty.
  EXPECT_EQ(config.load_system_config_file("quorvane.cfg"), 0);
  EXPECT_STREQ(config.session_name(), "");
  EXPECT_TRUE(log.contains("vexa_client_configdir.ferr Error in vexa_client_system_config::load_system_config_file() "
                           "- bad XML header for config file '" + data.file("quorvane.cfg") + "'\n"));
}

TEST_F(SystemConfig, AnEmptyIdentifierIsReplacedByADefaultOne) {
  write_file(data.file("quorvane.cfg"), std::string(kHeader) + "<system_config_list>\n</system_config_list>\n");
  log_capture log(3);
  // An empty identifier is logged as an error, yet the load still returns 1 and a default
  // identifier takes its place.
  ASSERT_EQ(config.load_system_config_file("quorvane.cfg"), 1);
  EXPECT_TRUE(log.contains("vexa_client_configdir.ferr Error in vexa_client_system_config::load_system_config_file() - "
                           "file '" + data.file("quorvane.cfg") + "' had empty uuid?\n"));
  const std::string uuid = config.get_uuid();
  // The default identifier is DFLT followed by 20 characters, each a digit or a lower-case letter
  // other than h, j and s.
  ASSERT_EQ(uuid.size(), 24u);
  EXPECT_EQ(uuid.substr(0, 4), "DFLT");
  for (char c : uuid.substr(4)) {
    EXPECT_TRUE(isdigit(static_cast<unsigned char>(c)) || (islower(static_cast<unsigned char>(c)) && c != 'h' &&
                                                           c != 'j' && c != 's'))
        << uuid;
  }
  EXPECT_TRUE(log.contains("vexa_client_system_config::create_default_uuid() - created default uuid '" + uuid + "'\n"));
}

TEST_F(SystemConfig, SettersSaveOnlyWhatChanged) {
  start_fresh();
  log_capture log(1);
  struct step {
    const char* what;
    void (*run)(vexa_client_system_config&);
    bool writes;
  };
  // Each step deletes the file first, so the listing afterwards shows whether that one step wrote.
  // A null name and an unchanged value write nothing, while an empty name and a null identifier
  // each still write.
  const step steps[] = {
      {"new name", [](vexa_client_system_config& c) { c.set_session_name("Bob"); }, true},
      {"same name", [](vexa_client_system_config& c) { c.set_session_name("Bob"); }, false},
      {"null name", [](vexa_client_system_config& c) { c.set_session_name(nullptr); }, false},
      {"audio unchanged", [](vexa_client_system_config& c) { c.set_system_audio(1); }, false},
      {"audio off", [](vexa_client_system_config& c) { c.set_system_audio(0); }, true},
      {"identifier", [](vexa_client_system_config& c) { c.set_uuid("id1"); }, true},
      {"identifier read", [](vexa_client_system_config& c) { c.get_uuid(); }, false},
      {"empty name", [](vexa_client_system_config& c) { c.set_session_name(""); }, true},
      {"null identifier", [](vexa_client_system_config& c) { c.set_uuid(nullptr); }, true},
  };
  for (const auto& s : steps) {
    remove(data.file("quorvane.cfg").c_str());
    s.run(config);
    EXPECT_EQ(list_directory(data.path()) == "quorvane.cfg", s.writes) << s.what;
  }
  // The empty name cleared the stored name and, like the null name, logged the sanity error; the
  // null identifier logged its own error and left a default identifier behind.
  EXPECT_STREQ(config.session_name(), "") << "an empty name clears the stored one";
  EXPECT_EQ(std::string(config.get_uuid()).substr(0, 4), "DFLT");
  EXPECT_TRUE(log.contains(
      "vexa_client_configdir.sanity Error in vexa_client_system_config::set_session_name(), null/empty string.\n"));
  EXPECT_TRUE(
      log.contains("vexa_client_configdir.sanity Error in vexa_client_system_config::set_uuid(), null/empty string.\n"));
}

TEST_F(SystemConfig, AMissingIdentifierIsMadeUpOnReadButNotSaved) {
  start_fresh();
  // Reading an unset identifier makes a default one and returns that same one on later reads, but
  // never saves it.
  const std::string uuid = config.get_uuid();
  EXPECT_EQ(uuid.substr(0, 4), "DFLT");
  EXPECT_EQ(std::string(config.get_uuid()), uuid) << "made once";
  EXPECT_EQ(list_directory(data.path()), "");
}

TEST_F(SystemConfig, LongNamesAreCut) {
  start_fresh();
  const std::string long_name(300, 'n');
  config.set_session_name(long_name.c_str());
  // A name longer than 255 characters keeps its first 255.
  EXPECT_EQ(std::string(config.session_name()), std::string(255, 'n'));
}

TEST(SystemConfigMisuse, SavingWithoutAFileNameWritesNothing) {
  temp_data_directory data;
  vexa_client_system_config config;
  log_capture log(1);
  // No load has given a file name, so the save returns 0 and writes nothing; a load with a null
  // name fails the same way.
  EXPECT_EQ(config.save_system_config_file(), 0);
  EXPECT_EQ(config.load_system_config_file(nullptr), 0);
  EXPECT_EQ(list_directory(data.path()), "");
  EXPECT_TRUE(log.contains("Error in vexa_client_system_config::save_system_config_file(), no config filename specified."));
  EXPECT_TRUE(log.contains("Error in vexa_client_system_config::load_system_config_file(), no config filename specified."));
}

}  // namespace

/*
 * Tests the process-wide config directory. They check how vexa_client_set_up_config_directory
 * picks a path from the fake environment, creates it with mode 0700 and logs each step, and how
 * failures keep the earlier directory. They also check how the cd call and the explicit choice
 * work with the working directory. Each case installs fake_environment and log_capture, so only
 * the listed variables exist and the log text can be matched exactly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "config/vexa_config_directory.h"
#include "core/vexa_string_buffer.h"
#include "tests/config/config_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Expected whenever APPDATA is not the source, even when a later variable supplies the directory.
const char kNoAppdata[] =
    "vexa_client_configdir.sanity Warning in vexa_client_set_up_config_directory(), no %APPDATA% environment "
    "variable, attempting to use %USERPROFILE% instead.\n";

struct directory_case {
  const char* name;
  std::map<std::string, std::string> variables;  // "@" stands for the test's temporary directory
  const char* expected;                          // below it
  bool warns_about_appdata;
};

// Turns "@/home" under root /tmp/x into /tmp/x/home; empty values and those not starting with @
// are kept as written, so the relative and empty cases reach the code unchanged.
std::map<std::string, std::string> with_root(const std::map<std::string, std::string>& variables,
                                             const std::string& root) {
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : variables) {
    out[key] = value.empty() || value[0] != '@' ? value : root + value.substr(1);
  }
  return out;
}

TEST(ConfigDirectory, ChoosesAppdataThenUserprofileThenTheXdgDataHome) {
  // The cases give this precedence: TOLVIK_DATA_DIR used as is with no base name, then APPDATA,
  // USERPROFILE/AppData/Roaming, an absolute XDG_DATA_HOME, and HOME/.local/share; an empty
  // APPDATA counts as unset.
  const directory_case cases[] = {
      {"appdata", {{"APPDATA", "@/roaming"}, {"USERPROFILE", "@/profile"}, {"HOME", "@/home"}},
       "/roaming/Quorvane", false},
      {"userprofile", {{"USERPROFILE", "@/profile"}, {"HOME", "@/home"}}, "/profile/AppData/Roaming/Quorvane", true},
      {"xdg data home", {{"XDG_DATA_HOME", "@/data"}, {"HOME", "@/home"}}, "/data/Quorvane", true},
      {"home", {{"HOME", "@/home"}}, "/home/.local/share/Quorvane", true},
      {"relative xdg is ignored", {{"XDG_DATA_HOME", "data"}, {"HOME", "@/home"}}, "/home/.local/share/Quorvane", true},
      {"empty appdata is unset", {{"APPDATA", ""}, {"HOME", "@/home"}}, "/home/.local/share/Quorvane", true},
      {"named data directory", {{"TOLVIK_DATA_DIR", "@/named"}, {"APPDATA", "@/roaming"}}, "/named", false},
  };
  for (const auto& c : cases) {
    // A new root and environment for each case, so no directory made by one case can satisfy the
    // next.
    temp_dir root;
    fake_environment env(with_root(c.variables, root.path()));
    log_capture log(3);
    const std::string expected = root.path() + c.expected;
    ASSERT_EQ(vexa_client_set_up_config_directory("Quorvane"), 1) << c.name << "\n" << log.text();
    EXPECT_STREQ(vexa_client_config_directory(), expected.c_str()) << c.name;
    struct stat info {};
    ASSERT_EQ(stat(expected.c_str(), &info), 0) << c.name;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The created directory must be readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << c.name;
    EXPECT_EQ(log.contains(kNoAppdata), c.warns_about_appdata) << c.name;
    EXPECT_TRUE(log.contains("vexa_client_configdir.info Checking config directory: " + expected + "\n")) << c.name;
    EXPECT_TRUE(log.contains("vexa_client_configdir.info vexa_client_set_up_config_directory() - got final config "
                             "directory '" + expected + "'\n"))
        << c.name;
  }
}

TEST(ConfigDirectory, FailuresKeepThePreviousDirectory) {
  // first sets up a working directory that every failing call below must leave in place.
  temp_data_directory first;
  temp_dir root;
  write_file(root.file("blocker"), "a file where a directory should be");
  struct failure_case {
    const char* name;
    std::map<std::string, std::string> variables;
    const char* base;
    const char* message;
  };
  const failure_case cases[] = {
      {"no variables", {}, "Quorvane",
       "vexa_client_configdir.sanity Error in vexa_client_set_up_config_directory(), no %APPDATA% or %USERPROFILE% "
       "environment variables, cannot continue.\n"},
      {"not creatable", {{"APPDATA", root.file("blocker")}}, "Quorvane",
       "vexa_client_configdir.ferr Warning in vexa_client_set_up_config_directory(), unable to create 'Quorvane' "
       "directory?\n"},
      {"no base name", {{"APPDATA", root.path()}}, "", ""},
  };
  for (const auto& c : cases) {
    fake_environment env(c.variables);
    log_capture log(3);
    EXPECT_EQ(vexa_client_set_up_config_directory(c.base), 0) << c.name;
    EXPECT_STREQ(vexa_client_config_directory(), first.path().c_str()) << c.name;
    EXPECT_TRUE(log.contains(c.message)) << c.name << "\n" << log.text();
  }
  fake_environment env({{"APPDATA", root.file("blocker")}});
  log_capture log(3);
  vexa_client_set_up_config_directory("Quorvane");
  // A path that cannot be made a directory is logged with [FAIL].
  EXPECT_TRUE(log.contains("Checking config directory: " + root.file("blocker") + "/Quorvane [FAIL]\n"));
  EXPECT_EQ(vexa_client_set_up_config_directory(nullptr), 0);
}

TEST(ConfigDirectory, ASecondSetUpIsReportedAndThenTakesEffect) {
  temp_data_directory first;
  temp_dir root;
  fake_environment env({{"APPDATA", root.path()}});
  log_capture log(3);
  // A second set-up logs an error with the old path and the new base name, yet still returns 1 and
  // switches.
  ASSERT_EQ(vexa_client_set_up_config_directory("Other"), 1);
  EXPECT_TRUE(log.contains("vexa_client_configdir.sanity Error in vexa_client_set_up_config_directory(), attempt to "
                           "change config directory path after initial configuration.\n"));
  EXPECT_TRUE(log.contains("vexa_client_configdir.info Old path '" + first.path() + "', new base name 'Other'\n"));
  EXPECT_EQ(std::string(vexa_client_config_directory()), root.path() + "/Other");
}

TEST(ConfigDirectory, ChangingIntoItMakesItTheWorkingDirectory) {
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  temp_dir root;
  log_capture quiet(0);
  {
    fake_environment env({{"APPDATA", root.path()}});
    vexa_string_buffer error;
    // On success the process's working directory becomes the config directory, and error stays
    // empty.
    ASSERT_EQ(vexa_client_cd_to_config_directory("Quorvane", &error), 1);
    char now[PATH_MAX];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), root.path() + "/Quorvane");
    EXPECT_STREQ(error.text(), "");
  }
  {
    fake_environment env({});
    vexa_string_buffer error;
    // With no variables at all the call fails with 0 and puts its reason in error.
    EXPECT_EQ(vexa_client_cd_to_config_directory("Quorvane", &error), 0);
    EXPECT_STREQ(error.text(), "unable to get at system config directory");
  }
  // Restores the working directory, so later tests see the one they started with.
  ASSERT_EQ(chdir(saved), 0);
}

// Boot changes into the data directory, so a relative name must already be
// made absolute when it is chosen.
TEST(ConfigDirectory, AnExplicitChoiceComesFirstAndRelativeNamesCountFromHere) {
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  temp_dir root;
  ASSERT_EQ(chdir(root.path().c_str()), 0);
  log_capture quiet(0);
  {
    fake_environment env({{"TOLVIK_DATA_DIR", "from_env"}, {"APPDATA", root.path()}});
    // The explicit choice beats TOLVIK_DATA_DIR, and both relative names count from the working
    // directory at the moment they are used; passing nullptr drops the choice.
    vexa_client_choose_config_directory("explicit/data");
    ASSERT_EQ(vexa_client_set_up_config_directory("Quorvane"), 1);
    EXPECT_EQ(std::string(vexa_client_config_directory()), root.path() + "/explicit/data");
    vexa_client_choose_config_directory(nullptr);
    ASSERT_EQ(vexa_client_set_up_config_directory("Quorvane"), 1);
    EXPECT_EQ(std::string(vexa_client_config_directory()), root.path() + "/from_env");
  }
  ASSERT_EQ(chdir(saved), 0);
}

TEST(ConfigDirectory, CheckConfigDirectoryCreatesAndReports) {
  temp_dir root;
  log_capture log(3);
  // Missing parents are created too: a/b under an empty root makes both a and b.
  EXPECT_EQ(check_config_directory(root.file("a/b").c_str()), 1);
  EXPECT_EQ(list_directory(root.file("a")), "b");
  write_file(root.file("plain"), "x");
  // A path that is a plain file fails with 0.
  EXPECT_EQ(check_config_directory(root.file("plain").c_str()), 0);
  EXPECT_TRUE(log.contains("vexa_client_configdir.info Checking config directory: " + root.file("a/b") + "\n"));
  EXPECT_TRUE(log.contains("Checking config directory: " + root.file("plain") + " [FAIL]\n"));
}

}  // namespace

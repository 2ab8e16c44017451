/*
 * Checks that saving a character or system config never leaves a half-written file. Each save runs
 * in a forked child whose file size limit is below the file's size, so the write either fails with
 * EFBIG or kills the child with SIGXFSZ. The parent then compares the file with its contents from
 * before the save and lists the directory for leftover files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "config/character_config.h"
#include "config/vexa_client_system_config.h"
#include "tests/config/config_fixture.h"
#include "tests/support/log_capture.h"

namespace {

enum class on_limit { fail_the_write, kill_the_process };

struct child_result {
  bool exited;
  int saved;  // what the save returned, when the child exited
};

// Runs save in a child whose files may not grow past limit bytes: a write
// across the limit fails half way (EFBIG), or kills the process as a crash
// would.
child_result save_in_child(rlim_t limit, on_limit what, const std::function<int()>& save) {
  // Flushing all stdio streams before fork keeps buffered output from being written twice, once by
  // each process.
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Core dumps are turned off so a child killed by SIGXFSZ writes no core file.
    const struct rlimit no_core {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (what == on_limit::fail_the_write) signal(SIGXFSZ, SIG_IGN);
    const struct rlimit size {limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    // _exit skips atexit handlers and stdio flushing. Exit status 0 means save returned 1.
    _exit(save() == 1 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // saved is true only for a normal exit with status 0; a child killed by a signal reports
  // neither.
  return {WIFEXITED(status), WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

class AtomicSave : public ::testing::Test {
 protected:
  void SetUp() override {
    character.set_name("Bob");
    // Sixty popups with long names push the saved file past 8000 bytes, well over the 4096-byte
    // limit. The later change of input_height makes a successful save differ from old_character.
    for (int i = 0; i < 60; ++i) {
      popup_geometry record;
      snprintf(record.name, sizeof record.name, "popup window number %d", i);
      character.store_popup(record);
    }
    ASSERT_EQ(character.save_config_xml(), 1);
    old_character = read_file(path());
    ASSERT_GT(old_character.size(), 8000u);
    character.set(tolvik_setting::input_height, 100);
  }
  std::string path() const { return data.file("char_configs/Bob.cfg"); }

  temp_data_directory data;
  character_config character{"Monospace 9", 9, "Monospace 9", 9};
  std::string old_character;
};

TEST_F(AtomicSave, AWriteFailingHalfWayLeavesTheOldFileWholeAndNoLeftovers) {
  log_capture quiet(0);
  const child_result result = save_in_child(4096, on_limit::fail_the_write, [this] { return character.save_config_xml(); });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.saved, 0) << "a failed write is not reported as saved";
  EXPECT_EQ(read_file(path()), old_character);
  EXPECT_EQ(list_directory(data.file("char_configs")), "Bob.cfg");

  const child_result control = save_in_child(RLIM_INFINITY, on_limit::fail_the_write,
                                             [this] { return character.save_config_xml(); });
  EXPECT_EQ(control.saved, 1);
  EXPECT_NE(read_file(path()).find("<input_height>100</input_height>"), std::string::npos);
}

TEST_F(AtomicSave, ACrashMidSaveLeavesTheOldFileWhole) {
  log_capture quiet(0);
  const child_result result =
      save_in_child(4096, on_limit::kill_the_process, [this] { return character.save_config_xml(); });
  EXPECT_FALSE(result.exited) << "the child should have died writing";
  EXPECT_EQ(read_file(path()), old_character);
}

TEST_F(AtomicSave, TheSystemSettingsAreSavedTheSameWay) {
  vexa_client_system_config system;
  {
    log_capture quiet(0);
    system.load_system_config_file("quorvane.cfg");
  }
  system.set_session_name("Bob");
  const std::string old_system = read_file(data.file("quorvane.cfg"));
  ASSERT_GT(old_system.size(), 150u);
  log_capture quiet(0);
  // The new identifier is set in the child only. The 100-byte limit is below the old file's size
  // of more than 150 bytes, so the write must fail.
  const child_result result = save_in_child(100, on_limit::fail_the_write, [&system] {
    system.set_uuid("a-new-identifier");
    return system.save_system_config_file();
  });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.saved, 0);
  EXPECT_EQ(read_file(data.file("quorvane.cfg")), old_system);
  EXPECT_EQ(list_directory(data.path()), "char_configs quorvane.cfg");
}

}  // namespace

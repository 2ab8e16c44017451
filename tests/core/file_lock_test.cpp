/*
 * Tests lock_file and unlock_file, which work with an int handle that is kVexaInvalidLockHandle on
 * failure. A forked child tries the same lock, so the tests show that a held lock shuts out both a
 * second attempt in this process and another process, and that after unlock_file both can take it
 * again.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/vexa_file_lock.h"
#include "tests/support/temp_dir.h"

namespace {

// Whether another process can take the lock right now.
bool other_process_gets_lock(const std::string& name) {
  const pid_t child = fork();
  // The child reports through its exit status, 1 when it got the lock and 0 when refused; _exit
  // ends it without running the parent's atexit handlers or flushing the stdio buffers it
  // inherited.
  if (child == 0) _exit(lock_file(name.c_str()) == kVexaInvalidLockHandle ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(FileLock, HeldLockExcludesThisAndOtherProcessesUntilReleased) {
  temp_dir dir;
  const std::string name = dir.file("download.lck");
  write_file(name, "stale contents");

  const int held = lock_file(name.c_str());
  ASSERT_NE(held, kVexaInvalidLockHandle);
  EXPECT_EQ(read_file(name), "") << "the file is replaced";
  EXPECT_EQ(lock_file(name.c_str()), kVexaInvalidLockHandle) << "second lock in the same process";
  EXPECT_FALSE(other_process_gets_lock(name));

  EXPECT_EQ(unlock_file(held), 1);
  EXPECT_TRUE(other_process_gets_lock(name));
  const int again = lock_file(name.c_str());
  EXPECT_NE(again, kVexaInvalidLockHandle);
  EXPECT_EQ(unlock_file(again), 1);
}

TEST(FileLock, UncreatableFileAndInvalidHandleFail) {
  temp_dir dir;
  EXPECT_EQ(lock_file(dir.file("missing/download.lck").c_str()), kVexaInvalidLockHandle);
  EXPECT_EQ(unlock_file(kVexaInvalidLockHandle), 0);
}

}  // namespace

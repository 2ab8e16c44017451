/*
 * Tests the path and file helpers: vexa_mkdir_steps splits a path into the directories to create,
 * vexa_recursive_mkdir and vexa_create_and_check_writeable_directory create them, and thin
 * wrappers report file info, change and read the working directory and remove files. Most tests
 * run inside in_temp_dir so relative paths land in a fresh directory, and entries_below lists what
 * each call left behind. On failure the helpers append the offending path to a vexa_string_buffer,
 * and a null buffer is accepted.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/vexa_files.h"
#include "core/vexa_string_buffer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs a test inside a fresh directory and returns to where it was.
class in_temp_dir {
 public:
  // dir_ is declared first, so the directory exists before old_ records the current path and the
  // body moves into it; the destructor moves back before dir_ is destroyed, so the directory being
  // removed is never the current one.
  in_temp_dir() : old_(fs::current_path()) { fs::current_path(dir_.path()); }
  ~in_temp_dir() { fs::current_path(old_); }
  const std::string& path() const { return dir_.path(); }

 private:
  temp_dir dir_;
  fs::path old_;
};

// Lists every file and directory below root, relative to it and sorted, so the expected lists are
// written in sorted order.
std::vector<std::string> entries_below(const std::string& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    found.push_back(fs::relative(entry.path(), root).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

struct steps_case {
  const char* path;
  int result;
  std::vector<std::string> steps;
  const char* err;
};

TEST(MkdirSteps, EveryPathFormGivesTheDirectoriesInCreationOrder) {
  // Backslashes are separators and come out as slashes, and runs of separators collapse. The last
  // component counts as a file name unless the path ends in a separator. Drive prefixes and
  // //server/share roots are never steps, and a server without a share fails and writes its root
  // to err.
  const steps_case cases[] = {
      {"a/b/c", 1, {"a", "a/b"}, ""},
      {"a/b/c/", 1, {"a", "a/b", "a/b/c"}, ""},
      {"a\\b\\c\\", 1, {"a", "a/b", "a/b/c"}, ""},
      {"a//b\\\\c", 1, {"a", "a/b"}, ""},
      {"/x/y/", 1, {"/x", "/x/y"}, ""},
      {"\\x\\y", 1, {"/x"}, ""},
      {"C:\\x\\y\\", 1, {"C:/x", "C:/x/y"}, ""},
      {"C:/x/file.txt", 1, {"C:/x"}, ""},
      {"C:x\\", 1, {"C:x"}, ""},
      {"C:", 1, {}, ""},
      {"//server/share/dir/", 1, {"//server/share", "//server/share/dir"}, ""},
      {"\\\\server\\share\\dir\\", 1, {"//server/share", "//server/share/dir"}, ""},
      {"//server/share", 1, {}, ""},
      {"//server", 0, {}, "//server/"},
      {"\\\\server\\", 0, {}, "//server/"},
      {"file.txt", 1, {}, ""},
      {"", 1, {}, ""},
  };
  for (const auto& c : cases) {
    // steps starts non-empty to show that the call replaces the contents rather than appending to
    // them.
    std::vector<std::string> steps{"left over"};
    vexa_string_buffer err;
    EXPECT_EQ(vexa_mkdir_steps(c.path, steps, &err), c.result) << c.path;
    EXPECT_EQ(steps, c.steps) << c.path;
    EXPECT_STREQ(err.text(), c.err) << c.path;
  }
  std::vector<std::string> steps;
  EXPECT_EQ(vexa_mkdir_steps("//server", steps, nullptr), 0) << "no error buffer is fine";
}

TEST(RecursiveMkdir, CreatesTheDirectoriesOfRelativeAndAbsolutePaths) {
  in_temp_dir dir;
  // umask cannot be read without setting it, so the old mask is read by setting one and restored
  // at once.
  const mode_t mask = umask(022);
  umask(mask);
  struct mkdir_case {
    std::string path;
    std::vector<std::string> expected_below;  // everything below the temp dir afterwards
  };
  const mkdir_case cases[] = {
      {"a/b/c", {"a", "a/b"}},
      {"a/b/c/", {"a", "a/b", "a/b/c"}},
      {"a\\b\\c\\d\\", {"a", "a/b", "a/b/c", "a/b/c/d"}},  // existing ones are no error
      {dir.path() + "/abs/one/", {"a", "a/b", "a/b/c", "a/b/c/d", "abs", "abs/one"}},
  };
  for (const auto& c : cases) {
    vexa_string_buffer err;
    EXPECT_EQ(vexa_recursive_mkdir(c.path.c_str(), 0755, &err), 1) << c.path;
    EXPECT_STREQ(err.text(), "") << c.path;
    EXPECT_EQ(entries_below(dir.path()), c.expected_below) << c.path;
  }
  struct stat st {};
  ASSERT_EQ(stat("abs/one", &st), 0);
  // The directory gets 0700 filtered by the umask, although 0755 was passed.
  EXPECT_EQ(st.st_mode & 0777, 0700 & ~mask) << "the mode argument is not used";
}

TEST(RecursiveMkdir, FailsWhereAFileStandsInThePathAndNamesThatPrefix) {
  in_temp_dir dir;
  write_file("plain", "x");
  // ok/ must be a real directory so that ok/plain can be a file inside it.
  ASSERT_EQ(vexa_recursive_mkdir("ok/", 0700, nullptr), 1);
  write_file("ok/plain", "x");
  struct failure_case {
    const char* path;
    const char* err;
  };
  const failure_case cases[] = {
      {"plain/sub/", "plain"},
      {"ok/plain/", "ok/plain"},  // the last directory exists, but as a file
      {"ok/plain/deeper/x", "ok/plain"},
  };
  for (const auto& c : cases) {
    vexa_string_buffer err;
    // err starts with '[' to show that the failing prefix is appended to what the buffer already
    // holds.
    err.append("[");
    EXPECT_EQ(vexa_recursive_mkdir(c.path, 0700, &err), 0) << c.path;
    EXPECT_EQ(std::string(err.text()), std::string("[") + c.err) << c.path;
  }
  // A server root without a share fails the same way when no error buffer is given.
  EXPECT_EQ(vexa_recursive_mkdir("//server", 0700, nullptr), 0);
}

TEST(WriteableDirectory, CreatesAndProbesLeavingOnlyTheDirectories) {
  in_temp_dir dir;
  struct writeable_case {
    std::string path;
    std::vector<std::string> expected_below;
  };
  // Repeating w1/w2 shows an existing writable directory passes again; only directories are listed
  // afterwards, so no probe file is left behind.
  const writeable_case cases[] = {
      {"", {}},  // the current directory; nothing is created
      {"w1/w2", {"w1", "w1/w2"}},
      {"w1/w2", {"w1", "w1/w2"}},
      {dir.path() + "/w3", {"w1", "w1/w2", "w3"}},
  };
  for (const auto& c : cases) {
    vexa_string_buffer err;
    EXPECT_EQ(vexa_create_and_check_writeable_directory(c.path.c_str(), 0700, &err), 1) << c.path;
    EXPECT_STREQ(err.text(), "") << c.path;
    EXPECT_EQ(entries_below(dir.path()), c.expected_below) << c.path;
  }
}

TEST(WriteableDirectory, FailsForUncreatableAndUnwritableDirectories) {
  in_temp_dir dir;
  write_file("plain", "x");
  ASSERT_EQ(mkdir("readonly", 0500), 0);
  // mkdir's mode is filtered by the umask, so chmod sets 0500 exactly.
  ASSERT_EQ(chmod("readonly", 0500), 0);
  // Permission bits do not stop root; /proc refuses new files even to root.
  const bool root = geteuid() == 0;
  struct failure_case {
    const char* path;
    const char* err_prefix;  // the failing path, or the probe below it
    bool probe;
  };
  const failure_case cases[] = {
      {"plain/sub", "plain", false},
      {"plain", "plain", false},
      {root ? "/proc" : "readonly", root ? "/proc/xx" : "readonly/xx", true},
  };
  for (const auto& c : cases) {
    vexa_string_buffer err;
    EXPECT_EQ(vexa_create_and_check_writeable_directory(c.path, 0700, &err), 0) << c.path;
    const std::string text = err.text();
    if (!c.probe) {
      EXPECT_EQ(text, c.err_prefix) << c.path;
      continue;
    }
    // The reported probe is the prefix followed by six characters drawn from 0-9 and a-v and then
    // .qqq, ten characters beyond the prefix in all.
    ASSERT_EQ(text.size(), strlen(c.err_prefix) + 10) << text;
    EXPECT_EQ(text.rfind(c.err_prefix, 0), 0u) << text;
    EXPECT_EQ(text.find_first_not_of("0123456789abcdefghijklmnopqrstuv", strlen(c.err_prefix)), text.size() - 4)
        << text;
    EXPECT_EQ(text.substr(text.size() - 4), ".qqq");
  }
  // The refused probe left no file in the directory.
  EXPECT_TRUE(fs::is_empty("readonly"));
}

TEST(FileInfo, ReportsKindSizeAndTimeBeyondThirtyTwoBits) {
  temp_dir dir;
  const std::string small = dir.file("small");
  write_file(small, "12345");
  const std::string big = dir.file("big");
  const int fd = open(big.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  // Five GiB does not fit in 32 bits, so the reported size must be held in 64 bits.
  const int64_t big_size = 5LL * 1024 * 1024 * 1024;  // sparse
  ASSERT_EQ(ftruncate(fd, big_size), 0);
  close(fd);
  // This time is above 2^31 - 1 seconds, beyond the signed 32-bit range.
  const int64_t year_2100 = 4102444800LL;
  const timeval times[2] = {{year_2100, 0}, {year_2100, 0}};
  ASSERT_EQ(utimes(big.c_str(), times), 0);
  const timeval old_times[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(utimes(small.c_str(), old_times), 0);

  struct info_case {
    std::string name;
    int result;
    vexa_file_info expected;
  };
  const info_case cases[] = {
      {small, 1, {0, 1, 5, 1000}},
      {big, 1, {0, 1, big_size, year_2100}},
      {dir.path(), 1, {1, 0, 0, 0}},  // size and time of a directory vary
      {dir.file("missing"), 0, {7, 7, 7, 7}},
  };
  for (const auto& c : cases) {
    // info starts filled with 7s so the missing-file case shows that a failed lookup leaves it
    // untouched.
    vexa_file_info info{7, 7, 7, 7};
    EXPECT_EQ(vexa_filename_get_file_info(c.name.c_str(), &info), c.result) << c.name;
    EXPECT_EQ(info.is_dir, c.expected.is_dir) << c.name;
    EXPECT_EQ(info.is_file, c.expected.is_file) << c.name;
    if (c.expected.is_dir) continue;
    EXPECT_EQ(info.size, c.expected.size) << c.name;
    EXPECT_EQ(info.mtime, c.expected.mtime) << c.name;
  }
}

TEST(WorkingDirectory, ChangesReadsAndKeepsTheCauseOfFailures) {
  in_temp_dir dir;
  ASSERT_EQ(mkdir("sub", 0700), 0);
  write_file("plain", "x");
  const std::string here = fs::canonical(dir.path()).string();

  ASSERT_EQ(change_dir("sub"), 1);
  char buf[PATH_MAX];
  ASSERT_EQ(current_dir(buf, sizeof buf), 1);
  EXPECT_EQ(std::string(buf), here + "/sub");
  ASSERT_EQ(change_dir(".."), 1);

  // A buffer exactly the path's length has no room for the terminating NUL, so the call fails with
  // ERANGE and leaves an empty string.
  EXPECT_EQ(current_dir(buf, static_cast<int>(here.size())), 0) << "no room for the terminator";
  EXPECT_EQ(errno, ERANGE);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(current_dir(buf, 0), 0);

  struct cd_failure {
    const char* path;
    int error;
  };
  // change_dir keeps errno from the failing call, which tells a missing path from a file standing
  // where a directory is expected.
  for (const cd_failure& c : {cd_failure{"missing", ENOENT}, cd_failure{"plain", ENOTDIR}}) {
    errno = 0;
    EXPECT_EQ(change_dir(c.path), 0) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
  }
}

TEST(RemoveFile, RemovesFilesOnly) {
  in_temp_dir dir;
  write_file("plain", "x");
  ASSERT_EQ(mkdir("sub", 0700), 0);
  EXPECT_EQ(remove_file("plain"), 1);
  EXPECT_FALSE(fs::exists("plain"));
  // A second removal of the same file fails, and a directory is refused and left in place.
  EXPECT_EQ(remove_file("plain"), 0);
  EXPECT_EQ(remove_file("sub"), 0);
  EXPECT_TRUE(fs::is_directory("sub"));
}

}  // namespace

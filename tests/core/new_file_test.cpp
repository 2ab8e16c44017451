// Files the client makes for the player: an existing file is never
// overwritten, and a typed name stays inside its folder.
#include "core/vexa_new_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/vexa_plain_file_name.h"
#include "tests/support/temp_dir.h"

namespace {

// Returns the created path relative to dir by stripping dir and its separator. It returns "" when
// the call left the path empty, and it closes any descriptor it got.
std::string create(const temp_dir& dir, const std::string& name) {
  std::string path;
  const int fd = vexa_create_new_file(dir.path(), name, path);
  EXPECT_GE(fd, 0) << name;
  if (fd >= 0) close(fd);
  return path.empty() ? "" : path.substr(dir.path().size() + 1);
}

// Taken names get a number before the extension, starting at 2 and skipping numbers already in
// use: Aldric-3 exists, so the second free name is Aldric-4. A name without an extension, or with
// only a leading dot, gets its number at the end. Existing files keep their contents.
TEST(NewFile, ANameInUseGetsTheNextFreeNumber) {
  temp_dir dir;
  write_file(dir.file("Aldric.html"), "kept");
  write_file(dir.file("Aldric-3.html"), "kept too");
  EXPECT_EQ(create(dir, "Aldric.html"), "Aldric-2.html");
  EXPECT_EQ(create(dir, "Aldric.html"), "Aldric-4.html");
  EXPECT_EQ(create(dir, "notes"), "notes");
  EXPECT_EQ(create(dir, "notes"), "notes-2");
  EXPECT_EQ(create(dir, ".hidden"), ".hidden");
  EXPECT_EQ(create(dir, ".hidden"), ".hidden-2");
  EXPECT_EQ(read_file(dir.file("Aldric.html")), "kept");
  EXPECT_EQ(read_file(dir.file("Aldric-3.html")), "kept too");
  struct stat info {};
  ASSERT_EQ(stat(dir.file("Aldric-2.html").c_str(), &info), 0);
  // New files are created with permissions 0600.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A link planted under the name is not followed and not replaced.
TEST(NewFile, ALinkUnderTheNameIsLeftAlone) {
  temp_dir dir;
  write_file(dir.file("target"), "precious");
  // The link's target exists, yet the name still counts as taken and gets log-2.txt.
  ASSERT_EQ(symlink(dir.file("target").c_str(), dir.file("log.txt").c_str()), 0);
  EXPECT_EQ(create(dir, "log.txt"), "log-2.txt");
  EXPECT_EQ(read_file(dir.file("target")), "precious");
}

// A missing folder gives -1 with errno ENOENT and leaves path empty.
TEST(NewFile, AMissingFolderIsAnError) {
  temp_dir dir;
  std::string path;
  EXPECT_EQ(vexa_create_new_file(dir.file("missing"), "log.txt", path), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(path, "");
}

// A plain name holds no "/" or "\", is not ".", ".." or empty, and is not null. Dots elsewhere in
// a name are allowed.
TEST(PlainFileName, OnlyANameWithoutAFolderIsPlain) {
  for (const char* name : {"log.html", "my log.txt", "..log", "a..b", ".hidden"}) {
    EXPECT_TRUE(vexa_plain_file_name(name)) << name;
  }
  for (const char* name : {"../x", "a/b", "/etc/passwd", "a\\b", "..", ".", "", "x/"}) {
    EXPECT_FALSE(vexa_plain_file_name(name)) << name;
  }
  EXPECT_FALSE(vexa_plain_file_name(nullptr));
}

}  // namespace

/*
 * These tests cover reading manifest lines into hash, size and name; checking names against the
 * pack's rules; saving, loading and disk-checking a kfu_file_manifest_list; and the exact matching
 * of the exclude list. A line error is logged with a source label and the line itself, and any bad
 * line or repeated name rejects a whole loaded file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "audio/kfu_file_manifest.h"
#include "audio/kfu_file_manifest_list.h"
#include "audio/soundpack_exclude_list.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Leading blanks and tabs are skipped and '+' is allowed before the size. Sizes above 32 bits are
// kept. The name runs to the end of the line, spaces included, with a trailing '\r' dropped.
// Blank, all-space and '#' lines count as comments.
TEST(ManifestLine, FieldsAndComments) {
  const struct {
    const char* line;
    int kind;
    const char* hash;
    long long size;
    const char* name;
  } cases[] = {
      {"0123456789abcdef0123 1234 sounds/door.ogg", kManifestLineEntry, "0123456789abcdef0123", 1234, "sounds/door.ogg"},
      {" \t0123456789 +7 \t a name with spaces.ogg\r", kManifestLineEntry, "0123456789", 7, "a name with spaces.ogg"},
      {"0123456789abXYZ 0 x", kManifestLineEntry, "0123456789abXYZ", 0, "x"},
      {"0123456789 5000000000 big.ogg", kManifestLineEntry, "0123456789", 5000000000LL, "big.ogg"},
      {"# text", kManifestLineComment, "", 0, ""},
      {"   ", kManifestLineComment, "", 0, ""},
      {"", kManifestLineComment, "", 0, ""},
  };
  for (const auto& c : cases) {
    kfu_file_manifest entry;
    // The second argument labels the source in error reports, as in "Syntax error in downloaded
    // data".
    ASSERT_EQ(kfu_parse_manifest_line(c.line, "downloaded data", &entry), c.kind) << c.line;
    if (c.kind != kManifestLineEntry) continue;
    EXPECT_EQ(entry.hash, c.hash);
    EXPECT_EQ(entry.size, c.size);
    EXPECT_EQ(entry.name, c.name);
  }
}

// Rejected here are a hash beginning in uppercase or only nine characters long; a negative,
// junk-tailed or overflowing size; a missing name; names that climb out or are absolute; backslash
// parts; control bytes; and the updater's own files and folders.
TEST(ManifestLine, SyntaxErrorsAreReportedWithTheLine) {
  const struct {
    const char* line;
    const char* report;
  } cases[] = {
      {"ABCDEF0123456789 12 a.ogg", "bad or missing hash field"},
      {"01234abcdE 12 a.ogg", "bad or missing hash field"},
      {"012345678 12 a.ogg", "bad or missing hash field"},
      {"0123456789 -12 a.ogg", "bad or missing file size"},
      {"0123456789 12x a.ogg", "bad or missing file size"},
      {"0123456789 99999999999999999999 a.ogg", "bad or missing file size"},
      {"0123456789 12", "missing file name"},
      {"0123456789 12   \r", "missing file name"},
      {"0123456789 12 ../escape.ogg", "unsafe file name"},
      {"0123456789 12 sounds/../../escape.ogg", "unsafe file name"},
      {"0123456789 12 /etc/passwd", "unsafe file name"},
      {"0123456789 12 sounds\\..\\x.ogg", "unsafe file name"},
      {"0123456789 12 a\x01.ogg", "unsafe file name"},
      {"0123456789 12 update_manifest.lst", "unsafe file name"},
      {"0123456789 12 tmp/update.tmp", "unsafe file name"},
      {"0123456789 12 Custom/door.ogg", "unsafe file name"},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    kfu_file_manifest entry;
    EXPECT_EQ(kfu_parse_manifest_line(c.line, "downloaded data", &entry), kManifestLineError) << c.line;
    EXPECT_TRUE(log.contains(std::string("Syntax error in downloaded data - ") + c.report + " for line:")) << log.text();
    EXPECT_TRUE(log.contains(c.line)) << "the line itself is reported too";
  }
}

// ".." inside a file name is allowed, and reserved names are refused only at the top level, in any
// case. Empty, "." or trailing path parts and control bytes are refused.
TEST(ManifestLine, NamesThatStayInsideThePack) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"door.ogg", true},       {"a/b/c.ogg", true},      {"..door.ogg", true},     {"tmpfile.ogg", true},
      {"custom.ogg", true},     {"sub/download.lck", true}, {"", false},            {".", false},
      {"a/./b", false},         {"a//b", false},          {"a/", false},            {"download.lck", false},
      {"UPDATE_EXCLUDE.LST", false}, {"tmp/x", false},    {"a\x7f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(soundpack_name_problem(c.name) == nullptr, c.safe) << c.name;
}

class ManifestFile : public ::testing::Test {
 protected:
  temp_dir dir;
  const std::string path = dir.file("update_manifest.lst");
};

// Output is newest first with sizes right-aligned to ten columns. Replacing a.ogg keeps its older
// place, so it comes after b.
TEST_F(ManifestFile, SavedNewestFirstAndReadBack) {
  kfu_file_manifest_list list;
  list.put({"0123456789abcdef0123", 10, "a.ogg"});
  list.put({"1123456789abcdef0123", 3000000000LL, "sub/b c.ogg"});
  list.put({"2123456789abcdef0123", 11, "a.ogg"});  // replaces in place
  ASSERT_EQ(list.save_file(path.c_str()), 1);
  EXPECT_EQ(read_file(path),
            "# This is an automatically generated file - do not modify\n"
            "# It contains a list of the files currently managed by the\n"
            "# updater.  Changing or deleting it may cause your next\n"
            "# update to download far more things than it needs.\n"
            "\n"
            "1123456789abcdef0123 3000000000 sub/b c.ogg\n"
            "2123456789abcdef0123         11 a.ogg\n");
  kfu_file_manifest_list loaded;
  // The first entry loaded is the first line of the file.
  ASSERT_EQ(loaded.load_file(path.c_str()), 1);
  ASSERT_EQ(loaded.count(), 2);
  EXPECT_EQ(loaded.entries().front().name, "sub/b c.ogg");
  ASSERT_NE(loaded.find("a.ogg"), nullptr);
  EXPECT_EQ(loaded.find("a.ogg")->size, 11);
}

// A rejected file leaves the list empty, and a missing file also returns 0.
TEST_F(ManifestFile, OneBadLineOrARepeatedNameRejectsTheWholeFile) {
  for (const char* text : {"0123456789 1 a.ogg\nBAD 1 b.ogg\n", "0123456789 1 a.ogg\n0123456789 2 a.ogg\n"}) {
    log_capture log(0);
    write_file(path, text);
    kfu_file_manifest_list list;
    EXPECT_EQ(list.load_file(path.c_str()), 0) << text;
    EXPECT_EQ(list.count(), 0);
  }
  kfu_file_manifest_list list;
  EXPECT_EQ(list.load_file(dir.file("missing.lst").c_str()), 0);
}

// A short hash is logged but does not stop the save. A save that cannot write returns 0 and leaves
// the old file unchanged.
TEST_F(ManifestFile, AFailedSaveKeepsTheOldFile) {
  log_capture log(1);
  kfu_file_manifest_list list;
  list.put({"0123456789", 1, "short.ogg"});
  ASSERT_EQ(list.save_file(path.c_str()), 1);
  EXPECT_TRUE(log.contains("Error in kfu_file_manifest::save_file(), file 'short.ogg' had short hash len of 10."));
  const std::string before = read_file(path);
  const std::string unwritable = dir.file("no/such/dir/update_manifest.lst");
  EXPECT_EQ(list.save_file(unwritable.c_str()), 0);
  EXPECT_TRUE(log.contains("Error in kfu_file_manifest::save_file() - unable to save file '" + unwritable + "'."));
  EXPECT_EQ(read_file(path), before);
}

// check_files drops entries whose file is missing, has a different size or is a symlink, and
// returns the number dropped, 3 here.
TEST_F(ManifestFile, EntriesWhoseFilesChangedOnDiskAreDropped) {
  write_file(dir.file("right.ogg"), "12345");
  write_file(dir.file("resized.ogg"), "123");
  ASSERT_EQ(symlink(dir.file("right.ogg").c_str(), dir.file("link.ogg").c_str()), 0);
  kfu_file_manifest_list list;
  list.put({"0123456789", 5, "right.ogg"});
  list.put({"0123456789", 5, "resized.ogg"});
  list.put({"0123456789", 5, "missing.ogg"});
  list.put({"0123456789", 5, "link.ogg"});
  EXPECT_EQ(list.check_files(dir.path() + "/"), 3);
  ASSERT_EQ(list.count(), 1);
  EXPECT_NE(list.find("right.ogg"), nullptr);
  EXPECT_EQ(list.find("link.ogg"), nullptr);
}

// Comment and blank lines are skipped, and leading spaces and '\r' are trimmed, but trailing
// spaces stay part of the name. A missing file returns 0.
TEST_F(ManifestFile, ExcludeListNamesAreExact) {
  write_file(dir.file("update_exclude.lst"), "# mine\n\n  sounds/door.ogg\r\nsounds/bell.ogg \n");
  soundpack_exclude_list exclude;
  ASSERT_EQ(exclude.load_file(dir.file("update_exclude.lst").c_str()), 1);
  EXPECT_TRUE(exclude.excludes("sounds/door.ogg"));
  EXPECT_TRUE(exclude.excludes("sounds/bell.ogg "));
  EXPECT_FALSE(exclude.excludes("sounds/bell.ogg"));
  EXPECT_FALSE(exclude.excludes("# mine"));
  EXPECT_EQ(exclude.load_file(dir.file("none.lst").c_str()), 0);
}

}  // namespace

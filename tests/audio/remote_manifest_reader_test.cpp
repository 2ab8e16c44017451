/*
 * Tests remote_manifest_reader, which inflates a gzip or zlib list fed to it in arbitrary pieces
 * and parses lines of hash, size and name into a kfu_file_manifest_list. finish returns the number
 * of records, or -1 after any failure, in which case the list keeps none. The cases cover piece
 * boundaries, trailing bytes, each rejected kind of line, a per-file size cap that drops only the
 * offending line, and a cap on the inflated text.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/remote_manifest_reader.h"
#include "tests/audio/compressed_text.h"
#include "tests/support/log_capture.h"

namespace {

// The list fed in pieces of the given size; the reader's count.
int read_list(const std::string& compressed, size_t piece, kfu_file_manifest_list* out) {
  remote_manifest_reader reader(out);
  for (size_t at = 0; at < compressed.size(); at += piece) {
    const size_t n = std::min(piece, compressed.size() - at);
    // A false from feed stops the loop early; finish still decides the result.
    if (!reader.feed(compressed.data() + at, static_cast<int>(n))) break;
  }
  return reader.finish();
}

// The comment and blank lines are skipped. The CRLF line and the name with a space are kept, and
// the last line counts without a newline, giving three records.
const std::string kList =
    "# the soundpack\n"
    "\n"
    "0123456789abcdef0123 1234 sounds/door.ogg\r\n"
    "1123456789abcdef0123 99 sounds/bell one.ogg\n"
    "2123456789abcdef0123 5 last.ogg";  // no final newline

TEST(RemoteList, GzipAndZlibInAnyPiecesWithTheLastLineKept) {
  for (auto wrapping : {compressed_wrapping::gzip, compressed_wrapping::zlib}) {
    // Piece 1 splits every byte, 7 splits the header and lines at odd points, and 100000 feeds the
    // whole list at once.
    for (size_t piece : {size_t{1}, size_t{7}, size_t{100000}}) {
      kfu_file_manifest_list list;
      ASSERT_EQ(read_list(compress_text(kList, wrapping), piece, &list), 3) << piece;
      const kfu_file_manifest* door = list.find("sounds/door.ogg");
      ASSERT_NE(door, nullptr) << "a trailing carriage return is not part of the name";
      EXPECT_EQ(door->size, 1234);
      EXPECT_NE(list.find("sounds/bell one.ogg"), nullptr);
      EXPECT_NE(list.find("last.ogg"), nullptr);
      // Records keep the order of the list.
      EXPECT_EQ(list.entries().front().name, "sounds/door.ogg");
    }
  }
}

TEST(RemoteList, BytesAfterTheCompressedStreamAreIgnored) {
  kfu_file_manifest_list list;
  EXPECT_EQ(read_list(compress_text(kList) + std::string(300000, 'z'), 4096, &list), 3);
}

// Each bad list has a good line before the fault. The -1 and the empty list show that nothing
// parsed earlier survives.
TEST(RemoteList, FailuresDropEveryRecord) {
  const std::string truncated = compress_text(kList);
  const struct {
    std::string compressed;
    std::string report;
  } cases[] = {
      {compress_text("0123456789 1 a.ogg\nABCDEF0123 2 b.ogg\n"), "Syntax error in downloaded data - bad or missing hash"},
      {compress_text("0123456789 1 a.ogg\n0123456789 2 ../../b.ogg\n"), "unsafe file name"},
      {compress_text("0123456789 1 a.ogg\n0123456789 2 a.ogg\n"), "file 'a.ogg' listed twice."},
      {compress_text(std::string("0123456789 1 a") + '\0' + "b.ogg\n"), "control character"},
      {compress_text("0123456789 1 " + std::string(7000, 'n') + "\n"), "line too long in the list."},
      {"plain text, not compressed", "ZLip inflate failed?"},
      {truncated.substr(0, truncated.size() / 2), "the compressed list ends early."},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    kfu_file_manifest_list list;
    EXPECT_EQ(read_list(c.compressed, 64, &list), -1) << c.report;
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(log.contains(c.report)) << log.text();
  }
}

// A line that lists a file larger than any sound file is refused on its
// own: the server cannot make the updater fetch gigabytes, and the rest of
// the pack still updates.
TEST(RemoteList, AFileLargerThanASoundFileIsRefusedAlone) {
  log_capture log(1);
  const long long most = remote_manifest_reader::kMaxFileBytes;
  kfu_file_manifest_list list;
  // Of the four lines, 10 GiB and one byte over kMaxFileBytes are dropped with a warning, while
  // exactly kMaxFileBytes and 5 bytes are kept, so the count is 2.
  EXPECT_EQ(read_list(compress_text("0123456789 10737418240 huge.ogg\n"
                                    "1123456789 " + std::to_string(most + 1) + " just_over.ogg\n"
                                    "2123456789 " + std::to_string(most) + " largest.ogg\n"
                                    "3123456789 5 small.ogg\n"),
                      64, &list),
            2);
  EXPECT_EQ(list.find("huge.ogg"), nullptr);
  EXPECT_EQ(list.find("just_over.ogg"), nullptr);
  EXPECT_NE(list.find("largest.ogg"), nullptr);
  EXPECT_NE(list.find("small.ogg"), nullptr);
  EXPECT_TRUE(log.contains("Warning in http_fetch_remote_manifest_data(), file 'huge.ogg' listed with 10737418240 "
                           "bytes, more than the 67108864 a sound file may have; it is not fetched."))
      << log.text();
}

TEST(RemoteList, TheInflatedSizeIsCapped) {
  log_capture log(1);
  // A small download that would inflate to more than the cap.
  std::string text;
  const std::string line = "# " + std::string(1000, 'x') + "\n";
  while (text.size() <= static_cast<size_t>(remote_manifest_reader::kMaxInflatedBytes)) text += line;
  kfu_file_manifest_list list;
  EXPECT_EQ(read_list(compress_text(text), 65536, &list), -1);
  EXPECT_TRUE(log.contains("the list is too large.")) << log.text();
}

}  // namespace

// Which hashes of a soundpack list are checked against the file, and how.
#include "audio/soundpack_hash.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

// These are the expected digests of the three bytes abc, which the test writes to the file.
constexpr char kSha1OfAbc[] = "a9993e364706816aba3e25717850c26c9cd0d89d";
constexpr char kSha256OfAbc[] = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// soundpack_hash_kind_of takes exactly 40 lowercase hex digits as SHA-1 and 64 as SHA-256. Other
// lengths, a non-hex letter or upper case make the hash opaque, and file_matches_hash then returns
// true for the file.
TEST(SoundpackHash, SixtyFourAndFortyHexDigitsAreCheckedOtherHashesStayOpaque) {
  temp_dir dir;
  const std::string file = dir.file("abc.ogg");
  write_file(file, "abc");
  std::string wrong_sha1 = kSha1OfAbc;
  // Only the last digit changes, so the string keeps its length and stays a SHA-1 that must not
  // match.
  wrong_sha1.back() = 'e';
  std::string wrong_sha256 = kSha256OfAbc;
  wrong_sha256.front() = 'c';
  const struct {
    std::string hash;
    soundpack_hash_kind kind;
    bool matches;
  } cases[] = {
      {kSha1OfAbc, soundpack_hash_kind::sha1, true},
      {wrong_sha1, soundpack_hash_kind::sha1, false},
      {kSha256OfAbc, soundpack_hash_kind::sha256, true},
      {wrong_sha256, soundpack_hash_kind::sha256, false},
      // Compared between lists only.
      {"0123456789abcdef0123", soundpack_hash_kind::opaque, true},
      {std::string(kSha1OfAbc) + "0", soundpack_hash_kind::opaque, true},
      {std::string(kSha256OfAbc).substr(1), soundpack_hash_kind::opaque, true},
      {std::string(kSha1OfAbc).substr(0, 39) + "g", soundpack_hash_kind::opaque, true},
      {"A9993E364706816ABA3E25717850C26C9CD0D89D", soundpack_hash_kind::opaque, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(soundpack_hash_kind_of(c.hash), c.kind) << c.hash;
    EXPECT_EQ(file_matches_hash(file, c.hash), c.matches) << c.hash;
  }
  EXPECT_EQ(file_digest_text(file, soundpack_hash_kind::sha1), kSha1OfAbc);
  EXPECT_EQ(file_digest_text(file, soundpack_hash_kind::sha256), kSha256OfAbc);
  // Even a well-formed SHA-1 fails when the file cannot be read.
  EXPECT_FALSE(file_matches_hash(dir.file("missing.ogg"), kSha1OfAbc)) << "a file that cannot be read never matches";
}

}  // namespace

/*
 * Checks the SHA-256 code against published test vectors and against OpenSSL's EVP_Digest.
 * own_sha256 and the random-cut test drive the init, update, final sequence with input split at
 * many points, so input carried between update calls is exercised; the one-shot sha256 is checked
 * for every length from 0 to 200. Further tests cover the digest record filled from text,
 * including the logged null case, and that final zeroes the context.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/vexa_sha256.h"
#include "tests/support/hex_text.h"
#include "tests/support/log_capture.h"

namespace {

std::string openssl_sha256(const uint8_t* data, size_t n) {
  uint8_t digest[32];
  unsigned int length = 0;
  // EVP_Digest returns 1 on success and stores the digest size in length, 32 for SHA-256, which
  // hex_text then uses.
  EXPECT_EQ(EVP_Digest(data, n, digest, &length, EVP_sha256(), nullptr), 1);
  return hex_text(digest, length);
}

// Digests text fed in pieces of `piece` bytes (0: all at once).
std::string own_sha256(const std::string& text, size_t piece) {
  vexa_sha256_ctx ctx;
  sha256_init(ctx);
  // A piece one longer than the text makes the loop do a single update with all of it; empty text
  // gives no update at all.
  if (piece == 0) piece = text.size() + 1;
  for (size_t at = 0; at < text.size(); at += piece) {
    // min cuts the last piece short: 1000 bytes in pieces of 997 are one update of 997 and one of
    // 3.
    sha256_update(ctx, text.data() + at, std::min(piece, text.size() - at));
  }
  uint8_t digest[32];
  sha256_final(ctx, digest);
  return hex_text(digest, 32);
}

TEST(Sha256, PublishedVectorsWholeAndInPieces) {
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    // 63 and 64 split the input just under and exactly at the 64-byte SHA-256 block size.
    for (size_t piece : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{997}}) {
      // One-byte pieces are skipped for the million-byte case to keep the run short.
      if (piece == 1 && c.text.size() > 10000) continue;
      EXPECT_EQ(own_sha256(c.text, piece), c.expected) << c.text.size() << " bytes in pieces of " << piece;
    }
  }
}

// Every length across the padding boundaries, then random sizes cut at
// random points, against OpenSSL.
TEST(Sha256, MatchesOpensslWholeAndInPieces) {
  // A fixed seed makes the data, sizes and cuts the same on every run, so a failure repeats.
  std::mt19937 random(7781);
  std::vector<uint8_t> data(5000);
  for (auto& b : data) b = static_cast<uint8_t>(random());
  // Lengths 0 to 200 include 55/56 and 119/120, where padding stops fitting in the last block and
  // needs an extra one.
  for (size_t n = 0; n <= 200; ++n) {
    uint8_t digest[32];
    sha256(data.data(), n, digest);
    ASSERT_EQ(hex_text(digest, 32), openssl_sha256(data.data(), n)) << "size " << n;
  }
  for (int round = 0; round < 300; ++round) {
    const size_t n = random() % 5001;
    // Three cuts in 0..n, sorted so the pieces go in order; equal cuts give zero-length updates,
    // which must change nothing.
    size_t cuts[3] = {random() % (n + 1), random() % (n + 1), random() % (n + 1)};
    std::sort(cuts, cuts + 3);
    vexa_sha256_ctx ctx;
    sha256_init(ctx);
    size_t at = 0;
    for (size_t cut : cuts) {
      sha256_update(ctx, data.data() + at, cut - at);
      at = cut;
    }
    // The last update covers the bytes from the final cut to n.
    sha256_update(ctx, data.data() + at, n - at);
    uint8_t digest[32];
    sha256_final(ctx, digest);
    ASSERT_EQ(hex_text(digest, 32), openssl_sha256(data.data(), n))
        << "size " << n << " cuts " << cuts[0] << ' ' << cuts[1] << ' ' << cuts[2];
  }
}

TEST(Sha256, TextRecordAndNullText) {
  log_capture log(1);
  vexa_sha256_digest record;
  sha256_text(record, "abc");
  // A filled record has length 32.
  EXPECT_EQ(record.length, 32);
  EXPECT_EQ(hex_text(record.bytes, 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(log.text(), "");

  // Null text leaves length 0 and all 32 bytes zero, and logs a single sanity error.
  sha256_text(record, nullptr);
  EXPECT_EQ(record.length, 0);
  EXPECT_EQ(hex_text(record.bytes, 32), std::string(64, '0'));
  EXPECT_EQ(log.text(), "vexa_core.sanity Error in sha256_text(), NULL text.\n");
}

TEST(Sha256, FinalWipesTheContext) {
  vexa_sha256_ctx ctx;
  sha256_init(ctx);
  sha256_update(ctx, "secret key text", 15);
  uint8_t digest[32];
  sha256_final(ctx, digest);
  // Every byte of the context, buffered input and state included, must be zero after final.
  const uint8_t zero[sizeof ctx] = {};
  EXPECT_EQ(memcmp(&ctx, zero, sizeof ctx), 0);
}

}  // namespace

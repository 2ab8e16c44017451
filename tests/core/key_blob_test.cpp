/*
 * Checks vexa_trivial_crypt_block against a reference scrambler built on OpenSSL's SHA-256, and
 * checks wrap_key_blob and unwrap_key_blob against a reference blob. The reference blob is the
 * salt followed by the scrambled body. The body is 16 check bytes (the start of SHA-256 of the
 * payload) followed by the payload. It is scrambled under the key tag + vexa_key_blob_separator +
 * hex(salt). The tests cover round trips across sizes, tampering, short input and null or bad
 * arguments, and each failing call must leave its output untouched. Reported failures are compared
 * word for word through log_capture.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/vexa_key_blob.h"
#include "tests/support/hex_text.h"
#include "tests/support/log_capture.h"

namespace {

using bytes = std::vector<uint8_t>;

// Returns the 32-byte digest. A failed EVP_Digest is only recorded through EXPECT, so the test
// carries on with whatever the vector then holds.
bytes openssl_sha256(const void* data, size_t n) {
  bytes digest(32);
  EXPECT_EQ(EVP_Digest(data, n, digest.data(), nullptr, EVP_sha256(), nullptr), 1);
  return digest;
}

// The scrambler written out from its definition with OpenSSL's digest: block
// n of the keystream is SHA-256 of hex(SHA-256(key)) + ":" + n + ":".
bytes reference_scramble(const bytes& in, const std::string& key) {
  const bytes key_digest = openssl_sha256(key.data(), key.size());
  // The keystream is keyed by the hex text of the key's digest, not by the raw key.
  const std::string k = hex_text(key_digest.data(), key_digest.size());
  bytes out(in.size());
  for (size_t start = 0; start < in.size(); start += 32) {
    // Each block is named by its index, start / 32: for example, bytes 32 to 63 use SHA-256 of k +
    // ":1:".
    const std::string block = k + ":" + std::to_string(start / 32) + ":";
    const bytes stream = openssl_sha256(block.data(), block.size());
    // The last block may be partial: for 100 input bytes, block 3 covers bytes 96 to 99 and uses
    // only 4 stream bytes. XOR makes a second pass under the same key restore the input.
    for (size_t i = start; i < in.size() && i < start + 32; ++i) out[i] = in[i] ^ stream[i - start];
  }
  return out;
}

// With the fixture's 16-byte salt, the blob is n + 32 bytes: 16 salt bytes, 16 check bytes, then n
// scrambled payload bytes.
bytes reference_blob(const bytes& payload, const std::string& tag, const bytes& salt) {
  bytes body = openssl_sha256(payload.data(), payload.size());
  // Only the first 16 bytes of the payload digest are kept, as check bytes.
  body.resize(16);
  body.insert(body.end(), payload.begin(), payload.end());
  bytes blob = salt;
  // The salt is part of the scrambling key, so the same payload and tag under another salt give a
  // different body.
  const bytes scrambled = reference_scramble(body, tag + vexa_key_blob_separator + hex_text(salt.data(), salt.size()));
  blob.insert(blob.end(), scrambled.begin(), scrambled.end());
  return blob;
}

// Keeps the low 8 bits of each 32-bit draw, so a fixed seed gives the same bytes on every run.
bytes random_bytes(std::mt19937& random, size_t n) {
  bytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(random());
  return b;
}

// Passes dest's size as its capacity and src's size as the length to scramble.
int scramble(bytes& dest, const bytes& src, const char* key) {
  return vexa_trivial_crypt_block(dest.data(), static_cast<int>(dest.size()), src.data(),
                                  static_cast<int>(src.size()), key);
}

// 100 bytes span three full keystream blocks and one partial one.
TEST(TrivialCryptBlock, MatchesItsDefinitionAndRestoresOnlyUnderTheSameKey) {
  std::mt19937 random(5);
  const bytes input = random_bytes(random, 100);
  bytes once(100), twice(100), other(100);
  ASSERT_EQ(scramble(once, input, "a key text"), 100);
  EXPECT_EQ(once, reference_scramble(input, "a key text"));
  ASSERT_EQ(scramble(twice, once, "a key text"), 100);
  EXPECT_EQ(twice, input);
  // A key differing only in the case of its last letter must not restore the input.
  ASSERT_EQ(scramble(other, once, "a key texT"), 100);
  EXPECT_NE(other, input);

  // Scrambling in place must give the same bytes as scrambling into a separate buffer.
  bytes in_place = input;
  ASSERT_EQ(vexa_trivial_crypt_block(in_place.data(), 100, in_place.data(), 100, "a key text"), 100);
  EXPECT_EQ(in_place, once);

  // A dest larger than needed gets exactly src_len bytes written, and that count is what is
  // returned.
  bytes roomy(130, 0xee);
  ASSERT_EQ(vexa_trivial_crypt_block(roomy.data(), 130, input.data(), 100, "a key text"), 100);
  EXPECT_EQ(bytes(roomy.begin(), roomy.begin() + 100), once);
  EXPECT_EQ(bytes(roomy.begin() + 100, roomy.end()), bytes(30, 0xee)) << "only src_len bytes are written";
}

// A dest capacity of 99 for 100 source bytes fails with 0. The in-place data staying intact shows
// the size check happens before any byte is changed.
TEST(TrivialCryptBlock, DestTooSmallFailsBeforeWritingAnything) {
  log_capture log(1);
  bytes data(100, 0x5a);
  EXPECT_EQ(vexa_trivial_crypt_block(data.data(), 99, data.data(), 100, "key"), 0);
  EXPECT_EQ(data, bytes(100, 0x5a)) << "in-place input damaged by a failed call";
  EXPECT_EQ(log.text(), "vexa_core.softfail Error in vexa_trivial_crypt_block(), out of space in dest, dest size was only 99.\n");
}

// Each case has exactly one bad argument. Null pointers are reported under softfail, a negative
// length under sanity.
TEST(TrivialCryptBlock, BadArgumentsAreReported) {
  log_capture log(1);
  uint8_t buffer[8] = {};
  const struct {
    void* dest;
    const void* src;
    int src_len;
    const char* key;
    const char* message;
  } cases[] = {
      {buffer, buffer, 8, nullptr, "vexa_core.softfail Error in vexa_trivial_crypt_block(), NULL key.\n"},
      {buffer, nullptr, 8, "k", "vexa_core.softfail Error in vexa_trivial_crypt_block(), NULL src.\n"},
      {nullptr, buffer, 8, "k", "vexa_core.softfail Error in vexa_trivial_crypt_block(), NULL dest.\n"},
      {buffer, buffer, -1, "k", "vexa_core.sanity Error in vexa_trivial_crypt_block(), negative length.\n"},
  };
  // The log is cleared per case, so each message is matched on its own.
  for (const auto& c : cases) {
    log.clear();
    EXPECT_EQ(vexa_trivial_crypt_block(c.dest, 8, c.src, c.src_len, c.key), 0);
    EXPECT_EQ(log.text(), c.message);
  }
}

// random is declared before salt, so it is constructed first and salt is drawn from a seeded
// generator. The fixed seed makes the salt and every payload the same on each run.
class KeyBlob : public ::testing::Test {
 protected:
  std::mt19937 random{31337};
  const bytes salt = random_bytes(random, 16);
};

TEST_F(KeyBlob, WrapWritesTheStoredFormatAndUnwrapOpensIt) {
  // With 16 check bytes in front, n = 16 makes a body of exactly one 32-byte keystream block; 15
  // and 17 fall on either side of that boundary, and 0 is an empty payload.
  for (size_t n : {0, 1, 15, 16, 17, 32, 100, 1469, 4605}) {
    const bytes payload = random_bytes(random, n);
    // Five spare 0xcc bytes show that the returned size, n + 32, counts only the bytes used.
    bytes blob(n + 32 + 5, 0xcc);
    ASSERT_EQ(wrap_key_blob(payload.data(), static_cast<int>(n), "tag12345", salt.data(), blob.data(),
                            static_cast<int>(blob.size())),
              static_cast<int>(n + 32));
    blob.resize(n + 32);
    EXPECT_EQ(blob, reference_blob(payload, "tag12345", salt)) << "size " << n;

    // out has one extra sentinel byte beyond the n-byte capacity passed, so a write past the
    // capacity would change out[n].
    bytes out(n + 1, 0xaa);
    ASSERT_EQ(unwrap_key_blob(blob.data(), static_cast<int>(blob.size()), "tag12345", out.data(),
                              static_cast<int>(n)),
              static_cast<int>(n));
    EXPECT_EQ(bytes(out.begin(), out.begin() + static_cast<long>(n)), payload);
    EXPECT_EQ(out[n], 0xaa);
  }
}

// Each case flips one bit in a different region, or changes only the tag. Every one must fail with
// 0 and leave out untouched.
TEST_F(KeyBlob, AnyTamperingLeavesOutUntouched) {
  const bytes payload = random_bytes(random, 200);
  const bytes good = reference_blob(payload, "tag12345", salt);
  const struct {
    const char* what;
    size_t flip;  // byte to change; past the end: none
    const char* tag;
  } cases[] = {
      {"salt", 3, "tag12345"},     {"check bytes", 20, "tag12345"}, {"first payload byte", 32, "tag12345"},
      {"last payload byte", 231, "tag12345"}, {"tag", 999, "tag12346"},  {"empty tag", 999, ""},
  };
  for (const auto& c : cases) {
    bytes blob = good;
    // Indices follow the layout: 3 is in the salt (0 to 15), 20 is in the check bytes (16 to 31),
    // and 32 and 231 are the first and last of the 200 payload bytes. An index of 999 flips
    // nothing.
    if (c.flip < blob.size()) blob[c.flip] ^= 0x01;
    bytes out(200, 0xaa);
    EXPECT_EQ(unwrap_key_blob(blob.data(), static_cast<int>(blob.size()), c.tag, out.data(), 200), 0) << c.what;
    EXPECT_EQ(out, bytes(200, 0xaa)) << c.what;
  }
}

// A 50-byte payload gives an 82-byte blob. An out capacity of 49 fails with 0 and logs nothing.
TEST_F(KeyBlob, ShortBlobsAndSmallOutFail) {
  log_capture log(1);
  const bytes blob = reference_blob(random_bytes(random, 50), "tag12345", salt);
  bytes out(50, 0xaa);
  EXPECT_EQ(unwrap_key_blob(blob.data(), 82, "tag12345", out.data(), 49), 0);
  EXPECT_EQ(out, bytes(50, 0xaa));
  EXPECT_EQ(log.text(), "");

  // Any length below the 32-byte header is refused with a report naming that length, including 0
  // and negative lengths.
  for (int length : {31, 1, 0, -5}) {
    log.clear();
    EXPECT_EQ(unwrap_key_blob(blob.data(), length, "tag12345", out.data(), 50), 0);
    EXPECT_EQ(log.text(), "vexa_core.softfail Error in unwrap_key_blob(), blob of " + std::to_string(length) +
                              " bytes is shorter than its 32-byte header.\n");
  }
  EXPECT_EQ(out, bytes(50, 0xaa));
}

// The expected log lists the reports in the order of the calls.
TEST_F(KeyBlob, BadArgumentsAreReported) {
  log_capture log(1);
  uint8_t blob[40] = {};
  uint8_t out[40] = {};
  EXPECT_EQ(unwrap_key_blob(nullptr, 40, "t", out, 40), 0);
  EXPECT_EQ(unwrap_key_blob(blob, 40, nullptr, out, 40), 0);
  EXPECT_EQ(unwrap_key_blob(blob, 40, "t", nullptr, 40), 0);
  EXPECT_EQ(wrap_key_blob(nullptr, 8, "t", salt.data(), out, 40), 0);
  EXPECT_EQ(wrap_key_blob(blob, 8, "t", nullptr, out, 40), 0);
  EXPECT_EQ(wrap_key_blob(blob, -1, "t", salt.data(), out, 40), 0);
  // A 9-byte payload needs 41 bytes of output, one more than the 40 given.
  EXPECT_EQ(wrap_key_blob(blob, 9, "t", salt.data(), out, 40), 0);
  EXPECT_EQ(log.text(),
            "vexa_core.softfail Error in unwrap_key_blob(), NULL blob.\n"
            "vexa_core.softfail Error in unwrap_key_blob(), NULL tag.\n"
            "vexa_core.softfail Error in unwrap_key_blob(), NULL out.\n"
            "vexa_core.softfail Error in wrap_key_blob(), NULL payload.\n"
            "vexa_core.softfail Error in wrap_key_blob(), NULL salt.\n"
            "vexa_core.softfail Error in wrap_key_blob(), bad payload length -1.\n"
            "vexa_core.softfail Error in wrap_key_blob(), out of space in out, out size was only 40.\n");
  // No failing call wrote anything into out.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 40), std::string(40, '\0'));
}

}  // namespace

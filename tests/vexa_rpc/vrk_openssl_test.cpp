// The openssl command-line tool as an independent judge of the signatures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/vexa_base64.h"
#include "core/vexa_string_buffer.h"
#include "tests/support/temp_dir.h"
#include "tests/vexa_rpc/auth_test_keys.h"
#include "vexa_rpc/vrk.h"

namespace {

// Skips three ':' separators to reach field 3, the base64 DER key, and decodes it. The buffer is
// sized at the base64 length, which is always enough, then cut to the count base64_decode returns.
std::string der_of_field(const std::string& key_text) {
  size_t start = 0;
  for (int i = 0; i < 3; ++i) start = key_text.find(':', start) + 1;
  const std::string base64 = key_text.substr(start, key_text.find(':', start) - start);
  std::string der(base64.size(), '\0');
  der.resize(static_cast<size_t>(base64_decode(&der[0], static_cast<int>(der.size()), base64.c_str())));
  return der;
}

// The command's output is thrown away. The result is system()'s status, which is 0 when the shell
// ran the command and it exited with 0.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

class VrkOpenssl : public ::testing::Test {
 protected:
  void SetUp() override {
    const vrk& key = auth_test_keys::get().client;
    write_file(dir.file("pub.der"), der_of_field(public_text(key)));
    write_file(dir.file("priv.der"), der_of_field(private_text(key)));
    // The key text holds PKCS#1 RSAPublicKey DER, hence -RSAPublicKey_in. -pubout writes the
    // standard public key PEM that openssl dgst -verify reads.
    ASSERT_EQ(run("openssl rsa -RSAPublicKey_in -inform DER -in " + dir.file("pub.der") + " -pubout -out " +
                  dir.file("pub.pem")),
              0);
    ASSERT_EQ(run("openssl rsa -inform DER -in " + dir.file("priv.der") + " -out " + dir.file("priv.pem")), 0);
    write_file(dir.file("text"), kText);
  }

  // The text both sides sign, written to a file so that openssl signs exactly the bytes passed to
  // ss and vss.
  static constexpr const char* kText = "Tester\ntestclient\nsome signed text, 0123456789abcdefghijklmnopqrstuv\n";
  temp_dir dir;
};

TEST_F(VrkOpenssl, OurSignatureIsTheOneOpensslMakesAndVerifies) {
  vexa_heap_string_buffer signature(4000);
  ASSERT_EQ(auth_test_keys::get().client.ss(signature, kText), 1);
  // 512 bytes is more than enough for the decoded signature; the string is then cut to the decoded
  // length.
  std::string raw(512, '\0');
  raw.resize(static_cast<size_t>(base64_decode(&raw[0], static_cast<int>(raw.size()), signature.text())));
  write_file(dir.file("ours.sig"), raw);
  EXPECT_EQ(run("openssl dgst -sha256 -verify " + dir.file("pub.pem") + " -signature " + dir.file("ours.sig") + " " +
                dir.file("text")),
            0);
  // PKCS#1 v1.5 is deterministic: the same key and text give the same bytes.
  ASSERT_EQ(run("openssl dgst -sha256 -sign " + dir.file("priv.pem") + " -out " + dir.file("theirs.sig") + " " +
                dir.file("text")),
            0);
  // Matching byte for byte shows our signature and openssl's are the same scheme over the same
  // SHA-256 digest.
  EXPECT_EQ(read_file(dir.file("theirs.sig")), raw);
}

TEST_F(VrkOpenssl, OpensslSignatureVerifiesWithUsAndATamperedOneDoesNot) {
  ASSERT_EQ(run("openssl dgst -sha256 -sign " + dir.file("priv.pem") + " -out " + dir.file("theirs.sig") + " " +
                dir.file("text")),
            0);
  std::string raw = read_file(dir.file("theirs.sig"));
  // A 1024-bit key gives a 128-byte signature.
  ASSERT_EQ(raw.size(), 128u);
  vexa_heap_string_buffer encoded(4000);
  ASSERT_EQ(base64_encode(encoded, raw.data(), static_cast<int>(raw.size())), 1);
  vrk public_key;
  ASSERT_EQ(public_key.ipkt(public_text(auth_test_keys::get().client).c_str()), 1);
  EXPECT_TRUE(public_key.vss(kText, encoded.text()));

  // Flipping one bit changes the signature value, so verification must fail.
  raw[100] ^= 0x10;
  encoded.clear();
  ASSERT_EQ(base64_encode(encoded, raw.data(), static_cast<int>(raw.size())), 1);
  EXPECT_FALSE(public_key.vss(kText, encoded.text()));
}

}  // namespace

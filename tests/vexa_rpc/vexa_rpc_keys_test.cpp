/*
 * Checks how the RPC layer gets its keys. The built-in client key and a reference server key must
 * verify against the built-in authority, which carries no private half. choose_key_blob prefers an
 * explicit file, then the named file in a data directory, then the built-in bytes, and fails
 * rather than falling back when a chosen file cannot be read. vexa_rpc_keys loads its keys on
 * first use and keeps them afterward. Test keys are wrapped into blobs under a tag. A blob opened
 * under another tag, or a pair whose parts no longer agree, gives no key.
 */
#include "vexa_rpc/vexa_rpc_keys.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/vexa_base64.h"
#include "core/vexa_key_blob.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/vexa_rpc/auth_test_keys.h"
#include "vexa_rpc/vexa_builtin_keys.h"
#include "vexa_rpc/vexa_key_file.h"

namespace {

using bytes = std::vector<unsigned char>;

std::string source_path(const std::string& relative) {
  const std::string here = __FILE__;
  // Cuts __FILE__ at its last "/tests/" to find the tree root. For example,
  // /src/x/tests/vexa_rpc/k.cpp with relative "a/b" gives /src/x/a/b.
  return here.substr(0, here.rfind("/tests/")) + "/" + relative;
}

std::string blob_of(const std::string& text, const char* tag) {
  // A fixed salt makes the blobs repeatable between runs.
  const uint8_t salt[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
  // The returned string is the whole buffer, the text size plus 32 bytes.
  std::string blob(text.size() + 32, '\0');
  EXPECT_GT(wrap_key_blob(text.data(), static_cast<int>(text.size()), tag, salt, &blob[0],
                          static_cast<int>(blob.size())),
            0);
  return blob;
}

// The program leaves out the full check of its built-in key pair; this is
// where that check runs.
TEST(BuiltinKeys, ClientKeyAndReferenceServerKeyAreSignedByTheBuiltinAuthority) {
  vrk client;
  vrk authority;
  ASSERT_EQ(client.importv2(vexa_builtin_client_key, vexa_builtin_client_key_size, kClientKeyTag), 1);
  // The authority is imported as a public key only, so it cannot sign.
  ASSERT_EQ(authority.import2(vexa_builtin_authority_key, vexa_builtin_authority_key_size, kAuthorityKeyTag), 1);
  EXPECT_TRUE(client.can_sign());
  EXPECT_FALSE(authority.can_sign());
  EXPECT_TRUE(client.vpks(authority));

  std::vector<unsigned char> server_blob;
  ASSERT_EQ(read_key_file(source_path("tools/reference_server_key.blob"), kMaxKeyBlobFileBytes, server_blob), 1);
  vrk server;
  ASSERT_EQ(server.importv2(server_blob.data(), static_cast<int>(server_blob.size()), kServerKeyTag), 1);
  EXPECT_TRUE(server.vpks(authority));
  // The reference server key must be a different key from the client's, judged by second name.
  EXPECT_STRNE(server.second_name(), client.second_name());

  // The program carries no private half of the authority.
  log_capture log(0);
  vrk authority_pair;
  // Importing the built-in authority as a pair returns 0, showing that the program holds no
  // private half of it.
  EXPECT_EQ(authority_pair.importv2(vexa_builtin_authority_key, vexa_builtin_authority_key_size, kAuthorityKeyTag),
            0);
}

TEST(ChooseKeyBlob, ExplicitFileThenDataDirectoryThenBuiltin) {
  temp_dir dir;
  write_file(dir.file("explicit.blob"), "explicit");
  const unsigned char builtin[] = {'b', 'u', 'i', 'l', 't'};
  struct choice_case {
    const char* what;
    std::string explicit_file;
    std::string data_dir;
    int result;
    std::string chosen;
    const char* report;
  };
  temp_dir data;
  write_file(data.file("tolvik_client_key.blob"), "in data dir");
  write_file(data.file("huge.blob"), std::string(kMaxKeyBlobFileBytes + 1, 'x'));
  // Cases in priority order. An explicit file wins; otherwise the key file name is looked up in
  // data_dir, with or without a trailing slash; otherwise the built-in bytes are used.
  const choice_case cases[] = {
      {"explicit file wins", dir.file("explicit.blob"), data.path(), 1, "explicit", nullptr},
      {"data directory file", "", data.path(), 1, "in data dir", nullptr},
      {"data directory with slash", "", data.path() + "/", 1, "in data dir", nullptr},
      {"nothing present", "", dir.path(), 1, "built", nullptr},
      {"missing explicit file is an error", dir.file("missing.blob"), data.path(), 0, "",
       "Error in choose_key_blob(), unable to read key file '"},
      {"oversized file is an error", data.file("huge.blob"), "", 0, "",
       "Error in choose_key_blob(), unable to read key file '"},
  };
  for (const choice_case& c : cases) {
    log_capture log(1);
    bytes out;
    EXPECT_EQ(choose_key_blob(c.explicit_file.c_str(), c.data_dir.c_str(), kClientKeyFileName, builtin,
                              sizeof builtin, out),
              c.result)
        << c.what;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.chosen) << c.what;
    if (c.report) {
      EXPECT_TRUE(log.contains(c.report)) << c.what;
    }
  }
  // A present but unreadable file in the data directory is not replaced by
  // the built-in key either.
  temp_dir broken;
  // A directory in place of the authority key file makes it present but unreadable, so
  // choose_key_blob returns 0 instead of the built-in bytes.
  ASSERT_EQ(mkdir(broken.file(kAuthorityKeyFileName).c_str(), 0700), 0);
  log_capture log(1);
  bytes out;
  EXPECT_EQ(choose_key_blob(nullptr, broken.path().c_str(), kAuthorityKeyFileName, builtin, sizeof builtin, out), 0);
}

TEST(RpcKeys, DefaultsAreTheBuiltinKeysAndFilesReplaceThem) {
  vexa_rpc_keys defaults;
  temp_dir empty;
  // The data directory is empty, so only the built-in keys can be chosen.
  defaults.configure(nullptr, nullptr, empty.path().c_str());
  ASSERT_NE(defaults.client_key(), nullptr);
  ASSERT_NE(defaults.authority_key(), nullptr);
  EXPECT_STREQ(defaults.client_key()->name(), "tolvik");
  EXPECT_TRUE(defaults.client_key()->vpks(*defaults.authority_key()));

  // Loaded on first use and kept: later calls read and import nothing,
  // whatever key files appear in the data directory meanwhile.
  auth_test_keys& keys = auth_test_keys::get();
  write_file(empty.file(kClientKeyFileName), blob_of(private_text(keys.client), kClientKeyTag));
  write_file(empty.file(kAuthorityKeyFileName), blob_of(public_text(keys.authority), kAuthorityKeyTag));
  // The second configure, now with files present, changes nothing. kept checks that nothing was
  // logged at level 2.
  defaults.configure(nullptr, nullptr, empty.path().c_str());
  log_capture kept(2);
  EXPECT_STREQ(defaults.client_key()->name(), "tolvik");
  EXPECT_TRUE(defaults.client_key()->vpks(*defaults.authority_key())) << "still the built-in authority";
  EXPECT_FALSE(keys.client.vpks(*defaults.authority_key()));
  EXPECT_EQ(kept.text(), "") << "no key was read or imported again";

  // A test authority in the data directory and a client key named
  // explicitly: the built-in keys are out of the game.
  temp_dir data;
  write_file(data.file(kAuthorityKeyFileName), blob_of(public_text(keys.authority), kAuthorityKeyTag));
  write_file(data.file("mine.blob"), blob_of(private_text(keys.client), kClientKeyTag));
  vexa_rpc_keys chosen;
  // Explicit client file and no explicit authority file, so the authority comes from the data
  // directory.
  chosen.configure(data.file("mine.blob").c_str(), nullptr, data.path().c_str());
  ASSERT_NE(chosen.client_key(), nullptr);
  ASSERT_NE(chosen.authority_key(), nullptr);
  EXPECT_STREQ(chosen.client_key()->second_name(), "testclient");
  EXPECT_STREQ(chosen.authority_key()->second_name(), "testauth");
  EXPECT_TRUE(keys.server.vpks(*chosen.authority_key()));
  EXPECT_FALSE(defaults.client_key()->vpks(*chosen.authority_key()));

  // With the test authority's blob in the current directory, "" finds it
  // there; told to look in no directory, only the built-in one is taken.
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(data.path().c_str()), 0);
  vexa_rpc_keys here;
  // "" means the current directory, while nullptr means no directory at all.
  here.configure(nullptr, nullptr, "");
  vexa_rpc_keys nowhere;
  nowhere.configure(nullptr, nullptr, nullptr);
  const vrk* here_authority = here.authority_key();
  const vrk* nowhere_authority = nowhere.authority_key();
  // The working directory is restored before any ASSERT on the results, so a failed assertion
  // cannot leave later tests running inside data.
  ASSERT_EQ(chdir(previous), 0);
  ASSERT_NE(here_authority, nullptr);
  ASSERT_NE(nowhere_authority, nullptr);
  EXPECT_STREQ(here_authority->second_name(), "testauth");
  EXPECT_TRUE(defaults.client_key()->vpks(*nowhere_authority)) << "the built-in authority, not the file's";

  // Keys that do not open are no keys.
  log_capture log(1);
  vexa_rpc_keys broken;
  write_file(data.file("wrong_tag.blob"), blob_of(private_text(keys.client), "othertag"));
  // Wrong tag for the client and a missing authority file: both keys end up null rather than
  // falling back to the built-in ones.
  broken.configure(data.file("wrong_tag.blob").c_str(), data.file("missing.blob").c_str(), "");
  EXPECT_EQ(broken.client_key(), nullptr);
  EXPECT_EQ(broken.authority_key(), nullptr);
  EXPECT_TRUE(log.contains("vrk::importv2, ki failed"));
}

// A key pair from a file still gets the full check: one whose private
// exponent no longer matches its modulus is no key.
TEST(RpcKeys, KeyPairFromAFileGetsTheFullCheck) {
  auth_test_keys& keys = auth_test_keys::get();
  std::string text = private_text(keys.client);
  // The DER field is what follows the third colon of the private key text, up to the next colon.
  const size_t der_start = text.find(':', text.find(':', text.find(':') + 1) + 1) + 1;
  const size_t der_end = text.find(':', der_start);
  bytes der(vrk::kMaxDerBytes);
  der.resize(static_cast<size_t>(base64_decode(der.data(), static_cast<int>(der.size()),
                                               text.substr(der_start, der_end - der_start).c_str())));
  // Flipping one bit in the middle of the DER keeps it decodable but breaks the key's internal
  // consistency.
  der[der.size() / 2] ^= 0x01;
  vexa_heap_string_buffer tampered_base64(2 * vrk::kMaxDerBytes);
  ASSERT_EQ(base64_encode(tampered_base64, der.data(), static_cast<int>(der.size())), 1);
  text.replace(der_start, der_end - der_start, tampered_base64.text());
  temp_dir data;
  write_file(data.file("unsound.blob"), blob_of(text, kClientKeyTag));
  log_capture log(1);
  vexa_rpc_keys unsound;
  unsound.configure(data.file("unsound.blob").c_str(), nullptr, data.path().c_str());
  // The tampered pair is rejected, and the log names the failed sanity check.
  EXPECT_EQ(unsound.client_key(), nullptr);
  EXPECT_TRUE(log.contains("vrk::importv, sanity check failed?")) << log.text();
}

}  // namespace

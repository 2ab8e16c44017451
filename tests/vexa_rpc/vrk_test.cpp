/*
 * Tests the vrk key class: key texts, DER import, signing and verifying, authority entries and
 * wrapped key blobs, with OpenSSL calls used directly to build malformed keys. The helpers split a
 * key text at ':' separators; field 3 holds the base64 DER key and fields from 4 on hold signature
 * entries. Most tests are tables of cases, each run on a fresh vrk under a log_capture, checking
 * the 0 or 1 result and the exact report line, which starts with "vexa_rsalib." and ends in a
 * newline. The keys come from the shared auth_test_keys::get() object.
 */
#include "vexa_rpc/vrk.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/vexa_base64.h"
#include "core/vexa_key_blob.h"
#include "core/vexa_string_buffer.h"
#include "tests/support/log_capture.h"
#include "tests/vexa_rpc/auth_test_keys.h"

namespace {

using bytes = std::vector<unsigned char>;

// Field n (from 0) of a key text.
std::string field(const std::string& text, int n) {
  // Each pass moves start just past the next ':'. For "0:Tester:testclient:KEY:entry:" with n = 3,
  // start lands on "KEY", and the field ends at the following ':' or at the end of the text.
  size_t start = 0;
  for (int i = 0; i < n; ++i) start = text.find(':', start) + 1;
  return text.substr(start, text.find(':', start) - start);
}

// The key text with its fields from n on replaced by rest.
std::string with_fields_from(const std::string& text, int n, const std::string& rest) {
  // Keeps the text up to and including the n-th ':' and appends rest. With n = 4 that keeps
  // "0:name:id:KEY:", so rest takes the place of every signature entry.
  size_t start = 0;
  for (int i = 0; i < n; ++i) start = text.find(':', start) + 1;
  return text.substr(0, start) + rest;
}

bytes decode(const std::string& base64) {
  // The encoded length is an upper bound on the decoded length; the vector is then cut to the
  // count that base64_decode returns.
  bytes out(base64.size());
  out.resize(static_cast<size_t>(base64_decode(out.data(), static_cast<int>(out.size()), base64.c_str())));
  return out;
}

std::string encode(const bytes& data) {
  vexa_heap_string_buffer text(40000);
  base64_encode(text, data.data(), static_cast<int>(data.size()));
  return text.text();
}

// at() throws on an index past the end, so a case that points outside its blob fails the test
// instead of writing past the buffer.
bytes flipped(bytes data, size_t index) {
  data.at(index) ^= 1;
  return data;
}

bytes concat(bytes head, const bytes& tail) {
  for (unsigned char b : tail) head.push_back(b);
  return head;
}

bytes public_der(const vrk& key) { return decode(field(public_text(key), 3)); }
bytes private_der(const vrk& key) { return decode(field(private_text(key), 3)); }

// For an RSA key, i2d_PublicKey writes the PKCS#1 RSAPublicKey form, the same form as field 3 of a
// public key text. OpenSSL allocates the output, so it is copied out and then freed with
// OPENSSL_free.
bytes der_of(EVP_PKEY* key) {
  unsigned char* der = nullptr;
  const int length = i2d_PublicKey(key, &der);
  bytes out(der, der + length);
  OPENSSL_free(der);
  return out;
}

// The PKCS#1 DER of a public key with the given modulus and exponent.
bytes public_der_from(const bytes& modulus, unsigned long exponent) {
  // Builds the key from raw n and e through the OpenSSL 3 parameter interface. The tests expect an
  // even modulus and an exponent of 1 built here to reach vrk::import's sanity check rather than
  // fail earlier. Every object is freed in the reverse order of creation.
  BIGNUM* n = BN_bin2bn(modulus.data(), static_cast<int>(modulus.size()), nullptr);
  BIGNUM* e = BN_new();
  BN_set_word(e, exponent);
  OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
  OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, n);
  OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, e);
  OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(build);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  EVP_PKEY* key = nullptr;
  EVP_PKEY_fromdata_init(ctx);
  EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params);
  // If no key was made, the DER is empty, which import refuses as "fail".
  bytes der = key ? der_of(key) : bytes();
  EVP_PKEY_free(key);
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(build);
  BN_free(e);
  BN_free(n);
  return der;
}

std::string sign(const vrk& key, const char* text) {
  vexa_heap_string_buffer out(4000);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions that return
  // void.
  EXPECT_EQ(key.ss(out, text), 1);
  return out.text();
}

TEST(VrkKeyText, PrivateAndPublicTextsRoundTripWithTheirLists) {
  auth_test_keys& keys = auth_test_keys::get();
  const std::string private_key = private_text(keys.client);
  const std::string public_key = public_text(keys.client);
  // rfind(prefix, 0) only looks for a match at position 0, so a result of 0 means the text starts
  // with that prefix.
  EXPECT_EQ(public_key.rfind("0:Tester:testclient:", 0), 0u);
  // Field 4 is the first signature entry: the signer, its version, then the base64 signature.
  EXPECT_EQ(field(public_key, 4).rfind("testauth 0 ", 0), 0u);
  // Every field ends with ':', including the last one.
  EXPECT_EQ(public_key.back(), ':');

  vrk from_private;
  ASSERT_EQ(from_private.ivkt(private_key.c_str()), 1);
  EXPECT_TRUE(from_private.can_sign());
  EXPECT_EQ(private_text(from_private), private_key);
  // The public text of a loaded key pair carries its signature entries.
  EXPECT_EQ(public_text(from_private), public_key);

  vrk from_public;
  ASSERT_EQ(from_public.ipkt(public_key.c_str()), 1);
  EXPECT_FALSE(from_public.can_sign());
  EXPECT_TRUE(from_public.can_verify());
  EXPECT_STREQ(from_public.name(), "Tester");
  EXPECT_STREQ(from_public.second_name(), "testclient");
  EXPECT_EQ(public_text(from_public), public_key);

  // List B follows an empty field after the signature entries; it is kept.
  const std::string with_list_b = private_key + ":extra one:extra two:";
  vrk with_b;
  ASSERT_EQ(with_b.ivkt(with_list_b.c_str()), 1);
  EXPECT_EQ(with_b.signatures().size(), 1u);
  EXPECT_EQ(private_text(with_b), with_list_b);

  // Text after the last ":" is no field; version 00 is version 0.
  vrk trailing;
  // The prepended "0" turns the version into "00". "junk" comes after the final ':', so it is
  // dropped, and the public text comes out the same as the original.
  EXPECT_EQ(trailing.ipkt(("0" + public_key + "junk").c_str()), 1);
  EXPECT_EQ(public_text(trailing), public_key);
}

TEST(VrkKeyText, EveryParseErrorHasItsTextAndLeavesTheKeyEmpty) {
  auth_test_keys& keys = auth_test_keys::get();
  const std::string public_b64 = field(public_text(keys.client), 3);
  const std::string private_b64 = field(private_text(keys.client), 3);
  struct parse_case {
    const char* text;  // null: a null pointer
    std::string public_error;
    std::string private_error;
  };
  // 13700 base64 characters decode to 13700 / 4 * 3 = 10275 bytes, just over the 10240-byte limit.
  const std::string too_long = "0:n:s:" + std::string(13700, 'A') + ":";
  const std::string public_in = "0:n:s:" + public_b64 + ":";
  const std::string private_in = "0:n:s:" + private_b64 + ":";
  // Each row gives the expected report for ipkt and for ivkt. An empty string means that loader
  // accepts the text, which is the case for the correct kind of key in the last two rows.
  const parse_case cases[] = {
      {nullptr, "sanity vrk::ipkt, null string 0?", "sanity vrk::ivkt, null string 0?"},
      {"", "perr vrk::ipkt, no version?", "perr vrk::ivkt, no version?"},
      {"0", "perr vrk::ipkt, no version?", "perr vrk::ivkt, no version?"},
      {"x:n:s:k:", "perr vrk::ipkt, no version?", "perr vrk::ivkt, no version?"},
      {"-0:n:s:k:", "perr vrk::ipkt, no version?", "perr vrk::ivkt, no version?"},
      {"1:n:s:k:", "perr vrk::ipkt, bad version?", "perr vrk::ivkt, bad version?"},
      {"0:", "perr vrk::ipkt, null string 1?", "perr vrk::ivkt, null string 1?"},
      {"0:name", "perr vrk::ipkt, null string 1?", "perr vrk::ivkt, null string 1?"},
      {"0:name:", "perr vrk::ipkt, null string 2?", "perr vrk::ivkt, null string 2?"},
      {"0:name:id:", "perr vrk::ipkt, null string 3?", "perr vrk::ivkt, null string 3?"},
      {"0:name:id:AAAA", "perr vrk::ipkt, null string 3?", "perr vrk::ivkt, null string 3?"},
      {"0:name:id::", "perr vrk::ipkt, bad b4 tag?", "perr vrk::ivkt, bad b4 tag?"},
      {"0:name:id:AAAA:", "perr vrk::ipkt, bad b4 data?", "perr vrk::ivkt, bad b4 data?"},
      // Longer than 10240 bytes once decoded.
      {too_long.c_str(), "perr vrk::ipkt, bad b4 data?", "perr vrk::ivkt, bad b4 data?"},
      // A private key where a public one belongs, and the other way round.
      {private_in.c_str(), "perr vrk::ipkt, bad b4 data?", ""},
      {public_in.c_str(), "", "perr vrk::ivkt, bad b4 data?"},
  };
  for (const parse_case& c : cases) {
    for (bool private_key : {false, true}) {
      const std::string& expected = private_key ? c.private_error : c.public_error;
      // A new capture and a new vrk for each loader and text, so every report is checked on its
      // own.
      log_capture log(1);
      vrk key;
      const int loaded = private_key ? key.ivkt(c.text) : key.ipkt(c.text);
      // The label is cut to 40 characters so that the 13700-character case stays readable when it
      // fails.
      const std::string where = std::string(private_key ? "ivkt " : "ipkt ") + std::string(c.text ? c.text : "(null)").substr(0, 40);
      if (expected.empty()) {
        EXPECT_EQ(loaded, 1) << where;
        continue;
      }
      EXPECT_EQ(loaded, 0) << where;
      EXPECT_TRUE(log.contains("vexa_rsalib." + expected + "\n")) << where << "\n" << log.text();
      // A refused text leaves no usable key and an empty name, not a partly loaded one.
      EXPECT_FALSE(key.can_verify()) << where;
      EXPECT_STREQ(key.name(), "") << where;
    }
  }
}

TEST(VrkImport, PublicKeysMustBeCanonicalSaneAndWithinBounds) {
  auth_test_keys& keys = auth_test_keys::get();
  const bytes good = public_der(keys.client);
  const bytes trailing = concat(good, bytes{0});
  // The same key with a long-form outer length: BER that OpenSSL accepts.
  const bytes long_form = concat(bytes{0x30, 0x82, 0x00, good[2]}, bytes(good.begin() + 3, good.end()));
  // 128 bytes make a 1024-bit modulus, and the last byte 0xfe makes it even.
  bytes even_modulus(128, 0xff);
  even_modulus.back() = 0xfe;
  // A fresh 768-bit key, below the modulus size that import accepts.
  EVP_PKEY* small = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(768));
  const bytes too_small = der_of(small);
  EVP_PKEY_free(small);

  struct import_case {
    const char* what;
    bytes der;
    const char* error;  // null: loads
  };
  const import_case cases[] = {
      {"valid", good, nullptr},
      {"trailing byte", trailing, "vrk::import, fail"},
      {"not DER", bytes{1, 2, 3}, "vrk::import, fail"},
      {"empty", bytes{}, "vrk::import, fail"},
      {"non-canonical length", long_form, "vrk::import, sanity check failed?"},
      {"768-bit modulus", too_small, "vrk::import, sanity check failed?"},
      {"even modulus", public_der_from(even_modulus, 65537), "vrk::import, sanity check failed?"},
      {"exponent 1", public_der_from(bytes(128, 0xab), 1), "vrk::import, sanity check failed?"},
  };
  for (const import_case& c : cases) {
    log_capture log(1);
    vrk key;
    // import returns 1 when the key loads and 0 when it is refused, and can_verify matches that
    // result in every row.
    EXPECT_EQ(key.import(c.der.data(), static_cast<int>(c.der.size())), c.error ? 0 : 1) << c.what;
    if (c.error) {
      EXPECT_TRUE(log.contains(std::string(c.error) + "\n")) << c.what << "\n" << log.text();
    }
    EXPECT_EQ(key.can_verify(), c.error == nullptr) << c.what;
  }
}

TEST(VrkImport, PrivateKeysPassTheFullKeyCheckAndLoadOnce) {
  auth_test_keys& keys = auth_test_keys::get();
  const bytes good = private_der(keys.client);
  log_capture log(1);
  vrk key;
  ASSERT_EQ(key.importv(good.data(), static_cast<int>(good.size())), 1);
  EXPECT_TRUE(key.can_sign());
  // A vrk that already holds a key refuses a second load, whether through importv or import, and
  // reports "no rk".
  EXPECT_EQ(key.importv(good.data(), static_cast<int>(good.size())), 0);
  EXPECT_TRUE(log.contains("vexa_rsalib.sanity vrk::importv, no rk\n"));
  const bytes pub = public_der(keys.client);
  EXPECT_EQ(key.import(pub.data(), static_cast<int>(pub.size())), 0);
  EXPECT_TRUE(log.contains("vexa_rsalib.sanity vrk::import, no rk\n"));

  // A changed byte in the middle of the private exponent breaks n = p * q
  // consistency without breaking the DER.
  bytes tampered = good;
  tampered[good.size() / 2] ^= 0x01;
  vrk broken;
  EXPECT_EQ(broken.importv(tampered.data(), static_cast<int>(tampered.size())), 0);
  EXPECT_TRUE(log.contains("vexa_rsalib.perr vrk::importv, sanity check failed?\n")) << log.text();
  EXPECT_FALSE(broken.can_sign());
}

TEST(VrkSignature, SignsAndVerifiesAndRefusesWhatDoesNotMatch) {
  auth_test_keys& keys = auth_test_keys::get();
  const std::string signature = sign(keys.client, "nonce-0123456789");
  // A 1024-bit key gives 128-byte signatures.
  EXPECT_EQ(decode(signature).size(), 128u);
  vrk client_public;
  ASSERT_EQ(client_public.ipkt(public_text(keys.client).c_str()), 1);
  EXPECT_TRUE(client_public.vss("nonce-0123456789", signature.c_str()));
  EXPECT_TRUE(keys.client.vss("nonce-0123456789", signature.c_str()));

  log_capture log(1);
  EXPECT_FALSE(client_public.vss("nonce-0123456788", signature.c_str()));
  // The server key never made this signature, so it must be refused.
  EXPECT_FALSE(keys.server.vss("nonce-0123456789", signature.c_str()));
  bytes flipped = decode(signature);
  flipped[5] ^= 0x40;
  EXPECT_FALSE(client_public.vss("nonce-0123456789", encode(flipped).c_str()));
  // Longer than the modulus: refused before any arithmetic, without a report.
  bytes longer = decode(signature);
  longer.push_back(0);
  EXPECT_FALSE(client_public.vss("nonce-0123456789", encode(longer).c_str()));
  // An empty signature is refused as well, also without a report.
  EXPECT_FALSE(client_public.vss("nonce-0123456789", ""));
  // Ordinary verification failures write nothing to the log; only misuse, tested below, is
  // reported.
  EXPECT_EQ(log.text(), "");
}

TEST(VrkSignature, MisuseIsReportedByItsText) {
  auth_test_keys& keys = auth_test_keys::get();
  vrk empty;
  vrk public_only;
  ASSERT_EQ(public_only.ipkt(public_text(keys.client).c_str()), 1);
  const std::string signature = sign(keys.client, "x");
  vexa_heap_string_buffer out(4000);
  // 128 signature bytes need 172 base64 characters, so 20 characters cannot hold the result.
  vexa_heap_string_buffer tiny(20);
  tiny.set_quiet(1);
  struct misuse_case {
    const char* what;
    int result;
    const char* report;
  };
  log_capture log(1);
  // Every call runs while the array is built, all under the one capture, so each expected report
  // is looked for in the combined log.
  const misuse_case cases[] = {
      {"ss without key", empty.ss(out, "x"), "vexa_rsalib.sanity vrk::ss, pk was null?\n"},
      {"ss with public key", public_only.ss(out, "x"), "vexa_rsalib.sanity vrk::ss, pk was null?\n"},
      {"ss of null", keys.client.ss(out, nullptr), "vexa_rsalib.sanity vrk::ss, value was null?\n"},
      {"ss into small buffer", keys.client.ss(tiny, "x"), "vexa_rsalib.sanity vrk::ss, out of space?\n"},
      {"vss without key", empty.vss("x", signature.c_str()), "vexa_rsalib.sanity vrk::vss, pk was null?\n"},
      {"vss of null", public_only.vss(nullptr, signature.c_str()), "vexa_rsalib.sanity vrk::vss, value was null?\n"},
      {"vss without signature", public_only.vss("x", nullptr), "vexa_rsalib.sanity vrk::vss, vss was null?\n"},
  };
  for (const misuse_case& c : cases) {
    EXPECT_EQ(c.result, 0) << c.what;
    EXPECT_TRUE(log.contains(c.report)) << c.what;
  }
  // None of the refused ss calls left any text in out.
  EXPECT_EQ(out.length(), 0);
}

TEST(VrkAuthority, OnlyTheFirstEntryOfTheAuthorityCounts) {
  auth_test_keys& keys = auth_test_keys::get();
  const std::string server_text = public_text(keys.server);
  const std::string good_entry = field(server_text, 4);
  // The signature is everything after the last space of the entry.
  const std::string good_signature = good_entry.substr(good_entry.rfind(' ') + 1);
  const std::string client_entry = field(public_text(keys.client), 4);
  vrk forger;
  // The forger uses the same signer identifier, "testauth", as the authority, so its entry looks
  // like the authority's but carries the wrong signature.
  make_key(forger, "Forger", "testauth", nullptr);
  vrk forged_server;
  ASSERT_EQ(forged_server.ipkt(server_text.c_str()), 1);
  // The test treats field 4 of the re-signed server text as the forger's entry.
  ASSERT_EQ(forger.sign_key(forged_server), 1);
  const std::string forged_entry = field(public_text(forged_server), 4);

  struct entries_case {
    const char* what;
    std::string entries;  // the fields after the key, each ending in ":"
    bool signed_by_authority;
    const char* report;  // null: none
  };
  // Each row's entries take the place of fields 4 on. Entries from other signers are skipped, the
  // signer name is matched without regard to case, and version 00 counts as 0. Only the first
  // entry naming the authority is checked, so a bad first entry fails even when a good one
  // follows.
  const entries_case cases[] = {
      {"valid entry", good_entry + ":", true, nullptr},
      {"signer matched ignoring case", "TESTAUTH 0 " + good_signature + ":", true, nullptr},
      {"version written 00", "testauth 00 " + good_signature + ":", true, nullptr},
      {"other signer skipped", "otherauth 0 AAAA:" + good_entry + ":", true, nullptr},
      {"no entries", "", false, nullptr},
      {"only other signers", "otherauth 0 " + good_signature + ":", false, nullptr},
      {"version 1 first", "testauth 1 " + good_signature + ":" + good_entry + ":", false, "vrk::vpks, bad version?"},
      {"version not a number", "testauth v0 " + good_signature + ":", false, "vrk::vpks, no version?"},
      {"negative version", "testauth -0 " + good_signature + ":", false, "vrk::vpks, no version?"},
      {"no version", "testauth:", false, "vrk::vpks, no version?"},
      {"no signature", "testauth 0:", false, "vrk::vpks, null string?"},
      {"garbage signature", "testauth 0 AAAA:", false, nullptr},
      {"another key's signature", client_entry + ":", false, nullptr},
      {"signed by a key of the same identifier", forged_entry + ":", false, nullptr},
      {"bad first entry hides a good second one", "testauth 0 AAAA:" + good_entry + ":", false, nullptr},
  };
  for (const entries_case& c : cases) {
    vrk key;
    // ipkt accepts every row, so entry problems only show up in vpks.
    ASSERT_EQ(key.ipkt(with_fields_from(server_text, 4, c.entries).c_str()), 1) << c.what;
    log_capture log(1);
    EXPECT_EQ(key.vpks(keys.authority_public), c.signed_by_authority) << c.what;
    if (c.report) {
      EXPECT_TRUE(log.contains(std::string("vexa_rsalib.perr ") + c.report + "\n")) << c.what << "\n" << log.text();
    } else {
      EXPECT_EQ(log.text(), "") << c.what;
    }
  }
  // The foreign key verifies only against the other authority, not the default one.
  EXPECT_FALSE(keys.foreign.vpks(keys.authority_public));
  EXPECT_TRUE(keys.foreign.vpks(keys.other_authority));
}

TEST(VrkKeyBlob, OpensGoodBlobsAndRefusesChangedOnes) {
  auth_test_keys& keys = auth_test_keys::get();
  const std::string private_key = private_text(keys.client);
  const std::string public_key = public_text(keys.client);
  auto wrap = [](const std::string& text, const char* tag) {
    // A fixed salt makes every blob the same on every run.
    const uint8_t salt[16] = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // The blob is 32 bytes longer than the text; the header_only case keeps just those first 32
    // bytes.
    bytes blob(text.size() + 32);
    EXPECT_EQ(wrap_key_blob(text.data(), static_cast<int>(text.size()), tag, salt, blob.data(),
                            static_cast<int>(blob.size())),
              static_cast<int>(blob.size()));
    return blob;
  };
  const bytes private_blob = wrap(private_key, "testtag1");
  const bytes public_blob = wrap(public_key, "testtag2");

  vrk opened;
  ASSERT_EQ(opened.importv2(private_blob.data(), static_cast<int>(private_blob.size()), "testtag1"), 1);
  EXPECT_TRUE(opened.can_sign());
  EXPECT_EQ(private_text(opened), private_key);
  vrk opened_public;
  ASSERT_EQ(opened_public.import2(public_blob.data(), static_cast<int>(public_blob.size()), "testtag2"), 1);
  EXPECT_EQ(public_text(opened_public), public_key);

  // Per the case names, byte 3 lies in the salt and byte 20 in the check bytes; size - 10 is in
  // the payload, past the 32-byte header.
  const bytes salt_changed = flipped(private_blob, 3);
  const bytes check_changed = flipped(private_blob, 20);
  const bytes payload_changed = flipped(private_blob, private_blob.size() - 10);
  const bytes header_only(private_blob.begin(), private_blob.begin() + 32);
  // "hello" wraps without trouble but is no key text, so opening the blob succeeds and only
  // parsing fails.
  const bytes not_a_key = wrap("hello", "testtag1");
  struct blob_case {
    const char* what;
    bytes blob;
    const char* tag;
    bool private_key;
    const char* report;
  };
  const blob_case cases[] = {
      {"wrong tag", private_blob, "testtag2", true, "vexa_rsalib.perr vrk::importv2, ki failed\n"},
      {"salt changed", salt_changed, "testtag1", true, "vexa_rsalib.perr vrk::importv2, ki failed\n"},
      {"check bytes changed", check_changed, "testtag1", true, "vexa_rsalib.perr vrk::importv2, ki failed\n"},
      {"payload changed", payload_changed, "testtag1", true, "vexa_rsalib.perr vrk::importv2, ki failed\n"},
      {"header only", header_only, "testtag1", true, "vexa_rsalib.perr vrk::importv2, ki failed\n"},
      {"not a key text", not_a_key, "testtag1", true, "vexa_rsalib.perr vrk::importv2, ip failed\n"},
      {"public text as key pair", public_blob, "testtag2", true, "vexa_rsalib.perr vrk::importv2, ip failed\n"},
      {"public wrong tag", public_blob, "testtag1", false, "vexa_rsalib.perr vrk::import2, ki failed\n"},
      {"public not a key", not_a_key, "testtag1", false, "vexa_rsalib.perr vrk::import2, ip failed\n"},
  };
  for (const blob_case& c : cases) {
    log_capture log(1);
    vrk key;
    const int length = static_cast<int>(c.blob.size());
    // The report names the stage that failed: "ki failed" for a wrong tag or a changed or cut
    // blob, "ip failed" when the opened text does not load as the kind of key asked for.
    EXPECT_EQ(c.private_key ? key.importv2(c.blob.data(), length, c.tag) : key.import2(c.blob.data(), length, c.tag), 0)
        << c.what;
    EXPECT_TRUE(log.contains(c.report)) << c.what << "\n" << log.text();
    EXPECT_FALSE(key.can_verify()) << c.what;
  }

  log_capture log(1);
  // Keys that are already loaded refuse a second blob, in the same way as the DER imports above.
  EXPECT_EQ(opened.importv2(private_blob.data(), static_cast<int>(private_blob.size()), "testtag1"), 0);
  EXPECT_EQ(opened_public.import2(public_blob.data(), static_cast<int>(public_blob.size()), "testtag2"), 0);
  EXPECT_TRUE(log.contains("vexa_rsalib.sanity vrk::importv2, no rk\n"));
  EXPECT_TRUE(log.contains("vexa_rsalib.sanity vrk::import2, no rk\n"));
}

}  // namespace

/*
 * Builds the shared test keys once per process and turns keys into their private or public text.
 * get makes the authority first, because the client and server keys are signed with it, then a
 * second authority and the key it signs.
 */
#include "tests/vexa_rpc/auth_test_keys.h"

#include <gtest/gtest.h>

#include "core/vexa_string_buffer.h"

std::string private_text(const vrk& key) {
  vexa_heap_string_buffer text(40000);
  EXPECT_EQ(key.evkt(text), 1);
  return text.text();
}

std::string public_text(const vrk& key) {
  vexa_heap_string_buffer text(40000);
  EXPECT_EQ(key.epkt(text), 1);
  return text.text();
}

void make_key(vrk& key, const char* name, const char* id, const vrk* signer) {
  // A failed ASSERT returns from make_key alone, so signing is skipped and the test carries on
  // with the failure recorded.
  ASSERT_EQ(key.generate(1024, name, id), 1);
  if (signer) {
    ASSERT_EQ(signer->sign_key(key), 1);
  }
}

auth_test_keys& auth_test_keys::get() {
  // A function-local static is built on the first get and never deleted, so the same keys stay
  // valid for every test until the program exits.
  static auth_test_keys* keys = [] {
    auto* made = new auth_test_keys;
    make_key(made->authority, "TestAuthority", "testauth", nullptr);
    // Filled from the authority's public text alone, as a peer would receive it.
    EXPECT_EQ(made->authority_public.ipkt(public_text(made->authority).c_str()), 1);
    make_key(made->client, "Tester", "testclient", &made->authority);
    make_key(made->server, "Testserver", "testserver", &made->authority);
    make_key(made->other_authority, "OtherAuthority", "otherauth", nullptr);
    make_key(made->foreign, "Stranger", "stranger", &made->other_authority);
    return made;
  }();
  return *keys;
}

/*
 * Checks the process-wide TLS setup. Repeated calls to init_ssl keep one shared context that
 * carries the options the sockets depend on. The temporary Diffie-Hellman callback hands out fixed
 * groups by key length, keeps each one it builds, and logs a warning for short or unsupported
 * lengths.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "net/dh_groups.h"
#include "net/init_ssl.h"
#include "tests/support/log_capture.h"

namespace {

TEST(InitSsl, OneContextWithTheOptionsTheSocketsRelyOn) {
  ASSERT_EQ(init_ssl(), 1);
  SSL_CTX* ctx = vexa_ssl_context();
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(init_ssl(), 1);
  EXPECT_EQ(vexa_ssl_context(), ctx) << "later calls set nothing up again";
  const uint64_t options = SSL_CTX_get_options(ctx);
  EXPECT_TRUE(options & SSL_OP_NO_SSLv3);
  EXPECT_TRUE(options & SSL_OP_IGNORE_UNEXPECTED_EOF) << "a peer that just closes must end the stream cleanly";
}

TEST(GetTmpDhCallback, FixedGroupsBySizeWithWarnings) {
  const struct {
    int length;
    bool served;
    // The warnings print the length in a field four wide, hence the two spaces before 768 and 512.
    const char* warning;  // null: none
  } cases[] = {
      {768, true, "Warning in get_tmp_dh_callback(), requested short key length  768, export 0."},
      {1024, true, nullptr},
      {1536, true, nullptr},
      {2048, true, nullptr},
      {3072, true, nullptr},
      {4096, true, nullptr},
      {512, false, "Warning in get_tmp_dh_callback(), unsupported key length  512, export 0."},
      {2047, false, "Warning in get_tmp_dh_callback(), unsupported key length 2047, export 0."},
  };
  // Each case gets its own log_capture, so one length's warning cannot satisfy another case; for a
  // served length the second call must return the same pointer.
  for (const auto& c : cases) {
    log_capture log(2);
    EVP_PKEY* group = get_tmp_dh_callback(0, c.length);
    EXPECT_EQ(group != nullptr, c.served) << c.length;
    if (group) {
      EXPECT_EQ(EVP_PKEY_get_bits(group), c.length);
      EXPECT_EQ(get_tmp_dh_callback(0, c.length), group) << "built once and kept";
    }
    if (c.warning) {
      EXPECT_TRUE(log.contains(c.warning)) << log.text();
    } else {
      EXPECT_EQ(log.text(), "") << c.length;
    }
  }
}

}  // namespace

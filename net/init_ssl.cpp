#include "net/init_ssl.h"

#include <mutex>

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"
#include "net/dh_groups.h"
#include "net/ssl_errors.h"

const char* const kVexaCipherList = "HIGH:@STRENGTH:!aNULL";

namespace {

SSL_CTX* shared_context = nullptr;
int setup_result = 0;

int fail(const char* text) {
  vexa_string_buffer line;
  line.append(text).append(" ");
  ssl_drain_errors(line);
  library_code_notify(line.text(), VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_SSL);
  return 0;
}

int set_up() {
  ssl_clear_errors();
  if (OPENSSL_init_ssl(0, nullptr) != 1) return fail("Error in init_ssl(), unable to allocate method?");
  const SSL_METHOD* method = TLS_method();
  if (!method) return fail("Error in init_ssl(), unable to allocate method?");
  SSL_CTX* ctx = SSL_CTX_new(method);
  if (!ctx) return fail("Error in init_ssl(), unable to allocate context?");
  // A peer that closes without close_notify ends its stream cleanly rather
  // than as corruption (the behaviour of OpenSSL before 3).
  const uint64_t options = SSL_OP_NO_SSLv3 | SSL_OP_IGNORE_UNEXPECTED_EOF;
  if ((SSL_CTX_set_options(ctx, options) & options) != options) {
    SSL_CTX_free(ctx);
    return fail("Error in init_ssl(), unable to set SSL options to disable SSLv3.");
  }
  if (SSL_CTX_set_cipher_list(ctx, kVexaCipherList) != 1) {
    SSL_CTX_free(ctx);
    return fail("Error in init_ssl(), unable to set cipher suite?");
  }
  // A write may end part-way and is resumed later from a buffer that moves.
  SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // OpenSSL 3 has no temporary-DH callback outside its deprecated API and
  // would ask it for 1024 bits, below the system's security level; accepting
  // sockets get the 2048-bit group of the same table instead.
  EVP_PKEY* group = get_tmp_dh_callback(0, 2048);
  if (group && EVP_PKEY_up_ref(group) == 1 && SSL_CTX_set0_tmp_dh_pkey(ctx, group) != 1) EVP_PKEY_free(group);
  // The system trust store, for checking the game servers' certificates.
  if (SSL_CTX_set_default_verify_paths(ctx) != 1) {
    library_code_notify("Warning in init_ssl(), unable to load the system's trusted certificates.",
                        VEXA_NOTIFY_PWARN, VEXA_MODULE_SSL);
    ssl_clear_errors();
  }
  SSL_CTX_set_verify(ctx, SSL_VERIFY_NONE, nullptr);
  shared_context = ctx;
  return 1;
}

}  // namespace

int init_ssl() {
  static std::once_flag once;
  std::call_once(once, [] { setup_result = set_up(); });
  return setup_result;
}

SSL_CTX* vexa_ssl_context() { return shared_context; }

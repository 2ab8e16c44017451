#include "tests/net/trusted_test_authority.h"

#include "net/init_ssl.h"

#include <string>

std::unique_ptr<self_signed_certificate> trusted_test_authority() {
  // The store finds issuers by name: each authority needs its own.
  static int made = 0;
  const std::string name = "Tolvik Test Authority " + std::to_string(++made);
  auto authority = self_signed_certificate::authority(name.c_str());
  if (init_ssl() != 1 || !authority->ok() ||
      X509_STORE_add_cert(SSL_CTX_get_cert_store(vexa_ssl_context()), authority->cert()) != 1) {
    return nullptr;
  }
  return authority;
}

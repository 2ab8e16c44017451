/*
 * Builds finite-field Diffie-Hellman parameters for a requested key length from a fixed table of
 * primes, each with generator 2, and caches each built key in its table entry. get_tmp_dh_callback
 * finds the entry whose bit count matches and warns for lengths under 1024. On first use it builds
 * the key while holding groups_lock. A failed build leaves the entry null, so the next call for
 * that length tries again.
 */
#include "net/dh_groups.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/param_build.h>

#include <mutex>

#include "core/library_code_notify.h"

namespace {

struct dh_group {
  int bits;
  BIGNUM* (*prime)(BIGNUM*);
  EVP_PKEY* key;
};

// The primes of RFC 2409 and RFC 3526, all with generator 2.
dh_group groups[] = {
    {768, BN_get_rfc2409_prime_768, nullptr},   {1024, BN_get_rfc2409_prime_1024, nullptr},
    {1536, BN_get_rfc3526_prime_1536, nullptr}, {2048, BN_get_rfc3526_prime_2048, nullptr},
    {3072, BN_get_rfc3526_prime_3072, nullptr}, {4096, BN_get_rfc3526_prime_4096, nullptr},
};
std::mutex groups_lock;

// Every temporary is freed on each path, and a failure at any step returns null instead of a key.
EVP_PKEY* build_group(BIGNUM* (*prime)(BIGNUM*)) {
  EVP_PKEY* key = nullptr;
  BIGNUM* p = prime(nullptr);
  BIGNUM* g = BN_new();
  OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
  OSSL_PARAM* params = nullptr;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "DH", nullptr);
  if (p && g && builder && ctx && BN_set_word(g, 2) &&
      OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_FFC_P, p) &&
      OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_FFC_G, g) && (params = OSSL_PARAM_BLD_to_param(builder)) &&
      EVP_PKEY_fromdata_init(ctx) > 0) {
    if (EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_KEY_PARAMETERS, params) <= 0) key = nullptr;
  }
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(builder);
  BN_free(g);
  BN_free(p);
  return key;
}

void warn(const char* what, int key_length, int is_export) {
  library_code_notifyf(VEXA_NOTIFY_PWARN, VEXA_MODULE_SSL,
                       "Warning in get_tmp_dh_callback(), %s key length %4d, export %d.", what, key_length, is_export);
}

}  // namespace

EVP_PKEY* get_tmp_dh_callback(int is_export, int key_length) {
  for (auto& group : groups) {
    if (group.bits != key_length) continue;
    if (key_length < 1024) warn("requested short", key_length, is_export);
    // The lock covers both the null check and the build, so two callers asking for one length get
    // the same key.
    std::lock_guard<std::mutex> guard(groups_lock);
    if (!group.key) group.key = build_group(group.prime);
    return group.key;
  }
  warn("unsupported", key_length, is_export);
  return nullptr;
}

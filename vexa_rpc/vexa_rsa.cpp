/*
 * Wraps OpenSSL's EVP interface for RSA keys: DER decoding and encoding, soundness checks, PKCS#1
 * v1.5 signing and verifying of 32-byte SHA-256 digests, and key generation. Failed OpenSSL calls
 * clear the thread's error queue through fail_with. Private keys that pass the full check are
 * remembered by the SHA-256 of their DER in a mutex-guarded set, so each key pays for
 * EVP_PKEY_check only once per process.
 */
#include "vexa_rpc/vexa_rsa.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <array>
#include <cstring>
#include <mutex>
#include <set>

#include "core/vexa_sha256.h"

namespace {

// A failed OpenSSL call leaves entries in the thread's error queue, which the
// SSL layer would later take for its own errors.
template <typename T>
T fail_with(T result) {
  ERR_clear_error();
  return result;
}

struct pkey_ctx {
  // The context pointer can be null when it cannot be created, so each user checks ctx before
  // using it.
  explicit pkey_ctx(EVP_PKEY* key) : ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr)) {}
  ~pkey_ctx() { EVP_PKEY_CTX_free(ctx); }
  pkey_ctx(const pkey_ctx&) = delete;
  pkey_ctx& operator=(const pkey_ctx&) = delete;
  EVP_PKEY_CTX* ctx;
};

bool bits_in_bounds(const EVP_PKEY* key) {
  const int bits = EVP_PKEY_get_bits(key);
  return bits >= kRsaMinBits && bits <= kRsaMaxBits;
}

// Private keys that passed the full check, by the SHA-256 of their DER.
std::mutex checked_mutex;
std::set<std::array<uint8_t, 32>> checked_keys;

bool private_key_passes_full_check(EVP_PKEY* key, const unsigned char* der, int length) {
  std::array<uint8_t, 32> digest;
  sha256(der, static_cast<size_t>(length), digest.data());
  {
    std::lock_guard<std::mutex> guard(checked_mutex);
    // The lock is dropped before the slow check so other threads are not held up; two threads may
    // then check the same key, and the set ignores the second insert.
    if (checked_keys.count(digest)) return true;
  }
  pkey_ctx check(key);
  // Only a return of 1 means the key passed; 0 and negative results both fail.
  if (!check.ctx || EVP_PKEY_check(check.ctx) != 1) return fail_with(false);
  std::lock_guard<std::mutex> guard(checked_mutex);
  checked_keys.insert(digest);
  return true;
}

bool set_pkcs1_sha256(EVP_PKEY_CTX* ctx) {
  // Signing and verifying both need PKCS#1 v1.5 padding and SHA-256, so a failure of either
  // setting fails the call.
  return EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 && EVP_PKEY_CTX_set_signature_md(ctx, EVP_sha256()) > 0;
}

}  // namespace

EVP_PKEY* rsa_decode_der(const unsigned char* der, int length, bool private_key) {
  if (!der || length <= 0) return nullptr;
  const unsigned char* cursor = der;
  // d2i moves cursor past the bytes it consumed.
  EVP_PKEY* key = private_key ? d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &cursor, length)
                              : d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, length);
  if (!key) return fail_with<EVP_PKEY*>(nullptr);
  // Bytes left after the key reject the blob, so for example 300 bytes holding a 294-byte key are
  // refused.
  if (cursor != der + length) {
    EVP_PKEY_free(key);
    return nullptr;
  }
  return key;
}

bool rsa_key_is_sound(EVP_PKEY* key, const unsigned char* der, int length, bool private_key, bool known_sound) {
  if (!key || !bits_in_bounds(key)) return false;
  // known_sound skips only the full check of a private key; the bit-size bounds above still apply.
  if (private_key) return known_sound || private_key_passes_full_check(key, der, length);
  pkey_ctx check(key);
  if (!check.ctx) return fail_with(false);
  // A public key has no private half to test; demand its one canonical
  // encoding and OpenSSL's checks of modulus and exponent.
  unsigned char* again = nullptr;
  const int again_length = rsa_encode_der(key, false, &again);
  // The key is re-encoded and must match the input byte for byte, so any other encoding of the
  // same key is refused.
  const bool canonical = again_length == length && std::memcmp(again, der, static_cast<size_t>(length)) == 0;
  rsa_free_der(again, again_length);
  if (!canonical) return false;
  return EVP_PKEY_public_check(check.ctx) == 1 || fail_with(false);
}

int rsa_encode_der(const EVP_PKEY* key, bool private_key, unsigned char** der) {
  *der = nullptr;
  if (!key) return -1;
  // With *der null, i2d allocates the buffer itself, and the caller must release it with
  // rsa_free_der.
  const int length = private_key ? i2d_PrivateKey(key, der) : i2d_PublicKey(key, der);
  if (length <= 0) {
    *der = nullptr;
    return fail_with(-1);
  }
  return length;
}

void rsa_free_der(unsigned char* der, int length) {
  // OPENSSL_clear_free zeroes the buffer before freeing it, so private DER does not stay in freed
  // memory.
  if (der) OPENSSL_clear_free(der, length > 0 ? static_cast<size_t>(length) : 0);
}

// The size of a signature in bytes, for example 256 for a 2048-bit key, or 0 for no key.
int rsa_signature_size(const EVP_PKEY* key) { return key ? EVP_PKEY_get_size(key) : 0; }

int rsa_sign_digest(EVP_PKEY* key, const unsigned char* digest, unsigned char* signature, size_t capacity) {
  pkey_ctx sign(key);
  // length starts as the buffer's capacity; the sign call fails when the buffer is too small and
  // otherwise sets the real length.
  size_t length = capacity;
  if (!sign.ctx || EVP_PKEY_sign_init(sign.ctx) <= 0 || !set_pkcs1_sha256(sign.ctx) ||
      EVP_PKEY_sign(sign.ctx, signature, &length, digest, 32) <= 0) {
    return fail_with(-1);
  }
  return static_cast<int>(length);
}

bool rsa_verify_digest(EVP_PKEY* key, const unsigned char* digest, const unsigned char* signature, size_t length) {
  pkey_ctx verify(key);
  if (!verify.ctx || EVP_PKEY_verify_init(verify.ctx) <= 0 || !set_pkcs1_sha256(verify.ctx)) return fail_with(false);
  // Only 1 means the signature matched; 0 (a mismatch) and errors both clear the queue and return
  // false.
  return EVP_PKEY_verify(verify.ctx, signature, length, digest, 32) == 1 || fail_with(false);
}

EVP_PKEY* rsa_generate(int bits) {
  if (bits < kRsaMinBits || bits > kRsaMaxBits) return nullptr;
  // The bit count goes through a variadic argument, so it must be cast to the size_t that
  // EVP_PKEY_Q_keygen reads.
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
  return key ? key : fail_with<EVP_PKEY*>(nullptr);
}

// EVP_PKEY_free accepts null, so a failed decode or generate can be passed here.
void rsa_free(EVP_PKEY* key) { EVP_PKEY_free(key); }

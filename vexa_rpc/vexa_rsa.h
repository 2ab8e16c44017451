// The RSA primitives of the key class over OpenSSL's EVP interface: PKCS#1
// DER conversion, key checks, and PKCS#1 v1.5 signatures of SHA-256 digests.
#pragma once

#include <cstddef>

typedef struct evp_pkey_st EVP_PKEY;

// Bounds of a key the program accepts, in modulus bits.
constexpr int kRsaMinBits = 1024;
constexpr int kRsaMaxBits = 16384;

// Decodes a PKCS#1 DER key that fills the whole input; null when it does not.
EVP_PKEY* rsa_decode_der(const unsigned char* der, int length, bool private_key);

// A public key is sound when its DER form re-encodes to the same bytes, its
// modulus size is within bounds and OpenSSL's public check passes; a private
// key when it is within bounds and its full key check passes. The full check
// of a key pair costs a tenth of a second: it runs once per key in a process
// (later loads of the same DER pass on its result), and not at all when the
// caller knows the pair is sound.
bool rsa_key_is_sound(EVP_PKEY* key, const unsigned char* der, int length, bool private_key, bool known_sound = false);

// The PKCS#1 DER form in a fresh OpenSSL allocation (free with
// rsa_free_der); the length, or -1 on failure.
int rsa_encode_der(const EVP_PKEY* key, bool private_key, unsigned char** der);
void rsa_free_der(unsigned char* der, int length);

// The signature length of the key (the modulus size in bytes).
int rsa_signature_size(const EVP_PKEY* key);

// PKCS#1 v1.5 signature with the SHA-256 digest type over a 32-byte digest,
// the bytes RSA_sign(NID_sha256, ...) gives. Returns the signature length,
// or -1 on failure.
int rsa_sign_digest(EVP_PKEY* key, const unsigned char* digest, unsigned char* signature, size_t capacity);
bool rsa_verify_digest(EVP_PKEY* key, const unsigned char* digest, const unsigned char* signature, size_t length);

// A fresh key pair of the given modulus size; null on failure.
EVP_PKEY* rsa_generate(int bits);

void rsa_free(EVP_PKEY* key);

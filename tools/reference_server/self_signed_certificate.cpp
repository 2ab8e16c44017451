/*
 * Makes an EC P-256 key and an X.509 v3 certificate for it, and writes or reads the pair as PEM
 * files. The public constructors and authority() all go through one private constructor, which
 * signs with the signer's key and names the signer as issuer, or uses its own key and subject when
 * there is no signer. Any failed step leaves cert_ null, so ok() reports false.
 */
#include "tools/reference_server/self_signed_certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

#include "core/vexa_atomic_file.h"
#include "net/server_certificate_check.h"

namespace {

// Only digits and dots count, so text like "1.2" is taken as an IP address, while IPv6 text gets a
// DNS name.
bool is_ip_text_simple(const char* host) {
  for (const char* p = host; *p; ++p) {
    if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;
  }
  return true;
}

// The context carries issuer and subject for extensions that refer to them; the built extension is
// freed here because X509_add_ext adds a copy.
bool add_extension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool added = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return added;
}

bool add_names(X509* cert, const char* host, X509* issuer, bool authority) {
  X509_NAME* name = X509_get_subject_name(cert);
  if (!X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host), -1, -1, 0)) {
    return false;
  }
  if (!X509_set_issuer_name(cert, X509_get_subject_name(issuer))) return false;
  // An authority gets only the CA constraint and key usage, without an alternative name; a server
  // certificate gets only the alternative name.
  if (authority) {
    return add_extension(cert, issuer, NID_basic_constraints, "critical,CA:TRUE") &&
           add_extension(cert, issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
  }
  const std::string san = std::string(is_ip_text_simple(host) ? "IP:" : "DNS:") + host;
  return add_extension(cert, issuer, NID_subject_alt_name, san.c_str());
}

}  // namespace

self_signed_certificate::self_signed_certificate(const char* host) : self_signed_certificate(host, kind::server, nullptr) {}

self_signed_certificate::self_signed_certificate(const char* host, const self_signed_certificate& authority)
    : self_signed_certificate(host, kind::server, &authority) {}

std::unique_ptr<self_signed_certificate> self_signed_certificate::authority(const char* name) {
  return std::unique_ptr<self_signed_certificate>(new self_signed_certificate(name, kind::authority, nullptr));
}

self_signed_certificate::self_signed_certificate(const char* host, kind what, const self_signed_certificate* signer) {
  key_ = EVP_EC_gen("P-256");
  cert_ = X509_new();
  if (!key_ || !cert_ || (signer && !signer->ok())) return;
  X509* issuer = signer ? signer->cert_ : cert_;
  EVP_PKEY* signing_key = signer ? signer->key_ : key_;
  unsigned char serial[8];
  FILE* random = fopen("/dev/urandom", "rb");
  // A missing /dev/urandom or a short read leaves no serial, so number stays null and built is
  // false.
  const bool have_serial = random && fread(serial, 1, sizeof(serial), random) == sizeof(serial);
  if (random) fclose(random);
  BIGNUM* number = have_serial ? BN_bin2bn(serial, sizeof(serial), nullptr) : nullptr;
  // Version value 2 means X.509 v3; validity runs from an hour ago to a day ahead, so a small
  // clock difference does not make the certificate not yet valid.
  const bool built = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert_)) &&
                     X509_set_version(cert_, 2) && X509_gmtime_adj(X509_getm_notBefore(cert_), -3600) &&
                     X509_gmtime_adj(X509_getm_notAfter(cert_), 86400) && X509_set_pubkey(cert_, key_) &&
                     add_names(cert_, host, issuer, what == kind::authority) &&
                     X509_sign(cert_, signing_key, EVP_sha256()) > 0;
  BN_free(number);
  if (!built) {
    X509_free(cert_);
    cert_ = nullptr;
  }
}

self_signed_certificate::~self_signed_certificate() {
  X509_free(cert_);
  EVP_PKEY_free(key_);
}

std::string self_signed_certificate::fingerprint() const {
  char text[kCertificateFingerprintChars + 1];
  return certificate_fingerprint(cert_, text) ? text : "";
}

bool self_signed_certificate::save(const char* cert_file, const char* key_file) const {
  if (!ok()) return false;
  vexa_atomic_file cert_out(cert_file);
  vexa_atomic_file key_out(key_file);
  // The commits run only after both PEM writes succeed, the key's before the certificate's.
  return cert_out.stream() && key_out.stream() && PEM_write_X509(cert_out.stream(), cert_) == 1 &&
         PEM_write_PrivateKey(key_out.stream(), key_, nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
         key_out.commit() == 1 && cert_out.commit() == 1;
}

bool self_signed_certificate::load(const char* cert_file, const char* key_file) {
  FILE* c = fopen(cert_file, "rb");
  FILE* k = fopen(key_file, "rb");
  X509* cert = c ? PEM_read_X509(c, nullptr, nullptr, nullptr) : nullptr;
  EVP_PKEY* key = k ? PEM_read_PrivateKey(k, nullptr, nullptr, nullptr) : nullptr;
  if (c) fclose(c);
  if (k) fclose(k);
  // On a failed read the current key and certificate stay as they were; whichever one did load is
  // freed.
  if (!cert || !key) {
    X509_free(cert);
    EVP_PKEY_free(key);
    return false;
  }
  X509_free(cert_);
  EVP_PKEY_free(key_);
  cert_ = cert;
  key_ = key;
  return true;
}

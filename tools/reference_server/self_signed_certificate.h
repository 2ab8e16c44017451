// A fresh key and a self-signed certificate for a test server, valid for a
// day, naming the host as common name and as subject alternative name (a DNS
// name, or an IP address for dotted-quad text). Each one has its own key, so
// two of them never share a fingerprint. Tests of the trust store make a
// certificate authority of their own the same way and have it issue the
// server's certificate instead.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

class self_signed_certificate {
 public:
  explicit self_signed_certificate(const char* host = "127.0.0.1");
  // Issued by authority (signed with its key, naming it as issuer).
  self_signed_certificate(const char* host, const self_signed_certificate& authority);
  // A self-signed certificate authority named name, to issue the above.
  static std::unique_ptr<self_signed_certificate> authority(const char* name);
  ~self_signed_certificate();
  self_signed_certificate(const self_signed_certificate&) = delete;
  self_signed_certificate& operator=(const self_signed_certificate&) = delete;

  bool ok() const { return key_ && cert_; }
  EVP_PKEY* key() const { return key_; }
  X509* cert() const { return cert_; }
  // Colon-separated upper-case hex of the SHA-256 of the DER certificate.
  std::string fingerprint() const;
  // Loads a certificate and key from PEM files instead (both must load).
  bool load(const char* cert_file, const char* key_file);
  // Writes both as PEM files, each replaced whole (the key readable by its
  // owner only).
  bool save(const char* cert_file, const char* key_file) const;

 private:
  enum class kind { server, authority };
  // Signed by signer, or by itself when signer is null.
  self_signed_certificate(const char* host, kind what, const self_signed_certificate* signer);

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

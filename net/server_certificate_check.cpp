#include "net/server_certificate_check.h"

#include <openssl/evp.h>
#include <openssl/x509v3.h>
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/vexa_log.h"
#include "net/dns_lookup.h"

const char* const kCertificatePinFile = "server_certificates.txt";

namespace {

constexpr int kHostChars = 255;

// The pinned fingerprint of host and port, from lines "host port fingerprint".
bool find_pin(const char* pin_file, const char* host, int port, char* fingerprint) {
  FILE* file = fopen(pin_file, "r");
  if (!file) return false;
  char line[512];
  bool found = false;
  while (!found && fgets(line, sizeof(line), file)) {
    char name[kHostChars + 1];
    int pinned_port = 0;
    char pinned[kCertificateFingerprintChars + 1];
    if (sscanf(line, "%255s %d %95s", name, &pinned_port, pinned) == 3 && pinned_port == port &&
        strcasecmp(name, host) == 0) {
      memcpy(fingerprint, pinned, sizeof(pinned));
      found = true;
    }
  }
  fclose(file);
  return found;
}

bool store_pin(const char* pin_file, const char* host, int port, const char* fingerprint) {
  FILE* file = fopen(pin_file, "a");
  if (!file) return false;
  const bool written = fprintf(file, "%s %d %s\n", host, port, fingerprint) > 0;
  return fclose(file) == 0 && written;
}

// Host names go into the file as words: nothing that could split a line.
bool host_fits_pin_file(const char* host) {
  const size_t length = strlen(host);
  if (length == 0 || length > kHostChars) return false;
  for (const char* p = host; *p; ++p) {
    if (*p <= ' ' || *p > '~') return false;
  }
  return true;
}

}  // namespace

int certificate_fingerprint(X509* cert, char* out) {
  out[0] = 0;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!cert || X509_digest(cert, EVP_sha256(), digest, &length) != 1 || length != 32) return 0;
  static const char kHex[] = "0123456789ABCDEF";
  char* p = out;
  for (unsigned int i = 0; i < length; ++i) {
    if (i) *p++ = ':';
    *p++ = kHex[digest[i] >> 4];
    *p++ = kHex[digest[i] & 15];
  }
  *p = 0;
  return 1;
}

void prepare_server_certificate_check(SSL* ssl, const char* host) {
  if (is_ip_text(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host);
  } else {
    SSL_set_tlsext_host_name(ssl, host);
    SSL_set1_host(ssl, host);
  }
}

certificate_verdict check_server_certificate(SSL* ssl, const char* host, int port, const char* pin_file,
                                             vexa_string_buffer_base& reason) {
  X509* cert = SSL_get1_peer_certificate(ssl);
  if (!cert) {
    reason.append("the server presented no certificate");
    return kCertificateRefused;
  }
  const long verified = SSL_get_verify_result(ssl);
  char seen[kCertificateFingerprintChars + 1];
  const int have_fingerprint = certificate_fingerprint(cert, seen);
  X509_free(cert);
  if (verified == X509_V_OK) return kCertificateTrusted;
  if (!have_fingerprint || !host_fits_pin_file(host)) {
    reason.append("its certificate could not be checked");
    return kCertificateRefused;
  }
  char pinned[kCertificateFingerprintChars + 1];
  if (find_pin(pin_file, host, port, pinned)) {
    if (strcmp(pinned, seen) == 0) return kCertificateMatchesPin;
    reason.append("its certificate has changed since it was first seen (now ").append(seen).append(", pinned ")
        .append(pinned).append(")");
    return kCertificateRefused;
  }
  if (!store_pin(pin_file, host, port, seen)) {
    // Nothing to compare with next time: still this connection may go on.
    if (log_level > 0) log_printf("Error in check_server_certificate(), unable to write '%s'.\n", pin_file);
  } else if (log_level > 1) {
    log_printf("check_server_certificate(), pinned certificate %s for %s port %d (%s).\n", seen, host, port,
               X509_verify_cert_error_string(verified));
  }
  return kCertificatePinned;
}

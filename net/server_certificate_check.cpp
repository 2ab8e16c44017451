/*
 * Decides, after the TLS handshake, whether a game server's certificate is accepted. A chain the
 * trust store verifies passes; otherwise the certificate's SHA-256 fingerprint is compared with,
 * or recorded in, a pin file keyed by host and port. check_server_certificate fingerprints the
 * peer certificate, then, under one mutex, reads that host's pin line and, by its kind, trusts,
 * matches, records or refuses. prepare_server_certificate_check must run before the handshake so
 * that the verify result also covers the host name or IP address. Refusals and failed records put
 * a player-facing message into notice and log when log_level is above 0.
 */
#include "net/server_certificate_check.h"

#include <openssl/evp.h>
#include <openssl/x509v3.h>
#include <strings.h>

#include <cstring>
#include <mutex>

#include "core/vexa_log.h"
#include "net/dns_lookup.h"

// A relative name, so it resolves against whatever the working directory is when the file is
// opened.
const char* const kCertificatePinFile = "server_certificates.txt";

namespace {

// The longest host name accepted; a longer one is refused rather than cut short.
constexpr size_t kHostChars = 255;

// The game connections and the soundpack updater's thread share the file.
std::mutex pin_file_mutex;

// Host names go into the file as words: nothing that could split a line.
bool host_fits_pin_file(const char* host) {
  const size_t length = strlen(host);
  // An empty name or one longer than 255 bytes is refused.
  if (length == 0 || length > kHostChars) return false;
  for (const char* p = host; *p; ++p) {
    // Every byte must lie from '!' through '~'. Space, newline and other control bytes fail, and
    // so does any byte above '~', whether char is signed or unsigned. For example, "host1" passes
    // and "a b" fails.
    if (*p <= ' ' || *p > '~') return false;
  }
  return true;
}

// Logs the refusal, appends the player's message to notice, and always returns kCertificateRefused
// so callers can return its result directly.
certificate_verdict refuse(const char* host, int port, const char* pin_file, const char* reason,
                           vexa_string_buffer_base& notice) {
  if (log_level > 0) log_printf("Error in check_server_certificate(), refusing %s port %d: %s.\n", host, port, reason);
  notice.append("Refusing the connection to ").append(host).append(" port ").append_int(port).append(": ")
      .append(reason).append(".\nSomeone may be intercepting the connection.  If the game's operators have changed ")
      .append("the server's certificate, remove the line for this server from '").append(pin_file)
      .append("' in the client's data directory and connect again.");
  return kCertificateRefused;
}

certificate_verdict refuse_unreadable(const char* host, int port, const char* pin_file,
                                      vexa_string_buffer_base& notice) {
  if (log_level > 0) {
    log_printf("Error in check_server_certificate(), refusing %s port %d: unable to read '%s'.\n", host, port,
               pin_file);
  }
  notice.append("Refusing the connection to ").append(host).append(" port ").append_int(port)
      .append(": the file of known server certificates, '").append(pin_file)
      .append("' in the client's data directory, cannot be read, so a changed certificate cannot be told from a ")
      .append("new server.\nMake it a readable file again (or remove it) and connect again.");
  return kCertificateRefused;
}

// The connection goes on, but nothing will be there to compare with next time.
void record(const char* host, int port, const char* pin_file, const char* value, vexa_string_buffer_base& notice) {
  // A successful write adds nothing to notice. A failed one only warns: the caller still returns
  // its accepting verdict.
  if (record_certificate_pin(pin_file, host, port, value)) return;
  if (log_level > 0) log_printf("Error in check_server_certificate(), unable to write '%s'.\n", pin_file);
  notice.append("Warning: the certificate of ").append(host).append(" port ").append_int(port)
      .append(" could not be recorded in '").append(pin_file)
      .append("' in the client's data directory, so a later change of this server's certificate would go ")
      .append("unnoticed.");
}

}  // namespace

// out is emptied first, so a failed call leaves an empty string. A 32-byte digest becomes 32
// uppercase hex pairs joined by ':', which is 95 characters plus the terminator. For example,
// bytes 0A and FF give "0A:FF".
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
  // An IP literal is checked as an address and sent without SNI, which cannot carry one. A name is
  // both sent as SNI and checked against the certificate.
  if (is_ip_text(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host);
  } else {
    SSL_set_tlsext_host_name(ssl, host);
    SSL_set1_host(ssl, host);
  }
}

certificate_verdict check_server_certificate(SSL* ssl, const char* host, int port, const char* pin_file,
                                             vexa_string_buffer_base& notice) {
  // The get1 call returns a reference that must be freed. It is released right after
  // fingerprinting, before any later return.
  X509* cert = SSL_get1_peer_certificate(ssl);
  if (!cert) return refuse(host, port, pin_file, "the server presented no certificate", notice);
  // Read even when verification failed, because a failing chain is what leads to pinning.
  const long verified = SSL_get_verify_result(ssl);
  char seen[kCertificateFingerprintChars + 1];
  const int have_fingerprint = certificate_fingerprint(cert, seen);
  X509_free(cert);
  // These refusals come before the trust-store check, so even a verified server is refused when
  // its host cannot be written as a pin-file word.
  if (!have_fingerprint || !host_fits_pin_file(host)) {
    return refuse(host, port, pin_file, "its certificate could not be checked", notice);
  }
  // Held from the lookup through any record, so two connections to a new host cannot both find no
  // pin and each write a line.
  const std::lock_guard<std::mutex> lock(pin_file_mutex);
  const certificate_pin pin = find_certificate_pin(pin_file, host, port);
  // Whenever the trust store verifies the chain, the connection is trusted, and the trust-store
  // mark is written unless it is already there. This covers a missing pin, an old fingerprint pin
  // and even an unreadable file; a failed write only adds a warning.
  if (verified == X509_V_OK) {
    // A pin left from self-signed days gives way: from now on it must verify.
    if (pin.kind != certificate_pin::kTrustStore) record(host, port, pin_file, kTrustStoreMark, notice);
    return kCertificateTrusted;
  }
  const char* why = X509_verify_cert_error_string(verified);
  vexa_string_buffer reason;
  switch (pin.kind) {
    // With the file unreadable and the chain unverified, a changed certificate cannot be told from
    // a new server, so the connection is refused.
    case certificate_pin::kUnreadable:
      return refuse_unreadable(host, port, pin_file, notice);
    // Once a host and port has verified, an unverified certificate is refused, even one never seen
    // before.
    case certificate_pin::kTrustStore:
      reason.append("its certificate has changed since it was first seen (now ").append(seen)
          .append(", which fails verification: ").append(why)
          .append("; the certificates seen before were verified by a trusted authority)");
      return refuse(host, port, pin_file, reason.text(), notice);
    case certificate_pin::kPinned:
      // Compared case-insensitively, so a pin written in lowercase hex still matches the uppercase
      // fingerprint.
      if (strcasecmp(pin.fingerprint, seen) == 0) return kCertificateMatchesPin;
      reason.append("its certificate has changed since it was first seen (now ").append(seen).append(", pinned ")
          .append(pin.fingerprint).append(")");
      return refuse(host, port, pin_file, reason.text(), notice);
    case certificate_pin::kNone:
      break;
  }
  // First sight of this host and port: the fingerprint is recorded, and kCertificatePinned is
  // returned even when the write failed.
  record(host, port, pin_file, seen, notice);
  // Logged only when notice stayed empty, which here means the record succeeded.
  if (notice.length() == 0 && log_level > 1) {
    log_printf("check_server_certificate(), pinned certificate %s for %s port %d (%s).\n", seen, host, port, why);
  }
  return kCertificatePinned;
}

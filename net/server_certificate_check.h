// Checks the certificate of a game server. A certificate that the system
// trusts for the host name passes. Otherwise (the game's servers may use
// self-signed certificates) the first certificate seen for a host and port
// is pinned by its SHA-256 fingerprint in a file, and a later connection
// passes only with that same certificate.
#pragma once

#include <openssl/ssl.h>

#include "core/vexa_string_buffer.h"

// The file of pinned certificates; the working directory is the data
// directory once the client has booted.
extern const char* const kCertificatePinFile;

// "AB:CD:..." for the 32 bytes of a SHA-256 digest.
constexpr int kCertificateFingerprintChars = 95;
// Writes the fingerprint of the DER certificate (out holds
// kCertificateFingerprintChars + 1 bytes); 1 done, 0 failed.
int certificate_fingerprint(X509* cert, char* out);

// Before the handshake: the name to send (SNI) and to check the
// certificate against; dotted-quad text is checked as an IP address.
void prepare_server_certificate_check(SSL* ssl, const char* host);

enum certificate_verdict : int {
  kCertificateRefused = 0,  // changed since it was pinned, or none presented
  kCertificateTrusted = 1,  // chain and host name verified
  kCertificatePinned = 2,   // first seen: pinned now
  kCertificateMatchesPin = 3,
};

// After the handshake. A refusal puts its reason into `reason`.
certificate_verdict check_server_certificate(SSL* ssl, const char* host, int port, const char* pin_file,
                                             vexa_string_buffer_base& reason);

// Checks the certificate of a game server. The game's servers may use
// self-signed certificates, so a certificate the trust store does not verify
// is pinned by its SHA-256 fingerprint when its host and port are first
// seen, and later connections pass only with that same certificate. A host
// and port whose certificate the trust store once verified is recorded too:
// it must verify every time after (a renewal from a trusted issuer passes),
// or a machine in the middle with a self-signed certificate would be pinned
// as if the server were new.
#pragma once

#include <openssl/ssl.h>

#include "core/vexa_string_buffer.h"
#include "net/certificate_pin_file.h"

// The file of pinned certificates; the working directory is the data
// directory once the client has booted.
extern const char* const kCertificatePinFile;

// Writes the fingerprint of the DER certificate (out holds
// kCertificateFingerprintChars + 1 bytes); 1 done, 0 failed.
int certificate_fingerprint(X509* cert, char* out);

// Before the handshake: the name to send (SNI) and to check the
// certificate against; dotted-quad text is checked as an IP address.
void prepare_server_certificate_check(SSL* ssl, const char* host);

enum certificate_verdict : int {
  kCertificateRefused = 0,  // changed since first seen, none presented, or the pin file unreadable
  kCertificateTrusted = 1,  // chain and host name verified
  kCertificatePinned = 2,   // first seen: pinned now
  kCertificateMatchesPin = 3,
};

// After the handshake. notice receives what the player must read: why the
// connection is refused, or, when it goes on, that the certificate could not
// be recorded; otherwise it stays empty. Safe to call from any thread.
certificate_verdict check_server_certificate(SSL* ssl, const char* host, int port, const char* pin_file,
                                             vexa_string_buffer_base& notice);

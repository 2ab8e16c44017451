// The file of game servers' certificates seen before: one line per host and
// port, either "host port fingerprint" (a certificate pinned when first seen)
// or "host port trust-store" (the trust store verified the server's
// certificate, and every later one must verify too). A fingerprint is hex
// pairs and colons, so it never reads as the trust-store mark. The file is
// only ever replaced whole, so a crash cannot leave a torn line behind.
#pragma once

// The third word of a line for a server the trust store vouched for.
extern const char* const kTrustStoreMark;

// "AB:CD:..." for the 32 bytes of a SHA-256 digest.
constexpr int kCertificateFingerprintChars = 95;

struct certificate_pin {
  enum kind_type : int {
    kNone = 0,        // nothing recorded for this host and port (or no file)
    kPinned = 1,      // fingerprint holds the pinned certificate's
    kTrustStore = 2,  // verified by the trust store before
    kUnreadable = 3,  // the file exists but cannot be read
  };
  kind_type kind = kNone;
  char fingerprint[kCertificateFingerprintChars + 1] = {};
};

certificate_pin find_certificate_pin(const char* pin_file, const char* host, int port);

// Records value (a fingerprint or kTrustStoreMark) for host and port in
// place of any line it had; 1 done, 0 when the file could not be read or
// replaced (it is then left as it was).
int record_certificate_pin(const char* pin_file, const char* host, int port, const char* value);

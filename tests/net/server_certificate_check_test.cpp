/*
 * Exercises check_server_certificate against certificates presented over an in-memory TLS
 * handshake, with the pin file in a fresh temporary directory for each test. Each check builds a
 * handshake whose client session is prepared for the host, asks for a verdict and keeps the
 * player's notice; the tests then read the pin file back to see what was recorded. The verdicts
 * are trusted (the trust store vouched and the name matched), pinned on first sight, matching an
 * existing pin, and refused. A store-vouched server is recorded with the word trust-store where a
 * fingerprint would go.
 */
#include "net/server_certificate_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "net/init_ssl.h"
#include "tests/net/trusted_test_authority.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tools/reference_server/self_signed_certificate.h"

namespace {

// The port the default checks use; records are kept per host and port, so kPort + 1 counts as
// another server.
constexpr int kPort = 4000;

// A TLS handshake in memory: a client session of the shared context, set up
// for host as the game connections do, against a server presenting the
// certificate. The client's session is what the check looks at.
class handshake {
 public:
  // Builds a throwaway server context from the certificate and its key, and a client session from
  // the shared vexa context, so the client side is set up as the game connections are. The two
  // sessions talk through a BIO pair, so no socket is involved. prepare_server_certificate_check
  // runs before the handshake starts, so the host it sets applies when the certificate is
  // verified.
  handshake(const self_signed_certificate& certificate, const char* host) {
    server_ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(server_ctx_, certificate.cert());
    SSL_CTX_use_PrivateKey(server_ctx_, certificate.key());
    client_ = SSL_new(vexa_ssl_context());
    server_ = SSL_new(server_ctx_);
    BIO* client_end = nullptr;
    BIO* server_end = nullptr;
    // Both buffer sizes are 0, which lets OpenSSL choose its default; each SSL then uses its end
    // of the pair for both reading and writing.
    BIO_new_bio_pair(&client_end, 0, &server_end, 0);
    SSL_set_bio(client_, client_end, client_end);
    SSL_set_bio(server_, server_end, server_end);
    prepare_server_certificate_check(client_, host);
    SSL_set_connect_state(client_);
    SSL_set_accept_state(server_);
    // The handshake is pumped by hand: each round lets the client and then the server consume
    // whatever the other wrote into the pair. Twenty rounds bound the loop. done_ stays false if
    // the client never completes, and check() reports that through EXPECT_TRUE; the server's
    // result is not looked at.
    for (int i = 0; i < 20 && !done_; ++i) {
      done_ = SSL_do_handshake(client_) == 1;
      SSL_do_handshake(server_);
    }
  }
  // After SSL_set_bio the BIOs belong to the sessions, so freeing the two sessions also frees the
  // pair.
  ~handshake() {
    SSL_free(client_);
    SSL_free(server_);
    SSL_CTX_free(server_ctx_);
  }
  // Copying is deleted because a copy would free the same OpenSSL objects a second time.
  handshake(const handshake&) = delete;
  handshake& operator=(const handshake&) = delete;

  bool done() const { return done_; }
  SSL* client() const { return client_; }

 private:
  SSL_CTX* server_ctx_ = nullptr;
  SSL* client_ = nullptr;
  SSL* server_ = nullptr;
  bool done_ = false;
};

class ServerCertificateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(init_ssl(), 1);
    // The issuer whose certificates the trust store accepts; every test that calls issued()
    // depends on it.
    authority_ = trusted_test_authority();
    ASSERT_TRUE(authority_);
  }

  // The verdict for the certificate at 127.0.0.1 kPort (or host and port);
  // what the player would read goes to notice_.
  certificate_verdict check(const self_signed_certificate& certificate, const char* host = "127.0.0.1",
                            int port = kPort) {
    // A fresh handshake on each call, so a check never reuses an earlier session.
    handshake h(certificate, host);
    EXPECT_TRUE(h.done());
    vexa_string_buffer notice;
    // The pin path is passed on every call, so a test may point pin_file_ elsewhere, or replace
    // the file, between checks.
    const certificate_verdict verdict = check_server_certificate(h.client(), host, port, pin_file_.c_str(), notice);
    notice_ = notice.text();
    return verdict;
  }
  std::string pins() const { return read_file(pin_file_); }
  static std::string line(const self_signed_certificate& certificate, int port = kPort) {
    return "127.0.0.1 " + std::to_string(port) + " " + certificate.fingerprint() + "\n";
  }
  std::unique_ptr<self_signed_certificate> issued(const char* host = "127.0.0.1") const {
    return std::make_unique<self_signed_certificate>(host, *authority_);
  }

  temp_dir dir_;
  // Built after dir_ because members are initialised in declaration order; the file does not exist
  // until a check writes it.
  std::string pin_file_ = dir_.file("server_certificates.txt");
  std::string notice_;
  std::unique_ptr<self_signed_certificate> authority_;
};

// The record for a store-vouched server: trust-store in place of a fingerprint, so a later
// certificate from a trusted issuer still matches it.
const char* const kStoreLine = "127.0.0.1 4000 trust-store\n";
// The opening of the refusal notice for a changed certificate at the default host and port; the
// tests expect the notice to begin with it.
const std::string kChanged = "Refusing the connection to 127.0.0.1 port 4000: its certificate has changed since it was "
                             "first seen";

// A trusted first certificate writes the trust-store record. Later an untrusted certificate at the
// same host and port is refused rather than pinned, and the file is left as it was.
TEST_F(ServerCertificateCheck, OnceTheTrustStoreVouchedItMustKeepDoingSo) {
  const auto first = issued();
  EXPECT_EQ(check(*first), kCertificateTrusted);
  EXPECT_EQ(pins(), kStoreLine);
  EXPECT_EQ(notice_, "");

  const auto renewed = issued();
  EXPECT_EQ(check(*renewed), kCertificateTrusted) << "a new certificate from a trusted issuer is a renewal";
  EXPECT_EQ(pins(), kStoreLine);

  // A machine in the middle with a certificate of its own is no first use.
  self_signed_certificate impostor;
  EXPECT_EQ(check(impostor), kCertificateRefused);
  EXPECT_EQ(notice_.find(kChanged), 0u) << notice_;
  EXPECT_NE(notice_.find(impostor.fingerprint()), std::string::npos);
  EXPECT_NE(notice_.find("remove the line for this server from '" + pin_file_ + "'"), std::string::npos);
  EXPECT_EQ(pins(), kStoreLine);
  EXPECT_EQ(check(impostor), kCertificateRefused) << "and stays refused";

  // The record is per host and port.
  EXPECT_EQ(check(impostor, "127.0.0.1", kPort + 1), kCertificatePinned);
}

// Without a trust-store verdict the first fingerprint is recorded. The same certificate then
// matches, and a different one is refused with a notice that names both fingerprints and the pin
// file's path.
TEST_F(ServerCertificateCheck, FirstCertificateIsPinnedAndOnlyItPassesLater) {
  self_signed_certificate first;
  EXPECT_EQ(check(first), kCertificatePinned);
  EXPECT_EQ(pins(), line(first));
  EXPECT_EQ(check(first), kCertificateMatchesPin);
  self_signed_certificate other;
  EXPECT_EQ(check(other), kCertificateRefused);
  EXPECT_EQ(notice_, kChanged + " (now " + other.fingerprint() + ", pinned " + first.fingerprint() +
                         ").\nSomeone may be intercepting the connection.  If the game's operators have changed "
                         "the server's certificate, remove the line for this server from '" + pin_file_ +
                         "' in the client's data directory and connect again.");
  EXPECT_EQ(pins(), line(first));
}

TEST_F(ServerCertificateCheck, TrustedButForAnotherNameIsTreatedAsUnverified) {
  const auto wrong_name = issued("elsewhere.example");
  EXPECT_EQ(check(*wrong_name), kCertificatePinned);
  EXPECT_EQ(pins(), line(*wrong_name));
}

// The file holds three lines with the old pin in the middle. A verified certificate rewrites only
// that line to trust-store and keeps its neighbours in order, after which the old self-signed
// certificate is refused.
TEST_F(ServerCertificateCheck, PinnedServerThatGetsAVerifiedCertificateIsHeldToItFromThenOn) {
  self_signed_certificate old_days;
  self_signed_certificate neighbour;
  write_file(pin_file_, line(neighbour, 3102) + line(old_days) + line(neighbour, 3103));
  const auto verified = issued();
  EXPECT_EQ(check(*verified), kCertificateTrusted);
  EXPECT_EQ(pins(), line(neighbour, 3102) + kStoreLine + line(neighbour, 3103)) << "replaced in place";
  EXPECT_EQ(check(old_days), kCertificateRefused);
}

// Files written before: "host port fingerprint" lines stay pinned entries,
// and a line cut short is no entry at all.
TEST_F(ServerCertificateCheck, ExistingFilesReadAsBefore) {
  self_signed_certificate cert;
  const std::string fp = cert.fingerprint();
  const struct {
    const char* what;
    std::string before;
    certificate_verdict verdict;
    std::string after;
  } cases[] = {
      {"pinned", line(cert), kCertificateMatchesPin, line(cert)},
      {"CRLF, no final newline", "127.0.0.1 4001 " + fp + "\r\n127.0.0.1 4000 " + fp, kCertificateMatchesPin, ""},
      {"torn line", "127.0.0.1 4000 " + fp.substr(0, 40) + "\n", kCertificatePinned, line(cert)},
      {"torn in the port", "127.0.0.1 40", kCertificatePinned, "127.0.0.1 40\n" + line(cert)},
      {"other port only", line(cert, 4001), kCertificatePinned, line(cert, 4001) + line(cert)},
      {"last line without newline", "x.example 1 " + fp, kCertificatePinned, "x.example 1 " + fp + "\n" + line(cert)},
  };
  // Traced: in the CRLF case the 4000 line comes second and has no newline, yet it matches and
  // nothing is rewritten. A torn fingerprint is no entry, so a fresh pin is written and the torn
  // line is gone. A line torn in the port is kept, given a newline, and the new pin follows it.
  for (const auto& c : cases) {
    write_file(pin_file_, c.before);
    EXPECT_EQ(check(cert), c.verdict) << c.what;
    EXPECT_EQ(pins(), c.after.empty() ? c.before : c.after) << c.what;
  }
}

// A directory at the pin path makes the file unreadable. An unverified certificate is then
// refused, since there is nothing to compare it with, while a verified one still passes and its
// notice says it was not recorded.
TEST_F(ServerCertificateCheck, UnreadablePinFileRefusesWhatItCannotJudge) {
  ASSERT_EQ(mkdir(pin_file_.c_str(), 0700), 0);  // there, but no file to read
  self_signed_certificate cert;
  log_capture log(1);
  EXPECT_EQ(check(cert), kCertificateRefused);
  EXPECT_EQ(notice_, "Refusing the connection to 127.0.0.1 port 4000: the file of known server certificates, '" +
                         pin_file_ + "' in the client's data directory, cannot be read, so a changed certificate "
                         "cannot be told from a new server.\nMake it a readable file again (or remove it) and "
                         "connect again.");
  EXPECT_TRUE(log.contains("Error in check_server_certificate(), refusing 127.0.0.1 port 4000: unable to read '" +
                           pin_file_ + "'."));
  // A verified certificate needs no record to pass; the player learns it
  // was not recorded.
  const auto verified = issued();
  EXPECT_EQ(check(*verified), kCertificateTrusted);
  EXPECT_NE(notice_.find("could not be recorded"), std::string::npos) << notice_;
}

TEST_F(ServerCertificateCheck, PinThatCannotBeWrittenLetsTheConnectionGoOnWithAWarning) {
  // A path under a directory that does not exist cannot be written; the first certificate is still
  // reported as pinned, with a warning notice and a logged error.
  pin_file_ = dir_.file("missing/server_certificates.txt");
  self_signed_certificate cert;
  log_capture log(1);
  EXPECT_EQ(check(cert), kCertificatePinned);
  EXPECT_EQ(notice_, "Warning: the certificate of 127.0.0.1 port 4000 could not be recorded in '" + pin_file_ +
                         "' in the client's data directory, so a later change of this server's certificate would "
                         "go unnoticed.");
  EXPECT_TRUE(log.contains("Error in check_server_certificate(), unable to write '" + pin_file_ + "'."));
}

TEST_F(ServerCertificateCheck, FileIsReplacedWholeNotAppendedTo) {
  self_signed_certificate earlier;
  write_file(pin_file_, line(earlier, 4001));
  const std::string old_copy = dir_.file("old_copy");
  // The hard link keeps the original file reachable as old_copy. Appending to the file or
  // rewriting it in place would show up in old_copy, so an unchanged old_copy shows that the pin
  // file was replaced by a new file.
  ASSERT_EQ(link(pin_file_.c_str(), old_copy.c_str()), 0);
  self_signed_certificate cert;
  EXPECT_EQ(check(cert), kCertificatePinned);
  EXPECT_EQ(pins(), line(earlier, 4001) + line(cert));
  EXPECT_EQ(read_file(old_copy), line(earlier, 4001)) << "the old file was never written to";
}

}  // namespace

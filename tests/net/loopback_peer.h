// The far end of a connection for socket tests: listens on 127.0.0.1 at a
// free port, accepts one connection on its own thread and runs a script on
// it, plain or over TLS with a fresh self-signed certificate (or one the test
// gives). Every wait is bounded, so a script always ends by itself.
#pragma once

#include <netinet/in.h>
#include <openssl/ssl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class self_signed_certificate;

class peer_link {
 public:
  // How the connection ends when the script returns. polite: a TLS peer
  // says close_notify first. tcp_close: TCP closes without it.
  // half_close_then_reset: the end of the stream, then at once a reset, so
  // that the next write of the other end meets a broken pipe.
  enum class ending { polite, tcp_close, half_close_then_reset };
  void end_with(ending e) { ending_ = e; }
  ending end() const { return ending_; }

  peer_link(int handle, SSL* ssl) : handle_(handle), ssl_(ssl) {}
  bool send(const std::string& bytes);
  // Whatever arrives within the time ("" on timeout or end of stream).
  std::string receive_some(int timeout_ms);
  // Collects until n bytes have come or the time is up.
  std::string receive_at_least(size_t n, int timeout_ms);
  bool tls() const { return ssl_ != nullptr; }
  // The name the client asked for (SNI), "" for none.
  std::string server_name() const;

 private:
  // Bytes read, 0 at the end of the stream, -1 when nothing came in time.
  int read_once(char* buffer, int size, int timeout_ms);

  int handle_;
  SSL* ssl_;
  ending ending_ = ending::polite;
};

// Opens a TLS connection to a server on 127.0.0.1 at port and carries bytes
// both ways between it and link until stop is set (20 seconds at most): the
// script of a peer that stands in front of a real server. False when the
// server could not be reached.
bool relay_to_tls_server(peer_link& link, int port, const std::atomic<bool>& stop);

class loopback_peer {
 public:
  enum class mode { plain, tls };
  explicit loopback_peer(mode m = mode::plain, int backlog = 4);
  // Over TLS with this certificate, which must outlive the peer.
  explicit loopback_peer(const self_signed_certificate& certificate);
  // A peer whose accept queue is full: a connect to it is never answered.
  static loopback_peer* never_answering();
  ~loopback_peer();
  loopback_peer(const loopback_peer&) = delete;
  loopback_peer& operator=(const loopback_peer&) = delete;

  int port() const { return port_; }
  in_addr address() const;
  const self_signed_certificate& certificate() const { return *certificate_; }
  // Accepts one connection (within 5 seconds) and runs the script on it on
  // the peer's thread; the connection closes when the script returns.
  void serve(std::function<void(peer_link&)> script);
  void join();
  bool accepted() const { return accepted_; }

 private:
  loopback_peer(mode m, int backlog, const self_signed_certificate* certificate);
  void run(std::function<void(peer_link&)> script);

  int listener_ = -1;
  int filler_ = -1;  // the connection that fills the queue of a never-answering peer
  int port_ = 0;
  SSL_CTX* ctx_ = nullptr;
  std::unique_ptr<self_signed_certificate> own_certificate_;
  const self_signed_certificate* certificate_;
  std::thread thread_;
  bool accepted_ = false;
};

// For scripts that wait for the test's go-ahead: returns once flag is set,
// or after timeout_ms.
void wait_for(const std::atomic<bool>& flag, int timeout_ms = 5000);

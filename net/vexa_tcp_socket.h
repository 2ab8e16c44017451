// A stand-alone client connection, optionally over SSL, whose waits are all
// bounded by the caller's time (the HTTP downloader uses it). Failures come
// back as -1 with the two error codes of vexa_network_result.h set. Over SSL
// the server's certificate is checked like a game server's: trust store,
// host name and pins.
#pragma once

#include <netinet/in.h>
#include <openssl/ssl.h>

#include "net/vexa_network_socket.h"

class vexa_tcp_socket {
 public:
  enum state_bits : int { kUnconnected = 1, kConnecting = 2, kSslConnecting = 4, kConnected = 8 };

  vexa_tcp_socket();
  ~vexa_tcp_socket();
  vexa_tcp_socket(const vexa_tcp_socket&) = delete;
  vexa_tcp_socket& operator=(const vexa_tcp_socket&) = delete;

  int enable_ssl();   // only while unconnected: 1, else 0
  int disable_ssl();  // the same; frees any session
  // The server's name, sent as SNI and checked against its certificate;
  // without one the certificate must carry the dotted-quad address.
  void set_server_name(const char* host);
  // Where certificates are pinned (default: kCertificatePinFile).
  void set_certificate_pin_file(const char* path);

  // 1 connected, -1 failed, 0 still in progress. A negative wait has no
  // limit; otherwise the TCP connect and the SSL handshake together get at
  // most wait_ms.
  int start_nonblocking_connect(in_addr address, int port, int wait_ms);
  // Advances a connect or handshake without waiting; returns the state bits.
  int poll_connect();
  int nonblocking_read(void* buffer, int size, int wait_ms);         // bytes, 0 nothing yet, -1 closed
  int nonblocking_write(const void* data, int length, int wait_ms);  // bytes, 0 nothing yet, -1 closed
  void close();

  int state() const { return state_; }
  int last_receive_error() const { return receive_error_; }
  int last_send_error() const { return send_error_; }

 private:
  int ssl_try_connect(int wait_ms);
  int ssl_retry_connect(int wait_ms);
  bool certificate_accepted();
  int connect_finished();
  int fail_connect(int code);

  SSL* ssl_ = nullptr;
  bool ssl_enabled_ = false;
  vexa_network_socket socket_;
  sockaddr_in peer_{};
  int state_ = kUnconnected;
  int receive_error_ = 0;
  int send_error_ = 0;
  char server_name_[256] = {};
  char checked_name_[256] = {};  // the server name, or the address as text
  char pin_file_[1024] = {};
};

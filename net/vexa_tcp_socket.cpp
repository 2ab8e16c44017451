/*
 * A TCP client with optional SSL that can run in two ways. start_nonblocking_connect connects and
 * completes the handshake within a caller's wait, while poll_connect advances an unfinished
 * connect or handshake without waiting. ssl_try_connect makes a fresh session, picks the name to
 * check and hands over to ssl_retry_connect, which loops until the handshake is done or the time
 * runs out and then checks the certificate. Once connected, nonblocking_read and nonblocking_write
 * return 0 when nothing was done yet and -1 after closing, with the reason left in receive_error_
 * or send_error_. SSL can be switched on or off only while unconnected.
 */
#include "net/vexa_tcp_socket.h"

#include <arpa/inet.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"
#include "net/init_ssl.h"
#include "net/server_certificate_check.h"
#include "net/ssl_errors.h"
#include "net/vexa_network_result.h"

namespace {

void notify(const char* text) { library_code_notify(text, VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_SOCKET); }

// The rest of a caller's wait in milliseconds; a negative wait never ends.
class time_left {
 public:
  // A negative wait means no deadline. For example, a wait of 250 gives 250 at the start, about
  // 100 after 150 ms, and 0 once the time has passed.
  explicit time_left(int wait_ms)
      : unlimited_(wait_ms < 0), deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms)) {}
  int ms() const {
    if (unlimited_) return -1;
    const auto rest =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
    // Never negative for a limited wait, so 0 means the time is up.
    return rest < 0 ? 0 : static_cast<int>(rest);
  }

 private:
  bool unlimited_;
  std::chrono::steady_clock::time_point deadline_;
};

// Counted as a broken connection even when poll also reports the socket writable.
constexpr short kFailureEvents = POLLERR | POLLNVAL;

}  // namespace

vexa_tcp_socket::vexa_tcp_socket() {
  check_socket_stack_startup();
  // Every socket starts with the default pin file; set_certificate_pin_file can change it before
  // connecting.
  set_certificate_pin_file(kCertificatePinFile);
}

vexa_tcp_socket::~vexa_tcp_socket() {
  if (socket_.is_open()) notify("Error in ~vexa_tcp_socket(), socket not closed.");
  // close runs even when the socket is already closed; it frees the session and resets the state.
  close();
}

int vexa_tcp_socket::enable_ssl() {
  if (state_ != kUnconnected) {
    notify("Error in vexa_tcp_socket::enable_ssl(), socket not in unconnected state.");
    return 0;
  }
  ssl_enabled_ = true;
  return 1;
}

int vexa_tcp_socket::disable_ssl() {
  if (state_ != kUnconnected) {
    notify("Error in vexa_tcp_socket::disable_ssl(), socket not in unconnected state.");
    return 0;
  }
  ssl_enabled_ = false;
  // Also drops any session, so the next connect runs without SSL.
  SSL_free(ssl_);
  ssl_ = nullptr;
  return 1;
}

void vexa_tcp_socket::set_server_name(const char* host) {
  snprintf(server_name_, sizeof(server_name_), "%s", host ? host : "");
}

void vexa_tcp_socket::set_certificate_pin_file(const char* path) {
  snprintf(pin_file_, sizeof(pin_file_), "%s", path);
}

// The error codes are left as they are, so a caller can read the reason after the close.
void vexa_tcp_socket::close() {
  state_ = kUnconnected;
  SSL_free(ssl_);
  ssl_ = nullptr;
  socket_.close();
}

// Records the code, closes the socket and returns -1, so connect paths can return its result
// directly.
int vexa_tcp_socket::fail_connect(int code) {
  send_error_ = code;
  close();
  return -1;
}

int vexa_tcp_socket::start_nonblocking_connect(in_addr address, int port, int wait_ms) {
  const time_left left(wait_ms);
  // state_ is tested as bit flags here.
  if (state_ & (kConnecting | kSslConnecting)) {
    send_error_ = VEXA_NET_IN_PROGRESS;
    return -1;
  }
  if (state_ & kConnected) {
    send_error_ = VEXA_NET_IS_CONNECTED;
    return -1;
  }
  // An open socket in an unconnected state is reported and closed before a new one is made.
  if (socket_.is_open()) {
    notify("Error in vexa_tcp_socket::start_nonblocking_connect(), socket not closed.");
    close();
  }
  if (socket_.create() != 1) {
    notify("Error in vexa_tcp_socket::start_nonblocking_connect(), unable to create new socket?");
    send_error_ = VEXA_NET_NO_DESCRIPTORS;
    return -1;
  }
  receive_error_ = 0;
  send_error_ = 0;
  state_ = kConnecting;
  socket_.set_nonblocking();
  peer_ = sockaddr_in{};
  peer_.sin_family = AF_INET;
  peer_.sin_port = htons(static_cast<uint16_t>(port));
  peer_.sin_addr = address;
  const int r = socket_.connect(peer_);
  // An immediate connect gives the SSL step whatever wait is left.
  if (r == 0) return ssl_try_connect(left.ms());
  if (!vexa_network_is_retryable(r) && r != VEXA_NET_ALREADY) return fail_connect(r);
  short events = 0;
  const int ready = socket_.wait(POLLOUT, left.ms(), &events);
  if (ready == 0) return fail_connect(VEXA_NET_TIMEOUT);
  if (ready < 0) return fail_connect(ready);
  // A refused connect also reads as writable: its error tells.
  const int error = socket_.pending_error();
  if (error != VEXA_NET_NO_ERROR) return fail_connect(error);
  if (events & kFailureEvents) return fail_connect(VEXA_NET_ABORTED_OR_RESET);
  const int done = ssl_try_connect(left.ms());
  // A handshake result of 0 means the wait ran out; unlike poll_connect, this call closes rather
  // than leaving the handshake pending.
  if (done == 0) return fail_connect(VEXA_NET_TIMEOUT);
  return done;
}

int vexa_tcp_socket::poll_connect() {
  // A zero-wait step for callers that poll. It returns the state, which stays connecting until the
  // socket is ready and becomes kUnconnected on failure through fail_connect.
  if (state_ == kConnecting) {
    short events = 0;
    const int ready = socket_.wait(POLLOUT, 0, &events);
    if (ready < 0) {
      fail_connect(ready);
    } else if (ready > 0) {
      const int error = socket_.pending_error();
      if (error != VEXA_NET_NO_ERROR) {
        fail_connect(error);
      } else if (events & kFailureEvents) {
        fail_connect(VEXA_NET_ABORTED_OR_RESET);
      } else {
        ssl_try_connect(0);
      }
    }
  } else if (state_ == kSslConnecting) {
    ssl_retry_connect(0);
  }
  return state_;
}

int vexa_tcp_socket::connect_finished() {
  state_ = kConnected;
  return 1;
}

int vexa_tcp_socket::ssl_try_connect(int wait_ms) {
  // Without SSL the TCP connect is the whole connection.
  if (!ssl_enabled_) return connect_finished();
  if (state_ != kConnecting) {
    notify("Error in vexa_tcp_socket::ssl_try_connect(), socket not in connecting state.");
    return fail_connect(VEXA_NET_ABORTED_OR_RESET);
  }
  SSL_CTX* ctx = vexa_ssl_context();
  // Any old session is freed, so each connect handshakes on a new one.
  SSL_free(ssl_);
  ssl_ = ctx ? SSL_new(ctx) : nullptr;
  if (!ssl_) {
    notify("Unable to allocate SSL struct in vexa_tcp_socket::ssl_try_connect(), did you run vexa_ssl_network_startup()?");
    return fail_connect(VEXA_NET_ABORTED_OR_RESET);
  }
  ssl_clear_errors();
  if (SSL_set_cipher_list(ssl_, kVexaCipherList) != 1) {
    notify("Error in vexa_tcp_socket::ssl_try_connect(), unable to set cipher list?");
    return fail_connect(VEXA_NET_ABORTED_OR_RESET);
  }
  if (SSL_set_fd(ssl_, socket_.handle()) != 1) {
    notify("Error in vexa_tcp_socket::ssl_try_connect(), set_fd failed?");
    return fail_connect(VEXA_NET_ABORTED_OR_RESET);
  }
  // The certificate is checked against the set server name, or else against the peer's dotted
  // address.
  if (server_name_[0]) {
    snprintf(checked_name_, sizeof(checked_name_), "%s", server_name_);
  } else {
    inet_ntop(AF_INET, &peer_.sin_addr, checked_name_, sizeof(checked_name_));
  }
  prepare_server_certificate_check(ssl_, checked_name_);
  state_ = kSslConnecting;
  return ssl_retry_connect(wait_ms);
}

// Handshake steps until done, failed, or the wait is used up (0: not yet).
int vexa_tcp_socket::ssl_retry_connect(int wait_ms) {
  const time_left left(wait_ms);
  for (;;) {
    ssl_clear_errors();
    const int r = SSL_connect(ssl_);
    // A refused certificate fails the connect like any other handshake error.
    if (r == 1) return certificate_accepted() ? connect_finished() : fail_connect(VEXA_NET_ABORTED_OR_RESET);
    const int error = SSL_get_error(ssl_, r);
    short wanted = 0;
    if (error == SSL_ERROR_WANT_READ) wanted = POLLIN;
    if (error == SSL_ERROR_WANT_WRITE) wanted = POLLOUT;
    if (wanted) {
      short events = 0;
      const int ms = left.ms();
      // 0 means try again later, and the state stays kSslConnecting for poll_connect. A wait of 0
      // returns at the first retry without polling.
      if (ms == 0 || socket_.wait(wanted, ms, &events) <= 0) return 0;
      continue;
    }
    if (error == SSL_ERROR_ZERO_RETURN) {
      notify("Controlled ssl close in vexa_tcp_socket::ssl_retry_connect(), bailing.");
    } else if (r == 0) {
      notify("Warning in vexa_tcp_socket::ssl_retry_connect(), SSL connect failed due to protocol issue.");
    } else {
      vexa_string_buffer text;
      text.append("SSL connect failed in vexa_tcp_socket::ssl_retry_connect().  ");
      ssl_drain_errors(text);
      notify(text.text());
    }
    return fail_connect(VEXA_NET_ABORTED_OR_RESET);
  }
}

// The check logs its reasons; nothing here can show the player a notice.
bool vexa_tcp_socket::certificate_accepted() {
  vexa_string_buffer notice;
  const int port = ntohs(peer_.sin_port);
  // Only a refusal fails; any other result of the check lets the connection go on, and the notice
  // text is dropped.
  if (check_server_certificate(ssl_, checked_name_, port, pin_file_, notice) != kCertificateRefused) return true;
  notify("Error in vexa_tcp_socket::certificate_accepted(), server certificate refused.");
  return false;
}

int vexa_tcp_socket::nonblocking_read(void* buffer, int size, int wait_ms) {
  if (state_ != kConnected) {
    receive_error_ = VEXA_NET_NOT_CONNECTED;
    return -1;
  }
  // Bytes that SSL already holds are read without polling, since the socket itself may have
  // nothing new.
  if (!(ssl_ && SSL_pending(ssl_) > 0)) {
    short events = 0;
    const int ready = socket_.wait(POLLIN, wait_ms, &events);
    if (ready == 0) return 0;
    if (ready < 0) {
      receive_error_ = ready;
      close();
      return -1;
    }
  }
  if (ssl_) {
    ssl_clear_errors();
    const int r = SSL_read(ssl_, buffer, size);
    if (r > 0) return r;
    const int error = SSL_get_error(ssl_, r);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return 0;
    // A close_notify, or SYSCALL with errno 0, is an orderly close: it returns -1 with
    // receive_error_ set to 0.
    if (error == SSL_ERROR_ZERO_RETURN || (error == SSL_ERROR_SYSCALL && errno == 0)) {
      receive_error_ = 0;
    } else {
      notify("Unexpected ssl close in vexa_tcp_socket::nonblocking_read().");
      receive_error_ = VEXA_NET_ABORTED_OR_RESET;
    }
    close();
    return -1;
  }
  const int r = socket_.receive(buffer, size);
  if (r > 0) return r;
  if (r < 0 && vexa_network_is_retryable(r)) return 0;
  // An r of 0 is the peer's orderly close, giving receive_error_ 0; otherwise the network code is
  // kept.
  receive_error_ = r == 0 ? 0 : r;
  close();
  return -1;
}

int vexa_tcp_socket::nonblocking_write(const void* data, int length, int wait_ms) {
  if (state_ != kConnected) {
    send_error_ = VEXA_NET_NOT_CONNECTED;
    return -1;
  }
  short events = 0;
  // Waits up to wait_ms for room to write; a poll timeout returns 0 with nothing sent.
  const int ready = socket_.wait(POLLOUT, wait_ms, &events);
  if (ready == 0) return 0;
  if (ready < 0 || (events & kFailureEvents)) {
    send_error_ = ready < 0 ? ready : VEXA_NET_ABORTED_OR_RESET;
    close();
    return -1;
  }
  if (ssl_) {
    ssl_clear_errors();
    const int r = SSL_write(ssl_, data, length);
    if (r > 0) return r;
    const int error = SSL_get_error(ssl_, r);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return 0;
    if (error == SSL_ERROR_ZERO_RETURN) {
      notify("Clean SSL shutdown in vexa_tcp_socket::nonblocking_write().");
      send_error_ = 0;
    } else {
      notify("Unexpected ssl close in vexa_tcp_socket::nonblocking_write().");
      send_error_ = VEXA_NET_ABORTED_OR_RESET;
    }
    close();
    return -1;
  }
  const int r = socket_.send(data, length);
  // The count can be less than length; the caller sends the rest.
  if (r >= 0) return r;
  if (vexa_network_is_retryable(r)) return 0;
  send_error_ = r;
  close();
  return -1;
}

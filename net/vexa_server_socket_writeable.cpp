/*
 * Drives a pollable connection through its states. start_connection or start_accepted sets the
 * socket up, then read_fd, tick and write_ready (through mark_outqueue_empty) advance the TCP
 * connect and the SSL handshake in nonblocking steps until kConnected. After that, read_fd passes
 * reading to read_available, the derived class reads through read_fd_raw, and mark_outqueue_empty
 * sends one buffer from the derived class's queue per call, keeping a partly sent buffer in
 * requeued_ so it is resumed first. A failure ends in transport_failed, which closes at once,
 * while close_delayed lets output drain until close_time_, and close_guard_ stops either from
 * nesting. The derived class supplies the output queue, the input handling and the outcome hooks.
 */
#include "net/vexa_server_socket_writeable.h"

#include <arpa/inet.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"
#include "net/init_ssl.h"
#include "net/server_certificate_check.h"
#include "net/ssl_errors.h"
#include "net/vexa_network_result.h"

namespace {

// All reports go to the server-socket module; only the socket-allocation error in start_connection
// passes the hard-fail flag.
void notify(const char* text, int flags = VEXA_NOTIFY_SOFTFAIL) {
  library_code_notify(text, flags, VEXA_MODULE_SERVER_SOCKET);
}

// Both codes mean the handshake, read or write must wait for the socket to be ready again, so
// callers return without failing.
bool is_ssl_retry(int error) { return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE; }

}  // namespace

// With use_ssl the session is made before any connect or accept, so a failed allocation is known
// before a connection starts.
vexa_server_socket_writeable::vexa_server_socket_writeable(bool use_ssl) {
  kind_flags_ |= kKindWriteable;
  if (use_ssl) make_ssl_capable();
}

vexa_server_socket_writeable::~vexa_server_socket_writeable() {
  // A buffer left half-sent by try_write is still held here and goes back to the pool.
  if (requeued_) vexa_socket_buffer::give_back(requeued_);
}

void vexa_server_socket_writeable::make_ssl_capable() {
  // A second call would replace the existing session, so it is reported and nothing changes.
  if (ssl_) {
    notify("Error in vexa_server_socket_writeable::make_ssl_capable(), socket already SSL enabled.");
    return;
  }
  // Set before SSL_new so that a failed allocation still makes start_connection and start_accepted
  // refuse plain TCP.
  ssl_wanted_ = true;
  SSL_CTX* ctx = vexa_ssl_context();
  ssl_ = ctx ? SSL_new(ctx) : nullptr;
  if (!ssl_) notify("Unable to allocate SSL struct in vexa_server_socket_writeable::make_ssl_capable()!");
}

void vexa_server_socket_writeable::set_peer_host_name(const char* host) {
  // Truncated to fit. A null host empties the name, and with an empty name start_ssl_connect skips
  // the certificate-name setup.
  snprintf(peer_host_name_, sizeof(peer_host_name_), "%s", host ? host : "");
}

void vexa_server_socket_writeable::set_start_failure(const char* text) {
  snprintf(start_failure_text_, sizeof(start_failure_text_), "%s", text);
}

// Reports the message, then a second line with the text from ssl_drain_errors, the peer address,
// the port and the SSL error code.
void vexa_server_socket_writeable::log_ssl_failure(const char* message, int code) {
  notify(message);
  vexa_string_buffer errors;
  ssl_drain_errors(errors);
  char line[7000];
  snprintf(line, sizeof(line), "%s - from ip '%s', accept port %d, err code %d.", errors.text(), peer_address_text_,
           port_, code);
  notify(line);
}

int vexa_server_socket_writeable::start_connection(const char* address_text, int port) {
  // Reset first, so a bad port, a missing session or a failed create returns with the socket
  // unconnected.
  state_ = kUnconnected;
  if (port <= 0) {
    notify("Invalid port number passed in to start_connection()");
    set_start_failure("invalid port");
    return 0;
  }
  if (ssl_wanted_ && !ssl_) {
    // Without a session the connection would run in the clear.
    set_start_failure("no ssl context?");
    return 0;
  }
  // create returns 1 on success; any other value is a network code, and its text becomes the
  // failure text.
  const int created = socket_.create();
  if (created != 1) {
    notify("Error allocating socket in start_connection()", VEXA_NOTIFY_HARDFAIL);
    notify("This is a critical error, please notify coder!", VEXA_NOTIFY_HARDFAIL);
    set_start_failure(vexa_network_error_string(created));
    return 0;
  }
  // Kept as text for inet_pton and for log lines; a null address becomes empty and then fails
  // inet_pton.
  snprintf(peer_address_text_, sizeof(peer_address_text_), "%s", address_text ? address_text : "");
  if (!socket_.set_nonblocking()) notify("Warning, unable to set non-blocking flag on new connecting socket.");
  socket_.set_no_delay();
  peer_ = sockaddr_in{};
  peer_.sin_family = AF_INET;
  peer_.sin_port = htons(static_cast<uint16_t>(port));
  port_ = port;
  state_ = kTcpConnecting;
  if (inet_pton(AF_INET, peer_address_text_, &peer_.sin_addr) != 1) {
    set_start_failure(vexa_network_error_string(VEXA_NET_BAD_ADDRESS));
    // A zero deadline makes the next tick's check_connection report a timeout through
    // start_connection_failed, because the state is already kTcpConnecting.
    start_deadline_ = 0;
    return 0;
  }
  // The deadline covers the connect and the SSL handshake after it.
  start_deadline_ = socket_layer_now() + kStartSeconds;
  const int r = socket_.connect(peer_);
  // A connect that completes at once goes straight on to the SSL handshake or to success, and the
  // call still returns 1.
  if (r == 0 || r == VEXA_NET_IS_CONNECTED) {
    tcp_connected();
    return 1;
  }
  // An in-progress connect is finished later by check_connection from read_fd or tick, bounded by
  // start_deadline_.
  if (vexa_network_is_retryable(r) || r == VEXA_NET_ALREADY) {
    debug_line("vexa_server_socket_writeable::start_connection() - in progress");
    return 1;
  }
  vexa_string_buffer text;
  text.append("Error in vexa_server_socket_writeable::start_connection() - got non-retryable error '")
      .append(vexa_network_error_string(r)).append("'.");
  debug_line(text.text());
  set_start_failure(vexa_network_error_string(r));
  // Reported as a timeout on the next tick.
  start_deadline_ = 0;
  return 0;
}

// The handle is taken as it stands. Here port_ holds the peer's port from the sockaddr, and the
// deadline also bounds the server-side handshake that tick checks.
int vexa_server_socket_writeable::start_accepted(int handle, const sockaddr_in& peer) {
  socket_.adopt(handle);
  socket_.set_nonblocking();
  socket_.set_no_delay();
  peer_ = peer;
  inet_ntop(AF_INET, &peer.sin_addr, peer_address_text_, sizeof(peer_address_text_));
  port_ = ntohs(peer.sin_port);
  start_deadline_ = socket_layer_now() + kStartSeconds;
  // A plain connection is ready at once, so nothing waits on the deadline.
  if (!ssl_wanted_) {
    state_ = kConnected;
    established_ = true;
    report_connection_accepted();
    return 1;
  }
  // A missing session fails the connection rather than falling back to plain TCP.
  if (!ssl_ || SSL_set_fd(ssl_, socket_.handle()) != 1) {
    transport_failed("ssl set fd failed");
    return 0;
  }
  SSL_set_accept_state(ssl_);
  state_ = kSslAccepting;
  // The first accept step runs now; later steps come from read_fd and mark_outqueue_empty, and
  // tick enforces the timeout.
  ssl_try_accept();
  return 1;
}

// Called once TCP is up. With a session the client handshake follows, and success is reported only
// after it.
void vexa_server_socket_writeable::tcp_connected() {
  if (ssl_) {
    start_ssl_connect();
    return;
  }
  state_ = kConnected;
  established_ = true;
  start_connection_success();
}

void vexa_server_socket_writeable::check_connection() {
  // A deadline of zero, set after a failed start, fails here on the first check.
  if (socket_layer_now() >= start_deadline_) {
    start_connection_failed("connection start timed out");
    return;
  }
  short events = 0;
  // A zero-millisecond poll only checks and never waits; 0 means the socket is still connecting.
  const int ready = socket_.wait(POLLOUT, 0, &events);
  if (ready == 0) return;
  // A failed connect also shows as writable: its error decides.
  const int error = ready < 0 ? ready : socket_.pending_error();
  if (error != VEXA_NET_NO_ERROR) {
    start_connection_failed(vexa_network_error_string(error));
    return;
  }
  tcp_connected();
}

void vexa_server_socket_writeable::start_ssl_connect() {
  state_ = kSslConnecting;
  if (!ssl_) {
    notify("Error in vexa_server_socket_writeable::start_ssl_connect(), no ssl context?");
    start_connection_failed("no ssl context?");
    return;
  }
  ssl_clear_errors();
  // SSL_clear readies the same session object for a new handshake.
  SSL_clear(ssl_);
  if (SSL_set_cipher_list(ssl_, kVexaCipherList) != 1) {
    log_ssl_failure("Error in start_ssl_connect, unable to set cipher list?", 0);
    start_connection_failed("ssl cipher list failure");
    return;
  }
  if (SSL_set_fd(ssl_, socket_.handle()) != 1) {
    log_ssl_failure("Error in vexa_server_socket_writeable::start_ssl_connect(), set_fd failed?", 0);
    // The session is freed here, so the paths that test ssl_ afterwards treat the socket as plain.
    SSL_free(ssl_);
    ssl_ = nullptr;
    start_connection_failed("ssl set fd failed");
    return;
  }
  // With no host name no certificate name is prepared; check_peer_certificate still runs after the
  // handshake.
  if (peer_host_name_[0]) prepare_server_certificate_check(ssl_, peer_host_name_);
  SSL_set_connect_state(ssl_);
  ssl_try_connect();
}

// One handshake step per call. read_fd and mark_outqueue_empty call it again until it completes or
// fails, and tick enforces the deadline.
void vexa_server_socket_writeable::ssl_try_connect() {
  ssl_clear_errors();
  const int r = SSL_connect(ssl_);
  if (r == 1) {
    // The derived class may refuse the peer once the handshake has finished; the default accepts
    // it.
    if (!check_peer_certificate()) {
      start_connection_failed("server certificate refused");
      return;
    }
    state_ = kConnected;
    established_ = true;
    start_connection_success();
    return;
  }
  const int error = SSL_get_error(ssl_, r);
  if (is_ssl_retry(error)) return;
  if (error == SSL_ERROR_ZERO_RETURN) {
    start_connection_failed("controlled close on connect");
    return;
  }
  log_ssl_failure("Unexpected ssl close in vexa_server_socket_writeable::ssl_try_connect(), bailing.", error);
  start_connection_failed("unexpected ssl close");
}

void vexa_server_socket_writeable::ssl_try_accept() {
  ssl_clear_errors();
  // errno is cleared so that an error read after the call comes from this accept.
  errno = 0;
  const int r = SSL_accept(ssl_);
  if (r == 1) {
    state_ = kConnected;
    established_ = true;
    report_connection_accepted();
    return;
  }
  const int error = SSL_get_error(ssl_, r);
  if (is_ssl_retry(error)) return;
  const int code = vexa_network_last_result();
  log_ssl_failure("Error in vexa_server_socket_writeable::ssl_try_accept(), ssl accept failed.", error);
  vexa_string_buffer reason;
  // An r of 0 or no network error means the peer sent nothing usable; otherwise the reason is "ssl
  // accept, " followed by the error string.
  reason.append("ssl accept, ").append(r == 0 || code == VEXA_NET_NO_ERROR ? "no data read" : vexa_network_error_string(code));
  transport_failed(reason.text());
}

void vexa_server_socket_writeable::read_fd() {
  // Once a close is scheduled, incoming data and handshake steps are ignored.
  if (close_time_) return;
  switch (state_) {
    case kTcpConnecting:
      check_connection();
      break;
    case kSslConnecting:
      ssl_try_connect();
      break;
    case kSslAccepting:
      ssl_try_accept();
      break;
    case kConnected:
      read_available();
      break;
    default: {
      char text[100];
      snprintf(text, sizeof(text), "Error in read_fd(), read on unconnected socket?  Socket state %d.", state_);
      notify(text);
    }
  }
}

void vexa_server_socket_writeable::tick() {
  if (state_ == kTcpConnecting) {
    check_connection();
    return;
  }
  // The SSL states share the deadline from start_connection or start_accepted. A client handshake
  // that runs out goes to start_connection_failed, and a server one goes to transport_failed.
  if ((state_ == kSslConnecting || state_ == kSslAccepting) && socket_layer_now() >= start_deadline_) {
    // A handshake that never finishes must not hold the connection forever.
    if (state_ == kSslConnecting) {
      start_connection_failed("connection start timed out");
    } else {
      transport_failed("ssl accept, timeout");
    }
    return;
  }
  // process_input runs on every tick that is not connecting or timing out, including while the
  // socket is closing.
  process_input();
}

// Returns 0 both for "nothing yet" and after reporting a failure, so a caller sees the failure
// through the close hooks (by default is_closing), not through the result.
int vexa_server_socket_writeable::read_fd_raw(void* buffer, int size) {
  if (!ssl_) {
    const int r = socket_.receive(buffer, size);
    if (r > 0) {
      ++reads_;
      bytes_read_ += r;
      return r;
    }
    // A zero-byte receive is the peer's orderly close.
    if (r == 0) {
      transport_failed("read fail");
    } else if (!vexa_network_is_retryable(r)) {
      char reason[100];
      snprintf(reason, sizeof(reason), "%s (ret %d)", vexa_network_error_string(r), r);
      transport_failed(reason);
    }
    return 0;
  }
  ssl_clear_errors();
  errno = 0;
  const int r = SSL_read(ssl_, buffer, size);
  if (r > 0) {
    ++reads_;
    bytes_read_ += r;
    return r;
  }
  const int error = SSL_get_error(ssl_, r);
  const int code = vexa_network_last_result();
  if (is_ssl_retry(error)) return 0;
  if (error == SSL_ERROR_ZERO_RETURN) {
    // Also a peer that simply closed: the context ignores a missing close_notify.
    transport_failed("ssl close on read");
  } else if (error == SSL_ERROR_SYSCALL) {
    // SSL_ERROR_SYSCALL with no network error is an abrupt end of stream; a retryable code returns
    // 0 without failing.
    if (code == VEXA_NET_NO_ERROR) {
      transport_failed("ssl close on read syscall");
    } else if (!vexa_network_is_retryable(code)) {
      char reason[100];
      snprintf(reason, sizeof(reason), "%s (ret %d)", vexa_network_error_string(code), code);
      transport_failed(reason);
    }
  } else if (error == SSL_ERROR_SSL) {
    log_ssl_failure("Unexpected ssl close fail in vexa_server_socket_writeable::read_fd_raw(), bailing.", error);
    transport_failed("ssl read failure");
  } else {
    char text[140];
    snprintf(text, sizeof(text), "Warning - vexa_server_socket_writeable::read_fd_raw() fallthrough, ssl err %d, vexa err %d.",
             error, code);
    notify(text);
    transport_failed("ssl2 read fail");
  }
  return 0;
}

void vexa_server_socket_writeable::mark_outqueue_empty() {
  // A close time still in the future lets output drain; once that time has passed, nothing more is
  // sent.
  if (close_time_ && close_time_ <= socket_layer_now()) return;  // closed: nothing more goes out
  // The derived class can force a failure here, checked before any handshake or send step.
  if (const char* failure = get_failure_string()) {
    transport_failed(failure);
    return;
  }
  // Write readiness also advances the handshakes, because SSL may need to send before it can go
  // on.
  if (state_ == kSslConnecting) {
    ssl_try_connect();
    return;
  }
  if (state_ == kSslAccepting) {
    ssl_try_accept();
    return;
  }
  // Only connected or closing sockets send; a closing socket keeps draining even though its state
  // is already kUnconnected.
  if (state_ != kConnected && !is_closing()) return;
  if (!established_) {
    // Closed before it ever connected: nothing can be sent.
    if (is_closing()) close_time_ = socket_layer_now();
    return;
  }
  // A half-sent buffer is resumed before any new one is taken, so the bytes of two frames are
  // never mixed.
  vexa_socket_buffer* buffer = requeued_ ? requeued_ : get_next_outgoing_buffer();
  requeued_ = nullptr;
  if (buffer) {
    // try_write returns a negative value on failure, a positive value when bytes are still
    // pending, and zero when the buffer is fully sent. One buffer goes out per call, and the next
    // write_ready sends the next.
    const int r = try_write(buffer);
    if (r < 0) {
      vexa_socket_buffer::give_back(buffer);
      transport_failed("write failed");
    } else if (r > 0) {
      requeued_ = buffer;  // resumed before any new buffer
    } else {
      ++frames_written_;
      bytes_written_ += buffer->length;
      vexa_socket_buffer::give_back(buffer);
    }
    return;
  }
  // Reached only when no buffer is left. The queue is drained and the close time lies ahead, so
  // the close can finish early.
  if (is_closing() && close_time_ > socket_layer_now()) finish_draining();
}

// Output has drained on a socket closing with a delay: say goodbye and go.
void vexa_server_socket_writeable::finish_draining() {
  debug_line("vexa_server_socket_writeable::mark_outqueue_empty() - output drained, closing.");
  // Each drained call tries the shutdown once. A retry result returns with close_time_ unchanged,
  // so the next write_ready tries again until the delayed close time.
  if (ssl_) {
    ssl_clear_errors();
    errno = 0;
    const int r = SSL_shutdown(ssl_);
    if (r < 0) {
      const int error = SSL_get_error(ssl_, r);
      if (is_ssl_retry(error)) return;
      const int code = vexa_network_last_result();
      if (error == SSL_ERROR_SYSCALL) {
        // Timeout, reset, broken pipe and no error are expected when the peer has already gone, so
        // they are not reported.
        if (code != VEXA_NET_TIMEOUT && code != VEXA_NET_ABORTED_OR_RESET && code != VEXA_NET_BROKEN_PIPE &&
            code != VEXA_NET_NO_ERROR) {
          vexa_string_buffer text;
          text.append("Ssl syscall error in vexa_server_socket_writeable::mark_outqueue_empty(), error string '")
              .append(vexa_network_error_string(code)).append("'.");
          notify(text.text());
        }
      } else {
        log_ssl_failure("Unknown ssl error in vexa_server_socket_writeable::mark_outqueue_empty(), bailing.", error);
      }
    }
  }
  // Reached after a completed, failed or plain-socket shutdown: the close happens now.
  close_time_ = socket_layer_now();
}

int vexa_server_socket_writeable::try_write(vexa_socket_buffer* buffer) {
  // Up to five tries, repeated only on interrupted calls; after five interruptions it returns 1 as
  // if bytes were still pending.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int rest = buffer->length - buffer->written;
    // A remainder of zero or less is reported and counted as fully sent, so the caller gives the
    // buffer back.
    if (rest <= 0) {
      char text[120];
      snprintf(text, sizeof(text), "Error in vexa_socket_buffer::try_write(), data size was zero?  xlen was %d.", rest);
      notify(text);
      return 0;
    }
    const unsigned char* from = buffer->payload + buffer->written;
    if (ssl_) {
      ssl_clear_errors();
      errno = 0;
      const int r = SSL_write(ssl_, from, rest);
      if (r > 0) {
        // written adds up across calls. For example, with length 1000 a first write of 600 returns
        // 1, and the resumed write of 400 brings written to 1000 and returns 0.
        buffer->written = static_cast<uint16_t>(buffer->written + r);
        return buffer->written == buffer->length ? 0 : 1;
      }
      const int error = SSL_get_error(ssl_, r);
      // On a retry written is unchanged, so the resumed SSL_write is given the same pointer and
      // length, as OpenSSL requires.
      if (is_ssl_retry(error)) return 1;
      if (error == SSL_ERROR_SYSCALL && vexa_network_last_result() == VEXA_NET_INTERRUPTED) continue;
      log_ssl_failure("Error in vexa_socket_buffer::try_write(), ssl write failed.", error);
      return -1;
    }
    const int r = socket_.send(from, rest);
    if (r >= 0) {
      buffer->written = static_cast<uint16_t>(buffer->written + r);
      return buffer->written == buffer->length ? 0 : 1;
    }
    if (r == VEXA_NET_INTERRUPTED) continue;
    if (r == VEXA_NET_WOULD_BLOCK) return 1;
    // These codes mean the peer is gone or unreachable and fail quietly; other codes are reported
    // before failing.
    if (r != VEXA_NET_TIMEOUT && r != VEXA_NET_HOST_UNREACHABLE && r != VEXA_NET_ABORTED_OR_RESET &&
        r != VEXA_NET_BROKEN_PIPE) {
      char text[120];
      snprintf(text, sizeof(text),
               "Error in vexa_socket_buffer::try_write(), write failed with vexa_network_socket error code %d.", r);
      notify(text);
    }
    return -1;
  }
  return 1;
}

void vexa_server_socket_writeable::close_delayed(const char* reason) {
  // do_delayed_close may lead back into a close or failure path, and the guard drops such nested
  // calls.
  if (close_guard_) {
    debug_line("vexa_server_socket_writeable::close_delayed() - ignoring recursive close notification");
    return;
  }
  close_guard_ = true;
  do_delayed_close(reason);
  close_guard_ = false;
}

void vexa_server_socket_writeable::transport_failed(const char* reason) {
  vexa_string_buffer text;
  text.append("vexa_server_socket_writeable::transport_failed() - reason '").append(reason).append("'.");
  debug_line(text.text());
  // Logged before the guard, so even an ignored nested failure leaves a trace.
  if (close_guard_) {
    debug_line("vexa_server_socket_writeable::transport_failed() - ignoring recursive close notification");
    return;
  }
  close_guard_ = true;
  do_transport_failed_close(reason);
  close_guard_ = false;
}

void vexa_server_socket_writeable::do_delayed_close(const char*) {
  // An earlier close time is kept. For example, a close already due in 3 seconds stays, and one
  // due in 30 becomes now plus 10.
  const int64_t latest = socket_layer_now() + kDelayedCloseSeconds;
  if (!close_time_ || close_time_ > latest) close_time_ = latest;
  state_ = kUnconnected;
}

void vexa_server_socket_writeable::do_transport_failed_close(const char*) {
  // Closing now makes mark_outqueue_empty send nothing more and read_fd ignore input.
  close_time_ = socket_layer_now();
  state_ = kUnconnected;
}

void vexa_server_socket_writeable::report_connection_accepted() {
  debug_line("vexa_server_socket_writeable::report_connection_accepted()");
}

// The default start handlers only report that no handler is defined.
void vexa_server_socket_writeable::start_connection_success() {
  notify("Error in vexa_server_socket_writeable::start_connection_success(), no handler defined.");
}

void vexa_server_socket_writeable::start_connection_failed(const char*) {
  notify("Error in vexa_server_socket_writeable::start_connection_failed(), no handler defined.");
}

// Default: no data, so all four values are zeroed and 0 is returned.
int vexa_server_socket_writeable::get_latency(int* observed, int* observed_average, int* peer, int* peer_average) {
  *observed = *observed_average = *peer = *peer_average = 0;
  return 0;
}

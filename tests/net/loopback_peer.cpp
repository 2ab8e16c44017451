#include "tests/net/loopback_peer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>

#include "tools/reference_server/self_signed_certificate.h"

namespace {

constexpr int kAcceptMs = 5000;
constexpr int kRelayMs = 20000;

// An error and a timeout both give false; only an event before the timeout gives true.
bool wait_readable(int handle, int timeout_ms) {
  pollfd p{handle, POLLIN, 0};
  return ::poll(&p, 1, timeout_ms) > 0;
}

// Blocking calls on the handle wait at most this long each.
void limit_waits(int handle) {
  // Five seconds per call, so SSL_accept, SSL_connect and a blocking send cannot hang a test past
  // that.
  timeval limit{5, 0};
  setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

int connect_loopback(int port) {
  // Returns -1 when either socket or connect fails; a failed connect closes the handle first.
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (handle < 0) return -1;
  limit_waits(handle);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(handle);
    return -1;
  }
  return handle;
}

}  // namespace

bool peer_link::send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // Both calls may write only part of the rest, so done advances until everything is out.
    // MSG_NOSIGNAL turns a write into a closed peer into an error return instead of SIGPIPE.
    const int n = ssl_ ? SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done))
                       : static_cast<int>(::send(handle_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int peer_link::read_once(char* buffer, int size, int timeout_ms) {
  // SSL may already hold decrypted bytes taken off the socket, which poll on the handle cannot
  // see, so pending data skips the wait. Otherwise a timeout gives -1, and SSL_read or recv
  // decides the result, with 0 or less at end of stream or on error.
  if (!(ssl_ && SSL_pending(ssl_) > 0) && !wait_readable(handle_, timeout_ms)) return -1;
  return ssl_ ? SSL_read(ssl_, buffer, size) : static_cast<int>(::recv(handle_, buffer, static_cast<size_t>(size), 0));
}

std::string peer_link::receive_some(int timeout_ms) {
  char buffer[16384];
  const int n = read_once(buffer, sizeof(buffer), timeout_ms);
  // Timeout, end of stream and error all give "".
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
}

// Each read waits only for what is left of one shared deadline. For example, with 3000 ms, if 10
// bytes come after 1200 ms the next wait is about 1800 ms. Whole chunks are appended, so the
// result can exceed n.
std::string peer_link::receive_at_least(size_t n, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string all;
  while (all.size() < n) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    char buffer[16384];
    const int got = left.count() > 0 ? read_once(buffer, sizeof(buffer), static_cast<int>(left.count())) : -1;
    if (got <= 0) break;  // time is up, or the stream ended
    all.append(buffer, static_cast<size_t>(got));
  }
  return all;
}

bool relay_to_tls_server(peer_link& link, int port, const std::atomic<bool>& stop) {
  const int handle = connect_loopback(port);
  if (handle < 0) return false;
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  // A record that carries no data (a session ticket) must not hold the
  // relay in a read.
  SSL_CTX_clear_mode(ctx, SSL_MODE_AUTO_RETRY);
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, handle);
  // Only a completed handshake enters the relay; otherwise everything is freed and false is
  // returned.
  const bool connected = SSL_connect(ssl) == 1;
  if (connected) {
    peer_link server(handle, ssl);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRelayMs);
    // Each pass waits 2 ms on the link, then 2 ms on the server. An empty read does not end the
    // loop; stop, the 20-second limit or a failed forward does.
    while (!stop && std::chrono::steady_clock::now() < end) {
      const std::string up = link.receive_some(2);
      if (!up.empty() && !server.send(up)) break;
      const std::string down = server.receive_some(2);
      if (!down.empty() && !link.send(down)) break;
    }
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  ::close(handle);
  return connected;
}

std::string peer_link::server_name() const {
  const char* name = ssl_ ? SSL_get_servername(ssl_, TLSEXT_NAMETYPE_host_name) : nullptr;
  return name ? name : "";
}

loopback_peer::loopback_peer(mode m, int backlog) : loopback_peer(m, backlog, nullptr) {}

loopback_peer::loopback_peer(const self_signed_certificate& certificate) : loopback_peer(mode::tls, 4, &certificate) {}

loopback_peer::loopback_peer(mode m, int backlog, const self_signed_certificate* certificate)
    : own_certificate_(certificate ? nullptr : new self_signed_certificate("127.0.0.1")),
      certificate_(certificate ? certificate : own_certificate_.get()) {
  // The zeroed address has port 0, so the kernel picks a free port and getsockname reads it back.
  // If any step fails, port_ stays 0.
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::listen(listener_, backlog) == 0 && getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port_ = ntohs(address.sin_port);
  }
  // ctx_ is non-null only in tls mode, and run uses exactly that to decide whether to do a
  // handshake.
  if (m == mode::tls) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, certificate_->cert());
    SSL_CTX_use_PrivateKey(ctx_, certificate_->key());
  }
}

loopback_peer* loopback_peer::never_answering() {
  auto* peer = new loopback_peer(mode::plain, 0);
  // With a backlog of 0 one connection fits the queue; the next waits forever.
  peer->filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr = peer->address();
  address.sin_port = htons(static_cast<uint16_t>(peer->port()));
  ::connect(peer->filler_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  return peer;
}

// Joining first means run no longer touches listener_ or ctx_ when they are closed and freed.
loopback_peer::~loopback_peer() {
  join();
  if (filler_ >= 0) ::close(filler_);
  if (listener_ >= 0) ::close(listener_);
  SSL_CTX_free(ctx_);
}

in_addr loopback_peer::address() const {
  in_addr a{};
  a.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

void loopback_peer::serve(std::function<void(peer_link&)> script) {
  // The lambda holds this, so the destructor's join matters. A second serve before join would
  // assign to a joinable std::thread, which calls std::terminate.
  thread_ = std::thread([this, script] { run(script); });
}

void loopback_peer::join() {
  if (thread_.joinable()) thread_.join();
}

void loopback_peer::run(std::function<void(peer_link&)> script) {
  // With no connection within kAcceptMs, the script never runs and accepted() stays false.
  if (!wait_readable(listener_, kAcceptMs)) return;
  const int handle = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (handle < 0) return;
  // This is set before the handshake, so accepted() is true even when SSL_accept then fails.
  accepted_ = true;
  limit_waits(handle);
  SSL* ssl = nullptr;
  if (ctx_) {
    ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, handle);
    if (SSL_accept(ssl) != 1) {
      SSL_free(ssl);
      ::close(handle);
      return;
    }
  }
  peer_link link(handle, ssl);
  script(link);
  // Only polite sends close_notify. tcp_close and half_close_then_reset end the stream without it.
  if (ssl && link.end() == peer_link::ending::polite) SSL_shutdown(ssl);
  SSL_free(ssl);
  // shutdown sends the end of the stream. A zero linger time then makes close send a reset and
  // drop unsent data, so the client's next write fails.
  if (link.end() == peer_link::ending::half_close_then_reset) {
    ::shutdown(handle, SHUT_WR);
    const linger abort_on_close{1, 0};
    setsockopt(handle, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof(abort_on_close));
  }
  ::close(handle);
}

// Checks every millisecond; the caller cannot tell whether the flag was set or the time ran out.
void wait_for(const std::atomic<bool>& flag, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!flag && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

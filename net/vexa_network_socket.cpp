/*
 * Wraps one POSIX IPv4 TCP handle: creating or adopting it, connecting, recv/send, bounded poll
 * waits and mode options. Each failing system call is turned into a negative code right away
 * through vexa_network_last_result, while errno still holds its cause. close is where the handle
 * is released and reset to -1, and create and adopt call it first so an earlier handle is not left
 * open.
 */
#include "net/vexa_network_socket.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>

#include "core/library_code_notify.h"
#include "net/vexa_network_result.h"

void check_socket_stack_startup() {
  static std::once_flag once;
  // call_once runs the sigaction exactly once per process, even if several threads construct
  // sockets at the same moment.
  std::call_once(once, [] {
    // TLS writes go through write(), which has no MSG_NOSIGNAL.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (sigaction(SIGPIPE, &ignore, nullptr) != 0) {
      library_code_notify("Error in check_socket_stack_startup(), unable to ignore SIGPIPE.", VEXA_NOTIFY_HARDFAIL,
                          VEXA_MODULE_SOCKET);
    }
  });
}

int vexa_network_socket::create() {
  close();
  handle_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Success returns 1, not the handle; the handle is read through handle().
  return handle_ >= 0 ? 1 : vexa_network_last_result();
}

void vexa_network_socket::adopt(int handle) {
  close();
  handle_ = handle;
}

int vexa_network_socket::connect(const sockaddr_in& peer) {
  if (::connect(handle_, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0) return 0;
  return vexa_network_last_result();
}

int vexa_network_socket::receive(void* buffer, int size) {
  const ssize_t n = ::recv(handle_, buffer, static_cast<size_t>(size), 0);
  return n >= 0 ? static_cast<int>(n) : vexa_network_last_result();
}

int vexa_network_socket::send(const void* data, int size) {
  // MSG_NOSIGNAL stops SIGPIPE for this send alone. The process-wide ignore covers writes made
  // through write().
  const ssize_t n = ::send(handle_, data, static_cast<size_t>(size), MSG_NOSIGNAL);
  return n >= 0 ? static_cast<int>(n) : vexa_network_last_result();
}

int vexa_network_socket::wait(short events, int timeout_ms, short* revents) {
  if (handle_ < 0) return VEXA_NET_BAD_ARGUMENT;
  // Real time, not the program's clock, which tests may hold still.
  using steady = std::chrono::steady_clock;
  // The deadline is fixed once, so an EINTR restart waits only for the time that is left. For
  // example, with 500 ms and an interrupt after 200 ms, the next poll gets about 300 ms.
  const steady::time_point deadline = steady::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    pollfd p{handle_, events, 0};
    // -1 makes poll wait with no limit when timeout_ms is negative.
    int left = -1;
    if (timeout_ms >= 0) {
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now()).count();
      left = rest < 0 ? 0 : static_cast<int>(rest);
    }
    const int r = ::poll(&p, 1, left);
    if (r > 0) {
      *revents = p.revents;
      return 1;
    }
    if (r == 0) return 0;
    // EINTR loops back and recomputes the time left. Any other failure is turned into a code while
    // errno still holds it.
    if (errno != EINTR) return vexa_network_last_result();
  }
}

int vexa_network_socket::pending_error() {
  int error = 0;
  socklen_t length = sizeof(error);
  if (getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return vexa_network_last_result();
  // A stored error of 0 gives VEXA_NET_NO_ERROR; ECONNREFUSED, for example, gives -40.
  return vexa_network_result_from_errno(error);
}

int vexa_network_socket::close() {
  // The result of ::close is not checked; the handle is marked closed regardless.
  if (handle_ < 0) return -1;
  ::close(handle_);
  handle_ = -1;
  return 0;
}

int vexa_network_socket::set_mode(bool blocking) {
  const int flags = fcntl(handle_, F_GETFL);
  // F_GETFL then F_SETFL changes only O_NONBLOCK and keeps every other status flag.
  if (flags >= 0 && fcntl(handle_, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0) return 1;
  library_code_notify(blocking ? "Error in vexa_network_socket::set_blocking(), setting blocking mode failed."
                               : "Error in vexa_network_socket::set_nonblocking(), setting nonblocking mode failed.",
                      VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_SOCKET);
  return 0;
}

int vexa_network_socket::set_blocking() { return set_mode(true); }

int vexa_network_socket::set_nonblocking() { return set_mode(false); }

void vexa_network_socket::set_no_delay() {
  // Game commands are short lines that should leave at once.
  const int on = 1;
  setsockopt(handle_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

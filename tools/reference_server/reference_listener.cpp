/*
 * Opens a non-blocking listening socket bound to the loopback address only. Whenever the socket
 * layer reports it readable, it accepts every waiting connection and passes each handle to the
 * callback given at construction.
 */
#include "tools/reference_server/reference_listener.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

reference_listener::reference_listener(int port, accept_callback callback, void* user)
    : callback_(callback), user_(user) {
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (handle < 0) return;
  const int on = 1;
  // Lets the server bind the same port again right after a restart.
  setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof(address);
  // Any failure closes the handle without adopting it, so ok() reports false. getsockname reads
  // back the port the system chose when port 0 was asked for.
  if (::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(handle, 16) != 0 ||
      getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(handle);
    return;
  }
  socket_.adopt(handle);
  port_ = ntohs(address.sin_port);
  snprintf(peer_address_text_, sizeof(peer_address_text_), "127.0.0.1");
}

void reference_listener::close() {
  socket_.close();
  close_time_ = socket_layer_now();
}

void reference_listener::read_fd() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    // Accepted handles get close-on-exec but not non-blocking mode. Each one goes to the callback,
    // and the listener keeps no hold on it.
    const int handle = ::accept4(socket_.handle(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (handle < 0) return;  // nothing more waiting
    callback_(user_, handle, peer);
  }
}

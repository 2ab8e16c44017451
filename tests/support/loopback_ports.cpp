#include "tests/support/loopback_ports.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

int free_loopback_port() {
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // sin_port stays 0 from the zeroed address, so bind lets the kernel choose a port, which
  // getsockname then reads back.
  bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(handle);
  return ntohs(address.sin_port);
}

bool loopback_port_open(int port) {
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  // Success means a listener accepted the connection; a refused or failed connect gives false.
  const bool open = ::connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(handle);
  return open;
}

// A listening socket on 127.0.0.1 in the world list: each pass accepts the
// waiting connections and hands them to a callback.
#pragma once

#include "net/vexa_server_socket.h"

class reference_listener : public vexa_server_socket {
 public:
  using accept_callback = void (*)(void* user, int handle, const sockaddr_in& peer);

  // Port 0 takes any free port; ok() tells whether it listens.
  reference_listener(int port, accept_callback callback, void* user);
  bool ok() const { return socket_.is_open(); }
  int listening_port() const { return port_; }
  // Stops listening; the socket layer deletes it on its next pass.
  void close();

  const char* socket_name() override { return "listener"; }
  const char* socket_kind() override { return "listen"; }
  void read_fd() override;
  void tick() override {}
  void second_tick() override {}
  void write_ready() override {}
  void write_exception() override {}
  bool wants_write_exception() override { return false; }

 private:
  accept_callback callback_;
  void* user_;
};

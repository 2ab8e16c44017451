// One IPv4 stream socket handle; -1 when closed. Failures come back as the
// negative codes of vexa_network_result.h.
#pragma once

#include <netinet/in.h>

// Makes the process ready for sockets once: a peer that resets a connection
// must make a write fail, not end the process. Every socket object runs it.
void check_socket_stack_startup();

class vexa_network_socket {
 public:
  vexa_network_socket() = default;
  vexa_network_socket(const vexa_network_socket&) = delete;
  vexa_network_socket& operator=(const vexa_network_socket&) = delete;
  ~vexa_network_socket() { close(); }

  int create();                   // 1, or a negative code
  void adopt(int handle);         // takes over an open handle (an accepted connection)
  int connect(const sockaddr_in& peer);  // 0 connected, or a negative code
  int receive(void* buffer, int size);   // bytes (0: peer closed), or a negative code
  int send(const void* data, int size);  // bytes, or a negative code
  // Waits up to timeout_ms (negative: no limit) for poll events on the
  // handle: 1 with *revents set, 0 on timeout, or a negative code.
  int wait(short events, int timeout_ms, short* revents);
  // The error left by a non-blocking connect (SO_ERROR): VEXA_NET_NO_ERROR
  // while none, else its code.
  int pending_error();
  int close();  // -1 when already closed
  int set_blocking();     // 1, or 0 after logging
  int set_nonblocking();  // 1, or 0 after logging
  void set_no_delay();

  int handle() const { return handle_; }
  bool is_open() const { return handle_ >= 0; }

 private:
  int set_mode(bool blocking);

  int handle_ = -1;
};

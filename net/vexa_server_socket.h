// The polled sockets: every one lives in the world list and is driven by the
// main loop without blocking (a read poll, a per-tick pass, a per-second
// pass, a write poll), and only the socket layer ever deletes one.
#pragma once

#include <netinet/in.h>
#include <openssl/ssl.h>

#include <cstdint>

struct pollfd;

#include "net/vexa_network_socket.h"

class vexa_server_socket {
 public:
  // At most this many handles take part in one poll; later ones wait.
  static constexpr int kMaxPolledHandles = 64;
  static constexpr int kKindWriteable = 16;

  vexa_server_socket(const vexa_server_socket&) = delete;
  vexa_server_socket& operator=(const vexa_server_socket&) = delete;

  virtual const char* socket_name() = 0;
  virtual const char* socket_kind() = 0;
  virtual ~vexa_server_socket();
  virtual void read_fd() = 0;
  virtual void tick() = 0;  // once per main-loop pass
  virtual void second_tick() = 0;
  virtual void write_ready() = 0;       // the handle is writable
  virtual void write_exception() = 0;   // the handle reported an error
  virtual bool wants_write_exception() = 0;

  // The main loop, in this order in each pass.
  static void read_sockets();
  static void tick_sockets();
  static void second_tick_sockets();  // only when the clock's second changed
  static void write_sockets();        // ends with run_destruct_chain
  static void run_destruct_chain();
  // Deletes every socket at once (the end of the program).
  static void destroy_all();
  static int socket_count() { return world_count_; }

  // While referenced, a socket that has closed waits in the destruct chain.
  void add_ref() { ++ref_count_; }
  void release() { --ref_count_; }

  int64_t close_time() const { return close_time_; }
  int port() const { return port_; }
  const char* peer_address_text() const { return peer_address_text_; }

  // Socket-debug lines go to the log only while this is on.
  static bool socket_debug;
  void debug_line(const char* text);

 protected:
  vexa_server_socket();

  vexa_server_socket* next_ = nullptr;
  int kind_flags_ = 0;
  char peer_address_text_[20] = {};
  int64_t close_time_ = 0;  // main-loop seconds; 0 while open
  int port_ = 0;
  vexa_network_socket socket_;
  sockaddr_in peer_{};
  int ref_count_ = 0;
  int64_t start_deadline_ = 0;
  SSL* ssl_ = nullptr;

 private:
  // Polls the first kMaxPolledHandles open handles without waiting; the
  // poll's result (-1 when it failed).
  static int poll_world(pollfd* fds, short events);
  static void unlink_and_destroy(vexa_server_socket* socket, vexa_server_socket* previous);
  static void delete_socket(vexa_server_socket* socket);

  int poll_index_ = -1;  // place in the current poll, -1 when left out

  static vexa_server_socket* world_head_;
  static int world_count_;
  static vexa_server_socket* destruct_chain_;
  static bool in_destruct_;
};

// Seconds of the main loop's clock.
int64_t socket_layer_now();

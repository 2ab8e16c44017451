// A connected polled socket with an output queue: connects (or accepts),
// runs the SSL handshake without blocking, reads, writes its frames, and
// closes by one of two paths — delayed (queued output still drains, for at
// most 10 seconds) or at once after a transport failure. Either path tells
// the derived class, whose owner learns of it from there.
#pragma once

#include "net/vexa_server_socket.h"
#include "net/vexa_socket_buffer.h"

class vexa_server_socket_writeable : public vexa_server_socket {
 public:
  enum connection_state : int {
    kUnconnected = 0,  // also: closing
    kTcpConnecting = 1,
    kSslConnecting = 3,
    kSslAccepting = 4,
    kConnected = 9,
  };
  static constexpr int kStartSeconds = 10;
  static constexpr int kDelayedCloseSeconds = 10;

  // start_connection: 1 started or connected, 0 failed (failure_text() says why).
  int start_connection(const char* address_text, int port);
  // Takes over an accepted connection; with SSL the server handshake follows.
  int start_accepted(int handle, const sockaddr_in& peer);
  void close_delayed(const char* reason);
  void transport_failed(const char* reason);
  // Bytes read, or 0 when nothing (or after a failure has been reported).
  int read_fd_raw(void* buffer, int size);

  int state() const { return state_; }
  bool is_closing() const { return close_time_ != 0; }
  const char* start_failure_text() const { return start_failure_text_; }
  // The name the peer's certificate must carry (and the one sent as SNI).
  void set_peer_host_name(const char* host);
  const char* peer_host_name() const { return peer_host_name_; }

  long long reads() const { return reads_; }
  long long bytes_read() const { return bytes_read_; }
  long long frames_written() const { return frames_written_; }
  long long bytes_written() const { return bytes_written_; }

  // The vexa_server_socket operations.
  void read_fd() override;
  void tick() override;
  void write_ready() override { mark_outqueue_empty(); }
  void write_exception() override { transport_failed("write select exception"); }
  bool wants_write_exception() override { return state_ != kTcpConnecting; }

  virtual void process_input() = 0;
  virtual void write(const char* text) = 0;
  virtual void do_delayed_close(const char* reason);
  virtual void do_transport_failed_close(const char* reason);
  virtual void report_connection_accepted();
  virtual void start_connection_success();
  virtual void start_connection_failed(const char* reason);
  // Observed, observed recent average, peer, peer recent average (ms);
  // non-zero when there are data.
  virtual int get_latency(int* observed, int* observed_average, int* peer, int* peer_average);
  virtual const char* get_failure_string() { return nullptr; }
  virtual vexa_socket_buffer* get_next_outgoing_buffer() = 0;
  virtual void read_available() = 0;
  // After the client handshake: may the connection go on with this peer?
  virtual int check_peer_certificate() { return 1; }

 protected:
  explicit vexa_server_socket_writeable(bool use_ssl);
  ~vexa_server_socket_writeable() override;

  void mark_outqueue_empty();
  bool established() const { return established_; }

 private:
  void make_ssl_capable();
  void check_connection();
  void tcp_connected();
  void start_ssl_connect();
  void ssl_try_connect();
  void ssl_try_accept();
  int try_write(vexa_socket_buffer* buffer);
  void finish_draining();
  void log_ssl_failure(const char* message, int code);
  void set_start_failure(const char* text);

  long long reads_ = 0;
  long long bytes_read_ = 0;
  long long frames_written_ = 0;
  long long bytes_written_ = 0;
  int state_ = kUnconnected;
  bool close_guard_ = false;
  bool ssl_wanted_ = false;  // never falls back to plain TCP
  bool established_ = false;  // reached the connected state at some time
  vexa_socket_buffer* requeued_ = nullptr;
  char start_failure_text_[64] = {};
  char peer_host_name_[256] = {};
};

// The text connection: the game's byte stream over SSL. What it reads goes
// to the text stream parser of its owner once per tick; what the owner
// writes goes out through its output filter.
#pragma once

#include "net/game_socket.h"
#include "net/vexa_server_socket_filter.h"
#include "net/vexa_server_socket_writeable.h"

class game_connection;

class ssl_socket : public vexa_server_socket_writeable, public game_socket {
 public:
  static constexpr int kInputBytes = 4096;  // read per tick at most
  static constexpr int kKeepaliveSeconds = 31;

  explicit ssl_socket(game_connection* owner);
  ~ssl_socket() override;

  vexa_server_socket_writeable& writeable() override { return *this; }
  void send_line(const char* text) override;
  void send_client_identification(const char* uuid) override;

  const char* socket_name() override { return peer_address_text_; }
  const char* socket_kind() override { return "ssl"; }
  void process_input() override;
  void second_tick() override;
  void write(const char* text) override;
  void write_byte(unsigned char b) { output_->write_byte(b); }
  void write_bytes(const void* data, int length) { output_->write(data, length); }
  void do_delayed_close(const char* reason) override;
  void do_transport_failed_close(const char* reason) override;
  void start_connection_success() override;
  void start_connection_failed(const char* reason) override;
  const char* get_failure_string() override;
  vexa_socket_buffer* get_next_outgoing_buffer() override;
  void read_available() override;
  int check_peer_certificate() override;

 protected:
  // Received bytes; the text connection hands them to its owner's parser.
  virtual void deliver_input(const char* bytes, int length);

 private:
  void flush_input();

  vexa_server_socket_filter_accumulator* output_;
  char input_[kInputBytes];
  int input_count_ = 0;
  int keepalive_seconds_ = 0;
};

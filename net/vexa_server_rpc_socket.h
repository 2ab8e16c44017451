// A polled socket carrying an RPC channel: the authenticated channel (with
// negotiation and framing below it) and the channel interface above it.
// Serves the client role and the server role.
#pragma once

#include <string>

#include "net/vexa_server_socket_writeable.h"
#include "vexa_rpc/vexa_rpc_channel_authenticated.h"
#include "vexa_rpc/vexa_rpc_channel_interface.h"

class vexa_server_rpc_socket : public vexa_server_socket_writeable {
 public:
  // Told once, when the channel has authenticated (failure_text null) or
  // the connection could not be made.
  using status_handler = void (*)(vexa_server_rpc_socket* socket, const char* peer_name, const char* failure_text);
  static constexpr int kMaxReadPerTick = 262144;

  // own_key and authority are not owned; role 1 client, 2 server.
  vexa_server_rpc_socket(const vrk* own_key, int role, const vrk* authority, status_handler handler);
  ~vexa_server_rpc_socket() override;

  const char* socket_name() override;
  const char* socket_kind() override { return "rpc"; }
  void read_available() override;
  void process_input() override;
  void second_tick() override;
  void write(const char* text) override;
  int get_latency(int* observed, int* observed_average, int* peer, int* peer_average) override;
  const char* get_failure_string() override;
  vexa_socket_buffer* get_next_outgoing_buffer() override;
  void start_connection_failed(const char* reason) override;
  void do_delayed_close(const char* reason) override;
  void do_transport_failed_close(const char* reason) override;
  // A keepalive answered (failed 0) or failed; the base closes on failure.
  virtual void keepalive_result(int failed, int last, int average, int peer_last, int peer_average);

  // The status handler may run again (a new start).
  void clear_status_reentry() { status_reported_ = false; }
  vexa_rpc_channel_interface& channel_interface() { return interface_; }
  const char* peer_name() const { return channel_.get_peer_name(); }
  bool authenticated() const { return channel_.state() == vexa_rpc_channel_authenticated::STATE_AUTHENTICATED; }

 protected:
  // A received data frame goes up to the interface only when this agrees.
  virtual bool accept_received_frame(const vexa_rpc_channel_interface::frame_info&) { return true; }
  // The connection ends because the channel failed: with a last frame for
  // the peer still queued it drains first (briefly), else it closes at once.
  void close_after_channel_failure(const char* reason);
  bool closing() const { return closing_; }

 private:
  static void on_channel_status(vexa_rpc_channel_authenticated* channel, void* user, const char* failure_text);
  static void on_keepalive(void* user, int failed, int last, int average, int peer_last, int peer_average);
  void report_status(const char* failure_text);
  void deliver_received_frames();
  void move_outgoing_frames();
  void fail_pending_once();

  vexa_rpc_channel_authenticated channel_;
  vexa_rpc_channel_interface interface_;
  status_handler handler_;
  bool status_reported_ = false;
  std::string kept_failure_;
  std::string failure_string_;  // the channel's failure, copied once
  bool closing_ = false;
};

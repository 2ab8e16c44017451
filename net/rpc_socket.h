// The client's RPC connection: reports its progress to the connection
// manager, registers the client's packet handlers once the channel has
// authenticated, turns keepalive results into the lag display or a
// disconnect, and tells the manager once when it is gone.
#pragma once

#include <cstdint>

#include "net/game_socket.h"
#include "net/vexa_server_rpc_socket.h"

class game_connection;

class rpc_socket : public vexa_server_rpc_socket, public game_socket {
 public:
  // Warnings after the first and second failed keepalive; the third closes.
  static constexpr int kKeepaliveFailuresToClose = 3;
  // A command and its newline fit the 5999-character buffer; a longer one is
  // cut one character earlier, so that it still ends its line.
  static constexpr int kLongestCommand = 5998;
  // Once TLS is up, negotiation and authentication must finish within this
  // many seconds of the main loop's clock, or the connection is given up.
  static constexpr int kReadySeconds = 30;
  static constexpr const char* kNotReadyMessage = "The game server did not complete the connection in time.";

  rpc_socket(game_connection* owner, const vrk* own_key, const vrk* authority);

  vexa_server_socket_writeable& writeable() override { return *this; }
  void send_line(const char* text) override;
  void send_client_identification(const char* uuid) override;

  void do_delayed_close(const char* reason) override;
  void do_transport_failed_close(const char* reason) override;
  void start_connection_success() override;
  void start_connection_failed(const char* reason) override;
  // Status 1 with the reason the player is shown, then the close.
  void fail_start(const char* shown_reason, const char* close_reason);
  void second_tick() override;
  void keepalive_result(int failed, int last, int average, int peer_last, int peer_average) override;
  int check_peer_certificate() override;

 private:
  void tell_owner();

  int keepalive_failures_ = 0;
  const char* disconnect_message_ = nullptr;
  int64_t ready_deadline_ = 0;  // main-loop seconds; 0 until TLS is up
};

// The status handler of the client's RPC sockets.
void rpc_channel_connected_callback(vexa_server_rpc_socket* socket, const char* peer_name, const char* failure_text);

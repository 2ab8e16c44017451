/*
 * Adapts the RPC socket base class to the connection manager. Start progress goes to the owner as
 * status 2 when TLS is up and status 1 on failure. rpc_channel_connected_callback sends status 4
 * once the channel has authenticated. Each close override runs the base close and then tells the
 * owner, passing any pending disconnect message. second_tick and keepalive_result set that message
 * before they start a close, and ready_deadline_ bounds the wait for authentication.
 */
#include "net/rpc_socket.h"

#include <cstring>
#include <string>

#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "core/vexa_log.h"
#include "net/game_connection.h"
#include "net/tvk_rpc_receive_handlers.h"

rpc_socket::rpc_socket(game_connection* owner, const vrk* own_key, const vrk* authority)
    : vexa_server_rpc_socket(own_key, 1, authority, rpc_channel_connected_callback), game_socket(owner) {}

void rpc_socket::send_line(const char* text) {
  const size_t length = strlen(text);
  if (length > kLongestCommand && log_level > 1) {
    log_printf("Warning in rpc_socket::send_line(), command of %zu characters cut to %d.\n", length, kLongestCommand);
  }
  vexa_client_rpc::text_block block;
  // A 6000-character command is sent as its first 5998 characters plus the newline.
  block.set_text(std::string(text, length > kLongestCommand ? kLongestCommand : length) + "\n");
  channel_interface().tx_send_packet("text_block", block);
}

void rpc_socket::send_client_identification(const char* uuid) {
  vexa_client_rpc::version_info info;
  info.set_client_version(game_connection::kClientVersion);
  info.set_client_uuid(uuid);
  info.set_client_protocol(game_connection::kClientProtocol);
  channel_interface().tx_send_packet("versioninfo", info);
}

void rpc_socket::do_delayed_close(const char* reason) {
  debug_line("rpc_socket::do_delayed_close() - do_delayed_close on rpc socket");
  vexa_server_rpc_socket::do_delayed_close(reason);
  // The base close runs first, and the owner hears of the close only after it.
  tell_owner();
}

void rpc_socket::do_transport_failed_close(const char* reason) {
  debug_line("rpc_socket::do_transport_failed_close() - do_failed_transport_close on rpc socket");
  vexa_server_rpc_socket::do_transport_failed_close(reason);
  tell_owner();
}

void rpc_socket::tell_owner() {
  // Taken and cleared; left null, the owner shows its default closing text.
  const char* message = disconnect_message_;
  disconnect_message_ = nullptr;
  tell_owner_closed(message);
}

void rpc_socket::start_connection_success() {
  // Counted from when TLS comes up; second_tick checks it against the same clock.
  ready_deadline_ = socket_layer_now() + kReadySeconds;
  report_start_status(game_connection::kStatusTransportUp);
}

void rpc_socket::start_connection_failed(const char* reason) { fail_start(reason, reason); }

void rpc_socket::fail_start(const char* shown_reason, const char* close_reason) {
  report_start_failure(shown_reason);
  close_after_channel_failure(close_reason);
}

void rpc_socket::second_tick() {
  vexa_server_rpc_socket::second_tick();
  // A server that completes TLS and then stays silent must not hold the
  // player on "Connecting" until the keepalive gives up.
  if (!ready_deadline_ || authenticated() || closing() || socket_layer_now() < ready_deadline_) return;
  // Zeroed so the timeout fires only once.
  ready_deadline_ = 0;
  if (log_level > 0) {
    log_printf("Error in rpc_socket::second_tick(), negotiation and authentication not done after %d seconds.\n",
               kReadySeconds);
  }
  disconnect_message_ = kNotReadyMessage;
  // The same road as a failed authentication: status 1, then the close.
  vexa_server_rpc_socket::start_connection_failed("negotiation and authentication timed out");
}

void rpc_socket::keepalive_result(int failed, int last, int, int, int) {
  if (!failed) {
    // Any success resets the count, so only consecutive failures close the connection.
    keepalive_failures_ = 0;
    if (owner()) owner()->show_lag(last);
    return;
  }
  // A keepalive still out when the connection closes fails with it; that is
  // no news about the network.
  if (closing()) return;
  if (++keepalive_failures_ < kKeepaliveFailuresToClose) {
    if (owner()) owner()->show_message("Warning - network lag, unable contact server.  Retrying.");
    return;
  }
  disconnect_message_ = "Network connection timed out.";
  transport_failed("rpc keepalive timeout");
}

int rpc_socket::check_peer_certificate() {
  game_connection* connection = owner();
  // A socket whose owner has let it go refuses the certificate.
  return connection ? connection->check_server_certificate(this, ssl_) : 0;
}

void rpc_channel_connected_callback(vexa_server_rpc_socket* socket, const char* peer_name, const char* failure_text) {
  if (failure_text) {
    if (log_level > 0) log_printf("rpc_channel_connected_callback reported connect fail, reason '%s'\n", failure_text);
    // This callback is the one the rpc_socket constructor installs, so the socket is taken to be
    // an rpc_socket.
    static_cast<rpc_socket*>(socket)->fail_start(failure_text, "connection failed");
    return;
  }
  if (log_level > 0) log_printf("Client got server username '%s'\n", peer_name ? peer_name : "(null)");
  rpc_socket* client = static_cast<rpc_socket*>(socket);
  // Status 4 marks the owner ready before the client's packet handlers are registered.
  if (client->owner()) client->owner()->report_start_connection_status(game_connection::kStatusReady);
  register_tvk_rpc_receive_handlers(client);
}

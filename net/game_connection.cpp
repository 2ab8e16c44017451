/*
 * Manages the single connection a game_connection holds between the window and a game_socket.
 * begin_start resolves the host to address text and resets the parser and the ready flag.
 * finish_start then stores the new socket and asks it to connect. The socket reports progress
 * through report_start_connection_status, whose status 4 sets ready_, and send_command drops
 * commands until then. The connection ends through close_connection, abandon_connection or
 * socket_disconnect; forget clears connection_ only for the socket that is current.
 */
#include "net/game_connection.h"

#include <cstdio>

#include "config/vexa_client_system_config.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "net/connection_window.h"
#include "net/dns_lookup.h"
#include "net/game_socket.h"
#include "net/server_certificate_check.h"
#include "net/ssl_socket.h"
#include "net/vexa_mw_interface.h"

namespace {

int socket_helper_do_dns_lookup(const char* host, char* address_text) {
  in_addr address{};
  if (dns_lookup(host, &address) != kDnsOk) {
    if (log_level > 1) log_printf("Error in socket_helper_do_dns_lookup(), dns lookup failed.\n");
    return 0;
  }
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&address.s_addr);
  snprintf(address_text, 20, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return 1;
}

}  // namespace

game_connection::game_connection(vexa_mw_interface& window) : window_(window) {
  set_certificate_pin_file(kCertificatePinFile);
}

game_connection::~game_connection() { abandon_connection(); }

void game_connection::set_certificate_pin_file(const char* path) {
  // A path longer than 1023 characters is cut to fit pin_file_.
  snprintf(pin_file_, sizeof(pin_file_), "%s", path);
}

vexa_server_socket_writeable* game_connection::current() const {
  return connection_ ? &connection_->writeable() : nullptr;
}

void game_connection::forget(vexa_server_socket_writeable* socket) {
  // A socket that is no longer current leaves a newer connection in place.
  if (socket && socket == current()) connection_ = nullptr;
}

int game_connection::begin_start(const char* function, const char* host, char* address_text) {
  // Cleared before any early return, so start_failure_reported() speaks of this attempt only.
  start_failure_reported_ = false;
  if (has_connection()) {
    if (log_level > 0) log_printf("Error in %s(), connection already in progress?", function);
    return 0;
  }
  if (!socket_helper_do_dns_lookup(host, address_text)) return 0;
  snprintf(host_, sizeof(host_), "%s", host);
  // Both kinds start afresh: a tag cut by a dropped connection must not
  // swallow the next session's text.
  parser_.reset();
  ready_ = false;
  return 1;
}

int game_connection::finish_start(game_socket* socket, const char* address_text, int port) {
  connection_ = socket;
  vexa_server_socket_writeable& writeable = socket->writeable();
  // The name the user gave, not the address text, is what check_server_certificate later checks
  // the certificate against.
  writeable.set_peer_host_name(host_);
  if (writeable.start_connection(address_text, port)) return 1;
  // Refused at once: the socket reports the failure and closes, which tells
  // the window and lets the object go.
  start_failure_reported_ = true;
  // For an rpc_socket this reports status 1 back through this object and then closes the socket.
  writeable.start_connection_failed(writeable.start_failure_text());
  forget(&writeable);
  return 0;
}

int game_connection::start_ordinary_ssl_connect(const char* host, int port) {
  char address_text[20];
  if (!begin_start("start_ordinary_ssl_connect", host, address_text)) return 0;
  return finish_start(new ssl_socket(this), address_text, port);
}

void game_connection::send_command(const char* text) {
  if (!connection_) {
    if (log_level > 0) log_printf("Error in send_command(), no connection available?");
    return;
  }
  if (!ready_) {
    // The client's identification must be the first thing the server reads.
    if (log_level > 0) log_printf("Error in send_command(), connection not ready yet, command dropped.\n");
    return;
  }
  connection_->send_line(text);
}

void game_connection::close_connection(const char*) {
  vexa_server_socket_writeable* socket = current();
  if (!socket) return;
  socket->close_delayed("close_connection");  // its close report shows the disconnected state
  forget(socket);
}

void game_connection::abandon_connection() {
  game_socket* socket = connection_;
  // connection_ is cleared first and the owner link is cut, so nothing the socket does while
  // closing reaches this object.
  connection_ = nullptr;
  if (!socket) return;
  socket->forget_owner();
  socket->writeable().close_delayed("close_connection");
}

void game_connection::socket_disconnect(vexa_server_socket_writeable* caller, const char* message) {
  if (!caller || caller != current()) {
    if (log_level > 0) log_printf("Error in socket_disconnect(), no connection available?");
    return;
  }
  // A null message gets the default text. The socket is fetched again afterwards and closed only
  // if one is still current.
  disconnect_from_server(*this, message ? message : "Connection to server closed.\n");
  vexa_server_socket_writeable* socket = current();
  if (socket) {
    socket->close_delayed("socket_disconnect");
    forget(socket);
  }
}

bool game_connection::is_connected() const {
  const vexa_server_socket_writeable* socket = current();
  return socket && socket->state() == vexa_server_socket_writeable::kConnected;
}

int game_connection::get_latency(int* observed, int* observed_average, int* peer, int* peer_average) {
  *observed = *observed_average = *peer = *peer_average = 0;
  vexa_server_socket_writeable* socket = current();
  if (!socket || socket->state() != vexa_server_socket_writeable::kConnected) return 0;
  return socket->get_latency(observed, observed_average, peer, peer_average);
}

void game_connection::report_start_connection_status(int status, const char* reason) {
  // ready_ is never cleared here; begin_start clears it for the next attempt.
  if (status == kStatusReady) ready_ = true;
  socket_update_start_connection_status(*this, status, reason);
}

void game_connection::send_client_identification() {
  if (connection_) connection_->send_client_identification(vexa_client_system_config::instance().get_uuid());
}

void game_connection::show_lag(int ms) { window_.set_lag(ms); }

void game_connection::show_message(const char* text) { ::show_message(window_, text); }

void game_connection::process_tagged_rx_text(const char* bytes, int length, bool tagged) {
  parser_.process_tagged_rx_text(window_, bytes, length, tagged);
}

int game_connection::check_server_certificate(vexa_server_socket_writeable* socket, SSL* ssl) {
  vexa_string_buffer notice;
  const certificate_verdict verdict =
      ::check_server_certificate(ssl, socket->peer_host_name(), socket->port(), pin_file_, notice);
  if (notice.length()) show_message(notice.text());
  // The notice is shown even when the certificate is accepted, so a warning still reaches the
  // player.
  return verdict != kCertificateRefused;
}

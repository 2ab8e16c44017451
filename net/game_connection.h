// The one place where the main window meets the network: holds at most one
// game connection (the text connection or the RPC connection), starts and
// closes it, sends the player's commands, and hands what arrives to the
// window.
#pragma once

#include <openssl/ssl.h>

#include "net/telnet_protocol_parser.h"

class game_socket;
class vexa_mw_interface;
class vexa_server_socket_writeable;

class game_connection {
 public:
  // Connection status reported to the window.
  enum start_status : int { kStatusFailed = 1, kStatusTransportUp = 2, kStatusReady = 4 };
  static constexpr const char* kClientVersion = "1.100-w32-rc4";
  static constexpr const char* kClientProtocol = "tolvik";

  explicit game_connection(vexa_mw_interface& window);
  ~game_connection();
  game_connection(const game_connection&) = delete;
  game_connection& operator=(const game_connection&) = delete;

  // Non-zero when an attempt is under way. A zero result leaves no
  // connection of its own behind; start_failure_reported() tells whether
  // the player has already been told why.
  int start_ordinary_ssl_connect(const char* host, int port);
  int start_rpc_connect(const char* host, int port);
  bool start_failure_reported() const { return start_failure_reported_; }

  void send_command(const char* text);
  // The user's request: queued output still goes out.
  void close_connection(const char* message);
  // Closes a connection that is still starting, without its close report.
  void abandon_connection();
  // A connection object has closed or failed. Only the current connection
  // counts: an older one still draining changes nothing.
  void socket_disconnect(vexa_server_socket_writeable* caller, const char* message);

  bool has_connection() const { return connection_ != nullptr; }
  bool is_connected() const;
  int get_latency(int* observed, int* observed_average, int* peer, int* peer_average);
  // reason: the failure text with status 1, else null.
  void report_start_connection_status(int status, const char* reason = nullptr);
  void send_client_identification();
  void show_lag(int ms);
  void show_message(const char* text);
  // Received game text; tagged for the RPC connection's text.
  void process_tagged_rx_text(const char* bytes, int length, bool tagged);
  // After the handshake of one of this object's sockets: 1 go on, 0 refuse
  // (the main display says why, or warns of a certificate not recorded).
  int check_server_certificate(vexa_server_socket_writeable* socket, SSL* ssl);

  // Where certificates are pinned (default: kCertificatePinFile).
  void set_certificate_pin_file(const char* path);
  vexa_mw_interface& window() { return window_; }

 private:
  vexa_server_socket_writeable* current() const;
  int begin_start(const char* function, const char* host, char* address_text);
  int finish_start(game_socket* socket, const char* address_text, int port);
  void forget(vexa_server_socket_writeable* socket);

  vexa_mw_interface& window_;
  game_socket* connection_ = nullptr;  // owned by the socket layer's world list
  telnet_protocol_parser parser_;
  bool start_failure_reported_ = false;
  bool ready_ = false;  // the connection reported status 4 and identified the client
  char host_[256] = {};
  char pin_file_[1024] = {};
};

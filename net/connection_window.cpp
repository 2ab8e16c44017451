/*
 * Writes the main window's text around starting, ending and reporting on the game connection,
 * through vexa_mw_interface. A start is wrapped by begin_connect, which writes the notice, and
 * end_connect, which handles a refused start. Progress arrives later through
 * socket_update_start_connection_status. show_disconnected returns the window to the login prompt
 * and prints the reconnect hint. Most paths end with main_display_refresh, so the written text
 * appears.
 */
#include "net/connection_window.h"

#include <cstdio>
#include <string>

#include "core/vexa_log.h"
#include "net/connect_failure_reason.h"
#include "net/game_connection.h"
#include "net/game_server_address.h"
#include "net/vexa_mw_interface.h"
#include "net/vexa_login_state.h"

namespace {

// The attribute pair for ordinary text, restored after each highlighted word.
void set_normal(vexa_mw_interface& window) { window.main_display_set_attrs(0, '7'); }
void set_highlight(vexa_mw_interface& window) { window.main_display_set_attrs(1, '3'); }

}  // namespace

void begin_connect(vexa_mw_interface& window) {
  // Scrolls to the end and resets attributes so the notice shows at the bottom in default
  // attributes.
  window.reset_hint_buttons();
  window.main_display_scroll_to_end();
  window.main_display_reset_attrs();
  window.main_display_write("\n");
  window.main_display_write("\n");
  window.main_display_write("Connecting to server...\n");
}

// started is the start call's result; 0 means refused. An existing connection is closed, which
// shows the disconnected state on its own path. Without one, the lookup failure is shown only when
// the start has not already reported its failure, so no second block is written.
void end_connect(game_connection& connection, int started) {
  if (!started) {
    // A refused start leaves nothing half-open behind.
    if (connection.has_connection()) {
      connection.close_connection("refused start");
    } else if (!connection.start_failure_reported()) {
      show_disconnected(connection.window(), "Unable to look up address for game server.");
    }
  }
  connection.window().main_display_refresh();
}

void connect_text_server(game_connection& connection, int port) {
  begin_connect(connection.window());
  const game_server_address& server = game_server();
  // A port above 0 overrides the server's text port; 0 or less uses server.text_port.
  end_connect(connection, connection.start_ordinary_ssl_connect(server.host, port > 0 ? port : server.text_port));
}

void disconnect_from_server(game_connection& connection, const char* message) {
  if (connection.is_connected()) {
    // Returning here keeps the disconnected block from being written twice.
    connection.close_connection(message);  // its close path shows the disconnected state
    return;
  }
  // A connection still starting is dropped, and the state is shown here.
  connection.abandon_connection();
  show_disconnected(connection.window(), message);
}

void show_disconnected(vexa_mw_interface& window, const char* message) {
  // History, login state, title and panes are switched before any text is written.
  window.use_history("disconnected");
  window.set_login_state(kAtLoginPrompt);
  window.set_title("Quorvane");
  window.reset_character_panes();
  set_normal(window);
  window.main_display_write("\n");
  window.main_display_write("\n");
  window.main_display_write(message);
  window.main_display_write("\n");
  window.main_display_write("\n");
  // "connect" and "File / Connect" are highlighted, and each is followed by a return to normal
  // attributes.
  window.main_display_write("To log in again, type '");
  set_highlight(window);
  window.main_display_write("connect");
  set_normal(window);
  window.main_display_write("' or use the ");
  set_highlight(window);
  window.main_display_write("File / Connect");
  set_normal(window);
  window.main_display_write(" menu option.\n");
  window.main_display_write("\n");
  window.main_display_refresh();
  // Hint buttons are cleared before the connect hints are added, then a layout is requested.
  window.reset_hint_buttons();
  window.show_connect_hints();
  window.request_layout();
}

void socket_update_start_connection_status(game_connection& connection, int status, const char* reason) {
  vexa_mw_interface& window = connection.window();
  if (log_level > 1) log_printf("vexa_mw::socket_update_start_connection_status() got status %d.\n", status);
  if (status == game_connection::kStatusFailed) {
    if (log_level > 1) log_printf("connect status failed\n");
    window.main_display_write("Unable to connect to remote server.\n");
    window.main_display_write("Please check your network connection.\n");
    // connect_failure_reason gives "" for a null or empty reason, so then nothing follows the two
    // generic lines.
    const std::string why = connect_failure_reason(reason);
    if (!why.empty()) window.main_display_write(why.c_str());
  } else if (status == game_connection::kStatusTransportUp) {
    if (log_level > 1) log_printf("connect status success\n");
  } else if (status == game_connection::kStatusReady) {
    if (log_level > 1) log_printf("connect status auth success\n");
    // Identification is sent before history switches to "connected".
    connection.send_client_identification();
    window.main_display_refresh();
    window.use_history("connected");
  }
}

void show_lag_report(game_connection& connection) {
  vexa_mw_interface& window = connection.window();
  window.main_display_write("\n");
  int observed = 0;
  int observed_average = 0;
  int peer = 0;
  int peer_average = 0;
  if (!connection.is_connected()) {
    window.main_display_write("Sorry, you're not connected to any server.\n");
  } else if (!connection.get_latency(&observed, &observed_average, &peer, &peer_average)) {
    window.main_display_write("Sorry, connection latency data not yet available.\n");
  } else {
    char line[120];
    // With %7d, values up to seven digits keep the columns aligned; snprintf cuts anything longer
    // at 119 characters.
    snprintf(line, sizeof(line), "Observed latency: %7d ms     Recent average: %7d ms\n", observed, observed_average);
    window.main_display_write(line);
    snprintf(line, sizeof(line), "Peer latency:     %7d ms     Recent average: %7d ms\n", peer, peer_average);
    window.main_display_write(line);
  }
  window.main_display_refresh();
}

void show_message(vexa_mw_interface& window, const char* text) {
  // Scrolls and resets attributes first, as begin_connect does, so the block is seen in default
  // attributes.
  window.main_display_scroll_to_end();
  window.main_display_reset_attrs();
  window.main_display_write("\n");
  window.main_display_write("\n");
  window.main_display_write(text);
  window.main_display_write("\n");
  window.main_display_refresh();
}
